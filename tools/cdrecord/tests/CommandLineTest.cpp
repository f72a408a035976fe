// The front-end's job lines, character for character, run through cmd.exe
// into cdrecord.exe in a program directory of the test's own.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "RecorderFixture.h"

namespace {

namespace fs = std::filesystem;

// What the job watcher shows of a log: its last line, lines ended by CR and
// line feeds skipped, when it begins with "T" or "F".
std::string WatcherLine(const std::string& log) {
  // A CR completes the line gathered so far and a line feed is dropped. "Track 01: x\rFixating
  // done.\r\n" first sets last to the track line, then to "Fixating done."; the line feed adds
  // nothing, so that text is the result.
  std::string current;
  std::string last;
  for (char c : log) {
    if (c == '\r') {
      last = current;
      current.clear();
    } else if (c != '\n') {
      current += c;
    }
  }
  // Text after the final CR counts as the last line too. When there is none, the line before it
  // must stay, or a log ending in CR LF would give "".
  if (!current.empty()) last = current;
  return !last.empty() && (last[0] == 'T' || last[0] == 'F') ? last : "";
}

// Each test puts together a parameter text, hands it to cmd.exe with runCmd, and then looks at
// burn.log and at the files and status of the virtual disc. The program directory pd_ is made anew
// for each test, so a test can exchange its image builder without touching the built programs.
class CommandLineTest : public RecorderFixture {
 protected:
  void SetUp() override {
    // The base fixture is set up first, before its path() and writeFile() are used below.
    RecorderFixture::SetUp();
    // The slash at the end lets file names be appended directly, here and in the job lines.
    pd_ = path("pd") + "/";
    fs::create_directory(pd_);
    fs::create_symlink(std::string(TOLVANE_PROGRAM_DIR) + "/cdrecord.exe", pd_ + "cdrecord.exe");
    // The image builder of the pipe job: writes the image of its last
    // argument to standard output.
    writeFile(pd_ + "mkisofs.exe",
              "#!/bin/sh\nfor last; do :; done\nexec xorriso -as mkisofs -quiet -R -o - \"$last\" 2>/dev/null\n");
    // Writing the script gives it no execute permission, and without that the pipe job could not
    // start it.
    fs::permissions(pd_ + "mkisofs.exe", fs::perms::owner_all);
  }
  // cmd.exe may be absent from the build; each test asks this first and skips itself rather than
  // fail.
  bool haveCmd() const { return fs::exists(std::string(TOLVANE_PROGRAM_DIR) + "/cmd.exe"); }
  // The real image builder in place of the test's own.
  void useRealImageBuilder() const {
    // The script from SetUp has to go first, since create_symlink fails when the name is already
    // taken.
    fs::remove(pd_ + "mkisofs.exe");
    fs::create_symlink(std::string(TOLVANE_PROGRAM_DIR) + "/mkisofs.exe", pd_ + "mkisofs.exe");
  }
  // An image builder that writes the first sectors of image and then fails.
  void useFailingImageBuilder(const std::string& image, int sectors) const {
    // The script sends sectors * 2048 bytes, 245760 for 120 sectors, then complains on standard
    // error and exits with 1. The single quotes keep an image path with blanks in one piece. It
    // ignores its arguments.
    writeFile(pd_ + "mkisofs.exe", "#!/bin/sh\nhead -c " + std::to_string(sectors * 2048) + " '" + image +
                                       "'\necho 'source file vanished' >&2\nexit 1\n");
    fs::permissions(pd_ + "mkisofs.exe", fs::perms::owner_all);
  }
  // The pipe job's parameter text for the source, with every default.
  std::string pipeJob(const std::string& source) const {
    // The lone "-" between the two redirections is still an argument of cdrecord.exe and names
    // standard input as the track. The second program is called without a directory, so cmd.exe
    // has to find it by itself. The source path is not quoted and must hold no blank.
    return "/c " + pd_ + "mkisofs.exe  -a -T -V \"NoLabel\" -a " + source +
           " | cdrecord.exe  dev=0,0,0 -eject  -data -v  -speed=2  > " + pd_ + "burn.log - > " + pd_ + "burn.log";
  }
  // The image-file job's parameter text for the image, with every default.
  std::string imageFileJob(const std::string& image) const {
    // The image path goes in unquoted, so this suits only paths without blanks; the test with a
    // blank in the name writes its own line.
    return "/c " + pd_ + "cdrecord.exe  dev=0,0,0 -eject  -data -v  -speed=2 " + image + " > " + pd_ + "burn.log";
  }
  // The end of a job that wrote nothing: its reason last, no fixation, and
  // the disc as it was.
  void expectRefused(const std::string& reason, const std::string& discBefore) const {
    // The caller takes the disc's digest before the job and passes it in. The reason is searched
    // for, not compared whole, so a caller may give just the beginning of the message.
    std::string text = log();
    EXPECT_NE(text.find("cdrecord.exe: " + reason), std::string::npos) << text;
    EXPECT_EQ(text.find("Fixating"), std::string::npos) << text;
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n") << text;
    EXPECT_EQ(discDigest(), discBefore);
  }
  RunResult runCmd(const std::string& parameters) const {
    // The whole text is passed as one argument, so that cmd.exe itself does the splitting, the
    // pipe and the redirections.
    return runProgram(std::string(TOLVANE_PROGRAM_DIR) + "/cmd.exe", {parameters});
  }
  std::string log() const { return readFile(pd_ + "burn.log"); }

