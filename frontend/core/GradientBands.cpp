/*
 * Splits both colours into channels, divides their difference by the extent and walks from the
 * start edge, placing a band, colouring it from the running channels and then advancing them. The
 * results depend on the arguments alone.
 */
#include "GradientBands.h"

#include <cmath>

namespace {

struct Channels {
  long double red;
  long double green;
  long double blue;
};

Channels Split(std::uint32_t colour) {
  return {static_cast<long double>((colour >> 16) & 0xFF), static_cast<long double>((colour >> 8) & 0xFF),
          static_cast<long double>(colour & 0xFF)};
}

std::uint32_t Rounded(long double channel) { return static_cast<std::uint32_t>(std::llround(channel)) & 0xFF; }

std::uint32_t Join(const Channels& c) { return Rounded(c.red) << 16 | Rounded(c.green) << 8 | Rounded(c.blue); }

GradientBand BandAt(std::int32_t direction, int k, int width, int height) {
  switch (direction) {
    case kGradientLeftToRight: return {k, 0, 1, height, 0};
    // k runs up to the extent itself, so the mirrored directions end at -1, one pixel outside the
    // control.
    case kGradientRightToLeft: return {width - 1 - k, 0, 1, height, 0};
    case kGradientBottomToTop: return {0, height - 1 - k, width, 1, 0};
    default: return {0, k, width, 1, 0};
  }
}

}  // namespace

std::vector<GradientBand> GradientBands(std::int32_t direction, int width, int height, std::uint32_t startColour,
                                        std::uint32_t endColour) {
  // Without this check BandAt would treat an unknown direction as top to bottom.
  if (direction < kGradientLeftToRight || direction > kGradientTopToBottom) return {};
  const bool horizontalRun = direction == kGradientLeftToRight || direction == kGradientRightToLeft;
  const int n = horizontalRun ? width : height;
  if (n <= 0) return {};
  Channels current = Split(startColour);
  const Channels end = Split(endColour);
  const Channels step = {(end.red - current.red) / n, (end.green - current.green) / n,
                         (end.blue - current.blue) / n};
  std::vector<GradientBand> bands;
  bands.reserve(static_cast<std::size_t>(n) + 1);
  // Only at k = n has the running colour taken all n steps. With n = 4, blue going from 0 to 100
  // gives 0, 25, 50, 75, 100.
  for (int k = 0; k <= n; ++k) {
    GradientBand band = BandAt(direction, k, width, height);
    band.colour = Join(current);
    bands.push_back(band);
    current.red += step.red;
    current.green += step.green;
    current.blue += step.blue;
  }
  return bands;
}
