// Filling and saving of the settings dialog, and the device scan.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "DeviceScan.h"
#include "ScratchDir.h"
#include "TestFiles.h"
#include "SettingsDialogState.h"
#include "spcc/Exception.h"
#include "spcc/IniFile.h"

namespace {

// Load and Save each open the settings file anew, so whatever passes between them in a test went
// through the file or through the state handed over.
class SettingsDialogTest : public ::testing::Test {
 protected:
  std::string File() const { return scratch.at("Tolvane.ini"); }
  void Write(const std::string& text) const { std::ofstream(File(), std::ios::binary) << text; }

  // The state is taken by value and stands for what the dialog shows before loading. The caller's
  // copy stays as it was, so a test can load into the same starting state repeatedly.
  SettingsDialogState Load(SettingsDialogState state = {}) const {
    const spcc::TAsciiIniFile ini(File());
    LoadSettings(ini, "/d/CDR/", state);
    return state;
  }
  void Save(const SettingsDialogState& state) const {
    spcc::TAsciiIniFile ini(File());
    SaveSettings(ini, state);
  }

  ScratchDir scratch;
};

TEST_F(SettingsDialogTest, WithoutAFileTheDefaultsShowAndClosingWritesTheFirstFile) {
  const SettingsDialogState state = Load();
  EXPECT_TRUE(state.iso9660);
  EXPECT_FALSE(state.characters32 || state.joliet);
  EXPECT_TRUE(state.hardDisk);
  EXPECT_FALSE(state.toronto);
  // Without a stored Path the directory that Load hands to LoadSettings is shown.
  EXPECT_EQ(state.path, "/d/CDR/");
  EXPECT_TRUE(state.translationTables && state.eject && state.fixed && state.pipe);
  EXPECT_FALSE(state.dummy || state.swab);
  EXPECT_TRUE(state.devices.empty());
  EXPECT_EQ(state.deviceText, "");
  EXPECT_EQ(state.speed, "2");
  EXPECT_EQ(state.adapter, "0");
  EXPECT_EQ(state.data, "data");
  Save(state);
  // With no devices there is no "ID Number" key, and without a matching device no "ID" key either,
  // though the count and the empty default are written.
  EXPECT_EQ(ReadFile(File()),
            "[MKISOFS]\r\n\r\nFORMAT=1\r\nHardDisk=True\r\nToronto=False\r\nPath=/d/CDR/\r\nTRANS.TBL=True\r\n\r\n"
            "[CDRecord]\r\n\r\nEject=True\r\nSpeed=2\r\nfixed=True\r\nDummy=False\r\nSwab=False\r\nPipe=True\r\n"
            "ID Count=0\r\nID Default=\r\nAdapter=0\r\nLUN=0\r\nData=data\r\n\r\n");
}

// One stored Format value, the three choices it should check, and the line expected after saving.
// A value that matches no choice leaves all three false.
struct FormatCase {
  const char* name;
  const char* stored;
  bool iso9660, characters32, joliet;
  const char* savedLine;  // what closing leaves in the file
};

// Found by GoogleTest through argument-dependent lookup; it makes a failure show the case's name
// instead of the raw bytes of the struct.
void PrintTo(const FormatCase& format, std::ostream* out) { *out << format.name; }

class FormatTest : public SettingsDialogTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(FormatTest, ChecksTheStoredFormatAndKeepsAnUncheckedOne) {
  const FormatCase& c = GetParam();
  // The key is spelt "Format" here but "FORMAT" in a freshly written file. Lookup ignores case,
  // and saving keeps the spelling that is already in the file.
  Write(std::string("[MKISOFS]\r\nFormat=") + c.stored + "\r\n");
  const SettingsDialogState state = Load();
  EXPECT_EQ(state.iso9660, c.iso9660);
  EXPECT_EQ(state.characters32, c.characters32);
  EXPECT_EQ(state.joliet, c.joliet);
  Save(state);
  // The line breaks on both sides make this match a whole line, so "Format=2" would not be
  // satisfied by "Format=20".
  EXPECT_NE(ReadFile(File()).find(std::string("\r\n") + c.savedLine + "\r\n"), std::string::npos) << ReadFile(File());
}

// 0 and 4 are numbers that belong to no choice, so nothing is checked and saving leaves them
// alone. "many" is no number, so the default 1 applies, ISO 9660 is checked and 1 is written back.
// The lambda turns the case names into test names, which must therefore consist of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Formats, FormatTest,
                         ::testing::Values(FormatCase{"ThirtyTwoCharacters", "2", false, true, false, "Format=2"},
                                           FormatCase{"Joliet", "3", false, false, true, "Format=3"},
                                           FormatCase{"Zero", "0", false, false, false, "Format=0"},
                                           FormatCase{"Four", "4", false, false, false, "Format=4"},
                                           FormatCase{"NoNumber", "many", true, false, false, "Format=1"}),
                         [](const ::testing::TestParamInfo<FormatCase>& param) { return std::string(param.param.name); });

