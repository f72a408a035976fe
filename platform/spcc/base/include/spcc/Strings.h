// Routines of the class library's string lists.
#pragma once

#include <string>

namespace spcc {

// The name part of a list entry: the entry cut before its first "=", the
// whole entry when it has none.
std::string GetNamePart(const std::string& entry);

// The text as a short string shows it: its first 255 characters.
std::string ShortString(const std::string& text);

}  // namespace spcc
