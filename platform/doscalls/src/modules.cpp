#include "doscalls/modules.h"

#include <dlfcn.h>

#include <cstring>
#include <string>

#include "handle_table.h"
#include "names.h"

namespace {

struct LoadedModule {
  void* library = nullptr;
  ~LoadedModule() {
    if (library != nullptr) dlclose(library);
  }
};

// Handles of successful loads are 32 or more.
dos::detail::HandleTable<LoadedModule>& modules() {
  static dos::detail::HandleTable<LoadedModule> table(32);
  return table;
}

bool endsWithIgnoringCase(const std::string& text, const std::string& suffix) {
  if (text.size() < suffix.size()) return false;
  return strncasecmp(text.c_str() + text.size() - suffix.size(), suffix.c_str(), suffix.size()) == 0;
}

// "Name.DLL" and "Name" are the shared library libName.so; a name with a
// directory or ending in ".so" is taken as it is.
std::string sharedLibraryName(const std::string& moduleName) {
  if (moduleName.find('/') != std::string::npos || endsWithIgnoringCase(moduleName, ".so"))
    return moduleName;
  std::string base = moduleName;
  if (endsWithIgnoringCase(base, ".dll")) base.resize(base.size() - 4);
  return "lib" + base + ".so";
}

void reportFailedName(char* failName, ULONG failNameLength, const std::string& name) {
  if (failName == nullptr || failNameLength == 0) return;
  const std::size_t length = std::min<std::size_t>(name.size(), failNameLength - 1);
  std::memcpy(failName, name.data(), length);
  failName[length] = '\0';
}

}  // namespace

APIRET DosLoadModule(char* failName, ULONG failNameLength, std::string_view moduleName, HMODULE* module) {
  if (module == nullptr) return dos::kErrorInvalidParameter;
  if (const APIRET invalid = dos::detail::CheckName(moduleName)) return invalid;
  const std::string fileName = sharedLibraryName(std::string(moduleName));
  void* library = dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    reportFailedName(failName, failNameLength, std::string(moduleName));
    return dos::kErrorModNotFound;
  }
  auto loaded = std::make_shared<LoadedModule>();
  loaded->library = library;
  *module = modules().add(std::move(loaded));
  return dos::kNoError;
}

APIRET DosQueryProcAddr(HMODULE module, ULONG ordinal, const char* procName, PFN* entry) {
  if (entry == nullptr) return dos::kErrorInvalidParameter;
  const auto loaded = modules().find(module);
  if (!loaded) return dos::kErrorInvalidHandle;
  if (procName != nullptr && *procName != '\0') {
    void* symbol = dlsym(loaded->library, procName);
    if (symbol == nullptr) return dos::kErrorProcNotFound;
    *entry = reinterpret_cast<PFN>(symbol);
    return dos::kNoError;
  }
  const auto* table = static_cast<const DosOrdinalEntry*>(dlsym(loaded->library, dos::kOrdinalTableSymbol));
  if (table == nullptr || ordinal == 0) return dos::kErrorInvalidOrdinal;
  for (; table->ordinal != 0; ++table) {
    if (table->ordinal == ordinal && table->entry != nullptr) {
      *entry = table->entry;
      return dos::kNoError;
    }
  }
  return dos::kErrorInvalidOrdinal;
}

APIRET DosFreeModule(HMODULE module) {
  return modules().take(module) ? dos::kNoError : dos::kErrorInvalidHandle;
}
