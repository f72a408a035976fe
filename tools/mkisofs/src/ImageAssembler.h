// Writes the image with the file contents copied by us in large pieces.
// libisofs passes every byte through its ring buffer in 2 KiB blocks, which
// costs several times the copy itself; so it only lays the image out and
// produces the directories in front of the contents, and we copy each file
// into the place that its directory record gives.
#pragma once

#include "ImageOutput.h"
#include "Options.h"

#include "BurnSource.h"
#include "DirectoryRecords.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace mkisofs {

struct Placement {
  std::uint32_t block = 0;
  std::uint32_t size = 0;
  IsoStream* stream = nullptr;  // owned by the image's file node
  std::string path;             // the file's path in the image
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
// alsoVisit, when set, sees every entry of the run that has the original
// names (the translation tables are filled from it).
LayoutResult planLayout(IsoImage* image, const Options& options, std::FILE* log,
                        const TreeVisitor& alsoVisit);

// Writes layout to out with a progress line at every tenth. A file that
// cannot be read or whose size changed since it was added is an error.
// Returns an empty text on success, else why not.
std::string writeLayout(const Layout& layout, ImageOutput& out, std::FILE* log,
                        std::int64_t& written);

}  // namespace mkisofs
