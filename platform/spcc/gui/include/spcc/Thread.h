// The thread object: Execute is the work, run on a thread of its own after
// Resume, or called directly by whoever wants it on the calling thread.
// Execute never starts from the constructor (the derived object is not
// complete there). A derived class whose Execute uses its own members calls
// WaitFor in its destructor; the base destructor waits as well.
#pragma once

#include <atomic>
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

 private:
  std::thread thread_;
  std::atomic<bool> terminated_{false};
  bool started_ = false;
};

}  // namespace spcc
