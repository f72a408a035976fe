// A control of its own drawing: Redraw paints through the canvas, named
// pictures load from the registered resources and decoders.
#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "spcc/Controls.h"

namespace {

// Left half red, a blue square drawn stretched from a 1 x 1 picture into
// the lower right quarter, clipped to the right half.
class TProbeControl : public spcc::TControl {
 public:
  static constexpr const char* kClassName = "TProbeControl";
  using spcc::TControl::TControl;
  const char* ClassName() const override { return kClassName; }
  void SetupComponent() override {
    // The base class goes first so that the size set after it is the one that stays.
    spcc::TControl::SetupComponent();
    SetBounds(0, 0, 20, 10);
  }
  void Redraw(const spcc::TRect& rect) override {
    ++paints;
    lastRect = rect;
    spcc::TCanvas& canvas = Canvas();
    canvas.Pen().SetColor(0x123456);
    // The fill below is 20 wide on purpose: only this clip keeps it to the left half.
    canvas.SetClipRect({0, 0, 10, 10});
    canvas.FillRect({0, 0, 20, 10}, 0xFF0000);
    // Without the reset the picture, which lies wholly in the right half, would be cut away.
    canvas.ResetClipRegion();
    QImage dot(1, 1, QImage::Format_RGB32);
    dot.fill(QColor(0, 0, 255));
    spcc::TBitmap picture;
    picture.LoadFromImage(dot);
    // Right and bottom edges are exclusive, so the single blue pixel spreads over x 10 to 19 and y
    // 5 to 9.
    canvas.StretchDraw({10, 5, 20, 10}, picture);
  }
  int paints = 0;
  spcc::TRect lastRect;
};

TEST(CanvasTest, RedrawPaintsThroughTheCanvasInTheControlsOwnPixels) {
  TestApplication();
  auto component = spcc::ClassOf<TProbeControl>().create(nullptr);
  auto& control = static_cast<TProbeControl&>(*component);
  // Grabbing renders the widget and so runs Redraw() without a window on the screen.
  const QImage image = control.Widget()->grab().toImage();
  EXPECT_GE(control.paints, 1);
  EXPECT_EQ(control.lastRect, (spcc::TRect{0, 0, 20, 10}));
  EXPECT_EQ(image.pixelColor(0, 0), QColor(255, 0, 0));
  EXPECT_EQ(image.pixelColor(9, 9), QColor(255, 0, 0));
  // This pixel lies just right of the clip and above the blue square, so neither drawing may reach
  // it.
  EXPECT_NE(image.pixelColor(10, 0), QColor(255, 0, 0)) << "clipped";
  EXPECT_EQ(image.pixelColor(19, 9), QColor(0, 0, 255));
  EXPECT_EQ(image.pixelColor(10, 5), QColor(0, 0, 255));
  EXPECT_THROW(control.Canvas(), spcc::Exception) << "no canvas outside the painting";
}

TEST(BitmapTest, FindsRegisteredPicturesWithoutRegardToCaseThenAsksTheDecoders) {
  TestApplication();
  QImage red(2, 3, QImage::Format_RGB32);
  red.fill(Qt::red);
  // Pictures and decoders are registered with the class, not with one bitmap. The sizes, 2 x 3 and
  // 4 x 4, tell which source answered.
  spcc::TBitmap::RegisterResource("RedOn", red);
  spcc::TBitmap::AddResourceDecoder([](const std::string& name) -> std::optional<QImage> {
    // nullopt says that this decoder does not know the name. Nowhere is thus found by neither
    // source and has to end in an exception that names it.
    if (name != "FROMBLOCK") return std::nullopt;
    return QImage(4, 4, QImage::Format_RGB32);
  });
  spcc::TBitmap bitmap;
  bitmap.LoadFromResourceName("REDON");
  EXPECT_EQ(bitmap.Width(), 2);
  EXPECT_EQ(bitmap.Height(), 3);
  bitmap.LoadFromResourceName("FROMBLOCK");
  EXPECT_EQ(bitmap.Width(), 4);
  try {
    bitmap.LoadFromResourceName("Nowhere");
    FAIL();
  } catch (const spcc::Exception& error) {
    EXPECT_NE(std::string(error.what()).find("Nowhere"), std::string::npos);
  }
}

}  // namespace
