// The device scan through the real SCSI library, bound by ordinal, on a
// virtual bus with a disk at target 0 and a recorder at target 4.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "DeviceScan.h"
#include "ScratchDir.h"
#include "doscalls/modules.h"

namespace {

// Looks an entry up by number; the name is left empty because a nonzero ordinal takes its place.
// The cast is unchecked, so the function type given has to match the exported function. A failed
// lookup is recorded as a test failure and does not stop the test.
template <typename Function>
Function* Ordinal(HMODULE module, ULONG ordinal) {
  PFN entry = nullptr;
  EXPECT_EQ(DosQueryProcAddr(module, ordinal, "", &entry), 0u);
  return reinterpret_cast<Function*>(entry);
}

TEST(DeviceScanOnQuorvel, ListsTheDiskAndTheRecorderAndChoosesTheDisk) {
  ScratchDir scratch;
  std::ofstream(scratch.at("bus")) << "adapter 0 id=\"VIRTUAL SCSI BUS\"\n"
                                      "device 0 0 0 type=0 vendor=\"TOLVANE\" product=\"VIRTUAL DISK\" revision=\"1.0\"\n"
                                      "device 0 4 0 type=5 vendor=\"TOLVANE\" product=\"VIRTUAL CD-RW\" revision=\"1.0\" "
                                      "disc=\"disc\"\n";
  setenv("TOLVANE_SCSI_BUS", scratch.at("bus").c_str(), 1);
  HMODULE module = 0;
  ASSERT_EQ(DosLoadModule(nullptr, 0, TOLVANE_PROGRAM_DIR "/libQuorvel.so", &module), 0u);
  const DeviceScanEntryPoints library = {Ordinal<std::int32_t()>(module, 1), Ordinal<std::int32_t()>(module, 2),
                                         Ordinal<std::int32_t(std::uint32_t, std::uint32_t, std::uint32_t, char*)>(
                                             module, 3)};
  std::vector<std::string> devices;
  std::string text;
  // Collects the messages of both scans. It is checked to be empty after the first, so the one
  // entry at the end belongs to the second.
  std::vector<std::string> messages;
  ScanDevices(library, "0", devices, text, [&](const std::string& message) { messages.push_back(message); });
  EXPECT_TRUE(messages.empty());
  // The fields have the fixed widths of SCSI inquiry data, 8, 16 and 4 characters: "VIRTUAL DISK"
  // is filled up with four blanks and "1.0" with one.
  EXPECT_EQ(devices, (std::vector<std::string>{"0: TOLVANE VIRTUAL DISK    1.0 ", "4: TOLVANE VIRTUAL CD-RW   1.0 "}));
  EXPECT_EQ(text, devices.front());

  // Without a bus file the machine's SCSI generic devices would serve.
  setenv("TOLVANE_SCSI_BUS", scratch.at("missing bus").c_str(), 1);
  ScanDevices(library, "0", devices, text, [&](const std::string& message) { messages.push_back(message); });
  EXPECT_EQ(messages, (std::vector<std::string>{"Scan Error!"}));
  // A failed scan leaves the earlier list in place.
  EXPECT_EQ(devices.size(), 2u);
}

}  // namespace
