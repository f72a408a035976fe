// The parser of the recorder's words, with the lines that the front-end's
// jobs produce.
#include <gtest/gtest.h>

#include <sstream>

#include "Job.h"
#include "RecorderError.h"

using cdrecord::BlankMode;
using cdrecord::Job;
using cdrecord::ParseJob;
using cdrecord::TrackMode;

namespace {

// Splits at runs of white space, so the doubled blanks in the case lines make no empty words, and
// "-speed= -" gives the two words "-speed=" and "-". No word from here can hold a blank; a path
// with one has to go to ParseJob directly.
Job Parse(const std::string& line) {
  std::istringstream split(line);
  std::vector<std::string> words;
  for (std::string word; split >> word;) words.push_back(word);
  return ParseJob(words);
}

// Flags in a fixed order, for one comparison per line.
std::string Flags(const Job& job) {
  std::string flags;
  // The order is that of this table, not of the command line: "-eject ... -v" also gives "v
  // eject". The blank mode has no entry here.
  const std::pair<bool, const char*> all[] = {
      {job.verbose, "v"}, {job.dummy, "dummy"}, {job.noFix, "nofix"}, {job.fix, "fix"},     {job.swab, "swab"},
      {job.toc, "toc"},   {job.load, "load"},   {job.eject, "eject"}, {job.reset, "reset"},
  };
  for (const auto& [set, name] : all)
    if (set) flags += std::string(flags.empty() ? "" : " ") + name;
  return flags;
}

struct LineCase {
  const char* line;
  const char* flags;
  // Empty means that no speed was chosen, as after a bare "-speed="; "-speed=0" is a different
  // result and gives 0.
  std::optional<int> speed;
  std::vector<std::pair<std::string, TrackMode>> tracks;
};

TEST(JobTest, ReadsTheLinesOfTheWriteJobs) {
  const LineCase cases[] = {
      {"dev=0,0,0 -eject  -data  -speed=2 -v /p/image.raw", "v eject", 2, {{"/p/image.raw", TrackMode::Data}}},
      {"dev=0,0,0 -noject  -dummy  -data  -speed=2 -v /p/image.raw", "v dummy", 2, {{"/p/image.raw", TrackMode::Data}}},
      {"dev=0,0,0 -eject  -nofix  -mode2 -v  -speed=8 /x/CD.ISO", "v nofix eject", 8, {{"/x/CD.ISO", TrackMode::Mode2}}},
      {"dev=0,0,0 -xa2 -v  -speed= -", "v", std::nullopt, {{"-", TrackMode::Xa2}}},
      {"dev=1,4,0 -eject -xa1 -v -speed=0 -", "v eject", 0, {{"-", TrackMode::Xa1}}},
      {"-audio dev=0,0,0 -swab -eject -dummy -speed=2 /m/T1.WAV /m/T2.WAV", "dummy swab eject", 2,
       {{"/m/T1.WAV", TrackMode::Audio}, {"/m/T2.WAV", TrackMode::Audio}}},
  };
  for (const LineCase& c : cases) {
    Job job = Parse(c.line);
    EXPECT_EQ(Flags(job), c.flags) << c.line;
    EXPECT_EQ(job.speed, c.speed) << c.line;
    // A differing count has to end the test here, because the loop below indexes job.tracks with
    // the bounds of c.tracks.
    ASSERT_EQ(job.tracks.size(), c.tracks.size()) << c.line;
    for (std::size_t i = 0; i < c.tracks.size(); ++i) {
      EXPECT_EQ(job.tracks[i].path, c.tracks[i].first) << c.line;
      EXPECT_EQ(job.tracks[i].mode, c.tracks[i].second) << c.line;
    }
  }
}

TEST(JobTest, ReadsTheLinesOfTheDiscTools) {
  const std::pair<const char*, const char*> cases[] = {
      {"dev=0,0,0 -eject blank=fast", "eject"},  {"dev=0,0,0 -eject  -dummy blank=all", "dummy eject"},
      {"dev=0,0,0 -load", "load"},              {"dev=0,0,0 -dummy  -eject", "dummy eject"},
      {"dev=0,0,0 -reset", "reset"},            {"dev=0,0,0 -fix", "fix"},
      {"dev=0,0,0 -dummy  -fix", "dummy fix"},  {"dev=0,0,0 -toc", "toc"},
  };
  for (const auto& [line, flags] : cases) {
    Job job = Parse(line);
    EXPECT_EQ(Flags(job), flags) << line;
    EXPECT_EQ(job.address, "0,0,0");
    EXPECT_TRUE(job.tracks.empty());
  }
  // The flags come out the same for blank=fast and blank=all, so the mode needs a check of its
  // own.
  const std::pair<const char*, BlankMode> modes[] = {{"fast", BlankMode::Fast},
                                                     {"all", BlankMode::All},
                                                     {"session", BlankMode::Session},
                                                     {"unclose", BlankMode::Unclose}};
  for (const auto& [name, mode] : modes) EXPECT_EQ(Parse(std::string("dev=0,0,0 blank=") + name).blank, mode);
}

TEST(JobTest, OptionsApplyInTheOrderGiven) {
  // Of -eject and -noject the later one wins. Track options hold from where they stand: a.iso
  // comes before -isosize and goes without it, b.iso gets it while still in data mode, and c.wav
  // is read under -audio.
  Job job = Parse("dev=0,0,0 -eject -noject -data a.iso -isosize b.iso -audio c.wav");
  EXPECT_FALSE(job.eject);
  ASSERT_EQ(job.tracks.size(), 3u);
  EXPECT_FALSE(job.tracks[0].isoSize);
  EXPECT_TRUE(job.tracks[1].isoSize);
  EXPECT_EQ(job.tracks[1].mode, TrackMode::Data);
  EXPECT_EQ(job.tracks[2].mode, TrackMode::Audio);
  EXPECT_TRUE(Parse("dev=0,0,0 -noject -eject").eject);
}

TEST(JobTest, AValueWithBlanksIsOneTrack) {
  // Parse would cut this path into "/my", "discs/CD" and "1.ISO", three tracks instead of one.
  Job job = ParseJob({"dev=0,0,0", "-data", "/my discs/CD 1.ISO"});
  ASSERT_EQ(job.tracks.size(), 1u);
  EXPECT_EQ(job.tracks[0].path, "/my discs/CD 1.ISO");
}

TEST(JobTest, AWordWithEqualsThatIsNoOptionIsATrack) {
  // An equals sign alone makes no option: "-speed=2" sets the speed, but "speed=2" without the
  // dash is a file name, and "./dev=1.iso" does not begin with "dev=", so the address stays 0,0,0.
  const std::pair<const char*, const char*> cases[] = {
      {"dev=0,0,0 -data /data/img=1/image.raw", "/data/img=1/image.raw"},
      {"dev=0,0,0 -data x=1.iso", "x=1.iso"},
      {"dev=0,0,0 -eject  -data -v  -speed=2 speed=2", "speed=2"},
      {"-audio dev=0,0,0 -eject -speed=2 /m/A=B.WAV", "/m/A=B.WAV"},
      {"dev=0,0,0 -data ./dev=1.iso", "./dev=1.iso"},
  };
  for (const auto& [line, track] : cases) {
    Job job = Parse(line);
    ASSERT_EQ(job.tracks.size(), 1u) << line;
    EXPECT_EQ(job.tracks[0].path, track) << line;
    EXPECT_EQ(job.address, "0,0,0") << line;
  }
}

TEST(JobTest, RefusesWhatItDoesNotKnow) {
  // Beside unknown options these are speeds that do not parse ("2x" has a rest after the number,
  // -1 is negative), empty values of blank= and dev=, a missing address, an address with nothing
  // to do, and standard input named twice.
  const char* lines[] = {
      "dev=0,0,0 -eject -overburn a.iso", "dev=0,0,0 -tsize=2 a.iso", "dev=0,0,0 -speed=2x a.iso",
      "dev=0,0,0 -speed=-1 a.iso",        "dev=0,0,0 blank=",        "dev= -toc",
      "-toc",                             "dev=0,0,0",               "dev=0,0,0 -data - -",
      "-audio dev=0,0,0 -noject -speed=2",  // the audio job with an empty track list
  };
  for (const char* line : lines) EXPECT_THROW(Parse(line), cdrecord::RecorderError) << line;
}

}  // namespace
