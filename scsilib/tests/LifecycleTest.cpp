// Opening and closing the driver object in this process.
#include <cstdio>

#include "BusFixture.h"
#include "doscalls/files.h"
#include "doscalls/memory.h"
#include "scsilib/AspiDriver.h"

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

using LifecycleTest = BusFixture;

// The two rounds run in this order on purpose: a refused startup must leave the driver object fit
// for the successful startup that follows it.
TEST_F(LifecycleTest, StartupRefusedByTheRouterKeepsTheBufferAndReleasesNothingLater) {
  writeBus("adapter 0 id=A0\n");
  HFILE holder = 0;
  ULONG action = 0;
  // Opening the router with deny-read-write sharing keeps it to this handle, so the open that
  // startup() tries next is refused.
  ASSERT_EQ(DosOpen("aspirou$", &holder, &action, 0, 0, dos::kOpenActionOpenIfExists,
                    dos::kOpenAccessReadWrite | dos::kOpenShareDenyReadWrite, nullptr),
            0u);
  // Starting from null lets the check after startup() prove that this very call allocated the
  // buffer.
  theDriver.buffer = nullptr;
  EXPECT_EQ(theDriver.startup(65536), 0);
  ASSERT_NE(theDriver.buffer, nullptr);
  CaptureStdout();
  EXPECT_EQ(theDriver.shutdown(), 0);
  EXPECT_EQ(GetCapturedStdout(), "closeSemaphore() unsuccessful.\n");
  // The buffer is still allocated: the close did not free it.
  EXPECT_EQ(DosFreeMem(theDriver.buffer), 0u);
  EXPECT_EQ(DosClose(holder), 0u);

  // With the holder closed the same call succeeds, and a second shutdown() fails just as one after
  // a refused startup does.
  ASSERT_EQ(theDriver.startup(65536), 1);
  EXPECT_EQ(theDriver.shutdown(), 1);
  CaptureStdout();
  EXPECT_EQ(theDriver.shutdown(), 0);
  EXPECT_EQ(GetCapturedStdout(), "closeSemaphore() unsuccessful.\n");
}

}  // namespace
