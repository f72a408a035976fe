/*
 * Checks the text of a millisecond count, the directory reported for the running program, and the
 * two tree deletions, DeleteTree and DeleteOwnTree. The deletion tests share a fixture: its
 * helpers build a small tree inside a scratch directory, one call deletes, and the remaining
 * entries are then looked up both inside the tree and beside it. The difference between the two
 * deletions is the read-only file, which stops DeleteTree but not DeleteOwnTree. Symbolic links
 * are removed as entries, and their targets must survive.
 */
#include "FileUtils.h"

#include <gtest/gtest.h>
#include <errno.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ScratchDir.h"

namespace {

namespace fs = std::filesystem;

struct MsCase {
  std::uint32_t ms;
  const char* text;
};

TEST(FormatMillisecondsTest, RendersMinutesSecondsAndHundredths) {
  // Hundredths are cut, not rounded, and minutes may outgrow two digits: 83456 ms is 1 minute, 23
  // seconds and 456 ms, hence "01:23:45". The last row is the largest 32-bit value: 71582 minutes
  // leave 47295 ms, hence "47:29".
  const MsCase cases[] = {
      {0, "00:00:00"},          {9, "00:00:00"},         {10, "00:00:01"},
      {999, "00:00:99"},        {1000, "00:01:00"},      {59999, "00:59:99"},
      {60000, "01:00:00"},      {83456, "01:23:45"},     {4444440, "74:04:44"},
      {6000000, "100:00:00"},   {32768000, "546:08:00"}, {4294967295u, "71582:47:29"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatMilliseconds(c.ms), c.text) << c.ms;
}

TEST(GetProgramDirTest, NamesTheDirectoryOfTheRunningProgram) {
  const std::string dir = GetProgramDir();
  // Fatal, because back() on an empty string is undefined.
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.back(), '/');
  EXPECT_TRUE(fs::is_regular_file(dir + program_invocation_short_name)) << dir;
}

class DeleteTreeTest : public ::testing::Test {
 protected:
  std::string at(const std::string& relative) const { return scratch_.at(relative); }
  // Creates missing parent directories first, since an output stream creates only the file. The
  // stream is a temporary, so the byte is written and the file closed when the statement ends.
  void file(const std::string& relative) const {
    fs::create_directories(fs::path(at(relative)).parent_path());
    std::ofstream(at(relative)) << "x";
  }

