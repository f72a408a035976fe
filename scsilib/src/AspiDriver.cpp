#include "scsilib/AspiDriver.h"

#include <cstdio>

#include "doscalls/devices.h"
#include "doscalls/files.h"
#include "doscalls/memory.h"
#include "doscalls/semaphores.h"

using namespace aspirouter;

AspiDriver::AspiDriver() {}

AspiDriver::~AspiDriver() {}

std::int32_t AspiDriver::startup(ULONG size) {
  void* allocated = nullptr;
  if (DosAllocMem(&allocated, size, dos::kPagRead | dos::kPagWrite | dos::kPagCommit | dos::kObjTile) != 0)
    return 0;
  buffer = static_cast<std::uint8_t*>(allocated);
  held |= kHeldBuffer;
  if (!openDriver()) return 0;
  if (!openSemaphore()) return 0;
  initBuffer();
  return 1;
}

std::int32_t AspiDriver::shutdown() {
  if (!closeSemaphore()) {
    std::fputs("closeSemaphore() unsuccessful.\n", stdout);
    std::fflush(stdout);
    return 0;
  }
  if (!closeDriver()) return 0;
  // Only a buffer that is held is freed; one that is not fails as freeing
  // a stale address would.
  const APIRET freed = (held & kHeldBuffer) ? DosFreeMem(buffer) : dos::kErrorInvalidAddress;
  if (freed != 0) {
    std::printf("DosFreeMem unsuccessful. return code: %ld\n", static_cast<long>(freed));
    std::fflush(stdout);
    return 0;
  }
  held &= static_cast<std::uint8_t>(~kHeldBuffer);
  return 1;
}

std::int32_t AspiDriver::openDriver() {
  HFILE handle = 0;
  ULONG action = 0;
  const APIRET opened =
      DosOpen("aspirou$", &handle, &action, 0, dos::kFileNormal,
              dos::kOpenActionOpenIfExists | dos::kOpenActionFailIfNew,
              dos::kOpenAccessReadWrite | dos::kOpenShareDenyReadWrite, nullptr);
  if (opened != 0) return 0;
  driverHandle = handle;
  held |= kHeldDriver;
  return 1;
}

std::int32_t AspiDriver::closeDriver() {
  if (!(held & kHeldDriver) || DosClose(driverHandle) != 0) return 0;
  held &= static_cast<std::uint8_t>(~kHeldDriver);
  return 1;
}

std::int32_t AspiDriver::openSemaphore() {
  HEV semaphore = 0;
  if (DosCreateEventSem(nullptr, &semaphore, dos::kSemShared, 0) != 0) return 0;
  postSemaphore = semaphore;
  held |= kHeldSemaphore;
  USHORT answer = 0;
  if (routerRequest(kFunctionRegisterSemaphore, &postSemaphore, sizeof(postSemaphore), &answer,
                    sizeof(answer)) != 0)
    return 0;
  return answer == 0;
}

std::int32_t AspiDriver::closeSemaphore() {
  // A semaphore that is not held fails as the zero handle does.
  if (!(held & kHeldSemaphore) || DosCloseEventSem(postSemaphore) != 0) return 0;
  held &= static_cast<std::uint8_t>(~kHeldSemaphore);
  return 1;
}

std::int32_t AspiDriver::initBuffer() {
  USHORT answer = 0;
  if (routerRequest(kFunctionRegisterBuffer, buffer, 4, &answer, sizeof(answer)) != 0) return 0;
  return answer == 0;
}

std::int32_t AspiDriver::waitPost() {
  if (DosWaitEventSem(postSemaphore, dos::kSemIndefiniteWait) != 0) return 0;
  ULONG postCount = 0;
  return DosResetEventSem(postSemaphore, &postCount) == 0;
}

APIRET AspiDriver::routerRequest(ULONG function, void* parameters, ULONG parametersLength,
                                 void* data, ULONG dataLength) {
  ULONG parametersInOut = parametersLength;
  ULONG dataInOut = dataLength;
  return DosDevIOCtl(driverHandle, kRouterCategory, function, parameters, parametersLength,
                     &parametersInOut, data, dataLength, &dataInOut);
}
