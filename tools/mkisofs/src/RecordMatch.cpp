/*
 * Pairs the directory records read back from a laid-out image with the tree nodes that they stand
 * for. For each directory the walk reads its records, asks the caller's lookup for a map from
 * names to nodes, pairs the two and hands the pairs to the visitor before it descends. The two map
 * builders can supply such maps, one keyed by the nodes' own names and one by ISO names. The kind
 * of map must agree with byRockRidge, as that flag picks which name of a record is looked up. Any
 * failure ends the whole walk with false.
 */
#include "RecordMatch.h"

#include "ImageTree.h"
#include "IsoNames.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace mkisofs {
namespace {

constexpr int kMaxDepth = 1000;  // guards against a directory that holds itself
constexpr std::string_view kVersion = ";1";

struct Walk {
  const BlockReader& read;
  bool byRockRidge;
  const NameLookup& lookup;
  const DirectoryVisitor& visit;

  bool directory(Extent extent, IsoDir* dir, int depth) const {
    if (depth > kMaxDepth) return false;
    std::optional<std::vector<DirectoryEntry>> entries = readDirectory(read, extent);
    const std::optional<NodesByName> nodes = entries ? lookup(dir) : std::nullopt;
    if (!nodes) return false;
    std::vector<MatchedRecord> matched;
    matched.reserve(entries->size());
    for (DirectoryEntry& entry : *entries) {
      // A relocated directory has no node of its own here; it is reached through its placeholder
      // instead.
      if (entry.relocated) continue;
      if (entry.childLink) {
        const std::optional<Extent> linked = directoryAt(read, *entry.childLink);
        if (!linked) return false;
        // With the directory's own extent and kind the placeholder passes the kind check below and
        // is descended into like any other directory.
        entry.extent = *linked;
        entry.isDirectory = true;
      }
      const auto found = nodes->find(byRockRidge ? entry.rockRidgeName : entry.isoName);
      if (found == nodes->end() ||
          (iso_node_get_type(found->second) == LIBISO_DIR) != entry.isDirectory) {
        return false;
      }
      matched.push_back({std::move(entry), found->second});
    }
    if (!visit(dir, matched)) return false;
    for (const MatchedRecord& record : matched) {
      if (record.entry.isDirectory &&
          !directory(record.entry.extent, reinterpret_cast<IsoDir*>(record.node), depth + 1)) {
        return false;
      }
    }
    return true;
  }
};

}  // namespace

std::vector<IsoNode*> recordedChildren(IsoDir* dir) {
  return shownChildren(dir, LIBISO_HIDE_ON_RR);
}

NodesByName nodesByOwnName(IsoDir* dir) {
  NodesByName byName;
  for (IsoNode* node : recordedChildren(dir)) byName.emplace(iso_node_get_name(node), node);
  return byName;
}

std::optional<NodesByName> nodesByIsoName(IsoDir* dir, IsoWriteOpts* opts, bool longNames) {
  constexpr int kEcma119 = 3, kDirectory = 0x100, kQuiet = 0x200;
  const std::vector<IsoNode*> nodes = recordedChildren(dir);
  std::vector<IsoName> names;
  std::vector<bool> versioned;
  names.reserve(nodes.size());
  for (IsoNode* node : nodes) {
    const bool isDir = iso_node_get_type(node) == LIBISO_DIR;
    // The library's own conversion, which gives a file its version too.
    char* converted = nullptr;
    std::size_t length = 0;
    char* name = const_cast<char*>(iso_node_get_name(node));
    const int done = iso_conv_name_chars(opts, name, std::strlen(name), &converted, &length,
                                         kEcma119 | kQuiet | (isDir ? kDirectory : 0));
    if (done != 1 || converted == nullptr) {
      std::free(converted);
      return std::nullopt;
    }
    std::string iso(converted, length);
    std::free(converted);
    const bool hasVersion = !isDir && iso.ends_with(kVersion);
    // The names are made unique without the version: "README.TXT;1" goes in as "README.TXT" and
    // gets its ";1" back below.
    if (hasVersion) iso.resize(iso.size() - kVersion.size());
    names.push_back({std::move(iso), isDir});
    versioned.push_back(hasVersion);
  }
  if (!mangleNames(names, nameLimits(longNames))) return std::nullopt;
  NodesByName byName;
  // names, versioned and nodes share one index, so mangleNames must change names in place and keep
  // their order.
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    byName.emplace(names[i].name + (versioned[i] ? std::string(kVersion) : ""), nodes[i]);
  }
  return byName;
}

bool walkRecords(const BlockReader& read, Extent root, IsoDir* rootDir, bool byRockRidge,
                 const NameLookup& lookup, const DirectoryVisitor& visit) {
  return Walk{read, byRockRidge, lookup, visit}.directory(root, rootDir, 0);
}

}  // namespace mkisofs
