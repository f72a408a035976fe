/*
 * Turns three signals into a flag that the job polls. The handler only notes the number and ends
 * standard input; StopIfInterrupted() throws later, from ordinary code, where unwinding can clean
 * up.
 */
#include "Interrupt.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>
#include <utility>

#include "RecorderError.h"

namespace cdrecord {
namespace {

const std::pair<int, const char*> kSignals[] = {{SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}};

volatile std::sig_atomic_t g_signal = 0;
int g_nullInput = -1;

// Only async-signal-safe calls belong here. errno is restored because the interrupted code may be
// about to read its own value.
void OnInterrupt(int signal) {
  int savedErrno = errno;
  g_signal = signal;
  if (g_nullInput >= 0) ::dup2(g_nullInput, STDIN_FILENO);
  errno = savedErrno;
}

sigset_t InterruptSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const auto& [signal, name] : kSignals) sigaddset(&set, signal);
  return set;
}

std::string SignalName(int signal) {
  for (const auto& [number, name] : kSignals)
    if (number == signal) return name;
  return "signal " + std::to_string(signal);
}

}  // namespace

void CatchInterrupts() {
  // Opened in advance so that the handler needs only dup2; if this fails, the handler leaves
  // standard input alone.
  g_nullInput = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  // Keeps the three signals from interrupting each other's handler.
  action.sa_mask = InterruptSet();
  action.sa_flags = 0;  // no SA_RESTART: a blocked read returns
  for (const auto& [signal, name] : kSignals) ::sigaction(signal, &action, nullptr);
}

int InterruptSignal() { return g_signal; }

void StopIfInterrupted() {
  if (int signal = g_signal; signal != 0) throw JobStopped("Interrupted by " + SignalName(signal) + ".");
}

InterruptsHeld::InterruptsHeld() {
  sigset_t set = InterruptSet();
  ::pthread_sigmask(SIG_BLOCK, &set, &previous_);
}

// Restores the earlier mask instead of unblocking, so holds can nest. A signal that waited is
// delivered once the mask allows it.
InterruptsHeld::~InterruptsHeld() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

}  // namespace cdrecord
