// Writing a whole file so that a failure midway keeps the old contents.
#pragma once

#include <string>

namespace spcc {

// Gives path the bytes of contents. The text goes to a new file beside path
// that then replaces it, keeping the old file's permissions; where no file
// can be made beside it, or path is a symbolic link, path is rewritten in
// place. Returns false when the contents could not be stored.
bool ReplaceFileContents(const std::string& path, const std::string& contents);

}  // namespace spcc
