// Texts made from a disc's state: the table of contents that -toc prints, and
// the cue sheet kept beside the track files. Pure functions; lines end in LF.
#pragma once

#include <string>

#include "DiscState.h"

namespace cdrecord {

std::string FormatTableOfContents(const DiscState& state);
// The sessions and tracks only (the second part of the table of contents).
std::string FormatTrackList(const DiscState& state);

// One FILE entry per track, naming its track file.
std::string FormatCueSheet(const DiscState& state);

// "mm:ss:ff" of a sector address, counted as a player does: 150 frames of
// lead-in before sector 0, 75 frames a second.
std::string FormatMsf(std::uint32_t lba);

}  // namespace cdrecord
