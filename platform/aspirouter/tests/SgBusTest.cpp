// The SCSI-generic bus behind the router "aspirou$", on a fake kernel.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FakeSgKernel.h"
#include "RouterOpen.h"
#include "aspirouter/RequestBlock.h"
#include "doscalls/devices.h"
#include "doscalls/files.h"
#include "doscalls/memory.h"
#include "doscalls/semaphores.h"

namespace {

using namespace aspirouter;
using aspirouter::testing::Address;
using aspirouter::testing::FakeSgDevice;
using aspirouter::testing::FakeSgKernel;
using Block = std::array<std::uint8_t, kRequestBlockSize>;

// Runs the router against a fake kernel, so that the way it finds, locks, addresses and drives
// SCSI generic devices can be checked without hardware. The fixture registers "aspirou$" with a
// factory that opens the router on its own kernel_. A test first fills kernel_ with devices and
// sysfs texts, then opens the device and sends request blocks. Results are read on two sides: the
// status bytes, buffer and semaphore that the program sees, and the commands, resets and open
// descriptors that the fake recorded.
constexpr int kDiskType = 0;
constexpr int kCdType = 5;
// The two timeout codes belong to different fields of the sg header: this one goes into
// host_status, the next into driver_status.
constexpr unsigned kDidTimeOut = 0x03;
constexpr unsigned kDriverTimeout = 0x06;

APIRET OpenRouterDevice(HFILE* handle) {
  ULONG action = 0;
  return DosOpen("aspirou$", handle, &action, 0, 0, dos::kOpenActionOpenIfExists,
                 dos::kOpenAccessReadWrite | dos::kOpenShareDenyReadWrite, nullptr);
}

// As the router takes one category here, only the function varies. The in-out lengths are local
// copies, so the values written back are dropped.
APIRET RouterCall(HFILE handle, ULONG function, void* parameters, ULONG parametersLength,
                  void* data, ULONG dataLength) {
  ULONG parametersInOut = parametersLength;
  ULONG dataInOut = dataLength;
  return DosDevIOCtl(handle, kRouterCategory, function, parameters, parametersLength,
                     &parametersInOut, data, dataLength, &dataInOut);
}

// Enough for commands without a CDB. The flags are set to 0 explicitly, because the filler would
// otherwise switch flag bits on; a test that wants the semaphore posted sets kFlagPost itself.
Block DeviceBlock(std::uint8_t command, std::uint8_t adapter, std::uint8_t target) {
  Block block;
  block.fill(0x5A);
  block[srb::kCommand] = command;
  block[srb::kHostAdapter] = adapter;
  block[srb::kFlags] = 0;
  block[srb::kTarget] = target;
  block[srb::kLun] = 0;
  return block;
}

// The CDB may have any length that fits in the block behind srb::kCdb; the copy does not check it.
// An empty one gives CDB length 0, which is how a request without a command is made.
Block ExecuteBlock(std::uint8_t adapter, std::uint8_t target, std::uint8_t flags,
                   std::uint32_t length, std::vector<std::uint8_t> cdb) {
  Block block = DeviceBlock(kExecute, adapter, target);
  block[srb::kFlags] = flags;
  StoreLittle32(block.data() + srb::kDataLength, length);
  // A definite sense length, which the test of the kernel's view expects to find again in the sg
  // header.
  block[srb::kSenseLength] = 32;
  block[srb::kCdbLength] = static_cast<std::uint8_t>(cdb.size());
  std::copy(cdb.begin(), cdb.end(), block.begin() + srb::kCdb);
  return block;
}

// Each test gets a fresh fake kernel. The registered factory refers to it through this, so the
// device must be closed and unregistered before the fixture goes away, which TearDown does.
class SgBusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied into a string before unsetenv, since the pointer from getenv need not survive a
    // change to the environment. With the variable still set, the router would serve the virtual
    // bus instead of kernel_.
    if (const char* bus = getenv("TOLVANE_SCSI_BUS")) savedBus_ = bus;
    unsetenv("TOLVANE_SCSI_BUS");
    dos::RegisterDevice("aspirou$", [this](ULONG, APIRET* result) {
      return OpenRouter(kernel_, result);
    });
  }
  void TearDown() override {
    // The router goes first: closing it gives its descriptors back to kernel_ and ends its use of
    // the semaphore and the buffer. The registration is removed only when no handle is left.
    if (handle_) DosClose(handle_);
    if (semaphore_) DosCloseEventSem(semaphore_);
    if (buffer_) DosFreeMem(buffer_);
    dos::UnregisterDevice("aspirou$");
    if (!savedBus_.empty()) setenv("TOLVANE_SCSI_BUS", savedBus_.c_str(), 1);
  }

  // A disk at 0:0:0:0 and a disc writer at 1:0:4:0, with their hosts' drivers.
  void addTwoDrives() {
    kernel_.add("sg0", Address(0, 0, 0, 0, kDiskType));
    kernel_.add("sg1", Address(1, 0, 4, 0, kCdType));
    // The texts end in a newline, as sysfs files do, so the adapter names expected later also show
    // that it is stripped.
    kernel_.setText("/sys/class/scsi_host/host0/proc_name", "ahci\n");
    kernel_.setText("/sys/class/scsi_host/host1/proc_name", "usb-storage\n");
  }
  // Devices and their settings must be in kernel_ before this call, because the router looks for
  // them and opens them while it is being opened itself.
  void openRegistered() {
    ASSERT_EQ(OpenRouterDevice(&handle_), 0u);
    ASSERT_EQ(DosCreateEventSem(nullptr, &semaphore_, dos::kSemShared, 0), 0u);
    USHORT answer = 0xFFFF;
    ASSERT_EQ(RouterCall(handle_, kFunctionRegisterSemaphore, &semaphore_, 4, &answer, 2), 0u);
    void* memory = nullptr;
    ASSERT_EQ(DosAllocMem(&memory, kTransferBufferSize, dos::kPagRead | dos::kPagWrite | dos::kPagCommit), 0u);
    buffer_ = static_cast<std::uint8_t*>(memory);
    ASSERT_EQ(RouterCall(handle_, kFunctionRegisterBuffer, buffer_, 4, &answer, 2), 0u);
  }
  // The block is request and answer in one. As with any router call, 0 means only that the packet
  // was taken; the result is in the status byte.
  APIRET send(Block& block) {
    return RouterCall(handle_, kFunctionExecute, block.data(), kRequestBlockSize, block.data(),
                      kRequestBlockSize);
  }

  FakeSgKernel kernel_;
  HFILE handle_ = 0;
  HEV semaphore_ = 0;
  std::uint8_t* buffer_ = nullptr;
  std::string savedBus_;
};

