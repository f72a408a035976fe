#include "IsoNames.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <unordered_map>

namespace mkisofs {
namespace {

constexpr int kMostDigits = 7;
constexpr std::size_t kLevel1File = 12;

// The library's table of names in use: one entry an entry of the
// directory, so a name stays taken while any entry still holds it.
class NamesInUse {
 public:
  bool has(const std::string& name) const { return holders_.count(name) != 0; }
  void put(const std::string& name) { ++holders_[name]; }
  void drop(const std::string& name) {
    const auto it = holders_.find(name);
    if (it != holders_.end() && --it->second == 0) holders_.erase(it);
  }

 private:
  std::unordered_map<std::string, int> holders_;
};

// Base and extension that the numbers go between; nullopt where the
// extension leaves no room.
struct NameParts {
  std::string base;
  std::optional<std::string> extension;  // absent: no dot is written
};

std::optional<NameParts> partsFor(const IsoName& first, NameLimits limits, int digits) {
  const std::string& full = first.name;
  const std::size_t dot = full.rfind('.');
  const auto d = static_cast<long>(digits);
  if (dot == std::string::npos || first.directory) {
    const long room = static_cast<long>(first.directory ? limits.directory : limits.file) - d;
    return NameParts{full.substr(0, static_cast<std::size_t>(std::max(room, 0L))), std::nullopt};
  }
  std::string extension = full.substr(dot + 1);
  // At level 1 a name cannot grow into the extension's three places.
  long extLength = limits.file == kLevel1File ? 3 : static_cast<long>(extension.size());
  long room = static_cast<long>(limits.file) - extLength - 1 - d;
  if (room <= 0) {
    if (extLength + room <= 3) return std::nullopt;
    extLength = extLength + room - 1;
    extension.resize(static_cast<std::size_t>(std::min<long>(extLength, static_cast<long>(extension.size()))));
    room = static_cast<long>(limits.file) - extLength - 1 - d;
  }
  std::string base = full.substr(0, dot);
  if (room < static_cast<long>(base.size())) base.resize(static_cast<std::size_t>(room));
  return NameParts{base, extension};
}

std::string numbered(const NameParts& parts, int number, int digits) {
  std::string digitsText = std::to_string(number);
  if (digitsText.size() < static_cast<std::size_t>(digits)) {
    digitsText.insert(0, static_cast<std::size_t>(digits) - digitsText.size(), '0');
  }
  return parts.base + digitsText + (parts.extension ? "." + *parts.extension : "");
}

int powerOfTen(int digits) {
  int value = 1;
  for (int i = 0; i < digits; ++i) value *= 10;
  return value;
}

// Renames the run order[first..last] of equal names; false where it cannot.
bool renameRun(std::vector<IsoName>& names, const std::vector<std::size_t>& order,
               std::size_t first, std::size_t last, NameLimits limits, NamesInUse& inUse) {
  for (int digits = 1; digits <= kMostDigits; ++digits) {
    // A retry starts from the first entry's name as the last try left it.
    const std::optional<NameParts> parts = partsFor(names[order[first]], limits, digits);
    if (!parts) return false;
    int number = 0;
    bool fits = true;
    for (std::size_t k = first; k <= last && fits; ++k) {
      std::string candidate;
      do {
        candidate = numbered(*parts, number, digits);
        fits = ++number <= powerOfTen(digits);
      } while (fits && inUse.has(candidate));
      if (!fits) break;
      inUse.drop(names[order[k]].name);
      names[order[k]].name = candidate;
      inUse.put(candidate);
    }
    if (fits) return true;
  }
  return false;
}

}  // namespace

NameLimits nameLimits(bool longNames) {
  return longNames ? NameLimits{31, 31} : NameLimits{kLevel1File, 8};
}

bool mangleNames(std::vector<IsoName>& names, NameLimits limits) {
  std::vector<std::size_t> order(names.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // The library sorts with glibc's qsort, a merge sort: equal names keep
  // the order of the nodes.
  std::stable_sort(order.begin(), order.end(), [&names](std::size_t a, std::size_t b) {
    return names[a].name < names[b].name;
  });
  NamesInUse inUse;
  for (const IsoName& name : names) inUse.put(name.name);
  for (std::size_t i = 0; i < order.size(); ++i) {
    std::size_t j = i;
    while (j + 1 < order.size() && names[order[j + 1]].name == names[order[i]].name) ++j;
    if (j == i) continue;
    if (!renameRun(names, order, i, j, limits, inUse)) return false;
    i = j;
  }
  return true;
}

}  // namespace mkisofs
