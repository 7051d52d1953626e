// The animation loop.
#include "gl_thread.h"

#include "gl_base.h"

#include <chrono>

namespace qv3d {

TQv3DThread::TQv3DThread(bool createSuspended, TQv3DBase* base)
    : vcl::TThread(createSuspended), Base(base) {
  // Starts the thread here, after Base is set, unless createSuspended.
  AfterConstruction();
}

void TQv3DThread::Execute() {
  while (!Terminated()) {
    Synchronize([this] { DoStep(); });
    // Interval is read once per step, so the test and the sleep see the same value.
    if (int interval = Interval; interval != 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(interval));
    else
      Suspend();
  }
}

void TQv3DThread::DoStep() { Base->DoStep(); }

} // namespace qv3d
