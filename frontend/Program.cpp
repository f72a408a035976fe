#include "Program.h"

#include "EndStatus.h"
#include "FileUtils.h"
#include "Gradient.h"
#include "LED.h"
#include "ModuleLoader.h"
#include "ScsiBinding.h"
#include "Settings.h"
#include "Status.h"
#include "StoredResources.h"
#include "TolvaneMain.h"

void StartTolvane(int& argc, char** argv) {
  RegisterStoredDesigns();
  spcc::AddAutoCreateForm(Form1);
  spcc::AddAutoCreateForm(Form2);
  spcc::AddAutoCreateForm(Form3);
  spcc::AddAutoCreateForm(Form4);
  spcc::InitClassLibrary(argc, argv);
  SelectScreenGlyphs();
  // The modules in link order; the loader creates controls by class name,
  // so each registers its design's classes before the first window exists.
  FileUtilsInit();
  ModuleLoaderInit();
  ScsiBindingInit();
  SettingsInit();
  LedInit();
  GradientInit();
  StatusInit();
  EndStatusInit();
  TolvaneMainInit();
  spcc::Application = new spcc::TApplication(argc, argv);
  spcc::Application->CreateForm(Form1);
}

int RunTolvane(int& argc, char** argv) {
  StartTolvane(argc, argv);
  spcc::Application->Run();
  delete spcc::Application;
  return 0;
}
