// The system kernel's calls of the SCSI-generic bus, on ordinary files.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include "aspirouter/SgKernel.h"

namespace {

using aspirouter::SgKernel;
using aspirouter::SystemSgKernel;

// Checks the real system kernel object with ordinary files in a temporary directory, so no SCSI
// device is needed. Listing, reading, group lookup and locking work on any file and are tested for
// their results. The SCSI generic calls can only be seen to fail here, which shows how errors come
// back: as negative errno values, while a missing path gives an empty list or no value.
class SgKernelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/sgkernel-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    directory_ = pattern;
    std::ofstream(directory_ / "proc_name") << "ahci\n";
  }
  void TearDown() override { std::filesystem::remove_all(directory_); }

  std::filesystem::path directory_;
  SgKernel& kernel_ = SystemSgKernel();
};

TEST_F(SgKernelTest, ListsAndReadsFiles) {
  std::filesystem::create_directory(directory_ / "sg3");
  std::vector<std::string> names = kernel_.listDirectory(directory_);
  // A directory is listed in no particular order, so the names are sorted before they are
  // compared.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"proc_name", "sg3"}));
  EXPECT_TRUE(kernel_.listDirectory(directory_ / "missing").empty());
  // The newline is kept; removing it is left to the caller.
  EXPECT_EQ(kernel_.readText(directory_ / "proc_name"), "ahci\n");
  EXPECT_EQ(kernel_.readText(directory_ / "missing"), std::nullopt);
}

TEST_F(SgKernelTest, GroupMayReadWriteOnlyWithBothBits) {
  const std::filesystem::path file = directory_ / "proc_name";
  struct Case {
    mode_t mode;
    bool mayReadWrite;
  };
  // 0606 is the telling case: everyone else may read and write, but the group may not, so only the
  // group's own bits count.
  for (const Case c : {Case{0660, true}, Case{0640, false}, Case{0620, false}, Case{0606, false}}) {
    SCOPED_TRACE(c.mode);
    // chmod sets the mode exactly, whatever the umask was when the file was created.
    ASSERT_EQ(chmod(file.c_str(), c.mode), 0);
    const auto group = kernel_.fileGroup(file);
    ASSERT_TRUE(group.has_value());
    EXPECT_FALSE(group->name.empty());
    EXPECT_EQ(group->mayReadWrite, c.mayReadWrite);
  }
  EXPECT_EQ(kernel_.fileGroup(directory_ / "missing"), std::nullopt);
}

TEST_F(SgKernelTest, ALockIsHeldAgainstEveryOtherOpen) {
  const std::string file = directory_ / "proc_name";
  const int first = kernel_.open(file);
  const int second = kernel_.open(file);
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  EXPECT_EQ(kernel_.lockExclusive(first), 0);
  // Both descriptors belong to one process, so the lock has to be tied to the open file and not to
  // the process. The call must also fail at once instead of waiting.
  EXPECT_EQ(kernel_.lockExclusive(second), -EWOULDBLOCK);
  kernel_.close(first);
  // Closing the first descriptor is enough to release its lock.
  EXPECT_EQ(kernel_.lockExclusive(second), 0);
  kernel_.close(second);
  EXPECT_EQ(kernel_.open(directory_ / "missing"), -ENOENT);
}

TEST_F(SgKernelTest, AFileThatIsNoGenericDeviceRefusesItsIoctls) {
  const int descriptor = kernel_.open(directory_ / "proc_name");
  ASSERT_GE(descriptor, 0);
  sg_scsi_id id{};
  EXPECT_EQ(kernel_.getScsiId(descriptor, &id), -ENOTTY);
  sg_io_hdr header{};
  // The interface id that an sg header must carry, set so that the refusal is due to the file and
  // not to the header.
  header.interface_id = 'S';
  EXPECT_EQ(kernel_.sgIo(descriptor, &header), -ENOTTY);
  EXPECT_EQ(kernel_.resetDevice(descriptor), -ENOTTY);
  kernel_.close(descriptor);
}

}  // namespace
