// Benchmark helper (not a test): makes the benchmark's trees and runs one
// DosCopy. compare-copy.sh beside it times it against cp -a.
//   copy_bench small DIR     40,960 small files in 4,096 directories
//   copy_bench large DIR     2 GiB in four files
//   copy_bench copy SRC DST  DosCopy(SRC, DST, 5); exit 1 with the reason
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "doscalls/errors.h"
#include "doscalls/find.h"

namespace {

constexpr int kTopDirectories = 64;
constexpr int kSubDirectories = 63;  // 64 + 64 * 63 = 4,096 directories
constexpr int kFilesPerDirectory = 10;
constexpr int kLargeFiles = 4;
constexpr std::size_t kLargeFileSize = std::size_t{512} << 20;

// Bytes that no file system can compress or leave as holes.
class Noise {
 public:
  void fill(std::vector<char>& buffer) {
    for (std::size_t i = 0; i + 8 <= buffer.size(); i += 8) {
      state_ ^= state_ << 13;
      state_ ^= state_ >> 7;
      state_ ^= state_ << 17;
      std::memcpy(buffer.data() + i, &state_, 8);
    }
  }

 private:
  std::uint64_t state_ = 0x9E3779B97F4A7C15u;
};

bool writeFile(const std::string& path, const std::vector<char>& data, std::size_t size) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = true;
  for (std::size_t done = 0; ok && done < size;) {
    const std::size_t chunk = std::min(size - done, data.size());
    const ssize_t written = write(fd, data.data(), chunk);
    ok = written > 0;
    if (ok) done += static_cast<std::size_t>(written);
  }
  return close(fd) == 0 && ok;
}

bool makeDirectory(const std::string& path) { return mkdir(path.c_str(), 0755) == 0 || errno == EEXIST; }

bool fillDirectory(const std::string& dir, Noise& noise, std::vector<char>& data, int seed) {
  for (int file = 0; file < kFilesPerDirectory; ++file) {
    noise.fill(data);
    const std::size_t size = static_cast<std::size_t>((seed * 7919 + file * 997) % 8000 + 100);
    if (!writeFile(dir + "/file " + std::to_string(file) + ".dat", data, size)) return false;
  }
  return true;
}

bool makeSmallTree(const std::string& root) {
  Noise noise;
  std::vector<char> data(8192);
  if (!makeDirectory(root)) return false;
  for (int top = 0; top < kTopDirectories; ++top) {
    const std::string topDir = root + "/dir " + std::to_string(top);
    if (!makeDirectory(topDir) || !fillDirectory(topDir, noise, data, top)) return false;
    for (int sub = 0; sub < kSubDirectories; ++sub) {
      const std::string subDir = topDir + "/sub " + std::to_string(sub);
      if (!makeDirectory(subDir) || !fillDirectory(subDir, noise, data, top * 100 + sub)) return false;
    }
  }
  return true;
}

bool makeLargeTree(const std::string& root) {
  Noise noise;
  std::vector<char> data(std::size_t{1} << 20);
  noise.fill(data);
  if (!makeDirectory(root)) return false;
  for (int file = 0; file < kLargeFiles; ++file) {
    data[0] = static_cast<char>(file);  // no two files alike
    if (!writeFile(root + "/large " + std::to_string(file) + ".bin", data, kLargeFileSize)) return false;
  }
  return true;
}

int usage() {
  std::fprintf(stderr, "usage: copy_bench small DIR | large DIR | copy SRC DST\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  const std::string command = argv[1];
  if (command == "small" && argc == 3) return makeSmallTree(argv[2]) ? 0 : 1;
  if (command == "large" && argc == 3) return makeLargeTree(argv[2]) ? 0 : 1;
  if (command != "copy" || argc != 4) return usage();
  const APIRET result = DosCopy(argv[2], argv[3], dos::kDcpyExisting | dos::kDcpyFailEas);
  if (result == dos::kNoError) return 0;
  std::fprintf(stderr, "copy_bench: copy of %s failed: %s\n", argv[2], dos::ResultReason(result).c_str());
  return 1;
}
