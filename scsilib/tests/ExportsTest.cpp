// The five exports, bound by ordinal, on a virtual bus that each test writes.
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "QuorvelFixture.h"
#include "aspirouter/RequestBlock.h"
#include "doscalls/modules.h"

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

std::string Text(const char* name) { return std::string(name); }

// The machine's own SCSI generic devices serve when no bus file is named,
// so "no bus" means "no router" only on a machine without them.
bool MachineHasScsiGenericDevices() {
  for (const auto& entry : std::filesystem::directory_iterator("/dev")) {
    if (entry.path().filename().string().rfind("sg", 0) == 0) return true;
  }
  return false;
}

TEST_F(QuorvelTest, ScanByNameListsTheDiskAndTheRecorder) {
  writeBus(kTwoDeviceBus);
  const BoundLibrary quorvel = load("Quorvel.DLL");
  PFN sixth = nullptr;
  EXPECT_EQ(DosQueryProcAddr(quorvel.module, 6, nullptr, &sixth), dos::kErrorInvalidOrdinal);
  EXPECT_EQ(sixth, nullptr);

  ASSERT_EQ(quorvel.openDriver(), 0);
  std::vector<std::string> listed;
  for (std::uint32_t target = 0; target <= 7; ++target) {
    char name[256];
    if (quorvel.getDeviceName(0, target, 0, name) == 0)
      listed.push_back(std::to_string(target) + ": " + name);
  }
  CaptureStdout();
  EXPECT_EQ(quorvel.closeDriver(), 1);
  EXPECT_EQ(GetCapturedStdout(), "");
  EXPECT_EQ(listed, (std::vector<std::string>{"0: TOLVANE VIRTUAL DISK    1.0 ",
                                              "4: TOLVANE VIRTUAL RECORDER2.10"}));
}

TEST_F(QuorvelTest, DeviceNameWritesTwentyNineBytesAndLeavesTheRest) {
  writeBus(kTwoDeviceBus);
  const BoundLibrary quorvel = load();
  ASSERT_EQ(quorvel.openDriver(), 0);
  char name[256];
  std::memset(name, 'x', sizeof(name));
  EXPECT_EQ(quorvel.getDeviceName(0, 0, 0, name), 0);
  EXPECT_EQ(std::string(name, 29), std::string("TOLVANE VIRTUAL DISK    1.0 \0", 29));
  EXPECT_EQ(std::string(name + 29, 227), std::string(227, 'x'));
  EXPECT_EQ(quorvel.closeDriver(), 1);
}

TEST_F(QuorvelTest, InquiryRequestBlockHoldsExactlyItsFields) {
  writeBus(kTwoDeviceBus);
  const BoundLibrary quorvel = load();
  ASSERT_EQ(quorvel.openDriver(), 0);
  char name[256];
  EXPECT_EQ(quorvel.getDeviceName(0, 4, 0, name), 0);
  const std::vector<RequestBlock> blocks = records();
  ASSERT_EQ(blocks.size(), 1u);
  RequestBlock expected{};
  const std::uint8_t header[] = {0x02, 0x00, 0x00, 0x09, 0, 0, 0, 0, 0x04, 0x00,
                                 36,   0,    0,    0,    32, 0, 0, 0, 0, 0, 0, 0, 0, 6};
  std::memcpy(expected.data(), header, sizeof(header));
  const std::uint8_t cdb[] = {0x12, 0x00, 0x00, 0x00, 0x24, 0x00};
  std::memcpy(expected.data() + 0x40, cdb, sizeof(cdb));
  EXPECT_EQ(blocks[0], expected);
  EXPECT_EQ(quorvel.closeDriver(), 1);
}

TEST_F(QuorvelTest, OnlyTheLowByteOfEachAddressArgumentCounts) {
  writeBus(kTwoDeviceBus);
  const BoundLibrary quorvel = load();
  ASSERT_EQ(quorvel.openDriver(), 0);
  char name[256];
  EXPECT_EQ(quorvel.getDeviceName(256, 0xABCDEF04u, 0x100u, name), 0);
  EXPECT_EQ(Text(name), "TOLVANE VIRTUAL RECORDER2.10");
  std::uint32_t type = 0;
  EXPECT_EQ(quorvel.getDeviceType(0x300u, 0x704u, 0xFF00u, &type), 0);
  EXPECT_EQ(type, 5u);
  EXPECT_EQ(quorvel.getAdapterName(0x1200u, name), 0);
  const std::vector<RequestBlock> blocks = records();
  ASSERT_EQ(blocks.size(), 3u);
  for (const RequestBlock& block : blocks) {
    EXPECT_EQ(block[0x02], 0);
    if (block[0] != 0) {
      EXPECT_EQ(block[0x08], 4);
      EXPECT_EQ(block[0x09], 0);
    }
  }
  EXPECT_EQ(quorvel.closeDriver(), 1);
}

