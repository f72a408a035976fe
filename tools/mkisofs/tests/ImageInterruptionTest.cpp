// An image builder that is interrupted or killed leaves no file behind and,
// when it can, says so in one line; a finished image replaces an old one.
#include "Interruption.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

namespace fs = std::filesystem;
using namespace mkisofs::test;

namespace {

// A pipe whose buffer is full: the first write to it blocks until the
// other end reads.
struct FullPipe {
  int read = -1;
  int write = -1;
  std::size_t filled = 0;
};

FullPipe fullPipe() {
  FullPipe p;
  int fds[2];
  if (pipe(fds) != 0) return p;
  p.read = fds[0];
  p.write = fds[1];
  fcntl(p.write, F_SETFL, O_NONBLOCK);
  const std::string chunk(4096, '.');
  while (true) {
    const ssize_t done = ::write(p.write, chunk.data(), chunk.size());
    if (done <= 0) break;
    p.filled += static_cast<std::size_t>(done);
  }
  // Only the one byte pieces fit the rest of the last page.
  while (::write(p.write, ".", 1) == 1) ++p.filled;
  fcntl(p.write, F_SETFL, 0);
  return p;
}

pid_t startBuilder(const std::vector<std::string>& args, int out, int err) {
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out, 1);
    dup2(err, 2);
    std::vector<char*> argv{const_cast<char*>("mkisofs.exe")};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(builderPath().c_str(), argv.data());
    _exit(127);
  }
  return pid;
}

// What the process holds open in dir, as /proc shows it; waits until it
// holds something there (the builder is blocked on its log by then).
std::string openFileIn(pid_t pid, const fs::path& dir) {
  const fs::path fds = "/proc/" + std::to_string(pid) + "/fd";
  for (int attempt = 0; attempt < 100000; ++attempt) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(fds, error)) {
      const std::string target = fs::read_symlink(entry.path(), error).string();
      if (!error && target.rfind(dir.string() + "/", 0) == 0) return target;
    }
    usleep(1000);
  }
  return "";
}

std::string readToEnd(int fd) {
  std::string text;
  char buffer[65536];
  ssize_t got = 0;
  while ((got = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(got));
  return text;
}

int waitForSignal(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFSIGNALED(status) ? WTERMSIG(status) : -1;
}

class InterruptionFixture {
 public:
  InterruptionFixture() {
    makeSourceTree(source());
    fs::create_directory(out());
  }
  fs::path source() const { return dir_.path() / "source"; }
  fs::path out() const { return dir_.path() / "out"; }

 private:
  TempDir dir_;
};

struct SignalCase {
  int signal;
  const char* name;
};

class InterruptedBuildTest : public testing::TestWithParam<SignalCase> {};

TEST_P(InterruptedBuildTest, ImageFileLeavesNothingAndSaysSo) {
  InterruptionFixture fixture;
  // The log is a full pipe: the builder blocks on its first progress line,
  // with the image open and part written.
  FullPipe log = fullPipe();
  ASSERT_GT(log.filled, 0u);
  const pid_t pid = startBuilder({"-o", (fixture.out() / "image.raw").string(), "-R", "-a",
                                  fixture.source().string()},
                                 log.write, 2);
  close(log.write);
  ASSERT_NE(openFileIn(pid, fixture.out()), "");
  kill(pid, GetParam().signal);
  const std::string said = readToEnd(log.read).substr(log.filled);
  close(log.read);
  EXPECT_EQ(waitForSignal(pid), GetParam().signal);
  EXPECT_NE(said.find(mkisofs::interruptionLine(GetParam().name, false)), std::string::npos) << said;
  EXPECT_TRUE(isEmptyDir(fixture.out()));
}

TEST_P(InterruptedBuildTest, PipeSaysThatTheImageIsIncomplete) {
  InterruptionFixture fixture;
  int image[2];
  ASSERT_EQ(pipe(image), 0);
  const fs::path errPath = fixture.out() / "err";
  const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const pid_t pid = startBuilder({"-a", fixture.source().string()}, image[1], err);
  close(image[1]);
  close(err);
  char block[2048];
  std::size_t got = 0;
  while (got < sizeof block) {
    const ssize_t n = ::read(image[0], block + got, sizeof block - got);
    ASSERT_GT(n, 0);
    got += static_cast<std::size_t>(n);
  }
  // The image is larger than the pipe holds: the builder is still at it.
  kill(pid, GetParam().signal);
  EXPECT_EQ(waitForSignal(pid), GetParam().signal);
  close(image[0]);
  const std::string said = readFile(errPath);
  EXPECT_NE(said.find(mkisofs::interruptionLine(GetParam().name, true)), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(Signals, InterruptedBuildTest,
                         testing::Values(SignalCase{SIGINT, "SIGINT"}, SignalCase{SIGTERM, "SIGTERM"},
                                         SignalCase{SIGHUP, "SIGHUP"}),
                         [](const testing::TestParamInfo<SignalCase>& param) {
                           return std::string(param.param.name);
                         });

TEST(KilledBuildTest, TheUnfinishedImageHasNoName) {
  InterruptionFixture fixture;
  FullPipe log = fullPipe();
  const pid_t pid = startBuilder({"-o", (fixture.out() / "image.raw").string(), "-R", "-a",
                                  fixture.source().string()},
                                 log.write, 2);
  close(log.write);
  const std::string held = openFileIn(pid, fixture.out());
  // An unnamed file: /proc shows it as deleted.
  EXPECT_NE(held.find(" (deleted)"), std::string::npos) << held;
  kill(pid, SIGKILL);
  EXPECT_EQ(waitForSignal(pid), SIGKILL);
  close(log.read);
  EXPECT_TRUE(isEmptyDir(fixture.out()));
}

TEST(FinishedImageTest, ReplacesAnOldImageWholeWithTheUsualPermissions) {
  InterruptionFixture fixture;
  const fs::path image = fixture.out() / "image.raw";
  writeFile(image, "an old image");
  const RunResult built =
      runProgram({builderPath(), "-o", image.string(), "-R", "-a", fixture.source().string()});
  ASSERT_EQ(built.exitCode, 0) << built.out;
  EXPECT_GT(fs::file_size(image), 3u * 1024 * 1024);
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(fixture.out())) ++entries;
  EXPECT_EQ(entries, 1u);

  fs::remove(image);
  ASSERT_EQ(runProgram({builderPath(), "-o", image.string(), "-a", fixture.source().string()})
                .exitCode,
            0);
  const mode_t mask = umask(0);
  umask(mask);
  struct stat st {};
  ASSERT_EQ(stat(image.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
}

}  // namespace
