// Audio jobs: wave files become CD-DA sectors equal to their samples.
#include <gtest/gtest.h>
#include <sndfile.h>

#include "RecorderFixture.h"

namespace {

// Samples that tell the two bytes of each sample and each position apart.
std::vector<short> Samples(std::size_t count, int seed) {
  std::vector<short> samples(count);
  // Only the low 16 bits count. The multiplier is odd, so the first 65536 values all differ, and
  // the seed shifts them: seed 1 starts with 1 and 31154. Two tracks made with different seeds
  // therefore cannot pass for each other.
  for (std::size_t i = 0; i < count; ++i) samples[i] = static_cast<short>((i * 2654435761u + seed) & 0xffff);
  return samples;
}

// The bytes a stored track must have, worked out here from the samples alone, so the comparison
// does not lean on the recorder's own conversion.
std::string CddaOf(const std::vector<short>& samples, bool swab) {
  std::string bytes;
  for (short sample : samples) {
    auto value = static_cast<unsigned short>(sample);
    char low = static_cast<char>(value & 0xff);
    char high = static_cast<char>(value >> 8);
    bytes += swab ? high : low;
    bytes += swab ? low : high;
  }
  // Fills the last sector with zeros: 6000 samples make 12000 bytes, which grow to 14112, or 6
  // sectors.
  bytes.resize((bytes.size() + 2351) / 2352 * 2352, '\0');
  return bytes;
}

// The three flags say what the options should lead to. The test does not parse the options, so a
// changed option needs its flag changed with it.
struct AudioJob {
  const char* name;
  const char* options;  // between "-audio dev=0,0,0" and the tracks
  bool swab;
  bool dummy;
  bool ejected;
};

// The names become part of the test names, so they must be unique and made of letters and digits.
const AudioJob kAudioJobs[] = {
    {"Defaults", "-eject -speed=2", false, false, true},
    {"NoEject", "-noject -speed=2", false, false, false},
    {"Swab", "-swab -eject -speed=2", true, false, true},
    {"Dummy", "-eject -dummy -speed=2", false, true, true},
    {"SwabDummy", "-swab -eject -dummy -speed=2", true, true, true},
};

// GoogleTest finds this overload by the argument's type and shows the options of a failing row
// instead of its raw bytes.
void PrintTo(const AudioJob& job, std::ostream* out) { *out << job.options; }

class AudioWriteTest : public RecorderFixture, public ::testing::WithParamInterface<AudioJob> {};

TEST_P(AudioWriteTest, StoresTheSamplesAsCdda) {
  const AudioJob& job = GetParam();
  // 3000 stereo frames fill five sectors of 588 and 60 frames of a sixth, so this track also tests
  // the padding and where the next one starts.
  std::vector<short> first = Samples(2 * 3000, 1);  // not a whole sector
  std::vector<short> second = Samples(2 * 1176, 7);  // exactly two sectors
  std::string t1 = makeWave("T1.WAV", first);
  std::string t2 = makeWave("T2.WAV", second);
  RunResult result = runLine(std::string("-audio dev=0,0,0 ") + job.options + " " + t1 + " " + t2);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  // Asked of dummy jobs too, since they read and report every track.
  EXPECT_NE(result.output.find("Track 02:"), std::string::npos);

  if (job.dummy) {
    EXPECT_FALSE(discFiles().contains("track01.cdda"));
    EXPECT_NE(status().find("state blank"), std::string::npos) << status();
  } else {
    EXPECT_EQ(readFile(disc("track01.cdda")), CddaOf(first, job.swab));
    EXPECT_EQ(readFile(disc("track02.cdda")), CddaOf(second, job.swab));
    // The numbers are start and length in sectors: 6 for the padded first track, so the second
    // starts at 6 and takes 2.
    EXPECT_NE(status().find("track 1 audio 0 6\ntrack 2 audio 6 2\n"), std::string::npos) << status();
    // Both indexes are zero because each track has a file of its own and the times count from the
    // start of that file.
    EXPECT_EQ(readFile(disc("disc.cue")),
              "FILE \"track01.cdda\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
              "FILE \"track02.cdda\" BINARY\n  TRACK 02 AUDIO\n    INDEX 01 00:00:00\n");
    EXPECT_FALSE(discFiles().contains("data.iso"));
  }
  // Stands outside the branch because a dummy job moves the tray as well.
  EXPECT_NE(status().find(job.ejected ? "tray open" : "tray closed"), std::string::npos) << status();
}

INSTANTIATE_TEST_SUITE_P(JobLines, AudioWriteTest, ::testing::ValuesIn(kAudioJobs),
                         [](const ::testing::TestParamInfo<AudioJob>& job) { return std::string(job.param.name); });

struct WrongWave {
  const char* name;
  int channels;
  int rate;
  int format;
};

// Each row departs from 16-bit stereo at 44.1 kHz in one property only, so a refusal can be put
// down to that property.
const WrongWave kWrongWaves[] = {
    {"Mono", 1, 44100, SF_FORMAT_WAV | SF_FORMAT_PCM_16},
    {"Rate22050", 2, 22050, SF_FORMAT_WAV | SF_FORMAT_PCM_16},
    {"Rate48000", 2, 48000, SF_FORMAT_WAV | SF_FORMAT_PCM_16},
    {"EightBit", 2, 44100, SF_FORMAT_WAV | SF_FORMAT_PCM_U8},
    {"TwentyFourBit", 2, 44100, SF_FORMAT_WAV | SF_FORMAT_PCM_24},
};

void PrintTo(const WrongWave& wave, std::ostream* out) { *out << wave.name; }

class WrongWaveTest : public RecorderFixture, public ::testing::WithParamInterface<WrongWave> {};

TEST_P(WrongWaveTest, IsRefusedBeforeAnyTrackIsWritten) {
  const WrongWave& wave = GetParam();
  // The good track comes first: if tracks were checked only when their turn came, this one would
  // already have been written.
  std::string good = makeWave("GOOD.WAV", Samples(2 * 588, 3));
  // Samples are counted over all channels, so this is 588 frames, one sector's length, for mono
  // and stereo alike.
  std::string bad = makeWave("BAD.WAV", Samples(static_cast<std::size_t>(wave.channels) * 588, 5), wave.channels,
                             wave.rate, wave.format);
  std::string before = discDigest();
  RunResult result = runLine("-audio dev=0,0,0 -eject -speed=2 " + good + " " + bad);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.output.find("is not 16-bit stereo at 44.1 kHz"), std::string::npos) << result.output;
  // Equal digests show that the refused job left the disc alone, the tray included as far as the
  // digest covers it.
  EXPECT_EQ(discDigest(), before);
}

