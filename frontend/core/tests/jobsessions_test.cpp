// Job sessions through the real cmd.exe, and the staging directory's end.
#include "JobSessions.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "FileUtils.h"
#include "JobState.h"
#include "ScratchDir.h"
#include "TestFiles.h"
#include "cmd/CommandLine.h"
#include "spcc/IniFile.h"

namespace {

namespace fs = std::filesystem;

const std::string kCmdExe = TOLVANE_PROGRAM_DIR "/cmd.exe";

// The argument probe lies beside the test programs, in their program directory.
std::string Probe() { return cmd::QuoteArgument(GetProgramDir() + "argv_probe"); }

// The process whose command line is program followed by argument: its
// controlling terminal (field 7 of its stat) and its standard input.
struct ProcessView {
  // The defaults mean "not found": a terminal of -1 was not read, whereas 0 is the kernel's value
  // for a process without a controlling terminal.
  bool found = false;
  long terminal = -1;
  std::string input;
};

ProcessView FindProcess(const std::string& program, const std::string& argument) {
  // The kernel lists a command line with a NUL after each argument, so comparing against this
  // string accepts exactly these two arguments and nothing longer.
  const std::string wanted = program + '\0' + argument + '\0';
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    // Entries of /proc that are not plain numbers are no processes, and the test program itself is
    // passed over.
    if (name.find_first_not_of("0123456789") != std::string::npos || std::stoi(name) == getpid()) continue;
    if (ReadFile(entry.path() / "cmdline") != wanted) continue;
    std::string stat = ReadFile(entry.path() / "stat");
    // The second field is the program name in parentheses and may itself hold blanks or
    // parentheses, so parsing starts behind the last ")" and the blank after it. From "12 (cat) S
    // 1 12 12 0" this leaves "S 1 12 12 0", whose fifth value is the terminal.
    std::istringstream rest(stat.substr(stat.rfind(')') + 2));
    std::string state;
    long parent = 0, group = 0, session = 0;
    ProcessView view;
    rest >> state >> parent >> group >> session >> view.terminal;
    std::error_code ignored;
    // With the error code, a link that cannot be read gives an empty input instead of an
    // exception.
    view.input = fs::read_symlink(entry.path() / "fd/0", ignored).string();
    view.found = true;
    return view;
  }
  return {};
}

// Waits, with a bound, until the process has started.
ProcessView AwaitProcess(const std::string& program, const std::string& argument) {
  ProcessView view;
  // The assignment inside the condition keeps the latest result in view. 3000 rounds of 10 ms
  // bound the wait at about 30 seconds, after which a view with found == false is returned.
  for (int i = 0; i < 3000 && !(view = FindProcess(program, argument)).found; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return view;
}

class JobSessionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    JobState = TJobState{};
    // The FIFO is what makes these tests deterministic: a program that opens it for reading blocks
    // until a writer appears, so a held job cannot end before Release.
    fifo_ = scratch_.at("hold");
    ASSERT_EQ(mkfifo(fifo_.c_str(), 0600), 0);
  }
  // Opening for writing blocks in turn until the reader has the FIFO open. Closing gives the
  // reader its end of file, which lets the whole line finish.
  void Release(const std::string& text) {
    const int fd = open(fifo_.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(fd);
  }
  // A line whose first program waits for Release before the probe sees its output.
  std::string HeldLine(const std::string& log) const {
    return "/c /bin/cat " + cmd::QuoteArgument(fifo_) + " | " + Probe() + " job > " + cmd::QuoteArgument(log);
  }

  ScratchDir scratch_;
  std::string fifo_;
};

TEST_F(JobSessionsTest, NoSessionRunsBeforeAnyStart) {
  EXPECT_EQ(JobState.JobSessionId, 0u);
  EXPECT_FALSE(SessionRunning());
}

