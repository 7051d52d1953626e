// vcl::TButton: a push button with a caption. The default button is clicked by Enter (unless
// another button has the focus, which then is), the cancel button by Escape, as long as the
// button can take the focus.
#pragma once

#include "widget_control.h"

#include <string>

class QPushButton;

namespace vcl {

class TButton : public TWidgetControl {
public:
  // A 75 x 25 button without a caption.
  explicit TButton(TComponent* owner);

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  // Whether Enter clicks the button.
  bool Default() const { return default_; }
  void SetDefault(bool value);
  // Whether Escape clicks the button.
  bool Cancel() const { return cancel_; }
  void SetCancel(bool value) { cancel_ = value; }

  // Clicks the button as the mouse does: OnClick.
  using TWidgetControl::Click;

  void WndProc(TMessage& message) override;

protected:
  QWidget* CreateWidget(QWidget* parent) override;
  // Clicks the button for its dialog key; result 1 when it did.
  virtual void CMDialogKey(TMessage& message);

private:
  QPushButton* PushButton() const;

  std::string caption_;
  bool default_ = false;
  bool cancel_ = false;
};

} // namespace vcl
