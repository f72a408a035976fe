/*
 * Reads a source directory level by level into the nodes of a libisofs tree. Each level is listed
 * and checked with fstatat() first, then all its nodes are made, and only then are its
 * subdirectories opened, relative to the open parent. Plain files and directories are made here,
 * while entries with an access ACL or of another kind go through the library. Every step returns
 * an empty text on success, and the first error text travels up unchanged and ends the run. What
 * was added by then stays in the image's tree.
 */
#include "SourceTree.h"

#include "FileSource.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace mkisofs {
namespace {

// What a node takes from its entry's status.
struct Entry {
  std::string name;
  mode_t mode = 0;
  uid_t uid = 0;
  gid_t gid = 0;
  off_t size = 0;
  dev_t dev = 0;
  ino_t ino = 0;
  time_t atime = 0;
  time_t mtime = 0;
  time_t ctime = 0;
};

// After a directory's nodes are made: what is left to do there, in name
// order (a subdirectory to read, or a path to note as left out).
struct Pending {
  std::string name;
  IsoDir* dir = nullptr;  // null: left out
};

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};
using DirPtr = std::unique_ptr<DIR, DirCloser>;

// The root already ends in a slash: "/" and "a" give "/a", not "//a", while "/a" and "b" give
// "/a/b".
std::string childPath(const std::string& dir, const std::string& name) {
  return dir == "/" ? "/" + name : dir + "/" + name;
}

void setAttributes(IsoNode* node, const Entry& entry) {
  iso_node_set_permissions(node, entry.mode);
  iso_node_set_uid(node, entry.uid);
  iso_node_set_gid(node, entry.gid);
  iso_node_set_atime(node, entry.atime);
  iso_node_set_mtime(node, entry.mtime);
  iso_node_set_ctime(node, entry.ctime);
}

// libisofs sets the group bits from an access ACL where there is one; the
// library makes such nodes itself.
bool hasAccessAcl(const std::string& path) {
  // A size of 0 only asks how long the attribute is, and the call does not follow a symbolic link.
  // ENODATA and ENOTSUP mean that there is no ACL; after any other error the entry goes to the
  // library, as if it had one.
  const ssize_t size = lgetxattr(path.c_str(), "system.posix_acl_access", nullptr, 0);
  return size >= 0 || (errno != ENODATA && errno != ENOTSUP);
}

// Holds references to the options and to the caller's list, so both must outlive it.
class TreeReader {
 public:
  TreeReader(IsoImage* image, const Options& options, std::vector<std::string>& leftOut)
      : image_(image), options_(options), leftOut_(leftOut) {}

  // Takes over handle, which stays open until everything below the directory is added, because
  // subdirectories are opened relative to it. The depth of the source thus sets how many
  // descriptors are open at a time.
  std::string addDirectory(IsoDir* dir, DirPtr handle, const std::string& diskPath,
                           const std::string& imagePath) {
    std::vector<Entry> entries;
    std::string error = readEntries(handle.get(), diskPath, entries);
    if (!error.empty()) return error;
    // Children stay sorted by name; added from the last they go in at once.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.name > b.name; });
    std::vector<Pending> pending;
    SharedDirectory shared(diskPath);
    for (const Entry& entry : entries) {
      error = addEntry(dir, dirfd(handle.get()), shared, entry, pending);
      if (!error.empty()) return error;
    }
    // Frees the status list before the descent; otherwise the lists of all the directories on the
    // way down would stay in memory together.
    entries = {};
    // The entries were added from last to first, so pending is reversed too: for a, b and c it
    // holds c, b, a, and reading it backwards visits a, b, c. Left-out paths are noted in the same
    // pass, which keeps them in order with what lies inside the subdirectories.
    for (auto it = pending.rbegin(); it != pending.rend(); ++it) {
      const std::string image = childPath(imagePath, it->name);
      if (it->dir == nullptr) {
        leftOut_.push_back(image);
        continue;
      }
      error = openAndAdd(it->dir, dirfd(handle.get()), childPath(diskPath, it->name), it->name,
                         image);
      if (!error.empty()) return error;
    }
    return "";
  }

  std::string openAndAdd(IsoDir* dir, int parentFd, const std::string& diskPath,
                         const std::string& name, const std::string& imagePath) {
    // O_NOFOLLOW and O_DIRECTORY make the open fail if the entry was replaced by a symbolic link
    // or a file since its status was read.
    const int fd = openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    DIR* handle = fd >= 0 ? fdopendir(fd) : nullptr;
    if (handle == nullptr) {
      // Saved first, because close() may change errno. The descriptor is closed here only when
      // fdopendir() did not take it over; after success closedir() closes it.
      const int why = errno;
      if (fd >= 0) close(fd);
      return "cannot read the directory " + diskPath + " (" + std::strerror(why) + ")";
    }
    return addDirectory(dir, DirPtr(handle), diskPath, imagePath);
  }

