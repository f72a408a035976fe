/*
 * Converts a disc state to its text form and back, and derives the used space and the next track
 * number from it. ParseDiscState gives each line to a LineReader, and ParseLine stores the values
 * by the line's key. CheckConsistent runs last, because its rules compare values that come from
 * different lines. Writing and reading share the name tables, so a new enum value needs an entry
 * there to survive the round trip.
 */
#include "DiscState.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <sstream>
#include <utility>

#include "RecorderError.h"

namespace cdrecord {
namespace {

template <typename Enum>
using NameTable = std::vector<std::pair<Enum, const char*>>;

const NameTable<Medium> kMedia = {{Medium::None, "none"}, {Medium::CdR, "CD-R"}, {Medium::CdRw, "CD-RW"}};
const NameTable<DiscStatus> kStatuses = {
    {DiscStatus::Blank, "blank"}, {DiscStatus::Appendable, "appendable"}, {DiscStatus::Closed, "closed"}};
const NameTable<TrackMode> kModes = {{TrackMode::Data, "data"}, {TrackMode::Mode2, "mode2"},
                                     {TrackMode::Xa1, "xa1"},   {TrackMode::Xa2, "xa2"},
                                     {TrackMode::Audio, "audio"}};
const NameTable<bool> kTray = {{true, "open"}, {false, "closed"}};
const NameTable<bool> kSessionOpen = {{true, "open"}, {false, "closed"}};

template <typename Enum>
const char* NameOf(const NameTable<Enum>& table, Enum value) {
  for (const auto& [entry, name] : table)
    if (entry == value) return name;
  // Reached only by a value that its table lacks. No table contains "?", so the parser would
  // refuse it.
  return "?";
}

// Takes one line apart from left to right. Each call consumes a word, so the order of the calls is
// the order of the words in the line.
class LineReader {
 public:
  LineReader(int number, const std::string& line) : number_(number), words_(line) {}

  std::string word() {
    std::string text;
    if (!(words_ >> text)) fail("a value is missing");
    return text;
  }
  template <typename Enum>
  Enum name(const NameTable<Enum>& table) {
    std::string text = word();
    for (const auto& [entry, entryName] : table)
      if (text == entryName) return entry;
    fail("\"" + text + "\" is not a known value");
  }
  std::uint32_t number() {
    std::string text = word();
    std::uint32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reports a sign, or a value above 32 bits, as an error. It stops quietly at
    // trailing text, so the end is compared too, which refuses "12a".
    if (error != std::errc() || end != text.data() + text.size()) fail("\"" + text + "\" is not a number");
    return value;
  }
  void end() {
    std::string rest;
    if (words_ >> rest) fail("unexpected \"" + rest + "\"");
  }
  // The attribute lets name() end in a call to this without returning a value.
  [[noreturn]] void fail(const std::string& problem) const {
    throw RecorderError("line " + std::to_string(number_) + ": " + problem);
  }

