// The job watcher with the status and end-of-job windows, and the disc
// tool buttons of the "CDRW/TOOLS" and "Info" pages, on the virtual bus.
#include <QApplication>
#include <QDir>

#include "DiscToolJobs.h"
#include "GradientBands.h"
#include "ImageJobs.h"
#include "JobFixture.h"
#include "JobLogs.h"
#include "spcc/Exception.h"

namespace {

namespace fs = std::filesystem;

// These pages continue the numbering of the notebook's pages; changing to one also sets which
// buttons are enabled.
constexpr int kToolsPage = 3;
constexpr int kInfoPage = 4;

class DiscToolsTest : public JobFixture {
 protected:
  void SetUp() override {
    JobFixture::SetUp();
    Start();
    spcc::test::ChangePage(*Form1->TabbedNotebook1, kToolsPage);
  }
  // A small image of one file, and a disc that holds it.
  void WriteDisc(const std::string& recorderOptions) {
    // The disc is prepared with the tools themselves and not through the windows, so the forms are
    // still untouched when the test begins. A fatal failure in here leaves this helper and not the
    // calling test.
    fs::create_directories(work + "/src");
    std::ofstream(work + "/src/a.txt") << "on the disc\n";
    ASSERT_EQ(std::system((std::string(TOLVANE_PROGRAM_DIR) + "/mkisofs.exe -o " + work + "/disc.iso " + work +
                           "/src >/dev/null 2>&1")
                              .c_str()),
              0);
    Record("dev=0,4,0 " + recorderOptions + " " + work + "/disc.iso");
  }
  std::string DiscStatus() const { return ReadFile(Disc("status")); }
};

TEST_F(DiscToolsTest, BlankingFollowsTheJobToTheEndOfJobWindowAndLeavesTheDiscBlank) {
  WriteDisc("-noject");
  // The disc must start out closed, or the blank state at the end would prove nothing.
  ASSERT_NE(DiscStatus().find("state closed"), std::string::npos) << DiscStatus();
  // Behind a closed gate the recorder still writes its lines, but its session does not end. That
  // holds the job in the middle, where the windows can be examined.
  CloseGate("cdrecord.exe");
  spcc::test::Click(*Form1->Button1);  // "Make it" of "CDRW", "Fast blanking"

  EXPECT_FALSE(Form1->Enabled());
  EXPECT_FALSE(Form1->Button3->Enabled());
  EXPECT_TRUE(Form3->Showing());
  EXPECT_EQ(Form3->Label2->Caption(), "Blank");
  EXPECT_EQ(Form1->Caption(), "dev=0,4,0 -eject blank=fast");
  ASSERT_TRUE(RunUntil([this] { return BurnLog().find("Blanking done.") != std::string::npos; }));
  // The recorder's lines begin with neither "T" nor "F": the watcher says so.
  ASSERT_TRUE(RunUntil([] { return Form3->Label2->Caption() == "Working"; }));
  EXPECT_TRUE(Form1->Timer1->Running());
  EXPECT_TRUE(endOfJobLists.empty());

  // While the job runs, the main window keeps its place behind the status window.
  spcc::test::CloseWindow(*Form1);
  EXPECT_FALSE(spcc::Application->Terminated()) << "a disabled main window is not closed by its frame";
  EXPECT_TRUE(Form1->Showing());

  const std::string screenshots = TOLVANE_SCREENSHOT_DIR;
  QDir().mkpath(QString::fromStdString(screenshots));
  // Runs while the end-of-job window is open, the one moment at which its picture and the state of
  // the other windows can be checked. It has to be set before the gate opens.
  onEndOfJob = [&] {
    EXPECT_TRUE(spcc::test::Grab(*Form4).save(QString::fromStdString(screenshots + "/end-of-job-window.png")));
    EXPECT_FALSE(Form3->Showing()) << "the status window is closed before the end-of-job window shows";
    EXPECT_TRUE(Form1->Enabled());
  };
  OpenGate("cdrecord.exe");
  ASSERT_TRUE(RunUntilTheJobEnds());
  EXPECT_TRUE(Form1->Enabled());
  EXPECT_TRUE(Form1->Button3->Enabled());
  // The end of a job does not simply enable every button: on the tools page "Burn CD" and "Create
  // Image" stay disabled.
  EXPECT_FALSE(Form1->SpeedButton2->Enabled()) << "the page rule runs again";
  EXPECT_FALSE(Form1->SpeedButton4->Enabled());
  ASSERT_EQ(endOfJobLists.size(), 1u);
  EXPECT_EQ(endOfJobLists[0], EndOfJobLines(BurnLog()));
  EXPECT_NE(std::find(endOfJobLists[0].begin(), endOfJobLists[0].end(), "Blanking done."), endOfJobLists[0].end());
  EXPECT_FALSE(Form4->Showing());
  EXPECT_NE(DiscStatus().find("state blank"), std::string::npos) << DiscStatus();
}

TEST_F(DiscToolsTest, ADriveActionEndsWithoutAnEndOfJobWindowAndMovesTheTray) {
  spcc::test::Click(*Form1->RadioButton6);  // "Unload disk"
  spcc::test::Click(*Form1->Button2);
  EXPECT_EQ(Form3->Label2->Caption(), "Make It");
  EXPECT_FALSE(Form1->Enabled());
  ASSERT_TRUE(RunUntilTheJobEnds());
  EXPECT_TRUE(Form1->Enabled());
  EXPECT_FALSE(Form3->Showing());
  // Neither the end-of-job window nor any other dialog is shown for a drive action, so the tray's
  // state on the bus is what proves that the command ran.
  EXPECT_TRUE(modalForms.empty());
  EXPECT_NE(DiscStatus().find("tray open"), std::string::npos) << DiscStatus() << BurnLog();

  // The second action brings the tray back and shows that the windows are ready for another job
  // after the first.
  spcc::test::Click(*Form1->RadioButton5);  // "Load disk"
  spcc::test::Click(*Form1->Button2);
  ASSERT_TRUE(RunUntilTheJobEnds());
  EXPECT_NE(DiscStatus().find("tray closed"), std::string::npos) << DiscStatus() << BurnLog();
  EXPECT_TRUE(modalForms.empty());
}

TEST_F(DiscToolsTest, FixCdRunsUnwatchedAndClosesTheDisc) {
  WriteDisc("-noject -nofix");
  // Recorded with -nofix the disc is still open, so the closed state found later can only come
  // from the button's job.
  ASSERT_EQ(DiscStatus().find("state closed"), std::string::npos) << DiscStatus();
  spcc::test::Click(*Form1->Button4);
  EXPECT_TRUE(Form1->Enabled());
  EXPECT_FALSE(Form3->Showing());
  EXPECT_FALSE(Form1->Timer1->Running());
  EXPECT_EQ(Form1->Caption(), "dev=0,4,0 -fix");
  // No watcher runs for this job, so the test waits for the session itself and not for a timer.
  ASSERT_TRUE(RunUntil([] { return !SessionRunning(); }));
  EXPECT_NE(DiscStatus().find("state closed"), std::string::npos) << DiscStatus() << BurnLog();
  EXPECT_TRUE(modalForms.empty());
}

TEST_F(DiscToolsTest, GetInfoFillsTheInfoPageWithTheTableOfContentsAndRemovesInfoLog) {
  WriteDisc("-noject");
  spcc::test::ChangePage(*Form1->TabbedNotebook1, kInfoPage);
  // An older text is put in first, to tell a table that is kept during the job from one that is
  // cleared at the start.
  Form1->Memo1->SetLines({"an earlier table"});
  CloseGate("cdrecord.exe");
  spcc::test::Click(*Form1->Button3);
  EXPECT_TRUE(Form1->Enabled()) << "the main window stays usable";
  EXPECT_TRUE(Form3->Showing());
  EXPECT_EQ(Form3->Label2->Caption(), "Get Information");
  EXPECT_TRUE(Form1->Timer3->Running());
  // The file can exist before anything is written to it, so its size is checked as well.
  ASSERT_TRUE(RunUntil([this] { return fs::exists(GetProgramDir() + "Info.log") &&
                                       fs::file_size(GetProgramDir() + "Info.log") > 0; }));
  ASSERT_TRUE(RunUntil([] { return Form3->Label2->Caption() == "Working"; }));  // no burn.log lines
  EXPECT_EQ(Form1->Memo1->Lines(), std::vector<std::string>{"an earlier table"}) << "kept while the job runs";

  OpenGate("cdrecord.exe");
  // Timer3 follows the information job and Timer1 the status window. Both have to stop before the
  // page and the windows have reached their final state.
  ASSERT_TRUE(RunUntil([] { return !Form1->Timer3->Running() && !Form1->Timer1->Running(); }));
  const std::vector<std::string> lines = Form1->Memo1->Lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines[0].find("CD-RW"), std::string::npos) << lines[0];
  EXPECT_TRUE(Form1->Memo1->ReadOnly());
  EXPECT_FALSE(fs::exists(GetProgramDir() + "Info.log"));
  EXPECT_FALSE(Form3->Showing());
  EXPECT_TRUE(modalForms.empty());
}

