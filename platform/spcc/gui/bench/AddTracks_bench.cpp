// Benchmark, not a test: what the audio page's add button costs with 20
// tracks of 5 minutes (about 1 GB of wave files) when one more is added.
// The button loads every track again to sum their lengths; loading reads a
// header only, so the time must stay far below a second and the memory must
// not grow with the tracks' sizes. The peer, measured in the same run, is
// reading the samples of one track whole, which is what each load cost when
// loading decoded the file.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "WaveFiles.h"
#include "WaveReader.h"
#include "spcc/AudioDevice.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kTracks = 20;
constexpr std::uint32_t kFiveMinutes = 44100 * 300;
constexpr int kRounds = 5;

// A line of /proc/self/status in KiB (VmRSS: resident now, VmHWM: peak).
long StatusKiB(const std::string& key) {
  std::ifstream status("/proc/self/status");
  std::string word;
  long value = -1;
  while (status >> word) {
    if (word == key + ":") {
      status >> value;
      break;
    }
  }
  return value;
}

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// What the add button does once the new track is appended.
std::uint32_t SumLengths(spcc::TAudioDevice& player, const std::vector<std::string>& tracks) {
  std::uint32_t total = 0;
  for (const std::string& track : tracks) {
    player.SetFileName(track);
    total += static_cast<std::uint32_t>(player.GetLength().second);
  }
  return total;
}

std::int64_t DecodeWhole(const std::string& track) {
  const auto reader = spcc::WaveReader::Open(track);
  std::vector<char> block(1 << 16);
  std::int64_t bytes = 0;
  while (const std::int64_t got = reader->Read(block.data(), static_cast<std::int64_t>(block.size()))) bytes += got;
  return bytes;
}

}  // namespace

int main() {
  std::string pattern = (fs::temp_directory_path() / "tolvane-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return 1;
  std::vector<std::string> tracks;
  for (int i = 0; i <= kTracks; ++i) {
    tracks.push_back(pattern + "/track" + std::to_string(i) + ".wav");
    WriteWave(tracks.back(), {2, 16, 44100, kFiveMinutes});
  }
  const double gigabytes = static_cast<double>(fs::file_size(tracks[0])) * kTracks / 1e9;

  spcc::TAudioDevice player(nullptr);
  // The sound library's one-time set-up is not the tracks' doing.
  player.SetFileName(tracks[0]);
  const long residentBefore = StatusKiB("VmRSS");
  const long peakBefore = StatusKiB("VmHWM");
  double best = 1e9;
  std::uint32_t total = 0;
  for (int round = 0; round < kRounds; ++round) {
    const Clock::time_point start = Clock::now();
    total = SumLengths(player, tracks);
    best = std::min(best, MsSince(start));
  }
  const long residentGrowth = StatusKiB("VmRSS") - residentBefore;
  const long peakGrowth = StatusKiB("VmHWM") - peakBefore;

  const Clock::time_point start = Clock::now();
  const std::int64_t decoded = DecodeWhole(tracks[0]);
  const double peer = MsSince(start);

  std::printf("tracks: %d of 5 minutes (%.2f GB of wave files) and one more; total %u ms\n", kTracks, gigabytes,
              total);
  std::printf("adding one track (every track loaded again), best of %d: %.3f ms\n", kRounds, best);
  std::printf("peer, reading one track's %.1f MB of samples whole: %.3f ms\n", static_cast<double>(decoded) / 1e6,
              peer);
  std::printf("ratio, adding one track / reading one track whole: %.4f\n", best / peer);
  std::printf("memory growth over the additions: %ld KiB resident, %ld KiB peak\n", residentGrowth, peakGrowth);
  fs::remove_all(pattern);
  return 0;
}
