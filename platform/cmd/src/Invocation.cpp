// cmd.exe's arguments (Invocation.h).
#include "Invocation.h"

namespace cmd {

std::optional<std::string> LineFromArguments(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return std::nullopt;
  const std::string& first = arguments.front();
  if (first.size() < 2 || first[0] != '/' || (first[1] != 'c' && first[1] != 'C')) return std::nullopt;
  std::string line = first.substr(2);
  for (std::size_t i = 1; i < arguments.size(); ++i) line += " " + arguments[i];
  return line;
}

}  // namespace cmd
