// vcl::TForm: a top-level window that hosts controls; hidden until shown.
#pragma once

#include "win_control.h"

#include <string>

namespace vcl {

class TForm : public TWinControl {
public:
  // A hidden form of 320 x 240 pixels in the button-face colour.
  explicit TForm(TComponent* owner);
  ~TForm() override;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  // Showing makes the window (and the shown children's) and puts it on the screen.
  void SetVisible(bool visible) override;
  // Hides the form.
  void Close() { SetVisible(false); }

protected:
  void CreateParams(TCreateParams& params) override;

private:
  std::string caption_;
};

} // namespace vcl
