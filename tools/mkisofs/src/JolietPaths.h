// The Joliet tree holds paths of at most 240 bytes (libisofs refuses the
// whole image otherwise). Where a path would be longer, the entry is taken
// out of the Joliet tree alone and a twin with a shorter name stands in its
// place there, sharing its contents; the ISO 9660 and Rock Ridge trees keep
// every name.
#pragma once

// libisofs.h needs the fixed-width integer types declared first.
#include <cstdint>

#include <libisofs/libisofs.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace mkisofs {

inline constexpr std::size_t kJolietPathBytes = 240;

struct JolietChange {
  std::string path;  // in the image, by the entry's own names
  std::string name;  // its name in the Joliet tree; empty: left out there
};

// name cut to its first keep characters (UTF-8), its extension (the part
// from the last dot, when it is short) kept behind them.
std::string cutName(const std::string& name, std::size_t keep);

// The note that lists the changes, one line without the newline; empty
// when there are none.
std::string jolietNote(const std::vector<JolietChange>& changes);

// Gives every entry of image a Joliet path that fits, as said above; opts
// are the write options of the image. The changes, in tree order.
std::vector<JolietChange> fitJolietPaths(IsoImage* image, IsoWriteOpts* opts);

}  // namespace mkisofs
