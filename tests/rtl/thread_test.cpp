// vcl::TThread: start, self-suspension, termination, synchronised calls and self-freeing.
#include <rtl/thread.h>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>

using namespace vcl;

namespace {

// Steps through the main thread, then suspends itself until resumed, like an animation with
// no pause between steps.
class SteppingThread : public TThread {
public:
  explicit SteppingThread(bool createSuspended) : TThread(createSuspended) { AfterConstruction(); }
  ~SteppingThread() override {
    Terminate();
    WaitFor();
  }
  int steps = 0;  // written on the main thread only

protected:
  void Execute() override {
    while (!Terminated()) {
      Synchronize([this] { ++steps; });
      Suspend();
    }
  }
};

// Serves synchronised calls until the thread has suspended itself again.
void waitUntilSuspended(TThread& thread) {
  while (!thread.Suspended()) CheckSynchronize();
}

TEST(Thread, CreatedSuspendedRunsNothingUntilResumed) {
  SteppingThread thread(true);
  EXPECT_TRUE(thread.Suspended());
  EXPECT_FALSE(CheckSynchronize());
  EXPECT_EQ(thread.steps, 0);
  thread.Resume();
  waitUntilSuspended(thread);
  EXPECT_EQ(thread.steps, 1);
}

TEST(Thread, EachResumeOfASelfSuspendedThreadGivesOneStep) {
  SteppingThread thread(false);
  waitUntilSuspended(thread);
  EXPECT_EQ(thread.steps, 1);
  for (int expected = 2; expected <= 5; ++expected) {
    thread.Resume();
    waitUntilSuspended(thread);
    EXPECT_EQ(thread.steps, expected);
  }
}

// The owner's stop sequence must not hang even when the worker has suspended itself.
TEST(Thread, TerminateWakesASelfSuspendedThreadWithoutAnotherStep) {
  SteppingThread thread(false);
  waitUntilSuspended(thread);
  thread.Terminate();
  thread.WaitFor();
  EXPECT_TRUE(thread.Finished());
  EXPECT_EQ(thread.steps, 1);
}

TEST(Thread, NeverStartedThreadNeverRunsAndWaitsForNothing) {
  auto* thread = new SteppingThread(true);
  thread->Terminate();
  EXPECT_EQ(thread->WaitFor(), 0);
  EXPECT_EQ(thread->steps, 0);
  delete thread;
}

// Steps as fast as it can; the owner stops it while a step may be queued.
class BusyThread : public TThread {
public:
  BusyThread() : TThread(false) { AfterConstruction(); }
  int steps = 0;

protected:
  void Execute() override {
    while (!Terminated()) Synchronize([this] { ++steps; });
  }
};

TEST(Thread, WaitForServesAQueuedSynchronizeSoStartStopCyclesNeverDeadlock) {
  for (int cycle = 0; cycle < 1000; ++cycle) {
    BusyThread thread;
    // Once a step has run, the worker is posting (or about to post) the next one.
    while (thread.steps == 0) CheckSynchronize();
    thread.Terminate();
    thread.WaitFor();
    ASSERT_TRUE(thread.Finished()) << "cycle " << cycle;
  }
}

class ThrowingThread : public TThread {
public:
  explicit ThrowingThread(bool throwInSynchronize) : TThread(false), inSync_(throwInSynchronize) {
    AfterConstruction();
  }
  bool rethrownToWorker = false;

protected:
  void Execute() override {
    if (!inSync_) throw std::runtime_error("in Execute");
    try {
      Synchronize([] { throw std::runtime_error("in the main thread"); });
    } catch (const std::runtime_error&) {
      rethrownToWorker = true;
    }
  }

private:
  bool inSync_;
};

TEST(Thread, AnExceptionInASynchronizedCallIsRethrownInTheWorker) {
  ThrowingThread thread(true);
  thread.WaitFor();
  EXPECT_TRUE(thread.rethrownToWorker);
  EXPECT_FALSE(thread.FatalException());
}

TEST(Thread, AnExceptionEscapingExecuteIsKeptNotFatal) {
  ThrowingThread thread(false);
  thread.WaitFor();
  EXPECT_TRUE(thread.FatalException());
}

class SelfFreeingThread : public TThread {
public:
  explicit SelfFreeingThread(std::promise<void>& gone) : TThread(true), gone_(gone) {
    SetFreeOnTerminate(true);
    AfterConstruction();
  }
  ~SelfFreeingThread() override { gone_.set_value(); }

protected:
  void Execute() override {}

private:
  std::promise<void>& gone_;
};

TEST(Thread, FreeOnTerminateDeletesTheThreadAfterExecute) {
  std::promise<void> gone;
  auto* thread = new SelfFreeingThread(gone);
  thread->Resume();
  gone.get_future().wait();
}

TEST(Thread, WakeHookIsCalledForEveryQueuedCall) {
  std::atomic<int> wakes = 0;
  SetWakeMainThread([&wakes] { ++wakes; });
  {
    SteppingThread thread(false);
    waitUntilSuspended(thread);
  }
  SetWakeMainThread(nullptr);
  EXPECT_EQ(wakes, 1);
}

} // namespace