TEST_F(SgBusTest, NoGenericDeviceMeansNoRouter) {
  // Three ways not to be usable: a name without the sg prefix, one with no number after the
  // prefix, and a proper name whose open fails with ENXIO.
  kernel_.addOtherDeviceName("sda");
  kernel_.addOtherDeviceName("sgx");
  kernel_.add("sg0", Address(0, 0, 0, 0, kDiskType)).openError = ENXIO;
  HFILE handle = 0;
  EXPECT_EQ(OpenRouterDevice(&handle), dos::kErrorFileNotFound);
  EXPECT_EQ(kernel_.openCount(), 0);
}

TEST_F(SgBusTest, OneHandleAtATimeAndDevicesReleasedOnClose) {
  addTwoDrives();
  HFILE first = 0;
  ASSERT_EQ(OpenRouterDevice(&first), 0u);
  EXPECT_EQ(kernel_.openCount(), 2);
  HFILE second = 0;
  EXPECT_EQ(OpenRouterDevice(&second), dos::kErrorSharingViolation);
  // The refused open must neither add descriptors nor close those of the first handle.
  EXPECT_EQ(kernel_.openCount(), 2);
  EXPECT_EQ(DosClose(first), 0u);
  EXPECT_EQ(kernel_.openCount(), 0);
  ASSERT_EQ(OpenRouterDevice(&second), 0u);
  EXPECT_EQ(DosClose(second), 0u);

  // Held elsewhere after a device that was free: that one is let go again.
  const int elsewhere = kernel_.open("/dev/sg1");
  // Takes the lock through a separate descriptor, as another program would, so that sg0 is still
  // free and sg1 is not.
  ASSERT_EQ(kernel_.lockExclusive(elsewhere), 0);
  EXPECT_EQ(OpenRouterDevice(&second), dos::kErrorSharingViolation);
  // The one descriptor left is the test's own. The router has given back both sg0, which it could
  // lock, and its own descriptor for sg1.
  EXPECT_EQ(kernel_.openCount(), 1);
}

