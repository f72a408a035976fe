// libisofs' process-wide state and its message queue.
#pragma once

#include <string>
#include <vector>

namespace mkisofs {

struct LibraryMessage {
  int code = 0;  // the queue's short code, as iso_error_get_code() gives it
  std::string severity;  // libisofs' name: "WARNING", "SORRY", "MISHAP", ...
  std::string text;
};

// Initialises libisofs for the life of the object (one per process). Messages
// are queued, never printed by the library, and every message of severity
// SORRY or worse aborts the running operation: by default libisofs would fill
// an unreadable file with zeros and only report it.
class LibrarySession {
 public:
  LibrarySession();
  ~LibrarySession();
  LibrarySession(const LibrarySession&) = delete;
  LibrarySession& operator=(const LibrarySession&) = delete;

  // Empty when the library is ready, else why not.
  const std::string& error() const { return error_; }

 private:
  std::string error_;
  bool initialised_ = false;
};

// Takes every queued message, oldest first.
std::vector<LibraryMessage> takeMessages();

// Throws away every queued message.
void discardMessages();

// True when the message means that the image would lack a file or hold wrong
// content: SORRY or worse, or a file left out for its path.
bool isFatal(const LibraryMessage& message);

// One log line for a message, without the newline.
std::string formatMessage(const LibraryMessage& message);

}  // namespace mkisofs
