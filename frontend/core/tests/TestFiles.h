// Small helpers of the front-end's tests: a file's bytes, what a command
// prints, waiting for the job session last started to end, and what the
// argument probe wrote.
#pragma once

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "JobSessions.h"

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// What a command prints on its standard output.
inline std::string Output(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 4096> buffer{};
    while (const std::size_t count = fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), count);
    pclose(pipe);
  }
  return output;
}

// Waits, with a generous bound so that a fault fails instead of hanging,
// until the session last started has ended.
inline bool EndsEventually() {
  for (int i = 0; i < 6000 && SessionRunning(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return !SessionRunning();
}

// The arguments that the probe wrote, one "arg:" line of hex bytes each.
inline std::vector<std::string> ProbeArguments(const std::string& log) {
  std::vector<std::string> arguments;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("arg:", 0) != 0) continue;
    std::string value;
    for (std::size_t i = 4; i + 1 < line.size(); i += 2) value += static_cast<char>(std::stoi(line.substr(i, 2), nullptr, 16));
    arguments.push_back(value);
  }
  return arguments;
}
