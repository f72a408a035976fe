#include "Status.h"

#include "Gradient.h"
#include "spcc/Components.h"
#include "spcc/StdCtrls.h"

TForm3* Form3 = nullptr;

spcc::TPublished TForm3::Published() {
  spcc::TPublished published;
  published.handlers = {spcc::PublishedHandler("Form3OnCreate", this, &TForm3::Form3OnCreate)};
  return published;
}

void TForm3::Form3OnCreate(spcc::TObject*) { SetIcon(nullptr); }

void TForm3::SetStatusLine(const std::string& text) {
  if (auto* line = dynamic_cast<spcc::TLabel*>(FindComponent("Label2"))) line->SetCaption(text);
}

void StatusInit() {
  using spcc::ClassOf;
  spcc::RegisterClasses({ClassOf<TForm3>(), ClassOf<spcc::TLabel>(), ClassOf<spcc::TTimer>(), ClassOf<TGradient>()});
}
