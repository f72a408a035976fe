/*
 * Maps the read-only attribute onto the owner's write permission bit, the same bit that DosDelete
 * tests before it removes a file.
 */
#include "doscalls/attributes.h"

#include <sys/stat.h>

#include "doscalls/files.h"
#include "names.h"

APIRET DosSetFileAttributes(std::string_view name, ULONG attributes) {
  if (const APIRET invalid = dos::detail::CheckName(name)) return invalid;
  const std::string path = dos::DosResolvePath(std::string(name));
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) return dos::kErrorFileNotFound;
  // chmod follows symbolic links, so going on would change the file behind the link.
  if (S_ISLNK(info.st_mode)) return dos::kNoError;
  mode_t mode = info.st_mode & 07777;
  if ((attributes & dos::kFileReadOnly) != 0) {
    mode &= ~static_cast<mode_t>(S_IWUSR);
  } else {
    mode |= S_IWUSR;
  }
  return chmod(path.c_str(), mode) == 0 ? dos::kNoError : dos::kErrorAccessDenied;
}
