#include "Status.h"

#include "spcc/Exception.h"
#include "spcc/Strings.h"

TForm3* Form3 = nullptr;

std::int16_t GradientStep = 0;

const std::array<spcc::TColor, 8> StatusColours = {
    0x000000,  // black
    0x0000FF,  // blue
    0xFFFF00,  // yellow
    0xFFFFFF,  // white
    0x808080,  // grey
    0xFF0000,  // red
    0x808080,  // grey
    0x008000,  // dark green
};

spcc::TPublished TForm3::Published() {
  using spcc::PublishedField;
  using spcc::PublishedHandler;
  spcc::TPublished published;
  published.fields = {PublishedField(Label1, "Label1"), PublishedField(Label2, "Label2"),
                      PublishedField(Timer1, "Timer1"), PublishedField(Gradient1, "Gradient1")};
  published.handlers = {PublishedHandler("Form3OnCreate", this, &TForm3::Form3OnCreate),
                        PublishedHandler("Form3OnShow", this, &TForm3::Form3OnShow),
                        PublishedHandler("Timer1OnTimer", this, &TForm3::Timer1OnTimer)};
  return published;
}

void TForm3::Form3OnCreate(spcc::TObject*) { SetIcon(nullptr); }

void TForm3::Form3OnShow(spcc::TObject*) {
  GradientStep = 1;
  Timer1->Start();
}

void TForm3::Timer1OnTimer(spcc::TObject*) {
  ++GradientStep;
  if (GradientStep == static_cast<std::int16_t>(StatusColours.size())) GradientStep = 0;
  Gradient1->SetEndColor(Gradient1->StartColor());
  Gradient1->SetStartColor(StatusColours[static_cast<std::size_t>(GradientStep)]);
}

void TForm3::SetStatusLine(const std::string& text) {
  // A silent no-op here would hide every job's progress.
  if (Label2 == nullptr) throw spcc::Exception("The status window has no status line Label2");
  Label2->SetCaption(spcc::ShortString(text));
}

void StatusInit() {
  using spcc::ClassOf;
  spcc::RegisterClasses({ClassOf<TForm3>(), ClassOf<spcc::TLabel>(), ClassOf<spcc::TTimer>(), ClassOf<TGradient>()});
}