  ScratchDir scratch_;
};

TEST_F(DeleteTreeTest, RemovesEverythingBelowWithHiddenEntries) {
  file("tree/a.txt");
  file("tree/.hidden");
  file("tree/.hiddendir/b/c.txt");
  file("tree/sub/deeper/d");
  fs::create_directories(at("tree/empty"));
  DeleteTree(at("tree"));
  EXPECT_FALSE(fs::exists(at("tree")));
}

TEST_F(DeleteTreeTest, AReadOnlyFileStaysWithItsDirectories) {
  file("tree/gone.txt");
  file("tree/keep/inner/locked.txt");
  file("tree/keep/inner/gone.txt");
  file("tree/other/gone.txt");
  // On POSIX, removing a file depends on the permissions of its directory, not on its own. The
  // file therefore stays because DeleteTree respects its mode, and its parents stay because they
  // are not empty.
  fs::permissions(at("tree/keep/inner/locked.txt"), fs::perms::owner_read);
  DeleteTree(at("tree"));
  EXPECT_TRUE(fs::exists(at("tree/keep/inner/locked.txt")));
  EXPECT_FALSE(fs::exists(at("tree/keep/inner/gone.txt")));
  EXPECT_FALSE(fs::exists(at("tree/gone.txt")));
  EXPECT_FALSE(fs::exists(at("tree/other")));
}

TEST_F(DeleteTreeTest, AnOwnTreeGoesWithItsReadOnlyEntriesButNotThroughLinks) {
  file("tree/keep/inner/locked.txt");
  file("outside/locked.txt");
  fs::permissions(at("outside/locked.txt"), fs::perms::owner_read);
  fs::create_symlink(at("outside/locked.txt"), at("tree/link"));
  fs::permissions(at("tree/keep/inner/locked.txt"), fs::perms::owner_read);
  // Without write permission on this directory an ordinary user cannot unlink its entries, so
  // DeleteOwnTree has to restore permissions before it removes anything below.
  fs::permissions(at("tree/keep/inner"), fs::perms::owner_read | fs::perms::owner_exec);
  DeleteOwnTree(at("tree"));
  EXPECT_FALSE(fs::exists(at("tree")));
  // A permission change made through the link would show up here as a changed mode of the target.
  EXPECT_EQ(fs::status(at("outside/locked.txt")).permissions(), fs::perms::owner_read);
}

TEST_F(DeleteTreeTest, LinksAreRemovedNotFollowed) {
  file("outside/dir/kept.txt");
  file("outside/kept-file.txt");
  file("tree/a.txt");
  fs::create_directory_symlink(at("outside/dir"), at("tree/dirlink"));
  fs::create_symlink(at("outside/kept-file.txt"), at("tree/filelink"));
  fs::create_symlink(at("nowhere"), at("tree/dangling"));
  DeleteTree(at("tree"));
  // symlink_status looks at the entry itself; exists() on a plain path would follow a link and
  // report a dangling one as absent.
  EXPECT_FALSE(fs::exists(fs::symlink_status(at("tree"))));
  EXPECT_TRUE(fs::exists(at("outside/dir/kept.txt")));
  EXPECT_TRUE(fs::exists(at("outside/kept-file.txt")));
}

TEST_F(DeleteTreeTest, ALinkGivenAsTheDirectoryIsRemovedAndWhatItNamesStays) {
  file("outside/kept.txt");
  file("outside/sub/kept too.txt");
  fs::create_directory_symlink(at("outside"), at("image"));
  // With a trailing slash the system resolves the link to its directory, so both spellings are
  // tried. The first round removes the link, which is why the second has to make it again.
  for (const std::string& name : {at("image"), at("image") + "/"}) {
    if (!fs::exists(fs::symlink_status(at("image")))) fs::create_directory_symlink(at("outside"), at("image"));
    DeleteTree(name);
    EXPECT_FALSE(fs::exists(fs::symlink_status(at("image")))) << name;
    EXPECT_TRUE(fs::exists(at("outside/kept.txt"))) << name;
    EXPECT_TRUE(fs::exists(at("outside/sub/kept too.txt"))) << name;
  }
}

TEST_F(DeleteTreeTest, AMissingDirectoryIsLeftAlone) {
  file("sibling/x");
  DeleteTree(at("missing"));
  DeleteTree(at("missing/deeper"));
  EXPECT_FALSE(fs::exists(at("missing")));
  EXPECT_TRUE(fs::exists(at("sibling/x")));
}

TEST_F(DeleteTreeTest, AFileGivenAsTheDirectoryStays) {
  file("plain");
  DeleteTree(at("plain"));
  EXPECT_TRUE(fs::exists(at("plain")));
}

// The length passed with "\0" keeps the NUL in the path; built from the literal alone, that string
// would be empty.
TEST_F(DeleteTreeTest, APathWithANulByteDeletesNothing) {
  file("images/inner/kept.txt");
  // Cut at the NUL the path would name "images" and never stop descending.
  DeleteTree(at("images") + std::string("\0", 1) + "/image");
  EXPECT_TRUE(fs::exists(at("images/inner/kept.txt")));
}

TEST_F(DeleteTreeTest, PathsLongerThan255CharactersAreDeletedToo) {
  // Each level adds 61 characters, so the loop stops after seven levels at 431. The single names,
  // of 60 and 200 characters, stay below the usual limit of 255; only the whole path is long.
  std::string relative = "tree";
  while (relative.size() < 400) relative += "/" + std::string(60, 'd');
  file(relative + "/" + std::string(200, 'f'));
  ASSERT_GT(at(relative).size(), 255u);
  DeleteTree(at("tree"));
  EXPECT_FALSE(fs::exists(at("tree")));
}

}  // namespace
