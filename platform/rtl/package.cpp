// Package start-up runs from the loader's initialisation of the package, before anything else
// in it; nothing here may throw.
#include "package.h"

#include "resource_module.h"

#include <gl/resources.h>

#include <dlfcn.h>

namespace vcl {

void InitializePackage(TLibModule& module, std::span<const TUnitEntry> units) {
  module.Instance = win::GetModuleHandleFromAddress(&module);
  win::HINSTANCE language = LoadResourceModule(win::GetModuleFileName(module.Instance));
  module.ResInstance = language ? language : module.Instance;
  module.Units = units;
  RegisterModule(&module);
  for (const TUnitEntry& unit : units)
    if (unit.Initialization) unit.Initialization();
}

void FinalizePackage(TLibModule& module) {
  // Reverse iterators rather than views::reverse, which clang 14 (the fuzz build) cannot
  // compile over a span with GCC 12's library.
  for (auto unit = module.Units.rbegin(); unit != module.Units.rend(); ++unit)
    if (unit->Finalization) unit->Finalization();
  NotifyModuleUnload(module.Instance);
  UnregisterModule(&module);
  if (module.ResInstance != module.Instance) dlclose(module.ResInstance);
  module.ResInstance = module.Instance;
}

std::string GetPackageDescription(win::HMODULE module) {
  win::HRSRC resource = win::FindResource(module, "DESCRIPTION", win::RT_RCDATA);
  if (!resource) return {};
  const auto* text = static_cast<const char*>(win::LockResource(win::LoadResource(module, resource)));
  return std::string(text, win::SizeofResource(module, resource));
}

} // namespace vcl
