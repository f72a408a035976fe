// Module FileUtils: the program directory, removal of a directory tree, and
// playing times as text.
#pragma once

#include <cstdint>
#include <string>

// The directory of the program file, always ending with "/".
std::string GetProgramDir();

// Removes dir with everything below it, hidden entries included; every
// entry with the directory attribute is descended into. Failures are not
// reported: what cannot be deleted (a read-only file) stays, with the
// directories above it. Symbolic links are removed themselves, never
// followed. "/" is emptied but never removed itself; an empty dir does
// nothing. Paths are never cut, however long.
void DeleteTree(const std::string& dir);

// DeleteTree for a tree that the program made itself (the staging
// directory): read-only entries go too, their attribute cleared first.
void DeleteOwnTree(const std::string& dir);

// Whether a directory search finds name: a file or a directory of that
// name (letter case ignored), or anything that a pattern with wildcards
// matches.
bool FileExists(const std::string& name);

// ms as MM:SS:CC (minutes, seconds, hundredths cut, each at least two digits).
std::string FormatMilliseconds(std::uint32_t ms);

void FileUtilsInit();
