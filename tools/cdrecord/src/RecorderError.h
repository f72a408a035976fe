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

// The job could not go on: a track does not hold what it should, or the job
// was interrupted. what() says why, not what became of the disc: the
// recorder that catches it adds that, since it alone knows.
class JobStopped : public RecorderError {
 public:
  using RecorderError::RecorderError;
};

// A library's message as the end of one of ours: trailing blanks, commas
// and periods dropped, one period added.
std::string AsSentence(std::string text);

// A failed system call: the message followed by the system's reason.
[[noreturn]] void ThrowSystemError(const std::string& message);

}  // namespace cdrecord
