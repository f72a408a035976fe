// SIGINT, SIGTERM and SIGHUP do not end the recorder on the spot: the signal
// is noted, and the job stops at its next read, write or wait with
// JobStopped, so that it can remove its temporary files, leave the disc
// unfixated and say in one line that it was interrupted.
#pragma once

#include <signal.h>

namespace cdrecord {

// Installs the handlers; once, at the start of the program. Blocking reads
// are not restarted after such a signal, and standard input then reads as
// ended, so that a job waiting on a pipe notices at once.
void CatchInterrupts();

// The signal that arrived, or 0.
int InterruptSignal();

// Throws JobStopped ("Interrupted by SIGTERM.") once a signal has arrived.
void StopIfInterrupted();

// While one lives, the three signals wait on the calling thread: for the
// steps that must not be cut in two. Not for long steps.
class InterruptsHeld {
 public:
  InterruptsHeld();
  ~InterruptsHeld();
  InterruptsHeld(const InterruptsHeld&) = delete;
  InterruptsHeld& operator=(const InterruptsHeld&) = delete;

 private:
  sigset_t previous_{};
};

}  // namespace cdrecord
