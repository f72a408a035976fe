#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "doscalls/files.h"
#include "doscalls/find.h"
#include "names.h"

namespace {

APIRET firstError(APIRET current, APIRET next) { return current != dos::kNoError ? current : next; }

APIRET makeDirectories(const std::string& path, mode_t mode) {
  struct stat info {};
  if (stat(path.c_str(), &info) == 0) return S_ISDIR(info.st_mode) ? dos::kNoError : dos::kErrorAccessDenied;
  const std::size_t slash = path.find_last_of('/');
  if (slash != std::string::npos && slash > 0) {
    const APIRET parent = makeDirectories(path.substr(0, slash), 0777);
    if (parent != dos::kNoError) return parent;
  }
  if (mkdir(path.c_str(), mode | S_IRWXU) != 0 && errno != EEXIST) return dos::kErrorPathNotFound;
  return dos::kNoError;
}

void keepTimes(const std::string& target, const struct stat& source) {
  const struct timespec times[2] = {source.st_atim, source.st_mtim};
  utimensat(AT_FDCWD, target.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

APIRET copyBytes(int from, int to) {
  std::vector<char> buffer(1 << 16);
  for (;;) {
    const ssize_t count = read(from, buffer.data(), buffer.size());
    if (count == 0) return dos::kNoError;
    if (count < 0) return dos::kErrorReadFault;
    for (ssize_t done = 0; done < count;) {
      const ssize_t written = write(to, buffer.data() + done, static_cast<std::size_t>(count - done));
      if (written < 0) return dos::kErrorWriteFault;
      done += written;
    }
  }
}

// May the existing target be replaced (or appended to)?
APIRET checkExistingTarget(const std::string& target, ULONG options) {
  struct stat info {};
  if (lstat(target.c_str(), &info) != 0) return dos::kNoError;
  if (S_ISDIR(info.st_mode)) return dos::kErrorAccessDenied;
  if ((options & (dos::kDcpyExisting | dos::kDcpyAppend)) == 0) return dos::kErrorFileExists;
  if (!S_ISLNK(info.st_mode) && (info.st_mode & S_IWUSR) == 0) return dos::kErrorAccessDenied;
  return dos::kNoError;
}

APIRET copyLink(const std::string& source, const std::string& target) {
  std::vector<char> buffer(4096);
  const ssize_t length = readlink(source.c_str(), buffer.data(), buffer.size() - 1);
  if (length < 0) return dos::kErrorReadFault;
  unlink(target.c_str());
  const std::string destination(buffer.data(), static_cast<std::size_t>(length));
  return symlink(destination.c_str(), target.c_str()) == 0 ? dos::kNoError : dos::kErrorWriteFault;
}

APIRET copyFile(const std::string& source, const std::string& target, const struct stat& info, ULONG options) {
  const APIRET allowed = checkExistingTarget(target, options);
  if (allowed != dos::kNoError) return allowed;
  if (S_ISLNK(info.st_mode)) return copyLink(source, target);
  if (!S_ISREG(info.st_mode)) return dos::kErrorAccessDenied;
  const int from = open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (from < 0) return dos::kErrorFileNotFound;
  const bool append = (options & dos::kDcpyAppend) != 0;
  const int to = open(target.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC),
                      info.st_mode & 07777);
  if (to < 0) {
    close(from);
    return dos::kErrorAccessDenied;
  }
  APIRET result = copyBytes(from, to);
  if (fchmod(to, info.st_mode & 07777) != 0) result = firstError(result, dos::kErrorAccessDenied);
  if (close(to) != 0) result = firstError(result, dos::kErrorWriteFault);
  close(from);
  if (!append) keepTimes(target, info);
  return result;
}

APIRET copyTree(const std::string& source, const std::string& target, const struct stat& info, ULONG options) {
  APIRET result = makeDirectories(target, info.st_mode & 07777);
  if (result != dos::kNoError) return result;
  DIR* stream = opendir(source.c_str());
  if (stream == nullptr) return dos::kErrorPathNotFound;
  while (const dirent* item = readdir(stream)) {
    const std::string name = item->d_name;
    if (name == "." || name == "..") continue;
    const std::string from = source + "/" + name;
    const std::string to = target + "/" + name;
    struct stat entry {};
    if (lstat(from.c_str(), &entry) != 0) {
      result = firstError(result, dos::kErrorFileNotFound);
      continue;
    }
    result = firstError(result, S_ISDIR(entry.st_mode) ? copyTree(from, to, entry, options)
                                                       : copyFile(from, to, entry, options));
  }
  closedir(stream);
  keepTimes(target, info);
  return result;
}

bool isInside(const std::string& path, const std::string& directory) {
  return path.size() > directory.size() && path.compare(0, directory.size(), directory) == 0 &&
         path[directory.size()] == '/';
}

}  // namespace

APIRET DosCopy(std::string_view source, std::string_view target, ULONG options) {
  if (const APIRET invalid = dos::detail::CheckName(source)) return invalid;
  if (const APIRET invalid = dos::detail::CheckName(target)) return invalid;
  const std::string from = dos::DosResolvePath(std::string(source));
  const std::string to = dos::DosResolvePath(std::string(target));
  struct stat info {};
  if (lstat(from.c_str(), &info) != 0) return dos::kErrorFileNotFound;
  if (!S_ISDIR(info.st_mode)) return copyFile(from, to, info, options);
  // A tree copied into itself would never end.
  std::error_code ignored;
  const std::string realFrom = std::filesystem::weakly_canonical(from, ignored).string();
  const std::string realTo = std::filesystem::weakly_canonical(to, ignored).string();
  if (realFrom == realTo || isInside(realTo, realFrom)) return dos::kErrorAccessDenied;
  return copyTree(from, to, info, options);
}
