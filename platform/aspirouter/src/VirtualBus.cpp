/*
 * Turns the text of a bus file into adapters, devices and canned answers, one statement a line.
 * ParseStatement picks the parser by the first word; that parser checks its numbers, then its
 * key=value words, and adds to the bus only at the end, so a rejected statement leaves the bus
 * unchanged. Statements refer backwards: an adapter must precede its devices and a device its
 * answers. The helpers throw std::invalid_argument, to which ParseVirtualBus adds the line number
 * and LoadVirtualBus the path.
 */
#include "aspirouter/VirtualBus.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "BusFileLine.h"

namespace aspirouter {
namespace {

using Options = std::map<std::string, std::string>;

// Takes decimal or 0x-prefixed hexadecimal: "0x1F" gives 31 and "010" gives 10, since a leading
// zero does not mean octal. A bare "0x" is too short to count as hexadecimal and then fails on its
// x. Signs and blanks are refused too.
std::uint8_t ParseByte(const std::string& text, const std::string& what) {
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const std::string digits = hex ? text.substr(2) : text;
  const std::string allowed = hex ? "0123456789abcdefABCDEF" : "0123456789";
  // Eight digits fit an unsigned long in either base, so std::stoul cannot throw
  // std::out_of_range, which ParseVirtualBus does not catch.
  if (digits.empty() || digits.size() > 8 || digits.find_first_not_of(allowed) != std::string::npos)
    throw std::invalid_argument(what + " \"" + text + "\" is not a number");
  const unsigned long value = std::stoul(digits, nullptr, hex ? 16 : 10);
  if (value > 255) throw std::invalid_argument(what + " " + text + " is more than 255");
  return static_cast<std::uint8_t>(value);
}

// Pads a text with blanks to its field; a longer text does not fit.
std::string FieldText(const std::string& text, std::size_t width, const std::string& what) {
  // The width is counted in bytes. An empty text is allowed and becomes a field of blanks.
  if (text.size() > width)
    throw std::invalid_argument(what + " \"" + text + "\" is longer than " +
                                std::to_string(width) + " characters");
  return text + std::string(width - text.size(), ' ');
}

struct FaultName {
  const char* name;
  FaultKind kind;
  bool takesValue;
};

// The names a fail= key may use. The last column says whether a colon and a number must follow, as
// in "status:4".
constexpr FaultName kFaultNames[] = {
    {"ioctl", FaultKind::IoctlFails, false},
    {"wait", FaultKind::WaitFails, false},
    {"status", FaultKind::RequestStatus, true},
    {"adapter-status", FaultKind::HostAdapterStatus, true},
    {"target-status", FaultKind::TargetStatus, true},
};

Fault ParseFault(const std::string& text) {
  const std::size_t colon = text.find(':');
  // Without a colon, find gives npos and substr takes the whole text as the name.
  const std::string name = text.substr(0, colon);
  for (const FaultName& known : kFaultNames) {
    if (name != known.name) continue;
    // Wrong both ways: "status" lacks its number, and "ioctl:1" has one it may not have. "status:"
    // passes here but fails in ParseByte, which refuses an empty text.
    if (known.takesValue != (colon != std::string::npos))
      throw std::invalid_argument("fault \"" + text + "\" is not written as " + name +
                                  (known.takesValue ? ":<number>" : ""));
    Fault fault{known.kind, 0};
    if (known.takesValue) fault.value = ParseByte(text.substr(colon + 1), "fault value");
    return fault;
  }
  throw std::invalid_argument("unknown fault \"" + text + "\"");
}

// Reads key=value words from words[first] on; every key must be allowed,
// and the required ones must be present.
Options ParseOptions(const std::vector<std::string>& words, std::size_t first,
                     const std::vector<std::string>& allowed,
                     const std::vector<std::string>& required) {
  Options options;
  for (std::size_t i = first; i < words.size(); ++i) {
    // The first equals sign splits the word, so a value may contain more of them. The value may
    // also be empty; callers that mind must check.
    const std::size_t equals = words[i].find('=');
    if (equals == std::string::npos)
      throw std::invalid_argument("\"" + words[i] + "\" is not written as key=value");
    const std::string key = words[i].substr(0, equals);
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
      throw std::invalid_argument("unknown key \"" + key + "\"");
    // emplace keeps the first value and reports the clash, so a repeated key becomes an error
    // instead of being dropped silently.
    if (!options.emplace(key, words[i].substr(equals + 1)).second)
      throw std::invalid_argument("key \"" + key + "\" is given twice");
  }
  for (const std::string& key : required)
    if (!options.count(key)) throw std::invalid_argument("key \"" + key + "\" is missing");
  return options;
}

// Makes words[1] to words[positional] safe to index. A key=value word in one of these places
// counts as a missing number, so "device 0 1 type=5" is told that three numbers are needed.
void RequireWords(const std::vector<std::string>& words, std::size_t positional) {
  for (std::size_t i = 1; i <= positional; ++i)
    if (i >= words.size() || words[i].find('=') != std::string::npos)
      throw std::invalid_argument("\"" + words[0] + "\" needs " + std::to_string(positional) +
                                  " numbers before its keys");
}

// A default Fault stands for no fail key; VirtualBusBackend tests for its kind, FaultKind::None,
// to see whether a device has a fault of its own.
Fault OptionalFault(const Options& options) {
  const auto fail = options.find("fail");
  return fail == options.end() ? Fault{} : ParseFault(fail->second);
}

void ParseAdapter(const std::vector<std::string>& words, VirtualBus& bus) {
  RequireWords(words, 1);
  VirtualAdapter adapter;
  adapter.number = ParseByte(words[1], "adapter number");
  const Options options = ParseOptions(words, 2, {"id", "fail"}, {"id"});
  // ParseOptions has made sure that id is present, so at() cannot throw here. The backend later
  // copies the identifier into the request block as a fixed-length field, which is why it is
  // padded.
  adapter.identifier = FieldText(options.at("id"), 16, "adapter id");
  adapter.fault = OptionalFault(options);
  if (bus.findAdapter(adapter.number))
    throw std::invalid_argument("adapter " + words[1] + " is declared twice");
  bus.adapters.push_back(adapter);
}

void ParseDevice(const std::vector<std::string>& words, const std::string& baseDirectory,
                 VirtualBus& bus) {
  RequireWords(words, 3);
  VirtualDevice device;
  device.adapter = ParseByte(words[1], "adapter number");
  device.target = ParseByte(words[2], "target id");
  device.lun = ParseByte(words[3], "LUN");
  const Options options =
      ParseOptions(words, 4, {"type", "vendor", "product", "revision", "disc", "fail"},
                   {"type", "vendor", "product", "revision"});
  device.type = ParseByte(options.at("type"), "device type");
  // The widths 8, 16 and 4 are those of the standard INQUIRY data. StandardInquiryData joins the
  // three texts without separators, so the padding is what puts product and revision at their
  // offsets.
  device.vendor = FieldText(options.at("vendor"), 8, "vendor");
  device.product = FieldText(options.at("product"), 16, "product");
  device.revision = FieldText(options.at("revision"), 4, "revision");
  // A relative disc directory is resolved against baseDirectory, while an absolute one replaces
  // it. Normalising works on the text alone, so "/a/b" with "../c" gives "/a/c" whether or not
  // that directory exists.
  if (const auto disc = options.find("disc"); disc != options.end()) {
    if (disc->second.empty()) throw std::invalid_argument("disc directory is empty");
    device.discDirectory =
        (std::filesystem::path(baseDirectory) / disc->second).lexically_normal().string();
  }
  device.fault = OptionalFault(options);
  if (!bus.findAdapter(device.adapter))
    throw std::invalid_argument("adapter " + words[1] + " is not declared before its devices");
  // Adapter, target and LUN together must be unique, because findDevice returns the first match
  // and would never reach a second one.
  if (bus.findDevice(device.adapter, device.target, device.lun))
    throw std::invalid_argument("device " + words[1] + " " + words[2] + " " + words[3] +
                                " is declared twice");
  bus.devices.push_back(device);
}

// Each pair of digits is one byte, so "0a1B" gives 0x0A and 0x1B. An empty text passes and gives
// no bytes, which allows an answer that succeeds without data.
std::vector<std::uint8_t> ParseHexBytes(const std::string& text) {
  if (text.size() % 2 != 0 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    throw std::invalid_argument("data is not written as pairs of hexadecimal digits");
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < text.size(); i += 2)
    bytes.push_back(static_cast<std::uint8_t>(std::stoul(text.substr(i, 2), nullptr, 16)));
  return bytes;
}

void ParseAnswer(const std::vector<std::string>& words, VirtualBus& bus) {
  RequireWords(words, 3);
  const std::uint8_t adapter = ParseByte(words[1], "adapter number");
  const std::uint8_t target = ParseByte(words[2], "target id");
  const std::uint8_t lun = ParseByte(words[3], "LUN");
  const Options options = ParseOptions(words, 4, {"opcode", "data"}, {"opcode", "data"});
  VirtualAnswer answer{ParseByte(options.at("opcode"), "operation code"),
                       ParseHexBytes(options.at("data"))};
  // Searches by hand because findDevice returns a pointer to const, and the answer has to be added
  // to the device.
  VirtualDevice* device = nullptr;
  for (VirtualDevice& candidate : bus.devices)
    if (candidate.adapter == adapter && candidate.target == target && candidate.lun == lun)
      device = &candidate;
  if (!device)
    throw std::invalid_argument("device " + words[1] + " " + words[2] + " " + words[3] +
                                " is not declared before its answers");
  // Compares the parsed opcodes, not their spelling, so 0x12 and 18 are the same command and
  // clash.
  for (const VirtualAnswer& given : device->answers)
    if (given.opcode == answer.opcode)
      throw std::invalid_argument("the answer to " + options.at("opcode") + " is given twice");
  device->answers.push_back(std::move(answer));
}

// Needs at least one word; ParseVirtualBus skips lines that split into none.
void ParseStatement(const std::vector<std::string>& words, const std::string& baseDirectory,
                    VirtualBus& bus) {
  if (words[0] == "adapter") {
    ParseAdapter(words, bus);
  } else if (words[0] == "device") {
    ParseDevice(words, baseDirectory, bus);
  } else if (words[0] == "answer") {
    ParseAnswer(words, bus);
  } else {
    throw std::invalid_argument("unknown statement \"" + words[0] + "\"");
  }
}

}  // namespace

// The pointer leads into the adapters vector, so it holds only until that vector grows or the bus
// is moved from or destroyed. The same goes for findDevice and devices.
const VirtualAdapter* VirtualBus::findAdapter(std::uint8_t number) const {
  for (const VirtualAdapter& adapter : adapters)
    if (adapter.number == number) return &adapter;
  return nullptr;
}

const VirtualDevice* VirtualBus::findDevice(std::uint8_t adapter, std::uint8_t target,
                                            std::uint8_t lun) const {
  for (const VirtualDevice& device : devices)
    if (device.adapter == adapter && device.target == target && device.lun == lun) return &device;
  return nullptr;
}

VirtualBus ParseVirtualBus(const std::string& text, const std::string& baseDirectory) {
  VirtualBus bus;
  std::istringstream lines(text);
  std::string line;
  // The number also counts lines without a statement, so it matches what an editor shows. Parsing
  // stops at the first line with a problem.
  for (int number = 1; std::getline(lines, line); ++number) {
    try {
      const std::vector<std::string> words = SplitBusFileLine(line);
      if (!words.empty()) ParseStatement(words, baseDirectory, bus);
    } catch (const std::invalid_argument& problem) {
      throw BusFileError("line " + std::to_string(number) + ": " + problem.what());
    }
  }
  return bus;
}

VirtualBus LoadVirtualBus(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw BusFileError(path + ": cannot be read: " + std::strerror(errno));
  std::ostringstream text;
  text << file.rdbuf();
  // Made absolute before taking the parent, so a bare file name still yields a directory and disc
  // paths do not change with the working directory later on.
  const std::string directory =
      std::filesystem::absolute(std::filesystem::path(path)).parent_path().string();
  try {
    return ParseVirtualBus(text.str(), directory);
  } catch (const BusFileError& problem) {
    throw BusFileError(path + ": " + problem.what());
  }
}

}  // namespace aspirouter
