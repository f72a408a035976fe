// A 16-bit stereo wave file of a ramp, so that a disc's samples can be told
// from silence (588 frames fill one CD-DA sector).
#pragma once

#include <cstdint>
#include <string>

#include "WaveFiles.h"

inline void WriteWave(const std::string& path, int frames) {
  std::string samples;
  for (int i = 0; i < frames * 2; ++i) {
    const auto value = static_cast<std::uint16_t>(i * 7);
    samples += static_cast<char>(value & 0xFF);
    samples += static_cast<char>(value >> 8);
  }
  WriteWave(path, WaveFormat{2, 16, 44100, static_cast<std::uint32_t>(frames)}, samples);
}
