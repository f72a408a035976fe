// Facts of the main window's stored design that other parts rely on, and a
// picture of each page for a person to look at.
#include <QDir>
#include <QGuiApplication>
#include <QScreen>

#include <cstdlib>
#include <map>

#include "ProgramFixture.h"

namespace {

using spcc::test::Find;

// A test body here may use Form1 at once, because SetUp has already installed the library and
// started the program. The two parameterised fixtures below build on this class and so start the
// program anew for each of their rows.
class LayoutTest : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    InstallLibrary();
    // Start comes last: the base directory and the library have to be in place before the program
    // runs.
    Start();
  }
};

TEST_F(LayoutTest, WindowIsFixedCentredAndOpensOnAbout) {
  QWidget* window = Form1->Widget();
  EXPECT_EQ(window->size(), QSize(640, 458));
  EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "the frame cannot be resized";
  EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  // The expected corner is worked out from the frame with its decorations, not from the 640 by 458
  // client area. On a 1024 by 768 screen with no decorations it would be (1024 - 640) / 2 = 192
  // and (768 - 458) / 2 = 155. The max with 0 keeps the title bar within reach on a screen smaller
  // than the frame.
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const QRect frame = window->frameGeometry();
  EXPECT_EQ(frame.left(), std::max(0, (screen.width() - frame.width()) / 2));
  EXPECT_EQ(frame.top(), std::max(0, (screen.height() - frame.height()) / 2));
  EXPECT_EQ(Form1->Caption(), "Tolvane");
  // Page indices count from 0, so 5 is the last of the six pages.
  EXPECT_EQ(Form1->TabbedNotebook1->PageIndex(), 5);
  EXPECT_EQ(Form1->TabbedNotebook1->PageCaption(5), "About");
  EXPECT_TRUE(Form1->SpeedButton2->Enabled());
  EXPECT_TRUE(Form1->SpeedButton4->Enabled());
}

TEST_F(LayoutTest, PagesInOrder) {
  const std::vector<std::string> captions = {"Data", "Audio", "Images", "CDRW/TOOLS", "Info", "About"};
  ASSERT_EQ(Form1->TabbedNotebook1->PageCount(), 6);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(Form1->TabbedNotebook1->PageCaption(i), captions[i]);
    // Each page's hint is its caption, but "Images" has none.
    EXPECT_EQ(Form1->TabbedNotebook1->PageHint(i), i == 2 ? "" : captions[i]);
  }
}

TEST_F(LayoutTest, RadioButtonsStartCheckedAndStayExclusiveWithinTheirBox) {
  EXPECT_TRUE(Form1->RadioButton1->Checked());
  EXPECT_TRUE(Form1->RadioButton5->Checked());
  EXPECT_FALSE(Form1->CheckBox1->Checked());
  spcc::test::ChangePage(*Form1->TabbedNotebook1, 3);
  spcc::test::Click(*Form1->RadioButton3);
  EXPECT_FALSE(Form1->RadioButton1->Checked());
  EXPECT_TRUE(Form1->RadioButton3->Checked());
  // RadioButton1 and RadioButton3 share a box and RadioButton5 is in another, so the click may
  // move the first choice but not the second. IsRadioButtonChecked takes the number in the
  // button's name, not an index.
  EXPECT_TRUE(Form1->RadioButton5->Checked()) << "the other box keeps its choice";
  EXPECT_TRUE(Form1->IsRadioButtonChecked(3));
  EXPECT_TRUE(Form1->IsRadioButtonChecked(5));
  EXPECT_FALSE(Form1->IsRadioButtonChecked(1));
  spcc::test::Click(*Form1->RadioButton3);
  EXPECT_TRUE(Form1->RadioButton3->Checked()) << "a click never unchecks";
}

