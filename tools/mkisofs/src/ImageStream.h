// Streams the image that libisofs produces into an output, in fixed-size
// pieces, so memory does not grow with the files.
#pragma once

#include "ImageOutput.h"
#include "Options.h"

#include <libisofs/libisofs.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace mkisofs {

// Starts libisofs' own stream of the whole image; null and error set when
// it cannot start or a fatal message came. Other messages go to log.
burn_source* startStream(IsoImage* image, const Options& options, std::FILE* log,
                         std::string& error);

// One progress line, e.g. "mkisofs.exe: 40% done, 96 of 240 MB".
std::string progressLine(std::int64_t done, std::int64_t total);

// Writes a progress line to log each time another tenth of total is done.
class Progress {
 public:
  Progress(std::FILE* log, std::int64_t total) : log_(log), total_(total) {}
  void advanced(std::int64_t written);

 private:
  std::FILE* log_;
  std::int64_t total_;
  int nextTenth_ = 1;
};

// Reads source to its end into out, writing a progress line to log at every
// tenth of the image. Returns an empty text when every byte of the announced
// size arrived and no fatal library message came, else why not. Releases
// source in every case.
std::string streamImage(burn_source* source, ImageOutput& out, std::FILE* log,
                        std::int64_t& written);

}  // namespace mkisofs
