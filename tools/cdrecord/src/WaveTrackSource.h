// Audio tracks: a wave file read with libsndfile, delivered as CD-DA bytes
// (16-bit little-endian stereo samples; swab: big-endian).
#pragma once

#include <memory>
#include <string>

#include "TrackSource.h"

namespace cdrecord {

// Throws RecorderError when the file cannot be read as sound, or when it is
// not 16-bit stereo at 44.1 kHz; JobStopped when it holds no samples. Its
// reads stop the job when fewer samples arrive than the file held at open.
std::unique_ptr<TrackSource> OpenWaveTrack(const std::string& path, bool swab);

}  // namespace cdrecord
