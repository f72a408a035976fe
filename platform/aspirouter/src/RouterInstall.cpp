// Installs the router device "aspirou$" when the program or library that
// holds the router is loaded, as a driver installed with the system would
// be. Linked whole (aspirouter_device), since nothing refers to it.
#include "RouterOpen.h"
#include "aspirouter/SgKernel.h"

namespace aspirouter {
namespace {

std::unique_ptr<dos::Device> OpenInstalledRouter(ULONG /*openMode*/, APIRET* result) {
  return OpenRouter(SystemSgKernel(), result);
}

struct RouterInstaller {
  RouterInstaller() { dos::RegisterDevice("aspirou$", OpenInstalledRouter); }
};

const RouterInstaller installer;

}  // namespace
}  // namespace aspirouter
