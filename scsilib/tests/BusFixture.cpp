#include "BusFixture.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>

void BusFixture::SetUp() {
  char pattern[] = "/tmp/quorvel-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  directory_ = pattern;
  unsetenv("TOLVANE_SCSI_BUS");
  unsetenv("TOLVANE_SCSI_RECORD");
}

void BusFixture::TearDown() {
  unsetenv("TOLVANE_SCSI_BUS");
  unsetenv("TOLVANE_SCSI_RECORD");
  std::filesystem::remove_all(directory_);
}

void BusFixture::writeBus(const std::string& text) {
  const std::filesystem::path bus = directory_ / "bus.txt";
  std::ofstream(bus) << text;
  setenv("TOLVANE_SCSI_BUS", bus.c_str(), 1);
  setenv("TOLVANE_SCSI_RECORD", (directory_ / "requests.bin").c_str(), 1);
}

std::vector<RequestBlock> BusFixture::records() const {
  std::ifstream file(directory_ / "requests.bin", std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(file),
                                std::istreambuf_iterator<char>()};
  EXPECT_EQ(bytes.size() % 192, 0u);
  std::vector<RequestBlock> blocks(bytes.size() / 192);
  for (std::size_t i = 0; i < blocks.size(); ++i)
    for (std::size_t j = 0; j < 192; ++j) blocks[i][j] = static_cast<std::uint8_t>(bytes[i * 192 + j]);
  return blocks;
}
