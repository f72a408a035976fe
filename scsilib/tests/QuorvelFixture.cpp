/*
 * Loads a library for a test and binds its five entry points by ordinal. Without a name, it first
 * copies libQuorvel.so into a new numbered directory: a path not loaded before makes the loader
 * map a separate library with its own static data. The handles are collected so that TearDown()
 * can free them.
 */
#include "QuorvelFixture.h"

#include "doscalls/modules.h"

void QuorvelTest::TearDown() {
  // The function pointers in each BoundLibrary are dead from here on.
  for (HMODULE module : modules_) DosFreeModule(module);
  BusFixture::TearDown();
}

BoundLibrary QuorvelTest::load(const std::string& name) {
  std::string moduleName = name;
  if (moduleName.empty()) {
    const std::filesystem::path copy = directory_ / ("copy" + std::to_string(++copies_));
    std::filesystem::create_directory(copy);
    std::filesystem::copy_file(std::filesystem::path(TOLVANE_PROGRAM_DIR) / "libQuorvel.so",
                               copy / "libQuorvel.so");
    moduleName = (copy / "libQuorvel.so").string();
  }
  BoundLibrary library;
  char failName[256] = {};
  EXPECT_EQ(DosLoadModule(failName, sizeof(failName), moduleName.c_str(), &library.module), 0u)
      << failName;
  EXPECT_GE(library.module, 32u);
  modules_.push_back(library.module);
  PFN entries[5] = {};
  // Ordinals count from 1, so ordinal 1 lands in entries[0].
  for (ULONG ordinal = 1; ordinal <= 5; ++ordinal)
    EXPECT_EQ(DosQueryProcAddr(library.module, ordinal, nullptr, &entries[ordinal - 1]), 0u);
  library.openDriver = reinterpret_cast<OpenDriverFunction*>(entries[0]);
  library.closeDriver = reinterpret_cast<CloseDriverFunction*>(entries[1]);
  library.getDeviceName = reinterpret_cast<GetDeviceNameFunction*>(entries[2]);
  library.getAdapterName = reinterpret_cast<GetAdapterNameFunction*>(entries[3]);
  library.getDeviceType = reinterpret_cast<GetDeviceTypeFunction*>(entries[4]);
  return library;
}