TEST_F(QuorvelTest, InquiryCdbKeepsTheLowThreeBitsOfTheLun) {
  writeBus(kTwoDeviceBus);
  const BoundLibrary quorvel = load();
  ASSERT_EQ(quorvel.openDriver(), 0);
  const struct {
    std::uint32_t lun;
    std::uint8_t cdbByte;
  } cases[] = {{1, 0x20}, {7, 0xE0}, {8, 0x00}, {9, 0x20}, {255, 0xE0}};
  for (const auto& c : cases) {
    char name[256];
    EXPECT_NE(quorvel.getDeviceName(0, 4, c.lun, name), 0);
    const RequestBlock block = records().back();
    EXPECT_EQ(block[0x09], c.lun) << c.lun;
    EXPECT_EQ(block[0x41], c.cdbByte) << c.lun;
  }
  EXPECT_EQ(quorvel.closeDriver(), 1);
}

TEST_F(QuorvelTest, DeviceNameFailuresGiveTheirStatusAndText) {
  writeBus(
      "adapter 0 id=A\n"
      "device 0 1 0 type=0 vendor=V product=P revision=R fail=ioctl\n"
      "device 0 2 0 type=0 vendor=V product=P revision=R fail=wait\n"
      "device 0 3 0 type=0 vendor=V product=P revision=R fail=status:4\n"
      "device 0 4 0 type=0 vendor=V product=P revision=R fail=adapter-status:0x11\n"
      "device 0 5 0 type=0 vendor=V product=P revision=R fail=target-status:2\n");
  const BoundLibrary quorvel = load();
  ASSERT_EQ(quorvel.openDriver(), 0);
  const struct {
    std::uint32_t target;
    std::int32_t status;
    const char* text;
  } cases[] = {
      {1, 1, "DEVIOCTL-Error"}, {2, 2, "Semaphore-Error"}, {3, 3, "SRB-Error"},
      {4, 3, "SRB-Error"},      {5, 3, "SRB-Error"},       {6, 3, "SRB-Error"},
  };
  for (const auto& c : cases) {
    char name[256];
    std::memset(name, 'x', sizeof(name));
    EXPECT_EQ(quorvel.getDeviceName(0, c.target, 0, name), c.status) << c.target;
    const std::size_t length = std::strlen(c.text) + 1;
    EXPECT_EQ(std::string(name, length), std::string(c.text, length)) << c.target;
    EXPECT_EQ(std::string(name + length, 256 - length), std::string(256 - length, 'x'));
  }
  EXPECT_EQ(quorvel.closeDriver(), 1);
}

TEST_F(QuorvelTest, AdapterNameGivesTheIdentifierOrItsErrorText) {
  writeBus(
      "adapter 0 id=\"VIRTUAL HOST A0\"\n"
      "adapter 1 id=B fail=ioctl\n"
      "adapter 2 id=C fail=status:4\n");
  const BoundLibrary quorvel = load();
  ASSERT_EQ(quorvel.openDriver(), 0);
  const struct {
    std::uint32_t adapter;
    std::int32_t status;
    std::string text;
  } cases[] = {
      {0, 0, std::string("VIRTUAL HOST A0 \0", 17)},
      {1, 1, std::string("#F1\0", 4)},
      {2, 2, std::string("#F2\0", 4)},
      {3, 2, std::string("#F2\0", 4)},
  };
  for (const auto& c : cases) {
    char name[64];
    std::memset(name, 'x', sizeof(name));
    EXPECT_EQ(quorvel.getAdapterName(c.adapter, name), c.status) << c.adapter;
    EXPECT_EQ(std::string(name, c.text.size()), c.text) << c.adapter;
    EXPECT_EQ(name[c.text.size()], 'x');
  }
  EXPECT_EQ(quorvel.closeDriver(), 1);
}

TEST_F(QuorvelTest, DeviceTypeGivesTheTypeOrZero) {
  writeBus(std::string(kTwoDeviceBus) +
           "device 0 1 0 type=7 vendor=V product=P revision=R fail=ioctl\n"
           "device 0 2 0 type=7 vendor=V product=P revision=R fail=status:4\n");
  const BoundLibrary quorvel = load();
  ASSERT_EQ(quorvel.openDriver(), 0);
  const struct {
    std::uint32_t target;
    std::int32_t status;
    std::uint32_t type;
  } cases[] = {{4, 0, 5}, {0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 2, 0}};
  for (const auto& c : cases) {
    std::uint32_t type = 0xFFFFFFFFu;
    EXPECT_EQ(quorvel.getDeviceType(0, c.target, 0, &type), c.status) << c.target;
    EXPECT_EQ(type, c.type) << c.target;
  }
  EXPECT_EQ(quorvel.closeDriver(), 1);
}

