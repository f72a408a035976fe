// cmd.exe: runs the line given after "/c" and ends when its programs have
// ended, with the last one's exit code.
#include <unistd.h>

#include <string>
#include <vector>

#include "Invocation.h"
#include "Pipeline.h"
#include "cmd/CommandLine.h"
#include "doscalls/find.h"

namespace {

int Refuse(const std::string& why) {
  const std::string text = "cmd.exe: " + why + "\n";
  if (write(2, text.data(), text.size()) < 0) return cmd::kExitBadLine;
  return cmd::kExitBadLine;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const auto line = cmd::LineFromArguments(arguments);
  if (!line) return Refuse("usage: cmd.exe /c <command line>");
  const cmd::ParsedLine parsed = cmd::ParseCommandLine(*line);
  if (!parsed.ok()) return Refuse("the line is not run: " + parsed.error);
  if (parsed.commands.empty()) return 0;
  const std::string self = dos::DosProgramPath();
  return cmd::RunPipeline(parsed.commands, self.substr(0, self.rfind('/') + 1));
}
