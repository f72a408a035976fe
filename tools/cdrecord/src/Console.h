// The recorder's output: everything goes to standard output, which the
// front-end redirects into its log. Lines end with CR LF, so that each is one
// entry of the log window; progress lines end with a lone CR and are flushed
// at once, so that the job watcher sees the latest.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace cdrecord {

class Console {
 public:
  explicit Console(std::FILE* out = stdout) : out_(out) {}
  void line(const std::string& text);
  void progress(const std::string& text);
  // An error: the line with the program's name in front.
  void error(const std::string& text);

 private:
  std::FILE* out_;
};

// "Track 01:    3 of   10 MB written." (total known) or
// "Track 01:    3 MB written." (a track from standard input).
std::string ProgressText(int track, std::uint64_t writtenBytes, std::uint64_t totalBytes, bool totalKnown);

// "Track 01:    3 MB received.": a track being read whole before writing.
std::string ReceivedText(int track, std::uint64_t receivedBytes);

}  // namespace cdrecord
