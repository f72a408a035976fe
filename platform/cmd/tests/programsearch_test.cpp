// cmd.exe's program search over a fixture of directories.
#include "ProgramSearch.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;

class ProgramSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* dir : {"cwd", "own", "path1", "path2"}) fs::create_directory(root_ / dir);
    previous_ = fs::current_path();
    fs::current_path(root_ / "cwd");
  }
  void TearDown() override { fs::current_path(previous_); }

  std::string Dir(const std::string& name) const { return root_ / name + "/"; }
  void Put(const std::string& dir, const std::string& name, mode_t mode = 0755) const {
    std::ofstream(Dir(dir) + name) << "#!/bin/true\n";
    chmod((Dir(dir) + name).c_str(), mode);
  }
  std::string Find(const std::string& name) const {
    return cmd::FindProgram(name, Dir("own"), root_ / "path1" + "::" + root_ / "path2");
  }

  cmdtest::TempDir root_;
  fs::path previous_;
};

TEST_F(ProgramSearchTest, CurrentDirectoryThenOwnDirectoryThenPath) {
  Put("path2", "tool");
  EXPECT_EQ(Find("tool"), Dir("path2") + "tool");
  Put("path1", "tool");
  EXPECT_EQ(Find("tool"), Dir("path1") + "tool");
  Put("own", "tool");
  EXPECT_EQ(Find("tool"), Dir("own") + "tool");
  Put("cwd", "tool");
  EXPECT_EQ(Find("tool"), "./tool");
}

TEST_F(ProgramSearchTest, OnlyExecutableRegularFilesCount) {
  Put("cwd", "tool", 0644);
  fs::create_directory(Dir("own") + "tool");
  Put("path2", "tool");
  EXPECT_EQ(Find("tool"), Dir("path2") + "tool");
  EXPECT_EQ(Find("missing"), "");
  EXPECT_EQ(Find(""), "");
}

TEST_F(ProgramSearchTest, LetterCaseIsIgnoredAndANameWithADirectoryIsTakenAsItIs) {
  Put("own", "CDRECORD.EXE");
  EXPECT_EQ(Find("cdrecord.exe"), Dir("own") + "CDRECORD.EXE");
  Put("path1", "mkisofs.exe");
  EXPECT_EQ(Find(Dir("path1") + "MkIsOfs.exe"), Dir("path1") + "mkisofs.exe");
  EXPECT_EQ(Find(Dir("path2") + "mkisofs.exe"), "");
}

}  // namespace
