// The plugin finds the design-time package beside the framework library it links, which is the
// packages' folder both in the build tree and once installed. The path is made in full: a
// dlopen of a bare name searches the caller's run path, and under a sanitizer the caller is the
// sanitizer's interceptor.
#include "widget_collection.h"

#include "palette_widget.h"

#include <gl/resources.h>
#include <vcl/component_palette.h>

#include <dlfcn.h>

#include <QtDebug>

#include <filesystem>
#include <string>

namespace qvdesigner {

namespace {

constexpr const char* designPackage = "dpkqvcomp.dpl";
// qvregctrl::Register, which the designer calls once the package is loaded.
constexpr const char* registerSymbol = "_ZN9qvregctrl8RegisterEv";

std::string DesignPackagePath() {
  const auto* frameworkCode = reinterpret_cast<const void*>(&vcl::PalettePages);
  std::filesystem::path framework =
      win::GetModuleFileName(win::GetModuleHandleFromAddress(frameworkCode));
  return (framework.parent_path() / designPackage).string();
}

// Loads the design-time package for the life of the process and runs its Register; false with
// a warning when either is missing.
bool RegisterDesignPackage() {
  const std::string path = DesignPackagePath();
  void* package = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!package) {
    qWarning("qvcomp designer plugin: cannot load %s: %s", path.c_str(), dlerror());
    return false;
  }
  auto registerProc = reinterpret_cast<void (*)()>(dlsym(package, registerSymbol));
  if (!registerProc) {
    qWarning("qvcomp designer plugin: %s has no Register", path.c_str());
    return false;
  }
  registerProc();
  return true;
}

} // namespace

TWidgetCollection::TWidgetCollection(QObject* parent) : QObject(parent) {
  if (!RegisterDesignPackage()) return;
  for (const vcl::TPalettePage& page : vcl::PalettePages())
    for (const vcl::TComponentClass& componentClass : page.Classes)
      widgets_.append(new TPaletteWidget(componentClass, QString::fromStdString(page.Name), this));
}

QList<QDesignerCustomWidgetInterface*> TWidgetCollection::customWidgets() const {
  return widgets_;
}

} // namespace qvdesigner
