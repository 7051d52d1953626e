// The palette image of a component class as Qt shows it: the class's palette bitmap with its
// lower-left pixel's colour made see-through, as palette images are drawn.
#pragma once

#include <rtl/component_class.h>

#include <QImage>

namespace vcl {

// The class's palette image with the see-through colour cleared; a null image when no loaded
// package has one.
QImage PaletteIcon(const TComponentClass& componentClass);

} // namespace vcl
