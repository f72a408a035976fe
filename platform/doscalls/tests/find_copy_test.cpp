#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "TempDir.h"
#include "doscalls/files.h"
#include "doscalls/find.h"

namespace {

// Every entry a search returns, by name, with its attributes.
std::map<std::string, ULONG> Search(const std::string& pattern, ULONG mask, APIRET* firstResult = nullptr) {
  std::map<std::string, ULONG> found;
  HDIR dir = dos::kHdirCreate;
  DosFindEntry entry;
  APIRET result = DosFindFirst(pattern.c_str(), &dir, mask, &entry);
  if (firstResult != nullptr) *firstResult = result;
  while (result == 0) {
    found[entry.name] = entry.attributes;
    result = DosFindNext(dir, &entry);
  }
  if (result != dos::kErrorPathNotFound) {
    EXPECT_EQ(result, dos::kErrorNoMoreFiles);
  }
  if (dir != dos::kHdirCreate) DosFindClose(dir);
  return found;
}

class FindTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.write("plain.txt", "abc");
    dir.write(".hidden", "h");
    dir.write("sub/inner", "i");
    dir.write("ro.txt", "r");
    chmod((dir / "ro.txt").c_str(), 0444);
    symlink("/", (dir / "link").c_str());
  }
  TempDir dir;
};

TEST_F(FindTest, TheMaskDecidesWhichHiddenSystemAndDirectoryEntriesAppear) {
  const auto normal = Search(dir / "*", dos::kFileNormal);
  EXPECT_EQ(normal.size(), 2u);  // plain.txt and ro.txt
  EXPECT_EQ(normal.at("plain.txt"), dos::kFileArchived);
  EXPECT_EQ(normal.at("ro.txt"), dos::kFileArchived | dos::kFileReadOnly);

  const auto all = Search(dir / "*", 0x37);
  EXPECT_EQ(all.at(".hidden"), dos::kFileArchived | dos::kFileHidden);
  EXPECT_EQ(all.at("sub"), dos::kFileDirectory);
  EXPECT_EQ(all.at("link") & (dos::kFileSystem | dos::kFileDirectory), dos::kFileSystem);
  EXPECT_TRUE(all.count(".") && all.count(".."));
  EXPECT_EQ(all.size(), 7u);
}

TEST_F(FindTest, PatternsIgnoreLetterCaseAndEndWithNoMoreFiles) {
  EXPECT_EQ(Search(dir / "PLAIN.*", 0x37).size(), 1u);
  APIRET first = 0;
  EXPECT_TRUE(Search(dir / "nothing*", 0x37, &first).empty());
  EXPECT_EQ(first, dos::kErrorNoMoreFiles);
  Search(dir / "missing/*", 0x37, &first);
  EXPECT_EQ(first, dos::kErrorPathNotFound);
}

TEST_F(FindTest, DeleteRefusesDirectoriesAndReadOnlyFilesAndRemovesLinksNotTargets) {
  EXPECT_EQ(DosDelete((dir / "sub").c_str()), dos::kErrorAccessDenied);
  EXPECT_EQ(DosDelete((dir / "ro.txt").c_str()), dos::kErrorAccessDenied);
  EXPECT_EQ(DosDelete((dir / "missing").c_str()), dos::kErrorFileNotFound);
  EXPECT_EQ(DosDelete((dir / "link").c_str()), 0u);
  EXPECT_TRUE(std::filesystem::exists("/"));
  EXPECT_EQ(DosDelete((dir / "PLAIN.TXT").c_str()), 0u);
  EXPECT_FALSE(std::filesystem::exists(dir / "plain.txt"));
}

TEST_F(FindTest, DeleteDirRemovesOnlyEmptyDirectories) {
  EXPECT_EQ(DosDeleteDir((dir / "sub").c_str()), dos::kErrorAccessDenied);
  EXPECT_EQ(DosDeleteDir((dir / "plain.txt").c_str()), dos::kErrorAccessDenied);
  EXPECT_EQ(DosDeleteDir((dir / "missing").c_str()), dos::kErrorPathNotFound);
  ASSERT_EQ(DosDelete((dir / "sub/inner").c_str()), 0u);
  EXPECT_EQ(DosDeleteDir((dir / "sub").c_str()), 0u);
  EXPECT_FALSE(std::filesystem::exists(dir / "sub"));
}

TEST(DosCopy, MergesATreeIntoACreatedTargetReplacingFiles) {
  TempDir dir;
  dir.write("a/top", "from a");
  dir.write("a/deep/one", "1");
  dir.write("b/top", "from b");
  dir.write("b/deep/two", "2");
  chmod((dir / "b/deep/two").c_str(), 0640);
  symlink("../top", (dir / "b/deep/up").c_str());
  const std::string target = dir / "stage/image";
  ASSERT_EQ(DosCopy((dir / "a").c_str(), target.c_str(), 5), 0u);
  ASSERT_EQ(DosCopy((dir / "b").c_str(), target.c_str(), 5), 0u);
  EXPECT_EQ(ReadFile(target + "/top"), "from b");
  EXPECT_EQ(ReadFile(target + "/deep/one"), "1");
  EXPECT_EQ(ReadFile(target + "/deep/two"), "2");
  struct stat info {};
  ASSERT_EQ(stat((target + "/deep/two").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_TRUE(std::filesystem::is_symlink(target + "/deep/up"));
  EXPECT_EQ(std::filesystem::read_symlink(target + "/deep/up"), "../top");
}

TEST(DosCopy, KeepsExistingFilesWithoutTheReplaceOption) {
  TempDir dir;
  dir.write("src/f", "new");
  dir.write("dst/f", "old");
  EXPECT_EQ(DosCopy((dir / "src").c_str(), (dir / "dst").c_str(), 0), dos::kErrorFileExists);
  EXPECT_EQ(ReadFile(dir / "dst/f"), "old");
  EXPECT_EQ(DosCopy((dir / "src/f").c_str(), (dir / "dst/f").c_str(), 1), 0u);
  EXPECT_EQ(ReadFile(dir / "dst/f"), "new");
}

TEST(DosCopy, RefusesToCopyATreeIntoItselfAndReportsAMissingSource) {
  TempDir dir;
  dir.write("src/f", "x");
  EXPECT_EQ(DosCopy((dir / "src").c_str(), (dir / "src/inner").c_str(), 5), dos::kErrorDirectory);
  EXPECT_FALSE(std::filesystem::exists(dir / "src/inner"));
  EXPECT_EQ(DosCopy((dir / "missing").c_str(), (dir / "dst").c_str(), 5), dos::kErrorFileNotFound);
}

TEST(DosProgramPath, NamesTheRunningTestProgram) {
  const std::string path = dos::DosProgramPath();
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.front(), '/');
  EXPECT_TRUE(std::filesystem::exists(path));
}

}  // namespace
