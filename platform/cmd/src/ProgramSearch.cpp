// cmd.exe's program search (ProgramSearch.h).
#include "ProgramSearch.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "doscalls/files.h"

namespace cmd {
namespace {

bool IsRunnable(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::vector<std::string> SearchDirectories(const std::string& ownDir, const std::string& searchPath) {
  std::vector<std::string> dirs = {"./", ownDir};
  std::size_t start = 0;
  while (start <= searchPath.size()) {
    const std::size_t colon = std::min(searchPath.find(':', start), searchPath.size());
    if (colon > start) dirs.push_back(searchPath.substr(start, colon - start) + "/");
    start = colon + 1;
  }
  return dirs;
}

}  // namespace

std::string FindProgram(const std::string& name, const std::string& ownDir, const std::string& searchPath) {
  if (name.empty()) return {};
  if (name.find('/') != std::string::npos) {
    const std::string path = dos::DosResolvePath(name);
    return IsRunnable(path) ? path : std::string();
  }
  for (const std::string& dir : SearchDirectories(ownDir, searchPath)) {
    const std::string path = dos::DosResolvePath(dir + name);
    if (IsRunnable(path)) return path;
  }
  return {};
}

}  // namespace cmd
