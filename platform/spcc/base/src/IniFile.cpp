/*
 * Loads an ini file whole into sections_ when the object is built, answers reads from that memory,
 * and puts changes back only when the object is destroyed. Reads look entries up through find;
 * writes go through WriteString, which sets changed_, and the destructor then composes the text
 * anew and replaces the file. Sections and keys keep the order and spelling they were first met
 * with. Comments and empty lines are dropped while parsing, so a write-back loses them, while an
 * object that was only read leaves the file alone.
 */
#include "spcc/IniFile.h"

#include <algorithm>

#include "FileReplace.h"
#include "doscalls/files.h"
#include "doscalls/find.h"
#include "spcc/Conversions.h"
#include "spcc/Exception.h"

namespace spcc {
namespace {

constexpr const char* kOpenFailedText = "Ini-File kann nicht geöffnet werden.";
constexpr const char* kLineEnd = "\r\n";

char FoldAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Names match without regard to the case of A to Z; everything else exactly.
bool SameName(const std::string& a, const std::string& b) {
  // The sizes must be compared first: std::equal walks b for as many bytes as a has.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](char x, char y) { return FoldAsciiLetter(x) == FoldAsciiLetter(y); });
}

std::string TrimBlanks(const std::string& text) {
  // Only the space counts, so a tab stays. "  v w  " has its first other byte at 2 and its last at
  // 4, which keeps 4 - 2 + 1 = 3 bytes.
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool IsComment(char c) { return c == '#' || c == '%' || c == ';'; }

// A value with a line break would be written as more lines than its own,
// which read back as other keys and sections.
bool BreaksTheLine(const std::string& value) { return value.find_first_of("\r\n") != std::string::npos; }

// The whole file's bytes, or nothing when it cannot be read.
bool ReadAll(HFILE handle, std::string& text) {
  char buffer[65536];
  ULONG got = 0;
  do {
    // A read of 0 bytes marks the end of the file; a short read before that only means another
    // round.
    if (DosRead(handle, buffer, sizeof buffer, &got) != dos::kNoError) return false;
    text.append(buffer, got);
  } while (got > 0);
  return true;
}

}  // namespace

// When open throws, the object was never completed, so the destructor does not run and nothing is
// written.
TAsciiIniFile::TAsciiIniFile(const std::string& fileName) : fileName_(fileName) { open(); }

TAsciiIniFile::~TAsciiIniFile() {
  if (!changed_) return;
  // An exception that left the destructor would end the program.
  try {
    writeBack();
  } catch (...) {
    // A failed write-back is reported to nobody.
  }
}

void TAsciiIniFile::open() {
  HFILE handle = 0;
  ULONG action = 0;
  // Asks for write access although only reading follows, so a file that may not be written is
  // refused at loading already.
  const APIRET rc = DosOpen(fileName_, &handle, &action, 0, dos::kFileNormal,
                            dos::kOpenActionOpenIfExists | dos::kOpenActionFailIfNew,
                            dos::kOpenAccessReadWrite | dos::kOpenShareDenyNone, nullptr);
  if (rc == dos::kNoError) {
    std::string text;
    const bool read = ReadAll(handle, text);
    // Closed before the result is looked at, so that the throw does not leave the handle open.
    DosClose(handle);
    if (!read) throw IniFileError(kOpenFailedText);
    parse(text);
    return;
  }
  // Never replaces a file that exists: only a missing file may be made here.
  if (DosOpen(fileName_, &handle, &action, 0, dos::kFileNormal,
              dos::kOpenActionFailIfExists | dos::kOpenActionCreateIfNew,
              dos::kOpenAccessReadWrite | dos::kOpenShareDenyNone, nullptr) != dos::kNoError) {
    throw IniFileError(kOpenFailedText);
  }
  // Making the file has shown that one can be made here. It is deleted again, so an object that
  // never writes leaves no file behind.
  DosClose(handle);
  DosDelete(fileName_);
}

void TAsciiIniFile::parse(const std::string& text) {
  std::size_t current = sections_.size();  // none yet
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    // Steps over one break character. After "\r\n" the "\n" yields an empty line, which is skipped
    // below, so "\r", "\n" and the pair all end a line.
    start = end + 1;
    if (line.empty() || IsComment(line.front())) continue;
    if (line.front() == '[') {
      // For "[Sec]" the bracket is at 4, which gives 3 bytes from 1. Without a bracket, npos - 1
      // still exceeds the line's length and the rest of the line is the name. A repeated header
      // leads back to the first section of that name.
      current = sectionIndex(line.substr(1, line.find(']') - 1));
      continue;
    }
    // Holds only for keys ahead of the first header; an index from sectionIndex stays below the
    // size.
    if (current == sections_.size()) current = sectionIndex("");
    const auto equals = line.find('=');
    // Only the first '=' splits, so "k=a=b" gives k and "a=b". Without one, the whole line is a
    // name with an empty value.
    Entry entry{TrimBlanks(line.substr(0, equals)), ""};
    if (equals != std::string::npos) entry.value = TrimBlanks(line.substr(equals + 1));
    sections_[current].entries.push_back(std::move(entry));
  }
}

std::string TAsciiIniFile::compose() const {
  std::string text;
  for (const Section& section : sections_) {
    if (!section.name.empty()) text += "[" + section.name + "]" + kLineEnd + kLineEnd;
    for (const Entry& entry : section.entries) text += entry.name + "=" + entry.value + kLineEnd;
    text += kLineEnd;
  }
  return text;
}

void TAsciiIniFile::writeBack() const {
  // The name is resolved again: another spelling may have appeared meanwhile.
  (void)ReplaceFileContents(dos::DosResolvePath(fileName_), compose());
}

// A template so that it serves const and changeable lists alike; its return type is deduced, so it
// must be defined above its callers.
template <typename Range>
auto TAsciiIniFile::firstNamed(Range& range, const std::string& name) {
  return std::find_if(range.begin(), range.end(),
                      [&](const auto& candidate) { return SameName(candidate.name, name); });
}

const TAsciiIniFile::Entry* TAsciiIniFile::find(const std::string& section,
                                                const std::string& ident) const {
  const auto s = firstNamed(sections_, section);
  if (s == sections_.end()) return nullptr;
  const auto e = firstNamed(s->entries, ident);
  return e == s->entries.end() ? nullptr : &*e;
}

// Gives an index and not a reference, because adding a section may move the others in memory.
std::size_t TAsciiIniFile::sectionIndex(const std::string& name) {
  const auto s = firstNamed(sections_, name);
  if (s != sections_.end()) return static_cast<std::size_t>(s - sections_.begin());
  sections_.push_back(Section{name, {}});
  return sections_.size() - 1;
}

std::string TAsciiIniFile::ReadString(const std::string& section, const std::string& ident,
                                      const std::string& defaultValue) const {
  const Entry* entry = find(section, ident);
  return entry ? entry->value : defaultValue;
}

std::int32_t TAsciiIniFile::ReadInteger(const std::string& section, const std::string& ident,
                                        std::int32_t defaultValue) const {
  const Entry* entry = find(section, ident);
  if (!entry) return defaultValue;
  // An entry that is there but holds no integer also gives the default.
  return TryStrToInt(entry->value).value_or(defaultValue);
}

bool TAsciiIniFile::ReadBool(const std::string& section, const std::string& ident,
                             bool defaultValue) const {
  const Entry* entry = find(section, ident);
  if (!entry) return defaultValue;
  if (SameName(entry->value, "True")) return true;
  if (SameName(entry->value, "False")) return false;
  return defaultValue;
}

void TAsciiIniFile::WriteString(const std::string& section, const std::string& ident,
                                const std::string& value) {
  // Must come before changed_ is set: a refused value alone then causes no write-back.
  if (BreaksTheLine(value)) return;
  changed_ = true;
  Section& target = sections_[sectionIndex(section)];
  // Where a key stands twice in the section, only the first is changed, the same one that find
  // reads.
  const auto e = firstNamed(target.entries, ident);
  if (e != target.entries.end()) {
    e->value = value;
  } else {
    target.entries.push_back(Entry{ident, value});
  }
}

void TAsciiIniFile::WriteInteger(const std::string& section, const std::string& ident,
                                 std::int32_t value) {
  WriteString(section, ident, IntToStr(value));
}

void TAsciiIniFile::WriteBool(const std::string& section, const std::string& ident, bool value) {
  WriteString(section, ident, value ? "True" : "False");
}

}  // namespace spcc
