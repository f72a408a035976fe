// The gradient bar and the LED, painted on real widgets and read back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QWidget>

#include "Gradient.h"
#include "LED.h"

namespace {

// Paints the gradient bar and the LED offscreen and compares single pixels with the expected
// colours. A test sets a control up through its setters, hands it to Paint, which sizes the widget
// to the control and grabs it, and reads the picture through Rgb, which drops the alpha byte. The
// one QApplication is built on the first call of App and has to exist before a widget does. Its
// argument count and vector are static as well, because QApplication goes on referring to them.
QApplication& App() {
  static int argc = 1;
  static char name[] = "tolvane_controls_tests";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  return app;
}

QImage Paint(spcc::TControl& control) {
  App();
  control.Widget()->resize(control.Width(), control.Height());
  return control.Widget()->grab().toImage();
}

std::uint32_t Rgb(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

// Counts the calls of Invalidate and still forwards them, so the control repaints as usual.
class CountingGradient : public TGradient {
 public:
  using TGradient::TGradient;
  void Invalidate() override {
    ++repaints;
    TGradient::Invalidate();
  }
  int repaints = 0;
};

TEST(TGradient, TheStatusBarRunsFromCyanTowardsGreen) {
  App();
  TGradient bar(nullptr);
  bar.SetupComponent();
  bar.SetBounds(8, 3, 445, 29);
  bar.SetDirection(kGradientLeftToRight);
  bar.SetStartColor(0x00FFFF);
  bar.SetEndColor(0x00FF00);
  const QImage image = Paint(bar);
  ASSERT_EQ(image.width(), 445);
  EXPECT_EQ(Rgb(image, 0, 14), 0x00FFFFu);
  // The blue steps are 445ths of the range, so the last column stops one short of the end colour:
  // 255 * 444 / 445 is about 254, which leaves 1. Column 222 loses 127 and keeps 128, or 0x80.
  EXPECT_EQ(Rgb(image, 1, 0), 0x00FFFEu);
  EXPECT_EQ(Rgb(image, 222, 28), 0x00FF80u);
  EXPECT_EQ(Rgb(image, 444, 5), 0x00FF01u);
}

TEST(TGradient, ANewControlHasItsDefaultsAndPaintsBottomToTop) {
  App();
  TGradient gradient(nullptr);
  gradient.SetupComponent();
  EXPECT_EQ(gradient.Name(), "Gradient");
  EXPECT_EQ(gradient.Direction(), kGradientBottomToTop);
  EXPECT_EQ(gradient.StartColor(), 0u);
  EXPECT_EQ(gradient.EndColor(), 0x0000FFu);
  EXPECT_FALSE(gradient.TabStop());
  const QImage image = Paint(gradient);
  ASSERT_EQ(image.height(), 200);
  EXPECT_EQ(Rgb(image, 100, 199), 0x000000u);
  // Rows count from the bottom: row 198 is step 1, 255 * 1 / 200, rounded to 1; row 0 is step 199,
  // rounded to 254, or 0xFE.
  EXPECT_EQ(Rgb(image, 100, 198), 0x000001u);
  EXPECT_EQ(Rgb(image, 0, 0), 0x0000FEu);
}

TEST(TGradient, ADirectionOutsideTheFourPaintsNothingAndEverySetterRepaints) {
  App();
  CountingGradient gradient(nullptr);
  gradient.SetupComponent();
  gradient.SetBounds(0, 0, 20, 20);
  gradient.SetStartColor(0xFF0000);
  gradient.SetEndColor(0xFF0000);
  EXPECT_EQ(Rgb(Paint(gradient), 10, 10), 0xFF0000u);
  gradient.repaints = 0;
  gradient.SetDirection(4);
  // The repeated value is deliberate: a setter that changes nothing must still repaint.
  gradient.SetDirection(4);
  gradient.SetStartColor(0xFF0000);
  gradient.SetEndColor(0xFF0000);
  EXPECT_EQ(gradient.repaints, 4);
  EXPECT_NE(Rgb(Paint(gradient), 10, 10), 0xFF0000u);
}

class LedTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    App();
    LedInit();
  }
};

TEST_F(LedTest, ANewLedShowsTheDarkRedLamp) {
  TLed led(nullptr);
  led.SetupComponent();
  EXPECT_EQ(led.Name(), "Led");
  EXPECT_EQ(led.Caption(), "Led");
  EXPECT_EQ(led.Width(), 15);
  EXPECT_EQ(led.Height(), 15);
  const QImage image = Paint(led);
  EXPECT_EQ(Rgb(image, 7, 7), 0x800000u);
  EXPECT_EQ(Rgb(image, 0, 0), 0xCCCCCCu);
}

TEST_F(LedTest, LitYellowThenLitBlueAndScaledToThirtyPixels) {
  TLed led(nullptr);
  led.SetupComponent();
  led.SetLedCondition(true);
  led.SetLedColor(kLedYellow);
  EXPECT_EQ(Rgb(Paint(led), 7, 7), 0xFFFF00u);
  led.SetLedColor(kLedBlue);
  EXPECT_EQ(Rgb(Paint(led), 7, 7), 0x0000FFu);
  led.SetBounds(0, 0, 30, 30);
  const QImage scaled = Paint(led);
  // At twice the size, (15, 15) shows source pixel (7, 7) and (1, 1) shows (0, 0).
  EXPECT_EQ(Rgb(scaled, 15, 15), 0x0000FFu);
  EXPECT_EQ(Rgb(scaled, 1, 1), 0xCCCCCCu);
  EXPECT_EQ(Rgb(scaled, 9, 9), 0xFFFFFFu);  // the highlight at twice its place
}

TEST_F(LedTest, AColourOutsideTheFourPaintsNothing) {
  TLed led(nullptr);
  led.SetupComponent();
  led.SetLedColor(4);
  const QImage image = Paint(led);
  EXPECT_NE(Rgb(image, 7, 7), 0x800000u);
  EXPECT_NE(Rgb(image, 0, 0), 0xCCCCCCu);
}

}  // namespace
