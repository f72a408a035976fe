#include "doscalls/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "doscalls/devices.h"
#include "handle_table.h"
#include "names.h"

namespace {

// One open file or device; exactly one of the two is set.
struct OpenObject {
  int fd = -1;
  std::unique_ptr<dos::Device> device;
  ~OpenObject() {
    if (fd >= 0) ::close(fd);
  }
};

dos::detail::HandleTable<OpenObject>& openObjects() {
  static dos::detail::HandleTable<OpenObject> table;
  return table;
}

struct DeviceRegistry {
  std::mutex mutex;
  std::map<std::string, dos::DeviceFactory> factories;  // by lower-case name
};

DeviceRegistry& devices() {
  static DeviceRegistry registry;
  return registry;
}

std::string lowerCase(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

dos::DeviceFactory findDevice(const std::string& name) {
  auto& registry = devices();
  std::lock_guard lock(registry.mutex);
  const auto it = registry.factories.find(lowerCase(name));
  return it == registry.factories.end() ? nullptr : it->second;
}

bool exists(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

APIRET errorFromErrno(int error) {
  switch (error) {
    case ENOENT: return dos::kErrorFileNotFound;
    case ENOTDIR: return dos::kErrorPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS: return dos::kErrorAccessDenied;
    case ENAMETOOLONG: return dos::kErrorInvalidName;
    case EWOULDBLOCK: return dos::kErrorSharingViolation;
    default: return dos::kErrorOpenFailed;
  }
}

int lockFor(ULONG openMode) {
  return (openMode & 0x70) == dos::kOpenShareDenyReadWrite ? LOCK_EX : LOCK_SH;
}

int accessFlags(ULONG openMode) {
  switch (openMode & 0x07) {
    case dos::kOpenAccessWriteOnly: return O_WRONLY;
    case dos::kOpenAccessReadWrite: return O_RDWR;
    default: return O_RDONLY;
  }
}

bool isReadOnly(const struct stat& info) { return (info.st_mode & S_IWUSR) == 0; }

APIRET openFile(const std::string& name, HFILE* handle, ULONG* action, ULONG attribute, ULONG openFlags,
                ULONG openMode) {
  const std::string path = dos::DosResolvePath(name);
  const int access = accessFlags(openMode);
  struct stat info {};
  const bool existed = stat(path.c_str(), &info) == 0;
  ULONG result = dos::kFileExisted;
  int flags = access | O_CLOEXEC;
  if (existed) {
    if (S_ISDIR(info.st_mode)) return dos::kErrorAccessDenied;
    switch (openFlags & 0x0F) {
      case dos::kOpenActionOpenIfExists: break;
      case dos::kOpenActionReplaceIfExists:
        flags |= O_TRUNC;
        result = dos::kFileTruncated;
        break;
      default: return dos::kErrorOpenFailed;
    }
    if (access != O_RDONLY && isReadOnly(info)) return dos::kErrorAccessDenied;
  } else {
    if ((openFlags & 0xF0) != dos::kOpenActionCreateIfNew) return dos::kErrorFileNotFound;
    flags |= O_CREAT | O_EXCL;
    result = dos::kFileCreated;
  }
  const mode_t mode = (attribute & dos::kFileReadOnly) ? 0444 : 0666;
  const int fd = ::open(path.c_str(), flags, mode);
  if (fd < 0) return errorFromErrno(errno);
  if (flock(fd, lockFor(openMode) | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    if (result == dos::kFileCreated) unlink(path.c_str());
    return errorFromErrno(error);
  }
  auto object = std::make_shared<OpenObject>();
  object->fd = fd;
  *handle = openObjects().add(std::move(object));
  if (action != nullptr) *action = result;
  return dos::kNoError;
}

}  // namespace

std::string dos::DosResolvePath(const std::string& path) {
  if (path.empty() || exists(path)) return path;
  const std::size_t slash = path.find_last_of('/');
  const std::string directory = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty()) return path;
  DIR* dir = opendir(directory.c_str());
  if (dir == nullptr) return path;
  std::string found;
  while (const dirent* entry = readdir(dir)) {
    if (strcasecmp(entry->d_name, name.c_str()) == 0) {
      found = entry->d_name;
      break;
    }
  }
  closedir(dir);
  if (found.empty()) return path;
  return (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + found;
}

void dos::RegisterDevice(const std::string& name, DeviceFactory factory) {
  auto& registry = devices();
  std::lock_guard lock(registry.mutex);
  registry.factories[lowerCase(name)] = std::move(factory);
}

void dos::UnregisterDevice(const std::string& name) {
  auto& registry = devices();
  std::lock_guard lock(registry.mutex);
  registry.factories.erase(lowerCase(name));
}

APIRET DosOpen(std::string_view name, HFILE* handle, ULONG* action, ULONG /*size*/, ULONG attribute, ULONG openFlags,
               ULONG openMode, void* eaBuffer) {
  if (handle == nullptr || eaBuffer != nullptr) return dos::kErrorInvalidParameter;
  if (const APIRET invalid = dos::detail::CheckName(name)) return invalid;
  if (const auto factory = findDevice(std::string(name))) {
    APIRET result = dos::kErrorFileNotFound;
    auto device = factory(openMode, &result);
    if (!device) return result == dos::kNoError ? dos::kErrorOpenFailed : result;
    auto object = std::make_shared<OpenObject>();
    object->device = std::move(device);
    *handle = openObjects().add(std::move(object));
    if (action != nullptr) *action = dos::kFileExisted;
    return dos::kNoError;
  }
  return openFile(std::string(name), handle, action, attribute, openFlags, openMode);
}

APIRET DosClose(HFILE handle) {
  const auto object = openObjects().take(handle);
  if (!object) return dos::kErrorInvalidHandle;
  return object->device ? object->device->close() : dos::kNoError;
}

APIRET DosRead(HFILE handle, void* buffer, ULONG length, ULONG* bytesRead) {
  const auto object = openObjects().find(handle);
  if (!object || object->fd < 0) return dos::kErrorInvalidHandle;
  const ssize_t count = ::read(object->fd, buffer, length);
  if (count < 0) return dos::kErrorReadFault;
  if (bytesRead != nullptr) *bytesRead = static_cast<ULONG>(count);
  return dos::kNoError;
}

APIRET DosWrite(HFILE handle, const void* buffer, ULONG length, ULONG* bytesWritten) {
  const auto object = openObjects().find(handle);
  if (!object || object->fd < 0) return dos::kErrorInvalidHandle;
  const ssize_t count = ::write(object->fd, buffer, length);
  if (count < 0) return dos::kErrorWriteFault;
  if (bytesWritten != nullptr) *bytesWritten = static_cast<ULONG>(count);
  return dos::kNoError;
}

APIRET DosDevIOCtl(HFILE handle, ULONG category, ULONG function, void* parameters, ULONG parametersMax,
                   ULONG* parametersLength, void* data, ULONG dataMax, ULONG* dataLength) {
  const auto object = openObjects().find(handle);
  if (!object || !object->device) return dos::kErrorInvalidHandle;
  return object->device->ioctl(category, function, parameters, parametersMax, parametersLength, data, dataMax,
                               dataLength);
}
