/*
 * Checks the pixels of the painted controls without a screen: the bands that make up a colour
 * gradient, the LED pictures held in a resource block, and the decoder that turns those pictures
 * into colours. A gradient is tested by asking which band finally covers a given pixel. The
 * pictures go through the resource registry, which has to be filled before a lookup by name can
 * succeed, and from there into the decoder.
 */
#include <gtest/gtest.h>

#include <map>

#include "GradientBands.h"
#include "LedPictures.h"
#include "spcc/NamedResources.h"
#include "spcc/Os2Bitmap.h"

namespace {

// The colour of the band that covers a pixel; bands beyond the control are
// clipped away, later bands win.
std::uint32_t PixelOf(const std::vector<GradientBand>& bands, int x, int y, int width, int height) {
  // A value with its high byte set, which no expected colour has, so a pixel that no band covers
  // makes the test fail.
  std::uint32_t colour = 0xFFFFFFFF;
  for (const GradientBand& band : bands) {
    if (band.x < 0 || band.y < 0 || band.x >= width || band.y >= height) continue;
    if (x >= band.x && x < band.x + band.width && y >= band.y && y < band.y + band.height) colour = band.colour;
  }
  return colour;
}

struct PixelCase {
  const char* name;
  // 0 runs from left to right, 1 from right to left, 2 from bottom to top and 3 from top to
  // bottom.
  std::int32_t direction;
  int width, height;
  std::uint32_t start, end;
  int x, y;  // from the top-left corner
  std::uint32_t expected;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of PixelCase;
// without it a failure would print the raw bytes of the struct.
void PrintTo(const PixelCase& pixel, std::ostream* out) { *out << pixel.name; }

class GradientPixelTest : public ::testing::TestWithParam<PixelCase> {};

TEST_P(GradientPixelTest, PaintsThePixel) {
  const PixelCase& c = GetParam();
  const auto bands = GradientBands(c.direction, c.width, c.height, c.start, c.end);
  EXPECT_EQ(PixelOf(bands, c.x, c.y, c.width, c.height), c.expected);
}

// Step i of n has the start colour plus i/n of the difference, rounded per channel. In column 222
// of 445, blue is 255 - 255 * 222 / 445 = 127.8, hence 0x80; half of 255 in the two-pixel case
// rounds up to 0x80 as well. The last pixel is step n - 1, so it stops just short of the end
// colour: 0x01, not 0x00.
INSTANTIATE_TEST_SUITE_P(
    Cases, GradientPixelTest,
    ::testing::Values(PixelCase{"StatusBarColumn0", 0, 445, 29, 0x00FFFF, 0x00FF00, 0, 10, 0x00FFFF},
                      PixelCase{"StatusBarColumn1", 0, 445, 29, 0x00FFFF, 0x00FF00, 1, 0, 0x00FFFE},
                      PixelCase{"StatusBarColumn222", 0, 445, 29, 0x00FFFF, 0x00FF00, 222, 28, 0x00FF80},
                      PixelCase{"StatusBarRightEdge", 0, 445, 29, 0x00FFFF, 0x00FF00, 444, 5, 0x00FF01},
                      PixelCase{"DefaultBottomRow", 2, 200, 200, 0x000000, 0x0000FF, 50, 199, 0x000000},
                      PixelCase{"DefaultRowAboveBottom", 2, 200, 200, 0x000000, 0x0000FF, 50, 198, 0x000001},
                      PixelCase{"DefaultTopRow", 2, 200, 200, 0x000000, 0x0000FF, 0, 0, 0x0000FE},
                      PixelCase{"TwoPixelsHalfRoundsUp", 0, 2, 1, 0x000000, 0x0000FF, 1, 0, 0x000080},
                      PixelCase{"RightToLeftStartsRight", 1, 445, 29, 0x00FFFF, 0x00FF00, 444, 0, 0x00FFFF},
                      PixelCase{"RightToLeftLeftEdge", 1, 445, 29, 0x00FFFF, 0x00FF00, 0, 0, 0x00FF01},
                      PixelCase{"TopToBottomStartsTop", 3, 200, 200, 0x000000, 0x0000FF, 7, 0, 0x000000},
                      PixelCase{"TopToBottomBottomRow", 3, 200, 200, 0x000000, 0x0000FF, 7, 199, 0x0000FE},
                      PixelCase{"EqualColoursAreSolid", 0, 30, 5, 0x123456, 0x123456, 17, 3, 0x123456},
                      PixelCase{"SystemColourLowBytesOnly", 0, 10, 1, 0x8000001A, 0x8000001A, 5, 0, 0x00001A}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(GradientBands, PaintNothingOutsideTheDirectionsOrWithoutExtent) {
  EXPECT_TRUE(GradientBands(4, 10, 10, 0, 255).empty());
  EXPECT_TRUE(GradientBands(-1, 10, 10, 0, 255).empty());
  EXPECT_TRUE(GradientBands(0, 0, 10, 0, 255).empty());
  EXPECT_TRUE(GradientBands(2, 10, 0, 0, 255).empty());
  // Only the extent along the gradient decides whether there are bands; a height of 0 does not
  // matter to a horizontal one.
  EXPECT_EQ(GradientBands(0, 3, 0, 0, 255).size(), 4u);  // n + 1 bands
}

TEST(LedPictures, TheBlockHoldsEightFilesOf194BytesWithTheirHeaders) {
  const auto block = LedResourceBlock();
  EXPECT_EQ(spcc::RegisterResourceBlock(block.data()), 8u);
  for (const std::string& name : kLedPictureNames) {
    const auto* file = spcc::FindNamedResource(name);
    ASSERT_NE(file, nullptr) << name;
    // Fatal, because the bytes are indexed below. The size is the pixel offset 74 plus 15 rows of
    // 8 bytes: 15 pixels of 4 bits take 7.5 bytes, and rows are padded to a multiple of four.
    ASSERT_EQ(file->size(), 194u) << name;
    const auto& f = *file;
    EXPECT_EQ(f[0], 'B');
    EXPECT_EQ(f[1], 'M');
    EXPECT_EQ(f[2] | f[3] << 8, 26);   // size field
    EXPECT_EQ(f[6] | f[7] << 8, 7);    // hot spot
    EXPECT_EQ(f[8] | f[9] << 8, 7);
    EXPECT_EQ(f[10] | f[11] << 8, 74);  // pixels
    EXPECT_EQ(f[14], 12);
    EXPECT_EQ(f[18], 15);
    EXPECT_EQ(f[20], 15);
    EXPECT_EQ(f[22], 1);
    EXPECT_EQ(f[24], 4);
  }
  EXPECT_NE(spcc::FindNamedResource("redon"), nullptr);
  EXPECT_EQ(spcc::FindNamedResource("PurpleOn"), nullptr);
}

TEST(LedPictures, DecodeToTheirColoursWithOutlineHighlightAndCorners) {
  const std::map<std::string, std::uint32_t> bodies = {{"YwOn", 0xFFFF00}, {"BlOn", 0x0000FF}, {"RedOff", 0x800000}};
  // Registered here too, so that this test can run alone; the lookups below are dereferenced
  // directly.
  spcc::RegisterResourceBlock(LedResourceBlock().data());
  for (const auto& [name, body] : bodies) {
    const auto bitmap = spcc::DecodeOs2Bitmap(*spcc::FindNamedResource(name));
    ASSERT_TRUE(bitmap) << name;
    EXPECT_EQ(bitmap->width, 15);
    EXPECT_EQ(bitmap->height, 15);
    EXPECT_EQ(bitmap->at(7, 7), body) << name;
    EXPECT_EQ(bitmap->at(10, 10), body) << name;
    EXPECT_EQ(bitmap->at(0, 0), 0xCCCCCCu) << name;
    EXPECT_EQ(bitmap->at(14, 14), 0xCCCCCCu) << name;
    EXPECT_EQ(bitmap->at(7, 0), 0x000000u) << name;
    EXPECT_EQ(bitmap->at(4, 4), 0xFFFFFFu) << name;
  }
}

// Starts from a picture that decodes and spoils one thing in each copy. The 150 bytes still hold
// everything before offset 74, so only pixel rows are missing.
TEST(Os2Bitmap, RefusesFilesThatAreNotSuchBitmaps) {
  auto file = LedPictureFile(0xFF0000);
  EXPECT_TRUE(spcc::DecodeOs2Bitmap(file));
  auto truncated = file;
  truncated.resize(150);
  EXPECT_FALSE(spcc::DecodeOs2Bitmap(truncated));
  auto wrongMagic = file;
  wrongMagic[0] = 'X';
  EXPECT_FALSE(spcc::DecodeOs2Bitmap(wrongMagic));
  auto twentyFourBits = file;
  twentyFourBits[24] = 24;
  EXPECT_FALSE(spcc::DecodeOs2Bitmap(twentyFourBits));
}

}  // namespace
