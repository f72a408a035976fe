#include <gtest/gtest.h>

#include "doscalls/modules.h"

namespace {

using IntFunction = int (*)();

int Call(PFN entry) { return reinterpret_cast<IntFunction>(entry)(); }

TEST(DosLoadModule, LoadsNameDllAsLibNameSoAndBindsByOrdinal) {
  HMODULE module = 0;
  char failName[256] = {};
  ASSERT_EQ(DosLoadModule(failName, sizeof failName, "OrdinalFixture.DLL", &module), 0u);
  EXPECT_GE(module, 32u);
  PFN entry = nullptr;
  ASSERT_EQ(DosQueryProcAddr(module, 1, "", &entry), 0u);
  EXPECT_EQ(Call(entry), 11);
  ASSERT_EQ(DosQueryProcAddr(module, 3, nullptr, &entry), 0u);
  EXPECT_EQ(Call(entry), 33);
  EXPECT_EQ(DosQueryProcAddr(module, 2, "", &entry), dos::kErrorInvalidOrdinal);
  EXPECT_EQ(DosQueryProcAddr(module, 6, "", &entry), dos::kErrorInvalidOrdinal);
  ASSERT_EQ(DosQueryProcAddr(module, 0, "NamedEntry", &entry), 0u);
  EXPECT_EQ(Call(entry), 42);
  EXPECT_EQ(DosQueryProcAddr(module, 0, "Missing", &entry), dos::kErrorProcNotFound);
  EXPECT_EQ(DosFreeModule(module), 0u);
  EXPECT_EQ(DosQueryProcAddr(module, 1, "", &entry), dos::kErrorInvalidHandle);
}

TEST(DosLoadModule, AMissingModuleFailsAndNamesItself) {
  HMODULE module = 0;
  char failName[256] = {};
  EXPECT_EQ(DosLoadModule(failName, sizeof failName, "NoSuchModule.DLL", &module), dos::kErrorModNotFound);
  EXPECT_STREQ(failName, "NoSuchModule.DLL");
  PFN entry = nullptr;
  EXPECT_EQ(DosQueryProcAddr(0, 1, "", &entry), dos::kErrorInvalidHandle);
}

}  // namespace
