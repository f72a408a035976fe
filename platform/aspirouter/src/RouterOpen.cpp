/*
 * Chooses the bus from the environment and wraps it in a RouterDevice that owns it.
 */
#include "RouterOpen.h"

#include <cstdlib>

#include "RouterDevice.h"
#include "SgBusBackend.h"
#include "VirtualBusBackend.h"
#include "aspirouter/VirtualBus.h"

namespace aspirouter {

std::unique_ptr<dos::Device> OpenRouter(SgKernel& kernel, APIRET* result) {
  const char* path = std::getenv(kBusFileVariable);
  // An empty variable counts as unset. The chosen Open sets *result when it returns null.
  std::unique_ptr<Bus> bus = path && *path ? VirtualBusBackend::Open(path, result)
                                           : SgBusBackend::Open(kernel, result);
  if (!bus) return nullptr;
  return std::make_unique<RouterDevice>(std::move(bus));
}

}  // namespace aspirouter
