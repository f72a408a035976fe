/*
 * These tests run DosCopy on real trees and check contents, modes, times, owners and entry types
 * of what arrives. A test fills "src" through the fixture's TempDir, calls Copy(), which sends it
 * to "stage/image", and finds the results through in(). The parameterised classes Replacing, Modes
 * and Links build on the same fixture and run one body for each row of a table. Results are
 * inspected with lstat or is_symlink wherever following a link would hide a mistake. Tests that
 * depend on the user's rights skip themselves when they are not run as root.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "CaseName.h"
#include "Isolation.h"
#include "TempDir.h"
#include "doscalls/find.h"

namespace {

namespace fs = std::filesystem;

constexpr ULONG kStaging = dos::kDcpyExisting | dos::kDcpyFailEas;  // what the staging passes

// Describes the entry itself, also when it is a symbolic link. A failure is recorded but does not
// stop the test; the caller then gets a zeroed struct.
struct stat Lstat(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
  return info;
}

// The count includes the descriptor that the iteration itself holds open. That one is present in
// each call, so comparing two counts still shows a leak, while a single count means little.
int OpenDescriptors() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

// The nanoseconds are nonzero and differ between the two times, so a copy that keeps whole
// seconds, or swaps the times, is noticed. A link gets the times itself, not its destination. A
// failed ASSERT leaves this helper only, not the calling test.
void SetTimes(const std::string& path, time_t atime, time_t mtime) {
  const struct timespec times[2] = {{atime, 123456789}, {mtime, 987654321}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

bool SameTime(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// The i / 4096 term shifts the sequence by one for each 4096-byte block, so neighbouring blocks
// differ and a swapped or repeated one shows up. Byte 0 is 0; byte 4096 is 1, because 4096 * 131
// is a multiple of 256 and 4096 / 4096 adds 1.
std::string Pattern(std::size_t size) {
  std::string text(size, '\0');
  for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>((i * 131 + i / 4096) & 0xFF);
  return text;
}

// A source tree "src" and the staging target "stage/image" below it.
class DosCopyTest : public ::testing::Test {
 protected:
  APIRET Copy(ULONG options = kStaging) { return DosCopy(source().c_str(), target().c_str(), options); }
  std::string source() const { return dir / "src"; }
  std::string target() const { return dir / "stage/image"; }
  // An empty name gives the target with a trailing slash, which still names the target directory
  // itself; the test of the times relies on that.
  std::string in(const std::string& name) const { return target() + "/" + name; }

  TempDir dir;
};

TEST_F(DosCopyTest, CopiesEveryFileAndDirectoryIntoATargetItCreates) {
  dir.write("src/top", "top");
  dir.write("src/a/b/c/deep", "deep");
  dir.write("src/empty file", "");
  fs::create_directories(source() + "/empty dir");
  dir.write("src/large", Pattern(5 << 20));
  // Taken before the copy and compared after it, so a descriptor left open for any entry of the
  // tree is caught.
  const int before = OpenDescriptors();
  ASSERT_EQ(Copy(), 0u);
  EXPECT_EQ(ReadFile(in("top")), "top");
  EXPECT_EQ(ReadFile(in("a/b/c/deep")), "deep");
  EXPECT_TRUE(fs::is_regular_file(in("empty file")));
  EXPECT_EQ(fs::file_size(in("empty file")), 0u);
  EXPECT_TRUE(fs::is_directory(in("empty dir")));
  // Compared inside EXPECT_TRUE so that a mismatch does not print 5 MiB of text.
  EXPECT_TRUE(ReadFile(in("large")) == Pattern(5 << 20));
  EXPECT_EQ(OpenDescriptors(), before);
}

TEST_F(DosCopyTest, NamesAreCopiedByteForByte) {
  // The literal is split after \xBC because a hex escape takes in all hex digits that follow, and
  // the "be" of "ber" would be read as two more.
  const std::string names[] = {"a b", "\xC3\xBC" "ber", "-x", "new\nline", "tab\there", "*?"};
  for (const std::string& name : names) dir.write("src/" + name, name);
  ASSERT_EQ(Copy(), 0u);
  for (const std::string& name : names) EXPECT_EQ(ReadFile(in(name)), name) << name;
}

TEST_F(DosCopyTest, MergesIntoAnExistingTargetAndReplacesFilesOfTheSameRelativePath) {
  dir.write("src/shared", "later");
  dir.write("src/sub/shared", "later too");
  dir.write("stage/image/shared", "earlier");
  dir.write("stage/image/sub/shared", "earlier too");
  dir.write("stage/image/sub/only earlier", "kept");
  dir.write("stage/image/other/kept", "kept");
  ASSERT_EQ(Copy(), 0u);
  EXPECT_EQ(ReadFile(in("shared")), "later");
  EXPECT_EQ(ReadFile(in("sub/shared")), "later too");
  EXPECT_EQ(ReadFile(in("sub/only earlier")), "kept");
  EXPECT_EQ(ReadFile(in("other/kept")), "kept");
}

TEST_F(DosCopyTest, MergesIntoAReadOnlyDirectoryOfAnEarlierCopy) {
  dir.write("first/sub/one", "1");
  dir.write("src/sub/two", "2");
  // The modes are set after the files are written, since an ordinary user could not add files to a
  // 0555 directory. The second copy meets the same obstacle in the target: it has to add "two" to
  // a "sub" that the first copy left at 0555, and leave it at 0555 again.
  chmod((dir / "first/sub").c_str(), 0555);
  chmod((source() + "/sub").c_str(), 0555);
  ASSERT_EQ(DosCopy((dir / "first").c_str(), target().c_str(), kStaging), 0u);
  ASSERT_EQ(Copy(), 0u);
  EXPECT_EQ(ReadFile(in("sub/one")), "1");
  EXPECT_EQ(ReadFile(in("sub/two")), "2");
  EXPECT_EQ(Lstat(in("sub")).st_mode & 07777, 0555u);
}

// What stands in the target where the source has a file or a directory.
struct ReplaceCase {
  const char* name;
  // Decides whether src/x is a directory holding "inner" or a plain file; both hold "new".
  bool sourceIsDirectory;
  // Makes the entry "x" in target; outside is a directory of the test's
  // that links may point into.
  void (*make)(const std::string& target, const std::string& outside);
};

void MakeFile(const std::string& target, const std::string&) { std::ofstream(target + "/x") << "old"; }
void MakeReadOnlyFile(const std::string& target, const std::string& outside) {
  MakeFile(target, outside);
  chmod((target + "/x").c_str(), 0444);
}
// The link is absolute, so a copy that opened x for writing would reach the victim through it.
void MakeLinkToOutsideFile(const std::string& target, const std::string& outside) {
  symlink((outside + "/victim").c_str(), (target + "/x").c_str());
}
// Both names share one inode here. Truncating and rewriting x in place would change the victim
// too, so the copy has to put a new file under the name.
void MakeHardLinkToOutsideFile(const std::string& target, const std::string& outside) {
  link((outside + "/victim").c_str(), (target + "/x").c_str());
}
void MakeLinkToOutsideDirectory(const std::string& target, const std::string& outside) {
  symlink(outside.c_str(), (target + "/x").c_str());
}
void MakeFifo(const std::string& target, const std::string&) { mkfifo((target + "/x").c_str(), 0644); }

class Replacing : public DosCopyTest, public ::testing::WithParamInterface<ReplaceCase> {
 protected:
  // The order matters: link() needs the victim to exist, and the makers need the target directory.
  // The source is in place as well before the obstacle is made, so a test body only has to call
  // Copy().
  void SetUp() override {
    dir.write("outside/victim", "victim");
    fs::create_directories(target());
    if (GetParam().sourceIsDirectory) {
      dir.write("src/x/inner", "new");
    } else {
      dir.write("src/x", "new");
    }
    GetParam().make(target(), dir / "outside");
  }
  // Nothing outside the target was written, whatever stood in the way.
  void ExpectOutsideUntouched() {
    EXPECT_EQ(ReadFile(dir / "outside/victim"), "victim");
    // "inner" would turn up here if the copy went through a link to this directory instead of
    // replacing the link.
    EXPECT_FALSE(fs::exists(dir / "outside/inner"));
    EXPECT_FALSE(fs::exists(dir / "outside/x"));
  }
};

TEST_P(Replacing, TheSourceEntryTakesThePlaceWithTheReplaceOption) {
  ASSERT_EQ(Copy(), 0u);
  if (GetParam().sourceIsDirectory) {
    // Checked apart from the content, because ReadFile follows links and would find "new" through
    // a link left in place.
    EXPECT_FALSE(fs::is_symlink(in("x")));
    EXPECT_EQ(ReadFile(in("x/inner")), "new");
  } else {
    EXPECT_FALSE(fs::is_symlink(in("x")));
    EXPECT_EQ(ReadFile(in("x")), "new");
  }
  ExpectOutsideUntouched();
}

TEST_P(Replacing, TheEntryInTheWayStaysWithoutTheReplaceOption) {
  // The target directory exists already in each case, so the refusal concerns x and not the target
  // as such.
  EXPECT_EQ(Copy(0), dos::kErrorFileExists);
  // Tells the symbolic links from the rest by comparing the row's function pointer. A hard link
  // does not count, as is_symlink sees an ordinary file there.
  const bool wasLink = GetParam().make == MakeLinkToOutsideFile || GetParam().make == MakeLinkToOutsideDirectory;
  EXPECT_EQ(fs::is_symlink(in("x")), wasLink);
  ExpectOutsideUntouched();
}

// Each row runs through both tests above, once with the replace option and once without. The first
// five put a file in the place of x, the last two a directory.
const ReplaceCase kReplaceCases[] = {
    {"File", false, MakeFile},
    {"ReadOnlyFile", false, MakeReadOnlyFile},
    {"LinkToAFileOutside", false, MakeLinkToOutsideFile},
    {"HardLinkOfAFileOutside", false, MakeHardLinkToOutsideFile},
    {"Fifo", false, MakeFifo},
    {"FileWhereADirectoryGoes", true, MakeFile},
    {"LinkToADirectoryOutsideWhereADirectoryGoes", true, MakeLinkToOutsideDirectory},
};
INSTANTIATE_TEST_SUITE_P(WhatStandsInTheWay, Replacing, ::testing::ValuesIn(kReplaceCases),
                         CaseName<ReplaceCase>);

TEST_F(DosCopyTest, ADirectoryIsNeverReplacedByAFile) {
  dir.write("src/x", "file");
  dir.write("stage/image/x/inner", "kept");
  // The count covers the failure path: a copy that gives up halfway must close what it opened,
  // too.
  const int before = OpenDescriptors();
  EXPECT_EQ(Copy(), dos::kErrorAccessDenied);
  EXPECT_EQ(ReadFile(in("x/inner")), "kept");
  EXPECT_EQ(OpenDescriptors(), before);
}

// With the append option the target keeps its content and the source's bytes follow: "first " and
// "second" give "first second".
TEST_F(DosCopyTest, AppendsAFileToAnExistingOne) {
  dir.write("piece", "second");
  dir.write("whole", "first ");
  ASSERT_EQ(DosCopy((dir / "piece").c_str(), (dir / "whole").c_str(), dos::kDcpyAppend), 0u);
  EXPECT_EQ(ReadFile(dir / "whole"), "first second");
}

struct ModeCase {
  const char* name;
  bool directory;
  mode_t mode;
};

class Modes : public DosCopyTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(Modes, AreKept) {
  const std::string entry = source() + "/entry";
  if (GetParam().directory) {
    dir.write("src/entry/inner", "i");
  } else {
    dir.write("src/entry", "e");
  }
  // Done last, because a mode such as 0555 would keep an ordinary user from creating "inner", and
  // writing to a file can clear its set-id bits. The copy faces the same order: a 0555 directory
  // must still receive its content.
  ASSERT_EQ(chmod(entry.c_str(), GetParam().mode), 0);
  ASSERT_EQ(Copy(), 0u);
  EXPECT_EQ(Lstat(in("entry")).st_mode & 07777, GetParam().mode);
  if (GetParam().directory) {
    EXPECT_EQ(ReadFile(in("entry/inner")), "i");
  }
}

const ModeCase kModeCases[] = {
    {"File0644", false, 0644},   {"File0600", false, 0600},   {"File0755", false, 0755},
    {"File0444", false, 0444},   {"File4755", false, 04755},  {"File2750", false, 02750},
    {"File1755", false, 01755},  {"Dir0755", true, 0755},     {"Dir0700", true, 0700},
    {"Dir0555", true, 0555},     {"Dir2775", true, 02775},    {"Dir1777", true, 01777},
};
INSTANTIATE_TEST_SUITE_P(Table, Modes, ::testing::ValuesIn(kModeCases),
                         CaseName<ModeCase>);

TEST_F(DosCopyTest, AccessAndModificationTimesAreKeptAlsoOfDirectoriesAndLinks) {
  dir.write("src/sub/file", "f");
  symlink("file", (source() + "/sub/link").c_str());
  mkfifo((source() + "/fifo").c_str(), 0600);
  // The empty name stands for the top directory. Directories come after their entries, and all
  // entries exist by now, since creating one would change its directory's modification time.
  const char* entries[] = {"sub/file", "sub/link", "fifo", "sub", ""};
  time_t when = 1000000000;
  for (const char* entry : entries) {
    // Each entry gets its own pair of times, 1000 seconds after the one before, with the
    // modification time a day after the access time. Times taken from the wrong entry therefore do
    // not match.
    SetTimes(source() + "/" + entry, when, when + 86400);
    when += 1000;
  }
  // Recorded before the copy, because reading the source may itself move its access times.
  std::map<std::string, struct stat> before;
  for (const char* entry : entries) before[entry] = Lstat(source() + "/" + entry);
  ASSERT_EQ(Copy(), 0u);
  for (const char* entry : entries) {
    const struct stat copied = Lstat(in(entry));
    EXPECT_TRUE(SameTime(copied.st_mtim, before[entry].st_mtim)) << "mtime of '" << entry << "'";
    EXPECT_TRUE(SameTime(copied.st_atim, before[entry].st_atim)) << "atime of '" << entry << "'";
  }
}

struct LinkCase {
  const char* name;
  const char* destination;  // of src/link; src holds "file" and "dir/inner"
};

class Links : public DosCopyTest, public ::testing::WithParamInterface<LinkCase> {};

// The destination text has to arrive unchanged, whether or not it leads anywhere. Comparing
// read_symlink's result does not need the destination to exist.
TEST_P(Links, AreCopiedAsLinksNeverFollowed) {
  dir.write("src/file", "f");
  dir.write("src/dir/inner", "i");
  dir.write("outside/secret", "s");
  ASSERT_EQ(symlink(GetParam().destination, (source() + "/link").c_str()), 0);
  ASSERT_EQ(Copy(), 0u);
  ASSERT_TRUE(fs::is_symlink(in("link")));
  EXPECT_EQ(fs::read_symlink(in("link")).string(), GetParam().destination);
}

// "ToTheParent" and "ToTheRoot" would pull in the surrounding tree if links were followed. "Long"
// has 256 characters: 52 for the letters with their slashes, 40 digits, then four times a slash
// and 40 digits.
const LinkCase kLinkCases[] = {
    {"ToAFile", "file"},
    {"ToADirectory", "dir"},
    {"ToTheParent", ".."},
    {"Dangling", "nothing/here"},
    {"AbsoluteDangling", "/nonexistent/tolvane/target"},
    {"ToTheRoot", "/"},
    {"Long", "a/b/c/d/e/f/g/h/i/j/k/l/m/n/o/p/q/r/s/t/u/v/w/x/y/z/0123456789012345678901234567890123456789"
             "/0123456789012345678901234567890123456789/0123456789012345678901234567890123456789"
             "/0123456789012345678901234567890123456789/0123456789012345678901234567890123456789"},
};
INSTANTIATE_TEST_SUITE_P(Kinds, Links, ::testing::ValuesIn(kLinkCases),
                         CaseName<LinkCase>);

TEST_F(DosCopyTest, ALinkToADirectoryBringsNothingOfThatDirectory) {
  dir.write("outside/secret", "s");
  fs::create_directories(source());
  symlink((dir / "outside").c_str(), (source() + "/link").c_str());
  ASSERT_EQ(Copy(), 0u);
  EXPECT_TRUE(fs::is_symlink(in("link")));
  EXPECT_FALSE(fs::exists(target() + "/secret"));
  // Counts the target's direct entries, so a stray entry under any name is noticed; the link is
  // the one expected.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(target())) ++entries;
  EXPECT_EQ(entries, 1);
}

// The source argument itself is followed, unlike the links found inside it: the target becomes a
// real directory.
TEST_F(DosCopyTest, ASourceNamedThroughALinkIsCopiedAsTheDirectoryItNames) {
  dir.write("real/file", "f");
  symlink((dir / "real").c_str(), source().c_str());
  ASSERT_EQ(Copy(), 0u);
  EXPECT_FALSE(fs::is_symlink(target()));
  EXPECT_EQ(ReadFile(in("file")), "f");
}

// Opening a FIFO for reading normally blocks until a writer comes, so a copy that treated it as a
// file would hang this test. A socket's path cannot be opened at all.
TEST_F(DosCopyTest, FifosAndSocketsAreMadeAnewNotOpened) {
  fs::create_directories(source());
  ASSERT_EQ(mkfifo((source() + "/fifo").c_str(), 0640), 0);
  const std::string socketPath = source() + "/socket";
  const int server = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address {};
  address.sun_family = AF_UNIX;
  // The strict comparison leaves room for the terminating NUL that strcpy writes.
  ASSERT_LT(socketPath.size(), sizeof address.sun_path) << "temporary directory too deep for a socket";
  std::strcpy(address.sun_path, socketPath.c_str());
  ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // The socket's name stays in the file system after the close, and that entry is what gets
  // copied.
  close(server);
  ASSERT_EQ(Copy(), 0u);
  EXPECT_TRUE(S_ISFIFO(Lstat(in("fifo")).st_mode));
  EXPECT_EQ(Lstat(in("fifo")).st_mode & 07777, 0640u);
  EXPECT_TRUE(S_ISSOCK(Lstat(in("socket")).st_mode));
}

TEST_F(DosCopyTest, DevicesAreMadeAnewWhereTheCopierMay) {
  if (geteuid() != 0) GTEST_SKIP() << "only root makes devices";
  fs::create_directories(source());
  ASSERT_EQ(mknod((source() + "/null").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
  ASSERT_EQ(Copy(), 0u);
  const struct stat copied = Lstat(in("null"));
  EXPECT_TRUE(S_ISCHR(copied.st_mode));
  // The device number is what makes the copy the same device; the type bits alone would accept any
  // character device.
  EXPECT_EQ(copied.st_rdev, makedev(1, 3));
}

TEST_F(DosCopyTest, OwnersAreKeptForRoot) {
  if (geteuid() != 0) GTEST_SKIP() << "only root gives files away";
  const passwd* nobody = isolation::Nobody();
  if (nobody == nullptr) GTEST_SKIP() << "no user nobody";
  dir.write("src/sub/file", "f");
  symlink("file", (source() + "/sub/link").c_str());
  for (const char* entry : {"sub/file", "sub/link", "sub"}) {
    // lchown changes the link itself, where chown would change the file it points to.
    ASSERT_EQ(lchown((source() + "/" + entry).c_str(), nobody->pw_uid, nobody->pw_gid), 0);
  }
  chmod((source() + "/sub/file").c_str(), 04755);  // after the chown, which clears it
  ASSERT_EQ(Copy(), 0u);
  for (const char* entry : {"sub/file", "sub/link", "sub"}) {
    EXPECT_EQ(Lstat(in(entry)).st_uid, nobody->pw_uid) << entry;
    EXPECT_EQ(Lstat(in(entry)).st_gid, nobody->pw_gid) << entry;
  }
  // The same rule holds for the copy: a change of owner clears the set-user-ID bit, so 04755
  // survives only if the mode is set after the owner.
  EXPECT_EQ(Lstat(in("sub/file")).st_mode & 07777, 04755u);
}

TEST_F(DosCopyTest, ACopyThatCannotKeepTheOwnerDropsTheSetIdBits) {
  if (geteuid() != 0) GTEST_SKIP() << "the tests' own files: no other owner to keep";
  dir.write("src/tool", "t");
  chmod((source() + "/tool").c_str(), 06755);
  // mkdtemp makes the directory with mode 0700; the child, running as another user, could not pass
  // through it. The stage is handed to that user below so that the child can create the target.
  chmod(dir.path().c_str(), 0755);
  fs::create_directories(dir / "stage");
  if (const passwd* nobody = isolation::Nobody(); nobody != nullptr) {
    chown((dir / "stage").c_str(), nobody->pw_uid, nobody->pw_gid);
  }
  const auto result = isolation::Unprivileged(dir / "stage", [&] { return Copy(); });
  if (!result) GTEST_SKIP() << "nobody cannot reach " << dir.path();
  ASSERT_EQ(*result, 0u);
  // 06755 without the set-id bits 06000 leaves 0755. Kept, they would let the program run with the
  // rights of the copier, who owns the new file, instead of those of the original owner.
  EXPECT_EQ(Lstat(in("tool")).st_mode & 07777, 0755u);
  EXPECT_EQ(ReadFile(in("tool")), "t");
}

// Files in /proc report a size of 0, so a copy that trusted the size would produce an empty file.
TEST_F(DosCopyTest, AFileWhoseSizeTheFileSystemDoesNotTellIsCopiedWhole) {
  const std::string copy = dir / "status";
  ASSERT_EQ(DosCopy("/proc/self/status", copy.c_str(), kStaging), 0u);
  // rfind with position 0 tests for a prefix. The rest of the text varies from one read to the
  // next and is not compared.
  EXPECT_EQ(ReadFile(copy).rfind("Name:", 0), 0u);
}

TEST_F(DosCopyTest, CopiesASingleFileToANewName) {
  dir.write("one", "content");
  chmod((dir / "one").c_str(), 0640);
  ASSERT_EQ(DosCopy((dir / "one").c_str(), (dir / "two").c_str(), kStaging), 0u);
  EXPECT_EQ(ReadFile(dir / "two"), "content");
  EXPECT_EQ(Lstat(dir / "two").st_mode & 07777, 0640u);
}

}  // namespace
