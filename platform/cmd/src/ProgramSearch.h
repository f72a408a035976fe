// cmd.exe's program search.
#pragma once

#include <string>

namespace cmd {

// The file that runs for a program name. A name with "/" names its file
// itself; a name without is looked for in the current directory, then in
// ownDir (cmd.exe's own directory, ending with "/"), then in each directory
// of searchPath (colon-separated, empty entries skipped). Each candidate's
// name is matched without regard to letter case (an existing "CDRECORD.EXE"
// serves "cdrecord.exe"). Only an executable regular file counts. Returns
// the path to run, or an empty text when nothing is found.
std::string FindProgram(const std::string& name, const std::string& ownDir, const std::string& searchPath);

}  // namespace cmd
