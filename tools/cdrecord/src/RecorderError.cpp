/*
 * Builds the message endings and throws the error for failed system calls.
 */
#include "RecorderError.h"

#include <cerrno>
#include <cstring>

namespace cdrecord {

std::string AsSentence(std::string text) {
  // When nothing but these characters is present, npos + 1 wraps to 0 and the whole text is
  // erased, leaving ".".
  text.erase(text.find_last_not_of(" ,.\n") + 1);
  return text + ".";
}

// Reads errno, so call it before anything else can change it.
void ThrowSystemError(const std::string& message) {
  throw RecorderError(message + ": " + AsSentence(std::strerror(errno)));
}

}  // namespace cdrecord
