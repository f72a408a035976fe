/*
 * Turns a disc state into text for people and for cue sheet readers. The table of contents is a
 * medium line followed by the track list, and both get their sector addresses through FormatMsf().
 * Lines are built with Printf() and joined as strings.
 */
#include "DiscText.h"

#include <cstdarg>
#include <cstdio>

namespace cdrecord {
namespace {

// Cuts the result at 159 characters, so use it for short fields; FormatCueSheet() joins file names
// outside it. The attribute lets the compiler check the arguments against the format.
__attribute__((format(printf, 1, 2))) std::string Printf(const char* format, ...) {
  char text[160];
  va_list values;
  va_start(values, format);
  std::vsnprintf(text, sizeof text, format, values);
  va_end(values);
  return text;
}

// The size after the slash must equal SectorSize() of the same mode, or a reader would split the
// track file wrongly.
const char* CueMode(TrackMode mode) {
  switch (mode) {
    case TrackMode::Data: return "MODE1/2048";
    case TrackMode::Mode2: return "MODE2/2336";
    case TrackMode::Xa1: return "MODE2/2048";
    case TrackMode::Xa2: return "MODE2/2324";
    case TrackMode::Audio: return "AUDIO";
  }
  return "MODE1/2048";
}

}  // namespace

// Sector 0 gives 00:02:00. Sector 16000 is frame 16150, which gives 03:35:25.
std::string FormatMsf(std::uint32_t lba) {
  std::uint32_t frames = lba + 150;
  return Printf("%02u:%02u:%02u", frames / (75 * 60), frames / 75 % 60, frames % 75);
}

std::string FormatTableOfContents(const DiscState& state) {
  return Printf("Medium %s, %u sectors, %u free; disc %s.\n", MediumName(state.medium), state.capacity,
                state.capacity - state.usedSectors(), StatusName(state.status)) +
         FormatTrackList(state);
}

std::string FormatTrackList(const DiscState& state) {
  std::vector<DiscTrack> tracks = state.allTracks();
  if (tracks.empty()) return "No tracks: the disc is blank.\n";
  std::string text = Printf("first: %d last: %d\n", tracks.front().number, tracks.back().number);
  for (const DiscSession& session : state.sessions) {
    text += Printf("session %d, %s:\n", session.number, session.open ? "open" : "closed");
    for (const DiscTrack& track : session.tracks)
      text += Printf("track: %3d lba: %9u %s %-5s %9u sectors\n", track.number, track.start,
                     FormatMsf(track.start).c_str(), ModeName(track.mode), track.sectors);
  }
  // The lead-out starts right after the last used sector, so the count of used sectors is also its
  // address.
  std::uint32_t leadOut = state.usedSectors();
  return text + Printf("track:lout lba: %9u %s\n", leadOut, FormatMsf(leadOut).c_str());
}

std::string FormatCueSheet(const DiscState& state) {
  std::string text;
  for (const DiscTrack& track : state.allTracks()) {
    text += "FILE \"" + TrackFileName(track) + "\" BINARY\n";
    text += Printf("  TRACK %02d %s\n", track.number, CueMode(track.mode));
    // Each track has a file of its own, so its index is at the start of that file.
    text += "    INDEX 01 00:00:00\n";
  }
  return text;
}

}  // namespace cdrecord
