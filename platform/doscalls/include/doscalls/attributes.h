// Setting a file's attributes (files.h says how they map onto the file's
// mode and name).
#pragma once

#include <string_view>

#include "doscalls/types.h"

// Sets or clears the read-only attribute of a file or directory: the
// owner's write permission, nothing else of the mode. The other attribute
// bits follow from the entry itself and are ignored. A symbolic link is left
// as it is (links have no mode of their own). Results: 0;
// kErrorFileNotFound; kErrorAccessDenied when the mode cannot be changed;
// kErrorInvalidName for a name that holds a NUL byte; kErrorInvalidParameter.
APIRET DosSetFileAttributes(std::string_view name, ULONG attributes);
