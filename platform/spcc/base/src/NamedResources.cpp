/*
 * Keeps one table of named byte blocks for the whole process, filled from packed blocks and
 * searched without regard to letter case. An entry is a 4-byte size with the low byte first, a
 * 1-byte name length, the name and the data; a size of 0 ends the block. AppendResourceEntry and
 * EndResourceBlock build this layout, and RegisterResourceBlock walks it under the table's mutex.
 */
#include "spcc/NamedResources.h"

#include <strings.h>

#include <map>
#include <mutex>

namespace spcc {
namespace {

struct CaseInsensitiveLess {
  bool operator()(const std::string& a, const std::string& b) const { return strcasecmp(a.c_str(), b.c_str()) < 0; }
};

struct ResourceList {
  std::mutex mutex;
  std::map<std::string, std::vector<std::uint8_t>, CaseInsensitiveLess> byName;
};

ResourceList& resources() {
  // Made at the first call, so it is ready even for registrations that run before main.
  static ResourceList list;
  return list;
}

std::uint32_t ReadSize(const std::uint8_t* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

}  // namespace

std::size_t RegisterResourceBlock(const std::uint8_t* block) {
  auto& list = resources();
  std::lock_guard lock(list.mutex);
  std::size_t count = 0;
  for (const std::uint8_t* entry = block;;) {
    const std::uint32_t size = ReadSize(entry);
    if (size == 0) return count;
    const std::size_t nameLength = entry[4];
    const std::string name(reinterpret_cast<const char*>(entry + 5), nameLength);
    const std::uint8_t* data = entry + 5 + nameLength;
    // Copies the bytes, so the block is not needed afterwards. A name that is already there gets
    // the new data and still counts.
    list.byName[name] = std::vector<std::uint8_t>(data, data + size);
    // With a 2-byte name and 3 bytes of data, the next entry starts 4 + 1 + 2 + 3 = 10 bytes on.
    entry = data + size;
    ++count;
  }
}

const std::vector<std::uint8_t>* FindNamedResource(const std::string& name) {
  auto& list = resources();
  std::lock_guard lock(list.mutex);
  const auto it = list.byName.find(name);
  // Entries are never removed, so the data outlives the lock.
  return it == list.byName.end() ? nullptr : &it->second;
}

void AppendResourceEntry(std::vector<std::uint8_t>& block, const std::string& name,
                         const std::vector<std::uint8_t>& data) {
  const auto size = static_cast<std::uint32_t>(data.size());
  for (int shift = 0; shift < 32; shift += 8) block.push_back(static_cast<std::uint8_t>(size >> shift));
  block.push_back(static_cast<std::uint8_t>(name.size()));
  block.insert(block.end(), name.begin(), name.end());
  block.insert(block.end(), data.begin(), data.end());
}

void EndResourceBlock(std::vector<std::uint8_t>& block) { block.insert(block.end(), 4, 0); }

}  // namespace spcc
