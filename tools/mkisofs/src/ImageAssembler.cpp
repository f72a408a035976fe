#include "ImageAssembler.h"

#include "DirectoryRecords.h"
#include "FileSource.h"
#include "ImageStream.h"
#include "ImageTree.h"
#include "LibraryMessages.h"
#include "OriginalNames.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace mkisofs {
namespace {

constexpr std::size_t kCopyChunk = 256 * 1024;
constexpr std::size_t kZeroChunk = 64 * 1024;

// Without Rock Ridge the records hold ISO names only; a run with Rock Ridge
// gives the same ISO names together with the original ones.
std::optional<OriginalNames> probedNames(IsoImage* image, const Options& options) {
  WriteOptsPtr opts = makeProbeOptions(options, true);
  burn_source* source = nullptr;
  if (!opts || iso_image_create_burn_source(image, opts.get(), &source) < 0) {
    discardMessages();
    return std::nullopt;
  }
  BlockCache cache(source);
  const BlockReader read = [&cache](std::uint32_t b) { return cache.block(b); };
  OriginalPaths names;
  const std::optional<Extent> root = rootDirectory(read);
  const bool ok = root && walkTree(read, *root, [&](const TreeItem& item) {
    names[item.isoPath] = item.path;
  });
  releaseSource(source);
  discardMessages();
  if (!ok) return std::nullopt;
  return OriginalNames(std::move(names));
}

std::optional<Placement> placementOf(IsoImage* image, const TreeItem& item) {
  const std::string& path = item.path;
  IsoNode* node = nullptr;
  if (iso_tree_path_to_node(image, path.c_str(), &node) != 1 ||
      iso_node_get_type(node) != LIBISO_FILE) {
    return std::nullopt;
  }
  IsoStream* stream = iso_file_get_stream(reinterpret_cast<IsoFile*>(node));
  if (stream == nullptr || iso_stream_get_size(stream) != item.entry.extent.size) {
    return std::nullopt;
  }
  return Placement{item.entry.extent.block, item.entry.extent.size, stream, path};
}

// Hard links share one extent; everything else must lie apart and in range.
bool orderPlacements(std::vector<Placement>& files, std::uint32_t dataStart,
                     std::int64_t total) {
  std::sort(files.begin(), files.end(),
            [](const Placement& a, const Placement& b) { return a.block < b.block; });
  files.erase(std::unique(files.begin(), files.end(),
                          [](const Placement& a, const Placement& b) {
                            return a.block == b.block && a.size == b.size;
                          }),
              files.end());
  std::int64_t end = std::int64_t{dataStart} * kBlockSize;
  for (const Placement& file : files) {
    const std::int64_t start = std::int64_t{file.block} * kBlockSize;
    if (start < end) return false;
    end = start + file.size;
  }
  return end <= total;
}

struct Metadata {
  std::vector<std::uint8_t> blocks;
  std::vector<Placement> files;
  bool complete = false;
};

Metadata readMetadata(IsoImage* image, burn_source* source, std::uint32_t dataStart,
                      OriginalNames* names, const TreeVisitor& alsoVisit) {
  Metadata result;
  BlockCache cache(source);
  const BlockReader read = [&cache, dataStart](std::uint32_t b) {
    return b < dataStart ? cache.block(b) : nullptr;
  };
  if (dataStart == 0 || read(dataStart - 1) == nullptr) return result;
  bool mapped = true;
  std::vector<TreeItem> items;
  const std::optional<Extent> root = rootDirectory(read);
  const bool walked = root && walkTree(read, *root, [&](const TreeItem& raw) {
    std::optional<TreeItem> item = names != nullptr ? names->find(raw) : raw;
    if (!item) mapped = false;
    if (!item || !mapped) return;
    if (!item->entry.isDirectory && item->entry.extent.size > 0) {
      std::optional<Placement> placement = placementOf(image, *item);
      if (!placement) mapped = false;
      if (placement) result.files.push_back(std::move(*placement));
    }
    if (alsoVisit) items.push_back(std::move(*item));
  });
  result.blocks.assign(cache.data().begin(),
                       cache.data().begin() + std::int64_t{dataStart} * kBlockSize);
  result.complete = walked && mapped && (names == nullptr || names->allMatched());
  if (result.complete && alsoVisit) {
    for (const TreeItem& item : items) alsoVisit(item);
  }
  return result;
}

// Gathers small writes (small files, their padding) into large ones.
class BufferedWriter {
 public:
  explicit BufferedWriter(ImageOutput& out) : out_(out) { buffer_.reserve(kCopyChunk); }
  std::string write(const std::uint8_t* data, std::size_t size) {
    if (buffer_.size() + size > kCopyChunk) {
      std::string error = flush();
      if (!error.empty()) return error;
    }
    if (size >= kCopyChunk) return out_.write(data, size);
    buffer_.insert(buffer_.end(), data, data + size);
    return "";
  }
  std::string zeros(std::int64_t count) {
    static const std::vector<std::uint8_t> zero(kZeroChunk, 0);
    while (count > 0) {
      const auto piece = static_cast<std::size_t>(
          std::min<std::int64_t>(count, static_cast<std::int64_t>(zero.size())));
      std::string error = write(zero.data(), piece);
      if (!error.empty()) return error;
      count -= static_cast<std::int64_t>(piece);
    }
    return "";
  }
  std::string flush() {
    std::string error = out_.write(buffer_.data(), buffer_.size());
    buffer_.clear();
    return error;
  }
  SendResult send(int fd, std::size_t size) {
    SendResult result;
    result.error = flush();
    return result.error.empty() ? out_.send(fd, size) : result;
  }

