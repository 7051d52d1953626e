// The kernel's module and resource calls: which module holds an address, and FindResource,
// SizeofResource, LoadResource and LockResource over the resource table a module carries.
#pragma once

#include "win_types.h"

#include <cstddef>
#include <string>

namespace win {

// One named resource compiled into a module: its type, its name and its bytes.
struct ResourceEntry {
  const char* Type;
  const char* Name;
  const BYTE* Data;
  std::size_t Size;
};

// A module's resource table. A module with resources defines exactly one, exported under the
// C name in ResourceDirectorySymbol; the build generates it from the module's resource files.
struct ResourceDirectory {
  const ResourceEntry* Entries;
  std::size_t Count;
};
inline constexpr const char* ResourceDirectorySymbol = "win_resource_directory";

// The resource types the library uses.
inline constexpr const char* RT_BITMAP = "BITMAP";
inline constexpr const char* RT_RCDATA = "RCDATA";

using HRSRC = const ResourceEntry*;
using HGLOBAL = const void*;

// The loaded module that holds address (code or data), or null when none does.
HMODULE GetModuleHandleFromAddress(const void* address);
// The absolute file name of a loaded module; empty for null.
std::string GetModuleFileName(HMODULE module);

// The resource of that type and name in module itself (never in a module it depends on), or
// null. Names and types compare without regard to case.
HRSRC FindResource(HMODULE module, const char* name, const char* type);
// The size in bytes of a resource found in module.
DWORD SizeofResource(HMODULE module, HRSRC resource);
// The data of a resource found in module; it lives as long as the module stays loaded.
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
// The first byte of loaded resource data.
const void* LockResource(HGLOBAL data);

} // namespace win
