// Opening, reading, writing and closing files and named devices.
//
// Names are resolved as on a file system that ignores letter case: when the
// exact spelling of the last path component does not exist but another
// spelling of it does, that entry is the one meant (DosResolvePath).
//
// Sharing: an open that denies read and write to others is exclusive, also
// across processes (an advisory lock on the file, or the device's own rule);
// every other sharing mode coexists with other non-exclusive opens.
//
// Every name is taken whole: one that holds a NUL byte is refused with
// kErrorInvalidName before anything is touched (the same holds for the
// names of find.h and modules.h).
#pragma once

#include <string>
#include <string_view>

#include "doscalls/types.h"

namespace dos {

// Open flags (what to do when the file exists / does not exist).
inline constexpr ULONG kOpenActionFailIfExists = 0x0000;
inline constexpr ULONG kOpenActionOpenIfExists = 0x0001;
inline constexpr ULONG kOpenActionReplaceIfExists = 0x0002;
inline constexpr ULONG kOpenActionFailIfNew = 0x0000;
inline constexpr ULONG kOpenActionCreateIfNew = 0x0010;

// Open mode: access in the low bits, sharing in bits 4 to 6.
inline constexpr ULONG kOpenAccessReadOnly = 0x0000;
inline constexpr ULONG kOpenAccessWriteOnly = 0x0001;
inline constexpr ULONG kOpenAccessReadWrite = 0x0002;
inline constexpr ULONG kOpenShareDenyReadWrite = 0x0010;
inline constexpr ULONG kOpenShareDenyWrite = 0x0020;
inline constexpr ULONG kOpenShareDenyRead = 0x0030;
inline constexpr ULONG kOpenShareDenyNone = 0x0040;

// File attributes (also used by the directory search, find.h).
//   read-only: the owner has no write permission in the file's mode
//              (decided from the mode, so it holds for root too)
//   hidden:    the name begins with "."
//   system:    neither a regular file nor a directory (symbolic links,
//              devices, sockets, pipes); such entries are never descended into
//   directory: a directory (not a symbolic link to one)
//   archive:   a regular file
inline constexpr ULONG kFileNormal = 0x00;
inline constexpr ULONG kFileReadOnly = 0x01;
inline constexpr ULONG kFileHidden = 0x02;
inline constexpr ULONG kFileSystem = 0x04;
inline constexpr ULONG kFileDirectory = 0x10;
inline constexpr ULONG kFileArchived = 0x20;

// Action reported by DosOpen.
inline constexpr ULONG kFileExisted = 1;
inline constexpr ULONG kFileCreated = 2;
inline constexpr ULONG kFileTruncated = 3;

// Returns the existing spelling of path when only its letter case differs
// from an existing entry (last component only); otherwise path unchanged.
std::string DosResolvePath(const std::string& path);

}  // namespace dos

// Opens a file or a named device (devices.h). size is the initial size of a
// created file (ignored), attribute the attribute of a created file, eaBuffer
// must be null. Results: 0; kErrorFileNotFound / kErrorPathNotFound /
// kErrorOpenFailed when the flags refuse the file's existence or absence;
// kErrorAccessDenied (write access to a read-only file); kErrorSharingViolation;
// kErrorInvalidName; kErrorInvalidParameter (an empty name among others).
APIRET DosOpen(std::string_view name, HFILE* handle, ULONG* action, ULONG size, ULONG attribute,
               ULONG openFlags, ULONG openMode, void* eaBuffer);
APIRET DosClose(HFILE handle);
APIRET DosRead(HFILE handle, void* buffer, ULONG length, ULONG* bytesRead);
APIRET DosWrite(HFILE handle, const void* buffer, ULONG length, ULONG* bytesWritten);
