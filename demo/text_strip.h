// A strip of one line of text on the button face: the demo's view captions, its status line
// and its Open button (which reports clicks through OnClick).
#pragma once

#include <vcl/vcl.h>

#include <string>

class TTextStrip : public vcl::TCustomControl {
public:
  explicit TTextStrip(vcl::TComponent* owner);

  const std::string& Text() const { return text_; }
  // Stores and repaints.
  void SetText(const std::string& text);
  // Centres the text instead of starting it at the left.
  void SetCentred(bool centred);

protected:
  void Paint() override;

private:
  std::string text_;
  bool centred_ = false;
};
