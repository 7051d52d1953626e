// The animation thread over the control's life: many windows made and destroyed while it runs
// at several periods, a control destroyed while its step waits for the main thread, a period
// of 0 stepping once per change of period; never a deadlock (a watchdog aborts the program) and
// no thread left behind.
#include "shown_text.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

using namespace qv3dtext;
using namespace std::chrono_literals;

namespace {

// Aborts the program when it is not dismissed within the limit: a deadlock would otherwise hang
// the suite.
class Watchdog {
public:
  explicit Watchdog(std::chrono::seconds limit)
      : thread_([this, limit] {
          std::unique_lock lock(mutex_);
          if (!dismissed_.wait_for(lock, limit, [this] { return done_; })) {
            std::fprintf(stderr, "watchdog: no end after %lld s, a deadlock\n",
                         static_cast<long long>(limit.count()));
            std::abort();
          }
        }) {}
  ~Watchdog() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    dismissed_.notify_all();
    thread_.join();
  }

private:
  std::mutex mutex_;
  std::condition_variable dismissed_;
  bool done_ = false;
  std::thread thread_;
};

int ThreadsOfTheProcess() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
    ++count;
  return count;
}

void ProcessMessagesFor(std::chrono::milliseconds span) {
  const auto end = std::chrono::steady_clock::now() + span;
  while (std::chrono::steady_clock::now() < end) {
    vcl::Application->ProcessMessages();
    std::this_thread::sleep_for(1ms);
  }
}

// A turning text that raises OnReset at every step, so that its steps can be counted.
std::unique_ptr<TQv3DText> CountingText(vcl::TForm& form, std::int32_t period, int& steps) {
  auto text = std::make_unique<TQv3DText>(nullptr);
  text->SetBounds(0, 0, 40, 40);
  text->SetQuality(0);  // the coarsest glyphs are the quickest to make
  text->SetAnimationPeriod(period);
  text->SetAnimationStep(360);
  text->SetMainEffect(qvRotateY);
  text->SetEffect({qvRotateY});
  text->OnReset = [&steps](vcl::TObject*) { ++steps; };
  text->SetParent(&form);
  return text;
}

// Each window costs a rendering context and 256 glyph lists, some 100 ms on a busy machine.
constexpr int WindowsPerPeriod = 40;

class ManyWindows : public testing::TestWithParam<std::int32_t> {};

TEST_P(ManyWindows, ComeAndGoWithTheAnimationRunning) {
  Watchdog watchdog(60s);
  vcl::TForm form(nullptr);
  form.Show();
  int steps = 0;
  {
    // The GL driver and Qt start threads of their own with the first windows and frames.
    auto warmUp = CountingText(form, GetParam(), steps);
    ProcessMessagesFor(30ms);
  }
  const int threadsBefore = ThreadsOfTheProcess();
  for (int i = 0; i < WindowsPerPeriod; ++i) {
    auto text = CountingText(form, GetParam(), steps);
    ASSERT_NE(text->Thread, nullptr);
    if (i % 2 == 0) vcl::Application->ProcessMessages();
    if (i % 5 == 0) text->SetAnimationPeriod(GetParam());
  }
  EXPECT_GT(steps, 0);
  const int stepsAfterAll = steps;
  ProcessMessagesFor(30ms);
  EXPECT_EQ(steps, stepsAfterAll);
  // A thread left behind per window would show as dozens; the libraries' own come and go.
  EXPECT_LE(ThreadsOfTheProcess(), threadsBefore + 2);
}

INSTANTIATE_TEST_SUITE_P(Periods, ManyWindows, testing::Values(0, 1, 15),
                         [](const testing::TestParamInfo<std::int32_t>& info) {
                           return "Period" + std::to_string(info.param);
                         });

// The worker's first step is posted at once and waits for the main thread; destroying the
// control serves it and then ends the thread.
TEST(TextThread, ControlDestroyedWhileAStepIsQueued) {
  Watchdog watchdog(20s);
  vcl::TForm form(nullptr);
  form.Show();
  int steps = 0;
  auto text = CountingText(form, 15, steps);
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(steps, 0);
  text.reset();
  EXPECT_EQ(steps, 1);
  ProcessMessagesFor(40ms);
  EXPECT_EQ(steps, 1);
}

// A form frees its child controls: the text's window goes first, and its thread with it.
TEST(TextThread, ControlDestroyedWithItsForm) {
  Watchdog watchdog(20s);
  int steps = 0;
  auto form = std::make_unique<vcl::TForm>(nullptr);
  form->Show();
  CountingText(*form, 1, steps).release();
  ProcessMessagesFor(20ms);
  EXPECT_GT(steps, 0);
  form.reset();
  const int stepsAfter = steps;
  ProcessMessagesFor(20ms);
  EXPECT_EQ(steps, stepsAfter);
}

// One control's step frees another whose first step waits in the same batch of synchronised
// calls: the freed control's wait for its thread must serve that step. Disabled until the
// thread class serves the calls of a batch under way to a waiting owner (today it deadlocks).
TEST(TextThread, StepFreesAnotherControlWhoseStepIsQueued) {
  Watchdog watchdog(20s);
  vcl::TForm form(nullptr);
  form.Show();
  int firstSteps = 0, secondSteps = 0;
  auto first = CountingText(form, 15, firstSteps);
  auto second = CountingText(form, 15, secondSteps);
  std::this_thread::sleep_for(30ms);  // both first steps wait for the main thread now
  first->OnReset = [&](vcl::TObject*) { second.reset(); };
  vcl::Application->ProcessMessages();
  EXPECT_EQ(second, nullptr);
  EXPECT_LE(secondSteps, 1);
}

// With period 0 the thread steps once and waits; each new period resumes it for one step more.
TEST(TextThread, PeriodZeroStepsOncePerChangeOfPeriod) {
  Watchdog watchdog(20s);
  vcl::TForm form(nullptr);
  form.Show();
  int steps = 0;
  auto text = CountingText(form, 0, steps);
  auto waitUntilSuspended = [&] {
    while (!text->Thread->Suspended()) vcl::Application->ProcessMessages();
  };
  waitUntilSuspended();
  EXPECT_EQ(steps, 1);
  for (int expected = 2; expected <= 3; ++expected) {
    text->SetAnimationPeriod(0);
    waitUntilSuspended();
    EXPECT_EQ(steps, expected);
  }
  ProcessMessagesFor(20ms);
  EXPECT_EQ(steps, 3);
}

} // namespace
