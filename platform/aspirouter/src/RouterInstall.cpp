// Installs the router device "aspirou$" when the program or library that
// holds the router is loaded, as a driver installed with the system would
// be. Linked whole (aspirouter_device), since nothing refers to it.
#include <cstdlib>
#include <memory>

#include "RouterDevice.h"
#include "VirtualBusBackend.h"
#include "aspirouter/VirtualBus.h"

namespace aspirouter {
namespace {

// Without a bus the router is not installed: the open fails as for a
// missing driver.
std::unique_ptr<dos::Device> OpenRouter(ULONG /*openMode*/, APIRET* result) {
  const char* path = std::getenv(kBusFileVariable);
  if (!path || !*path) {
    *result = dos::kErrorFileNotFound;
    return nullptr;
  }
  std::unique_ptr<Bus> bus = VirtualBusBackend::Open(path, result);
  if (!bus) return nullptr;
  return std::make_unique<RouterDevice>(std::move(bus));
}

struct RouterInstaller {
  RouterInstaller() { dos::RegisterDevice("aspirou$", OpenRouter); }
};

const RouterInstaller installer;

}  // namespace
}  // namespace aspirouter
