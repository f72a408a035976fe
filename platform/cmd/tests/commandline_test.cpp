// Quoting and reading of command lines.
#include "cmd/CommandLine.h"

#include <gtest/gtest.h>

#include "Invocation.h"

namespace {

TEST(QuoteArgument, PlainValuesStandUnchangedOthersAreQuotedWhole) {
  struct Case {
    std::string value;
    std::string quoted;
  };
  const Case cases[] = {
      {"dev=0,1,0", "dev=0,1,0"},
      {"/p/image.raw", "/p/image.raw"},
      {"100%", "100%"},
      {"\xC3\xA4\xFF", "\xC3\xA4\xFF"},
      {"", "\"\""},
      {"a b", "\"a b\""},
      {"a\tb", "\"a\tb\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"\"", "\"\"\"\""},
      {"a|b", "\"a|b\""},
      {"a<b", "\"a<b\""},
      {"a>b", "\"a>b\""},
      {"a&b", "\"a&b\""},
      {"a^b", "\"a^b\""},
      {"(a)", "\"(a)\""},
      {"line\nnext", "\"line\nnext\""},
      {"bell\x07", "\"bell\x07\""},
      {"del\x7F", "\"del\x7F\""},
  };
  for (const Case& c : cases) EXPECT_EQ(cmd::QuoteArgument(c.value), c.quoted) << c.value;
}

TEST(QuoteOption, TheOptionAndItsValueAreOneArgument) {
  EXPECT_EQ(cmd::QuoteOption("-speed=", "2"), "-speed=2");
  EXPECT_EQ(cmd::QuoteOption("-speed=", "a b"), "\"-speed=a b\"");
  EXPECT_EQ(cmd::QuoteOption("dev=", ""), "dev=");
}

struct ParseCase {
  std::string line;
  std::vector<cmd::Command> commands;
};

cmd::Command Words(std::vector<std::string> words, std::optional<std::string> output = std::nullopt) {
  return cmd::Command{std::move(words), std::move(output)};
}

TEST(ParseCommandLine, ReadsWordsQuotesRedirectionsAndPipes) {
  const ParseCase cases[] = {
      {"", {}},
      {" \t ", {}},
      {"a  b\tc", {Words({"a", "b", "c"})}},
      {"\"a b\" c", {Words({"a b", "c"})}},
      {"-speed=\"a b\"", {Words({"-speed=a b"})}},
      {"x \"\" y", {Words({"x", "", "y"})}},
      {"x \"say \"\"hi\"\"\"", {Words({"x", "say \"hi\""})}},
      {"x \"a|b>c\"", {Words({"x", "a|b>c"})}},
      {"x & y ^ (z) < w %v%", {Words({"x", "&", "y", "^", "(z)", "<", "w", "%v%"})}},
      {"x > burn.log", {Words({"x"}, "burn.log")}},
      {"x>burn.log", {Words({"x"}, "burn.log")}},
      {"x > one > two", {Words({"x"}, "two")}},
      {"> out x y", {Words({"x", "y"}, "out")}},
      {"x > \"a b\"", {Words({"x"}, "a b")}},
      {"a -o | b - > log", {Words({"a", "-o"}), Words({"b", "-"}, "log")}},
      {"a|b|c", {Words({"a"}), Words({"b"}), Words({"c"})}},
  };
  for (const ParseCase& c : cases) {
    const cmd::ParsedLine parsed = cmd::ParseCommandLine(c.line);
    ASSERT_TRUE(parsed.ok()) << c.line << ": " << parsed.error;
    ASSERT_EQ(parsed.commands.size(), c.commands.size()) << c.line;
    for (std::size_t i = 0; i < c.commands.size(); ++i) {
      EXPECT_EQ(parsed.commands[i].words, c.commands[i].words) << c.line;
      EXPECT_EQ(parsed.commands[i].output, c.commands[i].output) << c.line;
    }
  }
}

TEST(ParseCommandLine, RefusesLinesItCannotRead) {
  struct Case {
    std::string line;
    std::string error;
  };
  const Case cases[] = {
      {"x \"open", "a double quote is not closed"},
      {"x \"a\"\"", "a double quote is not closed"},
      {"x >", "\">\" is not followed by a file name"},
      {"x > | y", "\">\" is not followed by a file name"},
      {"x > > y", "\">\" is not followed by a file name"},
      {"x |", "\"|\" is not followed by a command"},
      {"x | > f", "\"|\" is not followed by a command"},
      {"| x", "\"|\" has no command before it"},
      {"x | | y", "\"|\" has no command before it"},
      {"> f", "a redirection has no program to run"},
  };
  for (const Case& c : cases) {
    const cmd::ParsedLine parsed = cmd::ParseCommandLine(c.line);
    EXPECT_EQ(parsed.error, c.error) << c.line;
    EXPECT_TRUE(parsed.commands.empty()) << c.line;
  }
}

TEST(LineFromArguments, TakesTheLineAfterTheSwitch) {
  struct Case {
    std::vector<std::string> arguments;
    std::optional<std::string> line;
  };
  const Case cases[] = {
      {{"/c a b > f"}, " a b > f"},
      {{"/C a"}, " a"},
      {{"/c"}, ""},
      {{"/c", "a", "b"}, " a b"},
      {{"/c a", "b"}, " a b"},
      {{}, std::nullopt},
      {{"/k a"}, std::nullopt},
      {{"a /c b"}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(cmd::LineFromArguments(c.arguments), c.line);
}

}  // namespace
