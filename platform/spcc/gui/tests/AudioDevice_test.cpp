// The wave-audio player's loading and the facts it reports of a file.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "GuiTestSupport.h"
#include "spcc/AudioDevice.h"

namespace {

void Put16(std::ofstream& out, std::uint16_t value) {
  const char bytes[] = {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
  out.write(bytes, 2);
}
void Put32(std::ofstream& out, std::uint32_t value) {
  Put16(out, static_cast<std::uint16_t>(value & 0xFFFF));
  Put16(out, static_cast<std::uint16_t>(value >> 16));
}

// A silent PCM wave file.
void WriteWave(const std::string& path, std::uint16_t channels, std::uint16_t bits, std::uint32_t rate,
               std::uint32_t frames) {
  const std::uint32_t blockAlign = channels * bits / 8U;
  const std::uint32_t dataSize = frames * blockAlign;
  std::ofstream out(path, std::ios::binary);
  out.write("RIFF", 4);
  Put32(out, 36 + dataSize);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, 1);
  Put16(out, channels);
  Put32(out, rate);
  Put32(out, rate * blockAlign);
  Put16(out, static_cast<std::uint16_t>(blockAlign));
  Put16(out, bits);
  out.write("data", 4);
  Put32(out, dataSize);
  const std::string silence(dataSize, '\0');
  out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

class AudioDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "spcc-audio-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  spcc::TApplication& app_ = TestApplication();
  spcc::TAudioDevice player{nullptr};
  std::string dir;
};

struct WaveCase {
  std::uint16_t channels;
  std::uint16_t bits;
  std::uint32_t rate;
  std::uint32_t frames;
  int lengthMs;
};

class WaveFormatTest : public AudioDeviceTest, public ::testing::WithParamInterface<WaveCase> {};

TEST_P(WaveFormatTest, LoadedFileReportsItsFormatAndLength) {
  const WaveCase c = GetParam();
  WriteWave(dir + "/t.wav", c.channels, c.bits, c.rate, c.frames);
  player.SetFileName(dir + "/t.wav");
  EXPECT_TRUE(player.IsReady());
  EXPECT_EQ(player.GetChannels(), c.channels);
  EXPECT_EQ(player.GetBitsPerSample(), c.bits);
  EXPECT_EQ(player.GetLength().second, c.lengthMs);
  EXPECT_NE(player.Mode(), 1);
}

INSTANTIATE_TEST_SUITE_P(Waves, WaveFormatTest,
                         ::testing::Values(WaveCase{2, 16, 44100, 44100, 1000}, WaveCase{1, 16, 22050, 11025, 500},
                                           WaveCase{2, 8, 8000, 12000, 1500}));

TEST_F(AudioDeviceTest, FileThatCannotBeLoadedLeavesThePlayerNotReady) {
  std::ofstream(dir + "/noise.wav") << "not a wave file";
  for (const std::string& name : {dir + "/noise.wav", dir + "/missing.wav"}) {
    player.SetFileName(name);
    EXPECT_FALSE(player.IsReady()) << name;
    EXPECT_EQ(player.GetBitsPerSample(), -1);
    EXPECT_EQ(player.GetChannels(), -1);
    EXPECT_EQ(player.GetLength().second, -1);
    player.Play();
    EXPECT_NE(player.Mode(), 1);
  }
}

TEST_F(AudioDeviceTest, CloseUnloadsTheFile) {
  WriteWave(dir + "/t.wav", 2, 16, 44100, 441);
  player.SetFileName(dir + "/t.wav");
  player.Close();
  EXPECT_FALSE(player.IsReady());
  player.Open();
  EXPECT_FALSE(player.IsReady()) << "opening again loads nothing";
}

}  // namespace