TEST_F(SgBusTest, ABusFileInTheEnvironmentServesTheVirtualBus) {
  addTwoDrives();
  char pattern[] = "/tmp/sgbus-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string busFile = std::string(pattern) + "/bus.txt";
  std::ofstream(busFile) << "adapter 0 id=\"VIRTUAL\"\n";
  // Set after SetUp has cleared the variable and before the open, where the choice between the two
  // buses is made.
  setenv("TOLVANE_SCSI_BUS", busFile.c_str(), 1);
  openRegistered();
  // The fake has two usable drives, so a count of 0 shows that the bus file replaces the kernel's
  // devices and is not added to them.
  EXPECT_EQ(kernel_.openCount(), 0);
  Block inquiry = DeviceBlock(kHostAdapterInquiry, 0, 0);
  ASSERT_EQ(send(inquiry), 0u);
  // The identifier is a fixed field of 16 bytes without a terminator: 7 letters and 9 blanks.
  EXPECT_EQ(std::string(inquiry.begin() + srb::kAdapterIdentifier,
                        inquiry.begin() + srb::kAdapterIdentifier + 16),
            "VIRTUAL         ");
  // TearDown sets the variable again only if it had a value before the test, so it has to be
  // cleared here, or it would go on naming a deleted file.
  unsetenv("TOLVANE_SCSI_BUS");
  std::filesystem::remove_all(pattern);
}

TEST_F(SgBusTest, DevicesStandAtTheAddressesTheKernelGives) {
  addTwoDrives();
  // Left off because a request block names adapter, target and LUN but no channel. On channel 0,
  // this device would answer at 1:2.
  kernel_.add("sg2", Address(1, 1, 2, 0, kDiskType));
  // The adapter number is a single byte in the block. Cut to 8 bits, host 300 would become 300 -
  // 256 = 44, and the last case checks that no adapter has appeared there.
  kernel_.add("sg3", Address(300, 0, 1, 0, kDiskType));
  openRegistered();
  EXPECT_EQ(kernel_.openCount(), 2) << "channel 1 and host 300 are left off and closed";
  struct Case {
    std::uint8_t adapter;
    std::uint8_t target;
    std::uint8_t status;
    std::uint8_t type;
  };
  // Adapter 0 exists but has nothing at target 4, so the device is what is missing; with 44 it is
  // the adapter. Where the request fails, 0x5A is expected as the type, which means that the byte
  // was not written.
  const Case cases[] = {
      {0, 0, kStatusDone, kDiskType},
      {1, 4, kStatusDone, kCdType},
      {1, 2, kStatusNoDevice, 0x5A},
      {0, 4, kStatusNoDevice, 0x5A},
      {44, 1, kStatusInvalidAdapter, 0x5A},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.adapter) + ":" + std::to_string(c.target));
    Block block = DeviceBlock(kGetDeviceType, c.adapter, c.target);
    ASSERT_EQ(send(block), 0u);
    EXPECT_EQ(block[srb::kStatus], c.status);
    EXPECT_EQ(block[srb::kDeviceType], c.type);
  }
}

TEST_F(SgBusTest, AdapterInquiryGivesTheHostDriverNamePaddedToSixteen) {
  addTwoDrives();
  // Host 2 has a driver name but no device, and it must still count as an adapter. Its long name
  // also shows the cut after 16 characters.
  kernel_.setText("/sys/class/scsi_host/host2/proc_name", "a_driver_with_a_long_name\n");
  openRegistered();
  struct Case {
    std::uint8_t adapter;
    std::uint8_t status;
    std::string identifier;
  };
  // Shorter names are filled with blanks, so "ahci" gets 12 of them. Adapter 3 has no host behind
  // it, and its identifier field keeps the filler.
  const Case cases[] = {
      {0, kStatusDone, "ahci            "},
      {1, kStatusDone, "usb-storage     "},
      {2, kStatusDone, "a_driver_with_a_"},
      {3, kStatusInvalidAdapter, std::string(16, '\x5A')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.identifier);
    Block block = DeviceBlock(kHostAdapterInquiry, c.adapter, 0);
    ASSERT_EQ(send(block), 0u);
    EXPECT_EQ(block[srb::kStatus], c.status);
    EXPECT_EQ(std::string(block.begin() + srb::kAdapterIdentifier,
                          block.begin() + srb::kAdapterIdentifier + 16),
              c.identifier);
  }
}