TEST_F(SettingsDialogTest, HardDiskAndTorontoBothFalseKeepThePresentChoice) {
  Write("[MKISOFS]\r\nHardDisk=False\r\nToronto=False\r\n");
  SettingsDialogState shown;  // the stored design: "Hard disk" checked
  EXPECT_TRUE(Load(shown).hardDisk);
  // The second round starts from the opposite choice, which shows that loading leaves the pair
  // alone instead of falling back to the hard disk.
  shown.hardDisk = false;
  shown.toronto = true;
  EXPECT_TRUE(Load(shown).toronto);
  Write("[MKISOFS]\r\nHardDisk=False\r\n");  // Toronto's default is true here
  const SettingsDialogState state = Load();
  EXPECT_FALSE(state.hardDisk);
  EXPECT_TRUE(state.toronto);
}

TEST_F(SettingsDialogTest, TheDeviceListClosesUpAndIsRenumberedOnClosing) {
  Write("[CDRecord]\r\nID Count=3\r\nID Number 0=0: DISK\r\nID Number 2=4: WRITER\r\nID Default=4: WRITER\r\n");
  SettingsDialogState state = Load();
  // The count promises three entries but number 1 is missing, so it is skipped and the entry
  // stored as number 2 moves up to position 1.
  EXPECT_EQ(state.devices, (std::vector<std::string>{"0: DISK", "4: WRITER"}));
  EXPECT_EQ(state.deviceText, "4: WRITER");
  Save(state);
  const spcc::TAsciiIniFile ini(File());
  // With the count now 2, entries 0 and 1 are read. That is why the leftover key number 2 does no
  // harm.
  EXPECT_EQ(ini.ReadInteger("CDRecord", "ID Count", -1), 2);
  EXPECT_EQ(ini.ReadString("CDRecord", "ID Number 1", ""), "4: WRITER");
  EXPECT_EQ(ini.ReadString("CDRecord", "ID Number 2", ""), "4: WRITER");  // the old key stays, unread
  // The ID is taken from the device's text, the 4 before the colon, and not from its position in
  // the list, which is 1.
  EXPECT_EQ(ini.ReadString("CDRecord", "ID", ""), "4");
}

TEST_F(SettingsDialogTest, AnEmptyListIgnoresIdDefaultAndAnUnmatchedTextLeavesIdAlone) {
  // There is no ID Count, so the list is empty and the stored default has nothing to select.
  Write("[CDRecord]\r\nID Default=4: WRITER\r\nID=6\r\n");
  SettingsDialogState state = Load();
  EXPECT_EQ(state.deviceText, "");
  Save(state);
  {
    const spcc::TAsciiIniFile ini(File());
    // The fallback "?" tells a key that is present but empty from one that is missing.
    EXPECT_EQ(ini.ReadString("CDRecord", "ID Default", "?"), "");
    EXPECT_EQ(ini.ReadString("CDRecord", "ID", ""), "6");
  }
  state.devices = {"0: DISK"};
  // A text that matches no list entry is still saved as the default, but no ID can be derived from
  // it, so the 6 stays.
  state.deviceText = "2: GONE";
  Save(state);
  const spcc::TAsciiIniFile ini(File());
  EXPECT_EQ(ini.ReadString("CDRecord", "ID", ""), "6");
  EXPECT_EQ(ini.ReadString("CDRecord", "ID Default", ""), "2: GONE");
}

