#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "aspirouter/VirtualBus.h"

namespace {

using aspirouter::BusFileError;
using aspirouter::FaultKind;
using aspirouter::ParseVirtualBus;

TEST(VirtualBus, ReadsAdaptersAndDevicesWithPaddedTexts) {
  const aspirouter::VirtualBus bus = ParseVirtualBus(
      "# two devices\n"
      "adapter 0 id=\"Virtual SCSI\"\n"
      "\n"
      "device 0 0 0 type=0 vendor=TOLVANE product=\"Virtual Disk\" revision=1.0\n"
      "device 0 4 0 type=5 vendor=\"TOLVANE \" product=\"Virtual Recorder\" revision=\"2.1 \" "
      "disc=discs/one   # the recorder\n",
      "/base");
  ASSERT_EQ(bus.adapters.size(), 1u);
  EXPECT_EQ(bus.adapters[0].identifier, "Virtual SCSI    ");
  EXPECT_EQ(bus.adapters[0].fault.kind, FaultKind::None);
  ASSERT_EQ(bus.devices.size(), 2u);
  const aspirouter::VirtualDevice* disk = bus.findDevice(0, 0, 0);
  ASSERT_NE(disk, nullptr);
  EXPECT_EQ(disk->vendor + disk->product + disk->revision, "TOLVANE Virtual Disk    1.0 ");
  EXPECT_EQ(disk->discDirectory, "");
  const aspirouter::VirtualDevice* recorder = bus.findDevice(0, 4, 0);
  ASSERT_NE(recorder, nullptr);
  EXPECT_EQ(recorder->type, 5);
  EXPECT_EQ(recorder->product, "Virtual Recorder");
  EXPECT_EQ(recorder->discDirectory, "/base/discs/one");
  EXPECT_EQ(bus.findDevice(0, 4, 1), nullptr);
  EXPECT_EQ(bus.findDevice(1, 4, 0), nullptr);
  EXPECT_EQ(bus.findAdapter(1), nullptr);
}

TEST(VirtualBus, KeepsAbsoluteDiscDirectoriesAndReadsHexNumbers) {
  const aspirouter::VirtualBus bus = ParseVirtualBus(
      "adapter 0x2 id=A\n"
      "device 2 0x0F 7 type=0x1F vendor=V product=P revision=R disc=/discs/two\n",
      "/base");
  ASSERT_NE(bus.findDevice(2, 15, 7), nullptr);
  EXPECT_EQ(bus.findDevice(2, 15, 7)->type, 0x1F);
  EXPECT_EQ(bus.findDevice(2, 15, 7)->discDirectory, "/discs/two");
}

TEST(VirtualBus, ReadsEveryFault) {
  struct Case {
    const char* text;
    FaultKind kind;
    std::uint8_t value;
  };
  const Case cases[] = {
      {"ioctl", FaultKind::IoctlFails, 0},
      {"wait", FaultKind::WaitFails, 0},
      {"status:4", FaultKind::RequestStatus, 4},
      {"adapter-status:0x11", FaultKind::HostAdapterStatus, 0x11},
      {"target-status:2", FaultKind::TargetStatus, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const aspirouter::VirtualBus bus = ParseVirtualBus(
        std::string("adapter 0 id=A fail=") + c.text +
            "\ndevice 0 1 0 type=0 vendor=V product=P revision=R fail=" + c.text + "\n",
        "/");
    EXPECT_EQ(bus.adapters[0].fault.kind, c.kind);
    EXPECT_EQ(bus.adapters[0].fault.value, c.value);
    EXPECT_EQ(bus.devices[0].fault.kind, c.kind);
    EXPECT_EQ(bus.devices[0].fault.value, c.value);
  }
}

TEST(VirtualBus, GivesDevicesTheirAnswers) {
  const aspirouter::VirtualBus bus = ParseVirtualBus(
      "adapter 0 id=A\n"
      "device 0 1 0 type=1 vendor=V product=P revision=R\n"
      "answer 0 1 0 opcode=0x34 data=80030000DEADbeef\n"
      "answer 0 1 0 opcode=0x0A data=\n",
      "/");
  const std::vector<aspirouter::VirtualAnswer>& answers = bus.devices[0].answers;
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0].opcode, 0x34);
  EXPECT_EQ(answers[0].data,
            (std::vector<std::uint8_t>{0x80, 0x03, 0x00, 0x00, 0xDE, 0xAD, 0xBE, 0xEF}));
  EXPECT_EQ(answers[1].opcode, 0x0A);
  EXPECT_TRUE(answers[1].data.empty());
}

