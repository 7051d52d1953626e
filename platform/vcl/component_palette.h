// The component palette: the pages of component classes that design-time packages register
// with RegisterComponents, and each class's palette image.
#pragma once

#include "bitmap.h"

#include <rtl/component_class.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace vcl {

// One palette page and its classes, in the order they were registered.
struct TPalettePage {
  std::string Name;
  std::vector<TComponentClass> Classes;
};

// Puts each class at the end of page, making the page after the existing ones when it is new.
// A class already on a page stays where it is and is not added again. When the package that
// registered a class is unloaded, the class leaves the palette, and a page left empty goes.
void RegisterComponents(const std::string& page, std::initializer_list<TComponentClass> classes);

// The palette's pages in the order they were first registered.
std::vector<TPalettePage> PalettePages();

// The palette image of a class: the bitmap resource named after the class in upper case, from
// the most recently loaded package that has one (through its language resource module when it
// has one); null when no package has it.
std::unique_ptr<TBitmap> PaletteBitmap(const TComponentClass& componentClass);

} // namespace vcl
