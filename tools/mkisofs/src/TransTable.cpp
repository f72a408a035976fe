/*
 * Builds the translation tables in two passes around the layout of the image. The first pass
 * visits every directory from the root, works out the size of its table from the original names
 * and adds a zero-filled file of that size. The second pass copies the text into the same buffer
 * once the ISO names are known, and refuses a text of another length. The slots map ties the
 * passes together by directory node, so those nodes must stay alive and in place between them.
 */
#include "TransTable.h"

#include "BurnSource.h"
#include "DirectoryRecords.h"
#include "ImageTree.h"
#include "LibraryMessages.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace mkisofs {
namespace {

// The type letter, a space and at least one space of padding leave room for an ISO name of 33
// characters. A longer one would push the original name to the right and change the line's length.
constexpr std::size_t kNameColumn = 36;

std::string childPath(const std::string& dir, const std::string& name) {
  return dir == "/" ? "/" + name : dir + "/" + name;
}

std::vector<IsoDir*> subdirectories(IsoDir* dir) {
  std::vector<IsoDir*> dirs;
  for (IsoNode* node : shownChildren(dir, 0)) {
    if (iso_node_get_type(node) == LIBISO_DIR) dirs.push_back(reinterpret_cast<IsoDir*>(node));
  }
  return dirs;
}

std::string dirPath(IsoDir* dir) {
  char* raw = iso_tree_get_node_path(reinterpret_cast<IsoNode*>(dir));
  std::string path = raw != nullptr ? raw : "/";
  std::free(raw);
  return path.empty() ? "/" : path;
}

// Puts an empty table of size bytes into dir, in place of what is there;
// the table takes the directory's owner and times so that rebuilds give
// equal images. Sets buffer to the table's content.
std::string placeTable(IsoImage* image, IsoDir* dir, std::size_t size,
                       unsigned char*& buffer) {
  IsoNode* old = nullptr;
  if (iso_dir_get_node(dir, kTransTableName, &old) == 1) {
    if (iso_node_get_type(old) == LIBISO_DIR) {
      return "cannot write " + childPath(dirPath(dir), kTransTableName) +
             ": a directory of that name is in the source";
    }
    iso_node_remove(old);
  }
  // The extra byte keeps the request above zero: for an empty directory calloc(0) may return null,
  // which would look like a lack of memory.
  buffer = static_cast<unsigned char*>(std::calloc(size + 1, 1));
  if (buffer == nullptr) return "out of memory for the translation tables";
  IsoStream* stream = nullptr;
  IsoFile* file = nullptr;
  // On success the stream owns buffer and frees it with itself, so from here on only the failing
  // call may free it directly.
  if (iso_memory_stream_new(buffer, size, &stream) < 0) {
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
  // The modification time is used for the access time as well, since merely reading the source can
  // change a directory's own access time.
  iso_node_set_atime(node, iso_node_get_mtime(dirNode));
  iso_node_set_ctime(node, iso_node_get_mtime(dirNode));
  return "";
}

// The table's size: its lines have the same length whatever the ISO names.
std::size_t tableSize(IsoDir* dir) {
  std::size_t size = 0;
  IsoDirIter* iter = nullptr;
  if (iso_dir_get_children(dir, &iter) < 0) return 0;
  IsoNode* node = nullptr;
  while (iso_dir_iter_next(iter, &node) == 1) {
    const std::string name = iso_node_get_name(node);
    // Has to agree with formatTransTable(): "readme.txt" counts 36 + 10 + 1 = 47 bytes, the last
    // one for the line feed. The table has no line for itself.
    if (name != kTransTableName) size += kNameColumn + name.size() + 1;
  }
  iso_dir_iter_free(iter);
  return size;
}

}  // namespace

std::string formatTransTable(const std::vector<TableLine>& lines) {
  std::string text;
  for (const TableLine& line : lines) {
    std::string head = std::string(1, line.type) + " " + line.isoName;
    // "F README.TXT;1" has 14 characters and is filled up to 36. The maximum keeps at least one
    // space before the original name even when the head is too long for the column.
    head.resize(std::max(kNameColumn, head.size() + 1), ' ');
    text += head + line.originalName + "\n";
  }
  return text;
}

char tableType(IsoNode* node) {
  switch (iso_node_get_type(node)) {
    case LIBISO_DIR: return 'D';
    case LIBISO_SYMLINK: return 'L';
    case LIBISO_SPECIAL: return 'S';
    default: return 'F';
  }
}

std::string TransTables::reserve(IsoImage* image) {
  std::vector<IsoDir*> pending{iso_image_get_root(image)};
  while (!pending.empty()) {
    IsoDir* dir = pending.back();
    pending.pop_back();
    Slot slot;
    slot.size = tableSize(dir);
    std::string error = placeTable(image, dir, slot.size, slot.buffer);
    if (!error.empty()) return error;
    // Entered only after the file is in the tree, so each slot has a buffer that a stream owns.
    slots_[dir] = slot;
    for (IsoDir* sub : subdirectories(dir)) pending.push_back(sub);
  }
  return "";
}

std::string TransTables::fill(IsoDir* dir, const std::vector<TableLine>& lines) {
  const auto found = slots_.find(dir);
  if (found == slots_.end()) return "no translation table was laid out for " + dirPath(dir);
  Slot& slot = found->second;
  const std::string text = formatTransTable(lines);
  // The layout already counts on the reserved size: a longer text would not fit the buffer, and a
  // shorter one would leave zero bytes at the end of the file.
  if (text.size() != slot.size) {
    return "the translation table of " + dirPath(dir) + " came out at " +
           std::to_string(text.size()) + " bytes, not the " + std::to_string(slot.size) +
           " laid out for it";
  }
  // The stream reads from this very buffer, so the copy is all it takes to change the file's
  // content.
  std::memcpy(slot.buffer, text.data(), text.size());
  slot.filled = true;
  return "";
}

std::string TransTables::checkFilled() const {
  for (const auto& [dir, slot] : slots_) {
    if (!slot.filled) return "the translation table of " + dirPath(dir) + " has no text";
  }
  return "";
}

}  // namespace mkisofs
