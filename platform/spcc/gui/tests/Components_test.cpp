// The directory chooser and the thread object.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "GuiTestSupport.h"
#include "spcc/Components.h"
#include "spcc/Thread.h"

namespace {

TEST(ChangeDirDialogTest, KeepsTheChosenDirectoryAndNothingOnCancel) {
  TestApplication();
  spcc::TChangeDirDialog dialog(nullptr);
  dialog.SetDirectory("/start");
  spcc::TChangeDirDialog::SetAnswerHook([](const spcc::TChangeDirDialog&) { return std::nullopt; });
  EXPECT_FALSE(dialog.Execute());
  EXPECT_EQ(dialog.Directory(), "/start");
  spcc::TChangeDirDialog::SetAnswerHook([](const spcc::TChangeDirDialog&) { return std::string("/chosen"); });
  EXPECT_TRUE(dialog.Execute());
  EXPECT_EQ(dialog.Directory(), "/chosen");
  spcc::TChangeDirDialog::SetAnswerHook({});
}

class CountingThread : public spcc::TThread {
 public:
  CountingThread() : spcc::TThread(true) {}
  ~CountingThread() override { WaitFor(); }
  void Execute() override {
    ranOn = std::this_thread::get_id();
    ++runs;
  }
  std::atomic<int> runs{0};
  std::thread::id ranOn;
};

TEST(ThreadTest, ExecuteRunsOnItsOwnThreadOnceResumedOrDirectlyOnTheCaller) {
  CountingThread direct;
  direct.Execute();
  EXPECT_EQ(direct.ranOn, std::this_thread::get_id());

  CountingThread resumed;
  EXPECT_EQ(resumed.runs, 0) << "nothing runs before Resume";
  resumed.Resume();
  resumed.Resume();
  resumed.WaitFor();
  EXPECT_EQ(resumed.runs, 1);
  EXPECT_NE(resumed.ranOn, std::this_thread::get_id());
}

}  // namespace
