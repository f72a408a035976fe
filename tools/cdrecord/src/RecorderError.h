// The one error of the recorder: what() is the message for the log, a whole
// sentence that says what failed and what to do. The program prints it and
// exits non-zero; no job step that throws it has changed the disc.
#pragma once

#include <stdexcept>
#include <string>

namespace cdrecord {

class RecorderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A library's message as the end of one of ours: trailing blanks, commas
// and periods dropped, one period added.
std::string AsSentence(std::string text);

// A failed system call: the message followed by the system's reason.
[[noreturn]] void ThrowSystemError(const std::string& message);

}  // namespace cdrecord
