/*
 * Turns a named resource into a QImage pixel by pixel; an unknown name or undecodable data gives
 * nullopt, so the caller can look elsewhere.
 */
#include "spcc/NamedBitmaps.h"

#include "spcc/NamedResources.h"
#include "spcc/Os2Bitmap.h"

namespace spcc {

std::optional<QImage> DecodeNamedBitmap(const std::string& name) {
  const std::vector<std::uint8_t>* file = FindNamedResource(name);
  if (file == nullptr) return std::nullopt;
  const std::optional<DecodedBitmap> decoded = DecodeOs2Bitmap(*file);
  if (!decoded) return std::nullopt;
  QImage image(decoded->width, decoded->height, QImage::Format_RGB32);
  for (int y = 0; y < decoded->height; ++y) {
    // Format_RGB32 expects the top byte to be 0xFF.
    for (int x = 0; x < decoded->width; ++x) image.setPixel(x, y, 0xFF000000u | decoded->at(x, y));
  }
  return image;
}

}  // namespace spcc
