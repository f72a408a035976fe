#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "CaseName.h"
#include "Isolation.h"
#include "TempDir.h"
#include "doscalls/errors.h"
#include "doscalls/find.h"

namespace {

namespace fs = std::filesystem;

constexpr ULONG kStaging = dos::kDcpyExisting | dos::kDcpyFailEas;

// A source and a target below the test's directory, and the code expected.
struct PathCase {
  const char* name;
  const char* source;
  const char* target;
  APIRET expected;
};

class BadPaths : public ::testing::TestWithParam<PathCase> {
 protected:
  void SetUp() override {
    dir.write("src/file", "f");
    dir.write("src/sub/file", "f");
    dir.write("plain", "p");
    symlink((dir / "src").c_str(), (dir / "alias").c_str());
  }
  TempDir dir;
};

// Every path below root with what it holds.
std::map<std::string, std::string> Listing(const std::string& root) {
  std::map<std::string, std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    found[entry.path().string()] = entry.is_regular_file() && !entry.is_symlink() ? ReadFile(entry.path()) : "";
  }
  return found;
}

TEST_P(BadPaths, AreRefusedWithTheirReasonAndChangeNothing) {
  const auto before = Listing(dir.path());
  const std::string target = dir / GetParam().target;
  EXPECT_EQ(DosCopy((dir / GetParam().source).c_str(), target.c_str(), kStaging), GetParam().expected);
  EXPECT_EQ(Listing(dir.path()), before);
}

const PathCase kPathCases[] = {
    {"MissingSource", "missing", "image", dos::kErrorFileNotFound},
    {"MissingSourceDirectory", "missing/deeper", "image", dos::kErrorPathNotFound},
    {"SourceBelowAFile", "plain/below", "image", dos::kErrorPathNotFound},
    {"TargetBelowAFile", "src", "plain/image", dos::kErrorPathNotFound},
    {"TargetIsAFile", "src", "plain", dos::kErrorAccessDenied},
    {"TargetIsTheSource", "src", "src", dos::kErrorDirectory},
    {"TargetInsideTheSource", "src", "src/sub/image", dos::kErrorDirectory},
    {"TargetInsideTheSourceThroughALink", "src", "alias/image", dos::kErrorDirectory},
    {"SourceThroughALinkAndTargetInsideIt", "alias", "src/image", dos::kErrorDirectory},
};
INSTANTIATE_TEST_SUITE_P(Table, BadPaths, ::testing::ValuesIn(kPathCases), CaseName<PathCase>);

TEST(DosCopyIntoParent, ASourceMayBeCopiedIntoTheDirectoryAboveIt) {
  TempDir dir;
  dir.write("outer/src/file", "f");
  ASSERT_EQ(DosCopy((dir / "outer/src").c_str(), (dir / "outer").c_str(), kStaging), 0u);
  EXPECT_EQ(ReadFile(dir / "outer/file"), "f");
}

// What the unprivileged copier cannot read.
struct UnreadableCase {
  const char* name;
  const char* shut;  // made mode 0 (and root's when the test runs as root)
};

class Unreadable : public ::testing::TestWithParam<UnreadableCase> {
 protected:
  void SetUp() override {
    dir.write("src/readable", "r");
    dir.write("src/secret", "s");
    dir.write("src/closed/inner", "i");
    ASSERT_EQ(chmod((dir / ("src/" + std::string(GetParam().shut))).c_str(), 0), 0);
    // Open to the unprivileged child: the test's directory, and the staging
    // directory as its own.
    chmod(dir.path().c_str(), 0755);
    fs::create_directories(dir / "stage");
    const passwd* nobody = isolation::Nobody();
    if (geteuid() == 0 && nobody != nullptr) chown((dir / "stage").c_str(), nobody->pw_uid, nobody->pw_gid);
  }
  TempDir dir;
};

TEST_P(Unreadable, EntriesFailTheCopyAsAccessDenied) {
  const std::string source = dir / "src";
  const std::string target = dir / "stage/image";
  const auto result = isolation::Unprivileged(dir / "stage", [&] { return DosCopy(source.c_str(), target.c_str(), kStaging); });
  if (!result) GTEST_SKIP() << "nobody cannot reach " << dir.path() << " (a directory above it is shut)";
  EXPECT_EQ(*result, dos::kErrorAccessDenied) << dos::ResultReason(*result);
}

const UnreadableCase kUnreadableCases[] = {{"File", "secret"}, {"Directory", "closed"}};
INSTANTIATE_TEST_SUITE_P(Table, Unreadable, ::testing::ValuesIn(kUnreadableCases), CaseName<UnreadableCase>);

// A target file system with too little room. The copy is made in a child
// that has a small tmpfs of its own at "small".
struct FullDiskCase {
  const char* name;
  const char* mountOptions;
  // Makes the source (in the child, after the mount) and names it.
  std::string (*makeSource)(const TempDir& dir);
};

std::string LargeFileOnTheTestDisk(const TempDir& dir) {
  dir.write("src/large", std::string(3 << 20, 'x'));  // larger than the disk: met by read() and write()
  return dir / "src";
}
std::string LargeFileOnTheSmallDisk(const TempDir& dir) {
  dir.write("small/src/large", std::string(600 << 10, 'x'));  // fits once: met by the in-kernel copy
  return dir / "small/src";
}
std::string ManyFiles(const TempDir& dir) {
  for (int i = 0; i < 40; ++i) dir.write("src/dir " + std::to_string(i) + "/file", "f");
  return dir / "src";
}

class FullDisk : public ::testing::TestWithParam<FullDiskCase> {
 protected:
  TempDir dir;
};

TEST_P(FullDisk, FailsTheCopyAsDiskFull) {
  fs::create_directories(dir / "small");
  const std::string target = dir / "small/image";
  const auto result = isolation::OnSmallDisk(dir / "small", GetParam().mountOptions, [&] {
    const std::string source = GetParam().makeSource(dir);
    return DosCopy(source.c_str(), target.c_str(), kStaging);
  });
  if (!result) GTEST_SKIP() << "no mount namespace to be had here";
  EXPECT_EQ(*result, dos::kErrorDiskFull) << dos::ResultReason(*result);
}

const FullDiskCase kFullDiskCases[] = {
    {"NoRoomForAFileFromAnotherDisk", "size=1m", LargeFileOnTheTestDisk},
    {"NoRoomForAFileOfTheSameDisk", "size=1m", LargeFileOnTheSmallDisk},
    {"NoInodeLeft", "size=1m,nr_inodes=16", ManyFiles},
};
INSTANTIATE_TEST_SUITE_P(Table, FullDisk, ::testing::ValuesIn(kFullDiskCases), CaseName<FullDiskCase>);

}  // namespace
