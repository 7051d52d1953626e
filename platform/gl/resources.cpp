// Modules are the dynamic loader's objects: a handle is the loader's handle of the object (the
// same value dlopen returns), found for an address through its link map.
#include "resources.h"

#include <dlfcn.h>
#include <link.h>
#include <strings.h>

#include <climits>
#include <cstdlib>

namespace win {

namespace {

// The module's own table. dlsym wants a handle from dlopen: a module that came in only as
// another's dependency has no search scope of its own, and dlsym on its link map crashes. A
// handle on a module also searches its dependencies, so a table found there but lying in
// another module is not this module's.
const ResourceDirectory* DirectoryOf(HMODULE module) {
  if (!module) return nullptr;
  const char* file = reinterpret_cast<link_map*>(module)->l_name;
  void* handle = dlopen(file && *file ? file : nullptr, RTLD_LAZY | RTLD_NOLOAD);
  if (!handle) return nullptr;
  void* symbol = dlsym(handle, ResourceDirectorySymbol);
  dlclose(handle);
  if (!symbol || GetModuleHandleFromAddress(symbol) != module) return nullptr;
  return static_cast<const ResourceDirectory*>(symbol);
}

} // namespace

HMODULE GetModuleHandleFromAddress(const void* address) {
  Dl_info info;
  link_map* map = nullptr;
  if (!dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP)) return nullptr;
  return reinterpret_cast<HMODULE>(map);
}

std::string GetModuleFileName(HMODULE module) {
  if (!module) return {};
  const char* name = reinterpret_cast<link_map*>(module)->l_name;
  char resolved[PATH_MAX];
  if (name && *name && realpath(name, resolved)) return resolved;
  return name ? name : "";
}

HRSRC FindResource(HMODULE module, const char* name, const char* type) {
  const ResourceDirectory* directory = DirectoryOf(module);
  if (!directory) return nullptr;
  for (std::size_t i = 0; i < directory->Count; ++i) {
    const ResourceEntry& entry = directory->Entries[i];
    if (strcasecmp(entry.Type, type) == 0 && strcasecmp(entry.Name, name) == 0) return &entry;
  }
  return nullptr;
}

DWORD SizeofResource(HMODULE, HRSRC resource) {
  return resource ? static_cast<DWORD>(resource->Size) : 0;
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) { return resource ? resource->Data : nullptr; }

const void* LockResource(HGLOBAL data) { return data; }

} // namespace win
