// TRANS.TBL: in every directory a table from each ISO 9660 name to the
// original name.
#pragma once

#include "DirectoryRecords.h"

#include <libisofs/libisofs.h>

#include <map>
#include <string>
#include <vector>

namespace mkisofs {

inline constexpr const char* kTransTableName = "TRANS.TBL";

struct TableLine {
  char type = 'F';      // F file, D directory, L symbolic link, S special
  std::string isoName;  // as recorded, ";1" included
  std::string originalName;
};

// The table's text: one line a name, "<type> <ISO name>" padded to a fixed
// column, then the original name and a line feed.
std::string formatTransTable(const std::vector<TableLine>& lines);

// The tables of one image. The ISO names are only known once libisofs has
// laid the image out, but a line's length does not depend on its ISO name
// (every ISO name of level 1 or 2 fits before the column): so each table
// goes into the tree first with its final size, and gets its text once a
// run over the tree has shown the names. Not copyable: the tree's tables
// read from buffers that this object fills.
class TransTables {
 public:
  TransTables() = default;
  TransTables(const TransTables&) = delete;
  TransTables& operator=(const TransTables&) = delete;

  // Puts a table of the right size into every directory of image, in place
  // of any TRANS.TBL file there. Empty text on success, else why not.
  std::string reserve(IsoImage* image);

  // Takes one entry of a run over the tree (with original names).
  void add(IsoImage* image, const TreeItem& item);

  // Writes every table's text into place. Empty text on success, else why
  // not (a table whose text does not have its reserved size).
  std::string fill();

 private:
  struct Slot {
    unsigned char* buffer = nullptr;  // owned by the table's stream
    std::size_t size = 0;
  };
  std::map<std::string, Slot> slots_;  // directory path -> its table
  std::map<std::string, std::vector<TableLine>> lines_;
};

}  // namespace mkisofs
