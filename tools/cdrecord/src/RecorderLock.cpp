/*
 * Holds an exclusive flock from construction to destruction by keeping its descriptor open.
 */
#include "RecorderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "RecorderError.h"

namespace cdrecord {

RecorderLock::RecorderLock(const std::string& path, int openFlags, const std::string& recorder) {
  fd_ = ::open(path.c_str(), openFlags | O_CLOEXEC, 0644);
  if (fd_ < 0) ThrowSystemError("Cannot open \"" + path + "\" of the recorder " + recorder);
  // LOCK_NB makes a held lock fail at once instead of waiting for the other job.
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
  // Saved because close() may change errno. The descriptor is closed by hand, since the destructor
  // does not run when a constructor throws.
  int error = errno;
  ::close(fd_);
  fd_ = -1;
  if (error == EWOULDBLOCK) throw RecorderError(BusyMessage(recorder));
  errno = error;
  ThrowSystemError("Cannot lock \"" + path + "\" of the recorder " + recorder);
}

RecorderLock::~RecorderLock() {
  if (fd_ >= 0) ::close(fd_);
}

std::string BusyMessage(const std::string& recorder) {
  return "The recorder " + recorder +
         " is busy: another job is using it. Wait until that job has ended, then start this one again.";
}

}  // namespace cdrecord
