/*
 * Reads a wave file through libsndfile and lays its samples out as bytes in a fixed order,
 * whatever the host's own. The constructor accepts one format only, which lets read() count on two
 * 16-bit samples a frame. The frame count found at open gives size() and is also the mark that
 * read() holds the file to.
 */
#include "WaveTrackSource.h"

#include <sndfile.h>
#include <unistd.h>

#include <vector>

#include "Interrupt.h"
#include "RecorderError.h"

namespace cdrecord {
namespace {

constexpr int kChannels = 2;
constexpr int kRate = 44100;
constexpr std::size_t kFrameBytes = 4;
constexpr sf_count_t kFramesPerSector = 588;

// Rounds up, so 589 frames count as 2 sectors.
std::string Sectors(sf_count_t frames) { return std::to_string((frames + kFramesPerSector - 1) / kFramesPerSector); }

std::string FormatProblem(const SF_INFO& info) {
  return std::to_string(info.channels) + " channel(s), " + std::to_string(info.samplerate) + " Hz" +
         ((info.format & SF_FORMAT_SUBMASK) == SF_FORMAT_PCM_16 ? ", 16-bit" : ", not 16-bit");
}

class WaveTrackSource : public TrackSource {
 public:
  // A constructor that throws gets no destructor call, so each refusal after sf_open() has to
  // close the file itself.
  WaveTrackSource(const std::string& path, bool swab) : path_(path), swab_(swab) {
    if (::access(path.c_str(), F_OK) != 0)
      throw RecorderError("The wave file \"" + path + "\" does not exist.");
    file_ = sf_open(path.c_str(), SFM_READ, &info_);
    // There is no handle after a failed open; libsndfile gives that error for a null one.
    if (file_ == nullptr)
      throw RecorderError("Cannot read the wave file \"" + path + "\": " + AsSentence(sf_strerror(nullptr)));
    if (info_.channels != kChannels || info_.samplerate != kRate ||
        (info_.format & SF_FORMAT_SUBMASK) != SF_FORMAT_PCM_16) {
      std::string problem = FormatProblem(info_);
      sf_close(file_);
      throw RecorderError("The wave file \"" + path + "\" is not 16-bit stereo at 44.1 kHz (" + problem +
                          "): convert it before writing it as an audio track.");
    }
    if (info_.frames <= 0) {
      sf_close(file_);
      throw JobStopped("The wave file \"" + path + "\" holds no samples: take it off the track list.");
    }
  }
  ~WaveTrackSource() override { sf_close(file_); }
  // The handle has one owner: a copy would close it a second time.
  WaveTrackSource(const WaveTrackSource&) = delete;
  WaveTrackSource& operator=(const WaveTrackSource&) = delete;

  // Fills whole frames of 4 bytes. The buffer's size should be a multiple of 4, or the bytes left
  // over make a full read look like the end of the track.
  std::size_t read(std::span<std::byte> buffer) override {
    StopIfInterrupted();
    std::size_t frames = buffer.size() / kFrameBytes;
    samples_.resize(frames * kChannels);
    sf_count_t got = sf_readf_short(file_, samples_.data(), static_cast<sf_count_t>(frames));
    // A failed read can look like a short one, so the error state is asked as well as the count.
    if (got < 0 || sf_error(file_) != SF_ERR_NO_ERROR)
      throw RecorderError("Cannot read the wave file \"" + path_ + "\": " + AsSentence(sf_strerror(file_)));
    framesRead_ += got;
    // The samples counted at open are the track: fewer would cut it short.
    if (static_cast<std::size_t>(got) < frames && framesRead_ < info_.frames)
      throw JobStopped("The wave file \"" + path_ + "\" shrank while it was written (" +
                       std::to_string(framesRead_ / kFramesPerSector) + " of " + Sectors(info_.frames) +
                       " sectors); write it again once nothing changes it.");
    std::size_t count = static_cast<std::size_t>(got) * kChannels;
    for (std::size_t i = 0; i < count; ++i) {
      // Unsigned, so the shift yields the plain high byte of a negative sample too. 0x1234 is
      // stored as 34 12, or as 12 34 with swab.
      auto sample = static_cast<std::uint16_t>(samples_[i]);
      auto low = static_cast<std::byte>(sample & 0xff);
      auto high = static_cast<std::byte>(sample >> 8);
      buffer[2 * i] = swab_ ? high : low;
      buffer[2 * i + 1] = swab_ ? low : high;
    }
    return count * 2;
  }
  std::optional<std::uint64_t> size() const override {
    return static_cast<std::uint64_t>(info_.frames) * kFrameBytes;
  }

 private:
  std::string path_;
  bool swab_;
  SF_INFO info_{};
  SNDFILE* file_ = nullptr;
  sf_count_t framesRead_ = 0;
  // Kept between calls, so reads of equal size reuse the same memory.
  std::vector<short> samples_;
};

}  // namespace

std::unique_ptr<TrackSource> OpenWaveTrack(const std::string& path, bool swab) {
  return std::make_unique<WaveTrackSource>(path, swab);
}

}  // namespace cdrecord
