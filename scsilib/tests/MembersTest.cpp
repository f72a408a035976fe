// The further request methods of the driver object, in this process, on a
// virtual bus: the request blocks they send and how they treat the answers.
#include <cstring>
#include <functional>
#include <string>

#include "BusFixture.h"
#include "doscalls/memory.h"
#include "scsilib/AspiDriver.h"

namespace {

// Painted over a request block before a call, so that a byte the method leaves alone can be told
// from one it sets to zero.
constexpr std::uint8_t kFiller = 0xA5;
constexpr std::uint8_t kTarget = 4;
constexpr std::uint8_t kLun = 2;
// Not zero, so that a method which passes its adapter argument on differs visibly from one which
// writes adapter 0.
constexpr std::uint8_t kAdapter = 3;

// Adapters 0 and 3, each with a device at target 4, LUN 2.
constexpr const char* kBus =
    "adapter 0 id=A0\n"
    "adapter 3 id=A3\n"
    "device 0 4 2 type=1 vendor=V product=P revision=R\n"
    "device 3 4 2 type=5 vendor=V product=P revision=R\n";

// Writes two uppercase digits per byte, high half first, as the data= field of an answer line
// takes them: 0x1F becomes "1F".
std::string Hex(const std::vector<std::uint8_t>& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string text;
  for (std::uint8_t byte : bytes) {
    text += digits[byte >> 4];
    text += digits[byte & 0x0F];
  }
  return text;
}

// Runs each test on a driver started by open(), and remembers whether that start succeeded so that
// TearDown() knows whether a shutdown is owed.
class MembersTest : public BusFixture {
 protected:
  // The driver is shut down before the base class takes the bus away. A test whose start failed
  // skips the check, as shutdown() would then not return 1.
  void TearDown() override {
    if (open_) {
      EXPECT_EQ(theDriver.shutdown(), 1);
    }
    BusFixture::TearDown();
  }
  // The bus text has to be written before startup(). A failed assertion returns from here with
  // open_ still false.
  void open(const std::string& bus) {
    writeBus(bus);
    ASSERT_EQ(theDriver.startup(65536), 1);
    open_ = true;
  }
  bool open_ = false;
};

// One call and what it must put into the block: adapter, flags and data length in the header, and
// the command bytes, whose count also goes into the block.
struct MemberCase {
  const char* name;
  std::function<std::int32_t()> call;
  std::uint8_t adapter;
  std::uint8_t flags;
  std::uint32_t dataLength;
  std::vector<std::uint8_t> cdb;
};

// The execute block a member must send when every byte it does not write
// holds the filler.
RequestBlock ExpectedBlock(const MemberCase& c) {
  RequestBlock block;
  block.fill(kFiller);
  // Covers offsets 0x00 to 0x17. Offsets 0x01 and 0x04 to 0x07 stay filler, because the methods
  // must not write them. The data length is little-endian at 0x0A: 1536 is 0x600 and gives 00 06
  // 00 00. The last byte, at 0x17, is the length of the command.
  const std::uint8_t header[] = {0x02, kFiller, c.adapter, c.flags, kFiller, kFiller, kFiller, kFiller,
                                 kTarget, kLun,
                                 static_cast<std::uint8_t>(c.dataLength),
                                 static_cast<std::uint8_t>(c.dataLength >> 8),
                                 static_cast<std::uint8_t>(c.dataLength >> 16),
                                 static_cast<std::uint8_t>(c.dataLength >> 24),
                                 32, 0, 0, 0, 0, 0, 0, 0, 0,
                                 static_cast<std::uint8_t>(c.cdb.size())};
  std::memcpy(block.data(), header, sizeof(header));
  // The command starts at 0x40. What follows its last byte stays filler, so a method that cleared
  // the rest of the command area would fail the comparison.
  std::copy(c.cdb.begin(), c.cdb.end(), block.begin() + 0x40);
  return block;
}

// Compares whole blocks, so a stray write fails as surely as a wrong value. In the table the flags
// follow the data direction: 0x09 where data comes in, 0x11 where it goes out, 0x19 where there is
// none.
TEST_F(MembersTest, EachMemberWritesExactlyItsBytes) {
  open(kBus);
  AspiDriver& d = theDriver;
  // Oversized arguments show what is cut. Block count 0x01ABCDEF keeps its low 24 bits in the
  // command, AB CD EF, while the data length multiplies the full count by 512 and wraps to
  // 0x579BDE00. Space code 9 arrives as 1, and count 0xFFFFFFFF as FF FF FF, which is minus one in
  // 24 bits. testUnitReady puts the LUN into the top three bits of command byte 1: 2 << 5 is 0x40.
  // readAudio6 puts all of 0x34 there, not cut to five bits.
  const MemberCase cases[] = {
      {"rewind", [&] { return d.rewind(kTarget, kLun); }, 0, 0x19, 0, {0x01, 0, 0, 0, 0, 0}},
      {"readBlocks", [&] { return d.readBlocks(kTarget, kLun, 3); }, 0, 0x09, 1536,
       {0x08, 0x01, 0x00, 0x00, 0x03, 0x00}},
      {"readBlocks 24-bit count", [&] { return d.readBlocks(kTarget, kLun, 0x01ABCDEF); }, 0, 0x09,
       0x01ABCDEFu * 512u, {0x08, 0x01, 0xAB, 0xCD, 0xEF, 0x00}},
      {"locate", [&] { return d.locate(kTarget, kLun, 0x12345678); }, 0, 0x19, 0,
       {0x2B, 0, 0, 0x12, 0x34, 0x56, 0x78, 0, 0, 0}},
      {"unload", [&] { return d.unload(kTarget, kLun); }, 0, 0x19, 0, {0x1B, 0, 0, 0, 0, 0}},
      {"readPosition",
       [&] {
         // These receive the decoded answer, which this test does not look at; it checks the
         // request alone.
         std::uint32_t a, b, c, e;
         return d.readPosition(kTarget, kLun, &a, &b, &c, &e);
       },
       0, 0x09, 20, {0x34, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"space", [&] { return d.space(kTarget, kLun, 1, 5); }, 0, 0x19, 0,
       {0x11, 0x01, 0x00, 0x00, 0x05, 0x00}},
      {"space back one, code 9", [&] { return d.space(kTarget, kLun, 9, 0xFFFFFFFFu); }, 0, 0x19, 0,
       {0x11, 0x01, 0xFF, 0xFF, 0xFF, 0x00}},
      {"testUnitReady", [&] { return d.testUnitReady(kTarget, kLun, kAdapter); }, kAdapter, 0x19, 0,
       {0x00, 0x40, 0, 0, 0, 0}},
      {"writeBlocks", [&] { return d.writeBlocks(kTarget, kLun, kAdapter, 2); }, kAdapter, 0x11,
       1024, {0x0A, 0x01, 0x00, 0x00, 0x02, 0x00}},
      {"writeFilemarks", [&] { return d.writeFilemarks(kTarget, kLun, 0, 0x010203); }, 0, 0x19, 0,
       {0x10, 0x00, 0x01, 0x02, 0x03, 0x00}},
      {"writeFilemarks setmarks 5", [&] { return d.writeFilemarks(kTarget, kLun, 5, 1); }, 0, 0x19,
       0, {0x10, 0x02, 0x00, 0x00, 0x01, 0x00}},
      {"readToc", [&] { return d.readToc(kTarget, kLun, 804, kAdapter); }, kAdapter, 0x09, 804,
       {0x43, 0x02, 0, 0, 0, 0, 0, 0x03, 0x24, 0}},
      {"readCddaD8", [&] { return d.readCddaD8(kTarget, kLun, 0x01ABCDEF, 2, kAdapter); }, kAdapter,
       0x09, 4704, {0xD8, 0, 0, 0xAB, 0xCD, 0xEF, 0, 0, 0, 0x02, 0, 0}},
      {"readCddaMsfD9", [&] { return d.readCddaMsfD9(kTarget, kLun, 74, 1, kAdapter); }, kAdapter,
       0x09, 2352, {0xD9, 0, 0, 0x00, 0x02, 0x4A, 0, 0x00, 0x03, 0x00, 0, 0}},
      {"readCddaD4", [&] { return d.readCddaD4(kTarget, kLun, 0x01ABCDEF, 2, kAdapter); }, kAdapter,
       0x09, 4704, {0xD4, 0, 0, 0xAB, 0xCD, 0xEF, 0, 0, 0x02, 0}},
      {"readAudio10", [&] { return d.readAudio10(kTarget, kLun, 0x01ABCDEF, 2, kAdapter); },
       kAdapter, 0x09, 4704, {0x28, 0, 0, 0xAB, 0xCD, 0xEF, 0, 0, 0x02, 0}},
      {"readAudio6", [&] { return d.readAudio6(kTarget, kLun, 0x01345678, 2, kAdapter); }, kAdapter,
       0x09, 4704, {0x08, 0x34, 0x56, 0x78, 0x02, 0x00}},
      {"vendorReadCA", [&] { return d.vendorReadCA(kTarget, kLun, 0x80, kAdapter); }, kAdapter,
       0x09, 0x80, {0xCA, 0x08, 0x0F, 0, 0, 0, 0, 0, 0x80, 0}},
      {"modeSense", [&] { return d.modeSense(kTarget, kLun, 0xFC, kAdapter); }, kAdapter, 0x09,
       0xFC, {0x1A, 0, 0, 0, 0xFC, 0}},
      {"vendorWriteC5", [&] { return d.vendorWriteC5(kTarget, kLun, 0x10, kAdapter); }, kAdapter,
       0x11, 0x10, {0xC5, 0x10, 0, 0, 0, 0, 0, 0, 0x10, 0}},
      {"modeSelect", [&] { return d.modeSelect(kTarget, kLun, 0x1C, kAdapter); }, kAdapter, 0x11,
       0x1C, {0x15, 0, 0, 0, 0x1C, 0}},
      {"readCapacity", [&] { return d.readCapacity(kTarget, kLun, kAdapter); }, kAdapter, 0x09, 8,
       {0x25, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const MemberCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Repainted for each case, since the block is shared and still holds the command of the case
    // before.
    std::memset(theDriver.srb, kFiller, sizeof(theDriver.srb));
    c.call();
    // The newest record is the block that this call sent.
    EXPECT_EQ(records().back(), ExpectedBlock(c));
  }
}

// An address is the block number plus 150 frames, split at 75 frames a second and 60 seconds a
// minute. The end is the start plus the count, so it names the first frame after the range. Block
// 4349 gives 4499 frames, 0:59:74, and with count 1 the end is 4500 frames, 1:00:00. The last case
// reaches 256 minutes, which one byte holds as 0.
TEST_F(MembersTest, ReadCddaMsfAddressesItsStartAndEnd) {
  open(kBus);
  const struct {
    std::uint32_t lba;
    std::uint8_t count;
    std::vector<std::uint8_t> start;
    std::vector<std::uint8_t> end;
  } cases[] = {
      {0, 1, {0, 2, 0}, {0, 2, 1}},
      {74, 1, {0, 2, 74}, {0, 3, 0}},
      {4349, 1, {0, 59, 74}, {1, 0, 0}},
      {0, 3, {0, 2, 0}, {0, 2, 3}},
      {73, 2, {0, 2, 73}, {0, 3, 0}},
      {4500 * 256 - 150, 1, {0, 0, 0}, {0, 0, 1}},  // minutes cut to one byte
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lba);
    theDriver.readCddaMsfD9(kTarget, kLun, c.lba, c.count, kAdapter);
    const RequestBlock block = records().back();
    // Command bytes 3 to 5 hold the start and bytes 7 to 9 the end, each as minute, second, frame
    // in plain binary.
    EXPECT_EQ(std::vector<std::uint8_t>(block.begin() + 0x43, block.begin() + 0x46), c.start);
    EXPECT_EQ(std::vector<std::uint8_t>(block.begin() + 0x47, block.begin() + 0x4A), c.end);
    // Two bytes of the length field are enough here: the largest case is 3 * 2352 = 7056.
    EXPECT_EQ(block[0x0A] | block[0x0B] << 8, c.count * 2352);
  }
}

// The methods share one request block and write just the bytes of their own command. Whoever
// compares or logs the command area has to stop at the length in offset 0x17.
TEST_F(MembersTest, AShorterCdbKeepsWhatALongerOneLeftBeyondIt) {
  open(kBus);
  // This 12-byte command ends at 1:00:00, which leaves a 1 in command byte 7, beyond the six bytes
  // that modeSense writes next.
  theDriver.readCddaMsfD9(kTarget, kLun, 4349, 1, kAdapter);
  theDriver.modeSense(kTarget, kLun, 0xFC, kAdapter);
  const RequestBlock block = records().back();
  const std::vector<std::uint8_t> cdb(block.begin() + 0x40, block.begin() + 0x4C);
  EXPECT_EQ(cdb, (std::vector<std::uint8_t>{0x1A, 0, 0, 0, 0xFC, 0, 0, 1, 0, 0, 0, 0}));
  // The length tells the receiver that the leftover 1 is not part of the command.
  EXPECT_EQ(block[0x17], 6);
}

// Neighbouring bytes within a word differ by 7, so a missed swap shows. The i / 256 term keeps the
// pattern from repeating every 256 bytes, so data taken from the wrong page shows too.
std::vector<std::uint8_t> Sector() {
  std::vector<std::uint8_t> data(2352);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
  return data;
}

TEST_F(MembersTest, ReadAudio10SwapsTheBytesOfEveryWordOnlyOnSuccess) {
  const std::vector<std::uint8_t> sector = Sector();
  // Target 5 returns the same sector as target 4 but ends with a failing target status, so the two
  // reads differ in their outcome alone.
  open(std::string(kBus) + "device 3 5 0 type=5 vendor=V product=P revision=R fail=target-status:2\n"
       "answer 3 4 2 opcode=0x28 data=" + Hex(sector) + "\n"
       "answer 3 5 0 opcode=0x28 data=" + Hex(sector) + "\n");
  // Two sectors are painted although one is read, so that a write past the first becomes visible.
  std::memset(theDriver.buffer, 0xEE, 2 * 2352);
  EXPECT_EQ(theDriver.readAudio10(kTarget, kLun, 0, 1, kAdapter), kScsiSuccess);
  std::vector<std::uint8_t> swapped = sector;
  // The expected result exchanges the bytes of each 16-bit pair: 00 07 becomes 07 00.
  for (std::size_t i = 0; i < swapped.size(); i += 2) std::swap(swapped[i], swapped[i + 1]);
  EXPECT_EQ(std::vector<std::uint8_t>(theDriver.buffer, theDriver.buffer + 2352), swapped);
  EXPECT_EQ(theDriver.buffer[2352], 0xEE);

  // The data of a failed read still reaches the buffer, but in the order the device sent it.
  // Callers must look at the result before they use the buffer.
  EXPECT_EQ(theDriver.readAudio10(5, 0, 0, 1, kAdapter), kScsiRequestFailed);
  EXPECT_EQ(std::vector<std::uint8_t>(theDriver.buffer, theDriver.buffer + 2352), sector);
}

// In the 20-byte answer, bit 0x80 of byte 0 gives the beginning flag and bit 0x40 the end flag,
// byte 1 the partition, and bytes 4 to 7 the block, high byte first. Target 4 answers 0x3F in byte
// 0 to show that the other six bits do not leak into the flags.
TEST_F(MembersTest, ReadPositionReportsTheAnswerOnlyOnSuccess) {
  open(
      "adapter 0 id=A0\n"
      "device 0 1 0 type=1 vendor=V product=P revision=R\n"
      "answer 0 1 0 opcode=0x34 data=8003000012345678000000000000000000000000\n"
      "device 0 2 0 type=1 vendor=V product=P revision=R\n"
      "answer 0 2 0 opcode=0x34 data=40000000FFFFFFFE000000000000000000000000\n"
      "device 0 3 0 type=1 vendor=V product=P revision=R\n"
      "answer 0 3 0 opcode=0x34 data=C0FF000000000001000000000000000000000000\n"
      "device 0 4 0 type=1 vendor=V product=P revision=R\n"
      "answer 0 4 0 opcode=0x34 data=3F00000000000000000000000000000000000000\n"
      "device 0 5 0 type=1 vendor=V product=P revision=R fail=target-status:2\n"
      "answer 0 5 0 opcode=0x34 data=8003000012345678000000000000000000000000\n"
      "device 0 6 0 type=1 vendor=V product=P revision=R fail=ioctl\n"
      "device 0 7 0 type=1 vendor=V product=P revision=R fail=wait\n");
  const struct {
    std::uint8_t target;
    std::int32_t status;
    std::uint32_t block, partition, beginning, end;
  } cases[] = {
      {1, 0, 0x12345678, 3, 1, 0},
      {2, 0, 0xFFFFFFFE, 0, 0, 1},
      {3, 0, 1, 0xFF, 1, 1},
      {4, 0, 0, 0, 0, 0},
      {5, 3, 7, 7, 7, 7},
      {6, 1, 7, 7, 7, 7},
      {7, 2, 7, 7, 7, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int{c.target});
    // A preset of 7 occurs in none of the answers' expected values, so a 7 afterwards means the
    // method left the variable alone. Target 5 sends the same data as target 1, yet its failed
    // status must keep all four at 7.
    std::uint32_t block = 7, partition = 7, beginning = 7, end = 7;
    EXPECT_EQ(theDriver.readPosition(c.target, 0, &block, &partition, &beginning, &end), c.status);
    EXPECT_EQ(block, c.block);
    EXPECT_EQ(partition, c.partition);
    EXPECT_EQ(beginning, c.beginning);
    EXPECT_EQ(end, c.end);
  }
}

TEST_F(MembersTest, ReadCapacityReceivesItsAnswerAtTheStartOfTheBuffer) {
  open(std::string(kBus) + "answer 3 4 2 opcode=0x25 data=0005A1BF00000800\n");
  // The paint marks the end of the answer: eight bytes arrive as the device sent them, high byte
  // first, and the ninth must still be 0xEE.
  std::memset(theDriver.buffer, 0xEE, 16);
  EXPECT_EQ(theDriver.readCapacity(kTarget, kLun, kAdapter), kScsiSuccess);
  const std::vector<std::uint8_t> expected{0x00, 0x05, 0xA1, 0xBF, 0x00, 0x00, 0x08, 0x00, 0xEE};
  EXPECT_EQ(std::vector<std::uint8_t>(theDriver.buffer, theDriver.buffer + 9), expected);
}

// The result tells how far a request got: 1 when the call failed, 2 when the completion did not
// come, 3 when it completed with a bad status. Target 6 has no device and ends as 3.
TEST_F(MembersTest, TheFamilyJudgesTheCallTheWaitAndTheThreeStatuses) {
  open(
      "adapter 0 id=A0\n"
      "device 0 0 0 type=1 vendor=V product=P revision=R\n"
      "device 0 1 0 type=1 vendor=V product=P revision=R fail=ioctl\n"
      "device 0 2 0 type=1 vendor=V product=P revision=R fail=wait\n"
      "device 0 3 0 type=1 vendor=V product=P revision=R fail=status:4\n"
      "device 0 4 0 type=1 vendor=V product=P revision=R fail=adapter-status:0x11\n"
      "device 0 5 0 type=1 vendor=V product=P revision=R fail=target-status:2\n");
  // The two columns part at targets 4 and 5: resetDevice judges the request status alone, so an
  // adapter or target status that fails testUnitReady leaves it at 0.
  const struct {
    std::uint8_t target;
    std::int32_t unitReady;
    std::int32_t reset;
  } cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 3, 0}, {5, 3, 0}, {6, 3, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int{c.target});
    EXPECT_EQ(theDriver.testUnitReady(c.target, 0, 0), c.unitReady);
    EXPECT_EQ(theDriver.resetDevice(c.target, 0), c.reset);
  }
}

TEST_F(MembersTest, ResetDeviceWritesOnlyItsCommandAddressAndFlags) {
  open(kBus);
  // The filler also proves that a reset leaves the length and command fields of the shared block
  // alone.
  std::memset(theDriver.srb, kFiller, sizeof(theDriver.srb));
  EXPECT_EQ(theDriver.resetDevice(kTarget, kLun), kScsiSuccess);
  RequestBlock expected;
  expected.fill(kFiller);
  expected[0x00] = 0x04;
  expected[0x02] = 0x00;
  expected[0x03] = 0x01;
  expected[0x08] = kTarget;
  expected[0x09] = kLun;
  EXPECT_EQ(records().back(), expected);
}

TEST_F(MembersTest, AbortNamesTheRequestBlockByItsAddressAndJudgesIt) {
  // Target 6 never reports completion, which leaves a request outstanding for the abort to name.
  open(std::string(kBus) + "device 0 6 0 type=1 vendor=V product=P revision=R fail=wait\n");
  // A request whose completion never came is pending in the router.
  EXPECT_EQ(theDriver.testUnitReady(6, 0, 0), kScsiNotCompleted);
  // The abort travels in a block of its own, because the shared one is still in use by the pending
  // request.
  std::memset(theDriver.abortSrb, kFiller, sizeof(theDriver.abortSrb));
  EXPECT_EQ(theDriver.abortRequest(), kScsiNotCompleted);
  // The router marks the aborted request, not the abort block, and abortRequest() takes its result
  // from there.
  EXPECT_EQ(theDriver.srb[0x01], aspirouter::kStatusAborted);
  RequestBlock expected;
  expected.fill(kFiller);
  expected[0x00] = 0x03;
  expected[0x02] = 0x00;
  expected[0x03] = 0x00;
  // The router expects a 16:16 address, stored low byte first, so the flat pointer has to be
  // converted. The check below converts it back to show that it still names the same block.
  aspirouter::StoreLittle32(expected.data() + 0x08, dos::DosFlatTo1616(theDriver.srb));
  EXPECT_EQ(records().back(), expected);
  EXPECT_EQ(dos::Dos1616ToFlat(aspirouter::LoadLittle32(records().back().data() + 0x08)),
            theDriver.srb);

  // After a request that completed, the judged status is that request's.
  EXPECT_EQ(theDriver.testUnitReady(kTarget, kLun, 0), kScsiSuccess);
  EXPECT_EQ(theDriver.abortRequest(), kScsiSuccess);
}

TEST_F(MembersTest, AbortReportsAFailedCall) {
  // An abort block carries an adapter number but no target, so the failure is set on the adapter
  // line.
  open("adapter 0 id=A0 fail=ioctl\n");
  EXPECT_EQ(theDriver.abortRequest(), kScsiCallFailed);
}

}  // namespace
