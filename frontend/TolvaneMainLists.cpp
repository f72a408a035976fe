// The main window's handlers of the "Data", "Audio" and "Images" pages: the
// source list, the track list and the wave-audio player.
#include "TolvaneMain.h"

void TForm1::AudioDevice1OnPlayingCompleted(spcc::TObject*) {}
void TForm1::GroupBox2OnClick(spcc::TObject*) {}
void TForm1::DirectoryListBox1OnDragDrop(spcc::TObject*, spcc::TObject*, int, int) {}
void TForm1::ListBox1OnDragDrop(spcc::TObject*, spcc::TObject*, int, int) {}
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
