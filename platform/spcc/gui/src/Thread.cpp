/*
 * Runs Execute() on a std::thread that Resume() starts; WaitFor() and the destructor join it.
 */
#include "spcc/Thread.h"

namespace spcc {

TThread::TThread(bool) {}

TThread::~TThread() { WaitFor(); }

void TThread::Resume() {
  if (started_) return;
  // Stays set after Execute() ends, so an object runs once at most.
  started_ = true;
  thread_ = std::thread([this] { Execute(); });
}

void TThread::WaitFor() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace spcc
