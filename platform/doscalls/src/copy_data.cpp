#include "copy_data.h"

#include <unistd.h>

#include <cerrno>

#include "doscalls/errors.h"

namespace {

// Large enough that one call moves a whole file in most cases; the kernel
// caps a call at just under 2 GiB anyway.
constexpr std::size_t kKernelChunk = std::size_t{1} << 30;
constexpr std::size_t kBufferSize = std::size_t{256} << 10;

// The in-kernel copy is not to be had between these two files' file systems
// (or for files like these): the same will hold for the other files.
bool kernelCopyUnsupported(int error) {
  return error == EXDEV || error == ENOSYS || error == EOPNOTSUPP || error == EINVAL;
}

// The target side is out of room: going through the buffer would only
// fail again.
bool targetIsFull(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; }

}  // namespace

APIRET dos::DataCopier::copy(int from, int to, dev_t sourceDevice, bool append) {
  const bool tryKernel = !append && !(kernelCopyFailed_ && failedDevice_ == sourceDevice);
  if (tryKernel) {
    bool fallBack = false;
    const APIRET result = copyInKernel(from, to, sourceDevice, &fallBack);
    if (!fallBack) return result;
  }
  return copyThroughBuffer(from, to);
}

APIRET dos::DataCopier::copyInKernel(int from, int to, dev_t sourceDevice, bool* fallBack) {
  bool copiedAny = false;
  for (;;) {
    const ssize_t count = copy_file_range(from, nullptr, to, nullptr, kKernelChunk, 0);
    if (count > 0) {
      copiedAny = true;
      continue;
    }
    if (count == 0) {
      // Nothing at all: an empty file, or a pseudo file system whose files
      // the in-kernel copy sees as empty; read() tells which.
      *fallBack = !copiedAny;
      return kNoError;
    }
    const int error = errno;
    if (error == EINTR) continue;
    if (targetIsFull(error)) return ResultFromErrno(error, kErrorWriteFault);
    if (kernelCopyUnsupported(error)) {
      kernelCopyFailed_ = true;
      failedDevice_ = sourceDevice;
    }
    // Any other failure (EIO, ...) is met again by read() or write(), which
    // tell which side it was.
    *fallBack = true;
    return kNoError;
  }
}

APIRET dos::DataCopier::copyThroughBuffer(int from, int to) {
  if (buffer_.empty()) buffer_.resize(kBufferSize);
  for (;;) {
    const ssize_t count = read(from, buffer_.data(), buffer_.size());
    if (count == 0) return kNoError;
    if (count < 0) {
      if (errno == EINTR) continue;
      return ResultFromErrno(errno, kErrorReadFault);
    }
    const APIRET written = writeAll(to, buffer_.data(), static_cast<std::size_t>(count));
    if (written != kNoError) return written;
  }
}

APIRET dos::DataCopier::writeAll(int to, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = write(to, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return ResultFromErrno(errno, kErrorWriteFault);
    }
    if (written == 0) return kErrorWriteFault;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return kNoError;
}
