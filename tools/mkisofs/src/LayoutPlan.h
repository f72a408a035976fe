// The image as libisofs lays it out: the blocks in front of the file
// contents, and where each file's contents go.
#pragma once

#include "Options.h"
#include "TransTable.h"

// libisofs.h needs the fixed-width integer types declared first.
#include <cstdint>

#include <libisofs/libisofs.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace mkisofs {

struct Placement {
  std::uint32_t block = 0;
  std::uint32_t size = 0;
  IsoStream* stream = nullptr;  // owned by the image's file node
};

struct Layout {
  std::vector<std::uint8_t> metadata;  // every block in front of the contents
  std::vector<Placement> files;        // in block order, none overlapping
  std::int64_t total = 0;              // bytes
};

// The layout, or none when the records do not give one we can trust (the
// caller then lets libisofs stream the whole image); error is set when the
// image cannot be made at all. Fatal library messages are errors; the
// others go to log.
struct LayoutResult {
  std::optional<Layout> layout;
  std::string error;
};

// Lays image out and matches its directory records to the tree's nodes:
// by Rock Ridge name, or without Rock Ridge by the ISO names as libisofs
// makes them (should those not match, by a second run with Rock Ridge,
// which gives the same ISO names). tables, when given, get their text from
// the records; when no layout can be trusted they cannot, which is an error.
LayoutResult planLayout(IsoImage* image, const Options& options, std::FILE* log,
                        TransTables* tables);

}  // namespace mkisofs
