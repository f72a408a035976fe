// Module LED: TLed, a round indicator lamp in one of four colours, lit or
// dark, drawn from eight built-in pictures stretched over the control.
// Window thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "spcc/Controls.h"

enum TLedColor : std::int32_t { kLedRed = 0, kLedGreen = 1, kLedYellow = 2, kLedBlue = 3 };

class TLed : public spcc::TControl {
 public:
  static constexpr const char* kClassName = "TLed";
  explicit TLed(spcc::TComponent* owner);
  // Frees the eight pictures, then the control.
  ~TLed() override;
  const char* ClassName() const override { return kClassName; }

  // Defaults: caption and name "Led", 15 x 15, dark red; loads the pictures
  // (raises spcc::Exception when one of them is missing).
  void SetupComponent() override;
  void Redraw(const spcc::TRect& rect) override;
  bool SetProperty(const std::string& name, const spcc::TValue& value) override;

  bool LedCondition() const { return LedCondition_; }
  std::int32_t LedColor() const { return LedColor_; }
  // Each stores the value unchecked and repaints the whole control.
  void SetLedCondition(bool lit);
  void SetLedColor(std::int32_t colour);

 private:
  bool LedCondition_ = false;
  std::int32_t LedColor_ = kLedRed;
  std::array<std::unique_ptr<spcc::TBitmap>, 8> pictures_;
};

// Hands the LED pictures to the class library's named resources, then
// registers TLed.
void LedInit();
