// Command lines of the command interpreter: how a value is written into a
// line so that it comes back as exactly one word, and how a line is read.
//
// The line's grammar: words separated by blanks and tabs; a double quote
// starts and ends a quoted part of a word, inside which a doubled double
// quote stands for one literal double quote; outside quotes, ">" redirects
// the command's standard output into the file named by the next word, and
// "|" pipes one command's output into the next. Nothing else is special.
// Pure functions; safe from any thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace cmd {

// The value as one argument of a line: unchanged when it holds no blank,
// tab, control character, double quote, "|", "<", ">", "&", "^", "(" or ")"
// and is not empty; otherwise the whole value in double quotes with each
// double quote inside doubled. An empty value gives "" (one empty word).
std::string QuoteArgument(const std::string& value);

// The value in double quotes with each double quote inside doubled, whatever
// it holds (for values that always stand quoted, such as a volume label).
std::string QuoteAlways(const std::string& value);

// An option and its value as one argument: QuoteArgument(option + value),
// so "-speed=" and "2" give -speed=2, and "a b" gives "-speed=a b".
std::string QuoteOption(const std::string& option, const std::string& value);

struct Command {
  std::vector<std::string> words;     // the program, then its arguments
  std::optional<std::string> output;  // the last ">" target, when given
};

struct ParsedLine {
  std::vector<Command> commands;  // in pipe order; empty for a blank line
  std::string error;              // what is wrong; empty when the line is sound
  bool ok() const { return error.empty(); }
};

// Reads a line. A line that cannot be read (an unterminated quote, a "|" or
// ">" with nothing after it, a "|" with no command before it) gives no
// commands and an error text that says why.
ParsedLine ParseCommandLine(const std::string& line);

}  // namespace cmd
