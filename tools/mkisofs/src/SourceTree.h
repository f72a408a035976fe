// Reads the source directory into the image's tree. The nodes are those
// that libisofs' iso_tree_add_dir_rec() makes (the same attributes, the same
// kind of file streams with the same identities), so the image does not
// change; but each entry costs one fstatat() relative to its directory,
// where the library walks the whole path several times and reads the ACLs
// of every file even when told to ignore them.
#pragma once

#include "Options.h"

// libisofs.h needs the fixed-width integer types declared first.
#include <cstdint>

#include <libisofs/libisofs.h>

#include <string>
#include <vector>

namespace mkisofs {

// Adds everything below the directory source (an absolute path) to the
// root of image: without options.includeAll no hidden entries (names
// beginning with "."), without options.rockRidge no symbolic links and
// special files (their image paths are added to leftOut, depth first in
// name order). Entries with an access ACL, symbolic links and special files
// are made by libisofs itself, as before. Returns an empty text on success,
// else why not; a file that cannot be read is an error. Not thread-safe.
std::string addSourceTree(IsoImage* image, const std::string& source, const Options& options,
                          std::vector<std::string>& leftOut);

}  // namespace mkisofs
