/*
 * Parses a window's design text into a tree of nodes and keeps such texts in a registry by name.
 * The reader moves one position through the text and recurses for nested blocks: after each word,
 * the next character decides between a property, an event and a child. Line breaks are counted
 * while blanks are skipped, which lets a fault name its line. Registering a text does not parse
 * it, so faults come up only in ParseDesign.
 */
#include <cctype>
#include <map>

#include "spcc/FormLoader.h"

namespace spcc {

namespace {

// Reads a design text token by token; every fault names its line.
class DesignReader {
 public:
  explicit DesignReader(const std::string& text) : text_(text) {}

  TDesignNode ReadRoot() {
    TDesignNode root = ReadNode(ReadWord());
    SkipBlanks();
    // A design holds one root block; only blanks and comments may follow it.
    if (pos_ < text_.size()) Fail("text after the end of the window");
    return root;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw DesignError("Design line " + std::to_string(line_) + ": " + what);
  }

  void SkipBlanks() {
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c == '#') {
        while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
      } else if (c == '\n') {
        ++line_;
        ++pos_;
      } else if (std::isspace(static_cast<unsigned char>(c)) != 0) {
        ++pos_;
      } else {
        return;
      }
    }
  }

  char Peek() {
    SkipBlanks();
    // The end of the text reads as '\0', so callers can test for it like any other character.
    // Blanks are consumed, the returned character is not.
    return pos_ < text_.size() ? text_[pos_] : '\0';
  }

  void Expect(char c) {
    if (Peek() != c) Fail(std::string("expected '") + c + "'");
    ++pos_;
  }

  static bool IsWordChar(char c) {
    // The dot belongs to a word but the minus does not, so "OnClick->Run" splits before the arrow.
    // The cast matters because isalnum is undefined for negative char values.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '.';
  }

  std::string ReadWord() {
    SkipBlanks();
    const std::size_t start = pos_;
    while (pos_ < text_.size() && IsWordChar(text_[pos_])) ++pos_;
    if (start == pos_) Fail("expected a name");
    return text_.substr(start, pos_ - start);
  }

  std::string ReadText() {
    Expect('"');
    std::string text;
    while (pos_ < text_.size() && text_[pos_] != '"') {
      char c = text_[pos_++];
      // line_ has not moved since the opening quote, so the fault names the line where the text
      // began.
      if (c == '\n') Fail("text not closed on its line");
      if (c == '\\') {
        if (pos_ >= text_.size()) break;
        // A backslash takes the next character as it stands: \" gives a quote and \n gives the
        // letter n, not a line break.
        c = text_[pos_++];
      }
      text += c;
    }
    if (pos_ >= text_.size()) Fail("text not closed");
    ++pos_;
    return text;
  }

  TValue ReadValue() {
    const char c = Peek();
    TValue value;
    if (c == '"') {
      value.kind = TValue::Kind::Text;
      value.text = ReadText();
    } else if (c == '[') {
      ++pos_;
      value.kind = TValue::Kind::List;
      while (Peek() != ']') {
        value.list.push_back(ReadValue());
        // Commas are optional: [1 2] and [1, 2,] both read as two entries. In a list that is never
        // closed, ReadValue fails at the end of the text.
        if (Peek() == ',') ++pos_;
      }
      ++pos_;
    } else if (c == '-' || std::isdigit(static_cast<unsigned char>(c)) != 0) {
      value.kind = TValue::Kind::Integer;
      const bool negative = c == '-';
      if (negative) ++pos_;
      const std::string digits = ReadWord();
      try {
        std::size_t used = 0;
        // Base 0 lets the prefix choose: 0x10 is 16 and 010 is 8. stoll stops at the first odd
        // character, so "12ab" uses 2 of 4 characters and is refused by the next check.
        value.integer = std::stoll(digits, &used, 0);
        if (used != digits.size()) Fail("bad number " + digits);
      } catch (const std::logic_error&) {
        Fail("bad number " + digits);
      }
      if (negative) value.integer = -value.integer;
    } else {
      value.kind = TValue::Kind::Identifier;
      value.text = ReadWord();
    }
    return value;
  }

  TDesignNode ReadNode(const std::string& className) {
    TDesignNode node;
    node.line = line_;
    node.className = className;
    // A page's name is a quoted text and may hold blanks; any other block is named by a single
    // word.
    node.name = className == "page" ? ReadText() : ReadWord();
    Expect('{');
    while (Peek() != '}') {
      // Checked before ReadWord, which would also fail at the end of the text but could not say
      // which block is open.
      if (Peek() == '\0') Fail("block of " + node.name + " not closed");
      const std::string word = ReadWord();
      const char next = Peek();
      if (next == '=') {
        ++pos_;
        node.properties.emplace_back(word, ReadValue());
      } else if (next == '-') {
        ++pos_;
        Expect('>');
        node.events.emplace_back(word, ReadWord());
      } else {
        // With neither sign following, the word is the class of a nested block, as in "TEdit Name
        // { }".
        node.children.push_back(ReadNode(word));
      }
    }
    ++pos_;
    return node;
  }

  // Only a reference is kept, so the text must outlive the reader; ParseDesign uses the reader up
  // within one expression.
  const std::string& text_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

std::map<std::string, std::string>& designs() {
  // Built on first use, so a design can be registered during static initialization, whatever the
  // order of the source files.
  static std::map<std::string, std::string> registered;
  return registered;
}

}  // namespace

TDesignNode ParseDesign(const std::string& text) { return DesignReader(text).ReadRoot(); }

// A second text under the same name replaces the first.
void RegisterFormDesign(const std::string& designName, const std::string& text) { designs()[designName] = text; }

const std::string& FormDesignText(const std::string& designName) {
  const auto it = designs().find(designName);
  if (it == designs().end()) throw DesignError("No stored design " + designName);
  // The reference stays valid as more designs are added, because map entries do not move;
  // registering the same name again changes the text behind it.
  return it->second;
}

}  // namespace spcc
