#include <gtest/gtest.h>

#include <thread>

#include "doscalls/memory.h"
#include "doscalls/semaphores.h"

namespace {

TEST(EventSemaphore, WaitReturnsOncePostedAndResetCountsThePosts) {
  HEV semaphore = 0;
  ASSERT_EQ(DosCreateEventSem(nullptr, &semaphore, dos::kSemShared, 0), 0u);
  EXPECT_NE(semaphore, 0u);
  std::thread poster([&] { DosPostEventSem(semaphore); });
  EXPECT_EQ(DosWaitEventSem(semaphore, dos::kSemIndefiniteWait), 0u);
  poster.join();
  DosPostEventSem(semaphore);
  ULONG posts = 0;
  ASSERT_EQ(DosResetEventSem(semaphore, &posts), 0u);
  EXPECT_EQ(posts, 2u);
  EXPECT_EQ(DosWaitEventSem(semaphore, 10), dos::kErrorTimeout);
  EXPECT_EQ(DosCloseEventSem(semaphore), 0u);
}

TEST(EventSemaphore, ZeroAndClosedHandlesFail) {
  ULONG posts = 0;
  EXPECT_EQ(DosCloseEventSem(0), dos::kErrorInvalidHandle);
  EXPECT_EQ(DosWaitEventSem(0, dos::kSemIndefiniteWait), dos::kErrorInvalidHandle);
  EXPECT_EQ(DosResetEventSem(0, &posts), dos::kErrorInvalidHandle);
  HEV semaphore = 0;
  ASSERT_EQ(DosCreateEventSem(nullptr, &semaphore, 0, 1), 0u);
  ASSERT_EQ(DosCloseEventSem(semaphore), 0u);
  EXPECT_EQ(DosCloseEventSem(semaphore), dos::kErrorInvalidHandle);
  EXPECT_EQ(DosWaitEventSem(semaphore, 0), dos::kErrorInvalidHandle);
  EXPECT_EQ(DosPostEventSem(semaphore), dos::kErrorInvalidHandle);
}

TEST(EventSemaphore, AnInterruptedWaitFailsAndLeavesTheSemaphoreUsable) {
  HEV semaphore = 0;
  ASSERT_EQ(DosCreateEventSem(nullptr, &semaphore, dos::kSemShared, 0), 0u);
  std::thread interrupter([&] { dos::DosInterruptEventSem(semaphore); });
  EXPECT_EQ(DosWaitEventSem(semaphore, dos::kSemIndefiniteWait), dos::kErrorInterrupt);
  interrupter.join();
  DosPostEventSem(semaphore);
  EXPECT_EQ(DosWaitEventSem(semaphore, dos::kSemIndefiniteWait), 0u);
  EXPECT_EQ(DosCloseEventSem(semaphore), 0u);
}

TEST(Memory, AllocatedMemoryIsZeroedAndFreedOnce) {
  void* memory = nullptr;
  ASSERT_EQ(DosAllocMem(&memory, 65536, dos::kPagRead | dos::kPagWrite | dos::kPagCommit | dos::kObjTile), 0u);
  const auto* bytes = static_cast<const unsigned char*>(memory);
  EXPECT_EQ(bytes[0], 0);
  EXPECT_EQ(bytes[65535], 0);
  EXPECT_EQ(DosFreeMem(memory), 0u);
  EXPECT_EQ(DosFreeMem(memory), dos::kErrorInvalidAddress);
}

TEST(Memory, FreeingWhatWasNeverAllocatedFails) {
  int local = 0;
  EXPECT_EQ(DosFreeMem(nullptr), dos::kErrorInvalidAddress);
  EXPECT_EQ(DosFreeMem(&local), dos::kErrorInvalidAddress);
  void* memory = nullptr;
  EXPECT_EQ(DosAllocMem(&memory, 0, dos::kPagRead | dos::kPagWrite | dos::kPagCommit), dos::kErrorInvalidParameter);
}

TEST(Address1616, ConvertsBackToTheSameAddressWithItsOffset) {
  unsigned char block[192] = {};
  const ULONG tiled = dos::DosFlatTo1616(block);
  EXPECT_NE(tiled >> 16, 0u);
  EXPECT_EQ(tiled & 0xFFFF, 0u);
  EXPECT_EQ(dos::DosFlatTo1616(block), tiled);
  EXPECT_EQ(dos::Dos1616ToFlat(tiled), block);
  EXPECT_EQ(dos::Dos1616ToFlat(tiled + 8), block + 8);
  EXPECT_EQ(dos::Dos1616ToFlat(0), nullptr);
  EXPECT_EQ(dos::Dos1616ToFlat(0xFFFF0000u), nullptr);
}

}  // namespace
