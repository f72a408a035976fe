// A recorder job as its command line asks for it, and the parser of that
// line. The parser only reads the words; it opens no file and finds no drive.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace cdrecord {

// How a track's sectors are written; each mode has its user-data size.
enum class TrackMode { Data, Mode2, Xa1, Xa2, Audio };

enum class BlankMode { Fast, All, Session, Unclose };

struct TrackRequest {
  std::string path;       // "-" is standard input
  TrackMode mode = TrackMode::Data;
  bool isoSize = false;   // the track is as long as the ISO 9660 volume it holds
};

struct Job {
  std::string address;    // the value of dev=
  bool verbose = false;
  bool dummy = false;
  bool noFix = false;
  bool fix = false;
  bool swab = false;
  bool toc = false;
  bool load = false;
  bool eject = false;     // open the tray when the job is done
  bool reset = false;
  std::optional<BlankMode> blank;
  std::optional<int> speed;  // empty: the drive's own speed
  std::vector<TrackRequest> tracks;

  bool needsDisc() const { return toc || blank || fix || !tracks.empty(); }
};

// Parses the words after the program name. Options apply in the order given:
// a data mode or -audio applies to the tracks after it, -noject cancels an
// earlier -eject and the other way round. The words of the option table
// (flags, "dev=", "-speed=", "blank=") are options; "-" and every other word
// that does not begin with "-" is a track, whatever it holds ("x=1.iso").
// Throws RecorderError for an unknown option, a bad value, or a line that
// asks for nothing.
Job ParseJob(const std::vector<std::string>& words);

// Bytes of user data in one sector of the mode.
int SectorSize(TrackMode mode);

}  // namespace cdrecord
