// Helpers of the cmd.exe tests: a temporary directory, running a program,
// and reading what the argument probe wrote.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace cmdtest {

inline const std::string kCmdExe = TOLVANE_PROGRAM_DIR "/cmd.exe";
inline const std::string kProbe = TOLVANE_TEST_DIR "/argv_probe";

class TempDir {
 public:
  TempDir() {
    char pattern[] = "/tmp/cmd test XXXXXX";
    path_ = mkdtemp(pattern);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline std::vector<std::string> Entries(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The arguments that the probe reported in its output.
inline std::vector<std::string> ProbeArguments(const std::string& output) {
  std::vector<std::string> arguments;
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("arg:", 0) != 0) continue;
    std::string value;
    for (std::size_t i = 4; i + 1 < line.size(); i += 2) {
      value += static_cast<char>(std::stoi(line.substr(i, 2), nullptr, 16));
    }
    arguments.push_back(value);
  }
  return arguments;
}

struct RunResult {
  int exitCode = -1;
  std::string errors;  // what the program wrote to standard error
};

// Runs program with args in dir (standard input /dev/null, standard output
// discarded) and waits for it. extraEnvironment entries are "NAME=value".
inline RunResult Run(const std::string& program, std::vector<std::string> args, const std::string& dir,
                     const std::vector<std::string>& extraEnvironment = {}) {
  char errorPattern[] = "/tmp/cmd-test-stderr-XXXXXX";
  const int errorFd = mkstemp(errorPattern);
  const std::string errorFile = errorPattern;
  std::vector<char*> argv;
  std::string argv0 = program;
  argv.push_back(argv0.data());
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<std::string> environment = extraEnvironment;
  for (char** e = environ; *e != nullptr; ++e) environment.push_back(*e);
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, errorFd, 2);
  pid_t pid = -1;
  RunResult result;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  close(errorFd);
  result.errors = ReadFile(errorFile);
  std::filesystem::remove(errorFile);
  return result;
}

// Runs cmd.exe "/c line" in dir.
inline RunResult RunLine(const std::string& line, const std::string& dir,
                         const std::vector<std::string>& extraEnvironment = {}) {
  return Run(kCmdExe, {"/c " + line}, dir, extraEnvironment);
}

}  // namespace cmdtest
