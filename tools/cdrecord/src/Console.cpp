/*
 * Writes the log lines and the progress texts, and builds those texts from byte counts. Each write
 * is flushed, since output redirected to a file or pipe would otherwise wait in the buffer.
 */
#include "Console.h"

#include <cstdint>

namespace cdrecord {

void Console::line(const std::string& text) {
  std::fprintf(out_, "%s\r\n", text.c_str());
  std::fflush(out_);
}

void Console::progress(const std::string& text) {
  std::fprintf(out_, "%s\r", text.c_str());
  std::fflush(out_);
}

void Console::error(const std::string& text) { line("cdrecord.exe: " + text); }

namespace {

constexpr std::uint64_t kMegabyte = 1024 * 1024;

}  // namespace

// Megabytes are rounded down: 3,900,000 bytes show as 3. The width of 4 keeps the text equally
// long up to 9999 MB, so a new progress text fully covers the one before it.
std::string ProgressText(int track, std::uint64_t writtenBytes, std::uint64_t totalBytes, bool totalKnown) {
  char text[96];
  if (totalKnown)
    std::snprintf(text, sizeof text, "Track %02d: %4llu of %4llu MB written.", track,
                  static_cast<unsigned long long>(writtenBytes / kMegabyte),
                  static_cast<unsigned long long>(totalBytes / kMegabyte));
  else
    std::snprintf(text, sizeof text, "Track %02d: %4llu MB written.", track,
                  static_cast<unsigned long long>(writtenBytes / kMegabyte));
  return text;
}

std::string ReceivedText(int track, std::uint64_t receivedBytes) {
  char text[64];
  std::snprintf(text, sizeof text, "Track %02d: %4llu MB received.", track,
                static_cast<unsigned long long>(receivedBytes / kMegabyte));
  return text;
}

}  // namespace cdrecord
