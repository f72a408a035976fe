/*
 * Reads from a burn_source through its own function pointers, and on release cancels it before
 * dropping the reference, freeing it with the last one.
 */
#include "BurnSource.h"

#include <algorithm>
#include <cstdlib>

namespace mkisofs {

void releaseSource(burn_source* source) {
  source->cancel(source);
  if (--source->refcount < 1) {
    source->free_data(source);
    std::free(source);
  }
}

int readSource(burn_source* source, std::uint8_t* buffer, std::size_t size,
               std::int64_t left) {
  if (left <= 0) return 0;
  // With size 2048 and left 500, this asks for 500.
  const std::size_t want = std::min<std::size_t>(size, static_cast<std::size_t>(left));
  return source->read_xt(source, buffer, static_cast<int>(want));
}

}  // namespace mkisofs
