// The stored window designs and pictures compiled into the program, and
// their registration with the class library.
#pragma once

#include <utility>
#include <vector>

// Name and text of each design (forms/NAME.tfd) and picture (resources/NAME.xpm).
const std::vector<std::pair<const char*, const char*>>& StoredDesigns();
const std::vector<std::pair<const char*, const char*>>& StoredPictures();

// Makes the designs known to the form loader and the pictures to the
// bitmaps.
void RegisterStoredDesigns();
// The glyph G1: the larger ball (G1Large) on screens 1024 pixels wide or
// more, the smaller one (G1Small) below. Needs the class library started.
void SelectScreenGlyphs();
