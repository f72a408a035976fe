// Data jobs as the front-end's lines give them, on a virtual recorder; the
// disc is read back with isoinfo.
#include <gtest/gtest.h>

#include <regex>

#include "RecorderFixture.h"

namespace {

// One job line and what must come of it. The flags are not read out of the line, so whoever
// changes a line has to change them with it; fromStdin goes with a line whose track is "-".
struct DataJob {
  const char* name;
  const char* line;  // {TRACK} stands for the image file, or "-"
  bool fromStdin;
  bool dummy;
  bool fixated;
  bool ejected;
};

// The rows vary one thing or a few at a time: the image from a file or a pipe, dummy writing,
// -nofix, the tray, and less usual modes and speeds, among them an empty -speed=. A line without
// -eject is expected to leave the tray closed, with -noject or without. Dummy rows with fixation
// still expect the fixation line, although the disc stays blank.
const DataJob kDataJobs[] = {
    {"DataImage", "dev=0,0,0 -eject  -data  -speed=2 -v {TRACK}", false, false, true, true},
    {"DataImageDummy", "dev=0,0,0 -eject  -dummy  -data  -speed=2 -v {TRACK}", false, true, true, true},
    {"DataImageNoEject", "dev=0,0,0 -noject  -data  -speed=2 -v {TRACK}", false, false, true, false},
    {"ImageFile", "dev=0,0,0 -eject  -data -v  -speed=2 {TRACK}", false, false, true, true},
    {"ImageFileNoFix", "dev=0,0,0 -eject  -nofix  -data -v  -speed=2 {TRACK}", false, false, false, true},
    {"ImageFileDummyNoFix", "dev=0,0,0 -eject  -dummy  -nofix  -data -v  -speed=2 {TRACK}", false, true, false, true},
    {"ImageFileNoEject", "dev=0,0,0 -data -v  -speed=2 {TRACK}", false, false, true, false},
    {"Pipe", "dev=0,0,0 -eject  -data -v  -speed=2 -", true, false, true, true},
    {"PipeDummy", "dev=0,0,0 -eject  -dummy  -data -v  -speed=2 -", true, true, true, true},
    {"PipeNoFix", "dev=0,0,0 -eject  -nofix  -data -v  -speed=2 -", true, false, false, true},
    {"IsoSizeEmptySpeed", "dev=0,0,0 -eject  -isosize -v  -speed= {TRACK}", false, false, true, true},
    {"DaoPipe", "dev=0,0,0 -eject  -dao -v  -speed=0 -", true, false, true, true},
    {"Xa1", "dev=0,0,0 -eject  -xa1 -v  -speed=8 {TRACK}", false, false, true, true},
};

// A failed case is shown by its job line, which can be run again as it stands.
void PrintTo(const DataJob& job, std::ostream* out) { *out << job.line; }

class DataWriteTest : public RecorderFixture, public ::testing::WithParamInterface<DataJob> {};

// Every line break is CR LF or a lone CR, so that each line is one entry of
// the log window.
void ExpectCarriageReturns(const std::string& output) {
  // A line feed at the very start has no character before it, so the position is tested before the
  // look back. ASSERT leaves only this helper; the calling test goes on.
  for (std::size_t at = output.find('\n'); at != std::string::npos; at = output.find('\n', at + 1))
    ASSERT_TRUE(at > 0 && output[at - 1] == '\r') << output;
}

TEST_P(DataWriteTest, WritesTheImageSoThatItReadsBack) {
  const DataJob& job = GetParam();
  // notes.txt has 70000 bytes and so takes 35 sectors of 2048, which tests a file that spans many
  // sectors and ends inside one.
  std::string image = makeIso("CD.ISO", {{"hello.txt", "Hello, disc\n"}, {"notes.txt", std::string(70000, 'n')}});
  // The braces are escaped because they are operators in a regular expression. A "$" in the image
  // path would be read as a reference in the replacement text, so the path must not hold one.
  // Lines with "-" have no marker and stay as they are.
  std::string line = std::regex_replace(job.line, std::regex("\\{TRACK\\}"), image);
  RunResult result = runLine(line, job.fromStdin ? image : "", job.fromStdin);
  // When the job itself failed, the checks below would only repeat that, so the test ends here
  // with the output.
  ASSERT_EQ(result.exitCode, 0) << result.output;

  ExpectCarriageReturns(result.output);
  EXPECT_NE(result.output.find("Track 01:"), std::string::npos);
  // The search result is compared with the flag, so the line must be there when fixation is
  // expected and must be missing when it is not.
  EXPECT_EQ(result.output.find("\r\nFixating...\r\n") != std::string::npos, job.fixated) << result.output;

  if (job.dummy) {
    // A dummy job goes through the same steps and prints the same lines, so only the disc shows
    // the difference: no track file, no image, and the state still blank.
    EXPECT_FALSE(discFiles().contains("track01.data"));
    EXPECT_FALSE(discFiles().contains("data.iso"));
    EXPECT_EQ(status().find("state blank") != std::string::npos, true) << status();
  } else {
    // The image already consists of whole sectors, so the track file must equal it byte for byte,
    // with no padding.
    EXPECT_EQ(readFile(disc("track01.data")), readFile(image));
    EXPECT_NE(isoListing(disc("data.iso")).find("/hello.txt"), std::string::npos);
    EXPECT_EQ(isoFile(disc("data.iso"), "/hello.txt"), "Hello, disc\n");
    EXPECT_EQ(isoFile(disc("data.iso"), "/notes.txt"), std::string(70000, 'n'));
    // Without fixation the session stays open and the disc can take more tracks, which the status
    // calls appendable.
    EXPECT_NE(status().find(job.fixated ? "state closed" : "state appendable"), std::string::npos) << status();
    EXPECT_NE(readFile(disc("disc.cue")).find("FILE \"track01.data\" BINARY"), std::string::npos);
  }
  // The tray is left unchecked only for a dummy job without ejection, a combination the table does
  // not contain at present.
  if (job.ejected || !job.dummy) {
    EXPECT_NE(status().find(job.ejected ? "tray open" : "tray closed"), std::string::npos) << status();
  }
}

INSTANTIATE_TEST_SUITE_P(JobLines, DataWriteTest, ::testing::ValuesIn(kDataJobs),
                         [](const ::testing::TestParamInfo<DataJob>& job) { return std::string(job.param.name); });

using DataDiscTest = RecorderFixture;

TEST_F(DataDiscTest, IsoSizeWritesOnlyTheVolumeOfALongerInput) {
  std::string image = makeIso("CD.ISO", {{"a.txt", "a"}});
  std::string longer = path("longer.raw");
  // The 5000 extra bytes are more than two sectors and not a whole number of them. With -isosize
  // the track must end where the volume ends, so none of them may reach the disc.
  writeFile(longer, readFile(image) + std::string(5000, 'x'));
  ASSERT_EQ(runLine("dev=0,0,0 -isosize -speed=2 -", longer).exitCode, 0);
  EXPECT_EQ(readFile(disc("track01.data")), readFile(image));
}

TEST_F(DataDiscTest, AnImageOfPartSectorsIsPaddedWithZeros) {
  std::string odd = path("odd.raw");
  // 3000 bytes are one sector and 952 bytes of a second. Filling it up to 4096 takes the 1096
  // zeros expected below, and the status must count 2 sectors from address 0.
  writeFile(odd, std::string(3000, 'd'));
  ASSERT_EQ(runLine("dev=0,0,0 -data " + odd).exitCode, 0);
  EXPECT_EQ(readFile(disc("track01.data")), std::string(3000, 'd') + std::string(1096, '\0'));
  EXPECT_NE(status().find("track 1 data 0 2"), std::string::npos) << status();
}

TEST_F(DataDiscTest, AnOpenSessionTakesMoreTracksUntilItIsFixated) {
  std::string first = makeIso("ONE.ISO", {{"one.txt", "1"}});
  std::string second = makeIso("TWO.ISO", {{"two.txt", "2"}});
  // With -nofix the session stays open, so the second job adds track 2 to session 1 instead of
  // starting a new session.
  ASSERT_EQ(runLine("dev=0,0,0 -nofix -data " + first).exitCode, 0);
  ASSERT_EQ(runLine("dev=0,0,0 -nofix -data " + second).exitCode, 0);
  EXPECT_NE(status().find("session 1 open\ntrack 1 data 0 "), std::string::npos) << status();
  EXPECT_NE(status().find("track 2 data "), std::string::npos) << status();
  // data.iso is made of the data tracks one after the other, so after two jobs it is both images
  // joined in track order.
  EXPECT_EQ(readFile(disc("data.iso")), readFile(first) + readFile(second));

  // Fixation can be a job of its own, without a track; it closes the session that the two jobs
  // left open.
  RunResult fix = runLine("dev=0,0,0 -fix");
  ASSERT_EQ(fix.exitCode, 0) << fix.output;
  EXPECT_NE(fix.output.find("Fixating...\r\n"), std::string::npos);
  EXPECT_NE(status().find("state closed\nsession 1 closed"), std::string::npos) << status();
}

TEST_F(DataDiscTest, AnEmptyTrackOfAnOlderJobDoesNotBreakTheNextOne) {
  // This disc already has a track 1 that starts at 0 and has no sectors, with an empty file to
  // match.
  writeStatus("medium CD-R\ncapacity 360000\ntray closed\nstate appendable\nsession 1 open\ntrack 1 data 0 0\n");
  writeFile(disc("track01.data"), "");
  std::string image = makeIso("CD.ISO", {{"a.txt", "a"}});
  RunResult result = runLine("dev=0,0,0 -data " + image);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_EQ(readFile(disc("data.iso")), readFile(image));
  // The empty track takes up no room, so track 2 starts at address 0 as well and data.iso is the
  // new image alone.
  EXPECT_NE(status().find("state closed\nsession 1 closed\ntrack 1 data 0 0\ntrack 2 data 0 "), std::string::npos)
      << status();
  // No file whose name begins with a dot may be left in the disc directory after the job.
  for (const auto& [name, content] : discFiles()) EXPECT_NE(name[0], '.') << name;
}

TEST_F(DataDiscTest, WritingClosesAnOpenTrayFirst) {
  // The job line has no -eject, so a closed tray afterwards can only come from the writing, which
  // found it open.
  writeStatus("medium CD-R\ncapacity 1000\ntray open\nstate blank\n");
  std::string image = makeIso("CD.ISO", {{"a.txt", "a"}});
  ASSERT_EQ(runLine("dev=0,0,0 -data " + image).exitCode, 0);
  EXPECT_NE(status().find("tray closed"), std::string::npos) << status();
  EXPECT_EQ(readFile(disc("track01.data")), readFile(image));
}

TEST_F(DataDiscTest, ProgressLinesEndWithACarriageReturnOnly) {
  std::string big = path("big.raw");
  // 3 MB are 1536 whole sectors, so there is no padding to disturb the counts.
  writeFile(big, std::string(3 * 1024 * 1024, 'b'));
  // The session is left open so that the second job can add its track to the same disc; that is
  // why its lines say "Track 02".
  RunResult known = runLine("dev=0,0,0 -nofix -data " + big);
  ASSERT_EQ(known.exitCode, 0) << known.output;
  // For a file the length is known from the start, so each progress line can name the total. A
  // lone CR before and after keeps these lines on one another.
  EXPECT_NE(known.output.find("\rTrack 01:    1 of    3 MB written.\rTrack 01:    2 of"), std::string::npos)
      << known.output;
  std::string image = makeIso("BIG.ISO", {{"big.txt", std::string(3 * 1024 * 1024, 'b')}});
  RunResult piped = runLine("dev=0,0,0 -data -", image, true);
  ASSERT_EQ(piped.exitCode, 0) << piped.output;
  // From a pipe the line gives only the amount so far; the total appears in the last line, which
  // is also the one that ends with CR LF.
  EXPECT_NE(piped.output.find("\rTrack 02:    1 MB written.\r"), std::string::npos) << piped.output;
  EXPECT_NE(piped.output.find("Track 02:    3 of    3 MB written.\r\n"), std::string::npos) << piped.output;
}

}  // namespace
