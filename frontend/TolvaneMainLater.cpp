// The main window's handlers whose behaviour comes with the jobs, the job
// watcher and the source lists; bound by the stored design already.
#include "TolvaneMain.h"

// Empty handlers of the main window: an event bound to one of them runs it and changes nothing.
// The definitions exist because binding a declared member by name needs a body to link against.
// C++ allows one definition of a member per program, so a handler given its behaviour in another
// file must not keep its empty body here.
void TForm1::Form1OnActivate(spcc::TObject*) {}
void TForm1::SpeedButton2OnClick(spcc::TObject*) {}
void TForm1::SpeedButton4OnClick(spcc::TObject*) {}
// With an empty body nothing here stops the timer or looks at a job; the same holds for the three
// timer handlers below.
void TForm1::Timer1OnTimer(spcc::TObject*) {}
void TForm1::Timer2OnTimer(spcc::TObject*) {}
void TForm1::Timer3OnTimer(spcc::TObject*) {}
void TForm1::Timer4OnTimer(spcc::TObject*) {}
void TForm1::AudioDevice1OnPlayingCompleted(spcc::TObject*) {}
void TForm1::GroupBox2OnClick(spcc::TObject*) {}
void TForm1::DirectoryListBox1OnDragDrop(spcc::TObject*, spcc::TObject*, int, int) {}
void TForm1::ListBox1OnDragDrop(spcc::TObject*, spcc::TObject*, int, int) {}
// The accept reference is left untouched, so the value the caller put in it stands.
void TForm1::ListBox1OnDragOver(spcc::TObject*, spcc::TObject*, int, int, spcc::TDragState, bool&) {}
void TForm1::SpeedButton5OnClick(spcc::TObject*) {}
void TForm1::SpeedButton6OnClick(spcc::TObject*) {}
void TForm1::SpeedButton7OnClick(spcc::TObject*) {}
void TForm1::FileListBox1OnClick(spcc::TObject*) {}
void TForm1::FileListBox1OnItemFocus(spcc::TObject*, int) {}
void TForm1::ListBox2OnClick(spcc::TObject*) {}
void TForm1::ListBox2OnDblClick(spcc::TObject*) {}
void TForm1::ListBox2OnItemFocus(spcc::TObject*, int) {}
void TForm1::SpeedButton1OnClick(spcc::TObject*) {}
void TForm1::SpeedButton8OnClick(spcc::TObject*) {}
void TForm1::SpeedButton9OnClick(spcc::TObject*) {}
void TForm1::SpeedButton10OnClick(spcc::TObject*) {}
void TForm1::SpeedButton11OnClick(spcc::TObject*) {}
void TForm1::SpeedButton12OnClick(spcc::TObject*) {}
void TForm1::DirectoryListBox2OnClick(spcc::TObject*) {}
void TForm1::DriveComboBox1OnChange(spcc::TObject*) {}
void TForm1::RadioButton2OnClick(spcc::TObject*) {}
void TForm1::RadioButton7OnClick(spcc::TObject*) {}
void TForm1::Button1OnClick(spcc::TObject*) {}
void TForm1::Button2OnClick(spcc::TObject*) {}
void TForm1::Button3OnClick(spcc::TObject*) {}
void TForm1::Button4OnClick(spcc::TObject*) {}
