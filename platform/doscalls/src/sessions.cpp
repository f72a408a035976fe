// Sessions over POSIX sessions and process groups (sessions.h).
#include "doscalls/sessions.h"

#include "doscalls/find.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

extern char** environ;

namespace {

struct SessionTable {
  std::mutex lock;
  std::map<ULONG, pid_t> running;  // session id -> process of its program
  ULONG lastId = 0;
};

SessionTable& Sessions() {
  static SessionTable table;
  return table;
}

// Forgets every session whose process has ended, reaping it. An ECHILD
// (somebody else reaped it) counts as ended too. Caller holds the lock.
void ReapEnded(SessionTable& table) {
  for (auto it = table.running.begin(); it != table.running.end();) {
    int status = 0;
    const pid_t answer = waitpid(it->second, &status, WNOHANG);
    if (answer == 0 || (answer < 0 && errno == EINTR)) {
      ++it;
    } else {
      it = table.running.erase(it);
    }
  }
}

ULONG NextId(SessionTable& table) {
  do {
    ++table.lastId;
  } while (table.lastId == 0 || table.running.count(table.lastId) != 0);
  return table.lastId;
}

std::string ResolveProgram(const std::string& name) {
  if (name.find('/') != std::string::npos) return name;
  const std::string self = dos::DosProgramPath();
  return self.substr(0, self.rfind('/') + 1) + name;
}

bool IsExecutableFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

void ReportFailedObject(const STARTDATA& start, const std::string& name) {
  if (start.ObjectBuffer == nullptr || start.ObjectBuffLen == 0) return;
  const size_t length = std::min<size_t>(name.size(), start.ObjectBuffLen - 1);
  std::memcpy(start.ObjectBuffer, name.data(), length);
  start.ObjectBuffer[length] = '\0';
}

// Spawn attributes: a new POSIX session (no controlling terminal), default
// signal handling and an empty signal mask, so that a caller that ignores
// SIGPIPE does not hand that on to the job's pipes.
class SpawnSetup {
 public:
  SpawnSetup() {
    posix_spawnattr_init(&attributes_);
    posix_spawn_file_actions_init(&actions_);
    sigset_t all;
    sigset_t none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes_, &all);
    posix_spawnattr_setsigmask(&attributes_, &none);
    posix_spawnattr_setflags(&attributes_, static_cast<short>(POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF |
                                                              POSIX_SPAWN_SETSIGMASK));
    posix_spawn_file_actions_addopen(&actions_, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions_, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions_, 1, 2);
    posix_spawn_file_actions_addclosefrom_np(&actions_, 3);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions_);
    posix_spawnattr_destroy(&attributes_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  int spawn(pid_t* pid, const std::string& path, char* const argv[]) {
    return posix_spawn(pid, path.c_str(), &actions_, &attributes_, argv, environ);
  }

 private:
  posix_spawnattr_t attributes_{};
  posix_spawn_file_actions_t actions_{};
};

}  // namespace

APIRET DosStartSession(const STARTDATA* startData, ULONG* sessionId, PID* processId) {
  if (startData == nullptr || sessionId == nullptr || startData->PgmName == nullptr ||
      startData->PgmName[0] == '\0' || startData->TermQ != nullptr || startData->Environment != nullptr) {
    return dos::kErrorInvalidParameter;
  }
  const std::string name = startData->PgmName;
  const std::string path = ResolveProgram(name);
  if (!IsExecutableFile(path)) {
    ReportFailedObject(*startData, name);
    return dos::kErrorFileNotFound;
  }
  std::string inputs = startData->PgmInputs != nullptr ? startData->PgmInputs : "";
  std::string argv0 = name;
  char* argv[] = {argv0.data(), inputs.data(), nullptr};

  SessionTable& table = Sessions();
  const std::lock_guard<std::mutex> guard(table.lock);
  ReapEnded(table);
  pid_t pid = 0;
  SpawnSetup setup;
  if (setup.spawn(&pid, path, argv) != 0) {
    ReportFailedObject(*startData, name);
    return dos::kErrorNotEnoughMemory;
  }
  const ULONG id = NextId(table);
  table.running[id] = pid;
  *sessionId = id;
  if (processId != nullptr) *processId = static_cast<PID>(pid);
  return startData->FgBg == dos::kSessionBackground ? dos::kErrorSmgStartInBackground : dos::kNoError;
}

APIRET DosSetSession(ULONG sessionId, const STATUSDATA* status) {
  if (status == nullptr) return dos::kErrorInvalidParameter;
  if (sessionId == 0) return dos::kErrorSmgInvalidSessionId;
  SessionTable& table = Sessions();
  const std::lock_guard<std::mutex> guard(table.lock);
  ReapEnded(table);
  return table.running.count(sessionId) != 0 ? dos::kNoError : dos::kErrorSmgSessionNotFound;
}
