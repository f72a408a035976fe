#include "QuorvelFixture.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>

#include "doscalls/modules.h"

void QuorvelTest::SetUp() {
  char pattern[] = "/tmp/quorvel-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  directory_ = pattern;
  unsetenv("TOLVANE_SCSI_BUS");
  unsetenv("TOLVANE_SCSI_RECORD");
}

void QuorvelTest::TearDown() {
  for (HMODULE module : modules_) DosFreeModule(module);
  unsetenv("TOLVANE_SCSI_BUS");
  unsetenv("TOLVANE_SCSI_RECORD");
  std::filesystem::remove_all(directory_);
}

void QuorvelTest::writeBus(const std::string& text) {
  const std::filesystem::path bus = directory_ / "bus.txt";
  std::ofstream(bus) << text;
  setenv("TOLVANE_SCSI_BUS", bus.c_str(), 1);
  setenv("TOLVANE_SCSI_RECORD", (directory_ / "requests.bin").c_str(), 1);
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
  for (ULONG ordinal = 1; ordinal <= 5; ++ordinal)
    EXPECT_EQ(DosQueryProcAddr(library.module, ordinal, nullptr, &entries[ordinal - 1]), 0u);
  library.openDriver = reinterpret_cast<OpenDriverFunction*>(entries[0]);
  library.closeDriver = reinterpret_cast<CloseDriverFunction*>(entries[1]);
  library.getDeviceName = reinterpret_cast<GetDeviceNameFunction*>(entries[2]);
  library.getAdapterName = reinterpret_cast<GetAdapterNameFunction*>(entries[3]);
  library.getDeviceType = reinterpret_cast<GetDeviceTypeFunction*>(entries[4]);
  return library;
}

std::vector<RequestBlock> QuorvelTest::records() const {
  std::ifstream file(directory_ / "requests.bin", std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(file),
                                std::istreambuf_iterator<char>()};
  EXPECT_EQ(bytes.size() % 192, 0u);
  std::vector<RequestBlock> blocks(bytes.size() / 192);
  for (std::size_t i = 0; i < blocks.size(); ++i)
    for (std::size_t j = 0; j < 192; ++j) blocks[i][j] = static_cast<std::uint8_t>(bytes[i * 192 + j]);
  return blocks;
}
