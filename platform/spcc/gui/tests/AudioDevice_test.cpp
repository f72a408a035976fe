// The wave-audio player: what loading reports of a file, reading the
// samples as 16-bit PCM, and playing with and without an audio output.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "GuiTestSupport.h"
#include "WaveFiles.h"
#include "WaveReader.h"
#include "spcc/AudioDevice.h"
#include "spcc/Dialogs.h"
#include "spcc/TestSeam.h"

namespace {

// The player reports its mode as an int, so the enumerator is converted once for the comparisons.
constexpr int kPlaying = static_cast<int>(spcc::TMciMode::Playing);
constexpr const char* kNoOutput = "this machine has no audio output to play on";

std::string Bytes(const std::vector<std::uint8_t>& values) { return {values.begin(), values.end()}; }

// The samples' bytes in the machine's order, which is also how WaveReader::Read() delivers them,
// so the two can be compared directly.
std::string Shorts(const std::vector<std::int16_t>& values) {
  std::string bytes(values.size() * 2, '\0');
  std::memcpy(bytes.data(), values.data(), bytes.size());
  return bytes;
}

// Bytes the process has read through system calls so far.
std::uint64_t BytesReadByProcess() {
  // Each line is a name with a colon and a number. rchar also counts reads answered from the page
  // cache, so a file written a moment ago still shows up when it is read. Without that line the
  // result is 0.
  std::ifstream io("/proc/self/io");
  std::string key;
  std::uint64_t value = 0;
  while (io >> key >> value) {
    if (key == "rchar:") return value;
  }
  return 0;
}

// Gives each test its own directory, a player without an owner and a message hook that records the
// text and answers Ok, so that no message box waits for a person.
class AudioDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "spcc-audio-XXXXXX").string();
    // mkdtemp() writes the real name over the six X's in place, so it needs a writable buffer, and
    // dir is taken only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    spcc::SetMessageHook([this](const std::string& text, spcc::TMessageButtons) {
      messages.push_back(text);
      return spcc::TMessageAnswer::Ok;
    });
    player.OnPlayingCompleted = [this](spcc::TObject*) { ++completions; };
  }
  void TearDown() override {
    // The player lets go of its file before the directory is removed. The hidden outputs and the
    // message hook belong to the whole process and would reach into later tests; the hook also
    // points at this fixture, which is about to be destroyed.
    player.Close();
    spcc::test::HideAudioOutputs(false);
    spcc::SetMessageHook({});
    std::filesystem::remove_all(dir);
  }

  // Writes a wave file into the test's directory and returns its path. The samples are raw file
  // data and may be left out or hold fewer frames than the format states.
  std::string Wave(const std::string& name, const WaveFormat& format, const std::string& samples = {}) {
    WriteWave(dir + "/" + name, format, samples);
    return dir + "/" + name;
  }

  // Declared before player, because members are constructed in order and the application must
  // exist first.
  spcc::TApplication& app_ = TestApplication();
  spcc::TAudioDevice player{nullptr};
  std::string dir;
  std::vector<std::string> messages;
  int completions = 0;
};

struct WaveCase {
  const char* name;
  WaveFormat format;
  int lengthMs;
};
// Lets GoogleTest print a failing case by its name instead of as raw bytes.
void PrintTo(const WaveCase& c, std::ostream* out) { *out << c.name; }

class WaveFormatTest : public AudioDeviceTest, public ::testing::WithParamInterface<WaveCase> {};

TEST_P(WaveFormatTest, LoadedFileReportsItsFormatAndLength) {
  const WaveCase c = GetParam();
  player.SetFileName(Wave("t.wav", c.format));
  EXPECT_TRUE(player.IsReady());
  EXPECT_EQ(player.GetChannels(), c.format.channels);
  EXPECT_EQ(player.GetBitsPerSample(), c.format.bits);
  // The second part of the length is in milliseconds.
  EXPECT_EQ(player.GetLength().second, c.lengthMs);
  // Loading alone must not start the playing.
  EXPECT_NE(player.Mode(), kPlaying);
}

