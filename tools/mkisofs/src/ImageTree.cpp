#include "ImageTree.h"

#include "LibraryMessages.h"
#include "SourceTree.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace mkisofs {
namespace {

std::string checkSource(const std::string& source, struct stat& st) {
  if (stat(source.c_str(), &st) != 0) {
    return "source directory " + source + ": " + std::strerror(errno);
  }
  if (!S_ISDIR(st.st_mode)) {
    return "source " + source + " is not a directory";
  }
  return "";
}

constexpr std::string_view kCausePrefix = " > Caused by: ";

// Drops the library's own remedy ("It will be padded with 0's."): we abort.
std::string trimmed(std::string text) {
  for (const char* remedy : {" It will be", " Filling with"}) {
    const std::size_t at = text.find(remedy);
    if (at != std::string::npos) text.erase(at);
  }
  while (!text.empty() &&
         (text.back() == '\n' || text.back() == ' ' || text.back() == '.')) {
    text.pop_back();
  }
  return text;
}

// The root stands for the source directory: its mode, owner and times.
void takeSourceAttributes(IsoDir* root, const struct stat& st) {
  auto* node = reinterpret_cast<IsoNode*>(root);
  iso_node_set_permissions(node, st.st_mode & 07777);
  iso_node_set_uid(node, st.st_uid);
  iso_node_set_gid(node, st.st_gid);
  iso_node_set_mtime(node, st.st_mtime);
  iso_node_set_atime(node, st.st_atime);
  iso_node_set_ctime(node, st.st_ctime);
}

}  // namespace

TreeResult buildTree(const Options& options) {
  TreeResult result;
  struct stat st {};
  result.error = checkSource(options.source, st);
  if (!result.error.empty()) return result;
  IsoImage* raw = nullptr;
  if (iso_image_new(options.volumeId.c_str(), &raw) < 0) {
    result.error = "out of memory while starting the image";
    return result;
  }
  ImagePtr image(raw);
  // libisofs looks up relative paths from "/", not from the current directory.
  char* absolute = realpath(options.source.c_str(), nullptr);
  const std::string sourcePath = absolute != nullptr ? absolute : options.source;
  std::free(absolute);
  // For the entries that the library itself adds: links are not followed,
  // and ACLs and extended attributes are not recorded.
  iso_tree_set_follow_symlinks(image.get(), 0);
  iso_image_set_ignore_aclea(image.get(), 3);
  result.error = addSourceTree(image.get(), sourcePath, options, result.leftOut);
  if (!result.error.empty()) return result;
  takeSourceAttributes(iso_image_get_root(image.get()), st);
  result.image = std::move(image);
  return result;
}

std::vector<IsoNode*> shownChildren(IsoDir* dir, int hiddenFrom) {
  std::vector<IsoNode*> nodes;
  IsoDirIter* iter = nullptr;
  if (iso_dir_get_children(dir, &iter) < 0) return nodes;
  IsoNode* node = nullptr;
  while (iso_dir_iter_next(iter, &node) == 1) {
    if ((iso_node_get_hidden(node) & hiddenFrom) == 0) nodes.push_back(node);
  }
  iso_dir_iter_free(iter);
  return nodes;
}

WriteOptsPtr makeWriteOptions(const Options& options, bool withRockRidge) {
  IsoWriteOpts* raw = nullptr;
  if (iso_write_opts_new(&raw, 0) < 0) return nullptr;
  WriteOptsPtr opts(raw);
  iso_write_opts_set_iso_level(raw, options.longNames ? 2 : 1);
  iso_write_opts_set_rockridge(raw, options.rockRidge || withRockRidge);
  iso_write_opts_set_joliet(raw, options.joliet ? 1 : 0);
  // The label as typed, letter case included: every reader shows it so,
  // although strict ISO 9660 would keep upper-case letters only.
  iso_write_opts_set_relaxed_vol_atts(raw, 1);
  // Without Rock Ridge the directory records are the only place for times:
  // keep the files' own modification times there, not the build time.
  iso_write_opts_set_dir_rec_mtime(raw, 3);
  if (options.creationTime) {
    const auto when = static_cast<time_t>(*options.creationTime);
    iso_write_opts_set_pvd_times(raw, when, when, 0, 0,
                                 const_cast<char*>(""));
  }
  return opts;
}

WriteOptsPtr makeProbeOptions(const Options& options, bool withRockRidge) {
  constexpr std::size_t kLeastFifoBlocks = 32;
  WriteOptsPtr opts = makeWriteOptions(options, withRockRidge);
  if (opts) iso_write_opts_set_fifo_size(opts.get(), kLeastFifoBlocks);
  return opts;
}

std::string reportMessages(std::FILE* log, const std::string& fallback) {
  const std::vector<LibraryMessage> messages = takeMessages();
  std::string fatal;
  for (const LibraryMessage& message : messages) {
    if (isFatal(message)) {
      fatal = trimmed(message.text);
      break;
    }
  }
  for (const LibraryMessage& message : messages) {
    const bool cause = message.text.starts_with(kCausePrefix);
    if (!fatal.empty() && (cause || isFatal(message))) {
      // The library gives the reason as a note of its own; join it in.
      if (cause) fatal += " (" + trimmed(message.text.substr(kCausePrefix.size())) + ")";
      continue;
    }
    if (log != nullptr) std::fprintf(log, "%s\n", formatMessage(message).c_str());
  }
  if (log != nullptr) std::fflush(log);
  return fatal.empty() ? fallback : fatal;
}

}  // namespace mkisofs
