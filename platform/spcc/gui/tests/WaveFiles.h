// Wave files made by tests and the benchmark: a PCM header of the format
// given, then the sample bytes given, or else zero bytes left as a hole of
// the file (sparse: a long file takes no disk space).
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

struct WaveFormat {
  std::uint16_t channels = 2;
  std::uint16_t bits = 16;
  std::uint32_t rate = 44100;
  std::uint32_t frames = 0;

  std::uint32_t BlockAlign() const { return channels * ((bits + 7U) / 8U); }
  std::uint32_t DataBytes() const { return frames * BlockAlign(); }
};

inline void WriteWave(const std::string& path, const WaveFormat& format, const std::string& samples = {}) {
  std::ofstream out(path, std::ios::binary);
  auto put16 = [&](std::uint32_t v) {
    const char bytes[] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
    out.write(bytes, 2);
  };
  auto put32 = [&](std::uint32_t v) {
    put16(v & 0xFFFF);
    put16(v >> 16);
  };
  out.write("RIFF", 4);
  put32(36 + format.DataBytes());
  out.write("WAVEfmt ", 8);
  put32(16);
  put16(1);  // PCM
  put16(format.channels);
  put32(format.rate);
  put32(format.rate * format.BlockAlign());
  put16(format.BlockAlign());
  put16(format.bits);
  out.write("data", 4);
  put32(format.DataBytes());
  out.write(samples.data(), static_cast<std::streamsize>(samples.size()));
  out.close();
  if (samples.empty()) std::filesystem::resize_file(path, 44 + std::uintmax_t{format.DataBytes()});
}
