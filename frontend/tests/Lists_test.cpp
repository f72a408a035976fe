// The "Data", "Audio" and "Images" pages as a user works them: the source
// list, the probe of a wave file, the track list with its total and moves,
// playing a track, the drop on the source list, the image file's field.
#include <filesystem>

#include "GuiTestSupport.h"
#include "ProgramFixture.h"
#include "WaveFiles.h"
#include "spcc/AudioDevice.h"

namespace {

namespace fs = std::filesystem;
using spcc::test::Click;
using spcc::test::SelectItem;

// The player gives its mode as an int, and a scoped enumeration does not convert by itself, hence
// the casts.
constexpr int kPlaying = static_cast<int>(spcc::TMciMode::Playing);
constexpr int kClosed = static_cast<int>(spcc::TMciMode::Closed);
constexpr int kStopped = static_cast<int>(spcc::TMciMode::Stopped);
constexpr const char* kNoOutput = "this machine has no audio output to play on";

// At 1000 frames a second, a file's frames are its milliseconds.
WaveFormat StereoMs(std::uint32_t ms) { return {2, 16, 1000, ms}; }

// Runs the program with a directory tree of its own below the program directory. Tests make their
// files there, act through the widgets' clicks and selections, and read the results back from the
// lists, the window title and the label with the total.
class ListsTest : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    InstallLibrary();
    // The path is kept whole, so TearDown can still remove the tree after the base class has been
    // torn down.
    root = GetProgramDir() + "lists";
    fs::create_directories(root + "/audio");
    Start();
  }
  void TearDown() override {
    // Undone here for all tests, so that a test which hid the outputs and then failed early does
    // not leave them hidden for the next one.
    spcc::test::HideAudioOutputs(false);
    ProgramFixture::TearDown();
    fs::remove_all(root);
  }

  std::string Audio(const std::string& name) const { return root + "/audio/" + name; }
  // Writes the file and returns its full path, the same string the track list is expected to hold
  // after the file is added.
  std::string Wave(const std::string& name, const WaveFormat& format) const {
    WriteWave(Audio(name), format);
    return Audio(name);
  }
  // The audio page showing the audio directory's files, sorted by name.
  void ShowAudioPage() {
    Form1->DirectoryListBox2->SetDirectory(root + "/audio");
    spcc::test::ChangePage(*Form1->TabbedNotebook1, 1);
  }
  // Adds what is selected in FileListBox1 and measures the whole track list again. Tests also call
  // it with nothing selected, just to refresh the total.
  void AddSelectedFiles() { Click(*Form1->SpeedButton9); }
  std::string Caption() const { return Form1->Caption(); }
  std::string Total() const { return Form1->Label6->Caption(); }
  int PlayerMode() const { return Form1->AudioDevice1->Mode(); }

  std::string root;
};

// Data page.

TEST_F(ListsTest, SourceListTakesADirectoryOnceAndTellsLetterCaseApart) {
  // Two directories that differ in letter case alone need a file system that tells them apart.
  fs::create_directories(root + "/data/Music");
  fs::create_directories(root + "/data/music");
  spcc::test::ChangePage(*Form1->TabbedNotebook1, 0);
  Form1->DirectoryListBox1->SetDirectory(root + "/data/music");
  Click(*Form1->SpeedButton5);
  // The second click offers the same directory again, and the list must still hold it once.
  Click(*Form1->SpeedButton5);
  EXPECT_EQ(Form1->ListBox1->Items(), std::vector<std::string>{root + "/data/music"});
  Form1->DirectoryListBox1->SetDirectory(root + "/data/Music");
  Click(*Form1->SpeedButton5);
  EXPECT_EQ(Form1->ListBox1->Items(), (std::vector<std::string>{root + "/data/Music", root + "/data/music"}));
}

TEST_F(ListsTest, TheRootIsAddedWithItsSeparator) {
  spcc::test::ChangePage(*Form1->TabbedNotebook1, 0);
  Form1->DirectoryListBox1->SetDirectory("/");
  Click(*Form1->SpeedButton5);
  // The other sources are stored without a closing separator, but for the root the separator is
  // the whole path and must not be cut off.
  EXPECT_EQ(Form1->ListBox1->Items(), std::vector<std::string>{"/"});
}

