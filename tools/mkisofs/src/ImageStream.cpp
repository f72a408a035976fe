/*
 * Pulls the image from a libisofs burn source in pieces and pushes each into an ImageOutput.
 * startStream() makes the source, and streamImage() drains it, releases it and compares the byte
 * count with the announced size. Both collect the library's queued messages through
 * reportMessages(), since a fatal one spoils the image even when the calls themselves succeeded.
 */
#include "ImageStream.h"

#include "BurnSource.h"
#include "ImageTree.h"

#include <cstdlib>
#include <vector>

namespace mkisofs {
namespace {

constexpr std::size_t kChunk = 64 * 2048;
constexpr std::int64_t kMegabyte = 1024 * 1024;

// Adds to written, which must come in as 0: it also gives the bytes still due and the progress.
std::string copyAll(burn_source* source, ImageOutput& out, std::FILE* log,
                    std::int64_t total, std::int64_t& written) {
  std::vector<std::uint8_t> buffer(kChunk);
  Progress progress(log, total);
  while (true) {
    const int got = readSource(source, buffer.data(), buffer.size(), total - written);
    if (got < 0) return reportMessages(log, "the image generator failed");
    if (got == 0) break;
    std::string error = out.write(buffer.data(), static_cast<std::size_t>(got));
    if (!error.empty()) return error;
    written += got;
    progress.advanced(written);
  }
  return "";
}

}  // namespace

burn_source* startStream(IsoImage* image, const Options& options, std::FILE* log,
                         std::string& error) {
  WriteOptsPtr opts = makeWriteOptions(options, false);
  burn_source* source = nullptr;
  // Missing write options count as out of memory, so both failures take the same path below.
  const int made = opts ? iso_image_create_burn_source(image, opts.get(), &source)
                        : ISO_OUT_OF_MEM;
  error = reportMessages(log, made < 0 ? iso_error_to_msg(made) : "");
  // A fatal message can arrive although a source was made; it is released here because the caller
  // gets null.
  if (!error.empty() && source != nullptr) {
    releaseSource(source);
    source = nullptr;
  }
  return source;
}

void Progress::advanced(std::int64_t written) {
  // With total 1000, written 350 prints one line (35%) and moves nextTenth_ from 1 to 4, so a big
  // step gives no burst of lines.
  if (total_ <= 0 || nextTenth_ >= 10 || written * 10 < total_ * nextTenth_) return;
  std::fprintf(log_, "%s\n", progressLine(written, total_).c_str());
  std::fflush(log_);
  while (nextTenth_ < 10 && written * 10 >= total_ * nextTenth_) ++nextTenth_;
}

std::string progressLine(std::int64_t done, std::int64_t total) {
  const std::int64_t percent = total > 0 ? done * 100 / total : 100;
  return "mkisofs.exe: " + std::to_string(percent) + "% done, " +
         std::to_string(done / kMegabyte) + " of " +
         std::to_string(total / kMegabyte) + " MB";
}

std::string streamImage(burn_source* source, ImageOutput& out, std::FILE* log,
                        std::int64_t& written) {
  const std::int64_t total = source->get_size(source);
  written = 0;
  std::string error = copyAll(source, out, log, total, written);
  releaseSource(source);
  // A message may come after the last byte: a file that changed or failed
  // late is still a wrong image.
  const std::string fatal = reportMessages(log, "");
  // A copy error outranks a late message.
  if (error.empty()) error = fatal;
  if (error.empty() && written != total) {
    error = "the image is incomplete: " + std::to_string(written) + " of " +
            std::to_string(total) + " bytes were produced";
  }
  return error;
}

}  // namespace mkisofs
