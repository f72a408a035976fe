// A libburn data source that reads one of our track sources, so that real
// drives get the same bytes (files, standard input, -isosize, wave files
// with -swab) as the virtual recorder.
#pragma once

#include <libburn/libburn.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "TrackSource.h"

namespace cdrecord {

// The first read that failed on libburn's write thread, for the job's own
// thread to report once the drive is idle.
class SourceFailure {
 public:
  void set(const std::string& message);
  std::optional<std::string> get() const;

 private:
  mutable std::mutex mutex_;
  std::optional<std::string> message_;
};

// The result is owned by the caller's reference (burn_source_free). A read
// that fails puts its message into *failure and cancels the write on drive
// at once, so that libburn neither pads the track nor closes the disc.
// failure must outlive the source. libburn reads it on its write thread.
burn::burn_source* MakeBurnSource(std::unique_ptr<TrackSource> source, SourceFailure* failure,
                                  burn::burn_drive* drive);

}  // namespace cdrecord
