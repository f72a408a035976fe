/*
 * Draws eight round lamps in code and packs them as named resource entries. LedResourceBlock walks
 * the names and body colours in step; for each pair LedPictureFile writes headers, palette and
 * pixels, asking PixelAt for the palette index of each pixel. The eight pictures differ only in
 * palette entry kBody.
 */
#include "LedPictures.h"

#include <cmath>

#include "spcc/NamedResources.h"

const std::array<std::string, 8> kLedPictureNames = {"RedOn", "RedOff", "GrOn", "GrOff",
                                                     "YwOn",  "YwOff",  "BlOn", "BlOff"};

namespace {

constexpr int kSide = 15;
// 15 pixels of 4 bits need 7.5 bytes, and bitmap rows are padded to a multiple of four.
constexpr std::size_t kRowBytes = 8;

// Palette indices of the drawing.
enum : std::uint8_t { kBlack = 0, kBody = 1, kWhite = 2, kGrey = 3 };

// The rest of the palette holds the usual 16 colours, so the file stays a
// sensible 16-colour bitmap.
constexpr std::array<std::uint32_t, 16> kPalette = {0x000000, 0x000000, 0xFFFFFF, 0xCCCCCC, 0x800000, 0x008000,
                                                    0x808000, 0x000080, 0x800080, 0x008080, 0x808080, 0xFF0000,
                                                    0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF};

// Same order as kLedPictureNames, since one index serves both: RedOff is 1 and gets 0x800000.
const std::array<std::uint32_t, 8> kBodyColours = {0xFF0000, 0x800000, 0x00FF00, 0x008000,
                                                   0xFFFF00, 0x808000, 0x0000FF, 0x000080};

std::uint8_t PixelAt(int x, int yFromTop) {
  // Distance from the centre pixel (7, 7) decides first: (0, 0) at 9.9 is grey, (7, 0) at 7 is
  // black rim. Inside the rim, (4, 4) falls into the white highlight.
  const double distance = std::hypot(x - 7.0, yFromTop - 7.0);
  if (distance > 7.4) return kGrey;
  if (distance > 6.0) return kBlack;
  if (std::hypot(x - 4.5, yFromTop - 4.5) <= 1.6) return kWhite;
  return kBody;
}

void Put16(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  bytes.push_back(static_cast<std::uint8_t>(value));
  bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  Put16(bytes, value & 0xFFFF);
  Put16(bytes, value >> 16);
}

}  // namespace

std::vector<std::uint8_t> LedPictureFile(std::uint32_t bodyColour) {
  std::vector<std::uint8_t> file = {'B', 'M'};
  Put32(file, 26);  // the two headers
  Put16(file, 7);   // hot spot
  Put16(file, 7);
  // The 26 header bytes plus 16 palette entries of 3 bytes.
  Put32(file, 74);  // the pixels follow the palette
  Put32(file, 12);
  Put16(file, kSide);
  Put16(file, kSide);
  Put16(file, 1);
  Put16(file, 4);
  for (std::size_t i = 0; i < kPalette.size(); ++i) {
    const std::uint32_t colour = i == kBody ? bodyColour : kPalette[i];
    file.push_back(static_cast<std::uint8_t>(colour));
    file.push_back(static_cast<std::uint8_t>(colour >> 8));
    file.push_back(static_cast<std::uint8_t>(colour >> 16));
  }
  // Bitmap rows are stored from the bottom up.
  for (int row = kSide - 1; row >= 0; --row) {
    std::array<std::uint8_t, kRowBytes> bytes{};
    for (int x = 0; x < kSide; ++x) {
      const std::uint8_t index = PixelAt(x, row);
      // The left pixel of a pair takes the high half; x = 14 has no partner, so the low half of
      // the last byte stays 0.
      bytes[static_cast<std::size_t>(x / 2)] |= static_cast<std::uint8_t>(x % 2 == 0 ? index << 4 : index);
    }
    file.insert(file.end(), bytes.begin(), bytes.end());
  }
  return file;
}

std::vector<std::uint8_t> LedResourceBlock() {
  std::vector<std::uint8_t> block;
  for (std::size_t i = 0; i < kLedPictureNames.size(); ++i) {
    std::string name = kLedPictureNames[i];
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    spcc::AppendResourceEntry(block, name, LedPictureFile(kBodyColours[i]));
  }
  spcc::EndResourceBlock(block);
  return block;
}
