// Test seam: when the environment variable kRecordFileVariable names a file,
// the router appends to it every request block it receives, as the 192 bytes
// the caller handed over (before the router answers).
#pragma once

#include <cstdint>

namespace aspirouter {

inline constexpr const char* kRecordFileVariable = "TOLVANE_SCSI_RECORD";

class RequestRecorder {
 public:
  // Opens the file that the environment names, if any.
  RequestRecorder();
  ~RequestRecorder();
  RequestRecorder(const RequestRecorder&) = delete;
  RequestRecorder& operator=(const RequestRecorder&) = delete;

  void record(const std::uint8_t* block);

 private:
  int file_ = -1;
};

}  // namespace aspirouter
