// SIGINT, SIGTERM and SIGHUP end the build with one line in the log, and
// take a named temporary image with them. Process-wide; the state that the
// handler reads is set before it can run.
#pragma once

#include <string>

namespace mkisofs {

// The line for an interrupted build; partial: part of the image already
// went to standard output.
std::string interruptionLine(const std::string& signalName, bool partial);

// From now on the three signals write their line to logFd and end the
// process as the signal would.
void watchInterruptions(int logFd);

// A part of the image has left through standard output.
void noteImageStarted();

// The temporary file that an interruption removes (at most one; a path too
// long to keep is not removed). forgetTemporary() once it is gone or named.
void rememberTemporary(const std::string& path);
void forgetTemporary();

}  // namespace mkisofs
