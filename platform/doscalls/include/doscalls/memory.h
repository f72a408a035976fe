// Memory objects.
#pragma once

#include "doscalls/types.h"

namespace dos {
inline constexpr ULONG kPagRead = 0x0001;
inline constexpr ULONG kPagWrite = 0x0002;
inline constexpr ULONG kPagExecute = 0x0004;
inline constexpr ULONG kPagCommit = 0x0010;
inline constexpr ULONG kObjTile = 0x0040;
}  // namespace dos

// Allocates size bytes, zero-filled, committed at once (the flags must ask
// for commit and read/write). Results: 0; kErrorInvalidParameter for a size
// of 0 or unknown flags; kErrorNotEnoughMemory.
APIRET DosAllocMem(void** base, ULONG size, ULONG flags);
// Frees what DosAllocMem gave. Anything else (null, never allocated, freed
// already) fails with kErrorInvalidAddress.
APIRET DosFreeMem(void* base);

namespace dos {

// The 16:16 form of a flat address: selector in the high word, offset in
// the low word. No real selector exists: the value identifies the address
// in a table of this layer, and Dos1616ToFlat gives the address back.
ULONG DosFlatTo1616(const void* address);
// Returns null for a value that no conversion gave.
void* Dos1616ToFlat(ULONG address1616);

}  // namespace dos