// The formats list channels, bits, sample rate and frames, and the length is frames * 1000 / rate:
// 72000 frames at 48000 Hz give 1500 ms. LengthIsCutNotRounded has 2000 / 3 = 666.67, expected as
// 666. FiveMinutes has 13230000 frames, which times 1000 no longer fits in 32 bits.
INSTANTIATE_TEST_SUITE_P(Waves, WaveFormatTest,
                         ::testing::Values(WaveCase{"Stereo16Bit", {2, 16, 44100, 44100}, 1000},
                                           WaveCase{"Mono16Bit", {1, 16, 22050, 11025}, 500},
                                           WaveCase{"Mono8Bit", {1, 8, 8000, 12000}, 1500},
                                           WaveCase{"Stereo8Bit", {2, 8, 11025, 11025}, 1000},
                                           WaveCase{"Stereo24Bit", {2, 24, 48000, 72000}, 1500},
                                           WaveCase{"Stereo32Bit", {2, 32, 1000, 1234}, 1234},
                                           WaveCase{"LengthIsCutNotRounded", {2, 16, 3, 2}, 666},
                                           WaveCase{"FiveMinutes", {2, 16, 44100, 44100 * 300}, 300000},
                                           WaveCase{"NoSamples", {2, 16, 44100, 0}, 0}),
                         CaseName<WaveCase>);

// Covers content that is no sound, an empty file, a directory and a path that does not exist. Each
// must leave the values at -1, and Play() must then do nothing, not even show a message.
TEST_F(AudioDeviceTest, FileThatCannotBeLoadedLeavesThePlayerNotReady) {
  std::ofstream(dir + "/noise.wav") << "not a wave file";
  // The temporary stream is closed at the end of the statement, so the empty file exists before
  // the player is given its name.
  std::ofstream(dir + "/empty.wav");
  std::filesystem::create_directory(dir + "/folder.wav");
  for (const char* name : {"noise.wav", "empty.wav", "folder.wav", "missing.wav"}) {
    player.SetFileName(dir + "/" + name);
    EXPECT_FALSE(player.IsReady()) << name;
    EXPECT_EQ(player.GetBitsPerSample(), -1) << name;
    EXPECT_EQ(player.GetChannels(), -1) << name;
    EXPECT_EQ(player.GetLength().second, -1) << name;
    player.Play();
    EXPECT_NE(player.Mode(), kPlaying) << name;
  }
  EXPECT_TRUE(messages.empty()) << "a file that is not ready is not played, and nothing is shown";
}

TEST_F(AudioDeviceTest, LoadingReadsTheHeaderOnly) {
  const std::string track = Wave("long.wav", {2, 16, 44100, 44100 * 300});
  // Taken after the file is written, so that only the loading and the question for the length are
  // measured. The track has 13230000 frames of 4 bytes, 52920000 bytes, against an allowance of
  // 1048576.
  const std::uint64_t before = BytesReadByProcess();
  player.SetFileName(track);
  EXPECT_EQ(player.GetLength().second, 300000);
  EXPECT_LT(BytesReadByProcess() - before, 1U << 20) << "a five-minute track is 50 MB; its header is 44 bytes";
}

TEST_F(AudioDeviceTest, CloseUnloadsTheFile) {
  player.SetFileName(Wave("t.wav", {2, 16, 44100, 441}));
  player.Close();
  EXPECT_FALSE(player.IsReady());
  EXPECT_EQ(player.Mode(), static_cast<int>(spcc::TMciMode::Closed));
  player.Open();
  EXPECT_FALSE(player.IsReady()) << "opening again loads nothing";
}