 private:
  ImageOutput& out_;
  std::vector<std::uint8_t> buffer_;
};

std::string sourceName(const Placement& file) {
  const std::string path = diskPathOf(file.stream);
  return path.empty() ? file.path : path;
}

std::string changedSize(const Placement& file) {
  return "the size of " + sourceName(file) + " changed while the image was built";
}

// Reads up to size bytes into buffer: the count, 0 at the end, < 0 with
// error set on failure.
using ByteReader = std::function<long(std::uint8_t* buffer, std::size_t size,
                                      std::string& error)>;

// Copies what is left of the file after done bytes; each read asks for one
// byte more than is left, so growth shows at once.
std::string copyRest(const Placement& file, const ByteReader& read, std::size_t done,
                     BufferedWriter& out, std::vector<std::uint8_t>& buffer) {
  while (true) {
    const std::size_t left = file.size - done;
    std::string error;
    const long got = read(buffer.data(), std::min(buffer.size(), left + 1), error);
    if (got < 0) return "cannot read " + sourceName(file) + " (" + error + ")";
    if (static_cast<std::size_t>(got) > left || (got == 0 && left > 0)) {
      return changedSize(file);
    }
    if (got == 0) return "";
    error = out.write(buffer.data(), static_cast<std::size_t>(got));
    if (!error.empty()) return error;
    done += static_cast<std::size_t>(got);
  }
}

std::string readThroughStream(const Placement& file, BufferedWriter& out,
                              std::vector<std::uint8_t>& buffer) {
  const int opened = iso_stream_open(file.stream);
  if (opened < 0) {
    return "cannot read " + sourceName(file) + " (" + iso_error_to_msg(opened) + ")";
  }
  const ByteReader read = [&file](std::uint8_t* to, std::size_t size, std::string& error) {
    const int got = iso_stream_read(file.stream, to, size);
    if (got < 0) error = iso_error_to_msg(got);
    return long{got};
  };
  std::string error = copyRest(file, read, 0, out, buffer);
  iso_stream_close(file.stream);
  return error;
}

// Reads a file on disk directly, which spares the library's checks on
// every open; a large file's bytes are handed on inside the kernel where
// the output can take them so, which spares the copy through our memory.
std::string readFromDisk(const Placement& file, const std::string& path,
                         BufferedWriter& out, std::vector<std::uint8_t>& buffer) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "cannot read " + path + " (" + std::strerror(errno) + ")";
  // What sendfile() leaves (all when refused, some when the file shrank) is
  // read on from the file's offset.
  SendResult sent;
  if (file.size >= kCopyChunk) sent = out.send(fd, file.size);
  std::string error = sent.error;
  const ByteReader read = [fd](std::uint8_t* to, std::size_t size, std::string& why) {
    ssize_t got = 0;
    do {
      got = ::read(fd, to, size);
    } while (got < 0 && errno == EINTR);
    if (got < 0) why = std::strerror(errno);
    return static_cast<long>(got);
  };
  if (error.empty()) error = copyRest(file, read, sent.sent, out, buffer);
  close(fd);
  return error;
}

