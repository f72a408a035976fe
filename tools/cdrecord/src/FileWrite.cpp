/*
 * Repeats write() until the whole buffer is out, since one call may take only part of it.
 */
#include "FileWrite.h"

#include <unistd.h>

#include <cerrno>

#include "RecorderError.h"

namespace cdrecord {

void WriteAll(int fd, const void* data, std::size_t size, const std::string& failure) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t done = ::write(fd, bytes, size);
    if (done < 0 && errno == EINTR) continue;
    // A write that returns 0 sets no errno, so a reason is supplied for the message.
    if (done == 0) errno = ENOSPC;
    if (done <= 0) ThrowSystemError(failure);
    bytes += done;
    size -= static_cast<std::size_t>(done);
  }
}

}  // namespace cdrecord
