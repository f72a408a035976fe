// Quoting and reading of command lines (CommandLine.h).
#include "cmd/CommandLine.h"

#include <cstring>

namespace cmd {
namespace {

bool NeedsQuotes(unsigned char c) {
  return c < 0x20 || c == 0x7F || (c != '\0' && std::strchr(" \"|<>&^()", c) != nullptr);
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

struct Token {
  enum Kind { kWord, kPipe, kRedirect } kind;
  std::string text;
};

// Reads one word from line[pos]; false when a quote is left open.
bool ReadWord(const std::string& line, std::size_t& pos, std::string& word) {
  bool quoted = false;
  while (pos < line.size()) {
    const char c = line[pos];
    if (quoted && c == '"') {
      if (pos + 1 < line.size() && line[pos + 1] == '"') {
        word += '"';
        pos += 2;
      } else {
        quoted = false;
        ++pos;
      }
      continue;
    }
    if (!quoted && (IsBlank(c) || c == '|' || c == '>')) break;
    if (!quoted && c == '"') {
      quoted = true;
    } else {
      word += c;
    }
    ++pos;
  }
  return !quoted;
}

bool Tokenize(const std::string& line, std::vector<Token>& tokens) {
  std::size_t pos = 0;
  while (pos < line.size()) {
    const char c = line[pos];
    if (IsBlank(c)) {
      ++pos;
    } else if (c == '|' || c == '>') {
      tokens.push_back({c == '|' ? Token::kPipe : Token::kRedirect, {}});
      ++pos;
    } else {
      std::string word;
      if (!ReadWord(line, pos, word)) return false;
      tokens.push_back({Token::kWord, std::move(word)});
    }
  }
  return true;
}

// Gathers the tokens of a line into commands; the first fault is kept.
class LineBuilder {
 public:
  void add(Token& token) {
    if (!error_.empty()) return;
    if (wantTarget_ && token.kind != Token::kWord) return fail("\">\" is not followed by a file name");
    if (token.kind == Token::kWord) return addWord(std::move(token.text));
    if (token.kind == Token::kRedirect) {
      wantTarget_ = true;
      return;
    }
    if (current_.words.empty()) return fail("\"|\" has no command before it");
    commands_.push_back(std::move(current_));
    current_ = Command{};
    afterPipe_ = true;
  }

  ParsedLine finish() {
    if (wantTarget_) fail("\">\" is not followed by a file name");
    if (current_.words.empty() && afterPipe_) fail("\"|\" is not followed by a command");
    if (current_.words.empty() && current_.output) fail("a redirection has no program to run");
    ParsedLine result;
    result.error = error_;
    if (!error_.empty()) return result;
    if (!current_.words.empty()) commands_.push_back(std::move(current_));
    result.commands = std::move(commands_);
    return result;
  }

 private:
  void addWord(std::string word) {
    if (wantTarget_) {
      current_.output = std::move(word);
    } else {
      current_.words.push_back(std::move(word));
    }
    wantTarget_ = false;
  }
  void fail(const char* why) {
    if (error_.empty()) error_ = why;
  }

  std::vector<Command> commands_;
  Command current_;
  bool wantTarget_ = false;
  bool afterPipe_ = false;
  std::string error_;
};

}  // namespace

std::string QuoteArgument(const std::string& value) {
  bool plain = !value.empty();
  for (const char c : value) plain = plain && !NeedsQuotes(static_cast<unsigned char>(c));
  return plain ? value : QuoteAlways(value);
}

std::string QuoteAlways(const std::string& value) {
  std::string quoted = "\"";
  for (const char c : value) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::string QuoteOption(const std::string& option, const std::string& value) {
  return QuoteArgument(option + value);
}

ParsedLine ParseCommandLine(const std::string& line) {
  std::vector<Token> tokens;
  if (!Tokenize(line, tokens)) {
    ParsedLine result;
    result.error = "a double quote is not closed";
    return result;
  }
  LineBuilder builder;
  for (Token& token : tokens) builder.add(token);
  return builder.finish();
}

}  // namespace cmd
