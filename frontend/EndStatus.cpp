#include "EndStatus.h"

#include "FileUtils.h"
#include "JobLogs.h"

TForm4* Form4 = nullptr;

spcc::TPublished TForm4::Published() {
  using spcc::PublishedField;
  using spcc::PublishedHandler;
  spcc::TPublished published;
  published.fields = {PublishedField(ListBox1, "ListBox1"), PublishedField(Button1, "Button1")};
  published.handlers = {PublishedHandler("Form4OnShow", this, &TForm4::Form4OnShow),
                        PublishedHandler("Button1OnClick", this, &TForm4::Button1OnClick)};
  return published;
}

void TForm4::Form4OnShow(spcc::TObject*) {
  for (const std::string& line : ReadEndOfJobLines(GetProgramDir() + "burn.log")) ListBox1->Add(line);
}

void TForm4::Button1OnClick(spcc::TObject*) { Close(); }

void EndStatusInit() {
  using spcc::ClassOf;
  spcc::RegisterClasses({ClassOf<TForm4>(), ClassOf<spcc::TListBox>(), ClassOf<spcc::TButton>()});
}
