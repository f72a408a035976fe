// dev= on the SCSI-generic bus names the optical drive at that address.
#include <gtest/gtest.h>

#include "FakeSgKernel.h"
#include "RecorderError.h"
#include "RecorderLookup.h"

namespace {

using cdrecord::FindRecorder;
using cdrecord::RecorderLocation;

class SgRecorderLookupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The kernel names a device host:channel:target:lun, while dev= gives host, target and LUN. So
    // 1,4,0 is looked up as 1:0:4:0, with channel 0.
    kernel_.setListing("/sys/bus/scsi/devices/1:0:4:0/block", {"sr1"});
    // A hard disk: the address exists, but holds no optical drive.
    kernel_.setListing("/sys/bus/scsi/devices/0:0:0:0/block", {"sda"});
    // The entry srx stands first and only resembles a drive name; the lookup must pass over it and
    // take sr0.
    kernel_.setListing("/sys/bus/scsi/devices/0:0:2:0/block", {"srx", "sr0"});
  }
  aspirouter::testing::FakeSgKernel kernel_;
};

TEST_F(SgRecorderLookupTest, TheAddressNamesTheDriveOfTheSameHostTargetAndLun) {
  struct Case {
    const char* address;
    const char* drive;
  };
  for (const Case c : {Case{"1,4,0", "/dev/sr1"}, Case{"0,2,0", "/dev/sr0"}}) {
    SCOPED_TRACE(c.address);
    for (const char* unset : {static_cast<const char*>(nullptr), ""}) {
      const RecorderLocation found = FindRecorder(c.address, unset, kernel_);
      EXPECT_EQ(found.kind, RecorderLocation::Kind::Burn);
      EXPECT_EQ(found.where, c.drive);
    }
  }
}

TEST_F(SgRecorderLookupTest, NoOpticalDriveThereIsRefusedWithTheAddress) {
  struct Case {
    const char* address;
    const char* says;
  };
  // In turn: a device that is no optical drive, an address without a listing, and an address that
  // lacks its LUN and is refused as malformed.
  const Case cases[] = {
      {"0,0,0", "No recorder found at dev=0,0,0: no CD or DVD drive is at host 0, target 0, LUN 0 "
                "of the SCSI generic bus"},
      {"1,4,1", "No recorder found at dev=1,4,1"},
      {"1,4", "Bad recorder address dev=1,4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    try {
      FindRecorder(c.address, nullptr, kernel_);
      // Reached only when FindRecorder returns; the failure is not fatal, so the remaining cases
      // still run.
      ADD_FAILURE() << "no error";
    } catch (const cdrecord::RecorderError& error) {
      EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
    }
  }
}

}  // namespace
