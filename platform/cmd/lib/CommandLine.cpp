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

ParsedLine Failure(const char* why) {
  ParsedLine result;
  result.error = why;
  return result;
}

}  // namespace

std::string QuoteArgument(const std::string& value) {
  bool plain = !value.empty();
  for (const char c : value) plain = plain && !NeedsQuotes(static_cast<unsigned char>(c));
  if (plain) return value;
  std::string quoted = "\"";
  for (const char c : value) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::string QuoteOption(const std::string& option, const std::string& value) {
  return QuoteArgument(option + value);
}

ParsedLine ParseCommandLine(const std::string& line) {
  std::vector<Token> tokens;
  if (!Tokenize(line, tokens)) return Failure("a double quote is not closed");
  ParsedLine result;
  Command current;
  bool wantTarget = false;
  bool afterPipe = false;
  for (Token& token : tokens) {
    if (wantTarget && token.kind != Token::kWord) return Failure("\">\" is not followed by a file name");
    switch (token.kind) {
      case Token::kWord:
        if (wantTarget) {
          current.output = std::move(token.text);
        } else {
          current.words.push_back(std::move(token.text));
        }
        wantTarget = false;
        break;
      case Token::kRedirect:
        wantTarget = true;
        break;
      case Token::kPipe:
        if (current.words.empty()) return Failure("\"|\" has no command before it");
        result.commands.push_back(std::move(current));
        current = Command{};
        afterPipe = true;
        break;
    }
  }
  if (wantTarget) return Failure("\">\" is not followed by a file name");
  if (current.words.empty() && afterPipe) return Failure("\"|\" is not followed by a command");
  if (current.words.empty() && current.output) return Failure("a redirection has no program to run");
  if (!current.words.empty()) result.commands.push_back(std::move(current));
  return result;
}

}  // namespace cmd
