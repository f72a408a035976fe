#include "Gradient.h"

#include "spcc/Classes.h"

TGradient::TGradient(spcc::TComponent* owner) : spcc::TControl(owner) {}

void TGradient::SetupComponent() {
  spcc::TControl::SetupComponent();
  SetName("Gradient");
  Direction_ = kGradientBottomToTop;
  StartColor_ = 0x000000;
  EndColor_ = 0x0000FF;
  SetWidth(200);
  SetHeight(200);
  SetZOrder(1);
  SetTabStop(false);
}

void TGradient::Redraw(const spcc::TRect& rect) {
  spcc::TCanvas& canvas = Canvas();
  const spcc::TColor pen = canvas.Pen().Color();
  canvas.SetClipRect(rect);
  for (const GradientBand& band : GradientBands(Direction_, Width(), Height(), StartColor_, EndColor_)) {
    canvas.FillRect({band.x, band.y, band.x + band.width, band.y + band.height}, band.colour);
  }
  canvas.Pen().SetColor(pen);
  canvas.ResetClipRegion();
}

bool TGradient::SetProperty(const std::string& name, const spcc::TValue& value) {
  static const spcc::PropertyTable<TGradient> table = {
      {"Direction", [](TGradient& g, const spcc::TValue& v) { g.SetDirection(v.Int()); }},
      {"StartColor", [](TGradient& g, const spcc::TValue& v) { g.SetStartColor(static_cast<spcc::TColor>(v.integer)); }},
      {"EndColor", [](TGradient& g, const spcc::TValue& v) { g.SetEndColor(static_cast<spcc::TColor>(v.integer)); }},
  };
  return spcc::ApplyProperty(table, *this, name, value) || spcc::TControl::SetProperty(name, value);
}

void TGradient::SetDirection(std::int32_t direction) {
  Direction_ = direction;
  Invalidate();
}

void TGradient::SetStartColor(spcc::TColor colour) {
  StartColor_ = colour;
  Invalidate();
}

void TGradient::SetEndColor(spcc::TColor colour) {
  EndColor_ = colour;
  Invalidate();
}

void GradientInit() { spcc::RegisterClasses({spcc::ClassOf<TGradient>()}); }
