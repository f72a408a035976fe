// Reading the job logs: the watcher's status line and the end-of-job list
// of "burn.log", the table of contents of "Info.log".
#include "JobLogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ScratchDir.h"
#include "TestFiles.h"

namespace {

namespace fs = std::filesystem;

// A line of 300 characters comes back cut to its first 255. The letter matters too: a last line
// beginning with F qualifies as a status, so the cut can be seen there as well.
const std::string k300(300, 'F');
const std::string k255(255, 'F');

struct BurnLogCase {
  // Also becomes the end of the test's name, so it has to be unique in its table and made of
  // letters, digits or underscores.
  const char* name;
  std::string text;
  std::string status;                     // the watcher's status line
  std::vector<std::string> endOfJobLines;  // the end-of-job window's entries
};

// In "burn.log" a carriage return ends a line and a line feed is dropped, so "Track 01\nTrack
// 02\n" is one unfinished line, "Track 01Track 02". The end-of-job list takes only ended lines.
// The status is the last line, even unfinished, provided it begins as a track or fixating message
// does, with a capital and no blank before it; otherwise it is "Working".
const BurnLogCase kBurnLogCases[] = {
    {"CrLfAfterTheLastLine", "Starting\r\nTrack 01: 3 MB written.\r\n", "Track 01: 3 MB written.",
     {"Starting", "Track 01: 3 MB written."}},
    {"UnfinishedLastLine", "Starting\r\nTrack 01: 1 of 3 MB", "Track 01: 1 of 3 MB", {"Starting"}},
    {"LowerCaseT", "Track 01\r\ntrack 02\r\n", "Working", {"Track 01", "track 02"}},
    {"LeadingBlank", "Track 01\r\n Track 02\r\n", "Working", {"Track 01", " Track 02"}},
    {"EmptyLastLine", "Track 01\r\n\r\n", "Working", {"Track 01", ""}},
    {"FixatingLine", "Track 01\r\nFixating...\r\n", "Fixating...", {"Track 01", "Fixating..."}},
    {"LineOf300Characters", k300 + "\r\n", k255, {k255}},
    {"LineFeedsOnlyMakeOneLine", "Track 01\nTrack 02\n", "Track 01Track 02", {}},
    {"LoneCarriageReturns", "Fixating\rTrack 9\r", "Track 9", {"Fixating", "Track 9"}},
    {"EmptyLog", "", "Working", {}},
    {"ProgressRewrittenWithCarriageReturns", "Track 01:  1 MB\rTrack 01:  2 MB\rTrack 01:  3", "Track 01:  3",
     {"Track 01:  1 MB", "Track 01:  2 MB"}},
};

class BurnLogTest : public ::testing::TestWithParam<BurnLogCase> {};

TEST_P(BurnLogTest, TheWatcherAndTheEndOfJobWindowReadTheLinesByTheirRules) {
  EXPECT_EQ(WatcherStatusText(GetParam().text), GetParam().status);
  EXPECT_EQ(EndOfJobLines(GetParam().text), GetParam().endOfJobLines);
}

TEST_P(BurnLogTest, TheFileGivesWhatTheTextGives) {
  ScratchDir dir;
  const std::string path = dir.at("burn.log");
  // Binary mode keeps the line ends exactly as the table spells them. The temporary stream is
  // closed at the end of the statement, before the readers open the file.
  std::ofstream(path, std::ios::binary) << GetParam().text;
  EXPECT_EQ(ReadWatcherStatus(path), GetParam().status);
  EXPECT_EQ(ReadEndOfJobLines(path), GetParam().endOfJobLines);
}

INSTANTIATE_TEST_SUITE_P(Logs, BurnLogTest, ::testing::ValuesIn(kBurnLogCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(BurnLogLinesTest, BlocksSplitAnywhereGiveTheLinesOfTheWholeText) {
  // Holds the places where a split could do harm: inside a CR LF pair, inside a line that is cut
  // to 255 characters, between the LF and CR after "F", and inside the unfinished last line.
  const std::string text = "Track 01\r\n" + k300 + "\r\nF\n\rTrack 02:  5 MB\rTrack 02:  6";
  const std::vector<std::string> whole = EndOfJobLines(text);
  // Both ends are included, so an empty first block and an empty second block are tried too.
  for (std::size_t split = 0; split <= text.size(); ++split) {
    BurnLogLines lines(true);
    lines.Feed(std::string_view(text).substr(0, split));
    lines.Feed(std::string_view(text).substr(split));
    EXPECT_EQ(lines.Finished(), whole) << "split at " << split;
    EXPECT_EQ(lines.LastLine(), "Track 02:  6") << "split at " << split;
  }
}

TEST(BurnLogFileTest, ALogLongerThanOneBlockIsReadToItsEnd) {
  ScratchDir dir;
  const std::string path = dir.at("burn.log");
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "Track 01: " + std::to_string(i) + " of 20000 MB written.\r";
  text += "Fixating...\r\n";
  std::ofstream(path, std::ios::binary) << text;
  // Makes sure that the text spans several blocks of 64 KiB; it has about 729,000 bytes against
  // the 196,608 asked for.
  ASSERT_GT(text.size(), 3u * 64 * 1024);
  EXPECT_EQ(ReadWatcherStatus(path), "Fixating...");
  const std::vector<std::string> lines = ReadEndOfJobLines(path);
  // 20000 progress lines and "Fixating..."; the line feed at the very end starts no further entry.
  ASSERT_EQ(lines.size(), 20001u);
  EXPECT_EQ(lines[12345], "Track 01: 12345 of 20000 MB written.");
}

TEST(BurnLogFileTest, AMissingLogIsCreatedEmptyAndShowsWorking) {
  ScratchDir dir;
  const std::string path = dir.at("burn.log");
  EXPECT_EQ(ReadWatcherStatus(path), "Working");
  EXPECT_TRUE(fs::is_regular_file(path));
  EXPECT_EQ(fs::file_size(path), 0u);
  // Removed again so that the second reader has to create the file by itself.
  fs::remove(path);
  EXPECT_TRUE(ReadEndOfJobLines(path).empty());
  EXPECT_TRUE(fs::is_regular_file(path));
}

TEST(BurnLogFileTest, ALogThatCannotBeReadShowsWorkingAndNoEntries) {
  ScratchDir dir;
  const std::string path = dir.at("burn.log");
  fs::create_directories(path + "/inside");  // a directory opens for no one
  EXPECT_EQ(ReadWatcherStatus(path), "Working");
  EXPECT_TRUE(ReadEndOfJobLines(path).empty());
}

TEST(BurnLogFileTest, TheLogIsFoundWhateverTheLetterCaseOfItsName) {
  ScratchDir dir;
  std::ofstream(dir.at("BURN.LOG"), std::ios::binary) << "Track 07\r\n";
  EXPECT_EQ(ReadWatcherStatus(dir.at("burn.log")), "Track 07");
  EXPECT_FALSE(fs::exists(dir.at("burn.log"))) << "no second log is made";
}

TEST(BurnLogFileTest, AWrittenLogListsEachLineInTheEndOfJobWindow) {
  ScratchDir dir;
  const std::string path = dir.at("burn.log");
  // Longer than the new text, 38 bytes against 16, so leftovers would show if the file were not
  // emptied before writing.
  std::ofstream(path, std::ios::binary) << "an older job's line that is replaced\r\n";
  ASSERT_TRUE(WriteBurnLog(path, {"first", "", "third"}));
  EXPECT_EQ(ReadFile(path), "first\r\n\r\nthird\r\n");
  EXPECT_EQ(ReadEndOfJobLines(path), (std::vector<std::string>{"first", "", "third"}));
  // A missing directory is not created; the failure is reported through the return value.
  EXPECT_FALSE(WriteBurnLog(dir.at("no such dir/burn.log"), {"x"}));
}

struct InfoLogCase {
  const char* name;
  std::string text;
  std::vector<std::string> lines;
};

// The rules differ from those of "burn.log": CR LF, a lone CR and a lone LF each end a line, so LF
// CR ends two, and an unfinished last line counts. Ctrl-Z ends the text: "sec" before it is kept,
// but directly after a line end it adds no empty line. The escape \x1a stops before "ond" and
// "third" only because o and t are not hex digits.
const InfoLogCase kInfoLogCases[] = {
    {"CrLf", "first\r\nsecond\r\n", {"first", "second"}},
    {"LoneLf", "first\nsecond\n", {"first", "second"}},
    {"LoneCr", "first\rsecond\r", {"first", "second"}},
    {"LfCrEndsTwoLines", "first\n\rsecond", {"first", "", "second"}},
    {"EmptyLinesKept", "first\r\n\r\nthird", {"first", "", "third"}},
    {"LastLineWithoutEnd", "first\r\nsecond", {"first", "second"}},
    {"LineOf300Characters", std::string(300, 'x') + "\r\nnext", {std::string(255, 'x'), "next"}},
    {"CtrlZEndsTheText", "first\r\nsec\x1aond\r\nthird\r\n", {"first", "sec"}},
    {"CtrlZAtALineStart", "first\r\n\x1athird\r\n", {"first"}},
    {"EmptyFile", "", {}},
    {"OneLineEndOnly", "\r\n", {""}},
};

class InfoLogTest : public ::testing::TestWithParam<InfoLogCase> {};

TEST_P(InfoLogTest, TheTableOfContentsIsReadLineByLineAndTheFileDeleted) {
  EXPECT_EQ(InfoLogLines(GetParam().text), GetParam().lines);
  ScratchDir dir;
  // Joining an empty name leaves a trailing slash on the directory, which the plain concatenation
  // with "Info.log" needs.
  const std::string programDir = dir.at("");
  std::ofstream(programDir + "Info.log", std::ios::binary) << GetParam().text;
  EXPECT_EQ(TakeTableOfContents(programDir), GetParam().lines);
  // Reading consumes the file, so a second call would find no table of contents.
  EXPECT_FALSE(fs::exists(programDir + "Info.log"));
}

INSTANTIATE_TEST_SUITE_P(Logs, InfoLogTest, ::testing::ValuesIn(kInfoLogCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Unlike the readers of "burn.log", this one does not create the file it misses.
TEST(InfoLogFileTest, NoFileGivesNoLinesAndMakesNone) {
  ScratchDir dir;
  const std::string programDir = dir.at("");
  EXPECT_TRUE(TakeTableOfContents(programDir).empty());
  EXPECT_TRUE(fs::is_empty(programDir));
}

// The upper-case file has to be both found and deleted; an empty directory afterwards also proves
// that no lower-case twin was made.
TEST(InfoLogFileTest, TheJobsInfoLogIsTheFileThatIsReadAndDeletedAsInfoLogInLowerCase) {
  ScratchDir dir;
  const std::string programDir = dir.at("");
  std::ofstream(programDir + "INFO.LOG", std::ios::binary) << "Track 01 data\r\n";
  EXPECT_EQ(TakeTableOfContents(programDir), std::vector<std::string>{"Track 01 data"});
  EXPECT_TRUE(fs::is_empty(programDir));
}

}  // namespace
