// The thread object: Execute is the work, run on a thread of its own after
// Resume, or called directly by whoever wants it on the calling thread.
// Execute never starts from the constructor (the derived object is not
// complete there). A derived class whose Execute uses its own members calls
// WaitFor in its destructor; the base destructor waits as well.
#pragma once

#include <atomic>
#include <functional>
#include <thread>

namespace spcc {

class TThread {
 public:
  // Either way the thread starts at Resume.
  explicit TThread(bool createSuspended);
  virtual ~TThread();
  TThread(const TThread&) = delete;
  TThread& operator=(const TThread&) = delete;

  virtual void Execute() = 0;
  // Starts the thread once; later calls do nothing.
  void Resume();
  // Asks Execute to end; it looks at Terminated().
  void Terminate() { terminated_ = true; }
  bool Terminated() const { return terminated_; }
  // Waits until Execute has returned on the thread (at once when it never started).
  void WaitFor();

  // Whether Kill frees the object. The object must then live on the heap.
  bool FreeOnTerminate() const { return freeOnTerminate_; }
  void SetFreeOnTerminate(bool free) { freeOnTerminate_ = free; }
  // Ends the object's thread (a thread that never started is just ended;
  // a running one is waited for, or let go when Kill runs on it), runs
  // OnTerminate, and frees the object when FreeOnTerminate is set: the
  // caller must not touch it afterwards.
  void Kill();

  // The end-of-run event, run by Kill.
  std::function<void()> OnTerminate;

 private:
  std::thread thread_;
  std::atomic<bool> terminated_{false};
  bool started_ = false;
  bool freeOnTerminate_ = false;
};

}  // namespace spcc