  std::string pd_;
};

TEST_F(CommandLineTest, DataImageJob) {
  if (!haveCmd()) GTEST_SKIP() << "cmd.exe is not built";
  std::string image = makeIso("image.raw", {{"data.txt", "data"}});
  // This job names its image inside the program directory, so the image is moved there.
  fs::rename(image, pd_ + "image.raw");
  runCmd("/c " + pd_ + "cdrecord.exe  dev=0,0,0 -eject  -data  -speed=2 -v " + pd_ + "image.raw > " + pd_ + "burn.log");
  EXPECT_EQ(isoFile(disc("data.iso"), "/data.txt"), "data") << log();
  EXPECT_EQ(WatcherLine(log()), "Fixating done.");
  // The two lines stand next to each other in the status, so one search shows both that the disc
  // was ejected and that it was fixated.
  EXPECT_NE(status().find("tray open\nstate closed"), std::string::npos) << status();
}

TEST_F(CommandLineTest, ImageFileJobWithABlankInThePath) {
  if (!haveCmd()) GTEST_SKIP() << "cmd.exe is not built";
  std::string image = makeIso("my cd.iso", {{"b.txt", "blank in the name"}});
  // The quotes have to survive the way through cmd.exe for the path to arrive as one track. With
  // -nofix the session stays open, so the track's line, and not a fixation line, is the last in
  // the log.
  runCmd("/c " + pd_ + "cdrecord.exe  dev=0,0,0 -eject  -nofix  -data -v  -speed=2 \"" + image + "\" > " + pd_ +
         "burn.log");
  EXPECT_EQ(isoFile(disc("data.iso"), "/b.txt"), "blank in the name") << log();
  EXPECT_NE(status().find("state appendable"), std::string::npos) << status();
  // Nine characters are just the label "Track 01:"; the counts behind it are left out of the
  // comparison.
  EXPECT_EQ(WatcherLine(log()).substr(0, 9), "Track 01:");
}

TEST_F(CommandLineTest, PipeJob) {
  if (!haveCmd()) GTEST_SKIP() << "cmd.exe is not built";
  fs::create_directories(path("source"));
  writeFile(path("source/piped.txt"), "from the image builder");
  // The script from SetUp uses only its last argument, the source directory, and drops the -a, -T
  // and -V options before it.
  runCmd("/c " + pd_ + "mkisofs.exe  -a -T -V \"NoLabel\" -a " + path("source") +
         " | cdrecord.exe  dev=0,0,0 -eject  -data -v  -speed=2  > " + pd_ + "burn.log - > " + pd_ + "burn.log");
  EXPECT_EQ(isoFile(disc("data.iso"), "/piped.txt"), "from the image builder") << log();
  EXPECT_EQ(WatcherLine(log()), "Fixating done.");
}

TEST_F(CommandLineTest, PipeJobWhoseImageBuilderSentNothing) {
  if (!haveCmd()) GTEST_SKIP() << "cmd.exe is not built";
  // What counts here is how the real builder behaves with a source directory that does not exist,
  // so the script will not do.
  useRealImageBuilder();
  std::string before = discDigest();
  runCmd(pipeJob(path("missing")));
  expectRefused("The image builder sent nothing: the track from standard input holds no data; check the source "
                "directory and start the job again. Nothing was written; "
                "the disc is as it was.",
                before);
}

TEST_F(CommandLineTest, PipeJobWhoseImageBuilderFailedHalfWay) {
  if (!haveCmd()) GTEST_SKIP() << "cmd.exe is not built";
  // A file of 200 sectors makes the image longer than that, so 120 sectors are surely too few.
  // They still include the volume descriptor, which ISO 9660 puts at sector 16 and which states
  // the full size.
  std::string image = makeIso("CD.ISO", {{"a.txt", std::string(200 * 2048, 'a')}});
  // The expected total is taken from the image itself, because the builder adds its own structures
  // to the 200 sectors of content.
  std::size_t sectors = readFile(image).size() / 2048;
  useFailingImageBuilder(image, 120);
  writeStatus("medium CD-R\ncapacity 360000\ntray closed\nstate blank\n");
  std::string before = discDigest();
  // The source directory is not created: the failing builder sends the prepared image whatever it
  // is asked for.
  runCmd(pipeJob(path("source")));
  expectRefused("The image builder sent an incomplete image (120 of " + std::to_string(sectors) +
                    " sectors): it stopped before the end; start the job again. Nothing was written; the disc is "
                    "as it was.",
                before);
}

TEST_F(CommandLineTest, ImageFileJobWithAnEmptyImage) {
  if (!haveCmd()) GTEST_SKIP() << "cmd.exe is not built";
  // The file exists but has no bytes, so it can be opened and is refused for its length alone.
  writeFile(path("empty.iso"), "");
  std::string before = discDigest();
  runCmd(imageFileJob(path("empty.iso")));
  expectRefused("The track \"" + path("empty.iso") + "\" holds no data: build the image again or choose another one.",
                before);
}

TEST_F(CommandLineTest, ImageFileJobWithEqualsSignsInThePath) {
  if (!haveCmd()) GTEST_SKIP() << "cmd.exe is not built";
  // Options such as dev= and -speed= also contain an equals sign. Both the directory and the file
  // name have one here, and the argument must still be taken as a track.
  fs::create_directories(path("img=1"));
  std::string image = makeIso("img=1/x=1.iso", {{"eq.txt", "equals"}});
  runCmd(imageFileJob(image));
  EXPECT_EQ(isoFile(disc("data.iso"), "/eq.txt"), "equals") << log();
  EXPECT_EQ(WatcherLine(log()), "Fixating done.");
}

TEST_F(CommandLineTest, DataImageJobWithAnEqualsSignInTheImageDirectory) {
  if (!haveCmd()) GTEST_SKIP() << "cmd.exe is not built";
  fs::create_directories(path("images=2"));
  std::string image = makeIso("images=2/image.raw", {{"data.txt", "data"}});
  runCmd("/c " + pd_ + "cdrecord.exe  dev=0,0,0 -eject  -data  -speed=2 -v " + image + " > " + pd_ + "burn.log");
  EXPECT_EQ(isoFile(disc("data.iso"), "/data.txt"), "data") << log();
}

TEST_F(CommandLineTest, AudioJobWithAnEqualsSignInATrackAndAnEmptyTrack) {
  if (!haveCmd()) GTEST_SKIP() << "cmd.exe is not built";
  std::string t1 = makeWave("T=1.WAV", std::vector<short>(2 * 588, 0x0102));
  // A wave file with a header and no samples: it is not an empty file, but it gives an empty
  // track.
  std::string empty = makeWave("EMPTY.WAV", {});
  std::string before = discDigest();
  // The good track comes first and the empty one second, so an unchanged disc shows that all
  // tracks are checked before the first is written.
  runCmd("/c " + pd_ + "cdrecord.exe -audio dev=0,0,0 -eject -speed=2 " + t1 + " " + empty + " > " + pd_ + "burn.log");
  expectRefused("The wave file \"" + empty + "\" holds no samples: take it off the track list. Nothing was written",
                before);
  // The same first track alone is accepted, which shows that the refusal came from the empty track
  // and not from the equals sign.
  runCmd("/c " + pd_ + "cdrecord.exe -audio dev=0,0,0 -eject -speed=2 " + t1 + " > " + pd_ + "burn.log");
  EXPECT_EQ(readFile(disc("track01.cdda")).size(), 2352u) << log();
}

TEST_F(CommandLineTest, AudioJob) {
  if (!haveCmd()) GTEST_SKIP() << "cmd.exe is not built";
  std::string t1 = makeWave("T1.WAV", std::vector<short>(2 * 588, 0x0102));
  std::string t2 = makeWave("T2.WAV", std::vector<short>(2 * 588 * 2, 0x0304));
  // The dummy run names both tracks in the log but must leave no track file, which is checked
  // before the real run creates one.
  runCmd("/c " + pd_ + "cdrecord.exe -audio dev=0,0,0 -swab -eject -dummy -speed=2 " + t1 + " " + t2 + " > " + pd_ +
         "burn.log");
  EXPECT_NE(log().find("Track 02:"), std::string::npos) << log();
  EXPECT_FALSE(fs::exists(disc("track01.cdda")));
  runCmd("/c " + pd_ + "cdrecord.exe -audio dev=0,0,0 -swab -eject -speed=2 " + t1 + " " + t2 + " > " + pd_ +
         "burn.log");
  std::string first;
  // The wave file stores the sample 0x0102 low byte first, as 02 01. With -swab the track file
  // must hold 01 02, repeated for the 1176 samples of one sector, 2352 bytes.
  for (int i = 0; i < 2 * 588; ++i) first += "\x01\x02";
  EXPECT_EQ(readFile(disc("track01.cdda")), first);
  EXPECT_EQ(readFile(disc("track02.cdda")).size(), 2u * 2352);
}

TEST_F(CommandLineTest, DiscToolJobs) {
  if (!haveCmd()) GTEST_SKIP() << "cmd.exe is not built";
  std::string image = makeIso("CD.ISO", {{"a.txt", "a"}});
  // The jobs build on each other, so their order matters. This one leaves an open session and an
  // open tray, which gives -load a tray to close and -fix a session to close.
  runCmd("/c " + pd_ + "cdrecord.exe  dev=0,0,0 -eject  -nofix  -data -v  -speed=2 " + image + " > " + pd_ + "burn.log");
  runCmd("/c " + pd_ + "cdrecord.exe dev=0,0,0 -load > " + pd_ + "burn.log");
  EXPECT_NE(status().find("tray closed"), std::string::npos) << status();
  runCmd("/c " + pd_ + "cdrecord.exe dev=0,0,0 -fix > " + pd_ + "burn.log");
  EXPECT_NE(status().find("state closed"), std::string::npos) << log();
  // The table goes to a log of its own, so it is read with readFile and not with log().
  runCmd("/c " + pd_ + "cdrecord.exe dev=0,0,0 -toc > " + pd_ + "Info.log");
  EXPECT_NE(readFile(pd_ + "Info.log").find("track:   1 lba:         0 00:02:00 data"), std::string::npos);
  // After blanking the tray is open and the disc blank; the status must show both, one directly
  // after the other.
  runCmd("/c " + pd_ + "cdrecord.exe dev=0,0,0 -eject blank=fast > " + pd_ + "burn.log");
  EXPECT_NE(status().find("tray open\nstate blank"), std::string::npos) << log();
  runCmd("/c " + pd_ + "cdrecord.exe dev=0,0,0 -dummy  -eject > " + pd_ + "burn.log");
  runCmd("/c " + pd_ + "cdrecord.exe dev=0,0,0 -reset > " + pd_ + "burn.log");
  // Each job's redirection replaces the file, so the whole log is the output of the reset alone.
  EXPECT_EQ(log(), "Resetting the drive.\r\n");
}

}  // namespace