TEST_F(SgBusTest, InquiryGoesToTheKernelAndItsDataToTheBuffer) {
  addTwoDrives();
  openRegistered();
  Block block = ExecuteBlock(1, 4, kFlagPost | kFlagDataIn, 36, {0x12, 0, 0, 0, 36, 0});
  const Block before = block;
  ASSERT_EQ(send(block), 0u);
  // The wait has a zero timeout, so the request must already have been completed and posted when
  // the call returned.
  EXPECT_EQ(DosWaitEventSem(semaphore_, 0), 0u);
  EXPECT_EQ(block[srb::kStatus], kStatusDone);
  EXPECT_EQ(block[srb::kHostAdapterStatus], 0);
  EXPECT_EQ(block[srb::kTargetStatus], 0);
  for (std::size_t i = 0; i < kRequestBlockSize; ++i)
    if (i != srb::kStatus && i != srb::kHostAdapterStatus && i != srb::kTargetStatus) {
      EXPECT_EQ(block[i], before[i]) << "byte " << i;
    }
  // Bytes 8 to 35 of INQUIRY data are the vendor (8), product (16) and revision (4), 28 characters
  // in all.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer_) + 8, 28), "TOLVANE FAKE RECORDER   1.00");
  EXPECT_EQ(buffer_[0], kCdType);
}

TEST_F(SgBusTest, TheKernelSeesTheCommandDirectionAndNoTimeLimit) {
  // The reference stays valid while the router runs, so the test can read what the drive was sent.
  FakeSgDevice& drive = kernel_.add("sg0", Address(0, 0, 3, 0, kCdType));
  openRegistered();
  struct Case {
    const char* name;
    std::uint8_t flags;
    std::uint32_t length;
    std::vector<std::uint8_t> cdb;
    int direction;
    unsigned kernelLength;
  };
  // Data moves only if exactly one direction bit is set and the length is not zero. In the other
  // cases the kernel must get length 0 and no data pointer, even when the block says 512. The CDBs
  // are 6, 10 and 12 bytes long to show that their length is passed on too.
  const Case cases[] = {
      {"data in", 0x09, 36, {0x12, 0, 0, 0, 36, 0}, SG_DXFER_FROM_DEV, 36},
      {"data out", 0x11, 2048, {0x2A, 0, 0, 0, 0, 0, 0, 0, 1, 0}, SG_DXFER_TO_DEV, 2048},
      {"both bits: none", 0x19, 512, {0x2A, 0, 0, 0, 0, 0, 0, 0, 1, 0}, SG_DXFER_NONE, 0},
      {"neither bit: none", 0x01, 512, {0x00, 0, 0, 0, 0, 0}, SG_DXFER_NONE, 0},
      {"no length: none", 0x09, 0, {0x12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, SG_DXFER_NONE, 0},
  };
  // A pattern in which neighbouring bytes differ, so shifted data would be noticed: byte 37 is 259
  // cut to 3. The data-in case then overwrites the first bytes, which is why the write is compared
  // with the buffer as it stands and not with the formula.
  for (std::size_t i = 0; i < 2048; ++i) buffer_[i] = static_cast<std::uint8_t>(i * 7);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One drive serves all the cases, so its record is emptied to make the count of 1 below hold
    // for this case alone.
    drive.seen.clear();
    Block block = ExecuteBlock(0, 3, c.flags, c.length, c.cdb);
    ASSERT_EQ(send(block), 0u);
    ASSERT_EQ(drive.seen.size(), 1u);
    const auto& seen = drive.seen[0];
    EXPECT_EQ(seen.cdb, c.cdb);
    EXPECT_EQ(seen.direction, c.direction);
    EXPECT_EQ(seen.length, c.kernelLength);
    EXPECT_EQ(seen.hasData, c.kernelLength != 0);
    // The largest unsigned value stands for no limit, so the kernel does not cut off a command
    // that takes long.
    EXPECT_EQ(seen.timeout, UINT_MAX);
    EXPECT_EQ(seen.senseLength, 32u);
    if (c.direction == SG_DXFER_TO_DEV) {
      EXPECT_TRUE(std::equal(seen.dataOut.begin(), seen.dataOut.end(), buffer_));
    }
  }
}