TEST_F(DiscToolsTest, ADataJobRunsInStagesOfBuildingAndRecording) {
  fs::create_directories(work + "/src");
  std::ofstream(work + "/src/a.txt") << "staged\n";
  Form1->ListBox1->Add(work + "/src");
  CloseGate("mkisofs.exe");
  // Each tool has a gate of its own, so the builder can be released while the recorder is still
  // held, and both stages can be seen separately.
  CloseGate("cdrecord.exe");
  // From here to the showing of Form3 the test does by hand what the button would do around
  // CreateImage.
  Form1->SetEnabled(false);
  Form1->Timer1->Start();
  CreateImage(*Form1, work + "/src");
  Form1->Timer2->Start();  // as "Burn CD" does
  Form3->Show();
  EXPECT_EQ(Form3->Label2->Caption(), "Create Image");

  // The image builder's session: the recording step waits.
  ASSERT_TRUE(RunUntil([this] { return BurnLog().find("image complete") != std::string::npos; }));
  ASSERT_TRUE(RunUntil([] { return Form3->Label2->Caption() == "Working"; }));
  // The builder has reported its image complete, but its session is still open behind the gate.
  // The recording step goes by the session and not by the log.
  EXPECT_TRUE(Form1->Timer2->Running());

  const std::string screenshots = TOLVANE_SCREENSHOT_DIR;
  QDir().mkpath(QString::fromStdString(screenshots));
  EXPECT_TRUE(spcc::test::Grab(*Form3).save(QString::fromStdString(screenshots + "/status-window.png")));

  OpenGate("mkisofs.exe");
  // Timer2 stops when it hands over to the recorder, so the status text below already belongs to
  // the second stage.
  ASSERT_TRUE(RunUntil([] { return !Form1->Timer2->Running(); }));
  EXPECT_EQ(Form3->Label2->Caption(), "Burn Data");
  EXPECT_TRUE(Form3->Showing());
  EXPECT_TRUE(Form1->Timer1->Running()) << "the recorder's session follows without an end";

  // The recorder's last line begins with "F" and is shown.
  ASSERT_TRUE(RunUntil([] { return Form3->Label2->Caption() == "Fixating done."; }));
  // The recorder's last line is in the log, but the job is not over until its session ends.
  EXPECT_TRUE(endOfJobLists.empty());
  OpenGate("cdrecord.exe");
  ASSERT_TRUE(RunUntilTheJobEnds());
  ASSERT_EQ(endOfJobLists.size(), 1u);
  EXPECT_FALSE(Form3->Showing());
  EXPECT_TRUE(Form1->Enabled());
  EXPECT_NE(Output("isoinfo -R -f -i '" + Disc("data.iso") + "'").find("/a.txt"), std::string::npos);
}

