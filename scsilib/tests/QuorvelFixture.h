// Fresh copies of libQuorvel.so bound by ordinal: each copy is a library
// load of its own, so each starts with a never-opened driver.
#pragma once

#include <string>
#include <vector>

#include "BusFixture.h"
#include "doscalls/types.h"
#include "scsilib/Exports.h"

struct BoundLibrary {
  HMODULE module = 0;
  OpenDriverFunction* openDriver = nullptr;
  CloseDriverFunction* closeDriver = nullptr;
  GetDeviceNameFunction* getDeviceName = nullptr;
  GetAdapterNameFunction* getAdapterName = nullptr;
  GetDeviceTypeFunction* getDeviceType = nullptr;
};

class QuorvelTest : public BusFixture {
 protected:
  void TearDown() override;

  // Loads a module (a fresh copy of the library when name is empty) and
  // binds ordinals 1 to 5.
  BoundLibrary load(const std::string& name = "");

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
