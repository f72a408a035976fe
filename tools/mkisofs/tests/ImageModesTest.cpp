// The image builder's output modes and the tree shapes that need care:
// standard output against a file, hidden files, deep directories and
// translation tables already in the source.
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <ctime>

namespace fs = std::filesystem;
using namespace mkisofs::test;

namespace {

// Gives builds that run one after another the same clock, without which their time stamps could
// differ and the images could not be compared byte by byte.
const std::string kFixedTime = "SOURCE_DATE_EPOCH=1700000000";

RunResult build(const std::vector<std::string>& options, const RunSetup& setup = {}) {
  std::vector<std::string> argv{builderPath()};
  argv.insert(argv.end(), options.begin(), options.end());
  return runProgram(argv, setup);
}

// Returns only what xorriso wrote to standard error and drops its exit code; a failed extraction
// shows up when the caller looks at the extracted files.
std::string extract(const fs::path& image, const fs::path& out) {
  return runProgram({"xorriso", "-osirrox", "on", "-indev", image.string(),
                     "-extract", "/", out.string()})
      .err;
}

TEST(ImageModesTest, StandardOutputGivesTheSameImageAsAFile) {
  TempDir dir;
  const fs::path source = dir.path() / "source";
  makeSourceTree(source);
  // Each build reads the whole tree, which may move access times from one build to the next;
  // identical images need them to stay put.
  pinAccessTimes(source);
  // The image job's options, and the pipe job's (which has no -R).
  const std::vector<std::vector<std::string>> optionSets{
      {"-R", "-a", "-T", "-V", "NoLabel", "-a"},
      {"-a", "-T", "-V", "NoLabel", "-a"},
      {"-R", "-j", "-a"}};
  for (const std::vector<std::string>& options : optionSets) {
    const fs::path file = dir.path() / "image.raw";
    const fs::path piped = dir.path() / "piped.raw";
    // Appending output refuses the kernel's file-to-file copy: written instead.
    const fs::path appended = dir.path() / "appended.raw";
    // Appending would otherwise put this image behind the one from the previous set of options.
    fs::remove(appended);
    RunSetup appending = withStdout(appended.string(), {kFixedTime});
    appending.appendToStdout = true;
    std::vector<std::string> toFile{"-o", file.string()};
    toFile.insert(toFile.end(), options.begin(), options.end());
    toFile.push_back(source.string());
    std::vector<std::string> toStdout = options;
    toStdout.push_back(source.string());

    const RunResult a = build(toFile, withEnvironment({kFixedTime}));
    const RunResult b =
        build(toStdout, withStdout(piped.string(), {kFixedTime}));
    const RunResult c = build(toStdout, appending);
    ASSERT_EQ(a.exitCode, 0) << a.out;
    ASSERT_EQ(b.exitCode, 0) << b.err;
    ASSERT_EQ(c.exitCode, 0) << c.err;
    // Comparing inside EXPECT_TRUE keeps megabytes of binary data out of a failure message. The
    // number printed tells the option sets apart, as they have 6, 5 and 3 entries.
    EXPECT_TRUE(readFile(file) == readFile(piped)) << options.size();
    EXPECT_TRUE(readFile(file) == readFile(appended)) << options.size();
    // In the pipe the log goes to standard error; the file mode keeps it on
    // standard output for burn.log.
    EXPECT_NE(b.err.find("written to standard output"), std::string::npos);
    EXPECT_NE(a.out.find("written to " + file.string()), std::string::npos);
    EXPECT_TRUE(a.err.empty()) << a.err;
  }
}

TEST(ImageModesTest, WithoutAllHiddenFilesAreLeftOut) {
  TempDir dir;
  const fs::path source = dir.path() / "source";
  makeSourceTree(source);
  fs::create_directories(source / ".cache");
  // The name of this file is not hidden itself; it must go because its directory does.
  writeFile(source / ".cache" / "inside", "x");
  const fs::path image = dir.path() / "image.raw";
  ASSERT_EQ(build({"-o", image.string(), "-R", source.string()}).exitCode, 0);
  const fs::path out = dir.path() / "out";
  extract(image, out);
  TreeSnapshot expected = snapshot(source);
  // A snapshot has an entry for each path, so erasing the directory does not take its contents
  // along.
  expected.erase(".hidden");
  expected.erase(".cache");
  expected.erase(".cache/inside");
  EXPECT_EQ(snapshot(out), expected);
}

TEST(ImageModesTest, DeepDirectoriesNeedRockRidge) {
  TempDir dir;
  const fs::path source = dir.path() / "source";
  const fs::path deep = source / "1/2/3/4/5/6/7/8/9/10";
  fs::create_directories(deep);
  writeFile(deep / "deep file.txt", "deep\n");
  const fs::path image = dir.path() / "image.raw";

  // Plain ISO 9660 cannot hold more than 8 levels: no image rather than a
  // silently incomplete one.
  const RunResult plain = build({"-o", image.string(), "-T", "-a", source.string()});
  // With the root as level 1, the directory "7" is on level 8 and "8" is the first one too deep.
  EXPECT_EQ(plain.exitCode, 1);
  EXPECT_NE(plain.out.find("directory depth"), std::string::npos) << plain.out;
  EXPECT_FALSE(fs::exists(image));

  const RunResult rr = build({"-o", image.string(), "-R", "-T", "-a", source.string()});
  ASSERT_EQ(rr.exitCode, 0) << rr.out;
  const fs::path out = dir.path() / "out";
  extract(image, out);
  // Rock Ridge must bring every directory back at its original place, however deep it lies.
  EXPECT_EQ(snapshot(out), snapshot(source));
  const std::string table = readFile(out / "1/2/3/4/5/6/7/8/9/10/TRANS.TBL");
  EXPECT_NE(table.find(" deep file.txt\n"), std::string::npos) << table;
  // The table of "7" must still list "8" as a directory, although "8" lies beyond the depth that
  // plain ISO 9660 allows.
  EXPECT_NE(readFile(out / "1/2/3/4/5/6/7/TRANS.TBL").find("D 8 "), std::string::npos);
}

TEST(ImageModesTest, TimesBeyondWhatARecordHoldsAreNoObstacle) {
  TempDir dir;
  const fs::path source = dir.path() / "source";
  fs::create_directories(source);
  // Names that meet, so the ISO names are told by the library's numbering.
  const std::vector<std::pair<std::string, int>> files{
      {"A file from long ago.txt", 1850}, {"A file from far ahead.txt", 2200},
      {"A file from this age.txt", 2020}};
  for (const auto& [name, year] : files) {
    writeFile(source / name, name);
    // The zeroed fields stand for midnight in January, and the day is set below because a day of 0
    // would fall into the month before. For 1850 tm_year is -50, and timegm gives a negative time.
    std::tm when{};
    when.tm_year = year - 1900;
    when.tm_mday = 1;
    const timespec times[2] = {{timegm(&when), 0}, {timegm(&when), 0}};
    // Set after the file is written, as writing would renew the time. An ISO 9660 directory record
    // counts years from 1900 in one byte, so it reaches 2155: 1850 and 2200 lie outside on either
    // side, 2020 within.
    utimensat(AT_FDCWD, (source / name).c_str(), times, 0);
  }
  const fs::path image = dir.path() / "image.raw";
  const RunResult pipe =
      build({"-a", "-T", "-V", "NoLabel", "-a", source.string()}, withStdout(image.string()));
  ASSERT_EQ(pipe.exitCode, 0) << pipe.err;
  const fs::path out = dir.path() / "out";
  extract(image, out);
  const std::string table = readFile(out / "TRANS.TBL");
  for (const auto& file : files) {
    // The blank and the line break around the name make sure that it fills the last column whole.
    EXPECT_NE(table.find(" " + file.first + "\n"), std::string::npos) << table;
  }
}

TEST(ImageModesTest, UnreadableDirectoryIsAnError) {
  TempDir dir;
  const fs::path source = dir.path() / "source";
  fs::create_directories(source / "locked");
  writeFile(source / "locked" / "inside", "x");
  chmod((source / "locked").c_str(), 0);
  const fs::path out = dir.path() / "out";
  fs::create_directory(out);
  chmod(out.c_str(), 0777);
  // A copy that nobody may run, wherever the build directory is.
  const fs::path builder = dir.path() / "mkisofs.exe";
  fs::copy_file(builderPath(), builder);
  // Others get the right to read and run the copy, which the unprivileged user needs.
  chmod(builder.c_str(), 0755);
  const RunResult result = runProgram(
      {builder.string(), "-o", (out / "image.raw").string(), "-R", "-a", source.string()},
      unprivileged());
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.out.find("mkisofs.exe: error: cannot read the directory " +
                            (source / "locked").string() + " (Permission denied)"),
            std::string::npos)
      << result.out;
  // The image directory is open to everyone, so it is empty because the build failed on the locked
  // directory and not for lack of write permission.
  EXPECT_TRUE(isEmptyDir(out));
}

