/*
 * Splits a bus file line in one pass, with one flag for an open word and one for open quotes.
 */
#include "BusFileLine.h"

#include <stdexcept>

namespace aspirouter {

std::vector<std::string> SplitBusFileLine(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  bool quoted = false;
  for (char c : line) {
    if (quoted) {
      if (c == '"') {
        quoted = false;
      } else {
        word += c;
      }
      continue;
    }
    if (c == '#') break;
    if (c == ' ' || c == '\t' || c == '\r') {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
      continue;
    }
    // Set before the quote is looked at, so that a bare "" still yields an empty word.
    inWord = true;
    if (c == '"') {
      quoted = true;
    } else {
      word += c;
    }
  }
  if (quoted) throw std::invalid_argument("a double quote is not closed");
  if (inWord) words.push_back(word);
  return words;
}

}  // namespace aspirouter
