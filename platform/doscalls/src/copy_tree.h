// The walk of one DosCopy call over a tree, entry by entry, through
// directory descriptors (no path is resolved twice).
#pragma once

#include <sys/stat.h>

#include <string>

#include "copy_data.h"
#include "doscalls/types.h"
#include "unique_fd.h"

namespace dos {

// An open directory of the target, and who owns it.
struct TargetDir {
  UniqueFd fd;
  struct stat info {};
};

// Opens path as a target directory (following a symbolic link, as a named
// target may be one), creating it and its missing parents. Results: 0;
// kErrorAccessDenied when path is not a directory; else the failed call's.
APIRET OpenTopTarget(const std::string& path, TargetDir* target);

// Copies entries as cp -a does: contents, modes, owner and group where the
// copier may set them, access and modification times; symbolic links as
// links, never followed; FIFOs, sockets and devices made anew, never
// opened. Extended attributes, ACLs and hard links among the copies are not
// kept. Stops at the first failure and returns its code.
class TreeCopier {
 public:
  // topTarget: the directory that the whole copy goes into; a source
  // directory that is this one is never copied (it would copy itself).
  TreeCopier(ULONG options, const struct stat& topTarget);

  // Copies the entry name of sourceDir to targetName in target. type is
  // the entry's d_type (DT_UNKNOWN when not known).
  APIRET copyEntry(int sourceDir, const char* name, unsigned char type, const TargetDir& target,
                   const char* targetName);
  // Copies everything in source (closed here) into target, then gives
  // target source's mode, owner and times.
  APIRET mergeDirectory(UniqueFd source, const struct stat& info, const TargetDir& target);

 private:
  APIRET copyRegular(UniqueFd from, const struct stat& info, const TargetDir& target, const char* name);
  APIRET copyDirectory(UniqueFd from, const struct stat& info, const TargetDir& target, const char* name);
  APIRET copyLink(int sourceDir, const char* sourceName, const struct stat& info, const TargetDir& target,
                  const char* name);
  APIRET copySpecial(const struct stat& info, const TargetDir& target, const char* name);

  APIRET createFile(const TargetDir& target, const char* name, const struct stat& info, UniqueFd* to,
                    bool* appending);
  APIRET openForAppend(const TargetDir& target, const char* name, UniqueFd* to) const;
  APIRET openChildDirectory(const TargetDir& target, const char* name, TargetDir* child);
  // On an entry in the way of a new one: 0 when it was removed (and the new
  // one may be made), else why not.
  APIRET clearTheWay(const TargetDir& target, const char* name) const;
  template <class Create>
  APIRET createReplacing(const TargetDir& target, const char* name, Create create);
  bool readLink(int sourceDir, const char* name, const struct stat& info);
  // The group that a new entry of target gets.
  gid_t newGroup(const TargetDir& target) const;

  ULONG options_;
  dev_t topDevice_;
  ino_t topInode_;
  uid_t euid_;
  gid_t egid_;
  DataCopier data_;
  std::string link_;
};

}  // namespace dos
