/*
 * Runs programs in child processes for the tests and builds, compares and reads back the file
 * trees they work on. A run forks, sets up its descriptors, environment, size limit and user in
 * the child, then replaces the child with the program, while the parent waits and collects exit
 * code and output from files. Trees become maps from relative path to a short description, so two
 * of them can be compared with a plain equality check. Temporary directories own the files of a
 * run and have to outlive every use of paths inside them.
 */
#include "TestSupport.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace mkisofs::test {
namespace {

constexpr uid_t kNobody = 65534;

// The user ID goes last, because after giving it up the process may no longer change its groups.
bool dropToNobody() { return setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0; }

// Tries it in a forked child, since dropping root cannot be undone in the test process. access()
// checks the real user ID, which setuid() called by root changes as well.
bool nobodyCanRun(const fs::path& program) {
  const pid_t pid = fork();
  if (pid == 0) _exit(dropToNobody() && access(program.c_str(), X_OK) == 0 ? 0 : 1);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs in the child and never returns. Exit code 126 means the setup failed and 127 that the
// program could not be started; the caller sees both as ordinary exit codes.
[[noreturn]] void execChild(const std::vector<std::string>& argv,
                            const RunSetup& setup, const std::string& outPath,
                            const std::string& errPath) {
  // The output files are opened before privileges are dropped, so they may lie where only the
  // calling user can create files.
  const int out = open(outPath.c_str(),
                       O_WRONLY | O_CREAT | (setup.appendToStdout ? O_APPEND : O_TRUNC),
                       0644);
  const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int in = open("/dev/null", O_RDONLY);
  if (out < 0 || err < 0 || in < 0) _exit(126);
  dup2(in, 0);
  dup2(out, 1);
  dup2(err, 2);
  for (const std::string& assignment : setup.environment) {
    // putenv() keeps the pointer instead of copying, so the strings must stay alive until
    // execvp(); setup does.
    putenv(const_cast<char*>(assignment.c_str()));
  }
  // Zero is a real limit that forbids any file growth; only negative values mean none. The limit
  // survives execvp() and also covers the files behind stdout and stderr.
  if (setup.fileSizeLimit >= 0) {
    const rlimit limit{static_cast<rlim_t>(setup.fileSizeLimit),
                       static_cast<rlim_t>(setup.fileSizeLimit)};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  if (setup.asUnprivileged && geteuid() == 0 && !dropToNobody()) _exit(126);
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

void addEntries(const fs::path& root, const fs::path& dir, TreeSnapshot& snap) {
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name == "TRANS.TBL") continue;
    const std::string rel = entry.path().lexically_relative(root).string();
    // Links are tested first because is_directory() follows them: a link to a directory would
    // otherwise be recorded as "D" and walked into.
    if (entry.is_symlink()) {
      snap[rel] = "L:" + fs::read_symlink(entry.path()).string();
    } else if (entry.is_directory()) {
      snap[rel] = "D";
      addEntries(root, entry.path(), snap);
    } else {
      snap[rel] = fileDigest(entry.path());
    }
  }
}

}  // namespace

std::string fileDigest(const fs::path& path) {
  const std::string content = readFile(path);
  // An empty file gives "F:0:" and the hash of no bytes. std::hash is only guaranteed to repeat
  // within one program run, so digests must not be stored as expected values.
  return "F:" + std::to_string(content.size()) + ":" +
         std::to_string(std::hash<std::string>{}(content));
}

TempDir::TempDir() {
  std::string pattern = "/tmp/mkisofs-test-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("mkdtemp failed");
  }
  path_ = pattern;
  // An unprivileged child must reach and write the fixture.
  chmod(path_.c_str(), 0777);
}

