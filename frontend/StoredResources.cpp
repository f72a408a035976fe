#include "StoredResources.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include <string>

#include "spcc/FormLoader.h"
#include "spcc/Graphics.h"

namespace {

constexpr int kLargeScreenWidth = 1024;

QImage PictureOf(const char* xpm) { return QImage::fromData(QByteArray(xpm), "XPM"); }

bool LargeScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr && screen->geometry().width() >= kLargeScreenWidth;
}

}  // namespace

void RegisterStoredDesigns() {
  for (const auto& [name, text] : StoredDesigns()) spcc::RegisterFormDesign(name, text);
  for (const auto& [name, xpm] : StoredPictures()) spcc::TBitmap::RegisterResource(name, PictureOf(xpm));
}

void SelectScreenGlyphs() {
  for (const auto& [name, xpm] : StoredPictures()) {
    if (std::string(name) == (LargeScreen() ? "G1Large" : "G1Small"))
      spcc::TBitmap::RegisterResource("G1", PictureOf(xpm));
  }
}
