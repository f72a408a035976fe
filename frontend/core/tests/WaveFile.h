// A wave file for the tests: 16-bit stereo at 44.1 kHz, frames sample
// pairs of a simple ramp (588 frames fill one CD-DA sector).
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

inline void WriteWave(const std::string& path, int frames) {
  std::ofstream out(path, std::ios::binary);
  auto put32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto put16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const std::uint32_t bytes = static_cast<std::uint32_t>(frames) * 4;
  out.write("RIFF", 4);
  put32(36 + bytes);
  out.write("WAVEfmt ", 8);
  put32(16);
  put16(1);
  put16(2);
  put32(44100);
  put32(44100 * 4);
  put16(4);
  put16(16);
  out.write("data", 4);
  put32(bytes);
  for (int i = 0; i < frames * 2; ++i) put16(static_cast<std::uint16_t>(i * 7));
}
