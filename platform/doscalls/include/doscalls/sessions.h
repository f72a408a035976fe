// Sessions: programs started as separate, hidden background jobs.
//
// A session is a process of its own group and POSIX session (no terminal,
// no window), standard input from /dev/null, standard output and error
// discarded unless the program redirects them itself. It inherits the
// caller's environment and current directory but none of its open files.
// The caller never waits: DosSetSession tells whether the session's process
// still exists. Ended sessions are reaped by the next DosStartSession or
// DosSetSession, so they do not linger. Nothing is killed when the caller
// ends. Safe to call from any thread; the front-end uses one.
#pragma once

#include "doscalls/types.h"

// The start record. Fields in their record order; texts are zero-terminated
// and owned by the caller for the duration of the call.
struct STARTDATA {
  USHORT Length = 0;       // size of the record as the caller knows it (60)
  USHORT Related = 0;      // 1: a child session of the caller
  USHORT FgBg = 0;         // 0: foreground, 1: background
  USHORT TraceOpt = 0;     // 0: no tracing
  const char* PgmTitle = nullptr;
  // The program. A name without "/" is found in the program directory (the
  // directory of the running program file); a name with "/" is used as it is.
  const char* PgmName = nullptr;
  // The parameter text: handed to the program as its one argument.
  const char* PgmInputs = nullptr;
  const char* TermQ = nullptr;        // must be null: no termination queue
  const char* Environment = nullptr;  // must be null: the environment is inherited
  USHORT InheritOpt = 0;              // the environment is inherited whatever it says
  USHORT SessionType = 0;
  const char* IconFile = nullptr;
  ULONG PgmHandle = 0;
  USHORT PgmControl = 0;  // no window exists, so invisible / minimized hold always
  USHORT InitXPos = 0;
  USHORT InitYPos = 0;
  USHORT InitXSize = 0;
  USHORT InitYSize = 0;
  USHORT Reserved = 0;
  char* ObjectBuffer = nullptr;  // receives the program name that failed to start
  ULONG ObjectBuffLen = 0;
};

// The status record; only "leave unchanged" (0) means anything here, since
// a session has no window to select or bind.
struct STATUSDATA {
  USHORT Length = 0;     // 6
  USHORT SelectInd = 0;  // 0: unchanged
  USHORT BondInd = 0;    // 0: unchanged
};

namespace dos {
inline constexpr USHORT kSessionForeground = 0;
inline constexpr USHORT kSessionBackground = 1;
}  // namespace dos

// Starts a session. On success *sessionId receives its id (a small number,
// never 0) and *processId the process id of its program; the result is 0,
// or kErrorSmgStartInBackground (457) for a start in the background: both
// mean the session runs. Other results mean nothing was started:
// kErrorInvalidParameter (a missing record, id pointer or program name, a
// termination queue or environment given), kErrorFileNotFound (no such
// program; its name is written into ObjectBuffer, cut to fit, when given),
// kErrorNotEnoughMemory (the process could not be created).
APIRET DosStartSession(const STARTDATA* startData, ULONG* sessionId, PID* processId);

// Answers 0 while the session's program still runs; kErrorSmgInvalidSessionId
// for id 0, kErrorSmgSessionNotFound for an id that names no running
// session (never started, or ended), kErrorInvalidParameter for a missing
// record. Changes nothing about the session.
APIRET DosSetSession(ULONG sessionId, const STATUSDATA* status);
