// The thread object: where Execute runs, and an object that frees itself.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "spcc/Thread.h"

namespace {

class CountingThread : public spcc::TThread {
 public:
  CountingThread() : spcc::TThread(true) {}
  // Waits here already, because once the base destructor runs, the members and the Execute that
  // the thread uses are gone.
  ~CountingThread() override { WaitFor(); }
  void Execute() override {
    ranOn = std::this_thread::get_id();
    ++runs;
  }
  std::atomic<int> runs{0};
  // Not atomic, so it may be read only after WaitFor or Kill has joined the thread.
  std::thread::id ranOn;
};

TEST(ThreadTest, ExecuteRunsOnItsOwnThreadOnceResumedOrDirectlyOnTheCaller) {
  CountingThread direct;
  direct.Execute();
  EXPECT_EQ(direct.ranOn, std::this_thread::get_id());

  CountingThread resumed;
  EXPECT_EQ(resumed.runs, 0) << "nothing runs before Resume";
  resumed.Resume();
  // The second Resume must do nothing, or runs would not be 1 below.
  resumed.Resume();
  resumed.WaitFor();
  EXPECT_EQ(resumed.runs, 1);
  EXPECT_NE(resumed.ranOn, std::this_thread::get_id());
}

// Work that ends its own life, as the staging's copy objects do.
class SelfEndingThread : public spcc::TThread {
 public:
  explicit SelfEndingThread(bool* freed) : spcc::TThread(true), freed_(freed) {}
  ~SelfEndingThread() override { *freed_ = true; }
  void Execute() override {
    SetFreeOnTerminate(true);
    Terminate();
    // Deletes this object, so nothing after it may touch a member.
    Kill();
  }

 private:
  // Points outside the object, so the test can still read it after the delete.
  bool* freed_;
};

TEST(ThreadTest, KillRunsTheEndEventAndFreesAnObjectThatAskedForIt) {
  bool freed = false;
  bool ended = false;
  // Must come from new, since Kill ends it with delete. No thread is started here, so Kill has
  // nothing to join.
  auto* thread = new SelfEndingThread(&freed);
  thread->OnTerminate = [&ended] { ended = true; };
  thread->Execute();  // the object is gone after this call
  EXPECT_TRUE(ended);
  EXPECT_TRUE(freed);
}

TEST(ThreadTest, KillWithoutFreeOnTerminateWaitsForTheThreadAndKeepsTheObject) {
  CountingThread thread;
  thread.Resume();
  thread.Kill();
  // Reading the object after Kill is allowed only because FreeOnTerminate was not set.
  EXPECT_EQ(thread.runs, 1) << "Kill returns once the work has ended";
  EXPECT_FALSE(thread.FreeOnTerminate());
}

}  // namespace
