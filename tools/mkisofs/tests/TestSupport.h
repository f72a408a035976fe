// Helpers of the image builder's tests: temporary directories, running
// programs, snapshots of directory trees, reading isoinfo listings.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace mkisofs::test {

// A directory under /tmp, removed with everything in it on destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct RunSetup {
  std::string stdoutFile;                 // empty: captured into out
  bool appendToStdout = false;            // open stdoutFile for appending
  std::vector<std::string> environment;   // "NAME=value" added
  bool asUnprivileged = false;            // drop root to nobody
  long long fileSizeLimit = -1;           // bytes; -1: none
};

struct RunResult {
  int exitCode = -1;  // -1 when killed by a signal
  std::string out;
  std::string err;
};

RunSetup unprivileged();
RunSetup withFileSizeLimit(long long bytes);
RunSetup withStdout(const std::string& file, std::vector<std::string> environment = {});
RunSetup withEnvironment(std::vector<std::string> environment);

// Runs argv[0] (searched on PATH) and waits for it.
RunResult runProgram(const std::vector<std::string>& argv,
                     const RunSetup& setup = {});

// What "isoinfo OPTIONS -i image" prints.
std::string isoinfo(const std::vector<std::string>& options, const std::filesystem::path& image);

// The image builder under test, from the program directory.
std::string builderPath();

// A program that a run with unprivileged() can start: as root, a copy of
// program in dir (the program directory may lie where nobody cannot enter);
// otherwise program itself. Empty, with the reason in whyNot, when nobody
// cannot run even the copy.
std::string runnableUnprivileged(const std::string& program, const TempDir& dir, std::string& whyNot);

std::string readFile(const std::filesystem::path& path);
bool isEmptyDir(const std::filesystem::path& dir);
void writeFile(const std::filesystem::path& path, const std::string& content);

// "F:<size>:<hash of the content>", short enough for test failure output.
std::string fileDigest(const std::filesystem::path& path);

// Relative path -> "D", "L:<target>" or fileDigest(), TRANS.TBL left out.
using TreeSnapshot = std::map<std::string, std::string>;
TreeSnapshot snapshot(const std::filesystem::path& root);

// An "isoinfo -l" listing: each directory, in the order printed, with its
// names in record order, without "." and "..".
using Listing = std::vector<std::pair<std::string, std::vector<std::string>>>;
Listing parseListing(const std::string& isoinfoOutput);

// The tree the tests build from: nested directories, long names, names with
// blanks and non-ASCII letters, a hidden file, a symbolic link, an empty file
// and a file of a few MB.
void makeSourceTree(const std::filesystem::path& root);

// Access times are part of a Rock Ridge image; puts them ahead of every
// other time so that reading the files (relatime) does not move them.
void pinAccessTimes(const std::filesystem::path& root);

}  // namespace mkisofs::test
