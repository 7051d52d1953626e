// The plugin finds the design-time package through its run path: beside the packages in the
// build tree, three folders up from Qt's plugin folder once installed.
#include "widget_collection.h"

#include "palette_widget.h"

#include <vcl/component_palette.h>

#include <dlfcn.h>

#include <QtDebug>

namespace qvdesigner {

namespace {

constexpr const char* designPackage = "dpkqvcomp.dpl";
// qvregctrl::Register, which the designer calls once the package is loaded.
constexpr const char* registerSymbol = "_ZN9qvregctrl8RegisterEv";

// Loads the design-time package for the life of the process and runs its Register; false with
// a warning when either is missing.
bool RegisterDesignPackage() {
  void* package = dlopen(designPackage, RTLD_NOW | RTLD_LOCAL);
  if (!package) {
    qWarning("qvcomp designer plugin: cannot load %s: %s", designPackage, dlerror());
    return false;
  }
  auto registerProc = reinterpret_cast<void (*)()>(dlsym(package, registerSymbol));
  if (!registerProc) {
    qWarning("qvcomp designer plugin: %s has no Register", designPackage);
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
