// A track read whole before it is written: for a drive that must know every
// track's length in advance and must not start a track that could end
// early, such as standard input from the image builder.
#pragma once

#include <memory>

#include "Console.h"
#include "TrackSource.h"

namespace cdrecord {

// Reads source to its end into an unnamed temporary file in $TMPDIR (else
// /tmp), which vanishes with the process however it ends, and returns a
// source of its bytes, of known size. Shows progress as track number.
// Throws what the source throws, or RecorderError when the temporary file
// cannot be written (no room, for instance).
std::unique_ptr<TrackSource> SpoolTrack(std::unique_ptr<TrackSource> source, int number, Console& console);

}  // namespace cdrecord
