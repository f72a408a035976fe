// Matches the directory records of an image that libisofs laid out to the
// nodes of the tree it was laid out from, one directory at a time.
#pragma once

#include "DirectoryRecords.h"

// libisofs.h needs the fixed-width integer types declared first.
#include <cstdint>

#include <libisofs/libisofs.h>

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace mkisofs {

// A directory's nodes by the name that its records give them.
using NodesByName = std::unordered_map<std::string, IsoNode*>;

// Which of dir's nodes the ISO 9660 tree holds: not those hidden from it
// (the Joliet tree's own entries).
std::vector<IsoNode*> recordedChildren(IsoDir* dir);

// By Rock Ridge name: the nodes' own names.
NodesByName nodesByOwnName(IsoDir* dir);

// By ISO 9660 name as recorded (";1" after a file's), converted and made
// unique as libisofs does with opts; nullopt when a name cannot be.
std::optional<NodesByName> nodesByIsoName(IsoDir* dir, IsoWriteOpts* opts, bool longNames);

struct MatchedRecord {
  DirectoryEntry entry;  // a relocated directory's: its own extent
  IsoNode* node;
};

// The names of a directory's records, or nullopt when they cannot be had.
using NameLookup = std::function<std::optional<NodesByName>(IsoDir* dir)>;
// Sees one directory's records with their nodes; false stops the walk.
using DirectoryVisitor = std::function<bool(IsoDir* dir, const std::vector<MatchedRecord>&)>;

// Walks the directories below root (whose node is rootDir), each before
// the ones inside it: every record but "." and ".." and those that Rock
// Ridge relocated must name a node of its kind (by its Rock Ridge name when
// byRockRidge, else by its ISO name); a relocation's placeholder stands for
// its directory. False when a record names no such node, a directory cannot
// be read, or visit says so.
bool walkRecords(const BlockReader& read, Extent root, IsoDir* rootDir, bool byRockRidge,
                 const NameLookup& lookup, const DirectoryVisitor& visit);

}  // namespace mkisofs
