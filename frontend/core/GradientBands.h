// The bands that paint a colour gradient: one line of one pixel for each
// step from the start edge, n + 1 of them for an extent of n pixels (the
// last lies beyond the far edge and is clipped away by the painter).
#pragma once

#include <cstdint>
#include <vector>

// Directions: the edge where the start colour lies.
enum GradientDirection : std::int32_t {
  kGradientLeftToRight = 0,
  kGradientRightToLeft = 1,
  kGradientBottomToTop = 2,
  kGradientTopToBottom = 3,
};

// One band in the control's pixels, counted from its top-left corner.
struct GradientBand {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  std::uint32_t colour = 0;  // 0x00RRGGBB
};

// The bands in painting order; none for a direction outside 0 to 3 or an
// extent of 0 along the direction. Only the low three bytes of the colours
// count. Channels grow by repeated addition in extended precision and are
// rounded half away from zero.
std::vector<GradientBand> GradientBands(std::int32_t direction, int width, int height, std::uint32_t startColour,
                                        std::uint32_t endColour);
