/*
 * Finds bitmaps by resource name and draws them, with fills and clipping, through a borrowed
 * QPainter. Registered pictures are searched first, without regard to case; then the decoders are
 * asked in the order they were added, and the first usable image wins.
 */
#include "spcc/Graphics.h"

#include <QPainter>
#include <QString>

#include <map>

#include "spcc/Exception.h"

namespace spcc {

namespace {

// Created on first use, so registration works even during static initialization.
std::vector<TBitmap::ResourceDecoder>& decoders() {
  static std::vector<TBitmap::ResourceDecoder> installed;
  return installed;
}

std::map<std::string, QImage>& pictures() {
  static std::map<std::string, QImage> registered;
  return registered;
}

std::string upper(const std::string& name) { return QString::fromStdString(name).toUpper().toStdString(); }

QColor toQColor(TColor color) {
  // Red is in the high byte: 0xFF8000 gives 255, 128, 0.
  return QColor(static_cast<int>((color >> 16) & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>(color & 0xFF));
}

QRect toQRect(const TRect& rect) { return QRect(rect.Left, rect.Top, rect.Width(), rect.Height()); }

}  // namespace

void TBitmap::RegisterResource(const std::string& name, const QImage& image) { pictures()[upper(name)] = image; }

void TBitmap::AddResourceDecoder(ResourceDecoder decoder) { decoders().push_back(std::move(decoder)); }

void TBitmap::LoadFromResourceName(const std::string& name) {
  const auto it = pictures().find(upper(name));
  if (it != pictures().end()) {
    image_ = it->second;
    return;
  }
  for (const ResourceDecoder& decoder : decoders()) {
    // A decoder gets the name as written, not in upper case. Its result is not kept in pictures(),
    // and if all fail, image_ stays as it was.
    std::optional<QImage> image = decoder(name);
    if (image && !image->isNull()) {
      image_ = *image;
      return;
    }
  }
  throw Exception("Bitmap resource " + name + " not found");
}

TCanvas::TCanvas(QPainter& painter) : painter_(painter) {}

void TCanvas::SetClipRect(const TRect& rect) { painter_.setClipRect(toQRect(rect)); }

void TCanvas::ResetClipRegion() { painter_.setClipping(false); }

void TCanvas::FillRect(const TRect& rect, TColor color) { painter_.fillRect(toQRect(rect), toQColor(color)); }

void TCanvas::StretchDraw(const TRect& rect, const TBitmap& bitmap) {
  if (bitmap.Empty()) return;
  painter_.drawImage(toQRect(rect), bitmap.Image());
}

}  // namespace spcc
