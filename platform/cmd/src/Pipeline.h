// Running a read line: the commands of one pipe, each with its redirection.
#pragma once

#include <string>
#include <vector>

#include "cmd/CommandLine.h"

namespace cmd {

inline constexpr int kExitNotFound = 127;
inline constexpr int kExitCannotRun = 126;
inline constexpr int kExitBadLine = 1;

// Runs the commands, each command's output into the next one's input, and
// waits for all of them. Programs are found by FindProgram (ownDir is
// cmd.exe's directory). Before anything starts, every ">" target is created
// or truncated (its name matched without regard to letter case) and every
// program is looked for; when a target cannot be opened or a program is not
// found, nothing runs: the reason goes to standard error, and a "program
// not found" also into that command's target, where the user reads the
// job's log. Results: the last command's exit code (128 + the signal when a
// signal ended it); kExitNotFound; kExitCannotRun (a target could not be
// opened or a program could not be started).
int RunPipeline(const std::vector<Command>& commands, const std::string& ownDir);

}  // namespace cmd
