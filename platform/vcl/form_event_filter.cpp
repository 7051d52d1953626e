// The form's activation and dialog keys, taken from Qt's events on its window.
#include "form_event_filter.h"

#include "dialog_key.h"
#include "form.h"

#include <QKeyEvent>

namespace vcl {

TFormEventFilter::TFormEventFilter(TForm* form, QObject* window) : QObject(window), form_(form) {
  window->installEventFilter(this);
}

// A key reaches the form's window only when the focused control left it alone.
bool TFormEventFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::WindowActivate) {
    form_->Activate();
  } else if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    win::WPARAM code = 0;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) code = win::VK_RETURN;
    if (key->key() == Qt::Key_Escape) code = win::VK_ESCAPE;
    if (code && plain && BroadcastDialogKey(form_, code)) return true;
  }
  return QObject::eventFilter(watched, event);
}

} // namespace vcl
