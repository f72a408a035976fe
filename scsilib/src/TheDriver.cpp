#include <cstdlib>
#include <new>

#include "scsilib/AspiDriver.h"

namespace {

// Static storage whose bytes are all zero at load; the driver object is
// constructed in it by initTheDriver, and its constructor writes nothing.
union DriverStorage {
  constexpr DriverStorage() : bytes{} {}
  ~DriverStorage() {}
  unsigned char bytes[sizeof(AspiDriver)];
  AspiDriver driver;
};

constinit DriverStorage storage;
bool constructed = false;

void destroyTheDriver() {
  if (!constructed) return;
  storage.driver.~AspiDriver();
  constructed = false;
}

struct StaticInitialiser {
  StaticInitialiser() { initTheDriver(); }
};

}  // namespace

AspiDriver& theDriver = storage.driver;

void initTheDriver() {
  if (constructed) return;
  std::atexit(destroyTheDriver);
  ::new (&storage.driver) AspiDriver;
  constructed = true;
}

namespace {
const StaticInitialiser initialiser;
}  // namespace
