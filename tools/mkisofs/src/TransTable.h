// TRANS.TBL: in every directory a table from each ISO 9660 name to the
// original name.
#pragma once

#include "DirectoryRecords.h"
#include "Options.h"

#include <libisofs/libisofs.h>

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

// Gives every directory of image its TRANS.TBL. The ISO names are only known
// once libisofs has laid out the image, so a first run with empty tables
// produces the directory records, which are read back (through their Rock
// Ridge names) up to the last directory; then the tables get their text.
// Fills originals with what that run showed. Returns an empty text on
// success, else why it failed.
std::string writeTransTables(IsoImage* image, const Options& options,
                             OriginalPaths& originals);

}  // namespace mkisofs
