#include "doscalls/find.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "doscalls/files.h"
#include "handle_table.h"
#include "names.h"

namespace {

struct Search {
  std::vector<DosFindEntry> entries;
  std::size_t next = 0;
};

dos::detail::HandleTable<Search>& searches() {
  static dos::detail::HandleTable<Search> table;
  return table;
}

ULONG attributesOf(const std::string& name, const struct stat& info) {
  ULONG attributes = 0;
  if (S_ISDIR(info.st_mode)) {
    attributes |= dos::kFileDirectory;
  } else if (S_ISREG(info.st_mode)) {
    attributes |= dos::kFileArchived;
  } else {
    attributes |= dos::kFileSystem;
  }
  if ((info.st_mode & S_IWUSR) == 0) attributes |= dos::kFileReadOnly;
  if (!name.empty() && name[0] == '.') attributes |= dos::kFileHidden;
  return attributes;
}

// Hidden, system and directory entries are returned only when asked for.
bool wanted(ULONG attributes, ULONG mask) {
  constexpr ULONG kFiltering = dos::kFileHidden | dos::kFileSystem | dos::kFileDirectory;
  return (attributes & kFiltering & ~mask) == 0;
}

struct SplitPattern {
  std::string directory;
  std::string namePattern;
};

SplitPattern splitPattern(const std::string& pattern) {
  const std::size_t slash = pattern.find_last_of('/');
  if (slash == std::string::npos) return {std::string(1, '.'), pattern};
  return {slash == 0 ? std::string(1, '/') : pattern.substr(0, slash), pattern.substr(slash + 1)};
}

APIRET nextEntry(Search& search, DosFindEntry* entry) {
  if (search.next >= search.entries.size()) return dos::kErrorNoMoreFiles;
  *entry = search.entries[search.next++];
  return dos::kNoError;
}

}  // namespace

APIRET DosFindFirst(std::string_view pattern, HDIR* dir, ULONG attributeMask, DosFindEntry* entry) {
  if (dir == nullptr || entry == nullptr || *dir != dos::kHdirCreate) return dos::kErrorInvalidParameter;
  if (dos::detail::HoldsNul(pattern)) return dos::kErrorInvalidName;
  const auto [directory, namePattern] = splitPattern(std::string(pattern));
  DIR* stream = opendir(directory.c_str());
  if (stream == nullptr) return dos::kErrorPathNotFound;
  auto search = std::make_shared<Search>();
  while (const dirent* item = readdir(stream)) {
    const std::string name = item->d_name;
    if (fnmatch(namePattern.c_str(), name.c_str(), FNM_CASEFOLD) != 0) continue;
    struct stat info {};
    if (lstat((directory + "/" + name).c_str(), &info) != 0) continue;
    DosFindEntry found;
    found.attributes = attributesOf(name, info);
    found.size = S_ISREG(info.st_mode) ? static_cast<unsigned long long>(info.st_size) : 0;
    found.name = name;
    if (wanted(found.attributes, attributeMask)) search->entries.push_back(std::move(found));
  }
  closedir(stream);
  Search& started = *search;
  *dir = searches().add(std::move(search));
  return nextEntry(started, entry);
}

APIRET DosFindNext(HDIR dir, DosFindEntry* entry) {
  const auto search = searches().find(dir);
  if (!search) return dos::kErrorInvalidHandle;
  if (entry == nullptr) return dos::kErrorInvalidParameter;
  return nextEntry(*search, entry);
}

APIRET DosFindClose(HDIR dir) { return searches().take(dir) ? dos::kNoError : dos::kErrorInvalidHandle; }
