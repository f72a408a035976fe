// "Burn CD" and "Create Image" from the window: the data page with one and
// several sources, by image and by pipe, the audio and image pages, the
// preconditions, and the jobs that stop before a disc is written.
#include <algorithm>

#include "JobFixture.h"
#include "JobLogs.h"
#include "Settings.h"
#include "WaveFile.h"

namespace {

namespace fs = std::filesystem;

// Page indexes of TabbedNotebook1. The page shown decides which job "Burn CD" starts, so each test
// changes to its page before it clicks.
constexpr int kDataPage = 0;
constexpr int kAudioPage = 1;
constexpr int kImagesPage = 2;

// Finds text anywhere within a line, while InOrder below compares whole lines; an empty list
// contains nothing.
bool Contains(const std::vector<std::string>& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// Whether expected appear in lines in this order (others may come between).
bool InOrder(const std::vector<std::string>& lines, const std::vector<std::string>& expected) {
  // The search goes on from the line after the last hit. With the lines "Create Image", "Working",
  // "Burn Data", the expected pair "Create Image", "Burn Data" is found at 0 and 2. In the reverse
  // order the first hit is at 2, nothing is left to search, and the result is false.
  auto at = lines.begin();
  for (const std::string& text : expected) {
    at = std::find(at, lines.end(), text);
    if (at == lines.end()) return false;
    ++at;
  }
  return true;
}

// Sources a, b and c, each with a file of its own and a shared one.
class BurnJobsTest : public JobFixture {
 protected:
  void SetUp() override {
    JobFixture::SetUp();
    images = work + "/images";
    fs::create_directories(images);
    for (const char* name : {"a", "b", "c"}) {
      const std::string source = SourceDir(name);
      fs::create_directories(source + "/dir " + name);
      std::ofstream(source + "/dir " + name + "/only " + name + ".txt") << "file of " << name << "\n";
      std::ofstream(source + "/shared.txt") << "shared from " << name << "\n";
    }
    // The settings are in place before the program starts. Tests that call WriteSettings again do
    // so after Start, and the next click on a button goes by the new file.
    WriteSettings("");
    Start();
    spcc::test::ChangePage(*Form1->TabbedNotebook1, kDataPage);
  }
  // The text in more lands between the ID line and the next heading and so belongs to [CDRecord];
  // each line in it has to bring its own line end.
  void WriteSettings(const std::string& more) {
    WriteIni("[CDRecord]\r\nID=4\r\n" + more + "[MKISOFS]\r\nPath=" + images + "\r\n");
  }
  std::string SourceDir(const std::string& name) const { return work + "/sources/" + name; }
  void AddSources(const std::vector<std::string>& names) {
    for (const std::string& name : names) Form1->ListBox1->Add(SourceDir(name));
  }
  void BurnCd() { spcc::test::Click(*Form1->SpeedButton2); }
  // The -R option reads the Rock Ridge names, which keep lower case and spaces. The error output
  // is joined in, so a failed check prints why isoinfo found nothing.
  std::string DiscFiles() const { return Output("isoinfo -R -f -i '" + Disc("data.iso") + "' 2>&1"); }
  std::string DiscFile(const std::string& path) const {
    return Output("isoinfo -R -x '" + path + "' -i '" + Disc("data.iso") + "' 2>&1");
  }
  bool DiscWritten() const {
    // The file is looked for first, so a recorder that wrote no status counts as no disc written.
    return fs::exists(Disc("status")) && ReadFile(Disc("status")).find("track") != std::string::npos;
  }
  // Every file of the sources named, with the shared file from the last.
  void ExpectDiscHolds(const std::vector<std::string>& names, const std::string& listing) const {
    for (const std::string& name : names)
      EXPECT_NE(listing.find("/dir " + name + "/only " + name + ".txt"), std::string::npos) << listing;
    // Each copy into the staging replaces the shared file of the one before, so for "a", "b", "c"
    // the disc must hold "shared from c". With one source it is simply that source's file.
    EXPECT_EQ(DiscFile("/shared.txt"), "shared from " + names.back() + "\n");
  }

  std::string images;
};

TEST_F(BurnJobsTest, OneSourceIsBuiltIntoAnImageThenRecordedThenShown) {
  AddSources({"a"});
  BurnCd();
  EXPECT_FALSE(Form1->Enabled());
  EXPECT_TRUE(Form3->Showing());
  // Timer2 is the recording step: it runs while the image is being built and starts the recorder
  // when the builder's session is over.
  EXPECT_TRUE(Form1->Timer2->Running());
  // The status texts are collected until the watcher, Timer1, stops. That covers both sessions, so
  // the order of the texts can be checked afterwards.
  ASSERT_TRUE(RecordStatusUntil([] { return !Form1->Timer1->Running(); }));
  EXPECT_TRUE(InOrder(statusLines, {"Create Image", "Burn Data"})) << ::testing::PrintToString(statusLines);
  EXPECT_TRUE(Form1->Enabled());
  ASSERT_EQ(endOfJobLists.size(), 1u);
  EXPECT_TRUE(Contains(endOfJobLists[0], "Fixating done.")) << BurnLog();
  ExpectDiscHolds({"a"}, DiscFiles());
  // The finished image file outlives the job, while a single source is read where it lies and so
  // has no staging directory at all.
  EXPECT_TRUE(fs::exists(images + "/image.raw"));
  EXPECT_FALSE(fs::exists(images + "/image"));
}

TEST_F(BurnJobsTest, OneSourceThroughThePipeIsOneRecordingSession) {
  WriteSettings("Pipe=True\r\n");
  AddSources({"a"});
  BurnCd();
  EXPECT_EQ(Form3->Label2->Caption(), "Create Image");
  EXPECT_FALSE(Form1->Timer2->Running()) << "the pipe writes the disc itself";
  ASSERT_TRUE(RunUntilTheJobEnds());
  ASSERT_EQ(endOfJobLists.size(), 1u);
  EXPECT_TRUE(Contains(endOfJobLists[0], "Fixating done.")) << BurnLog();
  EXPECT_FALSE(fs::exists(images + "/image.raw")) << "no image file is built";
  // The pipe's line has no Rock Ridge: ISO 9660 names.
  const std::string listing = Output("isoinfo -f -i '" + Disc("data.iso") + "' 2>&1");
  // Without Rock Ridge the plain names count: "dir a" becomes DIR_A, "only a.txt" becomes
  // ONLY_A.TXT, and the file carries the version ";1".
  EXPECT_NE(listing.find("/DIR_A/ONLY_A.TXT;1"), std::string::npos) << listing;
}

// The parameter is the Pipe setting. Several sources cannot go straight through the pipe, so both
// values must lead to the same staged job and the same disc.
class SeveralSourcesTest : public BurnJobsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SeveralSourcesTest, AreStagedThenBuiltAndRecordedAndTheStagingGoes) {
  const bool pipe = GetParam();
  if (pipe) WriteSettings("Pipe=True\r\n");
  AddSources({"a", "b", "c"});
  BurnCd();
  // Apart from the settings, this first text is the one point where the two runs are expected to
  // differ; everything checked below is common to both.
  EXPECT_EQ(Form3->Label2->Caption(), pipe ? "Burn CD by pipe" : "Create Directorys")
      << "the first source is copied before the button returns";
  // Timer2 waits to start the recorder and Timer4 copies the remaining sources, one per tick. Both
  // are already running when the click returns.
  EXPECT_TRUE(Form1->Timer2->Running());
  EXPECT_TRUE(Form1->Timer4->Running());
  ASSERT_TRUE(RecordStatusUntil([] { return !Form1->Timer1->Running(); }));
  // Source "a" has no text of its own here, since it was copied during the click, before the first
  // tick.
  EXPECT_TRUE(InOrder(statusLines, {"Create Directory - " + SourceDir("b"), "Create Directory - " + SourceDir("c"),
                                    "Create Image", "Burn Data"}))
      << ::testing::PrintToString(statusLines);
  ASSERT_EQ(endOfJobLists.size(), 1u);
  ExpectDiscHolds({"a", "b", "c"}, DiscFiles());
  EXPECT_FALSE(fs::exists(images + "/image")) << "the staging directory goes at the end";
  EXPECT_TRUE(fs::exists(SourceDir("a") + "/shared.txt"));
}

INSTANTIATE_TEST_SUITE_P(Pipe, SeveralSourcesTest, ::testing::Bool(),
                         [](const auto& testCase) { return testCase.param ? "ByPipe" : "ByImage"; });

// The parameter is the number of sources: 1 is built in place, 2 goes through the staging
// directory first.
class CreateImageTest : public BurnJobsTest, public ::testing::WithParamInterface<int> {};

TEST_P(CreateImageTest, BuildsTheImageFileOnlyAndEndsWithoutAnEndOfJobWindow) {
  const std::vector<std::string> names = GetParam() == 1 ? std::vector<std::string>{"a"}
                                                         : std::vector<std::string>{"a", "b"};
  AddSources(names);
  spcc::test::Click(*Form1->SpeedButton4);
  EXPECT_FALSE(Form1->Enabled());
  EXPECT_TRUE(Form3->Showing());
  // With two sources the staging comes before the image job, so the watcher may not run yet after
  // the click. Its start is awaited first, as a wait for the end alone could be over before the
  // job had begun.
  ASSERT_TRUE(RunUntil([] { return Form1->Timer1->Running(); })) << "the image job starts the watcher";
  ASSERT_TRUE(RunUntilTheJobEnds());
  EXPECT_TRUE(Form1->Enabled());
  EXPECT_FALSE(Form3->Showing());
  // The end-of-job window would be recorded in modalForms as well, so an empty list rules out
  // every dialog.
  EXPECT_TRUE(modalForms.empty());
  EXPECT_FALSE(DiscWritten()) << "nothing is recorded";
  const std::string listing = Output("isoinfo -R -f -i '" + images + "/image.raw' 2>&1");
  for (const std::string& name : names)
    EXPECT_NE(listing.find("/dir " + name + "/only " + name + ".txt"), std::string::npos) << listing;
  EXPECT_FALSE(fs::exists(images + "/image"));
}

INSTANTIATE_TEST_SUITE_P(Sources, CreateImageTest, ::testing::Values(1, 2),
                         [](const auto& testCase) { return std::to_string(testCase.param) + "Sources"; });

TEST_F(BurnJobsTest, TheAudioPageRecordsTheTrackList) {
  const std::string track = work + "/track one.wav";
  WriteWave(track, 588);
  Form1->ListBox2->Add(track);
  spcc::test::ChangePage(*Form1->TabbedNotebook1, kAudioPage);
  BurnCd();
  EXPECT_EQ(Form3->Label2->Caption(), "Burn Audio");
  EXPECT_FALSE(Form1->Enabled());
  ASSERT_TRUE(RunUntilTheJobEnds());
  ASSERT_EQ(endOfJobLists.size(), 1u);
  // The comparison starts at byte 44, behind the wave header, so the samples have to reach the
  // disc unchanged and in their original byte order.
  EXPECT_EQ(ReadFile(Disc("track01.cdda")), ReadFile(track).substr(44)) << BurnLog();
}

TEST_F(BurnJobsTest, TestClickedJustBeforeBurnCdMakesTheJobATestWrite) {
  // The second round runs without a settings file, so the settings dialog opens between the click
  // and the job. The state of "Test" has to survive that too.
  for (const bool settingsFile : {true, false}) {
    SCOPED_TRACE(settingsFile);
    if (!settingsFile) {
      fs::remove(IniPath());
      // The first round's end-of-job window is recorded here as well and would spoil the count of
      // dialogs in this round.
      modalForms.clear();
    }
    const std::string track = work + "/track.wav";
    WriteWave(track, 588);
    Form1->ListBox2->Clear();
    Form1->ListBox2->Add(track);
    spcc::test::ChangePage(*Form1->TabbedNotebook1, kAudioPage);
    // The box gets the focus before it is clicked and still has it when the job starts. A value
    // that was stored on leaving the box would therefore come too late for this job.
    spcc::test::MoveFocus(*Form1->CheckBox1);
    spcc::test::Click(*Form1->CheckBox1);
    ASSERT_TRUE(Form1->CheckBox1->Checked());
    BurnCd();  // the speed button takes no focus: "Test" has not been left
    // The caption of the main window shows the recorder's arguments, so the option can be read
    // there without waiting for the job.
    EXPECT_NE(Form1->Caption().find(" -dummy"), std::string::npos) << Form1->Caption();
    EXPECT_EQ(modalForms.size(), settingsFile ? 0u : 1u) << "the dialog comes first on the first job";
    EXPECT_TRUE(Form1->CheckBox1->Checked()) << "the dialog showed and kept the box's value";
    ASSERT_TRUE(RunUntilTheJobEnds());
    EXPECT_FALSE(fs::exists(Disc("track01.cdda"))) << "a test write stores nothing";
    spcc::test::MoveFocus(*Form1->CheckBox1);
    // The click toggles the box. If it stayed checked, the click of the next round would clear it
    // and the check before BurnCd would fail.
    spcc::test::Click(*Form1->CheckBox1);  // back to a real write for the next round
    spcc::test::MoveFocus(*Form1->TabbedNotebook1);
    endOfJobLists.clear();
  }
}

TEST_F(BurnJobsTest, TheImagesPageRecordsTheChosenImageFile) {
  const std::string image = work + "/my image.iso";
  // The image is built outside the program, so this test depends on the recording alone. Rock
  // Ridge is included because DiscFile looks the path up by its Rock Ridge name.
  ASSERT_EQ(std::system((std::string(TOLVANE_PROGRAM_DIR) + "/mkisofs.exe -R -o '" + image + "' " + SourceDir("b") +
                         " >/dev/null 2>&1")
                            .c_str()),
            0);
  spcc::test::ChangePage(*Form1->TabbedNotebook1, kImagesPage);
  Form1->Edit2->SetText(image);
  BurnCd();
  EXPECT_EQ(Form3->Label2->Caption(), "Burn Image");
  ASSERT_TRUE(RunUntilTheJobEnds());
  ASSERT_EQ(endOfJobLists.size(), 1u);
  EXPECT_EQ(DiscFile("/shared.txt"), "shared from b\n") << BurnLog();
}

TEST_F(BurnJobsTest, AnImageFileThatDoesNotExistIsNotRecordedAndTheEndOfJobWindowSaysSo) {
  spcc::test::ChangePage(*Form1->TabbedNotebook1, kImagesPage);
  Form1->Edit2->SetText(work + "/no such image.iso");
  BurnCd();
  EXPECT_EQ(Form3->Label2->Caption(), "Burn Image");
  // The status text is set although there is no session. The watcher then finds nothing running
  // and ends the job in the usual way, with the end-of-job window giving the reason.
  EXPECT_EQ(JobState.JobSessionId, 0u) << "no job is started";
  ASSERT_TRUE(RunUntilTheJobEnds(3000)) << "the watcher's next tick ends the job";
  EXPECT_FALSE(Form3->Showing());
  EXPECT_TRUE(Form1->Enabled());
  ASSERT_EQ(endOfJobLists.size(), 1u);
  EXPECT_TRUE(Contains(endOfJobLists[0], work + "/no such image.iso")) << ::testing::PrintToString(endOfJobLists);
  EXPECT_FALSE(DiscWritten());
}

// The preconditions of "Burn CD": what is missing, what the user is told,
// what is deleted, and that nothing starts.
struct PreconditionCase {
  // Becomes part of the test's name, so it may hold only letters and digits.
  const char* name;
  bool settingsFile;
  bool builder;
  bool recorder;
  std::vector<std::string> messages;
};

// With both tools missing both messages are expected, so the check for the recorder must not be
// skipped once the builder is found missing. In the first row the dialog replaces a message and
// the job may go on.
const PreconditionCase kPreconditions[] = {
    {"NoSettingsFileShowsTheDialogFirst", false, true, true, {}},
    {"BuilderMissing", true, false, true, {"MKISOFS.EXE not found!"}},
    {"RecorderMissing", true, true, false, {"CDRECORD.EXE not found!"}},
    {"BothMissing", true, false, false, {"MKISOFS.EXE not found!", "CDRECORD.EXE not found!"}},
};

class PreconditionTest : public BurnJobsTest, public ::testing::WithParamInterface<PreconditionCase> {};

TEST_P(PreconditionTest, ToolsAreCheckedAndTheLogsDeletedBeforeAnythingStarts) {
  const PreconditionCase& c = GetParam();
  if (!c.settingsFile) fs::remove(IniPath());
  if (!c.builder) fs::remove(GetProgramDir() + "mkisofs.exe");
  if (!c.recorder) fs::remove(GetProgramDir() + "cdrecord.exe");
  // Both logs are written beforehand, so their absence after the click shows that they were
  // deleted, and that this happens even when a tool is missing.
  std::ofstream(GetProgramDir() + "burn.log") << "old";
  std::ofstream(GetProgramDir() + "Info.log") << "old";
  BurnCd();  // an empty source list: nothing to start even with both tools
  EXPECT_EQ(messages, c.messages);
  EXPECT_EQ(modalForms.size(), c.settingsFile ? 0u : 1u);
  if (!c.settingsFile) {
    EXPECT_EQ(modalForms[0], Form2);
    EXPECT_TRUE(IniExists()) << "the dialog wrote the settings";
  }
  EXPECT_FALSE(fs::exists(GetProgramDir() + "burn.log"));
  EXPECT_FALSE(fs::exists(GetProgramDir() + "Info.log"));
  EXPECT_TRUE(Form1->Enabled());
  EXPECT_FALSE(Form1->Timer1->Running());
  EXPECT_FALSE(Form3->Showing());

  AddSources({"a"});
  BurnCd();  // with a source, a missing tool still stops the job
  // In the row without a settings file the first click had the dialog write one, so this second
  // click leads straight to a job.
  EXPECT_EQ(Form1->Timer1->Running(), c.builder && c.recorder);
  if (c.builder && c.recorder) {
    // The job is run to its end so that no session is left behind when the fixture is taken down.
    ASSERT_TRUE(RunUntilTheJobEnds());
  }
}

INSTANTIATE_TEST_SUITE_P(Preconditions, PreconditionTest, ::testing::ValuesIn(kPreconditions),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(BurnJobsTest, WithoutTheHardDiskOptionTheDataPageStartsNothing) {
  WriteSettings("");
  // The file ends within the [MKISOFS] section, so the appended line belongs to that section and
  // not to [CDRecord].
  WriteIni(ReadFile(IniPath()) + "HardDisk=False\r\n");
  AddSources({"a"});
  BurnCd();
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(Form1->Enabled());
  EXPECT_FALSE(Form1->Timer1->Running());
  EXPECT_EQ(JobState.JobSessionId, 0u);
}

TEST_F(BurnJobsTest, CreateImageNeedsTheBuilderTheDataPageAndASource) {
  spcc::test::Click(*Form1->SpeedButton4);  // no source
  EXPECT_TRUE(Form1->Enabled());
  AddSources({"a"});
  for (const int page : {kAudioPage, kImagesPage, 3}) {  // the button is disabled there
    spcc::test::ChangePage(*Form1->TabbedNotebook1, page);
    // The handler is called directly because a click on a disabled button would not reach it; its
    // own check of the page has to hold.
    Form1->SpeedButton4OnClick(Form1);
  }
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(Form1->Enabled());
  EXPECT_EQ(JobState.JobSessionId, 0u);
  fs::remove(GetProgramDir() + "mkisofs.exe");
  // The notebook still shows page 3 from the loop, yet the message appears: the builder is looked
  // for before the page is considered.
  Form1->SpeedButton4OnClick(Form1);
  EXPECT_EQ(messages, std::vector<std::string>{"MKISOFS.EXE not found!"});
}

TEST_F(BurnJobsTest, AMissingSourceStopsTheJobBeforeAnythingIsBuiltOrRecorded) {
  AddSources({"a", "b", "c"});
  // The source is moved after it was added, so the list still names the old path. "a" is already
  // in the staging when the copy of "b" fails, which is why there is a directory to clean up.
  fs::rename(SourceDir("b"), SourceDir("b moved"));
  BurnCd();
  ASSERT_TRUE(RunUntilTheJobEnds());
  ASSERT_EQ(endOfJobLists.size(), 1u);
  EXPECT_TRUE(Contains(endOfJobLists[0], SourceDir("b"))) << ::testing::PrintToString(endOfJobLists[0]);
  EXPECT_FALSE(DiscWritten()) << BurnLog();
  EXPECT_FALSE(fs::exists(images + "/image.raw"));
  EXPECT_FALSE(fs::exists(images + "/image")) << "the staging directory of the job goes";
  EXPECT_TRUE(Form1->Enabled());
}

TEST_F(BurnJobsTest, AFailedBuildNeverLetsAnOldImageBeRecorded) {
  std::ofstream(images + "/image.raw") << std::string(64 * 1024, 'x');  // an earlier job's image
  // A read-only file cannot simply be overwritten by its owner's tools, but it can be deleted,
  // since that depends on the directory's permissions. The old image must be gone, not merely left
  // unchanged.
  fs::permissions(images + "/image.raw", fs::perms::owner_read);
  // A single source is not copied, so its absence is not noticed by the staging but by the
  // builder, whose session ends without an image.
  Form1->ListBox1->Add(work + "/no such source");
  BurnCd();
  ASSERT_TRUE(RecordStatusUntil([] { return !Form1->Timer1->Running(); }));
  // The recording step follows even after the failed build. What protects the disc is that there
  // is no image file left to record.
  EXPECT_TRUE(InOrder(statusLines, {"Create Image", "Burn Data"})) << ::testing::PrintToString(statusLines);
  ASSERT_EQ(endOfJobLists.size(), 1u);
  EXPECT_TRUE(Contains(endOfJobLists[0], "image.raw")) << "the recorder says that it found no image: " << BurnLog();
  EXPECT_FALSE(Contains(endOfJobLists[0], "Fixating")) << BurnLog();
  EXPECT_FALSE(fs::exists(images + "/image.raw"));
  EXPECT_FALSE(DiscWritten());
}

TEST_F(BurnJobsTest, AStagingDirectoryOfSomeoneElseStopsTheJobAndStaysAsItWas) {
  fs::create_directories(images + "/image/mine");
  std::ofstream(images + "/image/mine/keep.txt") << "keep";
  AddSources({"a", "b"});
  BurnCd();
  ASSERT_TRUE(RunUntilTheJobEnds());
  ASSERT_EQ(endOfJobLists.size(), 1u);
  EXPECT_TRUE(Contains(endOfJobLists[0], images + "/image")) << ::testing::PrintToString(endOfJobLists[0]);
  EXPECT_EQ(ReadFile(images + "/image/mine/keep.txt"), "keep");
  // The foreign directory was not used as a target either; a copy of any source would have brought
  // shared.txt along.
  EXPECT_FALSE(fs::exists(images + "/image/shared.txt"));
  EXPECT_FALSE(DiscWritten());
}

TEST_F(BurnJobsTest, AStagingDirectoryThatIsALinkStopsTheJobAndWhatItNamesStays) {
  const std::string mine = work + "/my files";
  fs::create_directories(mine);
  std::ofstream(mine + "/keep.txt") << "keep";
  fs::create_directory_symlink(mine, images + "/image");
  AddSources({"a", "b"});
  BurnCd();
  ASSERT_TRUE(RunUntilTheJobEnds());
  ASSERT_EQ(endOfJobLists.size(), 1u);
  EXPECT_TRUE(fs::is_symlink(images + "/image"));
  EXPECT_EQ(ReadFile(mine + "/keep.txt"), "keep");
  // A copy made through the link would have added entries here, so exactly one entry means that
  // nothing was written into the directory behind it.
  EXPECT_EQ(std::distance(fs::directory_iterator(mine), fs::directory_iterator()), 1);
  EXPECT_FALSE(DiscWritten());
}

TEST_F(BurnJobsTest, APathChangedDuringTheJobDoesNotMoveTheDeletion) {
  const std::string other = work + "/other images";
  fs::create_directories(other + "/image");
  std::ofstream(other + "/image/keep.txt") << "keep";
  AddSources({"a", "b"});
  // The gate has to be closed before the click. It keeps the builder's session open, so the
  // settings can be changed while the job is certainly still running.
  CloseGate("mkisofs.exe");
  BurnCd();
  // Once the staging timer has stopped, the copies are done and the image job has been started.
  ASSERT_TRUE(RunUntil([] { return !Form1->Timer4->Running(); }));
  // The new Path holds an "image" directory too. If the end of the job took the path from the
  // settings again, it would aim at that one and leave its own staging behind.
  WriteIni("[CDRecord]\r\nID=4\r\n[MKISOFS]\r\nPath=" + other + "\r\n");
  OpenGate("mkisofs.exe");
  ASSERT_TRUE(RunUntilTheJobEnds());
  EXPECT_FALSE(fs::exists(images + "/image"));
  EXPECT_EQ(ReadFile(other + "/image/keep.txt"), "keep");
}

}  // namespace
