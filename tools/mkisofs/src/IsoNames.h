// The ISO 9660 names that libisofs gives the entries of one directory when
// names meet: pure text, so that the records of an image without Rock Ridge
// can be matched to their files without a second run of the library.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace mkisofs {

struct IsoName {
  std::string name;  // without the version ";1"
  bool directory = false;
};

// The longest name: a file's includes the dot and extension.
struct NameLimits {
  std::size_t file;
  std::size_t directory;
};

// Level 1: 8.3 files and 8-character directories; level 2: 31 each.
NameLimits nameLimits(bool longNames);

// Makes the names unique as libisofs does (ecma119_tree.c, mangle_single_dir
// of version 1.5): names holds the converted names in the order of the
// directory's nodes (by original name). Equal names, in that order, are
// numbered with the fewest digits that serve, the digits taking the place
// of the name's last characters (before the extension of a file), skipping
// numbers whose name is taken. False where libisofs gives up (ten million
// equal names, or an extension that leaves no room).
bool mangleNames(std::vector<IsoName>& names, NameLimits limits);

}  // namespace mkisofs
