// Module Status: the status window TForm3 (stored design FORM3): the job's
// status line Label2 above the colour bar Gradient1, whose colours cycle
// every 500 ms while the window is shown. Window thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "Gradient.h"
#include "spcc/Components.h"
#include "spcc/Forms.h"
#include "spcc/StdCtrls.h"

class TForm3 : public spcc::TForm {
 public:
  static constexpr const char* kClassName = "TForm3";
  static constexpr const char* kDesignName = "FORM3";
  using spcc::TForm::TForm;
  const char* ClassName() const override { return kClassName; }
  spcc::TPublished Published() override;

  spcc::TLabel* Label1 = nullptr;
  spcc::TLabel* Label2 = nullptr;
  spcc::TTimer* Timer1 = nullptr;
  TGradient* Gradient1 = nullptr;

  void Form3OnCreate(spcc::TObject* sender);
  // Restarts the colour cycle at position 1.
  void Form3OnShow(spcc::TObject* sender);
  // One step of the colour cycle.
  void Timer1OnTimer(spcc::TObject* sender);
  // The status line. Raises spcc::Exception when the window has none.
  void SetStatusLine(const std::string& text);
};

extern TForm3* Form3;

// The position of the colour cycle; 0 when the program starts.
extern std::int16_t GradientStep;
// The cycle's colours by position, 0x00RRGGBB.
extern const std::array<spcc::TColor, 8> StatusColours;

// Registers the classes that FORM3 names.
void StatusInit();