TEST(VirtualBus, RejectsFaultyLinesNamingTheLine) {
  const std::string adapter = "adapter 0 id=A\n";
  const std::string device = "device 0 1 0 type=0 vendor=V product=P revision=R";
  struct Case {
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"adaptr 0 id=A\n", "line 1: unknown statement \"adaptr\""},
      {"adapter 256 id=A\n", "line 1: adapter number 256 is more than 255"},
      {"adapter x id=A\n", "line 1: adapter number \"x\" is not a number"},
      {"adapter 0\n", "line 1: key \"id\" is missing"},
      {"adapter id=A\n", "line 1: \"adapter\" needs 1 numbers before its keys"},
      {"adapter 0 id=\"12345678901234567\"\n", "line 1: adapter id \"12345678901234567\" is longer than 16 characters"},
      {"adapter 0 id=\"A\n", "line 1: a double quote is not closed"},
      {adapter + adapter, "line 2: adapter 0 is declared twice"},
      {adapter + "device 0 1 type=0\n", "line 2: \"device\" needs 3 numbers before its keys"},
      {adapter + device + " colour=red\n", "line 2: unknown key \"colour\""},
      {adapter + device + " type=1\n", "line 2: key \"type\" is given twice"},
      {adapter + device + " fail=smoke\n", "line 2: unknown fault \"smoke\""},
      {adapter + device + " fail=status\n", "line 2: fault \"status\" is not written as status:<number>"},
      {adapter + device + " fail=ioctl:1\n", "line 2: fault \"ioctl:1\" is not written as ioctl"},
      {adapter + device + " stray\n", "line 2: \"stray\" is not written as key=value"},
      {adapter + device + " disc=\"\"\n", "line 2: disc directory is empty"},
      {adapter + "device 0 1 0 type=0 vendor=123456789 product=P revision=R\n",
       "line 2: vendor \"123456789\" is longer than 8 characters"},
      {adapter + "device 0 1 0 type=0 vendor=V product=P revision=12345\n",
       "line 2: revision \"12345\" is longer than 4 characters"},
      {adapter + device + "\n" + device + "\n", "line 3: device 0 1 0 is declared twice"},
      {"device 0 1 0 type=0 vendor=V product=P revision=R\n",
       "line 1: adapter 0 is not declared before its devices"},
      {adapter + "answer 0 1 0 opcode=0x34 data=00\n",
       "line 2: device 0 1 0 is not declared before its answers"},
      {adapter + device + "\nanswer 0 1 0 opcode=0x34 data=0\n",
       "line 3: data is not written as pairs of hexadecimal digits"},
      {adapter + device + "\nanswer 0 1 0 opcode=0x34 data=0g\n",
       "line 3: data is not written as pairs of hexadecimal digits"},
      {adapter + device + "\nanswer 0 1 0 data=00\n", "line 3: key \"opcode\" is missing"},
      {adapter + device + "\nanswer 0 1 0 opcode=0x34 data=00\nanswer 0 1 0 opcode=52 data=\n",
       "line 4: the answer to 52 is given twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ParseVirtualBus(c.text, "/");
      ADD_FAILURE() << "accepted";
    } catch (const BusFileError& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
}

class BusFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/virtualbus-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    directory_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(directory_); }
  std::filesystem::path directory_;
};

TEST_F(BusFileTest, LoadTakesRelativeDiscsFromTheFilesDirectory) {
  const std::filesystem::path path = directory_ / "bus.txt";
  std::ofstream(path) << "adapter 0 id=A\n"
                         "device 0 4 0 type=5 vendor=V product=P revision=R disc=disc\n";
  const aspirouter::VirtualBus bus = aspirouter::LoadVirtualBus(path.string());
  ASSERT_EQ(bus.devices.size(), 1u);
  EXPECT_EQ(bus.devices[0].discDirectory, (directory_ / "disc").string());
}

TEST_F(BusFileTest, LoadErrorsNameTheFile) {
  const std::filesystem::path path = directory_ / "bus.txt";
  std::ofstream(path) << "adapter 0 id=A\nbogus\n";
  try {
    aspirouter::LoadVirtualBus(path.string());
    ADD_FAILURE() << "accepted";
  } catch (const BusFileError& error) {
    EXPECT_EQ(std::string(error.what()), path.string() + ": line 2: unknown statement \"bogus\"");
  }
  const std::string missing = (directory_ / "missing.txt").string();
  try {
    aspirouter::LoadVirtualBus(missing);
    ADD_FAILURE() << "accepted";
  } catch (const BusFileError& error) {
    EXPECT_EQ(std::string(error.what()), missing + ": cannot be read: No such file or directory");
  }
}

}  // namespace