TEST_F(DiscToolsTest, TheEndOfJobWindowAppendsEachJobsLinesBelowTheEarlierOnes) {
  // The second piece has no line end and must not appear in the list; a line counts once it is
  // complete. Binary mode keeps the "\r\n" as written.
  std::ofstream(GetProgramDir() + "burn.log", std::ios::binary) << "first job\r\nunfinished";
  Form4->ShowModal();
  // Opening the file again empties it, so "first job" in the second list comes from the list box,
  // which is not cleared between showings.
  std::ofstream(GetProgramDir() + "burn.log", std::ios::binary) << "second job\r\n";
  Form4->ShowModal();
  ASSERT_EQ(endOfJobLists.size(), 2u);
  EXPECT_EQ(endOfJobLists[0], std::vector<std::string>{"first job"});
  EXPECT_EQ(endOfJobLists[1], (std::vector<std::string>{"first job", "second job"}));
  EXPECT_FALSE(Form4->Showing());
}

TEST_F(DiscToolsTest, TheColourBarCyclesFromPositionOneAfterEachShowing) {
  Form3->Show();
  EXPECT_EQ(GradientStep, 1);
  EXPECT_TRUE(Form3->Timer1->Running());
  EXPECT_EQ(Form3->Timer1->Interval(), 500);
  // The positions run from 0 to 7 and then start again. Showing the window sets 1 without taking
  // that colour, so the first tick goes to 2 and position 1 is first used on the eighth tick.
  const std::vector<int> positions = {2, 3, 4, 5, 6, 7, 0, 1, 2};
  // On each tick the old start colour moves to the end of the bar. The first tick gives
  // StatusColours[2] at the start and 0x00FFFF, the stored start colour, at the end.
  spcc::TColor previous = Form3->Gradient1->StartColor();
  EXPECT_EQ(previous, 0x00FFFFu) << "the stored colours until the first tick";
  EXPECT_EQ(Form3->Gradient1->EndColor(), 0x00FF00u);
  for (const int position : positions) {
    Form3->Timer1->Tick();
    EXPECT_EQ(GradientStep, position);
    const spcc::TColor start = StatusColours[static_cast<std::size_t>(position)];
    EXPECT_EQ(Form3->Gradient1->StartColor(), start);
    EXPECT_EQ(Form3->Gradient1->EndColor(), previous);
    // The bar as painted: the new colour at its left edge, towards the previous one.
    const QImage picture = spcc::test::Grab(*Form3);
    // Bottom counts upwards from the lower edge of the window, while the picture's rows count down
    // from the top. With a client height of 67, a Bottom of 10 and a Height of 20, top is 37 and
    // the middle row y is 47.
    const int top = Form3->ClientHeight() - (Form3->Gradient1->Bottom() + Form3->Gradient1->Height());
    const int y = top + Form3->Gradient1->Height() / 2;
    const int left = Form3->Gradient1->Left();
    const int right = left + Form3->Gradient1->Width() - 1;
    const auto bands = GradientBands(kGradientLeftToRight, Form3->Gradient1->Width(), Form3->Gradient1->Height(),
                                     start, previous);
    // The mask removes the alpha byte of the pixel, which the bar's colours do not have.
    EXPECT_EQ(picture.pixel(left, y) & 0xFFFFFFu, start) << "position " << position;
    // The pixel at the right edge has the colour of the last band but one, so it is close to
    // previous without having to equal it. GradientBands must return at least two bands here.
    EXPECT_EQ(picture.pixel(right, y) & 0xFFFFFFu, bands[bands.size() - 2].colour) << "position " << position;
    previous = start;
  }
  EXPECT_EQ(StatusColours[2], 0xFFFF00u) << "yellow";
  Form3->Close();
  Form3->Show();
  EXPECT_EQ(GradientStep, 1) << "each showing starts the cycle again";
  Form3->Timer1->Tick();
  EXPECT_EQ(GradientStep, 2);
  // The loop ended on position 2, so StatusColours[2] was the start colour when the window closed.
  // The first tick after the new showing moves it to the end, although the step count began again
  // at 1.
  EXPECT_EQ(Form3->Gradient1->EndColor(), StatusColours[2]) << "the bar keeps its colours between showings";
}

