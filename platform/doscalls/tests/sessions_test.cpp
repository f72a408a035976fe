// Sessions: hidden background processes, probed by id.
#include "doscalls/sessions.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

STARTDATA StartRecord(const char* program, const char* inputs, USHORT fgbg = dos::kSessionBackground) {
  STARTDATA start;
  start.Length = 60;
  start.Related = 1;
  start.FgBg = fgbg;
  start.PgmTitle = "test";
  start.PgmName = program;
  start.PgmInputs = inputs;
  start.InheritOpt = 1;
  start.PgmControl = 5;
  return start;
}

APIRET Probe(ULONG id) {
  STATUSDATA status;
  status.Length = 6;
  return DosSetSession(id, &status);
}

// Waits (with a generous bound, so a fault fails instead of hanging) until
// the session has gone.
bool EndsEventually(ULONG id) {
  for (int i = 0; i < 3000; ++i) {
    if (Probe(id) != dos::kNoError) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// Fields 6 (session) and 7 (controlling terminal) of /proc/<pid>/stat.
std::pair<long, long> SessionAndTerminal(PID pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  std::getline(in, text);
  std::istringstream rest(text.substr(text.rfind(')') + 2));
  std::string state;
  long parent = 0, group = 0, session = 0, terminal = 0;
  rest >> state >> parent >> group >> session >> terminal;
  return {session, terminal};
}

// Waits until the started process runs program, so that what it set up
// before its exec (its session, its descriptors) can be seen.
bool RunsEventually(PID pid, const std::string& program) {
  for (int i = 0; i < 3000; ++i) {
    std::error_code ignored;
    if (fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", ignored) == fs::canonical(program)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// What the process's open descriptors refer to.
std::set<std::string> OpenFiles(PID pid) {
  std::set<std::string> targets;
  for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd")) {
    // A descriptor that the starting program opens and closes again meanwhile is skipped.
    std::error_code gone;
    const fs::path target = fs::read_symlink(entry.path(), gone);
    if (!gone) targets.insert(target.string());
  }
  return targets;
}

class SessionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/sessions test XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    // A blank in the name shows that the parameter text stays one argument.
    fifo_ = dir_ + "/held open";
    ASSERT_EQ(mkfifo(fifo_.c_str(), 0600), 0);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Lets the session (cat blocked on opening the fifo) end.
  void Release() {
    const int fd = open(fifo_.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, "x", 1), 1);
    close(fd);
  }

  std::string dir_;
  std::string fifo_;
};

TEST_F(SessionsTest, BackgroundSessionRunsHiddenUntilItsProgramEnds) {
  const int leaked = open(dir_.c_str(), O_RDONLY);  // no close-on-exec on purpose
  ASSERT_GE(leaked, 0);
  STARTDATA start = StartRecord("/bin/cat", fifo_.c_str());
  ULONG id = 0;
  PID pid = 0;
  ASSERT_EQ(DosStartSession(&start, &id, &pid), dos::kErrorSmgStartInBackground);
  close(leaked);
  EXPECT_NE(id, 0u);
  EXPECT_EQ(Probe(id), dos::kNoError);
  ASSERT_TRUE(RunsEventually(pid, "/bin/cat"));

  const auto [session, terminal] = SessionAndTerminal(pid);
  EXPECT_EQ(session, static_cast<long>(pid)) << "not in a session of its own";
  EXPECT_EQ(terminal, 0) << "has a controlling terminal";
  EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(pid) + "/fd/0"), "/dev/null");
  EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(pid) + "/fd/1"), "/dev/null");
  EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(pid) + "/fd/2"), "/dev/null");
  EXPECT_EQ(OpenFiles(pid).count(dir_), 0u) << "inherited an open file of the caller";
  EXPECT_EQ(Probe(id), dos::kNoError);

  Release();
  EXPECT_TRUE(EndsEventually(id));
  EXPECT_EQ(Probe(id), dos::kErrorSmgSessionNotFound);
  // Reaped: no zombie of it is left.
  EXPECT_FALSE(fs::exists("/proc/" + std::to_string(pid)));
}

