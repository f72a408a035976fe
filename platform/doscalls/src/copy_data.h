// The contents of one file copied to another, for the tree copy.
#pragma once

#include <sys/types.h>

#include <vector>

#include "doscalls/types.h"

namespace dos {

// Copies file contents, in the kernel where it can (copy_file_range) and
// through a buffer of its own where it cannot. One object serves a whole
// tree copy: the buffer is made once, and a source file system on which the
// in-kernel copy failed is not tried again. Not for use by two threads.
class DataCopier {
 public:
  // Copies from's contents, from its current offset to its end (read until
  // end of file, whatever its size said), to `to` at its offset. append:
  // to was opened with O_APPEND. Results: 0; for a failed read the read
  // side's code (kErrorReadFault, kErrorAccessDenied, ...), for a failed
  // write the write side's (kErrorDiskFull, kErrorWriteFault, ...).
  APIRET copy(int from, int to, dev_t sourceDevice, bool append);

 private:
  // Copies in the kernel; *fallBack tells the caller to go on through the
  // buffer from the current offsets.
  APIRET copyInKernel(int from, int to, dev_t sourceDevice, bool* fallBack);
  APIRET copyThroughBuffer(int from, int to);
  APIRET writeAll(int to, const char* data, std::size_t size);

  std::vector<char> buffer_;
  bool kernelCopyFailed_ = false;
  dev_t failedDevice_ = 0;
};

}  // namespace dos
