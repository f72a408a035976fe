// An image output that keeps the image in memory, for comparing images.
#pragma once

#include "ImageOutput.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mkisofs::test {

class MemoryOutput final : public ImageOutput {
 public:
  std::string write(const std::uint8_t* data, std::size_t size) override {
    bytes.insert(bytes.end(), data, data + size);
    return "";
  }
  std::string finish() override { return ""; }
  void abandon() override {}
  std::string name() const override { return "memory"; }
  std::vector<std::uint8_t> bytes;
};

}  // namespace mkisofs::test
