// The directory chooser.
#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "spcc/Components.h"

namespace {

TEST(ChangeDirDialogTest, KeepsTheChosenDirectoryAndNothingOnCancel) {
  TestApplication();
  spcc::TChangeDirDialog dialog(nullptr);
  dialog.SetDirectory("/start");
  // The hook answers in place of the dialog, so no window opens; nullopt stands for Cancel.
  spcc::TChangeDirDialog::SetAnswerHook([](const spcc::TChangeDirDialog&) { return std::nullopt; });
  EXPECT_FALSE(dialog.Execute());
  EXPECT_EQ(dialog.Directory(), "/start");
  spcc::TChangeDirDialog::SetAnswerHook([](const spcc::TChangeDirDialog&) { return std::string("/chosen"); });
  EXPECT_TRUE(dialog.Execute());
  EXPECT_EQ(dialog.Directory(), "/chosen");
  // The hook belongs to the class and would otherwise go on answering for later dialogs.
  spcc::TChangeDirDialog::SetAnswerHook({});
}

}  // namespace
