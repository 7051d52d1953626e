// The worker thread and the main thread's queue of synchronised calls. One mutex guards the
// queue and every thread's state; one condition variable signals any change of either.
#include "thread.h"

#include <condition_variable>
#include <deque>
#include <mutex>

namespace vcl {
namespace {

struct SyncCall {
  const std::function<void()>* method;
  bool done = false;
  std::exception_ptr error;
};

struct SyncState {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<SyncCall*> queue;
  std::function<void()> wake;
};

SyncState& syncState() {
  static SyncState state;
  return state;
}

// Initialised while the library loads, which happens on the main thread.
const std::thread::id mainThreadId = std::this_thread::get_id();

} // namespace

std::thread::id MainThreadID() { return mainThreadId; }

void SetWakeMainThread(std::function<void()> wake) {
  SyncState& state = syncState();
  std::lock_guard lock(state.mutex);
  state.wake = std::move(wake);
}

// Takes the calls one at a time from the shared queue rather than as a batch: a call that frees
// another worker waits for it by serving this same queue, so the worker's own call, queued
// behind, must still be there for that wait to find. Only the calls queued at the start run, so
// a worker that keeps queuing cannot hold the main thread here.
bool CheckSynchronize() {
  if (std::this_thread::get_id() != mainThreadId) return false;
  SyncState& state = syncState();
  std::unique_lock lock(state.mutex);
  std::size_t pending = state.queue.size();
  bool ran = false;
  for (; pending > 0 && !state.queue.empty(); --pending) {
    SyncCall* call = state.queue.front();
    state.queue.pop_front();
    lock.unlock();
    try {
      (*call->method)();
    } catch (...) {
      call->error = std::current_exception();
    }
    ran = true;
    lock.lock();
    call->done = true;
    state.changed.notify_all();
  }
  return ran;
}

TThread::TThread(bool createSuspended) : createSuspended_(createSuspended) {}

void TThread::operator delete(TThread* thread, std::destroying_delete_t) {
  thread->StopWorker();
  void* storage = dynamic_cast<void*>(thread);
  thread->~TThread();
  ::operator delete(storage);
}

void TThread::StopWorker() {
  if (!thread_.joinable()) return;
  // A thread that frees itself is deleted by its own worker, which cannot join itself.
  if (thread_.get_id() == std::this_thread::get_id()) {
    thread_.detach();
    return;
  }
  Terminate();
  WaitFor();
}

TThread::~TThread() { StopWorker(); }

void TThread::AfterConstruction() {
  if (!createSuspended_) Resume();
}

void TThread::Start() {
  started_ = true;
  suspended_ = false;
  thread_ = std::thread(&TThread::Run, this);
}

void TThread::Resume() {
  SyncState& state = syncState();
  std::lock_guard lock(state.mutex);
  if (!started_) {
    Start();
    return;
  }
  if (!suspended_) return;
  suspended_ = false;
  state.changed.notify_all();
}

void TThread::Suspend() {
  SyncState& state = syncState();
  std::unique_lock lock(state.mutex);
  if (terminated_) return;
  suspended_ = true;
  state.changed.wait(lock, [this] { return !suspended_ || terminated_; });
  suspended_ = false;
}

bool TThread::Suspended() const {
  std::lock_guard lock(syncState().mutex);
  return suspended_;
}

void TThread::Terminate() {
  SyncState& state = syncState();
  std::lock_guard lock(state.mutex);
  terminated_ = true;
  state.changed.notify_all();
}

bool TThread::Terminated() const {
  std::lock_guard lock(syncState().mutex);
  return terminated_;
}

bool TThread::Finished() const {
  std::lock_guard lock(syncState().mutex);
  return finished_;
}

bool TThread::FreeOnTerminate() const {
  std::lock_guard lock(syncState().mutex);
  return freeOnTerminate_;
}

void TThread::SetFreeOnTerminate(bool value) {
  std::lock_guard lock(syncState().mutex);
  freeOnTerminate_ = value;
}

int TThread::WaitFor() {
  SyncState& state = syncState();
  bool onMain = std::this_thread::get_id() == mainThreadId;
  {
    std::unique_lock lock(state.mutex);
    if (!started_) return ReturnValue;
    while (!finished_) {
      if (onMain && !state.queue.empty()) {
        lock.unlock();
        CheckSynchronize();
        lock.lock();
        continue;
      }
      state.changed.wait(lock);
    }
  }
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
  return ReturnValue;
}

void TThread::Synchronize(const std::function<void()>& method) {
  if (std::this_thread::get_id() == mainThreadId) {
    method();
    return;
  }
  SyncState& state = syncState();
  SyncCall call{&method, false, nullptr};
  std::function<void()> wake;
  {
    std::lock_guard lock(state.mutex);
    state.queue.push_back(&call);
    wake = state.wake;
    state.changed.notify_all();
  }
  if (wake) wake();
  {
    std::unique_lock lock(state.mutex);
    state.changed.wait(lock, [&call] { return call.done; });
  }
  if (call.error) std::rethrow_exception(call.error);
}

void TThread::Run() {
  if (!Terminated()) {
    try {
      Execute();
    } catch (...) {
      fatalException_ = std::current_exception();
    }
  }
  SyncState& state = syncState();
  bool freeItself;
  {
    std::lock_guard lock(state.mutex);
    finished_ = true;
    freeItself = freeOnTerminate_;
    state.changed.notify_all();
  }
  // Nothing of this object may be touched after finished_ unless it frees itself: the owner
  // may delete it as soon as WaitFor sees the end.
  if (freeItself) delete this;
}

} // namespace vcl
