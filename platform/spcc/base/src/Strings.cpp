/*
 * Cuts strings: up to the first '=', or to 255 bytes.
 */
#include "spcc/Strings.h"

namespace spcc {

std::string GetNamePart(const std::string& entry) { return entry.substr(0, entry.find('=')); }

std::string ShortString(const std::string& text) { return text.substr(0, 255); }

}  // namespace spcc
