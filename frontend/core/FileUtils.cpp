#include "FileUtils.h"

#include "doscalls/find.h"
#include "doscalls/files.h"

namespace {

// Every entry but volume labels: read-only, hidden, system, directory, archive.
constexpr ULONG kAllEntries = dos::kFileReadOnly | dos::kFileHidden | dos::kFileSystem |
                              dos::kFileDirectory | dos::kFileArchived;

std::string TwoDigits(std::uint32_t value) {
  return (value < 10 ? "0" : "") + std::to_string(value);
}

std::string WithSeparator(const std::string& dir) {
  if (!dir.empty() && dir.back() == dos::kPathSeparator) return dir;
  return dir + dos::kPathSeparator;
}

void DeleteEntry(const std::string& path, const DosFindEntry& entry) {
  // The layer reports a symbolic link as a system entry, so links are deleted, not followed.
  if ((entry.attributes & dos::kFileDirectory) != 0) {
    DeleteTree(path);
  } else {
    DosDelete(path);
  }
}

}  // namespace

std::string GetProgramDir() {
  const std::string path = dos::DosProgramPath();
  return path.substr(0, path.rfind(dos::kPathSeparator) + 1);
}

void DeleteTree(const std::string& dir) {
  // An empty path names no directory; joined with "/" it would name the root.
  if (dir.empty()) return;
  const std::string base = WithSeparator(dir);
  HDIR search = dos::kHdirCreate;
  DosFindEntry entry;
  APIRET rc = DosFindFirst(base + "*", &search, kAllEntries, &entry);
  while (rc == dos::kNoError) {
    if (entry.name != "." && entry.name != "..") DeleteEntry(base + entry.name, entry);
    rc = DosFindNext(search, &entry);
  }
  if (search != dos::kHdirCreate) DosFindClose(search);
  // The root is emptied but never removed, as a bare drive was.
  if (rc == dos::kErrorNoMoreFiles && base != "/") DosDeleteDir(dir);
}

std::string FormatMilliseconds(std::uint32_t ms) {
  const std::uint32_t hundredths = (ms % 1000) / 10;
  const std::uint32_t seconds = ms / 1000;
  return TwoDigits(seconds / 60) + ":" + TwoDigits(seconds % 60) + ":" + TwoDigits(hundredths);
}

void FileUtilsInit() {}
