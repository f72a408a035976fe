// Every way the image builder can fail ends with one clear line, a non-zero
// exit and no image, partial or temporary, left behind.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace mkisofs::test;

namespace {

// The arguments follow the program name, and the message is what standard error must begin with.
struct UsageCase {
  std::vector<std::string> args;
  std::string message;  // empty: the usage alone
};

TEST(ImageFailureTest, BadCommandLinesPrintUsageAndExitTwo) {
  const std::vector<UsageCase> cases{
      {{}, ""},
      {{"-x", "/tmp"}, "mkisofs.exe: unknown option -x\n"},
      {{"-R", "-a"}, "mkisofs.exe: no source directory given\n"},
      {{"/tmp", "/usr"}, "mkisofs.exe: more than one source directory given"},
      {{"/tmp", "-o"}, "mkisofs.exe: option -o needs a value (FILE)\n"},
      {{"-V"}, "mkisofs.exe: option -V needs a value (LABEL)\n"}};
  for (const UsageCase& c : cases) {
    TempDir dir;
    std::vector<std::string> argv{builderPath()};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const RunResult result = runProgram(argv);
    EXPECT_EQ(result.exitCode, 2) << c.message;
    EXPECT_TRUE(result.out.empty());
    // Searching backwards from position 0 can match only at the start, so this is a "starts with"
    // check. The empty message of the first case matches any text, which leaves the usage check
    // below to do the work.
    EXPECT_EQ(result.err.rfind(c.message, 0), 0u) << result.err;
    EXPECT_NE(result.err.find("usage: mkisofs.exe [options] SOURCE\n"), std::string::npos);
    EXPECT_NE(result.err.find("  -T "), std::string::npos);
  }
}

TEST(ImageFailureTest, MissingSourceLeavesNoImage) {
  TempDir dir;
  const fs::path image = dir.path() / "image.raw";
  const std::string missing = (dir.path() / "no such dir").string();
  const RunResult result =
      runProgram({builderPath(), "-o", image.string(), "-R", "-a", missing});
  EXPECT_EQ(result.exitCode, 1);
  // The whole output is compared, so a second line or a progress message would fail the test as
  // well.
  EXPECT_EQ(result.out, "mkisofs.exe: error: source directory " + missing +
                            ": No such file or directory; no image was written\n");
  EXPECT_TRUE(isEmptyDir(dir.path()));
}

TEST(ImageFailureTest, UnreadableFileLeavesNoImage) {
  TempDir dir;
  const fs::path source = dir.path() / "source";
  makeSourceTree(source);
  writeFile(source / "locked file", "secret");
  chmod((source / "locked file").c_str(), 0);
  const fs::path out = dir.path() / "out";
  fs::create_directory(out);
  // The mode given at creation is subject to the umask. Without this chmod the unprivileged
  // builder might fail to write here, and the test would see the wrong error.
  chmod(out.c_str(), 0777);
  const fs::path image = out / "image.raw";
  // Root reads every file; the builder runs as nobody so that mode 0 counts.
  TempDir bin;
  std::string whyNot;
  const std::string builder = runnableUnprivileged(builderPath(), bin, whyNot);
  // An empty path means that the builder cannot be run as another user here, with the reason in
  // whyNot. Running it as root instead would read the locked file and succeed.
  if (builder.empty()) GTEST_SKIP() << whyNot;
  const RunResult result = runProgram(
      {builder, "-o", image.string(), "-R", "-a", source.string()},
      unprivileged());
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.out.find("mkisofs.exe: error: "), std::string::npos);
  EXPECT_NE(result.out.find("locked file"), std::string::npos) << result.out;
  EXPECT_TRUE(isEmptyDir(out));
}

TEST(ImageFailureTest, WriteFailureRemovesTheTemporaryImage) {
  TempDir dir;
  const fs::path source = dir.path() / "source";
  makeSourceTree(source);
  // The image gets a directory of its own, so that any file found there afterwards must come from
  // the builder.
  const fs::path image = dir.path() / "out" / "image.raw";
  fs::create_directory(image.parent_path());
  // A file size limit makes write() fail part way, like a full disc.
  const RunResult result =
      runProgram({builderPath(), "-o", image.string(), "-a", source.string()},
                 withFileSizeLimit(1024 * 1024));
  // Passing the size limit also raises SIGXFSZ, which ends a process by default. An ordinary exit
  // with 1 shows that the builder got the error from write() and could clean up.
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.out.find("mkisofs.exe: error: cannot write the image " +
                            image.string() + ": File too large"),
            std::string::npos)
      << result.out;
  EXPECT_TRUE(isEmptyDir(image.parent_path()));
}

