/*
 * These tests follow a handle from DosOpen through reading, writing and device control to
 * DosClose, on files in a TempDir and on a device registered by the test. The helper Open supplies
 * the arguments that do not vary, which leaves the open flags and the access and sharing mode to
 * each test. Sharing is checked from a forked process, since it has to hold beyond the process
 * that owns the handle.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "TempDir.h"
#include "doscalls/devices.h"
#include "doscalls/files.h"

namespace {

constexpr ULONG kOpenOrCreate = dos::kOpenActionOpenIfExists | dos::kOpenActionCreateIfNew;

// The action that DosOpen reports is dropped; size 0 and normal attributes are used throughout.
APIRET Open(const std::string& path, HFILE* handle, ULONG flags, ULONG mode) {
  ULONG action = 0;
  return DosOpen(path.c_str(), handle, &action, 0, dos::kFileNormal, flags, mode, nullptr);
}

TEST(DosOpen, FlagsDecideWhetherAMissingOrExistingFileOpens) {
  TempDir dir;
  HFILE file = 0;
  EXPECT_EQ(Open(dir / "a", &file, dos::kOpenActionOpenIfExists, dos::kOpenAccessReadOnly), dos::kErrorFileNotFound);
  ASSERT_EQ(Open(dir / "a", &file, kOpenOrCreate, dos::kOpenAccessReadWrite | dos::kOpenShareDenyNone), 0u);
  ULONG written = 0;
  ASSERT_EQ(DosWrite(file, "hello", 5, &written), 0u);
  EXPECT_EQ(written, 5u);
  EXPECT_EQ(DosClose(file), 0u);
  // The handle is given up by the first close, so a second one is an error and not a silent
  // success.
  EXPECT_EQ(DosClose(file), dos::kErrorInvalidHandle);
  EXPECT_EQ(Open(dir / "a", &file, dos::kOpenActionFailIfExists | dos::kOpenActionCreateIfNew,
                 dos::kOpenAccessReadOnly),
            dos::kErrorOpenFailed);
  // The refused open must not have truncated or replaced the file.
  EXPECT_EQ(ReadFile(dir / "a"), "hello");
}

TEST(DosOpen, FindsAFileWhoseNameDiffersOnlyInLetterCase) {
  TempDir dir;
  dir.write("info.log", "toc");
  EXPECT_EQ(dos::DosResolvePath(dir / "Info.log"), dir / "info.log");
  // With no match in any letter case the path comes back unchanged, so a new file gets the name as
  // it was asked for.
  EXPECT_EQ(dos::DosResolvePath(dir / "other.log"), dir / "other.log");
  HFILE file = 0;
  ASSERT_EQ(Open(dir / "INFO.LOG", &file, dos::kOpenActionOpenIfExists, dos::kOpenAccessReadOnly), 0u);
  char buffer[8] = {};
  ULONG read = 0;
  ASSERT_EQ(DosRead(file, buffer, sizeof buffer, &read), 0u);
  // The string is built from the count read, 3 of the 8 bytes asked for, as the data has no
  // terminator of its own.
  EXPECT_EQ(std::string(buffer, read), "toc");
  DosClose(file);
}

// The kernel lets root write whatever the permission bits say, so for root the refusal has to come
// from a look at the mode itself.
TEST(DosOpen, WriteAccessToAReadOnlyFileIsDeniedEvenForRoot) {
  TempDir dir;
  dir.write("ro", "x");
  chmod((dir / "ro").c_str(), 0444);
  HFILE file = 0;
  EXPECT_EQ(Open(dir / "ro", &file, dos::kOpenActionOpenIfExists, dos::kOpenAccessReadWrite), dos::kErrorAccessDenied);
  ASSERT_EQ(Open(dir / "ro", &file, dos::kOpenActionOpenIfExists, dos::kOpenAccessReadOnly), 0u);
  DosClose(file);
}

// Runs an open of path in another process and returns its result.
APIRET OpenInChild(const std::string& path, ULONG mode) {
  const pid_t child = fork();
  if (child == 0) {
    HFILE file = 0;
    // The result travels as the exit status, which carries 8 bits, so it has to stay below 256.
    // _exit ends the child at once, without running the exit handlers or flushing the buffers it
    // inherited from the test program.
    _exit(static_cast<int>(Open(path, &file, dos::kOpenActionOpenIfExists, mode)));
  }
  int status = 0;
  waitpid(child, &status, 0);
  return static_cast<APIRET>(WEXITSTATUS(status));
}

TEST(DosOpen, DenyReadWriteIsExclusiveAcrossProcesses) {
  TempDir dir;
  dir.write("f", "");
  HFILE file = 0;
  ASSERT_EQ(Open(dir / "f", &file, dos::kOpenActionOpenIfExists,
                 dos::kOpenAccessReadWrite | dos::kOpenShareDenyReadWrite),
            0u);
  EXPECT_EQ(OpenInChild(dir / "f", dos::kOpenAccessReadOnly | dos::kOpenShareDenyNone), dos::kErrorSharingViolation);
  DosClose(file);
  // The child asks for exclusive use itself, which can succeed only if the close gave up the
  // parent's claim.
  EXPECT_EQ(OpenInChild(dir / "f", dos::kOpenAccessReadOnly | dos::kOpenShareDenyReadWrite), 0u);
}

// Answers an ioctl of category 0x92 with its own parameters, the first byte replaced by the
// function number, so a test can see that both arrived. Parameters {0, 7, 8} with function 4 give
// {4, 7, 8}. Other categories are refused.
class EchoDevice : public dos::Device {
 public:
  explicit EchoDevice(int* closes) : closes_(closes) {}
  APIRET close() override {
    ++*closes_;
    return 0;
  }
  APIRET ioctl(ULONG category, ULONG function, void* parameters, ULONG, ULONG* parametersLength, void* data, ULONG,
               ULONG* dataLength) override {
    if (category != 0x92) return dos::kErrorInvalidFunction;
    std::memcpy(data, parameters, *parametersLength);
    *dataLength = *parametersLength;
    static_cast<unsigned char*>(data)[0] = static_cast<unsigned char>(function);
    return 0;
  }

 private:
  // Points to the test's counter, which must outlive the device; the count can then still be read
  // once the handle is closed.
  int* closes_;
};

TEST(DosDevIOCtl, ReachesTheRegisteredDeviceByNameInAnyCase) {
  int closes = 0;
  bool held = false;
  dos::RegisterDevice("echo$", [&](ULONG, APIRET* result) -> std::unique_ptr<dos::Device> {
    if (held) {
      *result = dos::kErrorSharingViolation;
      return nullptr;
    }
    // Never reset, so the factory hands out one device and refuses later opens. The second open
    // below thus shows that the factory's own error code reaches the caller of DosOpen.
    held = true;
    return std::make_unique<EchoDevice>(&closes);
  });
  HFILE device = 0;
  ASSERT_EQ(Open("ECHO$", &device, dos::kOpenActionOpenIfExists, dos::kOpenAccessReadWrite), 0u);
  HFILE second = 0;
  EXPECT_EQ(Open("echo$", &second, dos::kOpenActionOpenIfExists, dos::kOpenAccessReadWrite),
            dos::kErrorSharingViolation);
  unsigned char parameters[3] = {0, 7, 8};
  unsigned char data[3] = {};
  ULONG parametersLength = 3, dataLength = 0;
  ASSERT_EQ(DosDevIOCtl(device, 0x92, 4, parameters, 3, &parametersLength, data, 3, &dataLength), 0u);
  EXPECT_EQ(dataLength, 3u);
  EXPECT_EQ(data[0], 4);
  EXPECT_EQ(data[2], 8);
  EXPECT_EQ(DosDevIOCtl(device, 0x80, 4, parameters, 3, &parametersLength, data, 3, &dataLength),
            dos::kErrorInvalidFunction);
  EXPECT_EQ(DosClose(device), 0u);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(DosDevIOCtl(device, 0x92, 4, parameters, 3, &parametersLength, data, 3, &dataLength),
            dos::kErrorInvalidHandle);
  // The factory refers to this test's local variables, so it has to be gone before they are.
  dos::UnregisterDevice("echo$");
  EXPECT_EQ(Open("echo$", &device, dos::kOpenActionOpenIfExists, dos::kOpenAccessReadWrite), dos::kErrorFileNotFound);
}

TEST(DosDevIOCtl, AFileHandleIsNoDevice) {
  TempDir dir;
  dir.write("f", "");
  HFILE file = 0;
  ASSERT_EQ(Open(dir / "f", &file, dos::kOpenActionOpenIfExists, dos::kOpenAccessReadOnly), 0u);
  ULONG length = 0;
  // The handle is valid and open, but it belongs to a file, so the call is refused as for an
  // unknown handle.
  EXPECT_EQ(DosDevIOCtl(file, 0x92, 2, nullptr, 0, &length, nullptr, 0, &length), dos::kErrorInvalidHandle);
  DosClose(file);
}

}  // namespace
