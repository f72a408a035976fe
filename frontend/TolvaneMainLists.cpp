// The main window's handlers of the "Data", "Audio" and "Images" pages: the
// source list, the track list and the wave-audio player. The "Images" page
// needs none: its file list writes the chosen file into Edit2 itself.
#include <cstdint>

#include "FileUtils.h"
#include "TolvaneMain.h"
#include "spcc/Strings.h"

namespace {

constexpr int kPlaying = static_cast<int>(spcc::TMciMode::Playing);
constexpr const char* kNoTotal = "-- -- --";

// The probe's test of the file loaded into player, in this order.
bool IsSixteenBitStereo(const spcc::TAudioDevice& player) {
  return player.IsReady() && player.GetBitsPerSample() == 16 && player.GetChannels() == 2;
}

}  // namespace

// Data page.

void TForm1::SpeedButton5OnClick(spcc::TObject*) { ListBox1->Add(DirectoryListBox1->Directory()); }

void TForm1::SpeedButton6OnClick(spcc::TObject*) {
  const int selected = ListBox1->ItemIndex();
  if (selected >= 0) ListBox1->Delete(selected);
}

void TForm1::SpeedButton7OnClick(spcc::TObject*) { ListBox1->Clear(); }

// A drop is taken because the drag-over handler is bound, and adds nothing.
void TForm1::ListBox1OnDragDrop(spcc::TObject*, spcc::TObject*, int, int) { SetCaption("Hallo"); }

// Audio page.

// Runs when a file has newly become selected; only the first selected file
// in list order is probed.
void TForm1::FileListBox1OnItemFocus(spcc::TObject*, int) {
  AudioDevice1->SetFileName(FileListBox1->FileName());
  const bool passed = IsSixteenBitStereo(*AudioDevice1);
  if (passed) {
    const auto length = static_cast<std::uint32_t>(AudioDevice1->GetLength().second);
    SetCaption("Audio File, 16 Bit Stereo - " + FormatMilliseconds(length));
  } else {
    SetCaption("No Audio File");
  }
  SpeedButton9->SetEnabled(passed);
}

// Appends every selected file unprobed, then loads every track again to sum
// their lengths; a length that cannot be read counts as -1. The sum wraps
// at 32 bits as the label's time does.
void TForm1::SpeedButton9OnClick(spcc::TObject*) {
  const std::string directory = DirectoryListBox2->Directory();
  for (int i = 0; i < FileListBox1->Count(); ++i) {
    if (FileListBox1->Selected(i)) ListBox2->Add(spcc::JoinPath(directory, FileListBox1->Item(i)));
  }
  std::uint32_t total = 0;
  for (int i = 0; i < ListBox2->Count(); ++i) {
    AudioDevice1->SetFileName(spcc::GetNamePart(ListBox2->Item(i)));
    total += static_cast<std::uint32_t>(AudioDevice1->GetLength().second);
  }
  Label6->SetCaption(FormatMilliseconds(total));
}

// The total stays as it is until the next addition or clearing.
void TForm1::SpeedButton11OnClick(spcc::TObject*) {
  const int selected = ListBox2->ItemIndex();
  if (selected >= 0) ListBox2->Delete(selected);
}

void TForm1::SpeedButton10OnClick(spcc::TObject*) {
  ListBox2->Clear();
  Label6->SetCaption(kNoTotal);
}

void TForm1::SpeedButton1OnClick(spcc::TObject*) {
  const int selected = ListBox2->ItemIndex();
  if (selected <= 0) return;
  ListBox2->Exchange(selected, selected - 1);
  ListBox2->SetSelected(selected, false);
  ListBox2->SetSelected(selected - 1, true);
}

void TForm1::SpeedButton8OnClick(spcc::TObject*) {
  const int selected = ListBox2->ItemIndex();
  if (selected < 0 || selected >= ListBox2->Count() - 1) return;
  ListBox2->Exchange(selected, selected + 1);
  ListBox2->SetSelected(selected, false);
  ListBox2->SetSelected(selected + 1, true);
}

// Play stops a playing track instead; a track that cannot be loaded is
// not played, and nothing is shown.
void TForm1::SpeedButton12OnClick(spcc::TObject*) {
  if (AudioDevice1->Mode() == kPlaying) {
    AudioDevice1->Stop();
    AudioDevice1->Close();
    return;
  }
  const int selected = ListBox2->ItemIndex();
  if (selected < 0) return;
  AudioDevice1->SetFileName(spcc::GetNamePart(ListBox2->Item(selected)));
  AudioDevice1->Open();
  if (AudioDevice1->IsReady()) AudioDevice1->Play();
}

void TForm1::ListBox2OnDblClick(spcc::TObject* sender) { SpeedButton12OnClick(sender); }

void TForm1::AudioDevice1OnPlayingCompleted(spcc::TObject*) { AudioDevice1->Close(); }

// Bound by the window design and meant to do nothing. The empty drag-over
// handler is what makes the source list take every drop; the directory list
// and the track list take none, having no drag-over handler.
// DriveComboBox1OnChange is bound to no event at all.
void TForm1::ListBox1OnDragOver(spcc::TObject*, spcc::TObject*, int, int, spcc::TDragState, bool&) {}
void TForm1::DirectoryListBox1OnDragDrop(spcc::TObject*, spcc::TObject*, int, int) {}
void TForm1::GroupBox2OnClick(spcc::TObject*) {}
void TForm1::FileListBox1OnClick(spcc::TObject*) {}
void TForm1::ListBox2OnClick(spcc::TObject*) {}
void TForm1::ListBox2OnItemFocus(spcc::TObject*, int) {}
void TForm1::DirectoryListBox2OnClick(spcc::TObject*) {}
void TForm1::DriveComboBox1OnChange(spcc::TObject*) {}