TEST_F(ListsTest, RemoveTakesTheSelectedSourceOnlyAndClearTakesThemAll) {
  for (const char* name : {"a", "b", "c"}) fs::create_directories(root + "/data/" + name);
  spcc::test::ChangePage(*Form1->TabbedNotebook1, 0);
  // Added out of order on purpose: the list sorts them to a, b, c, so index 1 below is "b" and not
  // the second one added.
  for (const char* name : {"c", "a", "b"}) {
    Form1->DirectoryListBox1->SetDirectory(root + "/data/" + name);
    Click(*Form1->SpeedButton5);
  }
  ASSERT_EQ(Form1->ListBox1->Count(), 3);
  // Adding selects nothing, so this click meets a list without a selection.
  Click(*Form1->SpeedButton6);
  EXPECT_EQ(Form1->ListBox1->Count(), 3) << "nothing selected: nothing removed";
  SelectItem(*Form1->ListBox1, 1);
  Click(*Form1->SpeedButton6);
  EXPECT_EQ(Form1->ListBox1->Items(), (std::vector<std::string>{root + "/data/a", root + "/data/c"}));
  Click(*Form1->SpeedButton7);
  EXPECT_EQ(Form1->ListBox1->Count(), 0);
}

TEST_F(ListsTest, ADropOnTheSourceListSaysHalloAndAddsNothing) {
  spcc::test::ChangePage(*Form1->TabbedNotebook1, 0);
  EXPECT_TRUE(spcc::test::DragAndDrop(*Form1->DirectoryListBox1, *Form1->ListBox1));
  EXPECT_EQ(Caption(), "Hallo");
  EXPECT_EQ(Form1->ListBox1->Count(), 0);
  // One entry gives the second drag something that could be doubled or lost. The title is then set
  // back, as otherwise the "Hallo" of the first drop would satisfy the check after the second.
  Click(*Form1->SpeedButton5);
  Form1->SetCaption("Tolvane");
  EXPECT_TRUE(spcc::test::DragAndDrop(*Form1->ListBox1, *Form1->ListBox1)) << "from the list itself";
  EXPECT_EQ(Caption(), "Hallo");
  EXPECT_EQ(Form1->ListBox1->Count(), 1);
}

TEST_F(ListsTest, TheDirectoryListAndTheTrackListTakeNoDrop) {
  spcc::test::ChangePage(*Form1->TabbedNotebook1, 0);
  EXPECT_FALSE(spcc::test::DragAndDrop(*Form1->ListBox1, *Form1->DirectoryListBox1));
  EXPECT_FALSE(spcc::test::DragAndDrop(*Form1->ListBox1, *Form1->ListBox2));
  // The unchanged title shows that the drop handler did not run either.
  EXPECT_EQ(Caption(), "Tolvane");
}

// Audio page: the probe.

struct ProbeCase {
  const char* name;
  // Ignored when text is set.
  WaveFormat format;
  const char* text;  // instead of a wave file
  const char* caption;
  bool addable;
};
void PrintTo(const ProbeCase& c, std::ostream* out) { *out << c.name; }

// Each row puts a single file into the audio directory, selects it and checks what the probe makes
// of the title and of the add button.
class ProbeTest : public ListsTest, public ::testing::WithParamInterface<ProbeCase> {};

TEST_P(ProbeTest, TitleAndAddButtonFollowTheSelectedFile) {
  const ProbeCase& c = GetParam();
  if (c.text != nullptr) {
    std::ofstream(Audio("probe.wav")) << c.text;
  } else {
    Wave("probe.wav", c.format);
  }
  ShowAudioPage();
  // The button starts in the opposite state, so a probe that leaves it untouched fails in both
  // kinds of row.
  Form1->SpeedButton9->SetEnabled(!c.addable);
  SelectItem(*Form1->FileListBox1, 0);
  EXPECT_EQ(Caption(), c.caption);
  EXPECT_EQ(Form1->SpeedButton9->Enabled(), c.addable);
}

