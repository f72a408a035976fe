// Writes the image with the file contents copied by us in large pieces.
// libisofs passes every byte through its ring buffer in 2 KiB blocks, which
// costs several times the copy itself; so it only lays the image out and
// produces the directories in front of the contents (LayoutPlan.h), and we
// copy each file into the place that its directory record gives.
#pragma once

#include "ImageOutput.h"
#include "LayoutPlan.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace mkisofs {

// Writes layout to out with a progress line at every tenth. A file that
// cannot be read or whose size changed since it was added is an error.
// Returns an empty text on success, else why not.
std::string writeLayout(const Layout& layout, ImageOutput& out, std::FILE* log,
                        std::int64_t& written);

}  // namespace mkisofs
