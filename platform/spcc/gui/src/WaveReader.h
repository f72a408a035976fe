// A wave file read through libsndfile: its format from the header, and on
// demand its samples as interleaved 16-bit PCM in the machine's byte order,
// a block at a time, so that a file is never held whole in memory.
#pragma once

#include <sndfile.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace spcc {

// What a sound file's header says. bitsPerSample is -1 for an encoding
// without a fixed sample size.
struct WaveFormat {
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = -1;
  std::int64_t frames = 0;

  // Milliseconds, cut; -1 without a sample rate.
  int LengthMs() const;
};

// The header of the sound file at path; nullopt when libsndfile cannot
// read it. The file is closed again before this returns.
std::optional<WaveFormat> ReadWaveFormat(const std::string& path);

class WaveReader {
 public:
  // nullptr when libsndfile cannot read path.
  static std::unique_ptr<WaveReader> Open(const std::string& path);
  ~WaveReader();
  WaveReader(const WaveReader&) = delete;
  WaveReader& operator=(const WaveReader&) = delete;

  const WaveFormat& Format() const { return format_; }
  // 16-bit PCM bytes not read yet.
  std::int64_t BytesLeft() const;
  // Copies up to maxBytes of 16-bit PCM, whole frames only, into out; 0 at
  // the end of the samples, and from a read error on.
  std::int64_t Read(char* out, std::int64_t maxBytes);

 private:
  WaveReader(SNDFILE* file, const WaveFormat& format);

  SNDFILE* file_;
  WaveFormat format_;
  std::int64_t framesLeft_;
  std::vector<short> samples_;
};

}  // namespace spcc
