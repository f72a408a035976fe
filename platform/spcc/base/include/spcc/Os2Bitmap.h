// Bitmap files of the 1.x format: a 14-byte file header ("BM", header size,
// hot spot, offset of the pixels), a 12-byte information header (its size,
// width and height as 16-bit numbers, planes, bits per pixel), a palette of
// blue-green-red triples, then the rows, bottom row first, each padded to a
// multiple of 4 bytes. All numbers little-endian.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace spcc {

struct DecodedBitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, top row first, left to right

  std::uint32_t at(int x, int yFromTop) const { return pixels[static_cast<std::size_t>(yFromTop * width + x)]; }
};

// Decodes a file of 1, 4 or 8 bits per pixel with one plane; nothing for
// anything else or a file too short for what its headers say.
std::optional<DecodedBitmap> DecodeOs2Bitmap(const std::vector<std::uint8_t>& file);

}  // namespace spcc
