/*
 * Ends the process on a watched signal after removing the temporary image and logging one line.
 * The handler may not allocate or format, so watchInterruptions() prepares every line beforehand
 * and the other functions only set flags and a fixed path buffer for it to read.
 */
#include "Interruption.h"

#include <unistd.h>

#include <array>
#include <csignal>
#include <cstring>

namespace mkisofs {
namespace {

struct Watched {
  int signal;
  const char* name;
  std::array<char, 128> lines[2];  // whole, partial
};

std::array<Watched, 3> gWatched{{{SIGINT, "SIGINT", {}}, {SIGTERM, "SIGTERM", {}},
                                 {SIGHUP, "SIGHUP", {}}}};
int gLogFd = 2;
volatile std::sig_atomic_t gImageStarted = 0;
std::array<char, 4096> gTemporary{};
volatile std::sig_atomic_t gHaveTemporary = 0;

void writeAll(int fd, const char* text) {
  std::size_t left = std::strlen(text);
  while (left > 0) {
    const ssize_t done = ::write(fd, text, left);
    // Gives up on any failure, as the process is about to end anyway.
    if (done <= 0) return;
    text += done;
    left -= static_cast<std::size_t>(done);
  }
}

// Only async-signal-safe calls here.
extern "C" void interrupted(int signal) {
  if (gHaveTemporary != 0) unlink(gTemporary.data());
  for (const Watched& watched : gWatched) {
    if (watched.signal == signal) writeAll(gLogFd, watched.lines[gImageStarted != 0 ? 1 : 0].data());
  }
  // With the default action restored, the raised signal ends the process, so the parent sees a
  // death by signal, not an exit code.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// Cuts to 127 characters, leaving room for the final null.
void keep(std::array<char, 128>& to, const std::string& line) {
  const std::size_t size = std::min(line.size(), to.size() - 1);
  std::memcpy(to.data(), line.data(), size);
  to[size] = '\0';
}

}  // namespace

std::string interruptionLine(const std::string& signalName, bool partial) {
  return "mkisofs.exe: error: interrupted by " + signalName + "; " +
         (partial ? "the image on standard output is incomplete" : "no image was written") + "\n";
}

void watchInterruptions(int logFd) {
  gLogFd = logFd;
  for (Watched& watched : gWatched) {
    keep(watched.lines[0], interruptionLine(watched.name, false));
    keep(watched.lines[1], interruptionLine(watched.name, true));
    // Installed last, once this signal's lines are ready.
    std::signal(watched.signal, interrupted);
  }
}

void noteImageStarted() { gImageStarted = 1; }

void rememberTemporary(const std::string& path) {
  // The flag stays down during the copy, and also when the path does not fit.
  gHaveTemporary = 0;
  if (path.size() >= gTemporary.size()) return;
  std::memcpy(gTemporary.data(), path.c_str(), path.size() + 1);
  gHaveTemporary = 1;
}

void forgetTemporary() { gHaveTemporary = 0; }

}  // namespace mkisofs
