#include "copy_tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "doscalls/errors.h"
#include "doscalls/find.h"

namespace {

using dos::TargetDir;
using dos::UniqueFd;

constexpr int kTargetDirFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

APIRET readFault(int error) { return dos::ResultFromErrno(error, dos::kErrorReadFault); }
APIRET writeFault(int error) { return dos::ResultFromErrno(error, dos::kErrorWriteFault); }

// O_NONBLOCK: should a FIFO have taken the place of a file, opening it
// must not wait for a writer.
int sourceFlags(bool directory) {
  return O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | (directory ? O_DIRECTORY : O_NONBLOCK);
}

bool isKind(const struct stat& info, bool directory) {
  return directory ? S_ISDIR(info.st_mode) : S_ISREG(info.st_mode);
}

// Opens a regular file or a directory and tells what the entry is. Other
// entries are only looked at, never opened: a FIFO would wait, a device
// would act.
APIRET openSource(int dir, const char* name, unsigned char type, UniqueFd* fd, struct stat* info) {
  if (type == DT_REG || type == DT_DIR) {
    const bool directory = type == DT_DIR;
    UniqueFd opened(openat(dir, name, sourceFlags(directory)));
    if (opened.valid()) {
      if (fstat(opened.get(), info) != 0) return readFault(errno);
      if (isKind(*info, directory)) {
        *fd = std::move(opened);
        return dos::kNoError;
      }
    } else if (errno != ELOOP && errno != ENOTDIR) {
      return readFault(errno);
    }
    // The entry is no longer what the directory listing said.
  }
  if (fstatat(dir, name, info, AT_SYMLINK_NOFOLLOW) != 0) return readFault(errno);
  if (!S_ISREG(info->st_mode) && !S_ISDIR(info->st_mode)) return dos::kNoError;
  *fd = UniqueFd(openat(dir, name, sourceFlags(S_ISDIR(info->st_mode))));
  return fd->valid() ? dos::kNoError : readFault(errno);
}

// Gives a new entry the source's owner and group where the copier may, as
// cp -a does; an entry it may not give away stays its own (the group is
// still tried alone). nowUid and nowGid: who owns the new entry. False
// when the owner was not kept.
template <class Chown>
bool keepOwner(const struct stat& source, uid_t nowUid, gid_t nowGid, Chown chown) {
  if (source.st_uid == nowUid && source.st_gid == nowGid) return true;
  if (chown(source.st_uid, source.st_gid) == 0) return true;
  chown(static_cast<uid_t>(-1), source.st_gid);
  return false;
}

// A copy that keeps no foreign owner keeps no set-user-id or set-group-id
// bit either (cp -a drops them too).
mode_t modeToSet(const struct stat& source, bool ownerKept) {
  const mode_t mode = source.st_mode & 07777;
  return ownerKept ? mode : mode & ~mode_t{S_ISUID | S_ISGID};
}

// Owner, mode and times, in this order: a change of owner clears the
// set-user-id bit, and the times must come after the last write.
APIRET keepAttributes(int fd, const struct stat& source, uid_t nowUid, gid_t nowGid) {
  const bool kept = keepOwner(source, nowUid, nowGid, [fd](uid_t uid, gid_t gid) { return fchown(fd, uid, gid); });
  if (fchmod(fd, modeToSet(source, kept)) != 0) return writeFault(errno);
  const struct timespec times[2] = {source.st_atim, source.st_mtim};
  return futimens(fd, times) == 0 ? dos::kNoError : writeFault(errno);
}

APIRET keepTimesAt(int dir, const char* name, const struct stat& source) {
  const struct timespec times[2] = {source.st_atim, source.st_mtim};
  return utimensat(dir, name, times, AT_SYMLINK_NOFOLLOW) == 0 ? dos::kNoError : writeFault(errno);
}

// Learns who owns an opened target directory and, where it is the
// copier's own but shut to it (a read-only directory of an earlier copy),
// opens it to the owner until its own copy sets its final mode.
APIRET readyTarget(TargetDir* target) {
  if (fstat(target->fd.get(), &target->info) != 0) return writeFault(errno);
  const mode_t mode = target->info.st_mode;
  if ((mode & S_IRWXU) != S_IRWXU && target->info.st_uid == geteuid()) {
    fchmod(target->fd.get(), (mode & 07777) | S_IRWXU);
  }
  return dos::kNoError;
}

bool isDotOrDotDot(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

struct DirCloser {
  void operator()(DIR* stream) const { closedir(stream); }
};

// mkdir -p; the last component is made for the owner alone until its copy
// sets its final mode.
APIRET makeDirectories(const std::string& path) {
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    if (mkdir(path.substr(0, slash).c_str(), 0777) != 0 && errno != EEXIST) return writeFault(errno);
  }
  if (mkdir(path.c_str(), S_IRWXU) != 0 && errno != EEXIST) return writeFault(errno);
  return dos::kNoError;
}

}  // namespace

