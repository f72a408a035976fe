#include "RecorderError.h"

#include <cerrno>
#include <cstring>

namespace cdrecord {

void ThrowSystemError(const std::string& message) {
  throw RecorderError(message + ": " + std::strerror(errno) + ".");
}

}  // namespace cdrecord
