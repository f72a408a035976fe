// For arbitrary values: a value quoted into a line reaches the program as
// exactly one argument, through the real cmd.exe, and nothing else happens.
#include <random>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "cmd/CommandLine.h"

namespace {

using Args = std::vector<std::string>;

// Any byte but NUL, with the line's special characters, UTF-8 and broken
// UTF-8 drawn often.
std::string RandomValue(std::mt19937& random) {
  static const std::vector<std::string> fragments = {
      " ", "\t", "\"", "\"\"", "|", "<", ">", "&", "^", "%", "(", ")", "\n", "\r", "/",
      "a", "Z", "-", "=", "\xC3\xA4", "\xE2\x82\xAC", "\xF0\x9F\x92\xBF", "\xFF", "\xC3", "\x80"};
  std::uniform_int_distribution<int> length(0, 16);
  std::uniform_int_distribution<std::size_t> fragment(0, fragments.size() * 2 - 1);
  std::uniform_int_distribution<int> byte(1, 255);
  std::string value;
  for (int n = length(random); n > 0; --n) {
    const std::size_t pick = fragment(random);
    value += pick < fragments.size() ? fragments[pick] : std::string(1, static_cast<char>(byte(random)));
  }
  return value;
}

bool IsFileName(const std::string& value) {
  return !value.empty() && value != "." && value != ".." && value.size() <= 255 &&
         value.find('/') == std::string::npos;
}

TEST(QuotingProperty, EveryValueArrivesAsExactlyOneArgument) {
  std::mt19937 random(20270101);
  const std::string probe = cmd::QuoteArgument(cmdtest::kProbe);
  int namesTried = 0;
  for (int i = 0; i < 400; ++i) {
    const std::string value = RandomValue(random);
    const std::string target = IsFileName(value) ? value : "out";
    namesTried += target == value;
    cmdtest::TempDir dir;
    cmdtest::TempDir record;
    const std::string line = probe + " " + cmd::QuoteArgument(value) + " " + cmd::QuoteOption("-x=", value) +
                             " > " + cmd::QuoteArgument(target);
    const auto result = cmdtest::RunLine(line, dir.path(), {"TOLVANE_PROBE_RECORD=" + record / "runs"});
    SCOPED_TRACE(::testing::PrintToString(value) + " in " + ::testing::PrintToString(line));
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    ASSERT_EQ(cmdtest::Entries(dir.path()), (Args{target}));
    ASSERT_EQ(cmdtest::ProbeArguments(cmdtest::ReadFile(dir / target)), (Args{value, "-x=" + value}));
    ASSERT_EQ(cmdtest::ReadFile(record / "runs"), "ran\n");
  }
  // The draw must really test names as redirection targets.
  EXPECT_GT(namesTried, 100);
}

}  // namespace
