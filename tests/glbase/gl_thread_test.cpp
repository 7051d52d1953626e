// TQv3DThread: steps through the main thread, one per resume with no interval, none after a
// stop requested during a pause, and stop cycles that never deadlock.
#include "recording_base.h"

#include <gtest/gtest.h>

using namespace qv3d;
using gltest::RecordingBase;

namespace {

void waitUntilSuspended(TQv3DThread& thread) {
  while (!thread.Suspended()) vcl::Application->ProcessMessages();
}

TEST(GLThread, IntervalZeroGivesExactlyOneStepPerResume) {
  RecordingBase base(nullptr);
  TQv3DThread thread(false, &base);
  waitUntilSuspended(thread);
  EXPECT_EQ(base.steps, 1);
  for (int expected = 2; expected <= 4; ++expected) {
    thread.Resume();
    waitUntilSuspended(thread);
    EXPECT_EQ(base.steps, expected);
  }
  thread.Terminate();
  thread.WaitFor();
  EXPECT_EQ(base.steps, 4);
}

TEST(GLThread, CreatedSuspendedStepsOnlyOnceResumed) {
  RecordingBase base(nullptr);
  TQv3DThread thread(true, &base);
  vcl::Application->ProcessMessages();
  EXPECT_EQ(base.steps, 0);
  thread.Resume();
  waitUntilSuspended(thread);
  EXPECT_EQ(base.steps, 1);
}

TEST(GLThread, StopRequestedDuringAPauseGivesNoFurtherStep) {
  RecordingBase base(nullptr);
  TQv3DThread thread(true, &base);
  thread.Interval = 100;
  thread.Resume();
  while (base.steps == 0) vcl::Application->ProcessMessages();
  thread.Terminate();
  thread.WaitFor();
  EXPECT_EQ(base.steps, 1);
}

// The owner's stop sequence (terminate, resume if suspended, wait) while steps are posted.
TEST(GLThread, ThousandStartStopCyclesNeverDeadlock) {
  RecordingBase base(nullptr);
  for (int cycle = 0; cycle < 1000; ++cycle) {
    TQv3DThread thread(false, &base);
    thread.Interval = cycle % 2;
    if (cycle % 3 == 0) vcl::Application->ProcessMessages();
    thread.Terminate();
    if (thread.Suspended()) thread.Resume();
    thread.WaitFor();
    ASSERT_TRUE(thread.Finished()) << "cycle " << cycle;
  }
}

TEST(GLThread, StepsRunFromTheEventLoop) {
  RecordingBase base(nullptr);
  TQv3DThread thread(false, &base);
  thread.Interval = 1;
  // Only the worker's wake-up can get the waiting loop going again.
  base.onStep = [&] {
    if (base.steps == 3) vcl::Application->Terminate();
  };
  vcl::Application->Run();
  thread.Terminate();
  thread.WaitFor();
  EXPECT_GE(base.steps, 3);
}

TEST(GLThread, StepsRunFromProcessMessages) {
  RecordingBase base(nullptr);
  TQv3DThread thread(false, &base);
  thread.Interval = 1;
  while (base.steps < 3) vcl::Application->ProcessMessages();
  thread.Terminate();
  thread.WaitFor();
  EXPECT_GE(base.steps, 3);
}

} // namespace
