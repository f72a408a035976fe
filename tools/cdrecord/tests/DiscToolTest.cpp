// Blanking, the drive actions, fixation and the table of contents, with the
// lines of the disc tool jobs.
#include <gtest/gtest.h>

#include <filesystem>

#include "RecorderFixture.h"

namespace {

// A CD-RW with a closed data session and an open audio session.
const char* kTwoSessions =
    "medium CD-RW\ncapacity 360000\ntray closed\nstate appendable\n"
    "session 1 closed\ntrack 1 data 0 200\n"
    "session 2 open\ntrack 2 audio 200 300\ntrack 3 audio 500 100\n";

// Starts each test with the same two-session disc: the status text and the track files it speaks
// of. A test that needs another disc writes its own status over this one.
class DiscToolTest : public RecorderFixture {
 protected:
  void SetUp() override {
    RecorderFixture::SetUp();
    writeStatus(kTwoSessions);
    // The file lengths agree with the sector counts in the status: 2048 bytes to a data sector,
    // 2352 to an audio sector.
    writeFile(disc("track01.data"), std::string(200 * 2048, 'd'));
    writeFile(disc("track02.cdda"), std::string(300 * 2352, 'a'));
    writeFile(disc("track03.cdda"), std::string(100 * 2352, 'b'));
  }
};

// One blanking mode with the sessions and files that must remain. filesAfter has to be in
// alphabetical order, because it is compared with names taken from a sorted map.
struct BlankCase {
  const char* name;
  const char* line;
  const char* sessionsAfter;  // the status from "state" on
  std::vector<std::string> filesAfter;
};

// Fast and all leave nothing but the status. Session removes the last session with its two audio
// tracks, and the job writes data.iso and disc.cue for what remains. Unclose opens the last
// session, which is open already on this disc, so sessions and files stay as they were.
const BlankCase kBlankCases[] = {
    {"Fast", "dev=0,0,0 -eject blank=fast", "state blank\n", {"status"}},
    {"All", "dev=0,0,0 -noject blank=all", "state blank\n", {"status"}},
    {"Session", "dev=0,0,0 -eject blank=session", "state appendable\nsession 1 closed\ntrack 1 data 0 200\n",
     {"data.iso", "disc.cue", "status", "track01.data"}},
    {"Unclose", "dev=0,0,0 -eject blank=unclose",
     "state appendable\nsession 1 closed\ntrack 1 data 0 200\nsession 2 open\n"
     "track 2 audio 200 300\ntrack 3 audio 500 100\n",
     {"status", "track01.data", "track02.cdda", "track03.cdda"}},
};

void PrintTo(const BlankCase& blank, std::ostream* out) { *out << blank.line; }

// Cuts the status file's line out of a digest, so that two digests can be compared for the track
// files alone. The count runs from the start of the entry up to and including its line feed.
std::string WithoutStatus(std::string digest) {
  std::size_t at = digest.find("status ");
  return at == std::string::npos ? digest : digest.erase(at, digest.find('\n', at) + 1 - at);
}

class BlankTest : public DiscToolTest, public ::testing::WithParamInterface<BlankCase> {};

// The map is sorted by name, so the list comes out in alphabetical order.
std::vector<std::string> Names(const std::map<std::string, std::string>& files) {
  std::vector<std::string> names;
  for (const auto& [name, content] : files) names.push_back(name);
  return names;
}

TEST_P(BlankTest, ChangesTheSessionsAsTheModeSays) {
  const BlankCase& blank = GetParam();
  RunResult result = runLine(blank.line);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  std::string text = status();
  // Medium, capacity and tray stand before the state and are skipped; the tray is checked on its
  // own below.
  EXPECT_EQ(text.substr(text.find("state ")), blank.sessionsAfter);
  EXPECT_EQ(Names(discFiles()), blank.filesAfter);
  // The expected tray position is read from the line itself: the row with -noject must leave the
  // tray closed.
  bool eject = std::string(blank.line).find("-eject") != std::string::npos;
  EXPECT_NE(text.find(eject ? "tray open" : "tray closed"), std::string::npos);
}

TEST_P(BlankTest, InDummyModeChangesNothing) {
  std::string line = GetParam().line;
  // The option goes in before the blank that precedes "blank=", which gives "-eject -dummy
  // blank=fast", with two blanks that the job must accept.
  line.insert(line.find(" blank="), " -dummy ");
  std::string before = discDigest();
  RunResult result = runLine(line);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  // The status is left out because ejecting moves the tray even in dummy mode; the sessions in it
  // are checked separately below.
  EXPECT_EQ(WithoutStatus(discDigest()), WithoutStatus(before));
  EXPECT_NE(status().find("state appendable\nsession 1 closed"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Modes, BlankTest, ::testing::ValuesIn(kBlankCases),
                         [](const ::testing::TestParamInfo<BlankCase>& blank) { return std::string(blank.param.name); });

TEST_F(DiscToolTest, ABlankedDiscTakesANewImage) {
  std::string image = makeIso("CD.ISO", {{"new.txt", "new"}});
  // This job also leaves the tray open, so the next one has to close it before it can write. The
  // numbering then starts again at track 1 and address 0.
  ASSERT_EQ(runLine("dev=0,0,0 -eject blank=fast").exitCode, 0);
  ASSERT_EQ(runLine("dev=0,0,0 -eject -data -v -speed=2 " + image).exitCode, 0);
  EXPECT_EQ(isoFile(disc("data.iso"), "/new.txt"), "new");
  EXPECT_NE(status().find("session 1 closed\ntrack 1 data 0 "), std::string::npos) << status();
}

TEST_F(DiscToolTest, UncloseLetsAClosedDiscTakeMoreTracks) {
  // Takes the place of the status from SetUp: one closed session on a closed disc, which unclose
  // has to open again.
  writeStatus("medium CD-RW\ncapacity 360000\ntray closed\nstate closed\nsession 1 closed\ntrack 1 data 0 200\n");
  std::string image = makeIso("CD.ISO", {{"b.txt", "b"}});
  ASSERT_EQ(runLine("dev=0,0,0 -eject blank=unclose").exitCode, 0);
  ASSERT_EQ(runLine("dev=0,0,0 -data " + image).exitCode, 0);
  // The new track joins session 1 and starts at 200, directly behind the 200 sectors of track 1.
  // The job has no -nofix, so it closes session and disc again.
  EXPECT_NE(status().find("state closed\nsession 1 closed\ntrack 1 data 0 200\ntrack 2 data 200 "),
            std::string::npos)
      << status();
}

// An action, the tray position before and after it, and a text the output must contain. An empty
// text demands nothing, since it is found in any output.
struct DriveAction {
  const char* line;
  const char* trayBefore;
  const char* trayAfter;
  const char* says;
};

TEST_F(DiscToolTest, DriveActionsMoveTheTrayOnly) {
  const DriveAction actions[] = {
      {"dev=0,0,0 -load", "open", "closed", ""},
      {"dev=0,0,0 -dummy  -load", "open", "closed", ""},
      {"dev=0,0,0 -eject", "closed", "open", ""},
      {"dev=0,0,0 -dummy  -eject", "closed", "open", ""},
      {"dev=0,0,0 -reset", "open", "open", "Resetting the drive."},
      {"dev=0,0,0 -load", "closed", "closed", ""},
  };
  for (const DriveAction& action : actions) {
    std::string before = kTwoSessions;
    // Every action starts from a fresh copy of the same disc with only the tray changed; 11 is the
    // length of "tray closed". The pairs include a tray already closed before -load, and dummy
    // mode, which moves the tray all the same.
    before.replace(before.find("tray closed"), 11, std::string("tray ") + action.trayBefore);
    writeStatus(before);
    std::string tracksBefore = discDigest();
    RunResult result = runLine(action.line);
    ASSERT_EQ(result.exitCode, 0) << action.line << "\n" << result.output;
    EXPECT_NE(result.output.find(action.says), std::string::npos) << result.output;
    std::string expected = kTwoSessions;
    expected.replace(expected.find("tray closed"), 11, std::string("tray ") + action.trayAfter);
    // The comparison starts at "medium", so anything written ahead of it in the status does not
    // matter, while all that follows must be equal except the tray.
    EXPECT_EQ(status().substr(status().find("medium")), expected) << action.line;
    EXPECT_EQ(WithoutStatus(discDigest()), WithoutStatus(tracksBefore)) << action.line;
  }
}

TEST_F(DiscToolTest, TableOfContentsListsSessionsAndTracks) {
  RunResult result = runLine("dev=0,0,0 -toc");
  ASSERT_EQ(result.exitCode, 0) << result.output;
  // 200 + 300 + 100 sectors are used, which leaves 359400 of 360000. The times include the 150
  // sectors of lead-in at 75 to a second: address 200 gives 350, or 4 seconds and 50 sectors, and
  // the lead-out at 600 gives 750, exactly 10 seconds.
  EXPECT_EQ(result.output,
            "Medium CD-RW, 360000 sectors, 359400 free; disc appendable.\r\n"
            "first: 1 last: 3\r\n"
            "session 1, closed:\r\n"
            "track:   1 lba:         0 00:02:00 data        200 sectors\r\n"
            "session 2, open:\r\n"
            "track:   2 lba:       200 00:04:50 audio       300 sectors\r\n"
            "track:   3 lba:       500 00:08:50 audio       100 sectors\r\n"
            "track:lout lba:       600 00:10:00\r\n");
}

TEST_F(DiscToolTest, TableOfContentsOfABlankDisc) {
  writeStatus("medium CD-R\ncapacity 333000\ntray open\nstate blank\n");
  RunResult result = runLine("dev=0,0,0 -toc");
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_EQ(result.output, "Medium CD-R, 333000 sectors, 333000 free; disc blank.\r\nNo tracks: the disc is blank.\r\n");
  // Reading the table needs the disc in the drive, so the job closes the tray that was open
  // before, even when there are no tracks to list.
  EXPECT_NE(status().find("tray closed"), std::string::npos);
}

TEST_F(DiscToolTest, FixationClosesTheOpenSession) {
  RunResult result = runLine("dev=0,0,0 -fix");
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(result.output.find("Fixating...\r\n"), std::string::npos);
  // Only session 2 was open; session 1 and its track must come through unchanged.
  EXPECT_NE(status().find("state closed\nsession 1 closed\ntrack 1 data 0 200\nsession 2 closed\n"),
            std::string::npos)
      << status();
}

TEST_F(DiscToolTest, DummyFixationLeavesTheSessionOpen) {
  RunResult result = runLine("dev=0,0,0 -dummy  -fix");
  ASSERT_EQ(result.exitCode, 0) << result.output;
  // Nothing in the job moves the tray, so here the whole status can be compared, and it must be
  // the one from SetUp.
  EXPECT_EQ(status().substr(status().find("medium")), kTwoSessions);
}

TEST_F(DiscToolTest, ADirectoryWithoutStatusHoldsABlankRewritableDisc) {
  // Removes the directory with the status and the tracks that SetUp wrote. The job must then
  // assume an empty disc by default instead of failing.
  std::filesystem::remove_all(path("disc"));
  RunResult result = runLine("dev=0,0,0 -toc");
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(result.output.find("Medium CD-RW, 360000 sectors, 360000 free; disc blank."), std::string::npos);
}

}  // namespace
