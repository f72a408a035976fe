// The image's file tree, built by libisofs from the source directory, and
// the write options that the command-line options choose.
#pragma once

#include "Options.h"

#include <libisofs/libisofs.h>

#include <memory>
#include <string>
#include <vector>

namespace mkisofs {

struct ImageDeleter {
  void operator()(IsoImage* image) const { iso_image_unref(image); }
};
struct WriteOptsDeleter {
  void operator()(IsoWriteOpts* opts) const { iso_write_opts_free(opts); }
};
using ImagePtr = std::unique_ptr<IsoImage, ImageDeleter>;
using WriteOptsPtr = std::unique_ptr<IsoWriteOpts, WriteOptsDeleter>;

// The image, or an empty pointer and why not.
struct TreeResult {
  ImagePtr image;
  std::string error;
  std::vector<std::string> leftOut;  // image paths that plain ISO 9660 lacks
};

// Adds the whole source directory, without following symbolic links and,
// without "-a", without hidden files. Without Rock Ridge, symbolic links and
// special files are left out at once (leftOut), so that every later run
// over the tree (the translation tables' first) sees the image's names.
TreeResult buildTree(const Options& options);

// The children of dir that a tree of the image shows: not those hidden from
// it by hiddenFrom (LIBISO_HIDE_ON_RR for the ISO 9660 tree, whose names
// Rock Ridge gives, LIBISO_HIDE_ON_JOLIET for the Joliet tree).
std::vector<IsoNode*> shownChildren(IsoDir* dir, int hiddenFrom);

// The write options for options; withRockRidge adds Rock Ridge whatever the
// options say (the ISO 9660 names stay the same).
WriteOptsPtr makeWriteOptions(const Options& options, bool withRockRidge);

// Write options for a run that only reads the directories in front of the
// contents and is then cancelled: the smallest buffer, so that little of
// the files is read in vain.
WriteOptsPtr makeProbeOptions(const Options& options, bool withRockRidge);

// The text of the first fatal queued message, else fallback; prints the
// other messages to log (none when log is null). Empties the queue.
std::string reportMessages(std::FILE* log, const std::string& fallback);

}  // namespace mkisofs
