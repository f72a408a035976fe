// The run-time binding of the SCSI library, with a stand-in library in the
// program directory and without one.
#include <filesystem>

#include "ModuleLoader.h"
#include "ProgramFixture.h"
#include "ScsiBinding.h"

namespace {

class ScsiBindingTest : public ProgramFixture {};

TEST_F(ScsiBindingTest, BindsTheFiveExportsInOrdinalOrderAndLeavesTheSixthEmpty) {
  InstallLibrary();
  ASSERT_TRUE(LoadQuorvel());
  ASSERT_NE(OpenDriverProc, nullptr);
  ASSERT_NE(CloseDriverProc, nullptr);
  ASSERT_NE(GetDeviceNameProc, nullptr);
  ASSERT_NE(GetTreiberNameProc, nullptr);
  ASSERT_NE(GetDeviceTypProc, nullptr);
  EXPECT_EQ(Ordinal6Proc, nullptr);
  char buffer[256] = {};
  std::uint32_t type = 0;
  EXPECT_EQ(OpenDriverProc(), 101);
  EXPECT_EQ(CloseDriverProc(), 102);
  EXPECT_EQ(GetDeviceNameProc(0, 1, 0, buffer), 103);
  EXPECT_EQ(GetTreiberNameProc(0, buffer), 104);
  EXPECT_EQ(GetDeviceTypProc(0, 1, 0, &type), 105);
}

TEST_F(ScsiBindingTest, WithoutTheLibraryReportsFailureAndBindsNothing) {
  EXPECT_FALSE(LoadQuorvel());
  EXPECT_EQ(OpenDriverProc, nullptr);
  EXPECT_EQ(GetDeviceNameProc, nullptr);
}

TEST_F(ScsiBindingTest, ModuleLoaderGivesZeroForAMissingModuleAndNullForAMissingOrdinal) {
  EXPECT_EQ(LoadModule("NoSuchModule.DLL"), 0U);
  InstallLibrary();
  const HMODULE module = LoadModule("Quorvel.DLL");
  ASSERT_GE(module, 32U);
  EXPECT_NE(GetProcByOrdinal(module, 5), nullptr);
  EXPECT_EQ(GetProcByOrdinal(module, 6), nullptr);
  EXPECT_EQ(GetProcByOrdinal(module, 0), nullptr);
  EXPECT_EQ(GetProcByOrdinal(module + 1000, 1), nullptr);
}

}  // namespace
