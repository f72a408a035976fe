/*
 * Leads paths of an image that holds only ISO names back to the source paths. converted walks the
 * tree with a NameConverter, which files unique converted names in paths_ and clashing ones by
 * directory and size in bySize_. find tries them in that order and gives out each size entry once,
 * marking it in matched_, so one object serves a single pass over the image's items.
 */
#include "OriginalNames.h"

#include "ImageTree.h"

#include <cstdlib>
#include <vector>

namespace mkisofs {
namespace {

// The root already ends in a slash: "/" and "A" give "/A", "/A" and "B" give "/A/B".
std::string joined(const std::string& dir, const std::string& name) {
  return dir == "/" ? "/" + name : dir + "/" + name;
}

// Expects an absolute path: "/A/B" gives "/A", and "/A" gives "/".
std::string parentOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == 0 ? "/" : path.substr(0, slash);
}

struct Child {
  IsoNode* node = nullptr;
  std::string name;
  std::string converted;
};

}  // namespace

// Walks the tree and converts its names as libisofs does.
class NameConverter {
 public:
  NameConverter(IsoWriteOpts* opts, OriginalNames& names) : opts_(opts), names_(names) {}

  // Converts all children before filing any, since a clash shows only once the names are counted.
  // False at any depth gives up the whole conversion.
  bool directory(IsoDir* dir, const std::string& path, const std::string& isoPath) {
    std::vector<Child> children;
    if (!convertChildren(dir, children)) return false;
    std::map<std::string, int> uses;
    for (const Child& child : children) ++uses[child.converted];
    for (const Child& child : children) {
      const std::string original = joined(path, child.name);
      // The library must rename clashing entries to keep them apart, so the converted name does
      // not tell which is which. A clashing directory has no size to go by and fails the walk.
      if (uses[child.converted] > 1) {
        if (!addBySize(child, isoPath, original)) return false;
        continue;
      }
      const std::string childIso = joined(isoPath, child.converted);
      names_.paths_[childIso] = original;
      if (iso_node_get_type(child.node) == LIBISO_DIR &&
          !directory(reinterpret_cast<IsoDir*>(child.node), original, childIso)) {
        return false;
      }
    }
    return true;
  }

 private:
  bool convertChildren(IsoDir* dir, std::vector<Child>& children) {
    constexpr int kEcma119 = 3, kDirectory = 0x100, kQuiet = 0x200;
    IsoDirIter* iter = nullptr;
    if (iso_dir_get_children(dir, &iter) < 0) return false;
    bool ok = true;
    IsoNode* node = nullptr;
    while (ok && iso_dir_iter_next(iter, &node) == 1) {
      Child child{node, iso_node_get_name(node), ""};
      const bool isDir = iso_node_get_type(node) == LIBISO_DIR;
      char* converted = nullptr;
      std::size_t length = 0;
      const int flags = kEcma119 | kQuiet | (isDir ? kDirectory : 0);
      ok = iso_conv_name_chars(opts_, child.name.data(), child.name.size(), &converted,
                               &length, flags) == 1 &&
           converted != nullptr;
      if (ok) child.converted = converted;
      // The library allocates the name and the caller frees it, also after a failure; free accepts
      // null.
      std::free(converted);
      children.push_back(std::move(child));
    }
    iso_dir_iter_free(iter);
    return ok;
  }

  // Only files of distinct sizes can be told apart by their records.
  bool addBySize(const Child& child, const std::string& isoPath,
                 const std::string& original) {
    if (iso_node_get_type(child.node) != LIBISO_FILE) return false;
    IsoStream* stream = iso_file_get_stream(reinterpret_cast<IsoFile*>(child.node));
    if (stream == nullptr) return false;
    const auto size = static_cast<std::uint64_t>(iso_stream_get_size(stream));
    // False when the directory already has a clashing file of this size, as the two could not be
    // told apart.
    return names_.bySize_.emplace(OriginalNames::SizeKey{isoPath, size}, original).second;
  }

  IsoWriteOpts* opts_;
  OriginalNames& names_;
};

std::optional<OriginalNames> OriginalNames::converted(IsoImage* image,
                                                      const Options& options) {
  WriteOptsPtr opts = makeWriteOptions(options, false);
  OriginalNames names;
  if (!opts) return std::nullopt;
  NameConverter converter(opts.get(), names);
  if (!converter.directory(iso_image_get_root(image), "/", "/")) return std::nullopt;
  return names;
}

std::optional<TreeItem> OriginalNames::find(const TreeItem& item) {
  const std::string parent = parentOf(item.isoPath);
  const auto up = paths_.find(parent);
  // The root has no entry in paths_, so it is exempt here and named directly below.
  if (parent != "/" && up == paths_.end()) return std::nullopt;
  TreeItem original = item;
  original.directory = parent == "/" ? "/" : up->second;
  const auto self = paths_.find(item.isoPath);
  if (self != paths_.end()) {
    original.path = self->second;
    return original;
  }
  if (item.entry.isDirectory) return std::nullopt;
  const SizeKey key{parent, item.entry.extent.size};
  const auto bySize = bySize_.find(key);
  // The insert runs only when an entry was found. If two items in "/A" both have 500 bytes and
  // unknown names, the first gets the original name and the second gets none.
  if (bySize == bySize_.end() || !matched_.insert(key).second) return std::nullopt;
  original.path = bySize->second;
  return original;
}

}  // namespace mkisofs
