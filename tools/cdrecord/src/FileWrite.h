// Writing a whole buffer to a descriptor, as one step that either is done or
// throws.
#pragma once

#include <cstddef>
#include <string>

namespace cdrecord {

// Writes every byte, again after a signal. Throws RecorderError with failure
// and the system's reason.
void WriteAll(int fd, const void* data, std::size_t size, const std::string& failure);

}  // namespace cdrecord