TEST_F(LayoutTest, SourceListIsSortedWithoutDuplicatesTrackListKeepsBoth) {
  // Four additions leave three entries, since the second "/b" is dropped while "/B" counts as
  // different. The order is not that of the bytes, which would put "/B" before "/a": letters sort
  // without regard to case first, and the capital goes first only between otherwise equal names.
  for (const char* entry : {"/b", "/a", "/b", "/B"}) Form1->ListBox1->Add(entry);
  EXPECT_EQ(Form1->ListBox1->Items(), (std::vector<std::string>{"/a", "/B", "/b"}));
  for (const char* entry : {"/t/2.wav", "/t/1.wav", "/t/2.wav"}) Form1->ListBox2->Add(entry);
  EXPECT_EQ(Form1->ListBox2->Items(), (std::vector<std::string>{"/t/2.wav", "/t/1.wav", "/t/2.wav"}));
  EXPECT_EQ(Form1->SourceCount(), 3);
  // Track counts from 0, so 1 names the second entry in the order of adding.
  EXPECT_EQ(Form1->Track(1), "/t/1.wav");
}

TEST_F(LayoutTest, AudioFileListSelectsSeveralFiles) {
  namespace fs = std::filesystem;
  const std::string dir = GetProgramDir() + "tracks";
  fs::create_directory(dir);
  for (const char* name : {"a.wav", "b.wav", "c.wav"}) std::ofstream(dir + "/" + name) << "x";
  Form1->DirectoryListBox2->SetDirectory(dir);
  spcc::test::ChangePage(*Form1->TabbedNotebook1, 1);
  spcc::test::SelectItem(*Form1->FileListBox1, 0);
  // The last argument adds to the selection instead of replacing it. FileName then gives the first
  // selected file in list order, a.wav, although c.wav was clicked last.
  spcc::test::SelectItem(*Form1->FileListBox1, 2, true);
  EXPECT_TRUE(Form1->FileListBox1->Selected(0));
  EXPECT_FALSE(Form1->FileListBox1->Selected(1));
  EXPECT_TRUE(Form1->FileListBox1->Selected(2));
  EXPECT_EQ(Form1->FileListBox1->FileName(), dir + "/a.wav");
  // The checks above are EXPECTs, which carry on after a failure, so the directory is removed even
  // when one of them fails.
  fs::remove_all(dir);
}

TEST_F(LayoutTest, ImageFileListWritesItsFileIntoTheEditField) {
  namespace fs = std::filesystem;
  const std::string dir = GetProgramDir() + "images";
  fs::create_directory(dir);
  std::ofstream(dir + "/disc.raw") << "x";
  // Until a file is chosen the field shows the file mask. The choice replaces it with the full
  // path, not the bare name.
  EXPECT_EQ(Form1->Edit2->Text(), "*.*");
  Form1->DirectoryListBox3->SetDirectory(dir);
  spcc::test::ChangePage(*Form1->TabbedNotebook1, 2);
  spcc::test::SelectItem(*Form1->FileListBox2, 0);
  EXPECT_EQ(Form1->Edit2->Text(), dir + "/disc.raw");
  fs::remove_all(dir);
}

// One control and where Qt should have it. The stored design measures Bottom upwards from the
// parent's lower edge, while Qt measures the top downwards, so each row spells out the
// subtraction. For SpeedButton2, Bottom + Height is 33, which gives a top of 458 - 33 = 425.
struct Placement {
  const char* name;
  QRect qtGeometry;  // top = parent client height - (Bottom + Height)
};

// GoogleTest finds this overload by argument lookup and prints the name in its messages. Without
// it a failing row would be shown as raw bytes.
void PrintTo(const Placement& placement, std::ostream* out) { *out << placement.name; }

class PlacementTest : public LayoutTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(PlacementTest, StoredPositionsCountFromTheLowerLeftCorner) {
  auto& control = Find<spcc::TControl>(*Form1, GetParam().name);
  // Widget geometry is relative to the parent widget, so a row must use the height of its own
  // parent and not that of the window.
  EXPECT_EQ(control.Widget()->geometry(), GetParam().qtGeometry);
}

