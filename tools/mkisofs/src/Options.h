// Command-line options of mkisofs.exe and their parsing.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace mkisofs {

struct Options {
  std::optional<std::string> outputPath;  // absent: the image goes to stdout
  bool rockRidge = false;
  bool longNames = false;   // ISO level 2, names of up to 31 characters
  bool joliet = false;
  bool transTable = false;
  bool includeAll = false;  // also hidden files (names beginning with ".")
  std::string volumeId = "CDROM";
  std::string source;
  // Volume times; absent: the time of the build. Set from SOURCE_DATE_EPOCH
  // so that rebuilds of an unchanged tree give equal images.
  std::optional<long long> creationTime;
};

// Either the options or one line that says what is wrong.
struct ParseResult {
  std::optional<Options> options;
  std::string error;
};

// Parses the arguments after the program name. Options may repeat and come
// in any order; exactly one source directory is required.
ParseResult parseOptions(const std::vector<std::string>& args);

// The time that SOURCE_DATE_EPOCH holds (decimal seconds), if it holds one.
std::optional<long long> parseSourceDateEpoch(const char* value);

// The volume descriptor holds 32 bytes of label.
inline constexpr std::size_t kVolumeIdBytes = 32;

// label as the volume descriptor can hold it: unchanged when it fits, else
// its first kVolumeIdBytes bytes, cut before a character that would not fit
// whole (UTF-8).
std::string fittedVolumeId(const std::string& label);

// The usage text with the meaning of every option; ends with a newline.
std::string usageText();

}  // namespace mkisofs
