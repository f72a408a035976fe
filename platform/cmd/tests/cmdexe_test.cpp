// The real cmd.exe running lines into the argument probe.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "cmd/CommandLine.h"

namespace {

using cmdtest::ProbeArguments;
using cmdtest::ReadFile;
using cmdtest::RunLine;
using Args = std::vector<std::string>;

class CmdExeTest : public ::testing::Test {
 protected:
  std::string Probe() const { return cmd::QuoteArgument(cmdtest::kProbe); }
  // Runs line in the fixture with the probe counting its runs.
  cmdtest::RunResult Line(const std::string& line) {
    return RunLine(line, dir_.path(), {"TOLVANE_PROBE_RECORD=" + record_.path() + "/runs"});
  }
  int Runs() const {
    const std::string text = ReadFile(record_.path() + "/runs");
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  }

  cmdtest::TempDir dir_;
  cmdtest::TempDir record_;
};

TEST_F(CmdExeTest, RedirectionCreatesTheFileInTheCurrentDirectory) {
  const auto result = Line(Probe() + " one \"two three\" > burn.log");
  EXPECT_EQ(result.exitCode, 0) << result.errors;
  EXPECT_EQ(ProbeArguments(ReadFile(dir_ / "burn.log")), (Args{"one", "two three"}));
  EXPECT_EQ(cmdtest::Entries(dir_.path()), (Args{"burn.log"}));
}

TEST_F(CmdExeTest, RedirectionTruncatesAndMatchesAnExistingNameOfOtherCase) {
  std::ofstream(dir_ / "info.log") << "an old and much longer table of contents\n";
  ASSERT_EQ(Line(Probe() + " new > Info.log").exitCode, 0);
  EXPECT_EQ(cmdtest::Entries(dir_.path()), (Args{"info.log"}));
  EXPECT_EQ(ReadFile(dir_ / "info.log"), "arg:6e6577\n");
}

TEST_F(CmdExeTest, OnlyTheLastRedirectionOfACommandIsUsed) {
  ASSERT_EQ(Line(Probe() + " x > first > second").exitCode, 0);
  EXPECT_EQ(cmdtest::Entries(dir_.path()), (Args{"second"}));
}

TEST_F(CmdExeTest, PipeFeedsTheFirstProgramsOutputToTheSecond) {
  const auto result = Line(Probe() + " from-first | " + Probe() + " from-second > out");
  EXPECT_EQ(result.exitCode, 0) << result.errors;
  EXPECT_EQ(ProbeArguments(ReadFile(dir_ / "out")), (Args{"from-second", "from-first"}));
  EXPECT_EQ(Runs(), 2);
}

TEST_F(CmdExeTest, ExitCodeIsTheLastProgramsAfterAllHaveEnded) {
  EXPECT_EQ(Line("/bin/false | " + Probe() + " > out").exitCode, 0);
  EXPECT_EQ(Line(Probe() + " | /bin/false").exitCode, 1);
  EXPECT_EQ(Runs(), 2);
}

TEST_F(CmdExeTest, UnreadableLineRunsNothingAndSaysWhy) {
  for (const std::string& line : {Probe() + " \"open > out", Probe() + " >", Probe() + " |", "| " + Probe()}) {
    const auto result = Line(line);
    EXPECT_NE(result.exitCode, 0) << line;
    EXPECT_NE(result.errors.find("the line is not run"), std::string::npos) << result.errors;
  }
  EXPECT_EQ(Runs(), 0);
  EXPECT_TRUE(cmdtest::Entries(dir_.path()).empty());
}

TEST_F(CmdExeTest, MissingProgramRunsNothingAndTellsTheLog) {
  const auto result = Line(Probe() + " x | no-such-tool.exe -v > burn.log");
  EXPECT_EQ(result.exitCode, 127);
  EXPECT_NE(result.errors.find("program not found: no-such-tool.exe"), std::string::npos) << result.errors;
  EXPECT_EQ(ReadFile(dir_ / "burn.log"),
            "cmd.exe: program not found: no-such-tool.exe (looked in the current directory, in cmd.exe's "
            "directory and on PATH)\r\n");
  EXPECT_EQ(Runs(), 0);
}

TEST_F(CmdExeTest, TargetThatCannotBeWrittenRunsNothing) {
  const auto result = Line(Probe() + " > no-such-dir/out");
  EXPECT_NE(result.exitCode, 0);
  EXPECT_NE(result.errors.find("cannot write \"no-such-dir/out\""), std::string::npos) << result.errors;
  EXPECT_EQ(Runs(), 0);
}

TEST_F(CmdExeTest, LineWithoutSwitchIsRefusedAndBlankLineDoesNothing) {
  EXPECT_NE(cmdtest::Run(cmdtest::kCmdExe, {Probe()}, dir_.path()).exitCode, 0);
  EXPECT_EQ(RunLine("  ", dir_.path()).exitCode, 0);
  EXPECT_EQ(cmdtest::Run(cmdtest::kCmdExe, {"/c", Probe(), "a", ">", "out"}, dir_.path()).exitCode, 0);
  EXPECT_EQ(ProbeArguments(ReadFile(dir_ / "out")), (Args{"a"}));
}

}  // namespace