// The first number of each subtraction is the parent's client height: 458 for the window, 332 for
// a notebook page, 297 for the inside of GroupBox2. GroupBox2 itself comes out at 332 - 334 = -2,
// two pixels above the top of its page, and that is expected. The names double as test names, so
// they must be unique and hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Controls, PlacementTest,
    ::testing::Values(Placement{"SpeedButton2", QRect(392, 458 - 33, 129, 29)},
                      Placement{"SpeedButton3", QRect(32, 458 - 34, 117, 30)},
                      Placement{"TabbedNotebook1", QRect(4, 458 - 453, 633, 417)},
                      Placement{"CheckBox1", QRect(532, 458 - 28, 102, 20)},
                      Placement{"GroupBox2", QRect(13, 332 - 334, 225, 297)},
                      Placement{"DriveComboBox1", QRect(8, 297 - 270, 209, 26)},
                      Placement{"Label6", QRect(281, 332 - 321, 265, 20)},
                      Placement{"Button1", QRect(144, 237 - 38, 80, 30)}),
    [](const ::testing::TestParamInfo<Placement>& param) { return std::string(param.param.name); });

TEST_F(LayoutTest, TabOrderFollowsTheStoredOrder) {
  QWidget* first = Form1->SpeedButton2->Widget();
  EXPECT_EQ(first->nextInFocusChain(), Form1->SpeedButton3->Widget());
  EXPECT_EQ(Form1->SpeedButton3->Widget()->nextInFocusChain(), Form1->SpeedButton4->Widget());
  EXPECT_EQ(Form1->SpeedButton4->Widget()->nextInFocusChain(), Form1->TabbedNotebook1->Widget());
}

// The names of the controls whose widgets follow start in the focus chain,
// start's own first, until count are found.
std::vector<std::string> FocusOrder(QWidget* start, std::size_t count) {
  // The focus chain yields bare widgets, so this map leads back to the control names. Widgets that
  // belong to no control of the form are missing from it and are passed over in the walk.
  std::map<const QWidget*, std::string> names;
  for (const auto& component : Form1->Components()) {
    if (const auto* control = dynamic_cast<const spcc::TControl*>(component.get()))
      names[control->Widget()] = control->Name();
  }
  std::vector<std::string> order;
  QWidget* widget = start;
  // The body runs before the test against start, since a plain while loop would stop at once. The
  // walk ends after one full round even when fewer than count names were found.
  do {
    if (const auto it = names.find(widget); it != names.end() && widget->focusPolicy() != Qt::NoFocus)
      order.push_back(it->second);
    widget = widget->nextInFocusChain();
  } while (widget != start && order.size() < count);
  return order;
}

TEST_F(LayoutTest, TabOrderOnThePagesFollowsTheStoredOrderWithTheUnnumberedLast) {
  EXPECT_EQ(FocusOrder(Form1->DirectoryListBox1->Widget(), 8),
            (std::vector<std::string>{"DirectoryListBox1", "DriveComboBox1", "ListBox1", "Edit1", "SpeedButton7",
                                      "SpeedButton5", "SpeedButton6", "FileListBox1"}));
  EXPECT_EQ(FocusOrder(Form1->FileListBox1->Widget(), 11),
            (std::vector<std::string>{"FileListBox1", "ListBox2", "SpeedButton1", "SpeedButton8", "SpeedButton9",
                                      "SpeedButton10", "DriveComboBox2", "DirectoryListBox2", "SpeedButton11",
                                      "SpeedButton12", "Edit2"}));
  // The order runs on from the last page to the window's own CheckBox1 and then SpeedButton2,
  // which closes the ring.
  EXPECT_EQ(FocusOrder(Form1->Button3->Widget(), 4),
            (std::vector<std::string>{"Button3", "Memo1", "CheckBox1", "SpeedButton2"}));
  // One ring holds every control that takes the focus.
  const std::vector<std::string> ring = FocusOrder(Form1->SpeedButton2->Widget(), 100);
  // Counted with the same focus policy test as in FocusOrder, so the two numbers can be compared.
  // A control cut off from the chain would make the ring shorter. The limit of 100 must stay above
  // the number of such controls.
  std::size_t focusable = 0;
  for (const auto& component : Form1->Components()) {
    const auto* control = dynamic_cast<const spcc::TControl*>(component.get());
    if (control != nullptr && control->Widget()->focusPolicy() != Qt::NoFocus) ++focusable;
  }
  EXPECT_EQ(ring.size(), focusable);
}

