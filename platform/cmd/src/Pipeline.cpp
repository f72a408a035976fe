// Running the commands of a line (Pipeline.h).
#include "Pipeline.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "ProgramSearch.h"
#include "doscalls/files.h"

extern char** environ;

namespace cmd {
namespace {

struct Prepared {
  std::string program;  // the file to run; empty when not found
  int output = -1;      // the opened ">" target, or -1
};

void Say(int fd, const std::string& text) {
  const std::string line = "cmd.exe: " + text + "\r\n";
  if (write(fd, line.data(), line.size()) < 0) return;  // nobody to tell
}

int OpenTarget(const std::string& name) {
  return open(dos::DosResolvePath(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}

// Opens the targets and finds the programs; false when anything is missing,
// after saying what. *code receives the exit code for that case.
bool Prepare(const std::vector<Command>& commands, const std::string& ownDir, std::vector<Prepared>& prepared,
             int* code) {
  const char* searchPath = std::getenv("PATH");
  bool ready = true;
  for (const Command& command : commands) {
    Prepared item;
    if (command.output) {
      item.output = OpenTarget(*command.output);
      if (item.output < 0) {
        Say(2, "cannot write \"" + *command.output + "\": " + std::strerror(errno));
        ready = false;
        *code = kExitCannotRun;
      }
    }
    item.program = FindProgram(command.words.front(), ownDir, searchPath != nullptr ? searchPath : "");
    if (item.program.empty()) {
      const std::string message = "program not found: " + command.words.front() +
                                  " (looked in the current directory, in cmd.exe's directory and on PATH)";
      Say(2, message);
      if (item.output >= 0) Say(item.output, message);
      ready = false;
      *code = kExitNotFound;
    }
    prepared.push_back(item);
  }
  return ready;
}

pid_t Start(const Command& command, const Prepared& item, int input, int output) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (input >= 0) posix_spawn_file_actions_adddup2(&actions, input, 0);
  if (output >= 0) posix_spawn_file_actions_adddup2(&actions, output, 1);
  std::vector<char*> argv;
  std::vector<std::string> words = command.words;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int error = posix_spawn(&pid, item.program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    Say(2, "cannot run " + command.words.front() + ": " + std::strerror(error));
    return -1;
  }
  return pid;
}

int ExitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return kExitCannotRun;
}

int WaitFor(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return kExitCannotRun;
  }
  return ExitCodeOf(status);
}

void CloseAll(const std::vector<Prepared>& prepared) {
  for (const Prepared& item : prepared) {
    if (item.output >= 0) close(item.output);
  }
}

}  // namespace

int RunPipeline(const std::vector<Command>& commands, const std::string& ownDir) {
  std::vector<Prepared> prepared;
  int code = 0;
  if (!Prepare(commands, ownDir, prepared, &code)) {
    CloseAll(prepared);
    return code;
  }
  std::vector<pid_t> started;
  int input = -1;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    int pipeEnds[2] = {-1, -1};
    const bool last = i + 1 == commands.size();
    if (!last && pipe2(pipeEnds, O_CLOEXEC) != 0) break;
    const int output = prepared[i].output >= 0 ? prepared[i].output : pipeEnds[1];
    started.push_back(Start(commands[i], prepared[i], input, output));
    if (input >= 0) close(input);
    if (pipeEnds[1] >= 0) close(pipeEnds[1]);
    input = pipeEnds[0];
  }
  if (input >= 0) close(input);
  CloseAll(prepared);
  code = kExitCannotRun;
  for (std::size_t i = 0; i < started.size(); ++i) {
    const int result = started[i] > 0 ? WaitFor(started[i]) : kExitCannotRun;
    if (i + 1 == commands.size()) code = result;
  }
  return code;
}

}  // namespace cmd
