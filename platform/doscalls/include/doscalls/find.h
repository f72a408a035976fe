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

// Copies a file, or a directory with everything below it, to target, as
// cp -a does: contents, modes, owner and group where the copier may set
// them, access and modification times; symbolic links as links, never
// followed; FIFOs, sockets and devices made anew, never opened. Extended
// attributes, ACLs and hard links among the copied files are not kept.
// A source that names a directory, also through a symbolic link, is merged into target, which is created (with
// its parents) when missing. An entry that exists in the target is
// replaced (removed and made anew, never written through) only with
// kDcpyExisting, else kErrorFileExists; a directory is never replaced by a
// non-directory (kErrorAccessDenied). kDcpyAppend appends a file to an
// existing regular file. The copy stops at the first failure and returns
// its code, so 0 means that everything was copied:
//   kErrorFileNotFound (2)   the source, or an entry below it, is missing
//   kErrorPathNotFound (3)   a directory on the way does not exist
//   kErrorAccessDenied (5)   a file or directory cannot be read or written
//   kErrorDirectory (267)    the target is the source or lies inside it
//   kErrorDiskFull (112)     no room left on the target
//   kErrorReadFault (30) / kErrorWriteFault (29)   an I/O error of that side
// and the other codes of ResultFromErrno (errors.h); ResultReason gives the
// text for a log line. On failure the target keeps what was copied so far.
// Runs on the calling thread and returns when done.
// kErrorInvalidName when either name holds a NUL byte (nothing is copied).
APIRET DosCopy(std::string_view source, std::string_view target, ULONG options);

namespace dos {
// The full path of the running program file.
std::string DosProgramPath();
}  // namespace dos
