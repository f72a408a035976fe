// Reading the logs that the jobs write, as the windows show them.
//
// "burn.log": a carriage return ends a line, a line feed is skipped, and a
// line keeps its first 255 characters. The job watcher shows the last line
// (an unfinished last line counts) when it begins with "T" or "F", else
// "Working"; the end-of-job window lists every line ended by a carriage
// return and leaves out the text after the last one. Both open the log
// read-only without denying its writer, create it empty when it is missing,
// and read it in blocks; a read error ends the reading like the end of the
// file.
//
// "Info.log": the table of contents. A line ends at CR LF, a lone CR or a
// lone LF; a line keeps its first 255 characters; a last line without a
// line end counts; Ctrl-Z ends the text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Splits "burn.log" text fed block by block into its lines.
class BurnLogLines {
 public:
  // keepAll: keep every finished line (the end-of-job window); else only
  // the last one (the watcher).
  explicit BurnLogLines(bool keepAll) : keepAll_(keepAll) {}
  void Feed(std::string_view block);

  // The lines ended by a carriage return, in file order (keepAll only).
  const std::vector<std::string>& Finished() const { return finished_; }
  // The last line as the watcher counts it: the unfinished line when it is
  // not empty, else the last finished one.
  const std::string& LastLine() const { return current_.empty() ? last_ : current_; }

 private:
  void Append(std::string_view text);
  void EndLine();

  bool keepAll_;
  std::vector<std::string> finished_;
  std::string last_;
  std::string current_;
};

inline constexpr std::size_t kLogLineLength = 255;

// The watcher's status line for the whole text of "burn.log".
std::string WatcherStatusText(std::string_view logText);
// The end-of-job window's entries for the whole text of "burn.log".
std::vector<std::string> EndOfJobLines(std::string_view logText);
// The lines of the table of contents for the whole text of "Info.log".
std::vector<std::string> InfoLogLines(std::string_view text);

// The same, read from the file at path (letter case of its name ignored).
// A log that cannot be opened gives "Working" and no entries.
std::string ReadWatcherStatus(const std::string& path);
std::vector<std::string> ReadEndOfJobLines(const std::string& path);

// Replaces the log at path with lines, each ended by CR LF, so that the
// end-of-job window lists them; false when it cannot be written.
bool WriteBurnLog(const std::string& path, const std::vector<std::string>& lines);

// The table of contents that a job wrote into programDir's "Info.log": the
// lines, none when the file is missing or cannot be opened; then the file
// is deleted, also when it could not be read.
std::vector<std::string> TakeTableOfContents(const std::string& programDir);
