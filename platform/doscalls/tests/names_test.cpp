// A name with a NUL byte inside is refused whole by every call that takes a
// name: cut at the NUL it would name the file in front of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "TempDir.h"
#include "doscalls/files.h"
#include "doscalls/find.h"
#include "doscalls/modules.h"

namespace {

using namespace std::string_literals;

// What is in the directory: relative path -> content ("<dir>" for a directory).
std::map<std::string, std::string> Contents(const TempDir& dir) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
    const std::string name = std::filesystem::relative(entry.path(), dir.path()).string();
    contents[name] = entry.is_directory() ? "<dir>" : ReadFile(entry.path().string());
  }
  return contents;
}

struct NulCase {
  const char* name;
  // Makes the call on the fixture; its result.
  std::function<APIRET(const TempDir&)> call;
};

void PrintTo(const NulCase& nulCase, std::ostream* out) { *out << nulCase.name; }

class NulNameTest : public ::testing::TestWithParam<NulCase> {
 protected:
  void SetUp() override {
    dir.write("victim", "the user's file");
    dir.write("tree/inner", "below");
    std::filesystem::create_directory(dir / "empty");
  }
  TempDir dir;
};

TEST_P(NulNameTest, IsRefusedAsAnInvalidNameAndTouchesNothing) {
  const auto before = Contents(dir);
  EXPECT_EQ(GetParam().call(dir), dos::kErrorInvalidName);
  EXPECT_EQ(Contents(dir), before);
}

APIRET OpenReplacing(const std::string& name) {
  HFILE handle = 0;
  ULONG action = 0;
  return DosOpen(name, &handle, &action, 0, dos::kFileNormal,
                 dos::kOpenActionReplaceIfExists | dos::kOpenActionCreateIfNew,
                 dos::kOpenAccessReadWrite | dos::kOpenShareDenyNone, nullptr);
}

APIRET FindFirst(const std::string& pattern) {
  HDIR search = dos::kHdirCreate;
  DosFindEntry entry;
  const APIRET result = DosFindFirst(pattern, &search, 0x37, &entry);
  if (search != dos::kHdirCreate) DosFindClose(search);
  return result;
}

INSTANTIATE_TEST_SUITE_P(
    Calls, NulNameTest,
    ::testing::Values(
        NulCase{"DeleteCutBeforeTheImageName",
                [](const TempDir& d) { return DosDelete(d / "victim" + "\0/image.raw"s); }},
        NulCase{"DeleteDirCutBeforeASubdirectory",
                [](const TempDir& d) { return DosDeleteDir(d / "empty" + "\0/image"s); }},
        NulCase{"OpenThatWouldTruncate",
                [](const TempDir& d) { return OpenReplacing(d / "victim" + "\0.new"s); }},
        NulCase{"FindFirstCutBeforeTheWildcard",
                [](const TempDir& d) { return FindFirst(d / "tree" + "\0/*"s); }},
        NulCase{"CopySource", [](const TempDir& d) { return DosCopy(d / "tree" + "\0x"s, d / "copy", 1); }},
        NulCase{"CopyTargetOverAFile",
                [](const TempDir& d) { return DosCopy(d / "tree/inner", d / "victim" + "\0x"s, 1); }},
        NulCase{"LoadModule",
                [](const TempDir&) {
                  HMODULE module = 0;
                  return DosLoadModule(nullptr, 0, "OrdinalFixture.DLL\0x"s, &module);
                }}),
    [](const ::testing::TestParamInfo<NulCase>& param) { return std::string(param.param.name); });

TEST(NulName, TheSameNameWithoutItsTailIsServed) {
  TempDir dir;
  dir.write("victim", "x");
  // What a cut name would have done: shows that the refusal above matters.
  EXPECT_EQ(DosDelete(dir / "victim"), dos::kNoError);
  EXPECT_EQ(DosDelete(""), dos::kErrorInvalidParameter);
}

}  // namespace
