// Event semaphores (within one process).
//
// A semaphore is posted (DosPostEventSem), waited on, and reset; reset
// returns the number of posts since the last reset. A call on the zero
// handle or on a closed handle fails with kErrorInvalidHandle.
#pragma once

#include "doscalls/types.h"

namespace dos {
inline constexpr ULONG kSemShared = 0x01;
inline constexpr ULONG kSemIndefiniteWait = 0xFFFFFFFFu;
}  // namespace dos

// name must be null (unnamed); attributes may hold kSemShared; initialState
// non-zero creates the semaphore posted.
APIRET DosCreateEventSem(const char* name, HEV* handle, ULONG attributes, ULONG initialState);
APIRET DosCloseEventSem(HEV handle);
// Returns 0 once the semaphore is posted (at once when it is); a timeout of
// kSemIndefiniteWait waits without limit. Returns kErrorInterrupt when the
// wait was interrupted (DosInterruptEventSem).
APIRET DosWaitEventSem(HEV handle, ULONG timeoutMs);
APIRET DosPostEventSem(HEV handle);
APIRET DosResetEventSem(HEV handle, ULONG* postCount);

namespace dos {
// Makes the next (or the current) wait on the semaphore return
// kErrorInterrupt instead of waiting; the semaphore stays open. A device
// stand-in uses it to report a failed completion.
APIRET DosInterruptEventSem(HEV handle);
}  // namespace dos
