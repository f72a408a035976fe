// Without Rock Ridge the image's records hold ISO names only; this finds the
// original name behind each record.
#pragma once

#include "DirectoryRecords.h"
#include "Options.h"

#include <libisofs/libisofs.h>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace mkisofs {

// Not thread-safe; one object serves one run over the records.
class OriginalNames {
 public:
  // From a run whose records held the original names as well.
  explicit OriginalNames(OriginalPaths paths) : paths_(std::move(paths)) {}

  // From the names as libisofs converts them. Names of a directory that
  // convert alike get other ISO names from libisofs; such files are told
  // apart by their sizes. Nullopt when that cannot tell them apart (equal
  // sizes, or a directory among them): a run with Rock Ridge must show them.
  static std::optional<OriginalNames> converted(IsoImage* image,
                                                const Options& options);

  // The item with original names; nullopt when its record matches no name,
  // or a name that another record matched already.
  std::optional<TreeItem> find(const TreeItem& item);

  // Whether every file whose name converts like another's was matched.
  bool allMatched() const { return matched_.size() == bySize_.size(); }

 private:
  using SizeKey = std::pair<std::string, std::uint64_t>;  // parent ISO path, size
  friend class NameConverter;

  OriginalNames() = default;

  OriginalPaths paths_;                       // ISO path -> original path
  std::map<SizeKey, std::string> bySize_;     // names that convert alike
  std::set<SizeKey> matched_;
};

}  // namespace mkisofs
