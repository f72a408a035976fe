// The text form of the virtual disc and the texts made from it.
#include <gtest/gtest.h>

#include "DiscState.h"
#include "DiscText.h"
#include "RecorderError.h"

using namespace cdrecord;

namespace {

// This must be exactly the text that FormatDiscState writes, comment line and order of keys
// included, because one test compares the two whole. It has a data, an xa2 and an audio track,
// each starting where the one before ends.
const char* kTwoSessions =
    "# Tolvane virtual disc\nmedium CD-R\ncapacity 333000\ntray open\nstate appendable\n"
    "session 1 closed\ntrack 1 data 0 1000\nsession 2 open\ntrack 2 xa2 1000 20\ntrack 3 audio 1020 75\n";

TEST(DiscStateTest, ReadsAndWritesTheSameText) {
  DiscState state = ParseDiscState(kTwoSessions);
  EXPECT_EQ(state.medium, Medium::CdR);
  EXPECT_EQ(state.capacity, 333000u);
  EXPECT_TRUE(state.trayOpen);
  ASSERT_EQ(state.sessions.size(), 2u);
  EXPECT_TRUE(state.sessions[1].open);
  // 1000 + 20 + 75 sectors. The next track number is counted through all sessions, so after tracks
  // 1 to 3 it is 4.
  EXPECT_EQ(state.usedSectors(), 1095u);
  EXPECT_EQ(state.nextTrackNumber(), 4);
  EXPECT_EQ(FormatDiscState(state), kTwoSessions);
}

TEST(DiscStateTest, CommentsAndEmptyLinesAreSkipped) {
  // Covers an empty line, an indented comment and a comment behind a value. There is no state
  // line, so the status checked below is the default.
  DiscState state = ParseDiscState("\n  # a disc\nmedium none # nothing in the drive\n\ncapacity 0\n");
  EXPECT_EQ(state.medium, Medium::None);
  EXPECT_EQ(state.status, DiscStatus::Blank);
}

TEST(DiscStateTest, RefusesADamagedText) {
  // Each text is paired with a part of the message it must cause. A fault in one line names that
  // line, counted from 1; rules about the disc as a whole have no line number. In the last case 11
  // sectors from address 0 need more than the capacity of 10.
  const std::pair<const char*, const char*> cases[] = {
      {"medium DVD\n", "line 1: \"DVD\" is not a known value"},
      {"capacity many\n", "line 1: \"many\" is not a number"},
      {"capacity 10 20\n", "line 1: unexpected \"20\""},
      {"tray\n", "line 1: a value is missing"},
      {"colour red\n", "line 1: unknown key \"colour\""},
      {"state blank\ntrack 1 data 0 1\n", "line 2: a track before any session"},
      {"state closed\n", "the state does not match the sessions"},
      {"state closed\nsession 1 open\n", "an open session on a disc that is not appendable"},
      {"state appendable\nsession 1 open\nsession 2 open\n", "only the last session can be open"},
      {"capacity 10\nstate closed\nsession 1 closed\ntrack 1 data 0 11\n", "do not fit the capacity"},
  };
  for (const auto& [text, problem] : cases) {
    try {
      ParseDiscState(text);
      // Reached only when the text was accepted. The failure is recorded without ending the test,
      // so the remaining cases still run.
      ADD_FAILURE() << text;
    } catch (const RecorderError& error) {
      EXPECT_NE(std::string(error.what()).find(problem), std::string::npos) << error.what();
    }
  }
}

TEST(DiscStateTest, TrackFilesAreNamedByNumberAndKind) {
  // The braces give number, mode, start and length. The number is padded to two digits, and of the
  // modes tried here only audio gets the ending cdda.
  EXPECT_EQ(TrackFileName({3, TrackMode::Data, 0, 1}), "track03.data");
  EXPECT_EQ(TrackFileName({12, TrackMode::Audio, 0, 1}), "track12.cdda");
  EXPECT_EQ(TrackFileName({4, TrackMode::Mode2, 0, 1}), "track04.data");
}

TEST(DiscStateTest, CueSheetNamesEveryTrackWithItsMode) {
  // Each track has a file of its own, so every index starts at 00:00:00 and not at the track's
  // address on the disc. The track mode decides the sector size named: 2048 for data, 2324 for
  // xa2.
  EXPECT_EQ(FormatCueSheet(ParseDiscState(kTwoSessions)),
            "FILE \"track01.data\" BINARY\n  TRACK 01 MODE1/2048\n    INDEX 01 00:00:00\n"
            "FILE \"track02.data\" BINARY\n  TRACK 02 MODE2/2324\n    INDEX 01 00:00:00\n"
            "FILE \"track03.cdda\" BINARY\n  TRACK 03 AUDIO\n    INDEX 01 00:00:00\n");
}

TEST(DiscStateTest, AddressesCountTwoSecondsOfLeadIn) {
  EXPECT_EQ(FormatMsf(0), "00:02:00");
  // There are 75 sectors to a second, so the lead-in is 150: 74 + 150 = 224 is 2 seconds and 74
  // sectors. The last case takes the 150 off beforehand, so that the result is a plain 79 minutes
  // and 74 sectors.
  EXPECT_EQ(FormatMsf(74), "00:02:74");
  EXPECT_EQ(FormatMsf(75 * 60 * 79 + 74 - 150), "79:00:74");
}

}  // namespace