TEST_F(QuorvelTest, RequestsKeepTheBytesEarlierRequestsLeft) {
  writeBus(kTwoDeviceBus);
  const BoundLibrary quorvel = load();
  ASSERT_EQ(quorvel.openDriver(), 0);
  char name[256];
  std::uint32_t type = 0;
  EXPECT_EQ(quorvel.getDeviceName(0, 4, 3, name), 3);
  EXPECT_EQ(quorvel.getAdapterName(0, name), 0);
  EXPECT_EQ(quorvel.getDeviceType(0, 0, 0, &type), 0);
  EXPECT_EQ(quorvel.getDeviceName(0, 0, 0, name), 0);
  const std::vector<RequestBlock> blocks = records();
  ASSERT_EQ(blocks.size(), 4u);
  // The adapter inquiry writes only its command, adapter and flags: the
  // execute fields of the request before it are still there.
  RequestBlock adapterInquiry = blocks[0];
  adapterInquiry[0x00] = 0;
  adapterInquiry[0x01] = aspirouter::kStatusNoDevice;  // left by the router
  adapterInquiry[0x03] = 0;
  EXPECT_EQ(blocks[1], adapterInquiry);
  // The device type request goes out with the identifier at 0x1A.
  EXPECT_EQ(std::string(blocks[2].begin() + 0x1A, blocks[2].begin() + 0x2A), "VIRTUAL HOST A0 ");
  EXPECT_EQ(blocks[2][0x09], 0);
  EXPECT_EQ(blocks[2][0x0E], 32);
  // The execute request after them still carries the identifier.
  EXPECT_EQ(std::string(blocks[3].begin() + 0x1A, blocks[3].begin() + 0x2A), "VIRTUAL HOST A0 ");
  EXPECT_EQ(blocks[3][0x41], 0x00);
  EXPECT_EQ(quorvel.closeDriver(), 1);
}

TEST_F(QuorvelTest, CloseReleasesNothingTwice) {
  const struct {
    const char* name;
    bool bus;
    bool openFirst;
    bool closeFirst;
  } cases[] = {
      {"never opened", true, false, false},
      {"closed before", true, true, true},
      {"open failed without a router", false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.bus) {
      writeBus(kTwoDeviceBus);
    } else {
      // Named but missing: no router, whatever SCSI generic devices the machine has.
      setenv("TOLVANE_SCSI_BUS", (directory_ / "no such bus.txt").c_str(), 1);
    }
    const BoundLibrary quorvel = load();
    if (c.openFirst) {
      EXPECT_EQ(quorvel.openDriver(), c.bus ? 0 : -1);
    }
    if (c.closeFirst) {
      EXPECT_EQ(quorvel.closeDriver(), 1);
    }
    CaptureStdout();
    EXPECT_EQ(quorvel.closeDriver(), 0);
    EXPECT_EQ(GetCapturedStdout(), "closeSemaphore() unsuccessful.\n");
    unsetenv("TOLVANE_SCSI_BUS");
  }
}

TEST_F(QuorvelTest, OpenFailsWithoutAUsableBus) {
  const BoundLibrary quorvel = load();
  if (!MachineHasScsiGenericDevices()) {
    EXPECT_EQ(quorvel.openDriver(), -1);
  }
  setenv("TOLVANE_SCSI_BUS", (directory_ / "missing.txt").c_str(), 1);
  EXPECT_EQ(quorvel.openDriver(), -1);
  writeBus("adapter 0\n");
  EXPECT_EQ(quorvel.openDriver(), -1);
  writeBus(kTwoDeviceBus);
  EXPECT_EQ(quorvel.openDriver(), 0);
  EXPECT_EQ(quorvel.closeDriver(), 1);
}

TEST_F(QuorvelTest, OneRouterHandleAtATime) {
  writeBus(kTwoDeviceBus);
  const BoundLibrary first = load();
  const BoundLibrary second = load();
  ASSERT_EQ(first.openDriver(), 0);
  EXPECT_EQ(second.openDriver(), -1);
  // Another process is refused as well.
  const pid_t child = fork();
  if (child == 0) {
    const BoundLibrary third = load();
    _exit(third.openDriver() == -1 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(first.closeDriver(), 1);
  EXPECT_EQ(second.openDriver(), 0);
  char name[256];
  EXPECT_EQ(second.getDeviceName(0, 0, 0, name), 0);
  EXPECT_EQ(second.closeDriver(), 1);
}

TEST_F(QuorvelTest, ReopenAfterCloseServesRequestsAgain) {
  writeBus(kTwoDeviceBus);
  const BoundLibrary quorvel = load();
  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(quorvel.openDriver(), 0);
    char name[256];
    EXPECT_EQ(quorvel.getDeviceName(0, 4, 0, name), 0);
    EXPECT_EQ(Text(name), "TOLVANE VIRTUAL RECORDER2.10");
    EXPECT_EQ(quorvel.closeDriver(), 1);
  }
}

}  // namespace
