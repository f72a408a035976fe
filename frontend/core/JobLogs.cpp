/*
 * Reads and writes the jobs' logs and splits them into lines by two different rules. Text of
 * burn.log passes block by block from ReadInBlocks into a BurnLogLines, which carries an
 * unfinished line across block borders. Info.log is gathered whole first, because InfoLogLines
 * looks one character ahead. The functions that take text and those that take a path share the
 * same splitting.
 */
#include "JobLogs.h"

#include <array>
#include <cstring>

#include "FileUtils.h"
#include "doscalls/files.h"
#include "doscalls/find.h"

namespace {

constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
constexpr char kEndOfText = 26;
constexpr std::size_t kBlockSize = 64 * 1024;

// Feeds every block of the file at path to consume; a file that does not
// exist is created empty when create is set. False when it cannot be opened.
template <class Consumer>
bool ReadInBlocks(const std::string& path, bool create, Consumer consume) {
  HFILE file = 0;
  ULONG action = 0;
  const ULONG openFlags = dos::kOpenActionOpenIfExists | (create ? dos::kOpenActionCreateIfNew : 0);
  if (DosOpen(path, &file, &action, 0, dos::kFileNormal, openFlags,
              dos::kOpenAccessReadOnly | dos::kOpenShareDenyNone, nullptr) != dos::kNoError)
    return false;
  // The block lies on the stack, so the calling thread needs more than 64 KB of it.
  std::array<char, kBlockSize> block;
  for (;;) {
    ULONG count = 0;
    if (DosRead(file, block.data(), block.size(), &count) != dos::kNoError || count == 0) break;
    // The view points into the reused block, so consume must copy whatever it keeps.
    consume(std::string_view(block.data(), count));
  }
  DosClose(file);
  return true;
}

std::string StatusOf(const std::string& lastLine) {
  if (!lastLine.empty() && (lastLine[0] == 'T' || lastLine[0] == 'F')) return lastLine;
  return "Working";
}

}  // namespace

// Text after the last carriage return waits in current_ for the next call: feeding "ab" and then
// "c\rd" finishes "abc" and leaves "d" open.
void BurnLogLines::Feed(std::string_view block) {
  while (!block.empty()) {
    const void* found = std::memchr(block.data(), kCarriageReturn, block.size());
    if (found == nullptr) {
      Append(block);
      return;
    }
    const auto length = static_cast<std::size_t>(static_cast<const char*>(found) - block.data());
    Append(block.substr(0, length));
    EndLine();
    block.remove_prefix(length + 1);
  }
}

void BurnLogLines::Append(std::string_view text) {
  for (const char c : text) {
    // The size includes what earlier blocks left, so a long line is cut at the same place wherever
    // the blocks fall.
    if (current_.size() >= kLogLineLength) return;
    if (c != kLineFeed) current_.push_back(c);
  }
}

void BurnLogLines::EndLine() {
  // finished_ has to copy the line before the swap gives it to last_. Empty lines count too: after
  // "Track\r\r" the last line is empty and the status is "Working".
  if (keepAll_) finished_.push_back(current_);
  last_.swap(current_);
  current_.clear();
}

std::string WatcherStatusText(std::string_view logText) {
  BurnLogLines lines(false);
  lines.Feed(logText);
  return StatusOf(lines.LastLine());
}

std::vector<std::string> EndOfJobLines(std::string_view logText) {
  BurnLogLines lines(true);
  lines.Feed(logText);
  return lines.Finished();
}

std::vector<std::string> InfoLogLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string line;
  bool open = false;  // a line has begun and not ended
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // A line begun before Ctrl-Z is still added after the loop.
    if (c == kEndOfText) break;
    if (c == kCarriageReturn || c == kLineFeed) {
      lines.push_back(line);
      line.clear();
      open = false;
      // CR LF is one line end, but LF CR is two: "a\n\rb" gives "a", an empty line and "b".
      if (c == kCarriageReturn && i + 1 < text.size() && text[i + 1] == kLineFeed) ++i;
      continue;
    }
    open = true;
    if (line.size() < kLogLineLength) line.push_back(c);
  }
  if (open) lines.push_back(line);
  return lines;
}

std::string ReadWatcherStatus(const std::string& path) {
  BurnLogLines lines(false);
  if (!ReadInBlocks(path, true, [&lines](std::string_view block) { lines.Feed(block); })) return StatusOf({});
  return StatusOf(lines.LastLine());
}

std::vector<std::string> ReadEndOfJobLines(const std::string& path) {
  BurnLogLines lines(true);
  ReadInBlocks(path, true, [&lines](std::string_view block) { lines.Feed(block); });
  return lines.Finished();
}

bool WriteBurnLog(const std::string& path, const std::vector<std::string>& lines) {
  HFILE file = 0;
  ULONG action = 0;
  if (DosOpen(path, &file, &action, 0, dos::kFileNormal,
              dos::kOpenActionReplaceIfExists | dos::kOpenActionCreateIfNew,
              dos::kOpenAccessWriteOnly | dos::kOpenShareDenyNone, nullptr) != dos::kNoError)
    return false;
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  ULONG written = 0;
  // A write can succeed and still store fewer bytes, so the count is compared as well.
  const bool wrote = DosWrite(file, text.data(), static_cast<ULONG>(text.size()), &written) == dos::kNoError &&
                     written == text.size();
  // DosClose stands first so that the handle is closed even after a failed write.
  return DosClose(file) == dos::kNoError && wrote;
}

std::vector<std::string> TakeTableOfContents(const std::string& programDir) {
  std::vector<std::string> lines;
  if (FileExists(programDir + "Info.log")) {
    std::string text;
    // Read only what is there: a file that vanished is not made again.
    if (ReadInBlocks(programDir + "info.log", false, [&text](std::string_view block) { text += block; }))
      lines = InfoLogLines(text);
  }
  // ReadInBlocks has closed the file by now. Deleting it keeps a later call from returning the
  // same table again.
  DosDelete(programDir + "info.log");
  return lines;
}