TempDir::~TempDir() {
  // The error code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

RunSetup unprivileged() {
  RunSetup setup;
  setup.asUnprivileged = true;
  return setup;
}

RunSetup withFileSizeLimit(long long bytes) {
  RunSetup setup;
  setup.fileSizeLimit = bytes;
  return setup;
}

RunSetup withStdout(const std::string& file, std::vector<std::string> environment) {
  RunSetup setup;
  setup.stdoutFile = file;
  setup.environment = std::move(environment);
  return setup;
}

RunSetup withEnvironment(std::vector<std::string> environment) {
  return withStdout("", std::move(environment));
}

RunResult runProgram(const std::vector<std::string>& argv,
                     const RunSetup& setup) {
  TempDir capture;
  const std::string outPath =
      setup.stdoutFile.empty() ? (capture.path() / "out").string() : setup.stdoutFile;
  const std::string errPath = (capture.path() / "err").string();
  const pid_t pid = fork();
  if (pid == 0) execChild(argv, setup, outPath, errPath);
  int status = 0;
  // Output goes to files rather than pipes, so a child that prints a lot cannot block while the
  // parent only waits.
  waitpid(pid, &status, 0);
  RunResult result;
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (setup.stdoutFile.empty()) result.out = readFile(outPath);
  result.err = readFile(errPath);
  return result;
}

std::string isoinfo(const std::vector<std::string>& options, const fs::path& image) {
  std::vector<std::string> argv{"isoinfo"};
  argv.insert(argv.end(), options.begin(), options.end());
  argv.insert(argv.end(), {"-i", image.string()});
  return runProgram(argv).out;
}

std::string builderPath() {
  return std::string(TOLVANE_PROGRAM_DIR) + "/mkisofs.exe";
}

std::string runnableUnprivileged(const std::string& program, const TempDir& dir, std::string& whyNot) {
  if (geteuid() != 0) return program;
  // The copy lives in dir, so the returned path is valid only as long as that directory.
  const fs::path copy = dir.path() / fs::path(program).filename();
  std::error_code error;
  fs::copy_file(program, copy, fs::copy_options::overwrite_existing, error);
  if (!error) fs::permissions(copy, fs::perms(0755), error);
  if (error) {
    whyNot = "cannot copy " + program + " for user nobody: " + error.message();
    return {};
  }
  if (!nobodyCanRun(copy)) {
    whyNot = "user nobody cannot run " + copy.string() + " (a file system mounted noexec?)";
    return {};
  }
  return copy.string();
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool isEmptyDir(const fs::path& dir) {
  // An iterator over a directory without entries equals the end iterator at once. A missing
  // directory throws.
  return fs::directory_iterator(dir) == fs::directory_iterator();
}

void writeFile(const fs::path& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

TreeSnapshot snapshot(const fs::path& root) {
  TreeSnapshot snap;
  addEntries(root, root, snap);
  return snap;
}

Listing parseListing(const std::string& isoinfoOutput) {
  Listing listing;
  std::istringstream in(isoinfoOutput);
  std::string line;
  const std::string heading = "Directory listing of ";
  while (std::getline(in, line)) {
    if (line.starts_with(heading)) {
      listing.emplace_back(line.substr(heading.size()), std::vector<std::string>{});
      continue;
    }
    // Records look like "... [     33 00]  NAME " (a symlink: "NAME -> T").
    const std::size_t bracket = line.find("]  ");
    // Rows before the first heading have no directory to belong to and are skipped.
    if (bracket == std::string::npos || listing.empty()) continue;
    // Skips the bracket and two blanks: "33 00]  README.TXT;1 " yields "README.TXT;1" once the
    // trailing blank is dropped. A symlink row keeps its " -> T" part.
    std::string name = line.substr(bracket + 3);
    if (!name.empty() && name.back() == ' ') name.pop_back();
    if (name.empty() || name == "." || name == "..") continue;
    listing.back().second.push_back(name);
  }
  return listing;
}

void pinAccessTimes(const fs::path& root) {
  const auto ahead = std::chrono::system_clock::now() + std::chrono::hours(1);
  const timespec atime{std::chrono::system_clock::to_time_t(ahead), 0};
  // UTIME_OMIT leaves the modification time as it is.
  const timespec times[2] = {atime, {0, UTIME_OMIT}};
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    utimensat(AT_FDCWD, entry.path().c_str(), times, AT_SYMLINK_NOFOLLOW);
  }
  // The recursive iterator does not yield root itself, so it is set separately.
  utimensat(AT_FDCWD, root.c_str(), times, 0);
}

void makeSourceTree(const fs::path& root) {
  fs::create_directories(root / "docs" / "Reports 2024" / "Quarterly Ärger");
  fs::create_directories(root / "music");
  writeFile(root / "readme.txt", "hello\n");
  writeFile(root / "A very long file name number one.text", "one\n");
  writeFile(root / "A very long file name number two.text", "two\n");
  writeFile(root / "Grüße für Jörg.txt", "umlauts\n");
  writeFile(root / "empty", "");
  writeFile(root / ".hidden", "hidden\n");
  writeFile(root / "docs" / "Reports 2024" / "Quarterly Ärger" / "q1 sales.csv",
            "a,b\n1,2\n");
  writeFile(root / "docs" / "notes.md", "# notes\n");
  // The fixed seed gives the same bytes on every run. The size, 3145851 bytes, is 1536 full
  // 2048-byte sectors plus 123 bytes, so the last sector is only partly filled.
  std::mt19937 random(42);
  std::string big(3 * 1024 * 1024 + 123, '\0');
  for (char& c : big) c = static_cast<char>(random() & 0xff);
  writeFile(root / "music" / "big recording.bin", big);
  fs::create_symlink("readme.txt", root / "link to readme");
}

}  // namespace mkisofs::test
