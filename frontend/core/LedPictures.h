// The LED control's eight built-in pictures: 15 x 15 bitmap files of the
// 1.x format, 16 colours, 194 bytes each, and the block of named resources
// that carries them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The resource names in the order the control loads them: red lit, red
// dark, green lit, green dark, yellow lit, yellow dark, blue lit, blue dark.
extern const std::array<std::string, 8> kLedPictureNames;

// One picture: a disc in bodyColour (0x00RRGGBB) with a black outline, a
// white highlight in its upper left part and light grey corners.
std::vector<std::uint8_t> LedPictureFile(std::uint32_t bodyColour);

// The eight pictures as one block of named resources (names in capitals).
std::vector<std::uint8_t> LedResourceBlock();
