// One job at a time on a recorder: an exclusive lock (flock) on an open
// descriptor of what holds the recorder's disc. The kernel drops it when the
// process ends, however it ends, so a killed job never leaves it behind.
#pragma once

#include <string>

namespace cdrecord {

class RecorderLock {
 public:
  // Opens path with the flags and locks it. recorder names the recorder in
  // the message. Throws RecorderError: that the recorder is busy when
  // another job holds the lock, else why path cannot be opened.
  RecorderLock(const std::string& path, int openFlags, const std::string& recorder);
  ~RecorderLock();
  RecorderLock(const RecorderLock&) = delete;
  RecorderLock& operator=(const RecorderLock&) = delete;

 private:
  int fd_ = -1;
};

// "The recorder dev=0,4,0 is busy: ..." with what to do.
std::string BusyMessage(const std::string& recorder);

}  // namespace cdrecord
