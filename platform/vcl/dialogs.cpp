// The message box and its replacement.
#include "dialogs.h"

#include <QApplication>
#include <QMessageBox>

namespace vcl {
namespace {

// Keeps one replaceable show-message function in a function-local static. ShowMessage calls it
// when it is set, otherwise it opens a Qt information box over the active window.
// SetShowMessageProc swaps it and returns the previous one.
TShowMessageProc& showMessageProc() {
  static TShowMessageProc proc;
  return proc;
}

} // namespace

void ShowMessage(const std::string& text) {
  if (showMessageProc()) {
    showMessageProc()(text);
    return;
  }
  QMessageBox::information(QApplication::activeWindow(), QCoreApplication::applicationName(),
                           QString::fromStdString(text));
}

TShowMessageProc SetShowMessageProc(TShowMessageProc proc) {
  return std::exchange(showMessageProc(), std::move(proc));
}

} // namespace vcl