TEST_F(AudioDeviceTest, AFileThatVanishedAfterLoadingKeepsItsFactsUntilTheNextLoad) {
  const std::string track = Wave("t.wav", {2, 16, 1000, 2500});
  player.SetFileName(track);
  // The facts were taken when the file was loaded, so they outlive it. Setting the same name again
  // must load afresh and not be skipped as unchanged.
  std::filesystem::remove(track);
  EXPECT_TRUE(player.IsReady());
  EXPECT_EQ(player.GetLength().second, 2500);
  player.SetFileName(track);
  EXPECT_FALSE(player.IsReady());
  EXPECT_EQ(player.GetLength().second, -1);
}

TEST_F(AudioDeviceTest, PlayingWithoutAnAudioOutputSaysSoOnceAndPlaysNothing) {
  player.SetFileName(Wave("t.wav", {2, 16, 44100, 4410}));
  // Hidden only after loading, and still hidden when the length is asked for, which shows that
  // neither step depends on an output. 4410 frames at 44100 Hz are 100 ms.
  spcc::test::HideAudioOutputs(true);
  EXPECT_FALSE(spcc::TAudioDevice::HasAudioOutput());
  EXPECT_EQ(player.GetLength().second, 100) << "loading needs no output";
  player.Play();
  ASSERT_EQ(messages.size(), 1U);
  EXPECT_NE(messages[0].find("No audio output was found"), std::string::npos) << messages[0];
  EXPECT_NE(player.Mode(), kPlaying);
  EXPECT_TRUE(player.IsReady());
  // Lets a completion that was wrongly queued arrive before the count is checked.
  spcc::test::ProcessEvents();
  EXPECT_EQ(completions, 0);
}

TEST_F(AudioDeviceTest, PlaysAShortFileToItsEndAndReportsThatOnce) {
  // Real playing needs a device, so on a machine without one the test is skipped and does not
  // fail.
  if (!spcc::TAudioDevice::HasAudioOutput()) GTEST_SKIP() << kNoOutput;
  // 11025 frames at 44100 Hz last 250 ms, which keeps the test short.
  player.SetFileName(Wave("short.wav", {2, 16, 44100, 44100 / 4}));
  player.Play();
  // front() is evaluated only if the assertion fails, and then the list is not empty.
  ASSERT_TRUE(messages.empty()) << messages.front();
  EXPECT_EQ(player.Mode(), kPlaying);
  EXPECT_TRUE(RunsUntil([&] { return completions > 0; }));
  // One more round of events would bring a second completion to light.
  spcc::test::ProcessEvents();
  EXPECT_EQ(completions, 1);
  EXPECT_NE(player.Mode(), kPlaying);
  EXPECT_TRUE(player.IsReady()) << "the file stays loaded until the handler closes the player";
}

TEST_F(AudioDeviceTest, StopCloseAndANewFileEndThePlayingWithoutCompletion) {
  if (!spcc::TAudioDevice::HasAudioOutput()) GTEST_SKIP() << kNoOutput;
  // Ten seconds, so that the track is still playing when it is interrupted.
  const std::string track = Wave("long.wav", {2, 16, 44100, 44100 * 10});
  player.SetFileName(track);
  // Setting a file name counts as an interruption even when it names the track that is playing.
  const std::vector<std::function<void()>> interruptions = {
      [&] { player.Stop(); }, [&] { player.Close(); }, [&] { player.SetFileName(track); }};
  for (const auto& interrupt : interruptions) {
    // Loaded again on each round, because the round before may have closed the player.
    player.SetFileName(track);
    player.Play();
    ASSERT_EQ(player.Mode(), kPlaying);
    interrupt();
    EXPECT_NE(player.Mode(), kPlaying);
    // A late completion from the interrupted track would be delivered here and counted.
    spcc::test::ProcessEvents();
  }
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(messages.empty());
}

