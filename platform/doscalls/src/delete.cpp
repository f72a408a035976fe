/*
 * Removes one file or one empty directory, looking at the entry with lstat first so that the kind
 * of entry decides most refusals, and reads the running program's path from /proc.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "doscalls/files.h"
#include "doscalls/find.h"
#include "names.h"

APIRET DosDelete(std::string_view name) {
  if (const APIRET invalid = dos::detail::CheckName(name)) return invalid;
  const std::string path = dos::DosResolvePath(std::string(name));
  struct stat info {};
  // ENOENT also covers a missing parent directory, so that case too gives 2 and not 3.
  if (lstat(path.c_str(), &info) != 0) return errno == ENOENT ? dos::kErrorFileNotFound : dos::kErrorPathNotFound;
  if (S_ISDIR(info.st_mode)) return dos::kErrorAccessDenied;
  // A read-only file stays, whoever asks (root included).
  if (!S_ISLNK(info.st_mode) && (info.st_mode & S_IWUSR) == 0) return dos::kErrorAccessDenied;
  return unlink(path.c_str()) == 0 ? dos::kNoError : dos::kErrorAccessDenied;
}

APIRET DosDeleteDir(std::string_view name) {
  if (const APIRET invalid = dos::detail::CheckName(name)) return invalid;
  const std::string path = dos::DosResolvePath(std::string(name));
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) return dos::kErrorPathNotFound;
  // lstat does not follow links, so a symbolic link to a directory is refused here.
  if (!S_ISDIR(info.st_mode)) return dos::kErrorAccessDenied;
  if (path == "/") return dos::kErrorAccessDenied;
  return rmdir(path.c_str()) == 0 ? dos::kNoError : dos::kErrorAccessDenied;
}

std::string dos::DosProgramPath() {
  char buffer[4096];
  // readlink writes no terminating null; the returned length bounds the string.
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length <= 0) return {};
  return std::string(buffer, static_cast<std::size_t>(length));
}
