/*
 * Turns command-line words into a Job in one pass, then checks the result as a whole. ParseWord()
 * tries the flag table, then the options with a value, then takes the word as a track. The current
 * data mode lives in ParseState and is copied into each track as it is met, so the order of the
 * words matters for modes but not for the final checks.
 */
#include "Job.h"

#include <charconv>
#include <functional>
#include <utility>

#include "RecorderError.h"

namespace cdrecord {
namespace {

struct ParseState {
  Job job;
  TrackMode mode = TrackMode::Data;
  bool isoSize = false;
  bool addressSeen = false;
};

using FlagAction = std::function<void(ParseState&)>;

// Sets both fields together so that the last mode word wins outright: after "-isosize -mode2", a
// track is Mode2 and no longer sized by its volume.
void SetDataMode(ParseState& state, TrackMode mode, bool isoSize) {
  state.mode = mode;
  state.isoSize = isoSize;
}

// Built on the first call and then reused. These words must match whole; options that carry a
// value are handled in ParseWord().
const std::vector<std::pair<std::string, FlagAction>>& Flags() {
  static const std::vector<std::pair<std::string, FlagAction>> flags = {
      {"-v", [](ParseState& s) { s.job.verbose = true; }},
      {"-dummy", [](ParseState& s) { s.job.dummy = true; }},
      {"-nofix", [](ParseState& s) { s.job.noFix = true; }},
      {"-fix", [](ParseState& s) { s.job.fix = true; }},
      {"-swab", [](ParseState& s) { s.job.swab = true; }},
      {"-toc", [](ParseState& s) { s.job.toc = true; }},
      {"-load", [](ParseState& s) { s.job.load = true; }},
      {"-reset", [](ParseState& s) { s.job.reset = true; }},
      {"-eject", [](ParseState& s) { s.job.eject = true; }},
      {"-noject", [](ParseState& s) { s.job.eject = false; }},
      {"-audio", [](ParseState& s) { SetDataMode(s, TrackMode::Audio, false); }},
      {"-data", [](ParseState& s) { SetDataMode(s, TrackMode::Data, false); }},
      {"-mode2", [](ParseState& s) { SetDataMode(s, TrackMode::Mode2, false); }},
      {"-xa1", [](ParseState& s) { SetDataMode(s, TrackMode::Xa1, false); }},
      {"-xa2", [](ParseState& s) { SetDataMode(s, TrackMode::Xa2, false); }},
      {"-isosize", [](ParseState& s) { SetDataMode(s, TrackMode::Data, true); }},
      {"-dao", [](ParseState& s) { SetDataMode(s, TrackMode::Data, false); }},
  };
  return flags;
}

std::optional<int> ParseSpeed(const std::string& text) {
  if (text.empty()) return std::nullopt;
  int speed = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), speed);
  // from_chars stops at the first character it cannot use and accepts a minus sign, so "4x" is
  // caught by the end check and "-1" by the range check.
  if (error != std::errc() || end != text.data() + text.size() || speed < 0)
    throw RecorderError("Bad speed \"" + text + "\": give -speed= a whole number such as 2, or nothing.");
  return speed;
}

BlankMode ParseBlankMode(const std::string& text) {
  static const std::vector<std::pair<std::string, BlankMode>> modes = {
      {"fast", BlankMode::Fast}, {"all", BlankMode::All},
      {"session", BlankMode::Session}, {"unclose", BlankMode::Unclose}};
  for (const auto& [name, mode] : modes)
    if (name == text) return mode;
  throw RecorderError("Unknown blank mode \"" + text + "\": use blank=fast, all, session or unclose.");
}

// Leaves value untouched when the prefix does not match. A bare "dev=" matches with an empty
// value, which ParseJob() refuses later.
bool TakeValue(const std::string& word, const std::string& prefix, std::string& value) {
  if (word.compare(0, prefix.size(), prefix) != 0) return false;
  value = word.substr(prefix.size());
  return true;
}

// "x=1.iso" matches no prefix and has no leading dash, so it is a track. "-x=1" and an empty word
// are unknown options.
void ParseWord(ParseState& state, const std::string& word) {
  for (const auto& [name, action] : Flags()) {
    if (word == name) {
      action(state);
      return;
    }
  }
  std::string value;
  if (TakeValue(word, "dev=", value)) {
    state.job.address = value;
    state.addressSeen = true;
  } else if (TakeValue(word, "-speed=", value)) {
    state.job.speed = ParseSpeed(value);
  } else if (TakeValue(word, "blank=", value)) {
    state.job.blank = ParseBlankMode(value);
  } else if (word == "-" || (!word.empty() && word[0] != '-')) {
    // A path may hold "=": only the option table's words are options.
    state.job.tracks.push_back({word, state.mode, state.isoSize});
  } else {
    throw RecorderError("Unknown option \"" + word + "\".");
  }
}

}  // namespace

Job ParseJob(const std::vector<std::string>& words) {
  ParseState state;
  for (const std::string& word : words) ParseWord(state, word);
  Job& job = state.job;
  // Checked after all the words, so dev= may stand anywhere in the line. If it is given twice, the
  // last one counts.
  if (!state.addressSeen || job.address.empty())
    throw RecorderError("No recorder given: name it with dev=adapter,target,lun.");
  // Judges the final flags: "-eject -noject" leaves nothing to do and is refused, as is -v or
  // -dummy alone.
  if (!job.needsDisc() && !job.load && !job.eject && !job.reset)
    throw RecorderError("No tracks given and nothing else to do: name the track files, or give -toc, blank=, -fix, -load, -eject or -reset.");
  int stdinTracks = 0;
  for (const TrackRequest& track : job.tracks) {
    if (track.path != "-") continue;
    ++stdinTracks;
    if (track.mode == TrackMode::Audio)
      throw RecorderError("An audio track must be a wave file, not standard input.");
  }
  // Standard input can be read through only once, so a second "-" would have nothing of its own to
  // read.
  if (stdinTracks > 1)
    throw RecorderError("Standard input (\"-\") can be only one track.");
  return state.job;
}

// Keep these sizes in step with those that CueMode() writes into the cue sheet. The return after
// the switch serves only a value outside the enum.
int SectorSize(TrackMode mode) {
  switch (mode) {
    case TrackMode::Data: return 2048;
    case TrackMode::Mode2: return 2336;
    case TrackMode::Xa1: return 2048;
    case TrackMode::Xa2: return 2324;
    case TrackMode::Audio: return 2352;
  }
  return 2048;
}

}  // namespace cdrecord
