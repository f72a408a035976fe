#include "FileUtils.h"

#include "doscalls/attributes.h"
#include "doscalls/files.h"
#include "doscalls/find.h"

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

void DeleteTreeClearing(const std::string& dir, bool clearReadOnly);

void DeleteEntry(const std::string& path, const DosFindEntry& entry, bool clearReadOnly) {
  // The layer reports a symbolic link as a system entry, so links are deleted, not followed.
  if ((entry.attributes & dos::kFileDirectory) != 0) {
    DeleteTreeClearing(path, clearReadOnly);
  } else {
    if (clearReadOnly && (entry.attributes & dos::kFileReadOnly) != 0)
      DosSetFileAttributes(path, dos::kFileNormal);
    DosDelete(path);
  }
}

// The attributes of the entry that path names itself; 0 when there is none.
ULONG AttributesOf(const std::string& path) {
  HDIR search = dos::kHdirCreate;
  DosFindEntry entry;
  const bool found = DosFindFirst(path, &search, kAllEntries, &entry) == dos::kNoError;
  if (search != dos::kHdirCreate) DosFindClose(search);
  return found ? entry.attributes : 0;
}

void DeleteTreeClearing(const std::string& dir, bool clearReadOnly) {
  // An empty path names no directory; joined with "/" it would name the root.
  if (dir.empty()) return;
  const std::string base = WithSeparator(dir);
  // A link in place of the directory goes as a link: what it names stays.
  if (base != "/" && (AttributesOf(base.substr(0, base.size() - 1)) & dos::kFileSystem) != 0) {
    DosDelete(base.substr(0, base.size() - 1));
    return;
  }
  // A read-only directory keeps its entries from its owner.
  if (clearReadOnly) DosSetFileAttributes(dir, dos::kFileNormal);
  HDIR search = dos::kHdirCreate;
  DosFindEntry entry;
  APIRET rc = DosFindFirst((base + "*"), &search, kAllEntries, &entry);
  while (rc == dos::kNoError) {
    if (entry.name != "." && entry.name != "..") DeleteEntry(base + entry.name, entry, clearReadOnly);
    rc = DosFindNext(search, &entry);
  }
  if (search != dos::kHdirCreate) DosFindClose(search);
  // The root is emptied but never removed, as a bare drive was.
  if (rc == dos::kErrorNoMoreFiles && base != "/") DosDeleteDir(dir);
}

}  // namespace

std::string GetProgramDir() {
  const std::string path = dos::DosProgramPath();
  return path.substr(0, path.rfind(dos::kPathSeparator) + 1);
}

void DeleteTree(const std::string& dir) { DeleteTreeClearing(dir, false); }

void DeleteOwnTree(const std::string& dir) { DeleteTreeClearing(dir, true); }

bool FileExists(const std::string& name) { return AttributesOf(name) != 0; }

std::string FormatMilliseconds(std::uint32_t ms) {
  const std::uint32_t hundredths = (ms % 1000) / 10;
  const std::uint32_t seconds = ms / 1000;
  return TwoDigits(seconds / 60) + ":" + TwoDigits(seconds % 60) + ":" + TwoDigits(hundredths);
}

void FileUtilsInit() {}
