// Minute, second and frame addresses of CD sectors.
#pragma once

#include <cstdint>

namespace cdb {

struct Msf {
  std::uint8_t minute;
  std::uint8_t second;
  std::uint8_t frame;
};

// The address of a logical block: 150 frames (two seconds) after 00:00:00,
// 75 frames a second; each part cut to one byte.
constexpr Msf MsfOfBlock(std::uint32_t lba) {
  const std::uint32_t frames = lba + 150;
  return Msf{static_cast<std::uint8_t>(frames / 4500),
             static_cast<std::uint8_t>(frames % 4500 / 75),
             static_cast<std::uint8_t>(frames % 75)};
}

}  // namespace cdb
