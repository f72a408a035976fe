// The main window's job handlers: the job buttons, the disc tool buttons,
// the job watcher and the timers that drive a job in stages.
#include "TolvaneMain.h"

void TForm1::Form1OnActivate(spcc::TObject*) {}
void TForm1::SpeedButton2OnClick(spcc::TObject*) {}
void TForm1::SpeedButton4OnClick(spcc::TObject*) {}
void TForm1::Timer1OnTimer(spcc::TObject*) {}
void TForm1::Timer2OnTimer(spcc::TObject*) {}
void TForm1::Timer3OnTimer(spcc::TObject*) {}
void TForm1::Timer4OnTimer(spcc::TObject*) {}
void TForm1::RadioButton2OnClick(spcc::TObject*) {}
void TForm1::RadioButton7OnClick(spcc::TObject*) {}
void TForm1::Button1OnClick(spcc::TObject*) {}
void TForm1::Button2OnClick(spcc::TObject*) {}
void TForm1::Button3OnClick(spcc::TObject*) {}
void TForm1::Button4OnClick(spcc::TObject*) {}
