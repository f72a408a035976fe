// Every section and key of the settings file "Tolvane.ini", with its kind.
// Readers and writers name keys only through these records, so that a key is
// spelled the same everywhere; each reader still passes its own default.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "spcc/IniFile.h"

namespace RecorderSettings {

enum class Kind { Text, Boolean, Integer };

struct Key {
  std::string_view section;
  std::string_view name;
  Kind kind;

  std::string Section() const { return std::string(section); }
  std::string Name() const { return std::string(name); }
};

inline constexpr std::string_view kFileName = "Tolvane.ini";

inline constexpr std::string_view kMkisofs = "MKISOFS";
inline constexpr std::string_view kCdRecord = "CDRecord";

// A fresh file holds FORMAT in upper case; lookups ignore the case.
inline constexpr Key Format{kMkisofs, "FORMAT", Kind::Integer};
inline constexpr Key HardDisk{kMkisofs, "HardDisk", Kind::Boolean};
inline constexpr Key Toronto{kMkisofs, "Toronto", Kind::Boolean};
inline constexpr Key Path{kMkisofs, "Path", Kind::Text};
inline constexpr Key TransTbl{kMkisofs, "TRANS.TBL", Kind::Boolean};

inline constexpr Key Eject{kCdRecord, "Eject", Kind::Boolean};
inline constexpr Key Fixed{kCdRecord, "fixed", Kind::Boolean};
inline constexpr Key Dummy{kCdRecord, "Dummy", Kind::Boolean};
inline constexpr Key Swab{kCdRecord, "Swab", Kind::Boolean};
inline constexpr Key Pipe{kCdRecord, "Pipe", Kind::Boolean};
inline constexpr Key Speed{kCdRecord, "Speed", Kind::Text};
inline constexpr Key IdCount{kCdRecord, "ID Count", Kind::Integer};
inline constexpr Key IdDefault{kCdRecord, "ID Default", Kind::Text};
inline constexpr Key Id{kCdRecord, "ID", Kind::Text};
inline constexpr Key Adapter{kCdRecord, "Adapter", Kind::Text};
inline constexpr Key Lun{kCdRecord, "LUN", Kind::Text};
inline constexpr Key Data{kCdRecord, "Data", Kind::Text};

inline constexpr Key ImageDirectory{"Image", "Directory", Kind::Text};
inline constexpr Key AudioDirectory{"Audio", "Directory", Kind::Text};
inline constexpr Key DataDirectory{"Data", "Directory", Kind::Text};

// One device list entry: key "ID Number " + index in decimal, a text.
inline constexpr std::string_view kIdNumberPrefix = "ID Number ";
inline constexpr Kind kIdNumberKind = Kind::Text;
inline std::string IdNumberKey(int index) { return std::string(kIdNumberPrefix) + std::to_string(index); }

// The settings file in programDir (which ends with "/").
inline std::string SettingsFileIn(const std::string& programDir) { return programDir + std::string(kFileName); }

// Reads of one key with the reader's own default.
inline std::string ReadText(const spcc::TAsciiIniFile& ini, const Key& key, const std::string& defaultValue) {
  return ini.ReadString(key.Section(), key.Name(), defaultValue);
}
inline bool ReadBoolean(const spcc::TAsciiIniFile& ini, const Key& key, bool defaultValue) {
  return ini.ReadBool(key.Section(), key.Name(), defaultValue);
}
inline std::int32_t ReadNumber(const spcc::TAsciiIniFile& ini, const Key& key, std::int32_t defaultValue) {
  return ini.ReadInteger(key.Section(), key.Name(), defaultValue);
}

}  // namespace RecorderSettings
