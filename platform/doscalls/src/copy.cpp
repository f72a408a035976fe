#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>

#include "copy_tree.h"
#include "doscalls/errors.h"
#include "doscalls/files.h"
#include "doscalls/find.h"
#include "names.h"

namespace {

using dos::TargetDir;
using dos::UniqueFd;

std::string withoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// "a/b" gives "a" and "b", "b" gives "." and "b", "/b" gives "/" and "b".
std::pair<std::string, std::string> splitLast(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// The directory that a single entry is read from or written to. A missing
// directory is a missing path, not a missing file.
UniqueFd openParent(const std::string& path, APIRET otherwise, APIRET* result) {
  UniqueFd dir(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.valid()) *result = errno == ENOENT ? dos::kErrorPathNotFound : dos::ResultFromErrno(errno, otherwise);
  return dir;
}

bool isSameOrInside(const std::string& path, const std::string& directory) {
  if (path.compare(0, directory.size(), directory) != 0) return false;
  return path.size() == directory.size() || directory == "/" || path[directory.size()] == '/';
}

// A tree copied into itself would never end. Decided on the resolved
// paths; the walk also refuses to descend into the target itself, which
// catches what the paths do not show (bind mounts).
bool targetInsideSource(const std::string& from, const std::string& to) {
  std::error_code fromError;
  std::error_code toError;
  const std::string realFrom = std::filesystem::weakly_canonical(from, fromError).string();
  const std::string realTo = std::filesystem::weakly_canonical(to, toError).string();
  return !fromError && !toError && isSameOrInside(realTo, realFrom);
}

APIRET copyTree(const std::string& from, const std::string& to, ULONG options) {
  if (targetInsideSource(from, to)) return dos::kErrorDirectory;
  UniqueFd source(open(from.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  struct stat info {};
  if (!source.valid() || fstat(source.get(), &info) != 0) return dos::ResultFromErrno(errno, dos::kErrorReadFault);
  TargetDir target;
  const APIRET opened = dos::OpenTopTarget(to, &target);
  if (opened != dos::kNoError) return opened;
  dos::TreeCopier copier(options, target.info);
  return copier.mergeDirectory(std::move(source), info, target);
}

APIRET copySingleEntry(const std::string& from, const std::string& to, ULONG options) {
  const auto [sourceDir, sourceName] = splitLast(from);
  const auto [targetDir, targetName] = splitLast(to);
  if (targetName.empty()) return dos::kErrorAccessDenied;  // "/", a directory
  APIRET result = dos::kNoError;
  const UniqueFd sourceParent = openParent(sourceDir, dos::kErrorReadFault, &result);
  if (result != dos::kNoError) return result;
  TargetDir target;
  target.fd = openParent(targetDir, dos::kErrorWriteFault, &result);
  if (result != dos::kNoError) return result;
  if (fstat(target.fd.get(), &target.info) != 0) return dos::ResultFromErrno(errno, dos::kErrorWriteFault);
  const struct stat noTopTarget {};
  dos::TreeCopier copier(options, noTopTarget);
  return copier.copyEntry(sourceParent.get(), sourceName.c_str(), DT_UNKNOWN, target, targetName.c_str());
}

}  // namespace

APIRET DosCopy(std::string_view source, std::string_view target, ULONG options) {
  if (const APIRET invalid = dos::detail::CheckName(source)) return invalid;
  if (const APIRET invalid = dos::detail::CheckName(target)) return invalid;
  // kDcpyFailEas asks to fail where the target cannot hold a file's
  // extended attributes. None are copied (an ISO 9660 image holds none), so
  // no copy fails for want of them and the bit changes nothing.
  const std::string from = dos::DosResolvePath(withoutTrailingSlashes(std::string(source)));
  const std::string to = dos::DosResolvePath(withoutTrailingSlashes(std::string(target)));
  // A named source directory is followed when it is a symbolic link: its
  // contents are what is asked for. Links below it are copied as links.
  struct stat info {};
  if (stat(from.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return copyTree(from, to, options);
  return copySingleEntry(from, to, options);
}
