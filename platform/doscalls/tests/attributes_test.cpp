/*
 * These tests run DosSetFileAttributes on real files in a TempDir and read the outcome back as
 * POSIX permission bits. The read-only attribute stands for a missing owner write bit, so each
 * test sets a starting mode with chmod, makes the call and compares the mode left behind.
 * DosDelete serves as a second witness, because it refuses a read-only file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "TempDir.h"
#include "doscalls/attributes.h"
#include "doscalls/files.h"
#include "doscalls/find.h"

namespace {

// Uses lstat, so a symbolic link would report its own mode, and keeps the permission, set-id and
// sticky bits.
mode_t ModeOf(const std::string& path) {
  struct stat info {};
  lstat(path.c_str(), &info);
  return info.st_mode & 07777;
}

TEST(SetFileAttributesTest, ClearingReadOnlyLetsTheFileBeDeletedAndKeepsTheRestOfTheMode) {
  TempDir dir;
  dir.write("image.raw", "old");
  const std::string file = dir / "image.raw";
  chmod(file.c_str(), 0444);
  ASSERT_EQ(DosDelete(file.c_str()), dos::kErrorAccessDenied) << "a read-only file stays";
  EXPECT_EQ(DosSetFileAttributes(file.c_str(), dos::kFileNormal), dos::kNoError);
  // 0444 gains the owner's write bit 0200 and becomes 0644; group and others stay read-only.
  EXPECT_EQ(ModeOf(file), 0644u);
  EXPECT_EQ(DosDelete(file.c_str()), dos::kNoError);
}

TEST(SetFileAttributesTest, SettingReadOnlyTakesTheOwnersWritePermissionOnly) {
  TempDir dir;
  dir.write("f", "x");
  const std::string file = dir / "f";
  chmod(file.c_str(), 0664);
  EXPECT_EQ(DosSetFileAttributes(file.c_str(), dos::kFileReadOnly | dos::kFileArchived), dos::kNoError);
  // 0664 loses 0200 and becomes 0464, so the group can still write.
  EXPECT_EQ(ModeOf(file), 0464u);
}

TEST(SetFileAttributesTest, FindsTheFileWhateverItsLetterCaseAndLeavesALinkAlone) {
  TempDir dir;
  dir.write("Info.log", "x");
  chmod((dir / "Info.log").c_str(), 0400);
  EXPECT_EQ(DosSetFileAttributes((dir / "info.log").c_str(), dos::kFileNormal), dos::kNoError);
  EXPECT_EQ(ModeOf(dir / "Info.log"), 0600u);

  dir.write("target", "t");
  chmod((dir / "target").c_str(), 0444);
  ASSERT_EQ(symlink("target", (dir / "link").c_str()), 0);
  EXPECT_EQ(DosSetFileAttributes((dir / "link").c_str(), dos::kFileNormal), dos::kNoError);
  EXPECT_EQ(ModeOf(dir / "target"), 0444u) << "what the link names is untouched";
}

TEST(SetFileAttributesTest, AMissingFileAnEmptyNameOrANameWithANulFails) {
  TempDir dir;
  EXPECT_EQ(DosSetFileAttributes((dir / "missing").c_str(), dos::kFileNormal), dos::kErrorFileNotFound);
  EXPECT_EQ(DosSetFileAttributes("", dos::kFileNormal), dos::kErrorInvalidParameter);
  // The NUL is added with an explicit length, since a C string literal would end there.
  const std::string cut = (dir / "f") + std::string(1, '\0') + "x";
  dir.write("f", "x");
  EXPECT_EQ(DosSetFileAttributes(cut, dos::kFileReadOnly), dos::kErrorInvalidName);
  EXPECT_EQ(ModeOf(dir / "f") & S_IWUSR, static_cast<mode_t>(S_IWUSR)) << "the file before the NUL is untouched";
}

}  // namespace
