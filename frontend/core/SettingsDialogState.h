// What the settings dialog shows, and its filling from and saving to the
// settings file in their fixed orders. The dialog copies this state into
// its controls after filling and out of them before saving, so the rules
// live here and not in the window.
#pragma once

#include <string>
#include <vector>

namespace spcc {
class TAsciiIniFile;
}

struct SettingsDialogState {
  // "CD Format": ISO 9660, 32 characters, Joliet.
  bool iso9660 = false;
  bool characters32 = true;
  bool joliet = false;
  // "Misc": where the image is made, and the image directory.
  bool hardDisk = true;
  bool toronto = false;
  std::string path;
  bool translationTables = false;
  // "CD Writer".
  bool eject = false;
  bool fixed = false;
  bool dummy = false;
  bool swab = false;
  bool pipe = false;
  std::string speed;
  std::vector<std::string> devices;  // the device list
  std::string deviceText;            // the device box's text: the chosen recorder
  std::string adapter;
  std::string data = "data";
};

// Fills state from ini in the dialog's order, with each reader's default
// (programDir, ending with "/", is the default image directory). The pair
// "Hard disk" / "Toronto" keeps its present state when the file says
// neither; every other field is set.
void LoadSettings(const spcc::TAsciiIniFile& ini, const std::string& programDir, SettingsDialogState& state);

// Writes every setting of state to ini in the dialog's order.
void SaveSettings(spcc::TAsciiIniFile& ini, const SettingsDialogState& state);