TEST_F(SessionsTest, ForegroundStartAnswersZeroAndIdsDiffer) {
  STARTDATA first = StartRecord("/bin/cat", fifo_.c_str(), dos::kSessionForeground);
  STARTDATA second = StartRecord("/bin/true", "", dos::kSessionForeground);
  ULONG firstId = 0, secondId = 0;
  ASSERT_EQ(DosStartSession(&first, &firstId, nullptr), dos::kNoError);
  ASSERT_EQ(DosStartSession(&second, &secondId, nullptr), dos::kNoError);
  EXPECT_NE(firstId, 0u);
  EXPECT_NE(secondId, 0u);
  EXPECT_NE(firstId, secondId);
  EXPECT_TRUE(EndsEventually(secondId));
  EXPECT_EQ(Probe(firstId), dos::kNoError);
  Release();
  EXPECT_TRUE(EndsEventually(firstId));
}

TEST_F(SessionsTest, BareNameIsFoundInTheProgramDirectory) {
  char self[4096];
  const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  ASSERT_GT(length, 0);
  const fs::path programDir = fs::path(std::string(self, static_cast<size_t>(length))).parent_path();
  const std::string name = "session-probe-" + std::to_string(getpid());
  const fs::path link = programDir / name;
  fs::create_symlink("/bin/cat", link);
  STARTDATA start = StartRecord(name.c_str(), fifo_.c_str());
  ULONG id = 0;
  const APIRET result = DosStartSession(&start, &id, nullptr);
  fs::remove(link);
  ASSERT_EQ(result, dos::kErrorSmgStartInBackground);
  EXPECT_EQ(Probe(id), dos::kNoError);
  Release();
  EXPECT_TRUE(EndsEventually(id));
}

TEST_F(SessionsTest, MissingProgramStartsNothingAndNamesItself) {
  const std::string missing = dir_ + "/no such program";
  for (const std::string& name : {missing, std::string("no-such-program-here")}) {
    char object[8] = "?";
    STARTDATA start = StartRecord(name.c_str(), "");
    start.ObjectBuffer = object;
    start.ObjectBuffLen = sizeof object;
    ULONG id = 77;
    EXPECT_EQ(DosStartSession(&start, &id, nullptr), dos::kErrorFileNotFound) << name;
    EXPECT_EQ(id, 77u);
    EXPECT_EQ(std::string(object), name.substr(0, sizeof object - 1));
  }
}

TEST_F(SessionsTest, InvalidRequestsAreRefused) {
  ULONG id = 0;
  EXPECT_EQ(DosStartSession(nullptr, &id, nullptr), dos::kErrorInvalidParameter);
  STARTDATA noName = StartRecord(nullptr, "");
  EXPECT_EQ(DosStartSession(&noName, &id, nullptr), dos::kErrorInvalidParameter);
  STARTDATA withQueue = StartRecord("/bin/true", "");
  withQueue.TermQ = "\\QUEUES\\X";
  EXPECT_EQ(DosStartSession(&withQueue, &id, nullptr), dos::kErrorInvalidParameter);
  STARTDATA fine = StartRecord("/bin/true", "");
  EXPECT_EQ(DosStartSession(&fine, nullptr, nullptr), dos::kErrorInvalidParameter);
  EXPECT_EQ(id, 0u);
}

TEST_F(SessionsTest, ProbeOfNoSession) {
  struct Case {
    ULONG id;
    APIRET expected;
  };
  for (const Case& c : {Case{0, dos::kErrorSmgInvalidSessionId}, Case{0xFFFFFFF0u, dos::kErrorSmgSessionNotFound}}) {
    EXPECT_EQ(Probe(c.id), c.expected) << c.id;
  }
  EXPECT_EQ(DosSetSession(1, nullptr), dos::kErrorInvalidParameter);
}

}  // namespace
