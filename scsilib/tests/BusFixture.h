// A temporary directory with a bus file that the router reads when it is
// opened, and the record of the request blocks it receives.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

using RequestBlock = std::array<std::uint8_t, 192>;

class BusFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the bus file and names it, and the record file, in the
  // environment.
  void writeBus(const std::string& text);
  // The request blocks the router has received so far.
  std::vector<RequestBlock> records() const;

  std::filesystem::path directory_;
};