INSTANTIATE_TEST_SUITE_P(Formats, WrongWaveTest, ::testing::ValuesIn(kWrongWaves),
                         [](const ::testing::TestParamInfo<WrongWave>& wave) { return std::string(wave.param.name); });

using AudioDiscTest = RecorderFixture;

// Fails when libsndfile opens the file, before its channels and rate can be looked at, hence a
// different message from the wrong formats above.
TEST_F(AudioDiscTest, AFileThatIsNoSoundIsRefused) {
  writeFile(path("TEXT.WAV"), "this is not a wave file");
  RunResult result = runLine("-audio dev=0,0,0 " + path("TEXT.WAV"));
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.output.find("Cannot read the wave file"), std::string::npos) << result.output;
  EXPECT_TRUE(discFiles().empty());
}

TEST_F(AudioDiscTest, AudioFollowsDataInOneSession) {
  std::string image = makeIso("CD.ISO", {{"a.txt", "a"}});
  std::string wave = makeWave("T1.WAV", Samples(2 * 588, 9));
  ASSERT_EQ(run({"dev=0,0,0", "-data", image, "-audio", wave}).exitCode, 0);
  // The length is left out of both searches because it depends on the image built; the track
  // numbers and kinds are what matters.
  EXPECT_NE(status().find("track 1 data 0 "), std::string::npos) << status();
  EXPECT_NE(status().find("track 2 audio "), std::string::npos) << status();
  // Equal to the last byte, so the audio track did not spill into the data file.
  EXPECT_EQ(readFile(disc("data.iso")), readFile(image));
  EXPECT_NE(readFile(disc("disc.cue")).find("TRACK 01 MODE1/2048"), std::string::npos);
}

}  // namespace
