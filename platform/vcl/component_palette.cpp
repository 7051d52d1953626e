// The palette registry is the framework's own: one list of pages for the process, as the IDE
// has one palette.
#include "component_palette.h"

#include <gl/resources.h>
#include <rtl/module_list.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace vcl {

namespace {

// Never destroyed: packages are unloaded at process exit after static objects are gone, and
// their unloading still reaches the palette.
std::vector<TPalettePage>& Pages() {
  static auto* pages = new std::vector<TPalettePage>;
  return *pages;
}

std::mutex paletteLock;

bool IsRegistered(const TComponentClass& componentClass) {
  return std::ranges::any_of(Pages(), [&](const TPalettePage& page) {
    return std::ranges::find(page.Classes, componentClass) != page.Classes.end();
  });
}

TPalettePage& PageNamed(const std::string& name) {
  auto& pages = Pages();
  auto found = std::ranges::find(pages, name, &TPalettePage::Name);
  if (found != pages.end()) return *found;
  return pages.emplace_back(TPalettePage{name, {}});
}

std::string UpperCase(std::string text) {
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

// A package being unloaded takes the classes it registered with it; their creation code goes.
void RemoveModuleClasses(win::HINSTANCE instance) {
  std::lock_guard lock(paletteLock);
  auto& pages = Pages();
  for (TPalettePage& page : pages)
    std::erase_if(page.Classes, [&](const TComponentClass& c) { return c.CreatorModule() == instance; });
  std::erase_if(pages, [](const TPalettePage& page) { return page.Classes.empty(); });
}

// Registered for as long as the framework is loaded.
struct PaletteUnloadProc {
  PaletteUnloadProc() { AddModuleUnloadProc(&record); }
  ~PaletteUnloadProc() { RemoveModuleUnloadProc(&record); }
  TModuleUnloadRec record{nullptr, RemoveModuleClasses};
} paletteUnloadProc;

} // namespace

void RegisterComponents(const std::string& page, std::initializer_list<TComponentClass> classes) {
  std::lock_guard lock(paletteLock);
  for (const TComponentClass& componentClass : classes)
    if (!IsRegistered(componentClass)) PageNamed(page).Classes.push_back(componentClass);
}

std::vector<TPalettePage> PalettePages() {
  std::lock_guard lock(paletteLock);
  return Pages();
}

std::unique_ptr<TBitmap> PaletteBitmap(const TComponentClass& componentClass) {
  const std::string name = UpperCase(componentClass.ClassName());
  win::HINSTANCE holder = nullptr;
  EnumModules([&](const TLibModule& module) {
    if (win::FindResource(module.ResInstance, name.c_str(), win::RT_BITMAP)) holder = module.ResInstance;
    return holder == nullptr;
  });
  if (!holder) return nullptr;
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->LoadFromResourceName(holder, name);
  return bitmap;
}

} // namespace vcl
