/*
 * Moves the settings dialog's state between memory and the settings file. LoadSettings supplies a
 * default for each missing key, and SaveSettings writes the fields back under the same keys. The
 * file's one format number becomes three flags, and the device list is stored as a count with
 * numbered entries. The load defaults differ from the members' initial values, so a state that was
 * never loaded is not what an empty file gives.
 */
#include "SettingsDialogState.h"

#include "RecorderSettings.h"
#include "spcc/IniFile.h"

namespace {

namespace rs = RecorderSettings;

void WriteText(spcc::TAsciiIniFile& ini, const rs::Key& key, const std::string& value) {
  ini.WriteString(key.Section(), key.Name(), value);
}

void WriteFlag(spcc::TAsciiIniFile& ini, const rs::Key& key, bool value) {
  ini.WriteBool(key.Section(), key.Name(), value);
}

void LoadFormat(const spcc::TAsciiIniFile& ini, SettingsDialogState& state) {
  // A stored 2 gives false, true, false. A number outside 1 to 3 clears all three flags, and a
  // later save then leaves that number in the file.
  const std::int32_t format = rs::ReadNumber(ini, rs::Format, 1);
  state.iso9660 = format == 1;
  state.characters32 = format == 2;
  state.joliet = format == 3;
}

void LoadImagePlace(const spcc::TAsciiIniFile& ini, SettingsDialogState& state) {
  // Hard disk wins: Toronto is read only when HardDisk is false, so a file with both true loads as
  // hard disk.
  if (rs::ReadBoolean(ini, rs::HardDisk, true)) {
    state.hardDisk = true;
    state.toronto = false;
  } else if (rs::ReadBoolean(ini, rs::Toronto, true)) {
    state.hardDisk = false;
    state.toronto = true;
  }
}

void LoadDevices(const spcc::TAsciiIniFile& ini, SettingsDialogState& state) {
  const std::int32_t count = rs::ReadNumber(ini, rs::IdCount, 0);
  state.devices.clear();
  // Must be emptied here, since LoadSettings reads the chosen device only for a non-empty list and
  // an earlier text would otherwise remain.
  state.deviceText.clear();
  for (std::int32_t index = 0; index < count; ++index) {
    std::string entry = ini.ReadString(rs::IdCount.Section(), rs::IdNumberKey(index), "");
    // Missing and empty entries are skipped, so the list closes up.
    if (!entry.empty()) state.devices.push_back(std::move(entry));
  }
}

// Renumbers the entries from 0. If three were stored and the middle one was empty, two were
// loaded, and the count becomes 2 with entries 0 and 1. The old entry 2 is not erased, but lies
// beyond the count that LoadDevices reads. The stored ID changes only when deviceText equals an
// entry.
void SaveDevices(spcc::TAsciiIniFile& ini, const SettingsDialogState& state) {
  const auto count = static_cast<std::int32_t>(state.devices.size());
  ini.WriteInteger(rs::IdCount.Section(), rs::IdCount.Name(), count);
  for (std::int32_t index = 0; index < count; ++index) {
    const std::string& entry = state.devices[static_cast<std::size_t>(index)];
    ini.WriteString(rs::IdCount.Section(), rs::IdNumberKey(index), entry);
    // The chosen entry's first character is its target id.
    if (entry == state.deviceText) WriteText(ini, rs::Id, entry.substr(0, 1));
  }
}

}  // namespace

void LoadSettings(const spcc::TAsciiIniFile& ini, const std::string& programDir, SettingsDialogState& state) {
  LoadFormat(ini, state);
  LoadImagePlace(ini, state);
  state.path = rs::ReadText(ini, rs::Path, programDir);
  state.translationTables = rs::ReadBoolean(ini, rs::TransTbl, true);
  state.eject = rs::ReadBoolean(ini, rs::Eject, true);
  state.fixed = rs::ReadBoolean(ini, rs::Fixed, true);
  state.dummy = rs::ReadBoolean(ini, rs::Dummy, false);
  state.swab = rs::ReadBoolean(ini, rs::Swab, false);
  state.pipe = rs::ReadBoolean(ini, rs::Pipe, true);
  LoadDevices(ini, state);
  state.speed = rs::ReadText(ini, rs::Speed, "2");
  // Has to follow LoadDevices, which fills the list tested here and clears the text.
  if (!state.devices.empty()) state.deviceText = rs::ReadText(ini, rs::IdDefault, "");
  state.adapter = rs::ReadText(ini, rs::Adapter, "0");
  state.data = rs::ReadText(ini, rs::Data, "data");
}

void SaveSettings(spcc::TAsciiIniFile& ini, const SettingsDialogState& state) {
  // Without a checked format the stored value stays.
  if (state.iso9660) ini.WriteInteger(rs::Format.Section(), rs::Format.Name(), 1);
  if (state.characters32) ini.WriteInteger(rs::Format.Section(), rs::Format.Name(), 2);
  if (state.joliet) ini.WriteInteger(rs::Format.Section(), rs::Format.Name(), 3);
  WriteFlag(ini, rs::HardDisk, state.hardDisk);
  WriteFlag(ini, rs::Toronto, state.toronto);
  WriteText(ini, rs::Path, state.path);
  WriteFlag(ini, rs::TransTbl, state.translationTables);
  WriteFlag(ini, rs::Eject, state.eject);
  WriteText(ini, rs::Speed, state.speed);
  WriteFlag(ini, rs::Fixed, state.fixed);
  WriteFlag(ini, rs::Dummy, state.dummy);
  WriteFlag(ini, rs::Swab, state.swab);
  WriteFlag(ini, rs::Pipe, state.pipe);
  SaveDevices(ini, state);
  WriteText(ini, rs::IdDefault, state.deviceText);
  WriteText(ini, rs::Adapter, state.adapter);
  // The state has no field for the LUN, so each save sets it to 0; the recorder jobs read this
  // key.
  WriteText(ini, rs::Lun, "0");
  WriteText(ini, rs::Data, state.data);
}
