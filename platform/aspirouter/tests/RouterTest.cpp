// The router device "aspirou$" through the control-program calls.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "aspirouter/RequestBlock.h"
#include "doscalls/devices.h"
#include "doscalls/files.h"
#include "doscalls/memory.h"
#include "doscalls/semaphores.h"

namespace {

using namespace aspirouter;
using Block = std::array<std::uint8_t, kRequestBlockSize>;

// Drives the router device end to end through DosOpen and DosDevIOCtl, on a virtual bus that is
// read from a text file. The fixture writes the bus below to a temporary directory and names it in
// TOLVANE_SCSI_BUS, which must happen before the device is opened. Most tests then register a
// semaphore and a transfer buffer, build a request block full of filler, send it, and read the
// outcome from the block, the buffer and the semaphore. The return code of a call tells only
// whether the packet was accepted; the fate of the request stands in its status byte.
constexpr const char* kBus =
    "adapter 0 id=\"ROUTER TEST\"\n"
    "device 0 2 0 type=5 vendor=V product=P revision=R\n"
    "device 0 3 0 type=0 vendor=V product=P revision=R fail=wait\n";

// Returns the raw code instead of asserting, since some tests expect the open to be refused.
APIRET Open(HFILE* handle) {
  ULONG action = 0;
  return DosOpen("aspirou$", handle, &action, 0, 0, dos::kOpenActionOpenIfExists,
                 dos::kOpenAccessReadWrite | dos::kOpenShareDenyReadWrite, nullptr);
}

// The lengths go in twice, as the size of each packet and as an in-out count. The counts are local
// copies, so whatever the call writes back to them is dropped and the caller's lengths stay as
// they were.
APIRET Ioctl(HFILE handle, ULONG category, ULONG function, void* parameters, ULONG parametersLength,
             void* data, ULONG dataLength) {
  ULONG parametersInOut = parametersLength;
  ULONG dataInOut = dataLength;
  return DosDevIOCtl(handle, category, function, parameters, parametersLength, &parametersInOut,
                     data, dataLength, &dataInOut);
}

class RouterTest : public ::testing::Test {
 protected:
  // mkdtemp replaces the X characters in place, so the pattern has to be a writable array and not
  // a string literal.
  void SetUp() override {
    char pattern[] = "/tmp/router-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    directory_ = pattern;
    std::ofstream(directory_ / "bus.txt") << kBus;
    setenv("TOLVANE_SCSI_BUS", (directory_ / "bus.txt").c_str(), 1);
  }
  // Zero or null means not acquired, so this also cleans up after a set-up that stopped halfway.
  // The router is closed first, because the semaphore and the buffer are registered with it.
  void TearDown() override {
    if (handle_) DosClose(handle_);
    if (semaphore_) DosCloseEventSem(semaphore_);
    if (buffer_) DosFreeMem(buffer_);
    unsetenv("TOLVANE_SCSI_BUS");
    std::filesystem::remove_all(directory_);
  }
  // Opens the router and registers a semaphore and a 64 KB buffer.
  void openRegistered() {
    ASSERT_EQ(Open(&handle_), 0u);
    ASSERT_EQ(DosCreateEventSem(nullptr, &semaphore_, dos::kSemShared, 0), 0u);
    // Starts as 0xFFFF so that the zero expected below must have been written by the call.
    USHORT answer = 0xFFFF;
    ASSERT_EQ(Ioctl(handle_, kRouterCategory, kFunctionRegisterSemaphore, &semaphore_, 4, &answer, 2), 0u);
    EXPECT_EQ(answer, 0);
    void* memory = nullptr;
    ASSERT_EQ(DosAllocMem(&memory, kTransferBufferSize, dos::kPagRead | dos::kPagWrite | dos::kPagCommit), 0u);
    buffer_ = static_cast<std::uint8_t*>(memory);
    // The semaphore call left zero here, so the marker is set again before the second check.
    answer = 0xFFFF;
    // The buffer itself is the parameter packet here, whereas the semaphore call passes a variable
    // that holds the handle. The 4 is the length of that packet, not the size of the buffer.
    ASSERT_EQ(Ioctl(handle_, kRouterCategory, kFunctionRegisterBuffer, buffer_, 4, &answer, 2), 0u);
    EXPECT_EQ(answer, 0);
  }
  // The same block is both parameter and data packet, so the answers land in the request itself. A
  // result of 0 does not mean that the command succeeded; check block[srb::kStatus] for that.
  APIRET execute(Block& block) {
    return Ioctl(handle_, kRouterCategory, kFunctionExecute, block.data(), kRequestBlockSize,
                 block.data(), kRequestBlockSize);
  }
  // Polls with a zero timeout and does not reset the semaphore. Once a request has posted it, this
  // can no longer show that a later request stayed silent.
  bool posted() { return DosWaitEventSem(semaphore_, 0) == 0; }