// The title shows minutes, seconds and hundredths, cut and not rounded: 83456 ms is 1 minute, 23
// seconds and 456 ms, shown as 01:23:45. At the CD rate, 44100 * 61 frames last 61 seconds, shown
// as 01:01:00. Just 16 bit stereo is accepted, at either rate; the suffix .wav alone is not
// enough, as the text file shows.
INSTANTIATE_TEST_SUITE_P(
    Files, ProbeTest,
    ::testing::Values(
        ProbeCase{"SixteenBitStereo", StereoMs(83456), nullptr, "Audio File, 16 Bit Stereo - 01:23:45", true},
        ProbeCase{"SixteenBitStereoAtCdRate", {2, 16, 44100, 44100 * 61}, nullptr,
                  "Audio File, 16 Bit Stereo - 01:01:00", true},
        ProbeCase{"SixteenBitMono", {1, 16, 1000, 1000}, nullptr, "No Audio File", false},
        ProbeCase{"EightBitStereo", {2, 8, 1000, 1000}, nullptr, "No Audio File", false},
        ProbeCase{"EightBitMono", {1, 8, 8000, 8000}, nullptr, "No Audio File", false},
        ProbeCase{"TwentyFourBitStereo", {2, 24, 1000, 1000}, nullptr, "No Audio File", false},
        ProbeCase{"TextNamedWave", {}, "RIFF? no, just text", "No Audio File", false}),
    CaseName<ProbeCase>);

TEST_F(ListsTest, ProbeNamesTheClickedFileAndNotTheFocusedOne) {
  Wave("a.wav", StereoMs(1000));
  Wave("b.wav", StereoMs(2000));
  Wave("c.wav", {1, 16, 1000, 1000});
  ShowAudioPage();
  EXPECT_EQ(Caption(), "Tolvane") << "changing to the page probes nothing";
  // The focus can rest on a file that nobody has chosen, so the title must wait for a selection.
  spcc::test::MoveFocus(*Form1->FileListBox1);
  EXPECT_EQ(Caption(), "Tolvane") << "focusing the list probes nothing";
  SelectItem(*Form1->FileListBox1, 0);
  EXPECT_EQ(Caption(), "Audio File, 16 Bit Stereo - 00:01:00") << "a click on the first file";
  SelectItem(*Form1->FileListBox1, 1);
  EXPECT_EQ(Caption(), "Audio File, 16 Bit Stereo - 00:02:00") << "the file clicked, not the one before";
  SelectItem(*Form1->FileListBox1, 2);
  EXPECT_EQ(Caption(), "No Audio File");
  EXPECT_FALSE(Form1->SpeedButton9->Enabled());
  SelectItem(*Form1->FileListBox1, 1);
  // With b and c selected the probe reports b, though c was clicked last. Adding a to the
  // selection then moves the report to a, the new first one in list order.
  SelectItem(*Form1->FileListBox1, 2, true);
  EXPECT_EQ(Caption(), "Audio File, 16 Bit Stereo - 00:02:00") << "the first selected file in list order";
  SelectItem(*Form1->FileListBox1, 0, true);
  EXPECT_EQ(Caption(), "Audio File, 16 Bit Stereo - 00:01:00");
}

// Audio page: adding tracks and their total.

TEST_F(ListsTest, AllSelectedFilesAreAddedButOnlyTheFirstIsProbed) {
  // Just the first of the three could be added alone. The button's state depends on the first
  // selected file, and the click then takes the others unchecked.
  Wave("a.wav", StereoMs(1000));
  Wave("b.wav", {1, 16, 1000, 500});
  std::ofstream(Audio("c.wav")) << "text";
  ShowAudioPage();
  SelectItem(*Form1->FileListBox1, 0);
  SelectItem(*Form1->FileListBox1, 1, true);
  SelectItem(*Form1->FileListBox1, 2, true);
  EXPECT_EQ(Caption(), "Audio File, 16 Bit Stereo - 00:01:00");
  EXPECT_TRUE(Form1->SpeedButton9->Enabled());
  AddSelectedFiles();
  EXPECT_EQ(Form1->ListBox2->Items(), (std::vector<std::string>{Audio("a.wav"), Audio("b.wav"), Audio("c.wav")}));
  // The sum is 1000 + 500 - 1 = 1499 ms, and cutting it to hundredths gives 1.49 seconds.
  EXPECT_EQ(Total(), "00:01:49") << "1000 + 500 ms, and -1 for the file that is no wave file";
}

TEST_F(ListsTest, AddingNothingToAnEmptyTrackListShowsZero) {
  Wave("a.wav", StereoMs(1000));
  ShowAudioPage();
  EXPECT_EQ(Total(), "-- -- --");
  // The dashes mean that nothing has been measured yet. A click with no file selected still
  // measures, and the sum over an empty list is 0.
  AddSelectedFiles();
  EXPECT_EQ(Form1->ListBox2->Count(), 0);
  EXPECT_EQ(Total(), "00:00:00");
}