TEST_F(JobSessionsTest, HiddenSessionIsWatchedUntilItsLineHasEnded) {
  const std::string log = scratch_.at("burn.log");
  StartCdrecordSession(kCmdExe, HeldLine(log));
  EXPECT_NE(JobState.JobSessionId, 0u);
  // This cannot race with the end of the job, since the line is still held by the FIFO.
  EXPECT_TRUE(SessionRunning());

  const ProcessView cat = AwaitProcess("/bin/cat", fifo_);
  ASSERT_TRUE(cat.found);
  EXPECT_EQ(cat.terminal, 0) << "the job has a terminal";
  // The first program reads from /dev/null, so a tool that asks for input gets end of file rather
  // than waiting for the caller's.
  EXPECT_EQ(cat.input, "/dev/null");
  EXPECT_TRUE(SessionRunning());

  Release("T 42%\n");
  EXPECT_TRUE(EndsEventually());
  // The probe writes its argument in hex, j=6a, o=6f, b=62, and then copies what came through the
  // pipe.
  EXPECT_EQ(ReadFile(log), "arg:6a6f62\nT 42%\n");
}

TEST_F(JobSessionsTest, EachStartTakesTheProbeOver) {
  StartCdrecordSession(kCmdExe, HeldLine(scratch_.at("first.log")));
  const ULONG first = JobState.JobSessionId;
  StartMkisofsSession(kCmdExe, "/c " + Probe() + " second > " + cmd::QuoteArgument(scratch_.at("second.log")));
  EXPECT_NE(JobState.JobSessionId, first);
  // The first job is still blocked on the FIFO here, so the wait can succeed only if it follows
  // the new session id.
  EXPECT_TRUE(EndsEventually());
  EXPECT_EQ(ReadFile(scratch_.at("second.log")), "arg:7365636f6e64\n");

  // The first job is not stopped by the second: it goes on unwatched.
  EXPECT_TRUE(AwaitProcess("/bin/cat", fifo_).found);
  // No text is needed: opening and closing the FIFO is enough to end the first line.
  Release("");
  // Putting the old id back points the wait at the first job, so that it does not outlive the
  // test.
  JobState.JobSessionId = first;
  EXPECT_TRUE(EndsEventually());
}

TEST_F(JobSessionsTest, FailedStartLeavesTheSessionIdUnchanged) {
  StartMkisofsSession(kCmdExe, "/c " + Probe() + " > " + cmd::QuoteArgument(scratch_.at("burn.log")));
  const ULONG last = JobState.JobSessionId;
  ASSERT_NE(last, 0u);
  // The interpreter named here does not exist, so no session comes about and the id of the
  // previous job must stay in place.
  StartCdrecordSession(scratch_.at("no-cmd.exe"), "/c x");
  EXPECT_EQ(JobState.JobSessionId, last);
  EXPECT_TRUE(EndsEventually());
}

TEST_F(JobSessionsTest, ALineWithANulByteIsNotStartedCutShort) {
  const std::string log = scratch_.at("burn.log");
  // The NUL byte follows a complete redirection. Cut off there, the line would still be valid and
  // would write the log, so a missing log shows that nothing was run. The next call puts the byte
  // into the program path instead.
  StartCdrecordSession(kCmdExe, "/c " + Probe() + " > " + cmd::QuoteArgument(log) + std::string(1, '\0') + "x");
  StartMkisofsSession(kCmdExe + std::string(1, '\0'), "/c " + Probe() + " > " + cmd::QuoteArgument(log));
  EXPECT_EQ(JobState.JobSessionId, 0u);
  EXPECT_FALSE(fs::exists(log));
}

TEST_F(JobSessionsTest, LongLinesReachTheSessionWhole) {
  const std::string value(400, 'v');
  const std::string log = scratch_.at("a long directory name " + std::string(60, 'd')) + "/burn.log";
  // A redirection creates the file but not its directory.
  fs::create_directory(fs::path(log).parent_path());
  StartCdrecordSession(kCmdExe, "/c " + Probe() + " " + value + " > " + cmd::QuoteArgument(log));
  ASSERT_TRUE(EndsEventually());
  std::string expected = "arg:";
  // Each "v" is 76 in hex, so 400 characters must come back as 800 digits; a line cut anywhere in
  // the value would give fewer.
  for (std::size_t i = 0; i < value.size(); ++i) expected += "76";
  EXPECT_EQ(ReadFile(log), expected + "\n");
}

