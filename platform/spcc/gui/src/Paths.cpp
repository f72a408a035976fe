/*
 * Handles directory paths as text, without touching the file system. MountPointsFrom reads a mount
 * table into a list of normalized mount points, and MountPointOf picks from such a list the one
 * that holds a directory.
 */
#include <algorithm>
#include <set>
#include <sstream>
#include <vector>

#include "spcc/FileControls.h"

namespace spcc {

namespace {

// File systems without files of their own.
const std::set<std::string>& pseudoSystems() {
  static const std::set<std::string> names = {
      "proc", "sysfs", "devtmpfs", "devpts", "tmpfs", "cgroup", "cgroup2", "securityfs", "pstore",
      "debugfs", "tracefs", "configfs", "fusectl", "mqueue", "hugetlbfs", "bpf", "autofs", "binfmt_misc",
      "rpc_pipefs", "nsfs", "efivarfs", "ramfs", "squashfs", "overlay", "fuse.gvfsd-fuse", "fuse.portal",
      "selinuxfs", "rootfs", "shm", "nfsd"};
  return names;
}

// Mount tables write blanks in paths as \040.
std::string unescapeMountPath(const std::string& path) {
  std::string out;
  for (std::size_t i = 0; i < path.size(); ++i) {
    // Turns "/media/My\040Disk" into "/media/My Disk". A backslash without three octal digits
    // after it is copied as it stands.
    if (path[i] == '\\' && i + 3 < path.size()) {
      const std::string octal = path.substr(i + 1, 3);
      if (octal.size() == 3 && std::all_of(octal.begin(), octal.end(), [](char c) { return c >= '0' && c <= '7'; })) {
        out += static_cast<char>(std::stoi(octal, nullptr, 8));
        // The loop's own step passes the fourth character.
        i += 3;
        continue;
      }
    }
    out += path[i];
  }
  return out;
}

}  // namespace

std::vector<std::string> MountPointsFrom(const std::string& mounts) {
  // The set sorts the points and drops repeated ones.
  std::set<std::string> points;
  std::istringstream lines(mounts);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string device;
    std::string point;
    std::string type;
    // Lines with fewer than three fields are skipped.
    if (!(fields >> device >> point >> type)) continue;
    if (pseudoSystems().count(type) != 0) continue;
    // Decoded only after splitting, since a blank in the path would end the field early.
    points.insert(NormalizeDirectory(unescapeMountPath(point)));
  }
  return {points.begin(), points.end()};
}

// The longest match wins. The slash test keeps "/home" from holding "/homework", while "/home/ann"
// belongs to it.
std::string MountPointOf(const std::string& directory, const std::vector<std::string>& mountPoints) {
  std::string best = "/";
  for (const std::string& point : mountPoints) {
    const bool holds = point == "/" || directory == point ||
                       (directory.size() > point.size() && directory.compare(0, point.size(), point) == 0 &&
                        directory[point.size()] == '/');
    if (holds && point.size() >= best.size()) best = point;
  }
  return best;
}

// "/a/./b/../c/" becomes "/a/c". A relative or empty path becomes "/", and ".." at the root is
// dropped. Symbolic links are not resolved.
std::string NormalizeDirectory(const std::string& directory) {
  if (directory.empty() || directory.front() != '/') return "/";
  std::vector<std::string> parts;
  std::istringstream pieces(directory);
  std::string part;
  while (std::getline(pieces, part, '/')) {
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  std::string result;
  for (const std::string& name : parts) result += "/" + name;
  return result.empty() ? "/" : result;
}

std::string JoinPath(const std::string& dir, const std::string& name) {
  // Avoids a double slash after the root, so "/" and "etc" give "/etc".
  if (!dir.empty() && dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

}  // namespace spcc