TEST_F(DiscToolsTest, ActivatingTheMainWindowRaisesAShownStatusWindowAndLeavesAHiddenOneHidden) {
  // The first half has the status window hidden: activating the main window must not open it when
  // no job is running.
  spcc::test::MoveFocus(*Form1->Button1);
  Form1->HandleActivate();
  EXPECT_FALSE(Form3->Showing());
  Form3->Show();
  spcc::test::MoveFocus(*Form1->Button1);
  Form1->HandleActivate();
  // The change of the active window arrives as an event, so pending events are handled before the
  // active window is asked for.
  spcc::test::ProcessEvents();
  EXPECT_TRUE(Form3->Showing());
  EXPECT_EQ(QApplication::activeWindow(), Form3->Widget());
}

TEST_F(DiscToolsTest, TheStatusLineFailsLoudlyWithoutItsLabel) {
  spcc::TLabel* line = Form3->Label2;
  // The pointer is put back right after the check, since the rest of the test and the window
  // itself need the label. EXPECT_THROW is not fatal, so the restoring line is reached even if
  // nothing is thrown.
  Form3->Label2 = nullptr;
  EXPECT_THROW(Form3->SetStatusLine("Blank"), spcc::Exception);
  Form3->Label2 = line;
  // Of the 300 characters the label shows the first 255; a longer line is shortened and not
  // refused.
  Form3->SetStatusLine(std::string(300, 'T'));
  EXPECT_EQ(Form3->Label2->Caption(), std::string(255, 'T')) << "only what is shown is cut";
}

TEST_F(DiscToolsTest, TheTwoWindowsComeFromTheirStoredDesigns) {
  EXPECT_EQ(Form3->Label1->Caption(), "Status:");
  // No job has set a status yet, so the label still has the text of its design.
  EXPECT_EQ(Form3->Label2->Caption(), "Label2");
  EXPECT_EQ(Form3->ClientWidth(), 462);
  EXPECT_EQ(Form3->ClientHeight(), 67);
  EXPECT_EQ(Form3->Gradient1->Width(), 445);
  EXPECT_EQ(Form3->Gradient1->Direction(), kGradientLeftToRight);
  EXPECT_FALSE(Form3->HasIcon());
  EXPECT_EQ(Form4->ClientWidth(), 462);
  EXPECT_EQ(Form4->ClientHeight(), 315);
  EXPECT_EQ(Form4->ListBox1->Count(), 0);
  EXPECT_EQ(Form4->ListBox1->Width(), 429);
  EXPECT_EQ(Form4->Button1->Caption(), "OK");
  EXPECT_EQ(Form4->Button1->Width(), 80);
}

}  // namespace
