/*
 * Sets up libisofs for the process and turns its message queue into plain values. A LibrarySession
 * comes first; from then on messages wait in the queue until takeMessages or discardMessages
 * empties it, and isFatal and formatMessage work on those taken.
 */
#include "LibraryMessages.h"

#include <libisofs/libisofs.h>

#include <array>
#include <cctype>

namespace mkisofs {
namespace {

// A name the library does not know gets rank 0, below SORRY.
int severityRank(const std::string& name) {
  int rank = 0;
  if (iso_text_to_sev(const_cast<char*>(name.c_str()), &rank) <= 0) return 0;
  return rank;
}

}  // namespace

LibrarySession::LibrarySession() {
  if (iso_init() < 0) {
    error_ = "the ISO 9660 library could not be initialised";
    // initialised_ stays false, so the destructor does not finish a library that never started.
    return;
  }
  initialised_ = true;
  // Linux file names are UTF-8 whatever the locale says.
  iso_set_local_charset(const_cast<char*>("UTF-8"), 0);
  iso_set_msgs_severities(const_cast<char*>("NOTE"),
                          const_cast<char*>("NEVER"),
                          const_cast<char*>("mkisofs.exe"));
  iso_set_abort_severity(const_cast<char*>("SORRY"));
}

LibrarySession::~LibrarySession() {
  if (initialised_) iso_finish();
}

std::vector<LibraryMessage> takeMessages() {
  std::vector<LibraryMessage> messages;
  std::array<char, ISO_MSGS_MESSAGE_LEN> text{};
  std::array<char, 80> severity{};
  int code = 0;
  int imageId = 0;
  // Each call removes one message and overwrites both buffers, so the strings are copied out at
  // once.
  while (iso_obtain_msgs(const_cast<char*>("ALL"), &code, &imageId,
                         text.data(), severity.data()) == 1) {
    messages.push_back({code, severity.data(), text.data()});
  }
  return messages;
}

void discardMessages() {
  std::array<char, ISO_MSGS_MESSAGE_LEN> text{};
  std::array<char, 80> severity{};
  int code = 0;
  int imageId = 0;
  // No message reaches NEVER, and the library drops the ones it passes over, so one call empties
  // the queue.
  iso_obtain_msgs(const_cast<char*>("NEVER"), &code, &imageId, text.data(),
                  severity.data());
}

bool isFatal(const LibraryMessage& message) {
  static const int sorry = severityRank("SORRY");
  // The queue carries the short code, not the full error value.
  static const int pathWrong =
      iso_error_get_code(static_cast<int>(ISO_FILE_IMGPATH_WRONG));
  // Decided by code before the severity is looked at, so a lower severity cannot hide it.
  if (message.code == pathWrong) return true;
  return severityRank(message.severity) >= sorry;
}

std::string formatMessage(const LibraryMessage& message) {
  std::string text = message.text;
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
    text.pop_back();
  }
  std::string severity = message.severity;
  for (char& c : severity) c = static_cast<char>(std::tolower(c));
  return "mkisofs.exe: " + severity + ": " + text;
}

}  // namespace mkisofs
