// The test program copies itself into a fresh directory and runs there: the
// program directory (settings file, SCSI library) is then the test's own,
// and removed with everything in it afterwards.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr const char* kInsideMarker = "TOLVANE_WINDOW_TEST_INSIDE";

int RunCopyInFreshDirectory(char** argv) {
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "tolvane-windows-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return 1;
  const fs::path copy = fs::path(pattern) / "tolvane_windows_tests";
  fs::copy_file(fs::read_symlink("/proc/self/exe"), copy);
  setenv(kInsideMarker, "1", 1);
  const pid_t child = fork();
  if (child == 0) {
    execv(copy.c_str(), argv);
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  std::error_code ignored;
  fs::remove_all(pattern, ignored);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv(kInsideMarker) == nullptr) return RunCopyInFreshDirectory(argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
