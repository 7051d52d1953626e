// The run-time library's module list: every loaded package registers itself here while it is
// loaded, with the module its resources come from.
#pragma once

#include <gl/win_types.h>

#include <functional>
#include <span>

namespace vcl {

struct TUnitEntry;

// A loaded package's record; the package owns it and links it into the list at start-up.
struct TLibModule {
  TLibModule* Next = nullptr;
  // The package's own module.
  win::HINSTANCE Instance = nullptr;
  // Where its resources come from: its language resource module when one was loaded, else
  // Instance.
  win::HINSTANCE ResInstance = nullptr;
  // The package's units in package order.
  std::span<const TUnitEntry> Units;
};

// Told of a package about to be unloaded, so that what refers into it can let go.
using TModuleUnloadProc = void (*)(win::HINSTANCE instance);
// A registration of an unload procedure; its owner keeps it while registered.
struct TModuleUnloadRec {
  TModuleUnloadRec* Next = nullptr;
  TModuleUnloadProc Proc = nullptr;
};
// Has record's procedure called for every package unloaded from now on.
void AddModuleUnloadProc(TModuleUnloadRec* record);
void RemoveModuleUnloadProc(TModuleUnloadRec* record);
// Calls every unload procedure for instance, the most recently added first.
void NotifyModuleUnload(win::HINSTANCE instance);

// Adds module at the head of the list.
void RegisterModule(TLibModule* module);
// Takes module out of the list; a module not in it is ignored.
void UnregisterModule(TLibModule* module);
// Calls visit for each registered module, the most recently registered first, until visit
// returns false.
void EnumModules(const std::function<bool(const TLibModule&)>& visit);
// The resource module of the registered module whose Instance is instance; instance itself
// when no registered module has it.
win::HINSTANCE FindResourceHInstance(win::HINSTANCE instance);

} // namespace vcl
