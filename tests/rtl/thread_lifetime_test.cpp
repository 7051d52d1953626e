// vcl::TThread lifetime under load: thousands of start/stop cycles, stopping a worker that waits
// in a synchronised call, freeing a running or suspended thread, and one worker's synchronised
// call freeing another. A watchdog ends the program if a cycle hangs, so a deadlock fails the
// suite instead of stalling it.
#include <rtl/thread.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

using namespace vcl;

namespace {

constexpr int kCycles = 2000;

// Ends the program when its scope is not left within the limit.
class Watchdog {
public:
  explicit Watchdog(const char* what, std::chrono::seconds limit = std::chrono::seconds(120))
      : guard_([this, what, limit] {
          std::unique_lock lock(mutex_);
          if (!done_.wait_for(lock, limit, [this] { return finished_; })) {
            std::fprintf(stderr, "watchdog: %s hung\n", what);
            std::_Exit(3);
          }
        }) {}
  ~Watchdog() {
    {
      std::lock_guard lock(mutex_);
      finished_ = true;
    }
    done_.notify_all();
    guard_.join();
  }

private:
  std::mutex mutex_;
  std::condition_variable done_;
  bool finished_ = false;
  std::thread guard_;
};

// Counts calls queued for the main thread, so a test knows a worker is waiting in Synchronize.
class QueuedCalls {
public:
  QueuedCalls() {
    SetWakeMainThread([this] { ++count_; });
  }
  ~QueuedCalls() { SetWakeMainThread(nullptr); }
  void waitFor(int count) const {
    while (count_ < count) std::this_thread::yield();
  }

private:
  std::atomic<int> count_ = 0;
};

// Asks the main thread to do nothing, again and again, until told to stop.
class SyncingThread : public TThread {
public:
  explicit SyncingThread(bool createSuspended = false) : TThread(createSuspended) {
    AfterConstruction();
  }
  std::atomic<int> calls = 0;

protected:
  void Execute() override {
    while (!Terminated()) Synchronize([this] { ++calls; });
  }
};

TEST(ThreadLifetime, StartStopCyclesEndEveryWorker) {
  Watchdog watchdog("start/stop");
  for (int cycle = 0; cycle < kCycles; ++cycle) {
    SyncingThread thread;
    thread.Terminate();
    thread.WaitFor();
    ASSERT_TRUE(thread.Finished()) << "cycle " << cycle;
  }
}

TEST(ThreadLifetime, FreeingAWorkerWaitingInSynchronizeServesItsCall) {
  Watchdog watchdog("stop inside a synchronised call");
  for (int cycle = 0; cycle < kCycles; ++cycle) {
    QueuedCalls queued;
    auto* thread = new SyncingThread;
    queued.waitFor(1);
    delete thread;
  }
}

// Writes to its own members for as long as it runs and records whether it ever ran on after
// its derived part was destroyed. The flags live outside the object, so they outlive it.
struct Witness {
  std::atomic<bool> derivedDestroyed = false;
  std::atomic<bool> ranAfterDestruction = false;
};

class MemberWritingThread : public TThread {
public:
  MemberWritingThread(Witness& witness, bool createSuspended)
      : TThread(createSuspended), witness_(witness), samples_(64, 0) {
    AfterConstruction();
  }
  ~MemberWritingThread() override { witness_.derivedDestroyed = true; }

protected:
  void Execute() override {
    while (!Terminated()) {
      for (int& sample : samples_) ++sample;
      if (witness_.derivedDestroyed) witness_.ranAfterDestruction = true;
    }
    if (witness_.derivedDestroyed) witness_.ranAfterDestruction = true;
  }

private:
  Witness& witness_;
  std::vector<int> samples_;
};

TEST(ThreadLifetime, FreeingARunningThreadStopsItBeforeItsDerivedPartGoes) {
  Watchdog watchdog("free while running");
  for (int cycle = 0; cycle < kCycles; ++cycle) {
    Witness witness;
    delete new MemberWritingThread(witness, false);
    ASSERT_FALSE(witness.ranAfterDestruction) << "cycle " << cycle;
  }
}

TEST(ThreadLifetime, FreeingASuspendedThreadNeverRunsIt) {
  Watchdog watchdog("free while suspended");
  for (int cycle = 0; cycle < kCycles; ++cycle) {
    Witness witness;
    auto* thread = new MemberWritingThread(witness, true);
    delete thread;
    ASSERT_FALSE(witness.ranAfterDestruction) << "cycle " << cycle;
  }
}

// Suspends itself after each call, like an animation with no pause between steps.
class SelfSuspendingThread : public TThread {
public:
  SelfSuspendingThread() : TThread(false) { AfterConstruction(); }

protected:
  void Execute() override {
    while (!Terminated()) {
      Synchronize([] {});
      Suspend();
    }
  }
};

TEST(ThreadLifetime, FreeingASelfSuspendedThreadWakesAndEndsIt) {
  Watchdog watchdog("free while self-suspended");
  for (int cycle = 0; cycle < kCycles; ++cycle) {
    auto* thread = new SelfSuspendingThread;
    while (!thread->Suspended()) {
      CheckSynchronize();
      std::this_thread::yield();
    }
    delete thread;
  }
}

// Frees another worker from its synchronised call.
class FreeingThread : public TThread {
public:
  explicit FreeingThread(TThread*& victim) : TThread(false), victim_(victim) {
    AfterConstruction();
  }

protected:
  void Execute() override {
    Synchronize([this] {
      delete victim_;
      victim_ = nullptr;
    });
  }

private:
  TThread*& victim_;
};

// One worker's call frees a second worker whose own call waits behind it, both queued before the
// main thread runs either: the free must still serve the second call.
TEST(ThreadLifetime, ACallFreeingAWorkerWhoseCallWaitsBehindItEnds) {
  Watchdog watchdog("cross-free");
  for (int cycle = 0; cycle < kCycles; ++cycle) {
    QueuedCalls queued;
    TThread* victim = nullptr;
    FreeingThread freeing(victim);
    queued.waitFor(1);
    victim = new SyncingThread;
    queued.waitFor(2);
    while (victim) CheckSynchronize();
    freeing.WaitFor();
  }
}

} // namespace
