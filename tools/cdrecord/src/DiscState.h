// The disc of the virtual recorder as a value, and its text form: the file
// "status" in the disc directory.
//
//   # comment
//   medium CD-R | CD-RW | none      (none: no disc in the drive)
//   capacity <sectors>              (2352-byte frames the disc holds)
//   tray open | closed
//   state blank | appendable | closed
//   session <n> open | closed       (then its tracks, in order)
//   track <n> data|mode2|xa1|xa2|audio <start sector> <sectors>
//
// Tracks are numbered from 1 across the disc and lie one after the other.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Job.h"

namespace cdrecord {

enum class Medium { None, CdR, CdRw };
enum class DiscStatus { Blank, Appendable, Closed };

struct DiscTrack {
  int number = 0;
  TrackMode mode = TrackMode::Data;
  std::uint32_t start = 0;
  std::uint32_t sectors = 0;
  bool operator==(const DiscTrack&) const = default;
};

struct DiscSession {
  int number = 0;
  bool open = false;
  std::vector<DiscTrack> tracks;
  bool operator==(const DiscSession&) const = default;
};

struct DiscState {
  Medium medium = Medium::CdRw;
  std::uint32_t capacity = 360000;  // 80 minutes
  bool trayOpen = false;
  DiscStatus status = DiscStatus::Blank;
  std::vector<DiscSession> sessions;

  std::uint32_t usedSectors() const;
  int nextTrackNumber() const;
  std::vector<DiscTrack> allTracks() const;
  bool operator==(const DiscState&) const = default;
};

std::string FormatDiscState(const DiscState& state);
// Throws RecorderError naming the line when the text is not a valid state.
DiscState ParseDiscState(const std::string& text);

// The name of the file that holds a track's sectors: "track01.data" for a
// data track, "track02.cdda" for an audio track.
std::string TrackFileName(const DiscTrack& track);

const char* MediumName(Medium medium);
const char* StatusName(DiscStatus status);
const char* ModeName(TrackMode mode);

}  // namespace cdrecord
