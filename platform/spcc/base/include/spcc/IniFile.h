// The text INI-file object.
//
// Create reads the whole file into memory; Destroy (the destructor) writes
// it back when any value was written. Lines are written with CR LF. Names
// of sections and keys are compared without regard to the case of the
// letters A to Z only. Texts are stored byte for byte; nothing is cut.
// Not thread-safe: one object belongs to one operation on one thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace spcc {

class TAsciiIniFile {
 public:
  // Reads fileName. A missing file gives an empty object and leaves no file
  // behind. Raises IniFileError ("Ini-File kann nicht geöffnet werden.")
  // when the file can neither be opened for reading and writing nor created
  // (a file without write permission counts as read-only).
  explicit TAsciiIniFile(const std::string& fileName);
  // Writes the file back when the object was changed; a failure to write is
  // reported to nobody.
  ~TAsciiIniFile();

  TAsciiIniFile(const TAsciiIniFile&) = delete;
  TAsciiIniFile& operator=(const TAsciiIniFile&) = delete;

  std::string ReadString(const std::string& section, const std::string& ident,
                         const std::string& defaultValue) const;
  std::int32_t ReadInteger(const std::string& section, const std::string& ident,
                           std::int32_t defaultValue) const;
  bool ReadBool(const std::string& section, const std::string& ident, bool defaultValue) const;

  // A value that holds a carriage return or line feed is not written: the
  // key keeps its value and the object stays as it was (unchanged, when
  // nothing else was written).
  void WriteString(const std::string& section, const std::string& ident, const std::string& value);
  void WriteInteger(const std::string& section, const std::string& ident, std::int32_t value);
  void WriteBool(const std::string& section, const std::string& ident, bool value);

 private:
  struct Entry {
    std::string name;  // the key
    std::string value;
  };
  struct Section {
    std::string name;
    std::vector<Entry> entries;
  };

  void open();
  void parse(const std::string& text);
  std::string compose() const;
  void writeBack() const;
  const Entry* find(const std::string& section, const std::string& ident) const;
  // Index of the first section so named, added at the end when there is none.
  std::size_t sectionIndex(const std::string& name);
  // First element of range whose name matches, or range.end().
  template <typename Range>
  static auto firstNamed(Range& range, const std::string& name);

  std::string fileName_;
  std::vector<Section> sections_;
  bool changed_ = false;
};

}  // namespace spcc
