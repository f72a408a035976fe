// The run-time binding of the SCSI library, with a stand-in library in the
// program directory and without one.
#include <filesystem>
#include <fstream>

#include "ModuleLoader.h"
#include "ProgramFixture.h"
#include "ScsiBinding.h"
#include "doscalls/files.h"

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
  // Each procedure returns 100 plus its ordinal, so a mix-up shows at once: GetDeviceNameProc
  // bound to ordinal 4 would return 104 instead of 103.
  EXPECT_EQ(OpenDriverProc(), 101);
  EXPECT_EQ(CloseDriverProc(), 102);
  EXPECT_EQ(GetDeviceNameProc(0, 1, 0, buffer), 103);
  EXPECT_EQ(GetTreiberNameProc(0, buffer), 104);
  EXPECT_EQ(GetDeviceTypProc(0, 1, 0, &type), 105);
}

TEST_F(ScsiBindingTest, WithoutTheLibraryReportsFailureAndBindsNothing) {
  if (LibraryLoadedEarlier()) GTEST_SKIP() << "the library was loaded by an earlier test of this process";
  EXPECT_FALSE(LoadQuorvel());
  EXPECT_EQ(OpenDriverProc, nullptr);
  EXPECT_EQ(GetDeviceNameProc, nullptr);
}

TEST_F(ScsiBindingTest, ModuleLoaderGivesZeroForAMissingModuleAndNullForAMissingOrdinal) {
  EXPECT_EQ(LoadModule("NoSuchModule.DLL"), 0U);
  InstallLibrary();
  const HMODULE module = LoadModule("Quorvel.DLL");
  // As with LoadLibrary in 16-bit Windows, values below 32 do not count as module handles.
  ASSERT_GE(module, 32U);
  // 5 is the last ordinal the library exports, so 6 and 0 test both sides of the valid range, and
  // the last call tests a handle that LoadModule() did not return.
  EXPECT_NE(GetProcByOrdinal(module, 5), nullptr);
  EXPECT_EQ(GetProcByOrdinal(module, 6), nullptr);
  EXPECT_EQ(GetProcByOrdinal(module, 0), nullptr);
  EXPECT_EQ(GetProcByOrdinal(module + 1000, 1), nullptr);
}

}  // namespace

namespace {

class RealLibraryTest : public ProgramFixture {
 protected:
  void TearDown() override {
    // The variable belongs to the whole process, so it would otherwise reach the tests that run
    // later.
    unsetenv("TOLVANE_SCSI_BUS");
    std::error_code ignored;
    std::filesystem::remove(BusFile(), ignored);
    ProgramFixture::TearDown();
  }
  static std::string BusFile() { return GetProgramDir() + "bus.txt"; }

  // Whether this process can take the router for itself: it cannot while
  // another open of it (the library's) holds it.
  static bool RouterIsFree() {
    HFILE router = 0;
    ULONG action = 0;
    if (DosOpen("aspirou$", &router, &action, 0, dos::kFileNormal, dos::kOpenActionOpenIfExists,
                dos::kOpenAccessReadWrite | dos::kOpenShareDenyReadWrite, nullptr) != dos::kNoError)
      return false;
    // The probe must let go at once, or it would itself keep the library from opening the router.
    DosClose(router);
    return true;
  }
};

TEST_F(RealLibraryTest, TheBuiltLibraryOpensNoRouterUntilAskedAndFailsWithoutOne) {
  const std::string built = std::string(TOLVANE_PROGRAM_DIR) + "/libQuorvel.so";
  if (!std::filesystem::exists(built)) GTEST_SKIP() << "libQuorvel.so is not built";
  if (LibraryLoadedEarlier()) GTEST_SKIP() << "a library of that name was loaded by an earlier test of this process";
  std::filesystem::copy_file(built, GetProgramDir() + "libQuorvel.so");
  std::ofstream(BusFile()) << "adapter 0 id=\"VIRTUAL SCSI BUS\"\n"
                              "device 0 4 0 type=5 vendor=\"TOLVANE\" product=\"VIRTUAL CD-RW\" revision=\"1.0\"\n";
  setenv("TOLVANE_SCSI_BUS", BusFile().c_str(), 1);
  ASSERT_TRUE(LoadQuorvel());
  EXPECT_NE(OpenDriverProc, nullptr);
  EXPECT_NE(CloseDriverProc, nullptr);
  EXPECT_NE(GetDeviceNameProc, nullptr);
  EXPECT_NE(GetTreiberNameProc, nullptr);
  EXPECT_NE(GetDeviceTypProc, nullptr);
  EXPECT_EQ(Ordinal6Proc, nullptr);
  EXPECT_TRUE(RouterIsFree()) << "loading the library opened the router";
  ASSERT_EQ(OpenDriverProc(), 0);
  EXPECT_FALSE(RouterIsFree()) << "the library's open holds the router";
  EXPECT_EQ(CloseDriverProc(), 1);
  // A bus file that is named but missing: no router, whatever SCSI generic
  // devices the machine has.
  setenv("TOLVANE_SCSI_BUS", (GetProgramDir() + "no such bus.txt").c_str(), 1);
  // The path is read again at each open, so the changed variable takes effect without loading the
  // library anew; failure is -1, where the first open gave 0.
  EXPECT_EQ(OpenDriverProc(), -1);
  CloseDriverProc();
}

}  // namespace
