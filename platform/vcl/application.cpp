// The event loop over Qt's, and the wake-up that lets it serve synchronised calls.
#include "application.h"

#include <rtl/thread.h>

#include <QApplication>
#include <QMetaObject>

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

void TApplication::Run() {
  Initialize();
  QMetaObject::Connection lastWindow = QObject::connect(
      qApp, &QGuiApplication::lastWindowClosed, [this] { Terminate(); });
  while (!terminated_) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    CheckSynchronize();
  }
  QObject::disconnect(lastWindow);
}

// Wakes a Run waiting for events, so that it sees the request.
void TApplication::Terminate() {
  terminated_ = true;
  if (QCoreApplication* app = QCoreApplication::instance())
    QMetaObject::invokeMethod(app, [] {}, Qt::QueuedConnection);
}

} // namespace vcl
