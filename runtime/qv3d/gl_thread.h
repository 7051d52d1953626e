// TQv3DThread: the worker that drives one TQv3DBase: it has the main thread run the control's
// DoStep, then pauses Interval milliseconds (or suspends itself when Interval is 0), until
// told to stop. It never touches the control or OpenGL itself.
#pragma once

#include <rtl/thread.h>

#include <atomic>

namespace qv3d {

class TQv3DBase;

class TQv3DThread : public vcl::TThread {
public:
  // Starts at once unless createSuspended; base is driven, not owned.
  TQv3DThread(bool createSuspended, TQv3DBase* base);

  // The control whose DoStep runs.
  TQv3DBase* Base;
  // Milliseconds of pause after each step; 0 suspends the thread after each step. Written by
  // the main thread, read by the worker after each step.
  std::atomic<int> Interval = 0;

protected:
  // Steps and pauses until termination is requested; the request is seen before each step.
  void Execute() override;
  // Runs on the main thread: Base's DoStep.
  void DoStep();
};

} // namespace qv3d
