// Module Gradient: TGradient, a control painted as a linear colour gradient
// from StartColor at one edge towards EndColor at the opposite edge.
// Window thread only.
#pragma once

#include <cstdint>

#include "GradientBands.h"
#include "spcc/Controls.h"

class TGradient : public spcc::TControl {
 public:
  static constexpr const char* kClassName = "TGradient";
  explicit TGradient(spcc::TComponent* owner);
  const char* ClassName() const override { return kClassName; }

  // Defaults: name "Gradient", bottom to top, black to blue, 200 x 200,
  // below its siblings, never focused.
  void SetupComponent() override;
  void Redraw(const spcc::TRect& rect) override;
  bool SetProperty(const std::string& name, const spcc::TValue& value) override;

  std::int32_t Direction() const { return Direction_; }
  spcc::TColor StartColor() const { return StartColor_; }
  spcc::TColor EndColor() const { return EndColor_; }
  // Each stores the value unchecked and repaints the whole control, even
  // when the value is unchanged.
  void SetDirection(std::int32_t direction);
  void SetStartColor(spcc::TColor colour);
  void SetEndColor(spcc::TColor colour);

 private:
  std::int32_t Direction_ = kGradientLeftToRight;
  spcc::TColor StartColor_ = 0;
  spcc::TColor EndColor_ = 0;
};

// Registers TGradient with the class library.
void GradientInit();
