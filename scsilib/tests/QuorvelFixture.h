// A temporary directory with a bus file and a request record, and fresh
// copies of libQuorvel.so bound by ordinal: each copy is a library load of
// its own, so each starts with a never-opened driver.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "doscalls/types.h"
#include "scsilib/Exports.h"

using RequestBlock = std::array<std::uint8_t, 192>;

struct BoundLibrary {
  HMODULE module = 0;
  OpenDriverFunction* openDriver = nullptr;
  CloseDriverFunction* closeDriver = nullptr;
  GetDeviceNameFunction* getDeviceName = nullptr;
  GetAdapterNameFunction* getAdapterName = nullptr;
  GetDeviceTypeFunction* getDeviceType = nullptr;
};

class QuorvelTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the bus file and names it, and the record file, in the
  // environment that the router reads when it is opened.
  void writeBus(const std::string& text);
  // Loads a module (a fresh copy of the library when name is empty) and
  // binds ordinals 1 to 5.
  BoundLibrary load(const std::string& name = "");
  // The request blocks the router has received so far.
  std::vector<RequestBlock> records() const;

  std::filesystem::path directory_;

 private:
  std::vector<HMODULE> modules_;
  int copies_ = 0;
};

// The bus of the tests: a disk at target 0 and a recorder at target 4 of
// adapter 0.
inline constexpr const char* kTwoDeviceBus =
    "adapter 0 id=\"VIRTUAL HOST A0\"\n"
    "device 0 0 0 type=0 vendor=TOLVANE product=\"VIRTUAL DISK\" revision=1.0\n"
    "device 0 4 0 type=5 vendor=TOLVANE product=\"VIRTUAL RECORDER\" revision=2.10\n";
