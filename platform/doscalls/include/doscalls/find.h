// Directory search, deletion and copying.
//
// Attributes as in files.h. A search returns every entry whose name matches
// the pattern's last component ("*" and "?", letter case ignored; "*"
// matches names that begin with "." too, "." and ".." included). Entries
// that are hidden, system or directories are returned only when the
// attribute mask holds that attribute; read-only and archive never filter.
#pragma once

#include <string>
#include <string_view>

#include "doscalls/types.h"

namespace dos {
inline constexpr HDIR kHdirCreate = 0xFFFFFFFFu;
inline constexpr ULONG kDcpyExisting = 0x01;  // replace files that exist in the target
inline constexpr ULONG kDcpyAppend = 0x02;    // append to an existing target file
inline constexpr ULONG kDcpyFailEas = 0x04;   // fail when extended attributes cannot be kept
}  // namespace dos

struct DosFindEntry {
  ULONG attributes = 0;
  unsigned long long size = 0;
  std::string name;  // the entry's name, without its directory
};

// Starts a search; *dir must be kHdirCreate and receives the search handle
// (also on kErrorNoMoreFiles, so that DosFindClose can be called).
// Results: 0 with the first entry; kErrorNoMoreFiles when nothing matches;
// kErrorPathNotFound when the directory does not exist or cannot be read;
// kErrorInvalidName for a pattern that holds a NUL byte.
APIRET DosFindFirst(std::string_view pattern, HDIR* dir, ULONG attributeMask, DosFindEntry* entry);
// Next entry; kErrorNoMoreFiles at the end.
APIRET DosFindNext(HDIR dir, DosFindEntry* entry);
APIRET DosFindClose(HDIR dir);

// Deletes a file (a symbolic link itself, never what it points to).
// Results: 0; kErrorFileNotFound; kErrorAccessDenied for a directory or a
// read-only file; kErrorInvalidName for a name that holds a NUL byte.
APIRET DosDelete(std::string_view name);
// Removes an empty directory. kErrorAccessDenied when it is not empty or
// not a directory, kErrorPathNotFound when it does not exist,
// kErrorInvalidName for a name that holds a NUL byte.
APIRET DosDeleteDir(std::string_view name);

// Copies a file, or a directory with everything below it, to target.
// A directory is merged into target, which is created (with its parents)
// when missing; files that exist in the target are replaced only with
// kDcpyExisting (else kErrorFileExists / kErrorAccessDenied). Symbolic
// links are copied as links. Permissions and modification times are kept.
// The copy goes on after a failed entry and returns the first error.
// kErrorInvalidName when either name holds a NUL byte (nothing is copied).
APIRET DosCopy(std::string_view source, std::string_view target, ULONG options);

namespace dos {
// The full path of the running program file.
std::string DosProgramPath();
}  // namespace dos
