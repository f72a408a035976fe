// Splitting one line of a bus file into words.
#pragma once

#include <string>
#include <vector>

namespace aspirouter {

// The words of one line: blanks separate them, "#" outside double quotes
// ends the line, and double quotes group blanks into a word (the quotes are
// dropped). Throws std::invalid_argument for a quote that is not closed.
std::vector<std::string> SplitBusFileLine(const std::string& line);

}  // namespace aspirouter