// Returns 0 because the SG_IO call itself worked; the failure is reported inside the header. This
// differs from the answers further down, where the call fails and the header is left untouched.
int HostTimeout(sg_io_hdr& header) {
  header.host_status = kDidTimeOut;
  header.info = SG_INFO_CHECK;
  return 0;
}

int DriverTimeout(sg_io_hdr& header) {
  header.driver_status = kDriverTimeout;
  header.info = SG_INFO_CHECK;
  return 0;
}

// These three fail the call itself with a negative errno. Two have a status of their own in the
// router's answer; ENOMEM stands for the rest.
int DeviceGone(sg_io_hdr&) { return -ENODEV; }
int Refused(sg_io_hdr&) { return -EINVAL; }
int OutOfMemory(sg_io_hdr&) { return -ENOMEM; }

TEST_F(SgBusTest, TheKernelsAnswerBecomesTheStatusBytes) {
  addTwoDrives();
  // Each replaces the normal drive answer, and all are set before the router is opened.
  kernel_.add("sg2", Address(0, 0, 1, 0, kCdType)).answer = HostTimeout;
  kernel_.add("sg3", Address(0, 0, 2, 0, kCdType)).answer = DriverTimeout;
  kernel_.add("sg4", Address(0, 0, 3, 0, kCdType)).answer = DeviceGone;
  kernel_.add("sg5", Address(0, 0, 5, 0, kCdType)).answer = Refused;
  kernel_.add("sg6", Address(0, 0, 6, 0, kCdType)).answer = OutOfMemory;
  openRegistered();
  struct Case {
    const char* name;
    std::uint8_t adapter;
    std::uint8_t target;
    std::uint8_t opcode;
    std::uint8_t status;
    std::uint8_t hostAdapterStatus;
    std::uint8_t targetStatus;
  };
  // Host and driver errors share the host adapter status byte. A host code goes in unchanged,
  // while a driver code is combined with 0x40, so 0x06 is seen as 0x46 and the two can be told
  // apart. The good case uses opcode 0x2A because the fake drive accepts it, whereas it answers
  // TEST UNIT READY with a check condition.
  const Case cases[] = {
      {"good", 1, 4, 0x2A, kStatusDone, 0, 0},
      {"check condition", 1, 4, 0x00, kStatusDoneWithError, 0, kTargetCheckCondition},
      {"host error", 0, 1, 0x00, kStatusDoneWithError, kDidTimeOut, 0},
      {"driver error", 0, 2, 0x00, kStatusDoneWithError, 0x40 | kDriverTimeout, 0},
      {"device gone", 0, 3, 0x00, kStatusNoDevice, 0, 0},
      {"refused by the kernel", 0, 5, 0x00, kStatusInvalidRequest, 0, 0},
      {"other failure", 0, 6, 0x00, kStatusDoneWithError, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Block block = ExecuteBlock(c.adapter, c.target, 0x19, 0, {c.opcode, 0, 0, 0, 0, 0});
    ASSERT_EQ(send(block), 0u);
    EXPECT_EQ(block[srb::kStatus], c.status);
    EXPECT_EQ(block[srb::kHostAdapterStatus], c.hostAdapterStatus);
    EXPECT_EQ(block[srb::kTargetStatus], c.targetStatus);
  }
}

TEST_F(SgBusTest, RequestsTheBufferCannotCarryNeverReachTheKernel) {
  FakeSgDevice& drive = kernel_.add("sg0", Address(0, 0, 0, 0, kCdType));
  // Opened by hand, because openRegistered would also register the buffer that this first request
  // must lack.
  ASSERT_EQ(OpenRouterDevice(&handle_), 0u);
  Block unregistered = ExecuteBlock(0, 0, 0x09, 36, {0x12, 0, 0, 0, 36, 0});
  ASSERT_EQ(send(unregistered), 0u);
  EXPECT_EQ(unregistered[srb::kStatus], kStatusInvalidRequest);
  DosClose(handle_);
  // The handle is already closed, so it is cleared to keep TearDown from closing it again if the
  // next open fails. The close is needed because the router admits one handle at a time.
  handle_ = 0;
  openRegistered();
  Block tooLong = ExecuteBlock(0, 0, 0x09, kTransferBufferSize + 1, {0x28, 0, 0, 0, 0, 0, 0, 0, 40, 0});
  Block noCdb = ExecuteBlock(0, 0, 0x19, 0, {});
  // Pointers, so that the answers arrive in the blocks themselves and not in copies.
  for (Block* block : {&tooLong, &noCdb}) {
    ASSERT_EQ(send(*block), 0u);
    EXPECT_EQ((*block)[srb::kStatus], kStatusInvalidRequest);
  }
  // Covers all three requests: the refusals came from the router and not from the drive.
  EXPECT_TRUE(drive.seen.empty());
}

TEST_F(SgBusTest, ResetDeviceUsesTheKernelsDeviceReset) {
  FakeSgDevice& drive = kernel_.add("sg0", Address(0, 0, 4, 0, kCdType));
  FakeSgDevice& busy = kernel_.add("sg1", Address(0, 0, 5, 0, kCdType));
  // Must be set before the reset is sent; the other drive keeps the default of 0, which means
  // success.
  busy.resetResult = -EBUSY;
  openRegistered();
  Block reset = DeviceBlock(kResetDevice, 0, 4);
  // A reset follows the same posting rule as an execute, so the flag is set to see the semaphore
  // posted.
  reset[srb::kFlags] = kFlagPost;
  ASSERT_EQ(send(reset), 0u);
  EXPECT_EQ(DosWaitEventSem(semaphore_, 0), 0u);
  EXPECT_EQ(reset[srb::kStatus], kStatusDone);
  EXPECT_EQ(drive.resets, 1);
  Block failing = DeviceBlock(kResetDevice, 0, 5);
  ASSERT_EQ(send(failing), 0u);
  EXPECT_EQ(failing[srb::kStatus], kStatusDoneWithError);
  // The reset did reach the drive, so the error is the kernel's answer and not a refusal by the
  // router.
  EXPECT_EQ(busy.resets, 1);
}

TEST_F(SgBusTest, ADeviceWithoutPermissionIsNamedWithItsGroupAndLeftOff) {
  FakeSgDevice& locked = kernel_.add("sg0", Address(0, 0, 0, 0, kDiskType));
  // The fake answers open with this errno, and the router then looks up the group of the node to
  // word its advice.
  locked.openError = EACCES;
  locked.group = {"disk", true};
  kernel_.add("sg1", Address(0, 0, 4, 0, kCdType));
  ::testing::internal::CaptureStderr();
  openRegistered();
  // Capturing starts before the open, since that is when the message is written. For group disk
  // the text warns against joining, unlike the advice for cdrom in the next test.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "aspirou$: /dev/sg0 cannot be opened: permission denied; members of group disk may "
            "open it; that group gives raw access to every disk, so do not join it for a disc writer.\n");
  Block disk = DeviceBlock(kGetDeviceType, 0, 0);
  Block writer = DeviceBlock(kGetDeviceType, 0, 4);
  ASSERT_EQ(send(disk), 0u);
  ASSERT_EQ(send(writer), 0u);
  // Host 0 is still an adapter thanks to sg1, so the closed disk shows as a missing device and not
  // as an invalid adapter.
  EXPECT_EQ(disk[srb::kStatus], kStatusNoDevice);
  EXPECT_EQ(writer[srb::kStatus], kStatusDone);
}

TEST_F(SgBusTest, WithNoDeviceThatMayBeOpenedTheRouterIsMissing) {
  FakeSgDevice& writer = kernel_.add("sg0", Address(0, 0, 4, 0, kCdType));
  writer.openError = EACCES;
  FakeSgDevice& other = kernel_.add("sg1", Address(0, 0, 5, 0, kCdType));
  // EPERM has to be reported in the same words as EACCES.
  other.openError = EPERM;
  other.group = {"root", false};
  ::testing::internal::CaptureStderr();
  HFILE handle = 0;
  EXPECT_EQ(OpenRouterDevice(&handle), dos::kErrorFileNotFound);
  // The advice depends on whether the group has read and write access. The default group cdrom has
  // it, so joining is suggested; root is marked as not having it, so joining would not help. One
  // line is expected for each device.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "aspirou$: /dev/sg0 cannot be opened: permission denied; members of group cdrom may "
            "open it: add yourself to group cdrom (as root: usermod -a -G cdrom <user>) and log "
            "in again.\n"
            "aspirou$: /dev/sg1 cannot be opened: permission denied; its group root may not open "
            "it either: ask the administrator to give that group read and write access.\n");
}

}  // namespace
