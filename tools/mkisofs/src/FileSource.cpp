#include "FileSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace mkisofs {

struct SharedDirectory::Shared {
  int references = 1;
  std::string path;
};

namespace {

// libisofs' struct iso_file_source and struct iso_stream, which C++ cannot
// spell (their first member is called "class"); the library asks for copies
// of the same layout.
struct ObjectLayout {
  const void* methods;
  int refcount;
  void* data;
};

// Begins as libisofs' data of its local file streams: the library names the
// file by this source in its messages (streams of type "fsrc").
struct StreamData {
  IsoFileSource* source;
  dev_t dev;
  ino_t ino;
  off_t size;
  ObjectLayout sourceObject;  // what source points to
  SharedDirectory::Shared* directory;
  std::string name;
  int fd = -1;
};

// libisofs' id of the local file system: identities then compare as those
// of the library's own local files.
constexpr unsigned int kLocalFilesystemId = 1;
constexpr std::size_t kMostPerRead = 1024 * 1024;

void release(SharedDirectory::Shared* shared) {
  if (--shared->references == 0) delete shared;
}

StreamData& ofSource(IsoFileSource* source) {
  return *static_cast<StreamData*>(reinterpret_cast<ObjectLayout*>(source)->data);
}

StreamData& ofStream(IsoStream* stream) {
  return *static_cast<StreamData*>(reinterpret_cast<ObjectLayout*>(stream)->data);
}

std::string pathOf(const StreamData& data) {
  const std::string& dir = data.directory->path;
  return dir == "/" ? "/" + data.name : dir + "/" + data.name;
}

// As libisofs' local file sources tell failures.
int errorFor(int error) {
  switch (error) {
    case EACCES: return ISO_FILE_ACCESS_DENIED;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return ISO_FILE_BAD_PATH;
    case ENOENT: return ISO_FILE_DOESNT_EXIST;
    case EFAULT:
    case ENOMEM: return ISO_OUT_OF_MEM;
    default: return ISO_FILE_ERROR;
  }
}

int openFile(StreamData& data) {
  if (data.fd >= 0) return ISO_FILE_ALREADY_OPENED;
  data.fd = ::open(pathOf(data).c_str(), O_RDONLY | O_CLOEXEC);
  return data.fd >= 0 ? ISO_SUCCESS : errorFor(errno);
}

int closeFile(StreamData& data) {
  if (data.fd < 0) return ISO_FILE_NOT_OPENED;
  const int closed = ::close(data.fd);
  data.fd = -1;
  return closed == 0 ? ISO_SUCCESS : ISO_FILE_ERROR;
}

// Fills buffer as far as the file goes.
int readFile(StreamData& data, void* buffer, std::size_t count) {
  if (count == 0) return ISO_WRONG_ARG_VALUE;
  if (data.fd < 0) return ISO_FILE_NOT_OPENED;
  auto* to = static_cast<std::uint8_t*>(buffer);
  std::size_t done = 0;
  while (done < count) {
    const ssize_t got = ::read(data.fd, to + done, std::min(count - done, kMostPerRead));
    if (got < 0 && errno == EINTR) return ISO_INTERRUPTED;
    if (got < 0) return errno == EIO ? ISO_FILE_READ_ERROR : ISO_FILE_ERROR;
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return static_cast<int>(done);
}

// ---- the file source: what libisofs may ask of the file by the stream

char* sourcePath(IsoFileSource* source) { return strdup(pathOf(ofSource(source)).c_str()); }
char* sourceName(IsoFileSource* source) { return strdup(ofSource(source).name.c_str()); }
int sourceStat(IsoFileSource* source, struct stat* info) {
  return lstat(pathOf(ofSource(source)).c_str(), info) == 0 ? ISO_SUCCESS : errorFor(errno);
}
int sourceAccess(IsoFileSource* source) {
  return eaccess(pathOf(ofSource(source)).c_str(), R_OK) == 0 ? ISO_SUCCESS : errorFor(errno);
}
int sourceOpen(IsoFileSource* source) { return openFile(ofSource(source)); }
int sourceClose(IsoFileSource* source) { return closeFile(ofSource(source)); }
int sourceRead(IsoFileSource* source, void* buffer, std::size_t count) {
  return readFile(ofSource(source), buffer, count);
}
int sourceReaddir(IsoFileSource*, IsoFileSource**) { return ISO_FILE_IS_NOT_DIR; }
int sourceReadlink(IsoFileSource*, char*, std::size_t) { return ISO_FILE_IS_NOT_SYMLINK; }
void sourceFree(IsoFileSource*) {}  // part of its stream
off_t sourceSeek(IsoFileSource* source, off_t offset, int flag) {
  static const int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  const StreamData& data = ofSource(source);
  if (flag < 0 || flag > 2) return ISO_WRONG_ARG_VALUE;
  if (data.fd < 0) return ISO_FILE_NOT_OPENED;
  const off_t at = lseek(data.fd, offset, kWhence[flag]);
  return at >= 0 ? at : (errno == ESPIPE ? ISO_FILE_ERROR : ISO_ERROR);
}

unsigned int filesystemId(IsoFilesystem*) { return kLocalFilesystemId; }
int noRoot(IsoFilesystem*, IsoFileSource**) { return ISO_FILE_ERROR; }
int noPath(IsoFilesystem*, const char*, IsoFileSource**) { return ISO_FILE_ERROR; }
int noAction(IsoFilesystem*) { return ISO_SUCCESS; }
void keep(IsoFilesystem*) {}

// Lives as long as the program; nothing takes a reference to it.
IsoFilesystem gFilesystem = {{'f', 'i', 'l', 'e'}, 0,        noRoot, noPath, filesystemId,
                             noAction,             noAction, keep,   1,      nullptr};

IsoFilesystem* sourceFilesystem(IsoFileSource*) { return &gFilesystem; }

const IsoFileSourceIface kSourceMethods = {
    0,          sourcePath,     sourceName,       sourceStat, sourceStat,
    sourceAccess, sourceOpen,   sourceClose,      sourceRead, sourceReaddir,
    sourceReadlink, sourceFilesystem, sourceFree, sourceSeek, nullptr,
    nullptr};

// ---- the stream, as libisofs' streams of local files behave

// 1, or 2 when the file grew and 3 when it shrank since the tree was read.
int streamOpen(IsoStream* stream) {
  StreamData& data = ofStream(stream);
  struct stat st {};
  if (lstat(pathOf(data).c_str(), &st) != 0) return errorFor(errno);
  const int opened = openFile(data);
  if (opened < 0) return opened;
  if (st.st_size == data.size) return ISO_SUCCESS;
  return data.size > st.st_size ? 3 : 2;
}
int streamClose(IsoStream* stream) { return closeFile(ofStream(stream)); }
off_t streamSize(IsoStream* stream) { return ofStream(stream).size; }
int streamRead(IsoStream* stream, void* buffer, std::size_t count) {
  return readFile(ofStream(stream), buffer, count);
}
int streamRepeatable(IsoStream*) { return 1; }
void streamId(IsoStream* stream, unsigned int* fs, dev_t* dev, ino_t* ino) {
  const StreamData& data = ofStream(stream);
  *fs = kLocalFilesystemId;
  *dev = data.dev;
  *ino = data.ino;
}
// libisofs frees the stream object itself.
void streamFree(IsoStream* stream) {
  StreamData* data = &ofStream(stream);
  if (data->fd >= 0) ::close(data->fd);
  release(data->directory);
  delete data;
}
int streamUpdateSize(IsoStream* stream) {
  StreamData& data = ofStream(stream);
  struct stat st {};
  if (lstat(pathOf(data).c_str(), &st) != 0) return errorFor(errno);
  data.size = st.st_size;
  return ISO_SUCCESS;
}
IsoStream* streamInput(IsoStream*, int) { return nullptr; }
int streamNoClone(IsoStream*, IsoStream**, int) { return ISO_STREAM_NO_CLONE; }

// Version 4 without a comparison of its own, as libisofs' local streams:
// the library then orders both alike, by identity.
IsoStreamIface kStreamMethods = {4,           {'f', 's', 'r', 'c'}, streamOpen,       streamClose,
                                 streamSize,  streamRead,           streamRepeatable, streamId,
                                 streamFree,  streamUpdateSize,     streamInput,      nullptr,
                                 streamNoClone};

}  // namespace

SharedDirectory::SharedDirectory(const std::string& path) : shared_(new Shared{1, path}) {}

SharedDirectory::~SharedDirectory() { release(shared_); }

const std::string& SharedDirectory::path() const { return shared_->path; }

SharedDirectory::Shared* SharedDirectory::share() const {
  ++shared_->references;
  return shared_;
}

int newFileStream(const SharedDirectory& directory, const std::string& name,
                  const FileIdentity& identity, IsoStream** stream) {
  // As libisofs checks when it makes a stream of a local file.
  if (faccessat(identity.directoryFd, name.c_str(), R_OK, AT_EACCESS) != 0) return errorFor(errno);
  // libisofs frees the stream object with free() when its last reference goes.
  auto* object = static_cast<ObjectLayout*>(std::malloc(sizeof(ObjectLayout)));
  if (object == nullptr) return ISO_OUT_OF_MEM;
  auto* data = new StreamData{nullptr, identity.dev, identity.ino, identity.size, {},
                              directory.share(), name};
  data->sourceObject = {&kSourceMethods, 1, data};
  data->source = reinterpret_cast<IsoFileSource*>(&data->sourceObject);
  *object = {&kStreamMethods, 1, data};
  *stream = reinterpret_cast<IsoStream*>(object);
  return ISO_SUCCESS;
}

std::string diskPathOf(IsoStream* stream) {
  if (reinterpret_cast<ObjectLayout*>(stream)->methods == &kStreamMethods) {
    return pathOf(ofStream(stream));
  }
  if (iso_stream_get_input_stream(stream, 0) != nullptr) return "";
  char* raw = iso_stream_get_source_path(stream, 0);
  std::string path = raw != nullptr ? raw : "";
  std::free(raw);
  return path;
}

}  // namespace mkisofs