APIRET dos::OpenTopTarget(const std::string& path, TargetDir* target) {
  target->fd = UniqueFd(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!target->fd.valid()) {
    const int error = errno;
    struct stat existing {};
    if (error == ENOTDIR && stat(path.c_str(), &existing) == 0) return kErrorAccessDenied;
    if (error != ENOENT) return writeFault(error);
    const APIRET made = makeDirectories(path);
    if (made != kNoError) return made;
    target->fd = UniqueFd(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!target->fd.valid()) return writeFault(errno);
  }
  return readyTarget(target);
}

dos::TreeCopier::TreeCopier(ULONG options, const struct stat& topTarget)
    : options_(options),
      topDevice_(topTarget.st_dev),
      topInode_(topTarget.st_ino),
      euid_(geteuid()),
      egid_(getegid()) {}

gid_t dos::TreeCopier::newGroup(const TargetDir& target) const {
  return (target.info.st_mode & S_ISGID) != 0 ? target.info.st_gid : egid_;
}

template <class Create>
APIRET dos::TreeCopier::createReplacing(const TargetDir& target, const char* name, Create create) {
  if (create() == 0) return kNoError;
  if (errno != EEXIST) return writeFault(errno);
  const APIRET cleared = clearTheWay(target, name);
  if (cleared != kNoError) return cleared;
  return create() == 0 ? kNoError : writeFault(errno);
}

APIRET dos::TreeCopier::copyEntry(int sourceDir, const char* name, unsigned char type, const TargetDir& target,
                                  const char* targetName) {
  struct stat info {};
  UniqueFd from;
  const APIRET opened = openSource(sourceDir, name, type, &from, &info);
  if (opened != kNoError) return opened;
  switch (info.st_mode & S_IFMT) {
    case S_IFREG: return copyRegular(std::move(from), info, target, targetName);
    case S_IFDIR: return copyDirectory(std::move(from), info, target, targetName);
    case S_IFLNK: return copyLink(sourceDir, name, info, target, targetName);
    default: return copySpecial(info, target, targetName);
  }
}

APIRET dos::TreeCopier::mergeDirectory(UniqueFd source, const struct stat& info, const TargetDir& target) {
  std::unique_ptr<DIR, DirCloser> stream(fdopendir(source.get()));
  if (!stream) return readFault(errno);
  source.release();
  for (;;) {
    errno = 0;
    const dirent* item = readdir(stream.get());
    if (item == nullptr) {
      if (errno != 0) return readFault(errno);
      break;
    }
    if (isDotOrDotDot(item->d_name)) continue;
    const APIRET result = copyEntry(dirfd(stream.get()), item->d_name, item->d_type, target, item->d_name);
    if (result != kNoError) return result;
  }
  return keepAttributes(target.fd.get(), info, target.info.st_uid, target.info.st_gid);
}

APIRET dos::TreeCopier::copyRegular(UniqueFd from, const struct stat& info, const TargetDir& target,
                                    const char* name) {
  UniqueFd to;
  bool appending = false;
  APIRET result = createFile(target, name, info, &to, &appending);
  if (result != kNoError) return result;
  result = data_.copy(from.get(), to.get(), info.st_dev, appending);
  // Appending leaves the target's own mode and times.
  if (result == kNoError && !appending) result = keepAttributes(to.get(), info, euid_, newGroup(target));
  if (to.close() != 0 && result == kNoError) result = writeFault(errno);
  return result;
}

APIRET dos::TreeCopier::copyDirectory(UniqueFd from, const struct stat& info, const TargetDir& target,
                                      const char* name) {
  if (info.st_dev == topDevice_ && info.st_ino == topInode_) return kErrorDirectory;
  TargetDir child;
  const APIRET opened = openChildDirectory(target, name, &child);
  if (opened != kNoError) return opened;
  return mergeDirectory(std::move(from), info, child);
}

APIRET dos::TreeCopier::copyLink(int sourceDir, const char* sourceName, const struct stat& info,
                                 const TargetDir& target, const char* name) {
  if (!readLink(sourceDir, sourceName, info)) return readFault(errno);
  const int dir = target.fd.get();
  const APIRET made = createReplacing(target, name, [&] { return symlinkat(link_.c_str(), dir, name); });
  if (made != kNoError) return made;
  keepOwner(info, euid_, newGroup(target),
            [&](uid_t uid, gid_t gid) { return fchownat(dir, name, uid, gid, AT_SYMLINK_NOFOLLOW); });
  return keepTimesAt(dir, name, info);
}

