// TRANS.TBL: in every directory a table from each ISO 9660 name to the
// original name.
#pragma once

#include "DirectoryRecords.h"

#include <libisofs/libisofs.h>

#include <unordered_map>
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

// The type letter of node's line.
char tableType(IsoNode* node);

// The tables of one image. The ISO names are only known once libisofs has
// laid the image out, but a line's length does not depend on its ISO name
// (every ISO name of level 1 or 2 fits before the column): so each table
// goes into the tree first with its final size, and gets its text once the
// image's records have shown the names. Not copyable: the tree's tables
// read from buffers that this object fills.
class TransTables {
 public:
  TransTables() = default;
  TransTables(const TransTables&) = delete;
  TransTables& operator=(const TransTables&) = delete;

  // Puts a table of the right size into every directory of image, in place
  // of any TRANS.TBL file there. Empty text on success, else why not.
  std::string reserve(IsoImage* image);

  // Writes the text of dir's table: lines in record order, the table's own
  // left out. Empty text on success, else why not (a text that does not
  // have its reserved size). A later call for dir replaces the text.
  std::string fill(IsoDir* dir, const std::vector<TableLine>& lines);

  // Empty when every table has its text, else which has none.
  std::string checkFilled() const;

 private:
  struct Slot {
    unsigned char* buffer = nullptr;  // owned by the table's stream
    std::size_t size = 0;
    bool filled = false;
  };
  std::unordered_map<IsoDir*, Slot> slots_;
};

}  // namespace mkisofs
