#include "JolietPaths.h"

#include "ImageTree.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace mkisofs {
namespace {

// libisofs measures a Joliet path in bytes of UCS-2: the root counts 1,
// each entry a separator and its name (without the version ";1").
constexpr std::size_t kRootPathBytes = 1;
constexpr std::size_t kVersionBytes = 4;
constexpr std::size_t kMostNameBytes = 2 * 64;
// Names above a deep entry are cut to no fewer than 12 characters for it.
constexpr std::size_t kShortestBytes = 2 * 12;
constexpr std::size_t kLongestExtension = 6;  // with the dot
constexpr int kMostTwins = 99;

std::vector<std::size_t> characterStarts(const std::string& text) {
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xc0) != 0x80) starts.push_back(i);
  }
  return starts;
}

std::string withSuffix(const std::string& name, std::size_t keep, const std::string& suffix) {
  const std::size_t dot = name.rfind('.');
  const bool hasExtension = dot != std::string::npos && dot > 0 && name.size() - dot <= kLongestExtension;
  const std::string base = hasExtension ? name.substr(0, dot) : name;
  const std::vector<std::size_t> starts = characterStarts(base);
  const std::string kept = keep < starts.size() ? base.substr(0, starts[keep]) : base;
  return kept + suffix + (hasExtension ? name.substr(dot) : "");
}

bool isDirectory(IsoNode* node) { return iso_node_get_type(node) == LIBISO_DIR; }

std::vector<IsoNode*> jolietChildren(IsoDir* dir) {
  return shownChildren(dir, LIBISO_HIDE_ON_JOLIET);
}

std::string childPath(const std::string& dir, const char* name) {
  return dir == "/" ? "/" + std::string(name) : dir + "/" + name;
}

// A bound above every path: a name takes at most 64 characters, and in
// UCS-2 at most twice its bytes in UTF-8.
bool surelyFits(IsoDir* dir, std::size_t path) {
  for (IsoNode* node : jolietChildren(dir)) {
    const std::size_t bytes = std::min(2 * std::strlen(iso_node_get_name(node)), kMostNameBytes);
    const std::size_t own = path + 1 + bytes;
    if (own > kJolietPathBytes) return false;
    if (isDirectory(node) && !surelyFits(reinterpret_cast<IsoDir*>(node), own)) return false;
  }
  return true;
}

class Fitter {
 public:
  explicit Fitter(IsoWriteOpts* opts) : opts_(opts) {}

  // The name bytes of every entry below dir, and how much deeper the
  // deepest path below each directory reaches with its names cut short.
  std::size_t measure(IsoDir* dir) {
    std::size_t deepest = 0;
    for (IsoNode* node : jolietChildren(dir)) {
      Measure& m = measures_[node];
      m.bytes = bytesOf(iso_node_get_name(node), isDirectory(node));
      if (isDirectory(node)) m.below = measure(reinterpret_cast<IsoDir*>(node));
      deepest = std::max(deepest, 1 + std::min(m.bytes, kShortestBytes) + m.below);
    }
    return deepest;
  }

  // Places the Joliet entries of original's children in target (original
  // itself, or its twin when mirror), original's Joliet path being path.
  void fit(IsoDir* original, IsoDir* target, std::size_t path, bool mirror,
           const std::string& imagePath) {
    for (IsoNode* node : jolietChildren(original)) {
      const Measure m = measures_[node];
      const std::size_t used = path + 1 + m.below;
      const std::size_t room = used < kJolietPathBytes ? kJolietPathBytes - used : 0;
      const char* own = iso_node_get_name(node);
      const std::string image = childPath(imagePath, own);
      const bool fits = m.bytes <= room;
      if (fits && !mirror) {
        if (isDirectory(node)) fit(reinterpret_cast<IsoDir*>(node), reinterpret_cast<IsoDir*>(node),
                                   path + 1 + m.bytes, false, image);
        continue;
      }
      if (!mirror) iso_node_set_hidden(node, iso_node_get_hidden(node) | LIBISO_HIDE_ON_JOLIET);
      const IsoNodeType type = iso_node_get_type(node);
      // Joliet shows no links and special files; their paths count all the same.
      if (type != LIBISO_DIR && type != LIBISO_FILE) continue;
      const std::string name = fits ? own : shorter(node, room, target);
      if (!fits) changes.push_back({image, name});
      if (name.empty()) continue;
      IsoNode* twin = twinOf(node, target, name);
      if (twin != nullptr && type == LIBISO_DIR) {
        fit(reinterpret_cast<IsoDir*>(node), reinterpret_cast<IsoDir*>(twin),
            path + 1 + bytesOf(name, true), true, image);
      }
    }
  }

