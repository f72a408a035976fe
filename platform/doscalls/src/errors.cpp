/*
 * Turns errno values into result codes, and result codes into short phrases, by scanning two
 * constant tables from the top. Neither lookup reports a failure: an unlisted errno gives the code
 * its caller chose, and an unlisted result code gives a text with its number.
 */
#include "doscalls/errors.h"

#include <cerrno>
#include <iterator>

namespace {

struct ErrnoCode {
  int error;
  APIRET code;
};

// Several errno values share a code, so the mapping cannot be reversed: ENOSPC and EDQUOT both
// give 112. ENOENT gives 2 even where a directory is missing; openParent in the copy code
// therefore tests for it before calling ResultFromErrno.
constexpr ErrnoCode kErrnoCodes[] = {
    {ENOENT, dos::kErrorFileNotFound},
    {ENOTDIR, dos::kErrorPathNotFound},
    {ELOOP, dos::kErrorPathNotFound},
    {EACCES, dos::kErrorAccessDenied},
    {EPERM, dos::kErrorAccessDenied},
    {EISDIR, dos::kErrorAccessDenied},
    {EEXIST, dos::kErrorFileExists},
    {ENOTEMPTY, dos::kErrorAccessDenied},
    {EROFS, dos::kErrorWriteProtect},
    {ENOSPC, dos::kErrorDiskFull},
    {EDQUOT, dos::kErrorDiskFull},
    {ENAMETOOLONG, dos::kErrorFilenameExcedRange},
    {EMFILE, dos::kErrorTooManyOpenFiles},
    {ENFILE, dos::kErrorTooManyOpenFiles},
    {ENOMEM, dos::kErrorNotEnoughMemory},
};

struct CodeReason {
  APIRET code;
  const char* reason;
};

// Holds a row for each code in types.h; a code added there needs one here to get more than its
// number.
constexpr CodeReason kReasons[] = {
    {dos::kNoError, "no error"},
    {dos::kErrorInvalidFunction, "the device does not know the request"},
    {dos::kErrorFileNotFound, "the file was not found"},
    {dos::kErrorPathNotFound, "the path was not found"},
    {dos::kErrorTooManyOpenFiles, "too many files are open"},
    {dos::kErrorAccessDenied, "access was denied"},
    {dos::kErrorInvalidHandle, "the handle is not valid"},
    {dos::kErrorNotEnoughMemory, "there is not enough memory"},
    {dos::kErrorNoMoreFiles, "there are no more files"},
    {dos::kErrorWriteProtect, "the disk is write-protected"},
    {dos::kErrorWriteFault, "the disk could not be written"},
    {dos::kErrorReadFault, "the disk could not be read"},
    {dos::kErrorSharingViolation, "the file is in use"},
    {dos::kErrorFileExists, "the file exists"},
    {dos::kErrorInvalidParameter, "a parameter is not valid"},
    {dos::kErrorInterrupt, "the wait was interrupted"},
    {dos::kErrorOpenFailed, "the file could not be opened"},
    {dos::kErrorBufferOverflow, "the buffer is too small"},
    {dos::kErrorDiskFull, "the disk is full"},
    {dos::kErrorInvalidName, "the name is not valid"},
    {dos::kErrorModNotFound, "the module was not found"},
    {dos::kErrorProcNotFound, "the entry point was not found"},
    {dos::kErrorInvalidOrdinal, "the ordinal is not valid"},
    {dos::kErrorFilenameExcedRange, "the name is too long"},
    {dos::kErrorDirectory, "the target lies inside the source directory"},
    {dos::kErrorSmgSessionNotFound, "the session was not found"},
    {dos::kErrorSmgInvalidSessionId, "the session id is not valid"},
    {dos::kErrorSmgStartInBackground, "the session was started in the background"},
    {dos::kErrorInvalidAddress, "the address is not valid"},
    {dos::kErrorTimeout, "the wait timed out"},
};

}  // namespace

// The error comes in as an argument, so a caller can save errno before another call overwrites it.
// EIO has no row: with kErrorReadFault as otherwise it gives 30, with kErrorWriteFault 29.
APIRET dos::ResultFromErrno(int error, APIRET otherwise) {
  for (const ErrnoCode& entry : kErrnoCodes) {
    if (entry.error == error) return entry.code;
  }
  return otherwise;
}

std::string dos::ResultReason(APIRET code) {
  for (const CodeReason& entry : kReasons) {
    if (entry.code == code) return entry.reason;
  }
  // For example, 5000 has no row and gives "error 5000".
  return "error " + std::to_string(code);
}