// Copies one file; its size must still be the one the layout was made for.
std::string copyFile(const Placement& file, BufferedWriter& out,
                     std::vector<std::uint8_t>& buffer) {
  const std::string path = diskPathOf(file.stream);
  return path.empty() ? readThroughStream(file, out, buffer)
                      : readFromDisk(file, path, out, buffer);
}

}  // namespace

namespace {

LayoutResult layoutWith(IsoImage* image, const Options& options, std::FILE* log,
                        OriginalNames* names, const TreeVisitor& alsoVisit) {
  LayoutResult result;
  WriteOptsPtr opts = makeProbeOptions(options, false);
  burn_source* source = nullptr;
  const int made = opts ? iso_image_create_burn_source(image, opts.get(), &source)
                        : ISO_OUT_OF_MEM;
  // The layout is fixed now: a file left out shows up before any byte.
  result.error = reportMessages(log, made < 0 ? iso_error_to_msg(made) : "");
  if (source == nullptr || !result.error.empty()) {
    if (source != nullptr) releaseSource(source);
    return result;
  }
  std::uint32_t dataStart = 0;
  const std::int64_t total = source->get_size(source);
  const bool known = iso_write_opts_get_data_start(opts.get(), &dataStart, 0) == 1;
  Metadata metadata =
      readMetadata(image, source, known ? dataStart : 0, names, alsoVisit);
  releaseSource(source);
  discardMessages();
  if (metadata.complete && orderPlacements(metadata.files, dataStart, total)) {
    result.layout = Layout{std::move(metadata.blocks), std::move(metadata.files), total};
  }
  return result;
}

}  // namespace

LayoutResult planLayout(IsoImage* image, const Options& options, std::FILE* log,
                        const TreeVisitor& alsoVisit) {
  if (options.rockRidge) return layoutWith(image, options, log, nullptr, alsoVisit);
  // Without Rock Ridge the records hold ISO names only. Mostly these are the
  // names as libisofs converts them; else a run with Rock Ridge shows them.
  std::optional<OriginalNames> names = OriginalNames::converted(image, options);
  std::FILE* retryLog = log;
  if (names) {
    LayoutResult first = layoutWith(image, options, log, &*names, alsoVisit);
    if (first.layout || !first.error.empty()) return first;
    retryLog = nullptr;  // its messages are shown already
  }
  names = probedNames(image, options);
  if (!names) return {};
  return layoutWith(image, options, retryLog, &*names, alsoVisit);
}

std::string writeLayout(const Layout& layout, ImageOutput& out, std::FILE* log,
                        std::int64_t& written) {
  Progress progress(log, layout.total);
  BufferedWriter writer(out);
  std::vector<std::uint8_t> buffer(kCopyChunk);
  std::string error = writer.write(layout.metadata.data(), layout.metadata.size());
  written = static_cast<std::int64_t>(layout.metadata.size());
  for (const Placement& file : layout.files) {
    if (!error.empty()) return error;
    const std::int64_t start = std::int64_t{file.block} * kBlockSize;
    error = writer.zeros(start - written);
    if (error.empty()) error = copyFile(file, writer, buffer);
    written = start + file.size;
    progress.advanced(written);
  }
  if (error.empty()) error = writer.zeros(layout.total - written);
  if (error.empty()) error = writer.flush();
  written = layout.total;
  progress.advanced(written);
  return error;
}

}  // namespace mkisofs
