#include "TransTable.h"

#include "BurnSource.h"
#include "DirectoryRecords.h"
#include "ImageTree.h"
#include "LibraryMessages.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

namespace mkisofs {
namespace {

constexpr std::size_t kNameColumn = 36;

using Tables = std::map<std::string, std::vector<TableLine>>;

std::string childPath(const std::string& dir, const std::string& name) {
  return dir == "/" ? "/" + name : dir + "/" + name;
}

char typeOf(IsoImage* image, const std::string& path, bool isDirectory) {
  IsoNode* node = nullptr;
  if (isDirectory) return 'D';
  if (iso_tree_path_to_node(image, path.c_str(), &node) != 1) return 'F';
  switch (iso_node_get_type(node)) {
    case LIBISO_SYMLINK: return 'L';
    case LIBISO_SPECIAL: return 'S';
    case LIBISO_DIR: return 'D';
    default: return 'F';
  }
}

bool collect(const BlockReader& read, IsoImage* image, Extent root,
             Tables& tables, OriginalPaths& originals) {
  tables["/"];
  return walkTree(read, root, [&](const TreeItem& item) {
    originals[item.isoPath] = item.path;
    const std::string name = item.path.substr(item.path.rfind('/') + 1);
    if (name == kTransTableName) return;
    tables[item.directory].push_back(
        {typeOf(image, item.path, item.entry.isDirectory), item.entry.isoName, name});
  });
}

std::vector<IsoDir*> subdirectories(IsoDir* dir) {
  std::vector<IsoDir*> dirs;
  IsoDirIter* iter = nullptr;
  if (iso_dir_get_children(dir, &iter) < 0) return dirs;
  IsoNode* node = nullptr;
  while (iso_dir_iter_next(iter, &node) == 1) {
    if (iso_node_get_type(node) == LIBISO_DIR) {
      dirs.push_back(reinterpret_cast<IsoDir*>(node));
    }
  }
  iso_dir_iter_free(iter);
  return dirs;
}

std::string dirPath(IsoDir* dir) {
  char* raw = iso_tree_get_node_path(reinterpret_cast<IsoNode*>(dir));
  std::string path = raw != nullptr ? raw : "/";
  std::free(raw);
  return path.empty() ? "/" : path;
}

// Puts a table with content into dir, in place of what is there; the table
// takes the directory's owner and times so that rebuilds give equal images.
std::string placeTable(IsoImage* image, IsoDir* dir,
                       const std::string& content) {
  IsoNode* old = nullptr;
  if (iso_dir_get_node(dir, kTransTableName, &old) == 1) {
    if (iso_node_get_type(old) == LIBISO_DIR) {
      return "cannot write " + childPath(dirPath(dir), kTransTableName) +
             ": a directory of that name is in the source";
    }
    iso_node_remove(old);
  }
  auto* buffer = static_cast<unsigned char*>(std::malloc(content.size() + 1));
  if (buffer == nullptr) return "out of memory for the translation tables";
  std::memcpy(buffer, content.data(), content.size());
  IsoStream* stream = nullptr;
  IsoFile* file = nullptr;
  if (iso_memory_stream_new(buffer, content.size(), &stream) < 0) {
    std::free(buffer);
    return "out of memory for the translation tables";
  }
  // The new file takes over our reference to the stream.
  if (iso_image_add_new_file(image, dir, kTransTableName, stream, &file) < 0) {
    iso_stream_unref(stream);
    return "cannot add a translation table to the image";
  }
  auto* dirNode = reinterpret_cast<IsoNode*>(dir);
  auto* node = reinterpret_cast<IsoNode*>(file);
  iso_node_set_permissions(node, 0444);
  iso_node_set_uid(node, iso_node_get_uid(dirNode));
  iso_node_set_gid(node, iso_node_get_gid(dirNode));
  iso_node_set_mtime(node, iso_node_get_mtime(dirNode));
  iso_node_set_atime(node, iso_node_get_mtime(dirNode));
  iso_node_set_ctime(node, iso_node_get_mtime(dirNode));
  return "";
}

std::string placeEverywhere(IsoImage* image, IsoDir* dir,
                            const Tables& tables) {
  const auto found = tables.find(dirPath(dir));
  const std::string content =
      found == tables.end() ? "" : formatTransTable(found->second);
  std::string error = placeTable(image, dir, content);
  for (IsoDir* sub : subdirectories(dir)) {
    if (!error.empty()) break;
    error = placeEverywhere(image, sub, tables);
  }
  return error;
}

std::string readNames(IsoImage* image, const Options& options, Tables& tables,
                      OriginalPaths& originals) {
  WriteOptsPtr opts = makeProbeOptions(options, true);
  if (!opts) return "out of memory for the write options";
  burn_source* source = nullptr;
  const int made = iso_image_create_burn_source(image, opts.get(), &source);
  if (made < 0) return reportMessages(nullptr, iso_error_to_msg(made));
  BlockCache cache(source);
  const BlockReader read = [&cache](std::uint32_t b) { return cache.block(b); };
  std::optional<Extent> root = rootDirectory(read);
  const bool ok = root && collect(read, image, *root, tables, originals);
  releaseSource(source);
  if (!ok) return reportMessages(nullptr, "cannot read back the ISO names");
  discardMessages();
  return "";
}

}  // namespace

std::string formatTransTable(const std::vector<TableLine>& lines) {
  std::string text;
  for (const TableLine& line : lines) {
    std::string head = std::string(1, line.type) + " " + line.isoName;
    head.resize(std::max(kNameColumn, head.size() + 1), ' ');
    text += head + line.originalName + "\n";
  }
  return text;
}

std::string writeTransTables(IsoImage* image, const Options& options,
                             OriginalPaths& originals) {
  IsoDir* root = iso_image_get_root(image);
  std::string error = placeEverywhere(image, root, {});
  if (!error.empty()) return error;
  Tables tables;
  error = readNames(image, options, tables, originals);
  if (!error.empty()) return error;
  return placeEverywhere(image, root, tables);
}

}  // namespace mkisofs
