// Module EndStatus: the end-of-job window TForm4 (stored design FORM4). Its
// log list comes with the job watcher.
#pragma once

#include "spcc/Forms.h"

class TForm4 : public spcc::TForm {
 public:
  static constexpr const char* kClassName = "TForm4";
  static constexpr const char* kDesignName = "FORM4";
  using spcc::TForm::TForm;
  const char* ClassName() const override { return kClassName; }
};

extern TForm4* Form4;

// Registers the classes that FORM4 names.
void EndStatusInit();
