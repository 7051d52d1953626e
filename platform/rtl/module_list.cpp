// The list is linked through the packages' own records, so it needs no storage that could be
// destroyed at process exit before the last package has taken itself out.
#include "module_list.h"

#include <mutex>

namespace vcl {

namespace {

TLibModule* libModuleList = nullptr;
TModuleUnloadRec* moduleUnloadList = nullptr;
// Recursive: a visitor may look modules up again.
std::recursive_mutex listLock;

} // namespace

void AddModuleUnloadProc(TModuleUnloadRec* record) {
  std::lock_guard lock(listLock);
  record->Next = moduleUnloadList;
  moduleUnloadList = record;
}

void RemoveModuleUnloadProc(TModuleUnloadRec* record) {
  std::lock_guard lock(listLock);
  for (TModuleUnloadRec** link = &moduleUnloadList; *link; link = &(*link)->Next) {
    if (*link == record) {
      *link = record->Next;
      record->Next = nullptr;
      return;
    }
  }
}

void NotifyModuleUnload(win::HINSTANCE instance) {
  std::lock_guard lock(listLock);
  for (const TModuleUnloadRec* record = moduleUnloadList; record; record = record->Next)
    record->Proc(instance);
}

void RegisterModule(TLibModule* module) {
  std::lock_guard lock(listLock);
  module->Next = libModuleList;
  libModuleList = module;
}

void UnregisterModule(TLibModule* module) {
  std::lock_guard lock(listLock);
  for (TLibModule** link = &libModuleList; *link; link = &(*link)->Next) {
    if (*link == module) {
      *link = module->Next;
      module->Next = nullptr;
      return;
    }
  }
}

void EnumModules(const std::function<bool(const TLibModule&)>& visit) {
  std::lock_guard lock(listLock);
  for (const TLibModule* module = libModuleList; module; module = module->Next)
    if (!visit(*module)) return;
}

win::HINSTANCE FindResourceHInstance(win::HINSTANCE instance) {
  win::HINSTANCE found = instance;
  EnumModules([&](const TLibModule& module) {
    if (module.Instance != instance) return true;
    found = module.ResInstance;
    return false;
  });
  return found;
}

} // namespace vcl
