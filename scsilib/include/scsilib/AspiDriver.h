// The driver object of the SCSI device library: the router handle, the
// completion semaphore, two request blocks and the transfer buffer, and the
// requests sent through them. Not thread-safe: requests run one at a time.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "aspirouter/RequestBlock.h"
#include "doscalls/types.h"

// Result of every request method.
enum ScsiStatus : std::int32_t {
  kScsiSuccess = 0,
  kScsiCallFailed = 1,     // the router's I/O control call failed
  kScsiNotCompleted = 2,   // the wait failed, or an unwaited request's status is not 1
  kScsiRequestFailed = 3,  // a waited request's status, adapter or target status is bad
};

class AspiDriver {
 public:
  // Both do nothing: the one instance lives in zeroed static storage.
  AspiDriver();
  ~AspiDriver();
  AspiDriver(const AspiDriver&) = delete;
  AspiDriver& operator=(const AspiDriver&) = delete;

  // Allocates the transfer buffer of size bytes, opens the router and
  // creates and registers the semaphore, then registers the buffer (its
  // answer unchecked). 1 on success; 0 at the first failing step, keeping
  // what the earlier steps acquired. The router takes the buffer to hold
  // 65,536 bytes, the size the library opens with.
  std::int32_t startup(ULONG size);
  // Releases the semaphore, the router handle and the buffer, in this
  // order; 1 when all three were released, 0 at the first step that fails
  // (with its message on standard output). Releases only what is held.
  std::int32_t shutdown();

  std::int32_t openDriver();
  std::int32_t closeDriver();
  std::int32_t openSemaphore();
  std::int32_t closeSemaphore();
  std::int32_t initBuffer();
  // Waits for one completion without time limit, then resets the semaphore.
  std::int32_t waitPost();

  // INQUIRY of 36 bytes into the start of the buffer; waits.
  std::int32_t inquiry(std::uint8_t target, std::uint8_t lun, std::uint8_t adapter);
  // The adapter identifier lands at 0x1A of srb; does not wait.
  std::int32_t hostAdapterInquiry(std::uint8_t adapter);
  // The device type lands at 0x0A of srb; does not wait.
  std::int32_t getDeviceType(std::uint8_t target, std::uint8_t lun, std::uint8_t adapter);

  // Further requests. Each sends srb as an execute request (adapter 0 where
  // none is given), waits and judges it; data in lands at the start of the
  // buffer, data out is taken from there. Lengths must fit the buffer:
  // callers keep to at most 128 blocks of 512 and 27 sectors of 2,352 bytes.
  std::int32_t rewind(std::uint8_t target, std::uint8_t lun);
  std::int32_t readBlocks(std::uint8_t target, std::uint8_t lun, std::uint32_t count);
  std::int32_t locate(std::uint8_t target, std::uint8_t lun, std::uint32_t block);
  std::int32_t unload(std::uint8_t target, std::uint8_t lun);
  // Writes the four outputs only when the result is 0.
  std::int32_t readPosition(std::uint8_t target, std::uint8_t lun, std::uint32_t* block,
                            std::uint32_t* partition, std::uint32_t* beginningOfPartition,
                            std::uint32_t* endOfPartition);
  std::int32_t space(std::uint8_t target, std::uint8_t lun, std::uint8_t code,
                     std::uint32_t count);
  std::int32_t testUnitReady(std::uint8_t target, std::uint8_t lun, std::uint8_t adapter);
  std::int32_t writeBlocks(std::uint8_t target, std::uint8_t lun, std::uint8_t adapter,
                           std::uint32_t count);
  std::int32_t writeFilemarks(std::uint8_t target, std::uint8_t lun, std::int32_t setmarks,
                              std::uint32_t count);
  std::int32_t readToc(std::uint8_t target, std::uint8_t lun, std::uint16_t length,
                       std::uint8_t adapter);
  std::int32_t readCddaD8(std::uint8_t target, std::uint8_t lun, std::uint32_t lba,
                          std::uint8_t count, std::uint8_t adapter);
  std::int32_t readCddaMsfD9(std::uint8_t target, std::uint8_t lun, std::uint32_t lba,
                             std::uint8_t count, std::uint8_t adapter);
  std::int32_t readCddaD4(std::uint8_t target, std::uint8_t lun, std::uint32_t lba,
                          std::uint8_t count, std::uint8_t adapter);
  // Swaps the two bytes of every 16-bit word of the sectors read.
  std::int32_t readAudio10(std::uint8_t target, std::uint8_t lun, std::uint32_t lba,
                           std::uint8_t count, std::uint8_t adapter);
  std::int32_t readAudio6(std::uint8_t target, std::uint8_t lun, std::uint32_t lba,
                          std::uint8_t count, std::uint8_t adapter);
  std::int32_t vendorReadCA(std::uint8_t target, std::uint8_t lun, std::uint8_t length,
                            std::uint8_t adapter);
  std::int32_t modeSense(std::uint8_t target, std::uint8_t lun, std::uint8_t length,
                         std::uint8_t adapter);
  std::int32_t vendorWriteC5(std::uint8_t target, std::uint8_t lun, std::uint8_t length,
                             std::uint8_t adapter);
  std::int32_t modeSelect(std::uint8_t target, std::uint8_t lun, std::uint8_t length,
                          std::uint8_t adapter);
  // The 8-byte answer lands at the start of the buffer.
  std::int32_t readCapacity(std::uint8_t target, std::uint8_t lun, std::uint8_t adapter);
  // Request block command 4 on adapter 0; only the request status is judged.
  std::int32_t resetDevice(std::uint8_t target, std::uint8_t lun);
  // Aborts the request held in srb through abortSrb, without waiting;
  // judged by the status byte of srb.
  std::int32_t abortRequest();

  HEV postSemaphore;
  HFILE driverHandle;
  std::uint8_t srb[aspirouter::kRequestBlockSize];
  std::uint8_t abortSrb[aspirouter::kRequestBlockSize];
  std::uint8_t* buffer;

 private:
  APIRET routerRequest(ULONG function, void* parameters, ULONG parametersLength, void* data,
                       ULONG dataLength);
  // Writes the header bytes of an execute request and its CDB into srb;
  // every other byte keeps what it held.
  void prepareExecute(std::uint8_t target, std::uint8_t lun, std::uint8_t adapter,
                      std::uint8_t flags, std::uint32_t dataLength,
                      std::initializer_list<std::uint8_t> bytes);
  // Sends srb and waits for its completion: 0, or the status 1 or 2.
  std::int32_t sendWaited();
  // Sends srb as an execute request, waits and judges it.
  std::int32_t sendExecute();
  std::int32_t execute(std::uint8_t target, std::uint8_t lun, std::uint8_t adapter,
                       std::uint8_t flags, std::uint32_t dataLength,
                       std::initializer_list<std::uint8_t> bytes);
  // Sends block without waiting and judges the status byte of judged.
  std::int32_t sendUnwaited(std::uint8_t* block, const std::uint8_t* judged);

  // What the object holds now, so that nothing is released twice; the
  // fields keep their last values after a release.
  enum Held : std::uint8_t { kHeldSemaphore = 1, kHeldDriver = 2, kHeldBuffer = 4 };
  std::uint8_t held;
};

// The library's one driver object, and its static initialiser, which the
// runtime runs when the library is loaded.
extern AspiDriver& theDriver;
void initTheDriver();