 private:
  std::string readEntries(DIR* handle, const std::string& diskPath, std::vector<Entry>& entries) {
    while (true) {
      // readdir() returns null both at the end and on an error, and only errno tells them apart,
      // so it must be zero before each call.
      errno = 0;
      const dirent* raw = readdir(handle);
      if (raw == nullptr) {
        if (errno == 0) return "";
        return "cannot read the directory " + diskPath + " (" + std::strerror(errno) + ")";
      }
      const char* name = raw->d_name;
      if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
      if (name[0] == '.' && !options_.includeAll) continue;
      struct stat st {};
      // Describes a symbolic link itself and not its target, so a link to a directory is never
      // descended into.
      if (fstatat(dirfd(handle), name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
        return "cannot read " + childPath(diskPath, name) + " (" + std::strerror(errno) + ")";
      }
      entries.push_back({name, st.st_mode, st.st_uid, st.st_gid, st.st_size, st.st_dev,
                         st.st_ino, st.st_atime, st.st_mtime, st.st_ctime});
    }
  }

  std::string addEntry(IsoDir* dir, int fd, const SharedDirectory& shared, const Entry& entry,
                       std::vector<Pending>& pending) {
    const bool isDir = S_ISDIR(entry.mode);
    const bool plain = isDir || S_ISREG(entry.mode);
    if (!plain && !options_.rockRidge) {
      pending.push_back({entry.name, nullptr});
      return "";
    }
    const std::string path = childPath(shared.path(), entry.name);
    IsoNode* node = nullptr;
    std::string error;
    // The path is only looked up for an ACL when the entry is plain, as the other kinds go to the
    // library in any case.
    if (!plain || hasAccessAcl(path)) {
      error = addByLibrary(dir, path, node);
    } else if (isDir) {
      error = addDirectoryNode(dir, entry, node);
    } else {
      error = addFileNode(dir, fd, shared, entry, path, node);
    }
    // Holds for directories made either way: the library call adds the node alone, and the
    // contents are read later from pending.
    if (error.empty() && isDir) pending.push_back({entry.name, reinterpret_cast<IsoDir*>(node)});
    return error;
  }

  std::string addByLibrary(IsoDir* dir, const std::string& path, IsoNode*& node) {
    const int added = iso_tree_add_node(image_, dir, path.c_str(), &node);
    if (added < 0) return "cannot add " + path + " to the image (" + iso_error_to_msg(added) + ")";
    return "";
  }

  static std::string addDirectoryNode(IsoDir* dir, const Entry& entry, IsoNode*& node) {
    IsoDir* made = nullptr;
    const int added = iso_tree_add_new_dir(dir, entry.name.c_str(), &made);
    if (added < 0) return std::string("cannot add a directory (") + iso_error_to_msg(added) + ")";
    node = reinterpret_cast<IsoNode*>(made);
    setAttributes(node, entry);
    return "";
  }

  static std::string addFileNode(IsoDir* dir, int fd, const SharedDirectory& shared,
                                 const Entry& entry, const std::string& path, IsoNode*& node) {
    // The size, device and inode come from the status read earlier, so the stream is tied to the
    // file that was listed.
    const FileIdentity identity{entry.size, entry.dev, entry.ino, fd};
    IsoStream* stream = nullptr;
    const int made = newFileStream(shared, entry.name, identity, &stream);
    if (made < 0) return "cannot read " + path + " (" + iso_error_to_msg(made) + ")";
    IsoFile* file = nullptr;
    const int added = iso_tree_add_new_file(dir, entry.name.c_str(), stream, &file);
    if (added < 0) {
      // Without a file nothing has taken over the reference to the stream, so it has to be dropped
      // here.
      if (file == nullptr) iso_stream_unref(stream);
      return "cannot add " + path + " to the image (" + iso_error_to_msg(added) + ")";
    }
    node = reinterpret_cast<IsoNode*>(file);
    setAttributes(node, entry);
    return "";
  }

  IsoImage* image_;
  const Options& options_;
  std::vector<std::string>& leftOut_;
};

}  // namespace

std::string addSourceTree(IsoImage* image, const std::string& source, const Options& options,
                          std::vector<std::string>& leftOut) {
  DIR* handle = opendir(source.c_str());
  if (handle == nullptr) {
    return "cannot read the directory " + source + " (" + std::strerror(errno) + ")";
  }
  TreeReader reader(image, options, leftOut);
  return reader.addDirectory(iso_image_get_root(image), DirPtr(handle), source, "/");
}

}  // namespace mkisofs
