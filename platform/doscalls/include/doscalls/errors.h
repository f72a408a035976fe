// Result codes as reasons a user can read, and the result code of a failed
// POSIX call.
#pragma once

#include <string>

#include "doscalls/types.h"

namespace dos {

// The result code for the errno value error of a failed call. otherwise is
// the code for an errno that names no reason of its own, such as an I/O
// error: the read fault or the write fault of the side that failed.
APIRET ResultFromErrno(int error, APIRET otherwise);

// A short English reason for a result code, written to follow "failed: "
// in a log line: "the disk is full". An unknown code gives "error N".
std::string ResultReason(APIRET code);

}  // namespace dos
