// The event loop over Qt's, and the wake-up that lets it serve synchronised calls.
#include "application.h"

#include <rtl/thread.h>

#include <QApplication>
#include <QMetaObject>
#include <QWidget>

#include <algorithm>

namespace vcl {
namespace {

// A worker queued a call: have the main thread's event loop run the queue.
void wakeMainThread() {
  if (QCoreApplication* app = QCoreApplication::instance())
    QMetaObject::invokeMethod(app, [] { CheckSynchronize(); }, Qt::QueuedConnection);
}

TApplication& applicationObject() {
  static TApplication application;
  return application;
}

// Whether a top-level window is on the screen.
bool anyWindowShown() {
  const QWidgetList windows = QApplication::topLevelWidgets();
  return std::any_of(windows.begin(), windows.end(), [](QWidget* window) {
    Qt::WindowType type = window->windowType();
    return window->isVisible() && type != Qt::Popup && type != Qt::ToolTip;
  });
}

} // namespace

TApplication* const Application = &applicationObject();

TApplication::TApplication() : TComponent(nullptr) { SetWakeMainThread(wakeMainThread); }

TApplication::~TApplication() { SetWakeMainThread(nullptr); }

void TApplication::Initialize() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "qvcomp";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

void TApplication::ProcessMessages() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  CheckSynchronize();
}

// Qt tells of the last window closing only inside its own exec loop, so the loop looks itself:
// it ends once every window that was on the screen has gone.
void TApplication::Run() {
  Initialize();
  bool windowShown = anyWindowShown();
  while (!terminated_) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    CheckSynchronize();
    bool shownNow = anyWindowShown();
    if (windowShown && !shownNow) break;
    windowShown = shownNow;
  }
}

// Wakes a Run waiting for events, so that it sees the request.
void TApplication::Terminate() {
  terminated_ = true;
  if (QCoreApplication* app = QCoreApplication::instance())
    QMetaObject::invokeMethod(app, [] {}, Qt::QueuedConnection);
}

} // namespace vcl
