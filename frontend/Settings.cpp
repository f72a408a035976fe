#include "Settings.h"

#include "spcc/Components.h"
#include "spcc/ListControls.h"
#include "spcc/Notebook.h"
#include "spcc/StdCtrls.h"

TForm2* Form2 = nullptr;

spcc::TPublished TForm2::Published() {
  spcc::TPublished published;
  published.handlers = {spcc::PublishedHandler("Form2OnCreate", this, &TForm2::Form2OnCreate)};
  return published;
}

void TForm2::Form2OnCreate(spcc::TObject*) { SetIcon(nullptr); }

void SettingsInit() {
  using spcc::ClassOf;
  spcc::RegisterClasses({ClassOf<TForm2>(), ClassOf<spcc::TTabbedNotebook>(), ClassOf<spcc::TGroupBox>(),
                         ClassOf<spcc::TRadioButton>(), ClassOf<spcc::TEdit>(), ClassOf<spcc::TChangeDirDialog>(),
                         ClassOf<spcc::TSpeedButton>(), ClassOf<spcc::TLabel>(), ClassOf<spcc::TComboBox>(),
                         ClassOf<spcc::TCheckBox>(), ClassOf<spcc::TButton>()});
}
