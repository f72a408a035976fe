/*
 * Two tables check how dos::ResultFromErrno turns an errno value into a result code and how
 * dos::ResultReason puts a result code into words. Each row becomes a test of its own through the
 * parameterised classes, so a wrong mapping is reported under its row's name.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "CaseName.h"
#include "doscalls/errors.h"

namespace {

struct ErrnoCase {
  const char* name;
  int error;
  // The fallback handed in by the caller, returned when the errno value has no code of its own.
  APIRET otherwise;
  APIRET expected;
};

class ResultFromErrno : public ::testing::TestWithParam<ErrnoCase> {};

TEST_P(ResultFromErrno, NamesTheReason) {
  EXPECT_EQ(dos::ResultFromErrno(GetParam().error, GetParam().otherwise), GetParam().expected);
}

// In the first ten rows the fallback differs from the expected code, so the result must come from
// the mapping. EIO appears with two fallbacks and yields each in turn, and EFBIG likewise falls
// through to the one given.
const ErrnoCase kErrnoCases[] = {
    {"NoSpace", ENOSPC, dos::kErrorWriteFault, dos::kErrorDiskFull},
    {"QuotaUsedUp", EDQUOT, dos::kErrorWriteFault, dos::kErrorDiskFull},
    {"NoPermission", EACCES, dos::kErrorReadFault, dos::kErrorAccessDenied},
    {"NotPermitted", EPERM, dos::kErrorWriteFault, dos::kErrorAccessDenied},
    {"Missing", ENOENT, dos::kErrorReadFault, dos::kErrorFileNotFound},
    {"NotADirectory", ENOTDIR, dos::kErrorReadFault, dos::kErrorPathNotFound},
    {"ReadOnlyFileSystem", EROFS, dos::kErrorWriteFault, dos::kErrorWriteProtect},
    {"TooManyOpen", EMFILE, dos::kErrorReadFault, dos::kErrorTooManyOpenFiles},
    {"NameTooLong", ENAMETOOLONG, dos::kErrorWriteFault, dos::kErrorFilenameExcedRange},
    {"Exists", EEXIST, dos::kErrorWriteFault, dos::kErrorFileExists},
    {"IoErrorWhileReading", EIO, dos::kErrorReadFault, dos::kErrorReadFault},
    {"IoErrorWhileWriting", EIO, dos::kErrorWriteFault, dos::kErrorWriteFault},
    {"FileTooLarge", EFBIG, dos::kErrorWriteFault, dos::kErrorWriteFault},
};
INSTANTIATE_TEST_SUITE_P(Table, ResultFromErrno, ::testing::ValuesIn(kErrnoCases),
                         CaseName<ErrnoCase>);

struct ReasonCase {
  const char* name;
  APIRET code;
  const char* reason;
};

class ResultReason : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(ResultReason, IsAShortText) { EXPECT_EQ(dos::ResultReason(GetParam().code), GetParam().reason); }

// A code without a text of its own, such as 4242, is reported by its number.
const ReasonCase kReasonCases[] = {
    {"DiskFull", dos::kErrorDiskFull, "the disk is full"},
    {"FileNotFound", dos::kErrorFileNotFound, "the file was not found"},
    {"PathNotFound", dos::kErrorPathNotFound, "the path was not found"},
    {"AccessDenied", dos::kErrorAccessDenied, "access was denied"},
    {"ReadFault", dos::kErrorReadFault, "the disk could not be read"},
    {"WriteFault", dos::kErrorWriteFault, "the disk could not be written"},
    {"CopyIntoItself", dos::kErrorDirectory, "the target lies inside the source directory"},
    {"Unknown", 4242, "error 4242"},
};
INSTANTIATE_TEST_SUITE_P(Table, ResultReason, ::testing::ValuesIn(kReasonCases),
                         CaseName<ReasonCase>);

}  // namespace