TEST_F(ListsTest, EveryAdditionMeasuresEveryTrackAgainAndAVanishedOneCountsMinusOne) {
  Wave("a.wav", StereoMs(1000));
  const std::string b = Wave("b.wav", StereoMs(2000));
  ShowAudioPage();
  SelectItem(*Form1->FileListBox1, 0);
  AddSelectedFiles();
  EXPECT_EQ(Total(), "00:01:00");
  SelectItem(*Form1->FileListBox1, 1);
  AddSelectedFiles();
  EXPECT_EQ(Total(), "00:03:00");
  // The entry for b stays in the list while its file is gone. The next addition measures 1000 - 1
  // + 1000 = 1999 ms, shown as 00:01:99. A total that merely added the new track to the old one
  // would show 00:04:00.
  fs::remove(b);
  SelectItem(*Form1->FileListBox1, 0);
  AddSelectedFiles();
  EXPECT_EQ(Form1->ListBox2->Items(), (std::vector<std::string>{Audio("a.wav"), b, Audio("a.wav")}));
  EXPECT_EQ(Total(), "00:01:99");
  // Measuring uses the same device as playing, so each addition changes which file the player
  // holds.
  EXPECT_EQ(Form1->AudioDevice1->FileName(), Audio("a.wav")) << "the player holds the last track";
}

TEST_F(ListsTest, AnEntryWithAnEqualsSignIsMeasuredAndPlayedByItsPartBeforeIt) {
  Wave("a.wav", StereoMs(1500));
  ShowAudioPage();
  // Put straight into the list, as the file list offers plain paths. The empty addition that
  // follows is there for the measuring: 1500 ms gives 00:01:50.
  Form1->ListBox2->Add(Audio("a.wav") + "=First track");
  AddSelectedFiles();
  EXPECT_EQ(Total(), "00:01:50");
  spcc::test::HideAudioOutputs(true);
  SelectItem(*Form1->ListBox2, 0);
  Click(*Form1->SpeedButton12);
  // With the outputs hidden, a track that loads leads to one message, while one that cannot load
  // leads to none. The message is therefore the proof that the part before the equals sign was
  // used as the file name.
  EXPECT_EQ(messages.size(), 1U) << "the track loaded and was played";
  EXPECT_EQ(Form1->ListBox2->Item(0), Audio("a.wav") + "=First track");
}

TEST_F(ListsTest, RemoveKeepsTheTotalAndClearResetsIt) {
  Wave("a.wav", StereoMs(1000));
  Wave("b.wav", StereoMs(2000));
  ShowAudioPage();
  SelectItem(*Form1->FileListBox1, 0);
  SelectItem(*Form1->FileListBox1, 1, true);
  AddSelectedFiles();
  ASSERT_EQ(Total(), "00:03:00");
  Click(*Form1->SpeedButton11);
  EXPECT_EQ(Form1->ListBox2->Count(), 2) << "nothing selected: nothing removed";
  SelectItem(*Form1->ListBox2, 1);
  Click(*Form1->SpeedButton11);
  EXPECT_EQ(Form1->ListBox2->Items(), std::vector<std::string>{Audio("a.wav")});
  // Still the sum of both tracks, 1000 + 2000 ms: removing a track measures nothing, and the total
  // stands until the next addition or until the list is cleared.
  EXPECT_EQ(Total(), "00:03:00");
  Click(*Form1->SpeedButton10);
  EXPECT_EQ(Form1->ListBox2->Count(), 0);
  EXPECT_EQ(Total(), "-- -- --");
}

// Audio page: moving tracks.

struct MoveCase {
  const char* name;
  int selected;  // -1: none
  bool up;
  // The whole list after the click.
  std::vector<std::string> order;
  int selectedAfter;
};
void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.name; }

// Each row moves one track of a list of four by one place, up or down, and checks the order and
// the selection.
class MoveTest : public ListsTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveTest, TheSelectionFollowsTheMovedTrack) {
  const MoveCase& c = GetParam();
  ShowAudioPage();
  // These entries name no files. If a move measured the tracks, the total would change from its
  // dashes.
  for (const char* track : {"0", "1", "2", "3"}) Form1->ListBox2->Add(track);
  if (c.selected >= 0) SelectItem(*Form1->ListBox2, c.selected);
  Click(c.up ? *Form1->SpeedButton1 : *Form1->SpeedButton8);
  EXPECT_EQ(Form1->ListBox2->Items(), c.order);
  EXPECT_EQ(Form1->ListBox2->ItemIndex(), c.selectedAfter);
  EXPECT_EQ(Total(), "-- -- --") << "a move measures nothing";
}

