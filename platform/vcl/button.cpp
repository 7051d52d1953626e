// The push button and its dialog keys.
#include "button.h"

#include "dialog_key.h"

#include <QApplication>
#include <QPushButton>

namespace vcl {
namespace {

// Whether the keyboard focus is on a push button, which then takes Enter itself.
bool buttonFocused() { return qobject_cast<QPushButton*>(QApplication::focusWidget()) != nullptr; }

} // namespace

TButton::TButton(TComponent* owner) : TWidgetControl(owner) { SetBounds(0, 0, 75, 25); }

QPushButton* TButton::PushButton() const { return static_cast<QPushButton*>(Widget()); }

void TButton::SetCaption(const std::string& caption) {
  caption_ = caption;
  if (PushButton()) PushButton()->setText(QString::fromStdString(caption));
}

void TButton::SetDefault(bool value) {
  default_ = value;
  if (PushButton()) PushButton()->setDefault(value);
}

QWidget* TButton::CreateWidget(QWidget* parent) {
  auto* button = new QPushButton(QString::fromStdString(caption_), parent);
  // Auto-default is off so that Qt does not make a focused button the default by itself. Which
  // button Enter clicks is decided only in CMDialogKey.
  button->setAutoDefault(false);
  button->setDefault(default_);
  // The connection's context is the button widget, so Qt drops the lambda, and its captured this,
  // when that widget is destroyed.
  QObject::connect(button, &QPushButton::clicked, button, [this] { Click(); });
  return button;
}

void TButton::WndProc(TMessage& message) {
  if (message.Msg == win::CM_DIALOGKEY)
    CMDialogKey(message);
  else
    TWidgetControl::WndProc(message);
}

void TButton::CMDialogKey(TMessage& message) {
  // Enter belongs to this button when it has the focus, or when it is the default and no push
  // button has the focus. For example, a default button leaves Enter to another push button that
  // is focused. Escape needs only cancel_.
  bool active = Focused() || (default_ && !buttonFocused());
  bool mine = (message.WParam == win::VK_RETURN && active) ||
              (message.WParam == win::VK_ESCAPE && cancel_);
  // A key that is not this button's, or a button that cannot take the focus, goes on to the
  // inherited handling with the result left alone.
  if (mine && CanFocus()) {
    Click();
    message.Result = 1;
    return;
  }
  TWidgetControl::WndProc(message);
}

} // namespace vcl
