#include "LED.h"

#include "LedPictures.h"
#include "spcc/Classes.h"
#include "spcc/NamedBitmaps.h"
#include "spcc/NamedResources.h"

TLed::TLed(spcc::TComponent* owner) : spcc::TControl(owner) {}

TLed::~TLed() {
  for (auto& picture : pictures_) picture.reset();
}

void TLed::SetupComponent() {
  spcc::TControl::SetupComponent();
  SetCaption("Led");
  SetName(Caption());
  SetWidth(15);
  SetHeight(15);
  for (std::size_t i = 0; i < pictures_.size(); ++i) {
    pictures_[i] = std::make_unique<spcc::TBitmap>();
    pictures_[i]->LoadFromResourceName(kLedPictureNames[i]);
  }
}

void TLed::Redraw(const spcc::TRect&) {
  if (LedColor_ < kLedRed || LedColor_ > kLedBlue) return;
  // The pictures alternate lit and dark for each colour.
  const std::size_t index = static_cast<std::size_t>(LedColor_) * 2 + (LedCondition_ ? 0 : 1);
  Canvas().StretchDraw({0, 0, Width(), Height()}, *pictures_[index]);
}

bool TLed::SetProperty(const std::string& name, const spcc::TValue& value) {
  static const spcc::PropertyTable<TLed> table = {
      {"LedCondition", [](TLed& led, const spcc::TValue& v) { led.SetLedCondition(v.Bool()); }},
      {"LedColor", [](TLed& led, const spcc::TValue& v) { led.SetLedColor(v.Int()); }},
  };
  return spcc::ApplyProperty(table, *this, name, value) || spcc::TControl::SetProperty(name, value);
}

void TLed::SetLedCondition(bool lit) {
  LedCondition_ = lit;
  Invalidate();
}

void TLed::SetLedColor(std::int32_t colour) {
  LedColor_ = colour;
  Invalidate();
}

void LedInit() {
  const std::vector<std::uint8_t> block = LedResourceBlock();
  spcc::RegisterResourceBlock(block.data());
  static const bool decoderAdded = (spcc::TBitmap::AddResourceDecoder(spcc::DecodeNamedBitmap), true);
  (void)decoderAdded;
  spcc::RegisterClasses({spcc::ClassOf<TLed>()});
}
