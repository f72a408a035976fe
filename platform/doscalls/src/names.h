// Names as the layer's calls take them: whole texts, NUL bytes included, so
// that a name cut short at its first NUL byte never reaches the system (it
// would name another file than the caller's).
#pragma once

#include <string_view>

#include "doscalls/types.h"

namespace dos::detail {

inline bool HoldsNul(std::string_view name) { return name.find('\0') != std::string_view::npos; }

// kNoError for a usable name, kErrorInvalidParameter for an empty one,
// kErrorInvalidName for one that holds a NUL byte.
inline APIRET CheckName(std::string_view name) {
  if (name.empty()) return kErrorInvalidParameter;
  return HoldsNul(name) ? kErrorInvalidName : kNoError;
}

}  // namespace dos::detail
