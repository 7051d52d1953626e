// The palette registry is the framework's own: one list of pages for the process, as the IDE
// has one palette.
#include "palette.h"

#include <gl/resources.h>
#include <rtl/module_list.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace vcl {

namespace {

// Built on first use, so registrations made during static initialisation find it ready.
std::vector<TPalettePage>& Pages() {
  static std::vector<TPalettePage> pages;
  return pages;
}

// Guards the page list; the helpers below take no lock and are called only with this one held.
std::mutex paletteLock;

// A class counts as registered if it is on any page.
bool IsRegistered(const TComponentClass& componentClass) {
  return std::ranges::any_of(Pages(), [&](const TPalettePage& page) {
    return std::ranges::find(page.Classes, componentClass) != page.Classes.end();
  });
}

// Pages are matched by exact name; a missing page is appended, so pages keep the order of their
// first registration.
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

} // namespace

// A class already on some page stays there; a class listed twice in one call is added only once.
void RegisterComponents(const std::string& page, std::initializer_list<TComponentClass> classes) {
  std::lock_guard lock(paletteLock);
  for (const TComponentClass& componentClass : classes)
    if (!IsRegistered(componentClass)) PageNamed(page).Classes.push_back(componentClass);
}

std::vector<TPalettePage> PalettePages() {
  std::lock_guard lock(paletteLock);
  // Returns a copy, so the caller's snapshot is not touched by later registrations.
  return Pages();
}

std::unique_ptr<TBitmap> PaletteBitmap(const TComponentClass& componentClass) {
  // The bitmap resource is named after the class in upper case, such as "TBUTTON" for TButton.
  const std::string name = UpperCase(componentClass.ClassName());
  win::HINSTANCE holder = nullptr;
  EnumModules([&](const TLibModule& module) {
    if (win::FindResource(module.ResInstance, name.c_str(), win::RT_BITMAP)) holder = module.ResInstance;
    // The callback answers whether no module holding the bitmap has been found yet.
    return holder == nullptr;
  });
  // No module has such a bitmap: null.
  if (!holder) return nullptr;
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->LoadFromResourceName(holder, name);
  return bitmap;
}

} // namespace vcl
