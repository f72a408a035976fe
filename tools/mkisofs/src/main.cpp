// mkisofs.exe: builds an ISO 9660 image of one source directory.
#include "BurnSource.h"
#include "ImageAssembler.h"
#include "ImageOutput.h"
#include "ImageStream.h"
#include "ImageTree.h"
#include "Interruption.h"
#include "JolietPaths.h"
#include "LibraryMessages.h"
#include "Options.h"
#include "TransTable.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kUsageExit = 2;
constexpr int kFailureExit = 1;

// partial: part of the image already went to standard output.
int fail(std::FILE* log, const std::string& why, bool partial = false) {
  // partial only chooses the wording; the exit code is the same either way.
  std::fprintf(log, "mkisofs.exe: error: %s; %s\n", why.c_str(),
               partial ? "the image on standard output is incomplete"
                       : "no image was written");
  std::fflush(log);
  return kFailureExit;
}

// The notes on left-out paths are printed even when building failed. The text returned is the one
// from reportMessages(), which gets the tree's own error to work with.
std::string prepareTree(const mkisofs::Options& options, std::FILE* log,
                        mkisofs::TreeResult& tree) {
  tree = mkisofs::buildTree(options);
  const std::string error = mkisofs::reportMessages(log, tree.error);
  for (const std::string& path : tree.leftOut) {
    std::fprintf(log, "mkisofs.exe: note: left out %s: symbolic links and "
                 "special files need -R\n", path.c_str());
  }
  return error;
}

// Shortens the Joliet names of paths too long for that tree, with a note.
std::string fitJoliet(const mkisofs::Options& options, std::FILE* log, IsoImage* image) {
  mkisofs::WriteOptsPtr opts = mkisofs::makeWriteOptions(options, false);
  if (!opts) return "out of memory while laying the image out";
  const std::string note = mkisofs::jolietNote(mkisofs::fitJolietPaths(image, opts.get()));
  if (!note.empty()) std::fprintf(log, "%s\n", note.c_str());
  return "";
}

// Lays the image out; the translation tables get their text on the way.
std::string planImage(const mkisofs::Options& options, std::FILE* log, IsoImage* image,
                      mkisofs::TransTables& tables, mkisofs::LayoutResult& plan) {
  // Stays null without the option, which tells planLayout() that there are no tables to fill and
  // skips the final check.
  mkisofs::TransTables* filled = nullptr;
  if (options.transTable) {
    // Must come before the Joliet paths are fitted and the layout is planned, because it adds a
    // file to every directory and may replace one.
    const std::string error = tables.reserve(image);
    if (!error.empty()) return error;
    filled = &tables;
  }
  if (options.joliet) {
    const std::string error = fitJoliet(options, log, image);
    if (!error.empty()) return error;
  }
  plan = mkisofs::planLayout(image, options, log, filled);
  if (!plan.error.empty()) return plan.error;
  // A table that got no text would go into the image as zero bytes, so this stops the run before
  // any output is opened.
  return filled != nullptr ? tables.checkFilled() : "";
}

// Writes the image in one of two ways: from the planned layout if there is one, else from the
// stream that libisofs generates.
int writeImage(const mkisofs::Options& options, std::FILE* log, IsoImage* image,
               const mkisofs::LayoutResult& plan) {
  std::string error;
  burn_source* source = nullptr;
  if (!plan.layout) {
    // Started before the output is opened, so that a failure here leaves the output untouched.
    source = mkisofs::startStream(image, options, log, error);
    if (source == nullptr) return fail(log, error);
  }
  std::unique_ptr<mkisofs::ImageOutput> out =
      options.outputPath ? mkisofs::openFileOutput(*options.outputPath, error)
                         : mkisofs::openStandardOutput();
  if (!out) {
    // Nothing has read from the stream yet, so it must be released on this way out.
    if (source != nullptr) mkisofs::releaseSource(source);
    return fail(log, error);
  }
  std::int64_t written = 0;
  error = plan.layout ? mkisofs::writeLayout(*plan.layout, *out, log, written)
                      : mkisofs::streamImage(source, *out, log, written);
  // finish() runs only after a complete write, and its failure counts like a write error: the
  // output is abandoned and no success is reported.
  if (error.empty()) error = out->finish();
  if (!error.empty()) {
    out->abandon();
    // Bytes that went to standard output cannot be taken back, so the message calls the image
    // incomplete once at least one was accepted. For a file it says that no image was written.
    return fail(log, error, !options.outputPath && out->accepted() > 0);
  }
  std::fprintf(log, "mkisofs.exe: image complete, %lld sectors (%lld bytes) written to %s\n",
               static_cast<long long>(written / 2048),
               static_cast<long long>(written), out->name().c_str());
  std::fflush(log);
  return 0;
}

int build(const mkisofs::Options& options, std::FILE* log) {
  // Declared first and so destroyed last: the library session must outlast the tree and the tables
  // below, also on the early returns.
  mkisofs::LibrarySession library;
  if (!library.error().empty()) return fail(log, library.error());
  mkisofs::TreeResult tree;
  std::string error = prepareTree(options, log, tree);
  if (!error.empty()) return fail(log, error);
  mkisofs::TransTables tables;
  mkisofs::LayoutResult plan;
  error = planImage(options, log, tree.image.get(), tables, plan);
  if (!error.empty()) return fail(log, error);
  return writeImage(options, log, tree.image.get(), plan);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const mkisofs::ParseResult parsed = mkisofs::parseOptions(args);
  if (!parsed.options) {
    // A call without arguments just shows the usage text; the reason is added only when there was
    // something to parse. Both go to standard error, as standard output may be meant for the
    // image.
    if (!args.empty()) std::fprintf(stderr, "mkisofs.exe: %s\n", parsed.error.c_str());
    std::fputs(mkisofs::usageText().c_str(), stderr);
    return kUsageExit;
  }
  // A closed reader of the image or of the log is a write error, not death.
  std::signal(SIGPIPE, SIG_IGN);
  // A copy, because the parsed options are const while the creation time and perhaps the volume
  // label are still to be set.
  mkisofs::Options options = *parsed.options;
  options.creationTime =
      mkisofs::parseSourceDateEpoch(std::getenv("SOURCE_DATE_EPOCH"));
  // With the image on standard output the log must go to standard error, or its lines would end up
  // among the image's bytes.
  std::FILE* log = options.outputPath ? stdout : stderr;
  mkisofs::watchInterruptions(fileno(log));
  // Past a file size limit write() then fails with EFBIG and we clean up.
  std::signal(SIGXFSZ, SIG_IGN);
  // Cut before the tree is built, so that every later step sees the same label.
  const std::string fitted = mkisofs::fittedVolumeId(options.volumeId);
  if (fitted != options.volumeId) {
    std::fprintf(log, "mkisofs.exe: note: the volume label holds at most %zu bytes; "
                 "it is cut to \"%s\"\n", mkisofs::kVolumeIdBytes, fitted.c_str());
    options.volumeId = fitted;
  }
  return build(options, log);
}
