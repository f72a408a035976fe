// Small helpers of the front-end's tests: a file's bytes, and waiting for
// the job session last started to end.
#pragma once

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "JobSessions.h"

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Waits, with a generous bound so that a fault fails instead of hanging,
// until the session last started has ended.
inline bool EndsEventually() {
  for (int i = 0; i < 6000 && SessionRunning(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return !SessionRunning();
}
