// vcl::TThread: the framework's worker thread on std::thread, and the main thread's queue of
// synchronised calls.
//
// A worker hands a call to the main thread with Synchronize and waits for it; the main thread
// runs the queue with CheckSynchronize, which the visual framework's event loop calls and
// which WaitFor calls while it waits, so an owner waiting for its worker never deadlocks.
#pragma once

#include "persistent.h"

#include <exception>
#include <functional>
#include <new>
#include <thread>

namespace vcl {

class TThread : public TObject {
public:
  // Makes the thread; it runs Execute once resumed. A derived class's constructor calls
  // AfterConstruction last, which starts the thread unless createSuspended is set.
  explicit TThread(bool createSuspended);
  // Freeing a thread requests termination, wakes it if suspended and waits for its end, all
  // before any part of the object is destroyed, so Execute never runs on a half-destroyed
  // object whatever the subclass. The destructor repeats the stop for a thread that was not
  // made with new, whose owner must stop it before the derived part goes.
  ~TThread() override;
  static void operator delete(TThread* thread, std::destroying_delete_t);
  TThread(const TThread&) = delete;
  TThread& operator=(const TThread&) = delete;

  // Starts a thread created suspended, or wakes one that suspended itself; otherwise nothing.
  void Resume();
  // Suspends the calling worker until Resume or Terminate; only the thread itself may call it.
  void Suspend();
  // True while the thread is created suspended or has suspended itself.
  bool Suspended() const;
  // Asks Execute to end; also wakes a thread that suspended itself, so that WaitFor ends.
  void Terminate();
  // True once Terminate has been called.
  bool Terminated() const;
  // True once Execute has returned.
  bool Finished() const;
  // Waits for Execute to return, serving synchronised calls meanwhile when called on the
  // main thread; returns ReturnValue. A thread never started returns at once.
  int WaitFor();

  // When set, the thread deletes itself after Execute returns.
  bool FreeOnTerminate() const;
  void SetFreeOnTerminate(bool value);
  // The value WaitFor returns; Execute may set it.
  int ReturnValue = 0;
  // What escaped Execute, if anything.
  std::exception_ptr FatalException() const { return fatalException_; }

protected:
  // The thread's work; runs in the worker.
  virtual void Execute() = 0;
  // Runs method on the main thread and waits for it; an exception it throws is rethrown here.
  // On the main thread the call runs at once.
  void Synchronize(const std::function<void()>& method);
  // Starts the thread unless it was created suspended; the most derived constructor calls it.
  void AfterConstruction();

private:
  void Run();
  void Start();
  void StopWorker();

  bool createSuspended_;
  bool started_ = false;
  bool suspended_ = true;
  bool terminated_ = false;
  bool finished_ = false;
  bool freeOnTerminate_ = false;
  std::exception_ptr fatalException_;
  std::thread thread_;
};

// Runs the synchronised calls queued so far; call it on the main thread only. True when any ran.
bool CheckSynchronize();
// Called (from the worker) whenever a call is queued, so that an event loop can wake up and run
// CheckSynchronize. The visual framework installs it.
void SetWakeMainThread(std::function<void()> wake);
// The thread that loaded the library, which serves synchronised calls.
std::thread::id MainThreadID();

} // namespace vcl
