#include "doscalls/memory.h"

#include <sys/mman.h>

#include <map>
#include <mutex>
#include <vector>

namespace {

struct Allocations {
  std::mutex mutex;
  std::map<void*, std::size_t> sizes;
};

Allocations& allocations() {
  static Allocations table;
  return table;
}

struct TiledAddresses {
  std::mutex mutex;
  std::vector<const void*> bySelector;  // index + 1 is the selector
};

TiledAddresses& tiledAddresses() {
  static TiledAddresses table;
  return table;
}

constexpr ULONG kKnownFlags = dos::kPagRead | dos::kPagWrite | dos::kPagExecute | dos::kPagCommit | dos::kObjTile;

}  // namespace

APIRET DosAllocMem(void** base, ULONG size, ULONG flags) {
  if (base == nullptr || size == 0 || (flags & ~kKnownFlags) != 0) return dos::kErrorInvalidParameter;
  if ((flags & dos::kPagCommit) == 0 || (flags & (dos::kPagRead | dos::kPagWrite)) == 0)
    return dos::kErrorInvalidParameter;
  int protection = 0;
  if (flags & dos::kPagRead) protection |= PROT_READ;
  if (flags & dos::kPagWrite) protection |= PROT_WRITE;
  if (flags & dos::kPagExecute) protection |= PROT_EXEC;
  // mmap gives page-aligned, zero-filled memory; MAP_POPULATE commits it now.
  void* memory = mmap(nullptr, size, protection, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
  if (memory == MAP_FAILED) return dos::kErrorNotEnoughMemory;
  auto& table = allocations();
  std::lock_guard lock(table.mutex);
  table.sizes[memory] = size;
  *base = memory;
  return dos::kNoError;
}

APIRET DosFreeMem(void* base) {
  auto& table = allocations();
  std::lock_guard lock(table.mutex);
  const auto it = table.sizes.find(base);
  if (it == table.sizes.end()) return dos::kErrorInvalidAddress;
  munmap(it->first, it->second);
  table.sizes.erase(it);
  return dos::kNoError;
}

ULONG dos::DosFlatTo1616(const void* address) {
  auto& table = tiledAddresses();
  std::lock_guard lock(table.mutex);
  for (std::size_t i = 0; i < table.bySelector.size(); ++i) {
    if (table.bySelector[i] == address) return static_cast<ULONG>(i + 1) << 16;
  }
  if (table.bySelector.size() >= 0xFFFF) return 0;
  table.bySelector.push_back(address);
  return static_cast<ULONG>(table.bySelector.size()) << 16;
}

void* dos::Dos1616ToFlat(ULONG address1616) {
  const ULONG selector = address1616 >> 16;
  const ULONG offset = address1616 & 0xFFFF;
  auto& table = tiledAddresses();
  std::lock_guard lock(table.mutex);
  if (selector == 0 || selector > table.bySelector.size()) return nullptr;
  const auto* base = static_cast<const unsigned char*>(table.bySelector[selector - 1]);
  return const_cast<unsigned char*>(base) + offset;
}