APIRET dos::TreeCopier::copySpecial(const struct stat& info, const TargetDir& target, const char* name) {
  const int dir = target.fd.get();
  const mode_t kind = info.st_mode & (S_IFMT | 0777);
  const APIRET made = createReplacing(target, name, [&] { return mknodat(dir, name, kind, info.st_rdev); });
  if (made != kNoError) return made;
  const bool kept = keepOwner(info, euid_, newGroup(target), [&](uid_t uid, gid_t gid) {
    return fchownat(dir, name, uid, gid, AT_SYMLINK_NOFOLLOW);
  });
  if (fchmodat(dir, name, modeToSet(info, kept), 0) != 0) return writeFault(errno);
  return keepTimesAt(dir, name, info);
}

APIRET dos::TreeCopier::createFile(const TargetDir& target, const char* name, const struct stat& info,
                                   UniqueFd* to, bool* appending) {
  if ((options_ & kDcpyAppend) != 0) {
    const APIRET opened = openForAppend(target, name, to);
    if (opened != kNoError || to->valid()) {
      *appending = to->valid();
      return opened;
    }
  }
  const int dir = target.fd.get();
  const mode_t mode = info.st_mode & 0777;
  return createReplacing(target, name, [&] {
    *to = UniqueFd(openat(dir, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    return to->valid() ? 0 : -1;
  });
}

// An existing regular file is opened for appending; anything else there is
// left to the replacing (*to stays closed).
APIRET dos::TreeCopier::openForAppend(const TargetDir& target, const char* name, UniqueFd* to) const {
  UniqueFd opened(openat(target.fd.get(), name, O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!opened.valid()) {
    const int error = errno;
    const bool notAFile = error == ENOENT || error == ELOOP || error == ENXIO;
    return notAFile ? kNoError : writeFault(error);
  }
  struct stat existing {};
  if (fstat(opened.get(), &existing) != 0) return writeFault(errno);
  if (!S_ISREG(existing.st_mode)) return kNoError;
  // Decided by the mode, so that it holds for root too.
  if ((existing.st_mode & S_IWUSR) == 0) return kErrorAccessDenied;
  *to = std::move(opened);
  return kNoError;
}

APIRET dos::TreeCopier::openChildDirectory(const TargetDir& target, const char* name, TargetDir* child) {
  const int dir = target.fd.get();
  if (mkdirat(dir, name, S_IRWXU) != 0 && errno != EEXIST) return writeFault(errno);
  child->fd = UniqueFd(openat(dir, name, kTargetDirFlags));
  if (!child->fd.valid() && (errno == ELOOP || errno == ENOTDIR)) {
    // A file or a symbolic link stands where the directory goes: replaced,
    // never followed.
    const APIRET cleared = clearTheWay(target, name);
    if (cleared != kNoError) return cleared;
    if (mkdirat(dir, name, S_IRWXU) != 0) return writeFault(errno);
    child->fd = UniqueFd(openat(dir, name, kTargetDirFlags));
  }
  if (!child->fd.valid()) return writeFault(errno);
  return readyTarget(child);
}

APIRET dos::TreeCopier::clearTheWay(const TargetDir& target, const char* name) const {
  struct stat existing {};
  if (fstatat(target.fd.get(), name, &existing, AT_SYMLINK_NOFOLLOW) != 0) {
    return errno == ENOENT ? kNoError : writeFault(errno);
  }
  // A directory is never replaced by a file: that would delete a tree.
  if (S_ISDIR(existing.st_mode)) return kErrorAccessDenied;
  if ((options_ & (kDcpyExisting | kDcpyAppend)) == 0) return kErrorFileExists;
  // Removed and made anew, never written through: what a link points to
  // and the other names of a hard link stay as they are.
  if (unlinkat(target.fd.get(), name, 0) != 0 && errno != ENOENT) return writeFault(errno);
  return kNoError;
}

bool dos::TreeCopier::readLink(int sourceDir, const char* name, const struct stat& info) {
  std::size_t size = std::max<std::size_t>(static_cast<std::size_t>(info.st_size), 255) + 1;
  for (;;) {
    link_.resize(size);
    const ssize_t length = readlinkat(sourceDir, name, link_.data(), link_.size());
    if (length < 0) return false;
    if (static_cast<std::size_t>(length) < link_.size()) {
      link_.resize(static_cast<std::size_t>(length));
      return true;
    }
    size *= 2;  // the link grew since it was looked at
  }
}