class WaveReaderTest : public AudioDeviceTest {
 protected:
  // Every 16-bit byte of path, read in blocks of block bytes.
  static std::string ReadAll(const std::string& path, std::int64_t block) {
    const auto reader = spcc::WaveReader::Open(path);
    if (!reader) return "(not opened)";
    // Stops at the first 0 from Read(), so a block smaller than one frame would give an empty
    // result.
    std::string all;
    std::vector<char> buffer(static_cast<std::size_t>(block));
    while (const std::int64_t got = reader->Read(buffer.data(), block)) all.append(buffer.data(), got);
    return all;
  }
};

TEST_F(WaveReaderTest, DeliversWholeFramesAndCountsDown) {
  // Five stereo frames, 20 bytes. The reads take 4, 0 and 16 of them; the refused read of 3 bytes
  // uses up nothing, so the buffer ends up with all the samples in order.
  const std::vector<std::int16_t> samples = {1, -1, 300, -300, 32767, -32768, 7, 8, 9, 10};
  const std::string track = Wave("t.wav", {2, 16, 44100, 5}, Shorts(samples));
  const auto reader = spcc::WaveReader::Open(track);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->BytesLeft(), 20);
  char buffer[32] = {};
  EXPECT_EQ(reader->Read(buffer, 7), 4) << "one frame of two 16-bit samples fits in 7 bytes";
  EXPECT_EQ(reader->Read(buffer, 3), 0) << "no part of a frame";
  EXPECT_EQ(reader->BytesLeft(), 16);
  EXPECT_EQ(reader->Read(buffer + 4, 32), 16);
  EXPECT_EQ(reader->BytesLeft(), 0);
  EXPECT_EQ(reader->Read(buffer, 32), 0);
  EXPECT_EQ(std::string(buffer, 20), Shorts(samples));
  EXPECT_EQ(ReadAll(track, 4), Shorts(samples)) << "in blocks of one frame";
}

// The samples are the bytes as they stand in the file; expected holds the values after conversion
// to 16 bits.
struct ConversionCase {
  const char* name;
  WaveFormat format;
  std::string samples;
  std::vector<std::int16_t> expected;
};
void PrintTo(const ConversionCase& c, std::ostream* out) { *out << c.name; }

class WaveConversionTest : public WaveReaderTest, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(WaveConversionTest, SamplesComeAsSixteenBits) {
  const ConversionCase& c = GetParam();
  EXPECT_EQ(ReadAll(Wave("t.wav", c.format, c.samples), 4096), Shorts(c.expected));
}

// Eight-bit samples are unsigned around 0x80, so 0x80 gives 0, 0xFF gives 127 * 256 = 32512 and
// 0x00 gives -128 * 256 = -32768. The 24-bit samples are stored lowest byte first: 56 34 12 is
// 0x123456, whose upper 16 bits are 0x1234, and 00 00 80 is the most negative value.
INSTANTIATE_TEST_SUITE_P(
    Encodings, WaveConversionTest,
    ::testing::Values(ConversionCase{"UnsignedEightBit", {1, 8, 8000, 3}, Bytes({0x80, 0xFF, 0x00}), {0, 32512, -32768}},
                      ConversionCase{"TwentyFourBit",
                                     {2, 24, 48000, 1},
                                     Bytes({0x56, 0x34, 0x12, 0x00, 0x00, 0x80}),
                                     {0x1234, -32768}}),
    CaseName<ConversionCase>);

TEST_F(WaveReaderTest, FileShorterThanItsHeaderSaysEndsWhereItsSamplesEnd) {
  // The format states 100 frames but the data holds three. The reader must deliver those three and
  // end, without silence in place of the rest.
  const std::string track = Wave("t.wav", {1, 16, 1000, 100}, Shorts({5, 6, 7}));
  EXPECT_EQ(ReadAll(track, 64), Shorts({5, 6, 7}));
  EXPECT_EQ(spcc::WaveReader::Open(dir + "/missing.wav"), nullptr);
}

}  // namespace
