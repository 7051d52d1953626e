// Package start-up and shut-down: what loading and unloading a package does. A package holds a
// TLibModule and a table of its units, and calls InitializePackage when the loader starts it
// and FinalizePackage when the loader unloads it.
#pragma once

#include "module_list.h"

#include <gl/win_types.h>

#include <span>
#include <string>

namespace vcl {

// One unit of a package: its name and its start-up and shut-down, either of which may be null.
struct TUnitEntry {
  const char* Name;
  void (*Initialization)();
  void (*Finalization)();
};

// Registers module, whose Instance becomes the module that holds the record itself, with the
// module list, with its language resource module as ResInstance when one exists; then runs
// the units' initializations in order.
void InitializePackage(TLibModule& module, std::span<const TUnitEntry> units);
// Runs the units' finalizations in reverse order, tells the unload procedures, frees the
// language resource module and takes module out of the module list.
void FinalizePackage(TLibModule& module);

// The description a package carries (its "DESCRIPTION" data resource); empty when it has none.
std::string GetPackageDescription(win::HMODULE module);

} // namespace vcl
