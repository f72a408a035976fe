// How cmd.exe receives its line.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace cmd {

// The line from cmd.exe's arguments (without the program name): "/c" (or
// "/C") begins the first argument; the line is the rest of it, followed by
// any further arguments, each joined with one blank. No line without "/c".
std::optional<std::string> LineFromArguments(const std::vector<std::string>& arguments);

}  // namespace cmd