TEST_F(SettingsDialogTest, AnUnreadableFileChangesNothing) {
  Write("[CDRecord]\r\nSpeed=8\r\n");
  chmod(File().c_str(), 0444);
  SettingsDialogState state;
  state.speed = "shown";
  EXPECT_THROW(Load(state), spcc::IniFileError);
  EXPECT_THROW(Save(state), spcc::IniFileError);
  EXPECT_EQ(ReadFile(File()), "[CDRecord]\r\nSpeed=8\r\n");
}

// A library whose targets answer as the test says.
struct FakeLibrary {
  // The entry points are plain function pointers that carry no object, so the fake keeps its
  // answers and its call trace in static members. These outlive a test, which is why each scan has
  // to be preceded by Reset.
  static inline std::int32_t openResult = 0;
  static inline std::vector<std::uint32_t> answering;
  static inline std::vector<std::string> calls;

  static std::int32_t Open() {
    calls.push_back("open");
    return openResult;
  }
  static std::int32_t Close() {
    calls.push_back("close");
    return 1;
  }
  static std::int32_t Name(std::uint32_t adapter, std::uint32_t target, std::uint32_t lun, char* name) {
    // Each query is logged as "adapter,target,lun", so the trace shows both the order of calls and
    // the values passed.
    calls.push_back(std::to_string(adapter) + "," + std::to_string(target) + "," + std::to_string(lun));
    for (std::uint32_t t : answering) {
      if (t == target) {
        std::snprintf(name, 256, "VENDOR  PRODUCT %u         1.0 ", target);
        return 0;
      }
    }
    // A failing query also fills the buffer. A scan that ignored the return value would list
    // "SRB-Error" as a device.
    std::snprintf(name, 256, "SRB-Error");
    return 3;
  }
  static DeviceScanEntryPoints EntryPoints() { return {&Open, &Close, &Name}; }
  static void Reset(std::int32_t open, std::vector<std::uint32_t> targets) {
    openResult = open;
    answering = std::move(targets);
    calls.clear();
  }
};

// The list and text start with an old entry so that a test can tell "left unchanged" from
// "emptied".
struct ScanResult {
  std::vector<std::string> devices = {"9: OLD"};
  std::string text = "9: OLD";
  std::vector<std::string> messages;
};

// Runs one scan against the fake and collects the messages through the callback. If the scan
// throws, the result is lost, so tests of that case call ScanDevices directly.
ScanResult Scan(const std::string& adapter) {
  ScanResult result;
  ScanDevices(FakeLibrary::EntryPoints(), adapter, result.devices, result.text,
              [&](const std::string& message) { result.messages.push_back(message); });
  return result;
}

TEST(DeviceScan, ListsEveryAnsweringTargetAndChoosesTheFirstOfTwoOrMore) {
  FakeLibrary::Reset(0, {0, 4});
  const ScanResult result = Scan("0");
  EXPECT_EQ(result.devices, (std::vector<std::string>{"0: VENDOR  PRODUCT 0         1.0 ",
                                                      "4: VENDOR  PRODUCT 4         1.0 "}));
  EXPECT_EQ(result.text, result.devices.front());
  EXPECT_EQ(FakeLibrary::calls.front(), "open");
  EXPECT_EQ(FakeLibrary::calls[1], "0,0,0");
  EXPECT_EQ(FakeLibrary::calls[8], "0,7,0");
  EXPECT_EQ(FakeLibrary::calls.back(), "close");
  // One open, eight queries for targets 0 to 7, and one close make ten calls, so target 7 stands
  // at index 8.
  EXPECT_EQ(FakeLibrary::calls.size(), 10u);
}

TEST(DeviceScan, OneDeviceIsListedButNotChosenAndNoneEmptiesTheList) {
  FakeLibrary::Reset(0, {5});
  ScanResult result = Scan("1");
  EXPECT_EQ(result.devices.size(), 1u);
  // A single device replaces the list but not the text, which can therefore name a device that is
  // no longer listed.
  EXPECT_EQ(result.text, "9: OLD");
  EXPECT_EQ(FakeLibrary::calls[1], "1,0,0");
  FakeLibrary::Reset(0, {});
  result = Scan("1");
  EXPECT_TRUE(result.devices.empty());
  EXPECT_EQ(result.text, "9: OLD");
}

