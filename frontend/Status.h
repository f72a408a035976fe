// Module Status: the status window TForm3 (stored design FORM3). Its
// status line and colour bar come with the job watcher.
#pragma once

#include <string>

#include "spcc/Forms.h"

class TForm3 : public spcc::TForm {
 public:
  static constexpr const char* kClassName = "TForm3";
  static constexpr const char* kDesignName = "FORM3";
  using spcc::TForm::TForm;
  const char* ClassName() const override { return kClassName; }
  spcc::TPublished Published() override;

  void Form3OnCreate(spcc::TObject* sender);
  // The status line; shown once the window has its line.
  void SetStatusLine(const std::string& text);
};

extern TForm3* Form3;

// Registers the classes that FORM3 names.
void StatusInit();
