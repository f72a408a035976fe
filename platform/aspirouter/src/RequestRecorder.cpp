/*
 * Appends raw request blocks to a file for tests; a failure is reported on stderr and does not
 * stop the router.
 */
#include "RequestRecorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "aspirouter/RequestBlock.h"

namespace aspirouter {

RequestRecorder::RequestRecorder() {
  const char* path = std::getenv(kRecordFileVariable);
  // Unset or empty leaves file_ at -1, which turns record and the destructor into no-ops.
  if (!path || !*path) return;
  file_ = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (file_ < 0)
    std::fprintf(stderr, "aspirou$: request record file %s cannot be opened: %s\n", path,
                 std::strerror(errno));
}

RequestRecorder::~RequestRecorder() {
  if (file_ >= 0) ::close(file_);
}

void RequestRecorder::record(const std::uint8_t* block) {
  if (file_ < 0) return;
  if (::write(file_, block, kRequestBlockSize) != static_cast<ssize_t>(kRequestBlockSize))
    std::fprintf(stderr, "aspirou$: a request block could not be recorded: %s\n",
                 std::strerror(errno));
}

}  // namespace aspirouter