TEST(ImageFailureTest, FullStandardOutputIsAnError) {
  TempDir dir;
  const fs::path source = dir.path() / "source";
  makeSourceTree(source);
  // Writes to /dev/full fail with "No space left on device". The image takes standard output here,
  // so the message is looked for on standard error.
  const RunResult result = runProgram({builderPath(), "-a", source.string()},
                                      withStdout("/dev/full"));
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find("cannot write the image to standard output: No space "
                            "left on device; no image was written"),
            std::string::npos)
      << result.err;
}

// Runs the builder into a pipe, waits for its first block (the tree is read
// by then), changes the source with change, and reads the rest.
RunResult buildWhileChanging(const fs::path& source,
                             void (*change)(const fs::path&)) {
  TempDir capture;
  // The log goes to a file rather than a second pipe: the parent reads only the image, and a full
  // log pipe would block the builder for good.
  const fs::path errPath = capture.path() / "err";
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], 1);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(err, 2);
    close(fds[0]);
    execl(builderPath().c_str(), "mkisofs.exe", "-a", source.c_str(), nullptr);
    // Reached only if execl fails. _exit skips the exit handlers and stream buffers that the child
    // copied from the test program.
    _exit(127);
  }
  // While the parent holds a write end the pipe never reports its end, and the draining loop below
  // would hang.
  close(fds[1]);
  char block[2048];
  std::size_t got = 0;
  // One read may return less than asked for, so this goes on until a whole block is there or the
  // stream ends.
  while (got < sizeof block) {
    const ssize_t n = read(fds[0], block + got, sizeof block - got);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  change(source);
  // Emptying the pipe lets the blocked builder go on and must come before waitpid, or each would
  // wait for the other.
  while (read(fds[0], block, sizeof block) > 0) {
  }
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // A builder ended by a signal gives -1. The output stays empty because standard output carried
  // the image, which is thrown away.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, "", readFile(errPath)};
}

struct ChangeCase {
  const char* what;
  void (*change)(const fs::path&);
};

TEST(ImageFailureTest, FileChangedDuringTheBuildIsAnError) {
  // Two files larger than every buffer on the way: the builder waits inside
  // the first while the second is still unopened.
  const std::vector<ChangeCase> cases{
      {"shrunk",
       [](const fs::path& s) {
         fs::resize_file(s / "big one", 1000);
         fs::resize_file(s / "big two", 1000);
       }},
      {"grown",
       [](const fs::path& s) {
         // 8 << 20 is 8388608 bytes, so the file grows to 8389608: reading only up to the size
         // first seen would still work, and the change has to be noticed in another way.
         fs::resize_file(s / "big one", (8 << 20) + 1000);
         fs::resize_file(s / "big two", (8 << 20) + 1000);
       }},
      {"vanished", [](const fs::path& s) {
         // A file that is already open stays readable after its removal, so it is the second,
         // unopened one that makes this case fail.
         fs::remove(s / "big one");
         fs::remove(s / "big two");
       }}};
  for (const ChangeCase& c : cases) {
    TempDir dir;
    const fs::path source = dir.path() / "source";
    fs::create_directory(source);
    writeFile(source / "big one", std::string(8 << 20, 'a'));
    writeFile(source / "big two", std::string(8 << 20, 'b'));
    const RunResult result = buildWhileChanging(source, c.change);
    EXPECT_EQ(result.exitCode, 1) << c.what;
    EXPECT_NE(result.err.find("mkisofs.exe: error: "), std::string::npos) << result.err;
    // Matches either file, since which of them the builder trips over depends on the kind of
    // change.
    EXPECT_NE(result.err.find("big "), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find("image complete"), std::string::npos) << result.err;
    // The recorder has had part of it: say so rather than "no image".
    EXPECT_NE(result.err.find("; the image on standard output is incomplete\n"),
              std::string::npos)
        << result.err;
  }
}

}  // namespace
