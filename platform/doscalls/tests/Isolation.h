// Runs a piece of a test in a forked child that is set apart from the test
// process: as an unprivileged user, or with a small file system of its own.
// The piece returns a result code, which comes back through a pipe; the
// child runs no test macros and ends with _exit.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "doscalls/types.h"

namespace isolation {

inline constexpr std::uint32_t kCannot = 0xFFFFFFFFu;

// Runs piece in a child once prepare() (in the child) says yes; nullopt when
// it said no.
inline std::optional<APIRET> InChild(const std::function<bool()>& prepare, const std::function<APIRET()>& piece) {
  int channel[2];
  if (pipe(channel) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    const std::uint32_t answer = prepare() ? piece() : kCannot;
    const ssize_t ignored = write(channel[1], &answer, sizeof answer);
    (void)ignored;
    _exit(0);
  }
  close(channel[1]);
  std::uint32_t answer = kCannot;
  const bool told = child > 0 && read(channel[0], &answer, sizeof answer) == sizeof answer;
  close(channel[0]);
  if (child > 0) waitpid(child, nullptr, 0);
  if (!told || answer == kCannot) return std::nullopt;
  return answer;
}

// The user that the unprivileged pieces run as, when the tests run as root.
inline const passwd* Nobody() { return getpwnam("nobody"); }

// Runs piece without privileges: directly when the test is not root, else
// in a child that has become nobody. nullopt when nobody cannot search and
// write mustReach (a directory of the test's above it is shut to others).
inline std::optional<APIRET> Unprivileged(const std::string& mustReach, const std::function<APIRET()>& piece) {
  if (geteuid() != 0) return piece();
  const passwd* nobody = Nobody();
  if (nobody == nullptr) return std::nullopt;
  const uid_t uid = nobody->pw_uid;
  const gid_t gid = nobody->pw_gid;
  return InChild(
      [&] {
        return setgroups(0, nullptr) == 0 && setgid(gid) == 0 && setuid(uid) == 0 &&
               access(mustReach.c_str(), X_OK | W_OK) == 0;
      },
      piece);
}

inline bool WriteProcFile(const char* name, const std::string& text) {
  const int fd = open(name, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  return close(fd) == 0 && ok;
}

// A mount namespace of the child's own: root may make one at once; anyone
// else through a user namespace in which it is root.
inline bool OwnMountNamespace() {
  if (unshare(CLONE_NEWNS) == 0) return true;
  const uid_t uid = geteuid();
  const gid_t gid = getegid();
  if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
  return WriteProcFile("/proc/self/setgroups", "deny") &&
         WriteProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
         WriteProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
}

// Runs piece with a tmpfs (mountOptions such as "size=256k") mounted on the
// existing directory mountPoint, seen by the child alone. nullopt where no
// mount namespace can be had.
inline std::optional<APIRET> OnSmallDisk(const std::string& mountPoint, const std::string& mountOptions,
                                         const std::function<APIRET()>& piece) {
  return InChild(
      [&] {
        // Private first, so that the mount never reaches the machine's own tree.
        return OwnMountNamespace() && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
               mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, mountOptions.c_str()) == 0;
      },
      piece);
}

}  // namespace isolation
