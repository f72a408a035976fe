/*
 * Opens sound files through libsndfile and delivers their samples as 16-bit PCM. Open() checks the
 * file and builds the reader, which then owns the handle until its destructor closes it. Read()
 * and BytesLeft() share framesLeft_, which starts at the header's count and falls with each block.
 */
#include "WaveReader.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace spcc {

namespace {

int bitsOf(int format) {
  // The mask leaves the sample encoding and drops the container type and byte order.
  switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8: return 8;
    case SF_FORMAT_PCM_16: return 16;
    case SF_FORMAT_PCM_24: return 24;
    case SF_FORMAT_PCM_32:
    case SF_FORMAT_FLOAT: return 32;
    case SF_FORMAT_DOUBLE: return 64;
    default: return -1;
  }
}

WaveFormat formatOf(const SF_INFO& info) {
  return {info.channels, info.samplerate, bitsOf(info.format), info.frames};
}

// A frame of 16-bit samples.
std::int64_t frameBytes(const WaveFormat& format) { return std::int64_t{format.channels} * 2; }

}  // namespace

int WaveFormat::LengthMs() const {
  if (sampleRate <= 0) return -1;
  // The product is taken in 64 bits and the division cuts: 2 frames at 3 Hz give 2000 / 3 = 666.
  // Longer times than an int holds become INT_MAX.
  return static_cast<int>(std::min<std::int64_t>(frames * 1000 / sampleRate, INT_MAX));
}

std::optional<WaveFormat> ReadWaveFormat(const std::string& path) {
  const std::unique_ptr<WaveReader> reader = WaveReader::Open(path);
  if (!reader) return std::nullopt;
  return reader->Format();
}

std::unique_ptr<WaveReader> WaveReader::Open(const std::string& path) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (file == nullptr) return nullptr;
  // Without a channel a frame would have 0 bytes, and Read() divides by that size.
  if (info.channels <= 0) {
    sf_close(file);
    return nullptr;
  }
  // make_unique cannot reach the private constructor.
  return std::unique_ptr<WaveReader>(new WaveReader(file, formatOf(info)));
}

WaveReader::WaveReader(SNDFILE* file, const WaveFormat& format)
    : file_(file), format_(format), framesLeft_(format.frames) {}

WaveReader::~WaveReader() { sf_close(file_); }

std::int64_t WaveReader::BytesLeft() const { return framesLeft_ * frameBytes(format_); }

std::int64_t WaveReader::Read(char* out, std::int64_t maxBytes) {
  // Whole frames only: 7 bytes of 16-bit stereo hold 7 / 4 = 1 frame, and 3 bytes hold none, which
  // returns 0 without using up any samples.
  const std::int64_t frames = std::min(maxBytes / frameBytes(format_), framesLeft_);
  if (frames <= 0) return 0;
  // out may not be aligned for shorts.
  samples_.resize(static_cast<std::size_t>(frames * format_.channels));
  // Counts in frames, not samples, and converts whatever encoding the file has to 16 bits.
  const sf_count_t got = sf_readf_short(file_, samples_.data(), frames);
  // Fewer frames than asked for: the samples end early or cannot be read.
  framesLeft_ = got < frames ? 0 : framesLeft_ - got;
  if (got <= 0) return 0;
  const std::int64_t bytes = got * frameBytes(format_);
  std::memcpy(out, samples_.data(), static_cast<std::size_t>(bytes));
  return bytes;
}

}  // namespace spcc
