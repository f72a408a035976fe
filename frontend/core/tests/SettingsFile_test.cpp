// The settings file as the front-end's writers leave it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "RecorderSettings.h"
#include "ScratchDir.h"
#include "spcc/IniFile.h"

namespace {

namespace rs = RecorderSettings;

class SettingsFileTest : public ::testing::Test {
 protected:
  std::string file() const { return scratch_.at(std::string(rs::kFileName)); }
  // Reads the bytes in binary mode, so that the CR LF line ends and the blank lines can be
  // compared exactly.
  std::string contents() const {
    std::ifstream in(file(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  ScratchDir scratch_;
};

// These three helpers take section and name from one key object, so a test cannot pair a name with
// the wrong section.
void WriteText(spcc::TAsciiIniFile& ini, const rs::Key& key, const std::string& value) {
  ini.WriteString(key.Section(), key.Name(), value);
}
void WriteBool(spcc::TAsciiIniFile& ini, const rs::Key& key, bool value) {
  ini.WriteBool(key.Section(), key.Name(), value);
}
void WriteInteger(spcc::TAsciiIniFile& ini, const rs::Key& key, std::int32_t value) {
  ini.WriteInteger(key.Section(), key.Name(), value);
}

// The settings dialog's first closing with nothing changed: its writes in
// their order, with the values that a missing file gave the dialog.
void SaveDialogDefaults(const std::string& file, const std::string& programDir) {
  spcc::TAsciiIniFile ini(file);
  // The order of the calls is part of the expectation: sections and entries appear in the file in
  // the order in which they are first written.
  WriteInteger(ini, rs::Format, 1);
  WriteBool(ini, rs::HardDisk, true);
  WriteBool(ini, rs::Toronto, false);
  WriteText(ini, rs::Path, programDir);
  WriteBool(ini, rs::TransTbl, true);
  WriteBool(ini, rs::Eject, true);
  WriteText(ini, rs::Speed, "2");
  WriteBool(ini, rs::Fixed, true);
  WriteBool(ini, rs::Dummy, false);
  WriteBool(ini, rs::Swab, false);
  WriteBool(ini, rs::Pipe, true);
  WriteInteger(ini, rs::IdCount, 0);
  WriteText(ini, rs::IdDefault, "");
  WriteText(ini, rs::Adapter, "0");
  WriteText(ini, rs::Lun, "0");
  WriteText(ini, rs::Data, "data");
}

// The main window's closing with its directory lists on the root.
void SaveDirectories(const std::string& file) {
  // A new object on the file that the dialog's writes left behind. Its three sections have to come
  // after the existing ones without disturbing them.
  spcc::TAsciiIniFile ini(file);
  WriteText(ini, rs::ImageDirectory, "/");
  WriteText(ini, rs::AudioDirectory, "/");
  WriteText(ini, rs::DataDirectory, "/");
}

// Each section is its header, a blank line, the entries and another blank line. Booleans are
// stored as True and False, and an empty value keeps its entry, as in "ID Default=". The file is
// read only after both writers' objects are gone.
TEST_F(SettingsFileTest, FirstClosingOfDialogAndMainWindowWritesTheKnownFile) {
  SaveDialogDefaults(file(), "/d/CDR/");
  SaveDirectories(file());
  EXPECT_EQ(contents(),
            "[MKISOFS]\r\n"
            "\r\n"
            "FORMAT=1\r\n"
            "HardDisk=True\r\n"
            "Toronto=False\r\n"
            "Path=/d/CDR/\r\n"
            "TRANS.TBL=True\r\n"
            "\r\n"
            "[CDRecord]\r\n"
            "\r\n"
            "Eject=True\r\n"
            "Speed=2\r\n"
            "fixed=True\r\n"
            "Dummy=False\r\n"
            "Swab=False\r\n"
            "Pipe=True\r\n"
            "ID Count=0\r\n"
            "ID Default=\r\n"
            "Adapter=0\r\n"
            "LUN=0\r\n"
            "Data=data\r\n"
            "\r\n"
            "[Image]\r\n\r\nDirectory=/\r\n\r\n"
            "[Audio]\r\n\r\nDirectory=/\r\n\r\n"
            "[Data]\r\n\r\nDirectory=/\r\n\r\n");
}

// Lookup ignores letter case: the key written elsewhere as FORMAT in [MKISOFS] finds "Format" in
// "[mkisofs]". Writing changes the value and keeps the stored spelling, but the section gets the
// usual blank lines.
TEST_F(SettingsFileTest, AStoredSpellingOfAKeyIsKeptAndFound) {
  std::ofstream(file(), std::ios::binary) << "[mkisofs]\r\nFormat=3\r\n";
  {
    // The block ends this object's life before the file's bytes are compared.
    spcc::TAsciiIniFile ini(file());
    EXPECT_EQ(ini.ReadInteger(rs::Format.Section(), rs::Format.Name(), 1), 3);
    WriteInteger(ini, rs::Format, 2);
  }
  EXPECT_EQ(contents(), "[mkisofs]\r\n\r\nFormat=2\r\n\r\n");
}

TEST_F(SettingsFileTest, DeviceEntryKeysCountFromZero) {
  EXPECT_EQ(rs::IdNumberKey(0), "ID Number 0");
  EXPECT_EQ(rs::IdNumberKey(12), "ID Number 12");
}

}  // namespace