 private:
  int number_;
  std::istringstream words_;
};

// A repeated medium, capacity, tray or state line replaces the earlier value, and a missing one
// leaves the default of DiscState. Session and track lines add up in the order of the text.
void ParseLine(DiscState& state, LineReader& line, const std::string& key) {
  if (key == "medium") {
    state.medium = line.name(kMedia);
  } else if (key == "capacity") {
    state.capacity = line.number();
  } else if (key == "tray") {
    state.trayOpen = line.name(kTray);
  } else if (key == "state") {
    state.status = line.name(kStatuses);
  } else if (key == "session") {
    DiscSession session;
    session.number = static_cast<int>(line.number());
    session.open = line.name(kSessionOpen);
    state.sessions.push_back(session);
  } else if (key == "track") {
    // A track belongs to the session line last read, and back() below needs at least one session.
    if (state.sessions.empty()) line.fail("a track before any session");
    DiscTrack track;
    track.number = static_cast<int>(line.number());
    track.mode = line.name(kModes);
    track.start = line.number();
    track.sectors = line.number();
    state.sessions.back().tracks.push_back(track);
  } else {
    line.fail("unknown key \"" + key + "\"");
  }
  // Runs after each known key, so surplus words on a line are an error.
  line.end();
}

void CheckConsistent(const DiscState& state) {
  // Blank must mean no sessions and the reverse: a blank disc with a session is refused, and so is
  // an appendable or closed one without any.
  if (state.sessions.empty() != (state.status == DiscStatus::Blank))
    throw RecorderError("the state does not match the sessions");
  // Written as i + 1 because size() - 1 would wrap round when there are no sessions.
  for (std::size_t i = 0; i + 1 < state.sessions.size(); ++i)
    if (state.sessions[i].open) throw RecorderError("only the last session can be open");
  if (!state.sessions.empty() && state.sessions.back().open && state.status != DiscStatus::Appendable)
    throw RecorderError("an open session on a disc that is not appendable");
  if (state.usedSectors() > state.capacity) throw RecorderError("the tracks do not fit the capacity");
}

}  // namespace

// Takes the furthest end, not the sum, so gaps count as used: tracks of 1000 sectors at 0 and 500
// sectors at 1150 give 1650.
std::uint32_t DiscState::usedSectors() const {
  std::uint32_t used = 0;
  for (const DiscTrack& track : allTracks()) used = std::max(used, track.start + track.sectors);
  return used;
}

// Looks only at the last track, so sessions and tracks must be kept in ascending order. After
// track 5 comes 6.
int DiscState::nextTrackNumber() const {
  std::vector<DiscTrack> tracks = allTracks();
  return tracks.empty() ? 1 : tracks.back().number + 1;
}

std::vector<DiscTrack> DiscState::allTracks() const {
  std::vector<DiscTrack> tracks;
  for (const DiscSession& session : sessions) tracks.insert(tracks.end(), session.tracks.begin(), session.tracks.end());
  return tracks;
}

std::string FormatDiscState(const DiscState& state) {
  std::ostringstream text;
  text << "# Tolvane virtual disc\n"
       << "medium " << MediumName(state.medium) << "\n"
       << "capacity " << state.capacity << "\n"
       << "tray " << NameOf(kTray, state.trayOpen) << "\n"
       << "state " << StatusName(state.status) << "\n";
  // The session line goes before its tracks, as ParseLine needs it.
  for (const DiscSession& session : state.sessions) {
    text << "session " << session.number << " " << NameOf(kSessionOpen, session.open) << "\n";
    for (const DiscTrack& track : session.tracks)
      text << "track " << track.number << " " << ModeName(track.mode) << " " << track.start << " "
           << track.sectors << "\n";
  }
  return text.str();
}

DiscState ParseDiscState(const std::string& text) {
  DiscState state;
  std::istringstream lines(text);
  std::string line;
  // Skipped lines are counted too, so the number in an error matches the line in the text.
  for (int number = 1; std::getline(lines, line); ++number) {
    // Cut before the reader is built, so a comment can also follow the values on a line.
    if (std::size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    LineReader reader(number, line);
    // A second stream looks for the key, because reader.word() would throw on an empty line. Once
    // a key is found, that call only steps over it.
    std::istringstream probe(line);
    std::string key;
    if (!(probe >> key)) continue;
    reader.word();
    ParseLine(state, reader, key);
  }
  CheckConsistent(state);
  return state;
}

std::string TrackFileName(const DiscTrack& track) {
  char name[32];
  // Every mode but audio gets "data", mode2 and the XA modes included.
  std::snprintf(name, sizeof name, "track%02d.%s", track.number,
                track.mode == TrackMode::Audio ? "cdda" : "data");
  return name;
}

const char* MediumName(Medium medium) { return NameOf(kMedia, medium); }
const char* StatusName(DiscStatus status) { return NameOf(kStatuses, status); }
const char* ModeName(TrackMode mode) { return NameOf(kModes, mode); }

}  // namespace cdrecord