TEST(DeviceScan, AFailedOpenShowsScanErrorAndStillCloses) {
  FakeLibrary::Reset(-1, {0});
  const ScanResult result = Scan("0");
  EXPECT_EQ(result.messages, (std::vector<std::string>{"Scan Error!"}));
  // The failure comes before the list is touched, so the old entries remain, and the trace below
  // holds no query between open and close.
  EXPECT_EQ(result.devices, (std::vector<std::string>{"9: OLD"}));
  EXPECT_EQ(FakeLibrary::calls, (std::vector<std::string>{"open", "close"}));
}

// A set of entry points with one or all of them absent, as when a library lacks a function.
struct MissingEntry {
  const char* name;
  DeviceScanEntryPoints library;
};

void PrintTo(const MissingEntry& missing, std::ostream* out) { *out << missing.name; }

class MissingEntryTest : public ::testing::TestWithParam<MissingEntry> {};

TEST_P(MissingEntryTest, ShowsScanErrorAndCallsNothing) {
  FakeLibrary::Reset(0, {0, 4});
  ScanResult result;
  ScanDevices(GetParam().library, "0", result.devices, result.text,
              [&](const std::string& message) { result.messages.push_back(message); });
  EXPECT_EQ(result.messages, (std::vector<std::string>{"Scan Error!"}));
  // The functions that are present must not be called either: the check covers all three before
  // the driver is opened, so there is nothing to close.
  EXPECT_TRUE(FakeLibrary::calls.empty());
  EXPECT_EQ(result.devices, (std::vector<std::string>{"9: OLD"}));
  EXPECT_EQ(result.text, "9: OLD");
}

INSTANTIATE_TEST_SUITE_P(
    Ordinals, MissingEntryTest,
    ::testing::Values(MissingEntry{"OpenDriver", {nullptr, &FakeLibrary::Close, &FakeLibrary::Name}},
                      MissingEntry{"CloseDriver", {&FakeLibrary::Open, nullptr, &FakeLibrary::Name}},
                      MissingEntry{"GetDeviceName", {&FakeLibrary::Open, &FakeLibrary::Close, nullptr}},
                      MissingEntry{"AllThree", {}}),
    [](const ::testing::TestParamInfo<MissingEntry>& param) { return std::string(param.param.name); });

TEST(DeviceScan, AdapterTextsConvertAsIntegersOrRaiseAfterTheClose) {
  // Blanks around the number are ignored, "$" marks hexadecimal and a plus sign is accepted. 256
  // must arrive whole; narrowed to a byte it would turn into 0.
  const std::pair<const char*, const char*> converted[] = {{" 2 ", "2,0,0"}, {"$3", "3,0,0"}, {"+1", "1,0,0"},
                                                           {"256", "256,0,0"}};
  for (const auto& [text, firstCall] : converted) {
    FakeLibrary::Reset(0, {});
    Scan(text);
    EXPECT_EQ(FakeLibrary::calls[1], firstCall) << text;
  }
  for (const char* text : {"x", ""}) {
    FakeLibrary::Reset(0, {0});
    ScanResult result;
    try {
      // Called without the Scan helper, because the list has to be inspected after the exception.
      ScanDevices(FakeLibrary::EntryPoints(), text, result.devices, result.text, [](const std::string&) {});
      ADD_FAILURE() << "no error for '" << text << "'";
    } catch (const spcc::ConversionError& error) {
      // The message quotes the offending text, so the empty input appears as two quote marks with
      // nothing between them.
      EXPECT_EQ(std::string(error.what()), std::string("'") + text + "' ist kein gültiger Integer-Wert");
    }
    // The text is converted after the open but before the first query, so the error must still
    // pass through the close, and the old list survives.
    EXPECT_EQ(FakeLibrary::calls, (std::vector<std::string>{"open", "close"}));
    EXPECT_EQ(result.devices, (std::vector<std::string>{"9: OLD"}));
  }
}

}  // namespace
