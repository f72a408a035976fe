// Colours, rectangles, bitmaps and the canvas of the class library.
//
// Canvas coordinates are a control's own pixels counted from its top-left
// corner, y growing downwards; a TRect's Right and Bottom are exclusive.
// Everything here belongs to the window thread.
#pragma once

#include <QImage>

#include <cstdint>
#include <functional>
#include <vector>
#include <optional>
#include <string>

class QPainter;

namespace spcc {

// 0x00RRGGBB; values with the top bit set are system colours.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clLtGray = 0xCCCCCC;
// The dialog background of the system.
inline constexpr TColor clDlgWindow = 0x8000001A;

constexpr TColor MakeRgbColor(int red, int green, int blue) {
  return static_cast<TColor>(red * 65536 + green * 256 + blue);
}
inline bool IsSystemColor(TColor color) { return (color & 0x80000000U) != 0; }

struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  friend bool operator==(const TRect&, const TRect&) = default;
};

// A picture held in memory.
class TBitmap {
 public:
  // A named picture of the program (names compared without regard to
  // letter case); a name registered again replaces the picture.
  static void RegisterResource(const std::string& name, const QImage& image);
  // Turns a named resource held elsewhere (for instance a bitmap file of a
  // block of named resources) into a picture; nothing when it knows no such
  // name or cannot decode it. Decoders are asked in the order they were
  // added, after the registered pictures.
  using ResourceDecoder = std::function<std::optional<QImage>(const std::string& name)>;
  static void AddResourceDecoder(ResourceDecoder decoder);

  // Loads the named resource. Raises spcc::Exception naming the resource
  // when neither a registered picture nor a decoder gives one.
  void LoadFromResourceName(const std::string& name);
  void LoadFromImage(const QImage& image) { image_ = image; }

  int Width() const { return image_.width(); }
  int Height() const { return image_.height(); }
  bool Empty() const { return image_.isNull(); }
  const QImage& Image() const { return image_; }

 private:
  QImage image_;
};

class TPen {
 public:
  TColor Color() const { return color_; }
  void SetColor(TColor color) { color_ = color; }

 private:
  TColor color_ = clBlack;
};

// Drawing on a control; valid only inside the control's Redraw.
class TCanvas {
 public:
  explicit TCanvas(QPainter& painter);

  TPen& Pen() { return pen_; }
  void SetClipRect(const TRect& rect);
  void ResetClipRegion();
  void FillRect(const TRect& rect, TColor color);
  // Draws the bitmap scaled to fill rect.
  void StretchDraw(const TRect& rect, const TBitmap& bitmap);

 private:
  QPainter& painter_;
  TPen pen_;
};

}  // namespace spcc
