// Reading the image stream that libisofs produces.
#pragma once

// libisofs.h needs the fixed-width integer types declared first.
#include <cstdint>

#include <libisofs/libisofs.h>

namespace mkisofs {

// Cancels the generator and drops our reference to source.
void releaseSource(burn_source* source);

// Reads up to size bytes, fewer only at the end of the image. libisofs
// drops a short last piece, so never ask beyond the announced end: left is
// what remains of the image. Returns the bytes read, or -1 on failure.
int readSource(burn_source* source, std::uint8_t* buffer, std::size_t size,
               std::int64_t left);

}  // namespace mkisofs
