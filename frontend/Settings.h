// Module Settings: the settings dialog TForm2 (stored design FORM2). Its
// controls, filling and saving come with the dialog itself; until then it
// is a window with its caption.
#pragma once

#include "spcc/Forms.h"

class TForm2 : public spcc::TForm {
 public:
  static constexpr const char* kClassName = "TForm2";
  static constexpr const char* kDesignName = "FORM2";
  using spcc::TForm::TForm;
  const char* ClassName() const override { return kClassName; }
  spcc::TPublished Published() override;

  void Form2OnCreate(spcc::TObject* sender);
};

extern TForm2* Form2;

// Registers the classes that FORM2 names.
void SettingsInit();