// A move swaps the track with its neighbour, and the selection goes along: "2" at index 2 moved up
// gives 0, 2, 1, 3 with index 1 selected, so repeated clicks carry the same track on. At either
// end, and with nothing selected, both the order and the selection stay as they are.
INSTANTIATE_TEST_SUITE_P(Moves, MoveTest,
                         ::testing::Values(MoveCase{"UpOnTheFirst", 0, true, {"0", "1", "2", "3"}, 0},
                                           MoveCase{"UpOnTheSecond", 1, true, {"1", "0", "2", "3"}, 0},
                                           MoveCase{"UpInTheMiddle", 2, true, {"0", "2", "1", "3"}, 1},
                                           MoveCase{"UpOnTheLast", 3, true, {"0", "1", "3", "2"}, 2},
                                           MoveCase{"UpWithNoneSelected", -1, true, {"0", "1", "2", "3"}, -1},
                                           MoveCase{"DownOnTheFirst", 0, false, {"1", "0", "2", "3"}, 1},
                                           MoveCase{"DownInTheMiddle", 1, false, {"0", "2", "1", "3"}, 2},
                                           MoveCase{"DownOnTheLastButOne", 2, false, {"0", "1", "3", "2"}, 3},
                                           MoveCase{"DownOnTheLast", 3, false, {"0", "1", "2", "3"}, 3},
                                           MoveCase{"DownWithNoneSelected", -1, false, {"0", "1", "2", "3"}, -1}),
                         CaseName<MoveCase>);

TEST_F(ListsTest, TracksMoveBeyondSixteenBitIndices) {
  // Above 32767, the largest signed 16 bit value, so an index kept in such a type would turn
  // negative here.
  constexpr int kTracks = 33000;
  ShowAudioPage();
  for (int i = 0; i < kTracks; ++i) Form1->ListBox2->Add(std::to_string(i));
  SelectItem(*Form1->ListBox2, kTracks - 1);
  Click(*Form1->SpeedButton1);
  EXPECT_EQ(Form1->ListBox2->Item(kTracks - 2), std::to_string(kTracks - 1));
  EXPECT_EQ(Form1->ListBox2->ItemIndex(), kTracks - 2);
  // The first click takes the track from 32998 back to 32999, and the second finds it at the end
  // and must change nothing.
  Click(*Form1->SpeedButton8);
  Click(*Form1->SpeedButton8);
  EXPECT_EQ(Form1->ListBox2->Item(kTracks - 1), std::to_string(kTracks - 1));
  EXPECT_EQ(Form1->ListBox2->ItemIndex(), kTracks - 1) << "the last track moves down no further";
  // The first index that does not fit in signed 16 bits. Once it is removed, the next entry moves
  // up into its place, so "32769" is found there.
  SelectItem(*Form1->ListBox2, 32768);
  Click(*Form1->SpeedButton11);
  EXPECT_EQ(Form1->ListBox2->Item(32768), "32769");
}

// Audio page: playing.

TEST_F(ListsTest, PlayWithoutAnAudioOutputSaysSoOnceAndPlaysNothing) {
  Wave("a.wav", StereoMs(1000));
  ShowAudioPage();
  SelectItem(*Form1->FileListBox1, 0);
  AddSelectedFiles();
  // Hiding the outputs gives the same result on machines with and without a sound device.
  spcc::test::HideAudioOutputs(true);
  SelectItem(*Form1->ListBox2, 0);
  Click(*Form1->SpeedButton12);
  ASSERT_EQ(messages.size(), 1U);
  EXPECT_NE(messages[0].find("No audio output was found"), std::string::npos) << messages[0];
  EXPECT_NE(PlayerMode(), kPlaying);
  EXPECT_EQ(Total(), "00:01:00") << "the total needs no output";
}