TEST(ImageModesTest, TranslationTableInTheSourceIsReplaced) {
  TempDir dir;
  const fs::path source = dir.path() / "source";
  fs::create_directories(source / "sub");
  writeFile(source / "TRANS.TBL", "F OLD.;1 stale\n");
  writeFile(source / "sub" / "file.txt", "x");
  const fs::path image = dir.path() / "image.raw";
  ASSERT_EQ(build({"-o", image.string(), "-R", "-T", source.string()}).exitCode, 0);
  const fs::path out = dir.path() / "out";
  extract(image, out);
  const std::string table = readFile(out / "TRANS.TBL");
  EXPECT_EQ(table.find("stale"), std::string::npos) << table;
  // The table starts with the row for "sub", so neither the old text nor a row for the old table
  // comes before it.
  EXPECT_EQ(table.rfind("D SUB", 0), 0u) << table;

  // A directory of that name cannot be replaced by a file.
  fs::remove(source / "TRANS.TBL");
  // The plain file in the root has just been removed, which leaves this directory as the only
  // clash.
  fs::create_directories(source / "sub" / "TRANS.TBL");
  // The image from the first build has to go, or the last check would find it and fail whatever
  // the second build did.
  fs::remove(image);
  const RunResult clash = build({"-o", image.string(), "-T", source.string()});
  EXPECT_EQ(clash.exitCode, 1);
  EXPECT_NE(clash.out.find("sub/TRANS.TBL"), std::string::npos) << clash.out;
  EXPECT_FALSE(fs::exists(image));
}

}  // namespace