TEST_F(LayoutTest, GlyphsAndHintsAreOnTheirButtons) {
  for (const char* name : {"SpeedButton2", "SpeedButton3", "SpeedButton4", "SpeedButton5", "SpeedButton6",
                           "SpeedButton1", "SpeedButton8", "SpeedButton9", "SpeedButton11", "SpeedButton12"})
    EXPECT_TRUE(Find<spcc::TSpeedButton>(*Form1, name).HasGlyph()) << name;
  EXPECT_FALSE(Form1->SpeedButton7->HasGlyph());
  EXPECT_EQ(Form1->SpeedButton2->Hint(), "Burn a CD");
  EXPECT_EQ(Form1->SpeedButton12->Hint(), "Play selected audio file");
  EXPECT_EQ(Form1->Edit1->Text(), "NoLabel");
  EXPECT_EQ(Form1->Label1->Caption(), "Tolvane/2 V0.02b");
  EXPECT_EQ(Form1->Timer1->Interval(), 1000);
  EXPECT_EQ(Form1->Timer3->Interval(), 500);
  EXPECT_EQ(Form1->Timer2->Interval(), 100);
  // No job runs yet. JobFixture takes a stopped Timer1 as the end of a job, so it must not run
  // from the start.
  EXPECT_FALSE(Form1->Timer1->Running());
}

struct WideGlyph {
  const char* name;
  int page;
};

void PrintTo(const WideGlyph& glyph, std::ostream* out) { *out << glyph.name; }

class WideGlyphTest : public LayoutTest, public ::testing::WithParamInterface<WideGlyph> {};

// The arrows are the only blue of their buttons.
QRect BlueArea(const QImage& picture) {
  // A default QRect is null, and uniting it with a pixel gives just that pixel. The area therefore
  // grows into the smallest rectangle around the matching pixels and stays empty when there are
  // none.
  QRect area;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const QColor pixel = picture.pixelColor(x, y);
      // Blue must be strong and the other two weak, as white and light grey have a high blue value
      // too.
      if (pixel.blue() > 200 && pixel.red() < 80 && pixel.green() < 80) area |= QRect(x, y, 1, 1);
    }
  }
  return area;
}

TEST_P(WideGlyphTest, SitsInTheMiddleOfTheButton) {
  spcc::test::ChangePage(*Form1->TabbedNotebook1, GetParam().page);
  QWidget* button = Find<spcc::TSpeedButton>(*Form1, GetParam().name).Widget();
  const QImage picture = button->grab().toImage();
  const QRect arrow = BlueArea(picture);
  // Even an empty rectangle has a centre, so without this stop a missing arrow would be compared
  // as if it were there.
  ASSERT_FALSE(arrow.isEmpty());
  // Centres are whole pixels, so an even width has no exact middle. In a picture 30 wide the
  // centre is 14, and arrow centres from 12 to 16 pass.
  EXPECT_LE(std::abs(arrow.center().x() - picture.rect().center().x()), 2) << arrow.left() << " of " << picture.width();
  EXPECT_LE(std::abs(arrow.center().y() - picture.rect().center().y()), 2) << arrow.top() << " of " << picture.height();
}

INSTANTIATE_TEST_SUITE_P(Buttons, WideGlyphTest,
                         ::testing::Values(WideGlyph{"SpeedButton5", 0}, WideGlyph{"SpeedButton6", 0},
                                           WideGlyph{"SpeedButton9", 1}, WideGlyph{"SpeedButton11", 1}),
                         [](const ::testing::TestParamInfo<WideGlyph>& param) { return std::string(param.param.name); });

TEST_F(LayoutTest, WritesAPictureOfEachPage) {
  const QString dir = TOLVANE_SCREENSHOT_DIR;
  QDir().mkpath(dir);
  // Indexed by page, so the order must follow the notebook's pages.
  const char* names[] = {"0-data", "1-audio", "2-images", "3-cdrw-tools", "4-info", "5-about"};
  for (int page = 0; page < 6; ++page) {
    spcc::test::ChangePage(*Form1->TabbedNotebook1, page);
    const QImage picture = spcc::test::Grab(*Form1);
    EXPECT_EQ(picture.size(), QSize(640, 458));
    // QImage picks the format from the suffix and returns false when the file cannot be written.
    EXPECT_TRUE(picture.save(dir + "/main-window-" + names[page] + ".png"));
  }
}

}  // namespace
