// Where a track's bytes come from: an image file, standard input, or a wave
// file turned into CD-DA samples. One reader at a time; not thread-safe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "Job.h"

namespace cdrecord {

class TrackSource {
 public:
  virtual ~TrackSource() = default;
  // Fills the buffer from the front and returns the bytes given; fewer than
  // the buffer holds only at the end of the track. Throws JobStopped when
  // the track turns out not to be whole (it ended early, or a file changed
  // its size while it was read) or the job was interrupted, RecorderError
  // when it cannot be read.
  virtual std::size_t read(std::span<std::byte> buffer) = 0;
  // The track's length in bytes when it is known before reading.
  virtual std::optional<std::uint64_t> size() const = 0;
};

// Opens the track of a request: a data track from its file or, for "-", from
// standard input; an audio track from its wave file, which must hold 16-bit
// stereo samples at 44.1 kHz (swab: each sample's two bytes are swapped).
// Standard input must carry an ISO 9660 image, whose first 17 sectors are
// read here; with -isosize the track is cut to that volume. Throws
// JobStopped when the track holds no data or standard input no whole
// volume descriptor, RecorderError when the file is missing or of the
// wrong kind.
std::unique_ptr<TrackSource> OpenTrack(const TrackRequest& request, bool swab);

// How a job opens its tracks: OpenTrack, or a stand-in in tests.
using TrackOpener = std::function<std::unique_ptr<TrackSource>(const TrackRequest&, bool swab)>;

}  // namespace cdrecord
