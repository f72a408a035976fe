// Basic types and result codes of the control-program layer.
//
// Every call returns an APIRET: 0 on success, otherwise one of the codes
// below. The numbers follow the control-program convention that callers of
// this layer rely on (18 ends a directory search, 457 is a session started
// in the background).
#pragma once

#include <cstdint>

using APIRET = std::uint32_t;
using ULONG = std::uint32_t;
using LONG = std::int32_t;
using USHORT = std::uint16_t;
using HFILE = std::uint32_t;
using HEV = std::uint32_t;
using HDIR = std::uint32_t;
using HMODULE = std::uint32_t;
using PID = std::uint32_t;
using PFN = void (*)();

namespace dos {

inline constexpr APIRET kNoError = 0;
inline constexpr APIRET kErrorFileNotFound = 2;
inline constexpr APIRET kErrorPathNotFound = 3;
inline constexpr APIRET kErrorTooManyOpenFiles = 4;
inline constexpr APIRET kErrorAccessDenied = 5;    // also: read-only file, non-empty directory
inline constexpr APIRET kErrorInvalidHandle = 6;
inline constexpr APIRET kErrorNotEnoughMemory = 8;
inline constexpr APIRET kErrorNoMoreFiles = 18;
inline constexpr APIRET kErrorWriteProtect = 19;   // a read-only file system
inline constexpr APIRET kErrorWriteFault = 29;
inline constexpr APIRET kErrorReadFault = 30;
inline constexpr APIRET kErrorSharingViolation = 32;
inline constexpr APIRET kErrorFileExists = 80;
inline constexpr APIRET kErrorInvalidParameter = 87;
inline constexpr APIRET kErrorInterrupt = 95;      // an event-semaphore wait was interrupted
inline constexpr APIRET kErrorOpenFailed = 110;
inline constexpr APIRET kErrorBufferOverflow = 111;
inline constexpr APIRET kErrorDiskFull = 112;      // no space or no inode left, or the quota is used up
inline constexpr APIRET kErrorInvalidName = 123;
inline constexpr APIRET kErrorModNotFound = 126;
inline constexpr APIRET kErrorProcNotFound = 127;
inline constexpr APIRET kErrorInvalidOrdinal = 182;
inline constexpr APIRET kErrorFilenameExcedRange = 206;  // a name or path too long
inline constexpr APIRET kErrorDirectory = 267;     // a directory copy whose target lies inside its source
inline constexpr APIRET kErrorInvalidFunction = 1;  // a device does not know the I/O control request
inline constexpr APIRET kErrorSmgSessionNotFound = 369;
inline constexpr APIRET kErrorSmgInvalidSessionId = 371;
inline constexpr APIRET kErrorSmgStartInBackground = 457;
inline constexpr APIRET kErrorInvalidAddress = 487;
inline constexpr APIRET kErrorTimeout = 640;

// The path separator of this platform. Code that appends a separator to a
// directory appends this one.
inline constexpr char kPathSeparator = '/';

}  // namespace dos
