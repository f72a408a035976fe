/*
 * Parses the command line and prints the usage text from one table, kOptions, so that the two
 * cannot drift apart. parseOptions finds the row of each argument and lets its apply function
 * write into the Options being built; checks on the whole follow after the last argument.
 * parseSourceDateEpoch and fittedVolumeId stand apart: parseOptions calls neither, so the caller
 * has to apply them.
 */
#include "Options.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace mkisofs {
namespace {

struct OptionEntry {
  std::string_view name;
  std::string_view valueName;  // empty: the option takes no value
  // Gets an empty string when the option takes no value. A plain function pointer, so the lambdas
  // in the table cannot capture anything.
  void (*apply)(Options&, const std::string&);
  std::string_view meaning;
};

// The count is part of the type: another row needs a higher number. The usage text lists the rows
// in this order.
constexpr std::array<OptionEntry, 7> kOptions{{
    {"-o", "FILE",
     [](Options& o, const std::string& v) { o.outputPath = v; },
     "write the image to FILE (it gets the name once complete); without -o "
     "the image goes to standard output and messages to standard error"},
    {"-R", "", [](Options& o, const std::string&) { o.rockRidge = true; },
     "Rock Ridge: original names, permissions, owners, times and symbolic "
     "links (without -R symbolic links and special files are left out)"},
    {"-a", "", [](Options& o, const std::string&) { o.includeAll = true; },
     "include every file; without -a hidden files and directories (names "
     "beginning with \".\") are left out. ISO 9660 names are strict level 1 "
     "(8.3, upper case) unless -L is given"},
    {"-L", "", [](Options& o, const std::string&) { o.longNames = true; },
     "ISO 9660 level 2: names of up to 31 characters"},
    {"-j", "", [](Options& o, const std::string&) { o.joliet = true; },
     "add a Joliet tree (Unicode names of up to 64 characters)"},
    {"-T", "", [](Options& o, const std::string&) { o.transTable = true; },
     "write TRANS.TBL in every directory, mapping each ISO 9660 name to the "
     "original name (an existing TRANS.TBL file is replaced)"},
    {"-V", "LABEL",
     [](Options& o, const std::string& v) { o.volumeId = v; },
     "volume label (default CDROM), kept as given, letter case included; "
     "a label of more than 32 bytes is cut to 32"},
}};

constexpr std::size_t kUsageWidth = 78;
// Must exceed the longest head: "  -V LABEL" takes 10 columns, which leaves two blanks.
constexpr std::size_t kMeaningColumn = 12;

// head, then meaning in words wrapped below the line width, indented.
std::string usageEntry(std::string head, std::string_view meaning) {
  // Pads a short head, but would cut one longer than the column.
  head.resize(kMeaningColumn, ' ');
  std::string text = head;
  std::size_t column = kMeaningColumn;
  std::size_t pos = 0;
  while (pos < meaning.size()) {
    const std::size_t end = std::min(meaning.find(' ', pos), meaning.size());
    const std::string_view word = meaning.substr(pos, end - pos);
    // The 1 is the blank before the word: at column 70 a word of 7 bytes ends at 78 and fits, one
    // of 8 wraps. The first word of a line is never wrapped, so an overlong word cannot loop.
    if (column > kMeaningColumn && column + 1 + word.size() > kUsageWidth) {
      text += "\n" + std::string(kMeaningColumn, ' ');
      column = kMeaningColumn;
    } else if (column > kMeaningColumn) {
      text += ' ';
      ++column;
    }
    text += word;
    column += word.size();
    pos = end + 1;
  }
  return text + "\n";
}

// Compares whole arguments, so joined forms such as "-RL" or "-oFILE" are unknown options.
const OptionEntry* findOption(std::string_view name) {
  for (const OptionEntry& entry : kOptions) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

}  // namespace

ParseResult parseOptions(const std::vector<std::string>& args) {
  Options options;
  std::vector<std::string> sources;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An empty argument and a lone "-" count as sources, not options.
    if (arg.size() < 2 || arg[0] != '-') {
      sources.push_back(arg);
      continue;
    }
    const OptionEntry* entry = findOption(arg);
    if (entry == nullptr) return {std::nullopt, "unknown option " + arg};
    std::string value;
    if (!entry->valueName.empty()) {
      if (i + 1 == args.size()) {
        return {std::nullopt, "option " + arg + " needs a value (" +
                                  std::string(entry->valueName) + ")"};
      }
      // Takes the next argument whatever it looks like, and steps over it: "-o -R" names a file
      // "-R" and does not turn Rock Ridge on. When -V or -o repeats, the last value wins.
      value = args[++i];
    }
    entry->apply(options, value);
  }
  if (sources.empty()) return {std::nullopt, "no source directory given"};
  if (sources.size() > 1) {
    return {std::nullopt, "more than one source directory given (" +
                              sources[0] + ", " + sources[1] + ")"};
  }
  // An empty name is not the same as no -o, which would mean standard output.
  if (options.outputPath && options.outputPath->empty()) {
    return {std::nullopt, "option -o needs a file name"};
  }
  options.source = sources[0];
  return {options, ""};
}

std::optional<long long> parseSourceDateEpoch(const char* value) {
  if (value == nullptr || *value == '\0') return std::nullopt;
  long long seconds = 0;
  for (const char* p = value; *p != '\0'; ++p) {
    // Signs and blanks are refused as non-digits. The limit is tested before the next digit is
    // added, so the result is at most 10,000,000,000,009 and cannot overflow.
    if (*p < '0' || *p > '9' || seconds > 1'000'000'000'000LL) {
      return std::nullopt;
    }
    seconds = seconds * 10 + (*p - '0');
  }
  return seconds;
}

std::string fittedVolumeId(const std::string& label) {
  if (label.size() <= kVolumeIdBytes) return label;
  std::size_t end = kVolumeIdBytes;
  // A UTF-8 continuation byte at the cut belongs to a character cut in two.
  while (end > 0 && (static_cast<unsigned char>(label[end]) & 0xc0) == 0x80) --end;
  return label.substr(0, end);
}

std::string usageText() {
  std::string text =
      "usage: mkisofs.exe [options] SOURCE\n"
      "Builds an ISO 9660 image of the directory SOURCE.\n";
  for (const OptionEntry& entry : kOptions) {
    // The two leading blanks count towards kMeaningColumn.
    std::string head = "  " + std::string(entry.name);
    if (!entry.valueName.empty()) head += " " + std::string(entry.valueName);
    text += usageEntry(head, entry.meaning);
  }
  text +=
      "Options may repeat. Exit status 0 when the image is complete.\n"
      "SOURCE_DATE_EPOCH (seconds), when set, gives the volume times.\n";
  return text;
}

}  // namespace mkisofs