  std::vector<JolietChange> changes;

 private:
  struct Measure {
    std::size_t bytes = 0;
    std::size_t below = 0;
  };

  std::size_t bytesOf(const std::string& name, bool directory) const {
    constexpr int kJoliet = 2, kDirectory = 0x100, kQuiet = 0x200;
    char* converted = nullptr;
    std::size_t length = 0;
    const int done = iso_conv_name_chars(opts_, const_cast<char*>(name.c_str()), name.size(),
                                         &converted, &length,
                                         kJoliet | kQuiet | (directory ? kDirectory : 0));
    std::free(converted);
    if (done != 1) return kMostNameBytes;
    return directory || length < kVersionBytes ? length : length - kVersionBytes;
  }

  // The longest cut of node's name that fits room and no entry of target
  // holds; empty when none does.
  std::string shorter(IsoNode* node, std::size_t room, IsoDir* target) const {
    const std::string own = iso_node_get_name(node);
    const bool directory = isDirectory(node);
    for (int twin = 0; twin <= kMostTwins; ++twin) {
      const std::string suffix = twin == 0 ? "" : "~" + std::to_string(twin);
      for (std::size_t keep = characterStarts(own).size(); keep > 0; --keep) {
        const std::string candidate = withSuffix(own, keep - 1, suffix);
        if (candidate.empty() || bytesOf(candidate, directory) > room) continue;
        if (iso_dir_get_node(target, candidate.c_str(), nullptr) != 1) return candidate;
        break;
      }
    }
    return "";
  }

  // A node of the Joliet tree alone, with node's attributes and contents.
  static IsoNode* twinOf(IsoNode* node, IsoDir* target, const std::string& name) {
    IsoNode* twin = nullptr;
    if (isDirectory(node)) {
      IsoDir* dir = nullptr;
      if (iso_tree_add_new_dir(target, name.c_str(), &dir) < 0) return nullptr;
      twin = reinterpret_cast<IsoNode*>(dir);
    } else {
      IsoStream* stream = iso_file_get_stream(reinterpret_cast<IsoFile*>(node));
      iso_stream_ref(stream);
      IsoFile* file = nullptr;
      if (iso_tree_add_new_file(target, name.c_str(), stream, &file) < 0) {
        if (file == nullptr) iso_stream_unref(stream);
        return nullptr;
      }
      twin = reinterpret_cast<IsoNode*>(file);
    }
    iso_node_set_permissions(twin, iso_node_get_permissions(node));
    iso_node_set_uid(twin, iso_node_get_uid(node));
    iso_node_set_gid(twin, iso_node_get_gid(node));
    iso_node_set_atime(twin, iso_node_get_atime(node));
    iso_node_set_mtime(twin, iso_node_get_mtime(node));
    iso_node_set_ctime(twin, iso_node_get_ctime(node));
    iso_node_set_hidden(twin, LIBISO_HIDE_ON_RR | LIBISO_HIDE_ON_HFSPLUS | LIBISO_HIDE_ON_FAT);
    return twin;
  }

  IsoWriteOpts* opts_;
  std::unordered_map<IsoNode*, Measure> measures_;
};

}  // namespace

std::string cutName(const std::string& name, std::size_t keep) { return withSuffix(name, keep, ""); }

std::string jolietNote(const std::vector<JolietChange>& changes) {
  if (changes.empty()) return "";
  std::string note = "mkisofs.exe: note: the Joliet tree holds paths of at most " +
                     std::to_string(kJolietPathBytes) + " bytes; there";
  for (std::size_t i = 0; i < changes.size(); ++i) {
    const JolietChange& change = changes[i];
    note += i == 0 ? " " : "; ";
    note += change.name.empty() ? change.path + " is left out"
                                : change.path + " is called \"" + change.name + "\"";
  }
  return note;
}

std::vector<JolietChange> fitJolietPaths(IsoImage* image, IsoWriteOpts* opts) {
  IsoDir* root = iso_image_get_root(image);
  if (surelyFits(root, kRootPathBytes)) return {};
  Fitter fitter(opts);
  fitter.measure(root);
  fitter.fit(root, root, kRootPathBytes, false, "/");
  return std::move(fitter.changes);
}

}  // namespace mkisofs