TEST_F(ListsTest, PlayDoesNothingWithoutASelectionOrWithATrackThatCannotLoad) {
  const std::string a = Wave("a.wav", StereoMs(1000));
  ShowAudioPage();
  SelectItem(*Form1->FileListBox1, 0);
  AddSelectedFiles();
  // An attempt to play would now leave a message, so the empty list of messages at the end shows
  // that neither the click without a selection nor the double click on the vanished file got that
  // far.
  spcc::test::HideAudioOutputs(true);
  Click(*Form1->SpeedButton12);
  fs::remove(a);
  SelectItem(*Form1->ListBox2, 0);
  spcc::test::DoubleClick(*Form1->ListBox2);
  // The text after << is evaluated just when the check fails, and then the list has a first
  // message to show.
  EXPECT_TRUE(messages.empty()) << messages.front();
  EXPECT_NE(PlayerMode(), kPlaying);
}

TEST_F(ListsTest, PlayedToItsEndThePlayerIsClosed) {
  // Real playback is needed for the completion to arrive, so the test is skipped where there is no
  // output.
  if (!spcc::TAudioDevice::HasAudioOutput()) GTEST_SKIP() << kNoOutput;
  Wave("a.wav", StereoMs(250));
  ShowAudioPage();
  SelectItem(*Form1->FileListBox1, 0);
  AddSelectedFiles();
  SelectItem(*Form1->ListBox2, 0);
  Click(*Form1->SpeedButton12);
  ASSERT_TRUE(messages.empty()) << messages.front();
  EXPECT_EQ(PlayerMode(), kPlaying);
  // The track lasts a quarter of a second and nobody stops it. Playing must therefore turn into
  // closed by the track's own end.
  EXPECT_TRUE(RunsUntil([&] { return PlayerMode() == kClosed; })) << "the completion handler closes the player";
}

TEST_F(ListsTest, PlayStopsAPlayingTrackAndSoDoAProbeAndADoubleClick) {
  if (!spcc::TAudioDevice::HasAudioOutput()) GTEST_SKIP() << kNoOutput;
  // Twenty seconds, so that the track does not end by itself between the clicks and pass for a
  // stop.
  Wave("a.wav", StereoMs(20000));
  Wave("b.wav", StereoMs(1000));
  ShowAudioPage();
  SelectItem(*Form1->FileListBox1, 0);
  AddSelectedFiles();
  SelectItem(*Form1->ListBox2, 0);
  Click(*Form1->SpeedButton12);
  ASSERT_EQ(PlayerMode(), kPlaying);
  Click(*Form1->SpeedButton12);
  EXPECT_EQ(PlayerMode(), kClosed) << "stopped and closed";
  Click(*Form1->SpeedButton12);
  ASSERT_EQ(PlayerMode(), kPlaying) << "played again from the start";
  spcc::test::DoubleClick(*Form1->ListBox2);
  EXPECT_EQ(PlayerMode(), kClosed) << "a double click stops and starts nothing";
  Click(*Form1->SpeedButton12);
  ASSERT_EQ(PlayerMode(), kPlaying);
  // Selecting a file probes it through the same player, which stops the track but leaves the mode
  // at stopped, unlike the play button and the double click, which close the player.
  SelectItem(*Form1->FileListBox1, 1);
  // Gives a waiting completion the chance to run, since it would close the player and show up in
  // the next check.
  spcc::test::ProcessEvents();
  EXPECT_EQ(PlayerMode(), kStopped) << "the probe stopped it, and no completion closed the player";
  EXPECT_TRUE(messages.empty()) << messages.front();
}

// Images page.

TEST_F(ListsTest, ChoosingAnImageFileShowsItsPathAndNoFileShowsTheMask) {
  fs::create_directories(root + "/images/empty");
  std::ofstream(root + "/images/b.iso") << "x";
  std::ofstream(root + "/images/disc.raw") << "x";
  spcc::test::ChangePage(*Form1->TabbedNotebook1, 2);
  EXPECT_EQ(Form1->Edit2->Text(), "*.*");
  Form1->DirectoryListBox3->SetDirectory(root + "/images");
  // The list is sorted by name, so index 0 is b.iso and index 1 is disc.raw.
  SelectItem(*Form1->FileListBox2, 1);
  EXPECT_EQ(Form1->Edit2->Text(), root + "/images/disc.raw");
  SelectItem(*Form1->FileListBox2, 0);
  EXPECT_EQ(Form1->Edit2->Text(), root + "/images/b.iso");
  // Changing to a directory without files drops the choice, and the field must go back to the mask
  // instead of keeping the path of b.iso.
  Form1->DirectoryListBox3->SetDirectory(root + "/images/empty");
  EXPECT_EQ(Form1->Edit2->Text(), "*.*");
}

}  // namespace