TEST(ImageBasePathFor, AppendsTheSeparatorUnlessItIsThere) {
  struct Case {
    std::string path;
    std::string base;
  };
  // An empty path becomes "/", the root, not the current directory, and a slash that is already
  // there is not doubled.
  const Case cases[] = {{"/work", "/work/"}, {"/work/", "/work/"}, {"", "/"}, {"/", "/"}, {"rel", "rel/"}};
  for (const Case& c : cases) EXPECT_EQ(ImageBasePathFor(c.path), c.base) << c.path;
}

class DeleteImageDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    JobState = TJobState{};
    programDir_ = scratch_.at("program") + "/";
    fs::create_directories(programDir_);
  }
  void SetPath(const std::string& path) const {
    spcc::TAsciiIniFile settings(programDir_ + "Tolvane.ini");
    settings.WriteString("MKISOFS", "Path", path);
  }
  // A staging directory with content in the image directory dir.
  static void Stage(const std::string& dir) {
    // The directory has a level below it with a file, so removing it takes a recursive delete. The
    // image.raw beside it is not part of the staging directory.
    fs::create_directories(dir + "image/sub");
    std::ofstream(dir + "image/sub/file") << "data";
    std::ofstream(dir + "image.raw") << "image";
  }

  ScratchDir scratch_;
  std::string programDir_;
};

TEST_F(DeleteImageDirectoryTest, DeletesTheStagingDirectoryThatThisJobCreatedWhereItRecordedIt) {
  const std::string work = scratch_.at("work") + "/";
  const std::string other = scratch_.at("other") + "/";
  Stage(work);
  Stage(other);
  // DeleteImageDirectory takes no parameters and works from these two JobState fields: where the
  // staging directory lies and whether this job made it.
  JobState.ImageBasePath = work;
  JobState.StagingCreatedImageDirectory = true;
  // If the deletion read Path again, it would now hit the other directory.
  SetPath(other);  // changed during the job
  const std::string settingsBefore = ReadFile(programDir_ + "Tolvane.ini");
  DeleteImageDirectory();
  EXPECT_FALSE(fs::exists(work + "image"));
  EXPECT_TRUE(fs::exists(work + "image.raw"));
  EXPECT_EQ(ReadFile(other + "image/sub/file"), "data") << "another directory's staging stays";
  // The flag is cleared along with the deletion, so a second call finds nothing to do.
  EXPECT_FALSE(JobState.StagingCreatedImageDirectory);
  EXPECT_EQ(ReadFile(programDir_ + "Tolvane.ini"), settingsBefore);
}

// An empty Path means the root's "image"; shown without touching the root.
TEST_F(DeleteImageDirectoryTest, EmptyPathMeansTheRoot) {
  SetPath("");
  EXPECT_EQ(ReadImageBasePath(programDir_), "/");
}

TEST_F(DeleteImageDirectoryTest, StagingDirectoryNotMadeByThisJobSurvives) {
  const std::string work = scratch_.at("work") + "/";
  Stage(work);
  JobState.ImageBasePath = work;
  // The recorded path alone is no licence to delete: the flag is still false after SetUp.
  DeleteImageDirectory();
  EXPECT_EQ(ReadFile(work + "image/sub/file"), "data");

  // A job after the one that staged does not delete again.
  JobState.StagingCreatedImageDirectory = true;
  DeleteImageDirectory();
  // The same directory is built again after the deletion, and the next call must spare it because
  // the first one used up the flag.
  Stage(work);
  DeleteImageDirectory();
  EXPECT_EQ(ReadFile(work + "image/sub/file"), "data");
}

TEST_F(DeleteImageDirectoryTest, AStagingDirectoryThatIsALinkGoesAsALink) {
  const std::string work = scratch_.at("work") + "/";
  const std::string kept = scratch_.at("kept");
  fs::create_directories(kept + "/sub");
  std::ofstream(kept + "/sub/file") << "mine";
  fs::create_directories(work);
  fs::create_directory_symlink(kept, work + "image");
  JobState.ImageBasePath = work;
  JobState.StagingCreatedImageDirectory = true;
  DeleteImageDirectory();
  // symlink_status looks at the link itself. A plain exists would follow it and answer for the
  // target.
  EXPECT_FALSE(fs::exists(fs::symlink_status(work + "image")));
  EXPECT_EQ(ReadFile(kept + "/sub/file"), "mine");
}

}  // namespace
