/*
 * Has libisofs lay the image out, reads back the blocks in front of the contents, and matches the
 * directory records in them to the tree's nodes to learn where file contents go. planLayout drives
 * it: readLeading fills a Leading, collect walks its records through a Collector, and
 * orderPlacements checks the places before they become a Layout. Without Rock Ridge a first walk
 * that fails is repeated with the names from probedNames. A result may carry neither layout nor
 * error, which is a valid outcome for the caller to handle.
 */
#include "LayoutPlan.h"

#include "BurnSource.h"
#include "DirectoryRecords.h"
#include "ImageTree.h"
#include "LibraryMessages.h"
#include "RecordMatch.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>

namespace mkisofs {
namespace {

// Upper bound of one read; readLeading asks for less at the end, so no read goes past the
// metadata.
constexpr std::size_t kReadStep = 32 * kBlockSize;

// The blocks in front of the contents, from a run of the library that is
// cancelled then.
struct Leading {
  // Sized in full before the first read, so its tail is just zeros while complete is false.
  std::vector<std::uint8_t> blocks;
  std::uint32_t dataStart = 0;
  std::int64_t total = 0;
  bool complete = false;
  std::string error;

  // The reader points into this object, which must outlive it and keep its blocks. With dataStart
  // 200, block 199 is the last one served and 200 gives null.
  BlockReader reader() const {
    return [this](std::uint32_t block) -> const std::uint8_t* {
      return block < dataStart ? blocks.data() + std::size_t{block} * kBlockSize : nullptr;
    };
  }
};

// Fatal messages of the run are errors; the others go to log (none when null).
Leading readLeading(IsoImage* image, IsoWriteOpts* opts, std::FILE* log) {
  Leading leading;
  burn_source* source = nullptr;
  const int made = iso_image_create_burn_source(image, opts, &source);
  // The layout is fixed now: a file left out shows up before any byte.
  leading.error = reportMessages(log, made < 0 ? iso_error_to_msg(made) : "");
  // A source can exist even though a fatal message was queued, so it has to be released here too.
  if (source == nullptr || !leading.error.empty()) {
    if (source != nullptr) releaseSource(source);
    return leading;
  }
  leading.total = source->get_size(source);
  // The data start is known to opts only after the burn source has been created from them.
  if (iso_write_opts_get_data_start(opts, &leading.dataStart, 0) == 1 && leading.dataStart > 0) {
    leading.blocks.resize(std::size_t{leading.dataStart} * kBlockSize);
    std::size_t got = 0;
    while (got < leading.blocks.size()) {
      const int read = readSource(source, leading.blocks.data() + got,
                                  std::min(kReadStep, leading.blocks.size() - got),
                                  leading.total - static_cast<std::int64_t>(got));
      // A short read just moves got forward. End of data or a failure leaves complete false with
      // error empty, so it costs the layout but does not fail the image.
      if (read <= 0) break;
      got += static_cast<std::size_t>(read);
    }
    leading.complete = got == leading.blocks.size();
  }
  releaseSource(source);
  // Comes after the release, so that messages about the cancelled run are dropped as well and do
  // not turn up in a later report.
  discardMessages();
  return leading;
}

// Partly read blocks are never parsed: an incomplete run has no root, and so no walk.
std::optional<Extent> rootOf(const Leading& leading) {
  return leading.complete ? rootDirectory(leading.reader()) : std::nullopt;
}

// Gathers the files' places and fills the translation tables, directory
// by directory, while the records match the nodes.
class Collector {
 public:
  Collector(TransTables* tables, bool checkTimes) : tables_(tables), checkTimes_(checkTimes) {}

  bool visit(IsoDir* dir, const std::vector<MatchedRecord>& records) {
    std::vector<TableLine> lines;
    for (const MatchedRecord& record : records) {
      // Names that convert alike could be told wrong; their times tell.
      const std::optional<std::int64_t>& recorded = record.entry.recorded;
      if (checkTimes_ && recorded && *recorded != iso_node_get_mtime(record.node)) return false;
      // Other node types have no contents to place; the type test also makes the cast in place()
      // valid.
      if (iso_node_get_type(record.node) == LIBISO_FILE && !place(record)) return false;
      const char* name = iso_node_get_name(record.node);
      // The table gets no line for itself, though its own contents were placed above.
      if (tables_ != nullptr && std::strcmp(name, kTransTableName) != 0) {
        lines.push_back({tableType(record.node), record.entry.isoName, name});
      }
    }
    if (tables_ == nullptr) return true;
    error_ = tables_->fill(dir, lines);
    return error_.empty();
  }

  std::vector<Placement>& files() { return files_; }
  const std::string& error() const { return error_; }

 private:
  // Compares sizes as a second check that record and node belong together. An empty file passes
  // but adds no placement, as it has nothing to write and its block number need not be distinct.
  bool place(const MatchedRecord& record) {
    IsoStream* stream = iso_file_get_stream(reinterpret_cast<IsoFile*>(record.node));
    const Extent& extent = record.entry.extent;
    if (stream == nullptr || iso_stream_get_size(stream) != extent.size) return false;
    if (extent.size > 0) files_.push_back({extent.block, extent.size, stream});
    return true;
  }

