// Module EndStatus: the end-of-job window TForm4 (stored design FORM4),
// shown modally at the end of a job that writes or changes a disc: every
// line of "burn.log", and "OK". Window thread only.
#pragma once

#include "spcc/Forms.h"
#include "spcc/ListControls.h"
#include "spcc/StdCtrls.h"

class TForm4 : public spcc::TForm {
 public:
  static constexpr const char* kClassName = "TForm4";
  static constexpr const char* kDesignName = "FORM4";
  using spcc::TForm::TForm;
  const char* ClassName() const override { return kClassName; }
  spcc::TPublished Published() override;

  spcc::TListBox* ListBox1 = nullptr;
  spcc::TButton* Button1 = nullptr;

  // Appends the lines of the program directory's "burn.log" below those
  // of earlier showings.
  void Form4OnShow(spcc::TObject* sender);
  // "OK": closes the window, which ends its modal loop.
  void Button1OnClick(spcc::TObject* sender);
};

extern TForm4* Form4;

// Registers the classes that FORM4 names.
void EndStatusInit();
