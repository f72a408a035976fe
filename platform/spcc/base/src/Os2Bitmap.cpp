/*
 * Decodes an uncompressed palette bitmap with the 12-byte OS/2 info header and 1, 4 or 8 bits per
 * pixel into one 0xRRGGBB number per pixel, top row first. Anything else, or a file too short for
 * its own sizes, gives nullopt.
 */
#include "spcc/Os2Bitmap.h"

namespace spcc {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 12;

std::uint32_t Read16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8;
}

std::uint32_t Read32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return Read16(bytes, at) | Read16(bytes, at + 2) << 16;
}

}  // namespace

std::optional<DecodedBitmap> DecodeOs2Bitmap(const std::vector<std::uint8_t>& file) {
  if (file.size() < kFileHeaderSize + kInfoHeaderSize || file[0] != 'B' || file[1] != 'M') return std::nullopt;
  if (Read32(file, kFileHeaderSize) != kInfoHeaderSize) return std::nullopt;
  const std::uint32_t pixelOffset = Read32(file, 10);
  const int width = static_cast<int>(Read16(file, 18));
  const int height = static_cast<int>(Read16(file, 20));
  const std::uint32_t planes = Read16(file, 22);
  const std::uint32_t bits = Read16(file, 24);
  if (planes != 1 || (bits != 1 && bits != 4 && bits != 8)) return std::nullopt;
  const std::size_t paletteSize = std::size_t{1} << bits;
  const std::size_t paletteStart = kFileHeaderSize + kInfoHeaderSize;
  // Rows are padded to 4 bytes: 10 pixels of 4 bits are 40 bits, and (40 + 31) / 32 * 4 gives 8
  // bytes.
  const std::size_t rowBytes = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
  // At 4 bits the pixels may start no earlier than 26 + 16 * 3 = 74. The loops below rely on both
  // checks and test no index themselves.
  if (paletteStart + paletteSize * 3 > pixelOffset ||
      pixelOffset + rowBytes * static_cast<std::size_t>(height) > file.size())
    return std::nullopt;

  DecodedBitmap bitmap;
  bitmap.width = width;
  bitmap.height = height;
  bitmap.pixels.resize(static_cast<std::size_t>(width * height));
  const std::uint32_t mask = (1u << bits) - 1;
  for (int row = 0; row < height; ++row) {
    const std::size_t rowStart = pixelOffset + rowBytes * static_cast<std::size_t>(row);
    for (int x = 0; x < width; ++x) {
      const std::size_t bit = static_cast<std::size_t>(x) * bits;
      // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 is bit 12: byte 1, shifted
      // by 8 - 4 - 4 = 0.
      const std::uint32_t index = (file[rowStart + bit / 8] >> (8 - bits - bit % 8)) & mask;
      const std::size_t colour = paletteStart + index * 3;
      const std::uint32_t rgb = static_cast<std::uint32_t>(file[colour + 2]) << 16 |
                                static_cast<std::uint32_t>(file[colour + 1]) << 8 | file[colour];
      bitmap.pixels[static_cast<std::size_t>((height - 1 - row) * width + x)] = rgb;
    }
  }
  return bitmap;
}

}  // namespace spcc