  TransTables* tables_;
  bool checkTimes_;
  std::vector<Placement> files_;
  std::string error_;
};

// Hard links share one extent; everything else must lie apart and in range.
bool orderPlacements(std::vector<Placement>& files, std::uint32_t dataStart,
                     std::int64_t total) {
  // Sorting brings equal blocks together for unique. Two links at block 120 with 5000 bytes each
  // become one entry; sizes 5000 and 3000 at block 120 both stay and are refused below as an
  // overlap.
  std::sort(files.begin(), files.end(),
            [](const Placement& a, const Placement& b) { return a.block < b.block; });
  files.erase(std::unique(files.begin(), files.end(),
                          [](const Placement& a, const Placement& b) {
                            return a.block == b.block && a.size == b.size;
                          }),
              files.end());
  // Starts at the end of the metadata, so a file placed inside it is refused like any overlap.
  std::int64_t end = std::int64_t{dataStart} * kBlockSize;
  for (const Placement& file : files) {
    const std::int64_t start = std::int64_t{file.block} * kBlockSize;
    if (start < end) return false;
    // The end in bytes needs no rounding up, because starts are whole blocks: a file at block 100
    // that is one byte longer than a block ends inside 101, so the next may start at 102 at the
    // earliest.
    end = start + file.size;
  }
  return end <= total;
}

// The ISO names of a run with Rock Ridge, whose records hold both names.
NameLookup probedNames(IsoImage* image, const Options& options) {
  // Shared, because the returned lookup outlives this function. The node pointers stay meaningful
  // since both runs lay out the same image.
  auto byDirectory = std::make_shared<std::unordered_map<IsoDir*, NodesByName>>();
  WriteOptsPtr opts = makeProbeOptions(options, true);
  // No log here, as this run would repeat the messages of the first. Its error is not passed on
  // either: a failed probe has no root and ends in a lookup that finds nothing.
  const Leading probe = opts ? readLeading(image, opts.get(), nullptr) : Leading{};
  const std::optional<Extent> root = rootOf(probe);
  const bool walked =
      root && walkRecords(probe.reader(), *root, iso_image_get_root(image), true,
                          nodesByOwnName, [&](IsoDir* dir, const std::vector<MatchedRecord>& records) {
                            NodesByName& names = (*byDirectory)[dir];
                            for (const MatchedRecord& record : records) {
                              names.emplace(record.entry.isoName, record.node);
                            }
                            return true;
                          });
  // A walk that broke off may have filled some directories; without this the lookup would answer
  // from half a result.
  if (!walked) byDirectory->clear();
  return [byDirectory](IsoDir* dir) -> std::optional<NodesByName> {
    const auto found = byDirectory->find(dir);
    if (found == byDirectory->end()) return std::nullopt;
    return found->second;
  };
}

// The files' places when every record matches by lookup.
std::optional<std::vector<Placement>> collect(const Leading& leading, IsoImage* image,
                                              bool byRockRidge, const NameLookup& lookup,
                                              TransTables* tables, std::string& why) {
  const std::optional<Extent> root = rootOf(leading);
  // Rock Ridge records hold the original names, so times are compared only without it.
  Collector collector(tables, !byRockRidge);
  const bool walked =
      root && walkRecords(leading.reader(), *root, iso_image_get_root(image), byRockRidge, lookup,
                          [&collector](IsoDir* dir, const std::vector<MatchedRecord>& records) {
                            return collector.visit(dir, records);
                          });
  // Left alone when there is no message, so the text of a failed first attempt survives the
  // second.
  if (!collector.error().empty()) why = collector.error();
  if (!walked) return std::nullopt;
  return std::move(collector.files());
}

}  // namespace

LayoutResult planLayout(IsoImage* image, const Options& options, std::FILE* log,
                        TransTables* tables) {
  LayoutResult result;
  WriteOptsPtr opts = makeProbeOptions(options, false);
  if (!opts) {
    result.error = "out of memory while laying the image out";
    return result;
  }
  // opts must live on after this run, since the ISO name lookup below converts names with them.
  Leading leading = readLeading(image, opts.get(), log);
  if (!leading.error.empty()) {
    result.error = leading.error;
    return result;
  }
  std::string why;
  std::optional<std::vector<Placement>> files;
  if (options.rockRidge) {
    files = collect(leading, image, true, nodesByOwnName, tables, why);
  } else {
    files = collect(leading, image, false,
                    [&opts, &options](IsoDir* dir) {
                      return nodesByIsoName(dir, opts.get(), options.longNames);
                    },
                    tables, why);
    // Tried last because it costs another library run; it starts over with an empty Collector.
    if (!files) files = collect(leading, image, false, probedNames(image, options), tables, why);
  }
  // Orders the files in place, which gives the Layout its block order. If the check fails, the
  // tables have already been filled, so that case sets no error.
  if (files && orderPlacements(*files, leading.dataStart, leading.total)) {
    result.layout = Layout{std::move(leading.blocks), std::move(*files), leading.total};
  } else if (tables != nullptr && !files) {
    result.error = !why.empty() ? why
                                : "the translation tables cannot be filled: the image's "
                                  "directories do not match the source tree";
  }
  return result;
}

}  // namespace mkisofs