  std::filesystem::path directory_;
  HFILE handle_ = 0;
  HEV semaphore_ = 0;
  std::uint8_t* buffer_ = nullptr;
};

// A block of filler bytes with an execute request of a 6-byte CDB.
Block ExecuteBlock(std::uint8_t target, std::uint8_t flags, std::uint32_t length,
                   std::array<std::uint8_t, 6> cdb) {
  Block block;
  // A byte that still holds 0x5A after a call was most likely not written, which lets tests spot
  // both missing answers and stray writes.
  block.fill(0x5A);
  block[srb::kCommand] = kExecute;
  block[srb::kHostAdapter] = 0;
  block[srb::kFlags] = flags;
  block[srb::kTarget] = target;
  block[srb::kLun] = 0;
  StoreLittle32(block.data() + srb::kDataLength, length);
  block[srb::kCdbLength] = 6;
  std::copy(cdb.begin(), cdb.end(), block.begin() + srb::kCdb);
  return block;
}

// The machine's own SCSI generic devices serve when no bus file is named,
// so "no bus" means "no router" only on a machine without them.
bool MachineHasScsiGenericDevices() {
  for (const auto& entry : std::filesystem::directory_iterator("/dev")) {
    // rfind with start position 0 can match only at the front of the name, so this is a prefix
    // test. It also accepts names such as "sgx"; a true result merely skips one check.
    if (entry.path().filename().string().rfind("sg", 0) == 0) return true;
  }
  return false;
}

TEST_F(RouterTest, OpensOnlyWithABusAndOnceAtATime) {
  // SetUp has already named a bus file, so it must be taken away to see the open without one.
  unsetenv("TOLVANE_SCSI_BUS");
  HFILE first = 0;
  if (!MachineHasScsiGenericDevices()) {
    EXPECT_EQ(Open(&first), dos::kErrorFileNotFound);
  }
  setenv("TOLVANE_SCSI_BUS", (directory_ / "bus.txt").c_str(), 1);
  ASSERT_EQ(Open(&first), 0u);
  HFILE second = 0;
  // The refusal must come from the first handle alone: once that is closed, the same open
  // succeeds.
  EXPECT_EQ(Open(&second), dos::kErrorSharingViolation);
  EXPECT_EQ(DosClose(first), 0u);
  ASSERT_EQ(Open(&second), 0u);
  EXPECT_EQ(DosClose(second), 0u);
}

TEST_F(RouterTest, RefusesUnknownRequestsAndShortPackets) {
  openRegistered();
  // One well-formed request serves the calls below, so each refusal comes from the one thing that
  // call gets wrong: the category, the function, the parameter length or the data length.
  Block block = ExecuteBlock(2, kFlagPost | 0x18, 0, {0, 0, 0, 0, 0, 0});
  USHORT answer = 0;
  EXPECT_EQ(Ioctl(handle_, 0x80, kFunctionExecute, block.data(), 192, block.data(), 192),
            dos::kErrorInvalidFunction);
  EXPECT_EQ(Ioctl(handle_, kRouterCategory, 9, block.data(), 192, block.data(), 192),
            dos::kErrorInvalidFunction);
  EXPECT_EQ(Ioctl(handle_, kRouterCategory, kFunctionExecute, block.data(), 191, block.data(), 192),
            dos::kErrorInvalidParameter);
  EXPECT_EQ(Ioctl(handle_, kRouterCategory, kFunctionExecute, block.data(), 192, block.data(), 100),
            dos::kErrorInvalidParameter);
  // A semaphore packet of 2 bytes cannot hold the 4-byte handle that openRegistered passes.
  EXPECT_EQ(Ioctl(handle_, kRouterCategory, kFunctionRegisterSemaphore, &semaphore_, 2, &answer, 2),
            dos::kErrorInvalidParameter);
  // The filler is still in the status byte, so none of the refused calls answered into the block.
  EXPECT_EQ(block[srb::kStatus], 0x5A);
}

TEST_F(RouterTest, WritesOnlyTheBytesEachCommandAnswers) {
  openRegistered();
  struct Case {
    const char* name;
    std::uint8_t command;
    // Offsets in the block that the command may change. For the adapter inquiry they are the
    // status at 0x01 and the sixteen identifier bytes from 0x1A to 0x29.
    std::vector<std::size_t> written;
    std::uint8_t status;
  };
  const Case cases[] = {
      {"adapter inquiry", kHostAdapterInquiry, {0x01, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F, 0x20,
                                               0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29},
       kStatusDone},
      {"device type", kGetDeviceType, {0x01, 0x0A}, kStatusDone},
      {"execute", kExecute, {0x01, 0x18, 0x19}, kStatusDone},
      {"reset", kResetDevice, {0x01}, kStatusDone},
      {"unknown command", 7, {0x01}, kStatusInvalidRequest},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Block block = ExecuteBlock(2, 0x18, 0, {0x00, 0, 0, 0, 0, 0});
    // Every case starts from the same execute request and changes only the command byte. The copy
    // for comparison is taken after that, so the command byte itself must also come back
    // unchanged.
    block[srb::kCommand] = c.command;
    const Block before = block;
    ASSERT_EQ(execute(block), 0u);
    EXPECT_EQ(block[srb::kStatus], c.status);
    for (std::size_t i = 0; i < kRequestBlockSize; ++i) {
      const bool written = std::find(c.written.begin(), c.written.end(), i) != c.written.end();
      // Only bytes outside the list are compared. A listed byte may happen to get the value it
      // already had, so no change is demanded of it.
      if (!written) {
        EXPECT_EQ(block[i], before[i]) << "byte " << i;
      }
    }
  }
}

TEST_F(RouterTest, ExecuteAnswersAndRefusals) {
  openRegistered();
  struct Case {
    const char* name;
    Block block;
    std::uint8_t status;
    std::uint8_t targetStatus;
  };
  Block noAdapter = ExecuteBlock(2, 0x18, 0, {0x00, 0, 0, 0, 0, 0});
  // The bus file declares adapter 0 only, so 1 is the nearest number without an adapter.
  noAdapter[srb::kHostAdapter] = 1;
  Block noCdb = ExecuteBlock(2, 0x18, 0, {0x00, 0, 0, 0, 0, 0});
  noCdb[srb::kCdbLength] = 0;
  // The length case asks for one byte more than the transfer buffer holds, and the missing device
  // is target 6, while the bus has only targets 2 and 3.
  const Case cases[] = {
      {"test unit ready", ExecuteBlock(2, 0x19, 0, {0x00, 0, 0, 0, 0, 0}), kStatusDone, 0},
      {"unknown command", ExecuteBlock(2, 0x19, 0, {0xE7, 0, 0, 0, 0, 0}), kStatusDoneWithError,
       kTargetCheckCondition},
      {"no adapter", noAdapter, kStatusInvalidAdapter, 0},
      {"no device", ExecuteBlock(6, 0x09, 36, {0x12, 0, 0, 0, 36, 0}), kStatusNoDevice, 0},
      {"longer than the buffer", ExecuteBlock(2, 0x09, kTransferBufferSize + 1, {0x12, 0, 0, 0, 36, 0}),
       kStatusInvalidRequest, 0},
      {"no CDB", noCdb, kStatusInvalidRequest, 0},
  };
  // Taken by value because execute writes its answers into the block and the table is const.
  for (Case c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(execute(c.block), 0u);
    EXPECT_EQ(c.block[srb::kStatus], c.status);
    // Both status bytes begin as filler, so a zero here was written, even for requests that were
    // refused before any device was reached.
    EXPECT_EQ(c.block[srb::kHostAdapterStatus], 0);
    EXPECT_EQ(c.block[srb::kTargetStatus], c.targetStatus);
  }
}

TEST_F(RouterTest, InquiryDataIsCutToTheAllocationLength) {
  openRegistered();
  std::memset(buffer_, 0xEE, 64);
  // The block offers 36 bytes, but the allocation length in CDB byte 4 is 5, and the smaller one
  // must win.
  Block block = ExecuteBlock(2, kFlagPost | kFlagDataIn, 36, {0x12, 0, 0, 0, 5, 0});
  ASSERT_EQ(execute(block), 0u);
  EXPECT_EQ(block[srb::kStatus], kStatusDone);
  // The fifth byte stays 31, the count of bytes that follow it in the full 36-byte answer (36 -
  // 5), although the data was cut. The sixth is still the 0xEE put there before the call.
  const std::uint8_t expected[] = {0x05, 0x00, 0x02, 0x02, 31, 0xEE};
  EXPECT_EQ(std::memcmp(buffer_, expected, sizeof(expected)), 0);
}

TEST_F(RouterTest, PostsTheSemaphoreOnlyForRequestsThatAskForIt) {
  openRegistered();
  // The silent request has to go first, since nothing here resets the semaphore once it is posted.
  // Its flags differ from those of the second request only in the lowest bit.
  Block silent = ExecuteBlock(2, 0x18, 0, {0x00, 0, 0, 0, 0, 0});
  ASSERT_EQ(execute(silent), 0u);
  EXPECT_FALSE(posted());
  Block posting = ExecuteBlock(2, 0x19, 0, {0x00, 0, 0, 0, 0, 0});
  ASSERT_EQ(execute(posting), 0u);
  EXPECT_TRUE(posted());
}

TEST_F(RouterTest, AFailedCompletionLeavesTheRequestPendingUntilAborted) {
  openRegistered();
  // Target 3 carries fail=wait in the bus file: the request is accepted with 0, but the wait for
  // it is interrupted and its status stays pending.
  Block request = ExecuteBlock(3, 0x19, 0, {0x00, 0, 0, 0, 0, 0});
  ASSERT_EQ(execute(request), 0u);
  EXPECT_EQ(DosWaitEventSem(semaphore_, dos::kSemIndefiniteWait), dos::kErrorInterrupt);
  EXPECT_EQ(request[srb::kStatus], kStatusPending);

  Block abort{};
  abort[srb::kCommand] = kAbort;
  // The request to abort is named by its address in 16:16 form. The first address is that of the
  // transfer buffer, where no request is pending, so the abort is refused and the real request is
  // left alone.
  StoreLittle32(abort.data() + srb::kAbortAddress, dos::DosFlatTo1616(buffer_));
  ASSERT_EQ(execute(abort), 0u);
  EXPECT_EQ(abort[srb::kStatus], kStatusInvalidRequest);
  EXPECT_EQ(request[srb::kStatus], kStatusPending);

  StoreLittle32(abort.data() + srb::kAbortAddress, dos::DosFlatTo1616(request.data()));
  ASSERT_EQ(execute(abort), 0u);
  EXPECT_EQ(abort[srb::kStatus], kStatusDone);
  // The abort call was given only the abort block, yet the pending request's own status changes. A
  // block must therefore stay alive and in place as long as its request is pending.
  EXPECT_EQ(request[srb::kStatus], kStatusAborted);
  // Nothing is left to abort there.
  ASSERT_EQ(execute(abort), 0u);
  // The same abort now finds nothing, because the first success ended the pending state.
  EXPECT_EQ(abort[srb::kStatus], kStatusInvalidRequest);
}

}  // namespace
