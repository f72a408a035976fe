/*
 * Starts Execute on a thread of its own at the first Resume, and joins that thread in WaitFor,
 * Kill and the destructor.
 */
#include "spcc/Thread.h"

namespace spcc {

TThread::TThread(bool) {}

TThread::~TThread() { WaitFor(); }

void TThread::Resume() {
  if (started_) return;
  started_ = true;
  thread_ = std::thread([this] { Execute(); });
}

void TThread::WaitFor() {
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void TThread::Kill() {
  if (thread_.joinable()) {
    // A thread cannot join itself, and destroying a std::thread that is still joinable ends the
    // program, so it is detached before the delete below.
    if (thread_.get_id() == std::this_thread::get_id()) {
      thread_.detach();
    } else {
      thread_.join();
    }
  }
  if (OnTerminate) OnTerminate();
  if (freeOnTerminate_) delete this;
}

}  // namespace spcc
