// The runtime package's start-up and shut-down: its units in package order, each after the
// units it uses. The OpenGL binding masks floating-point exceptions; the component units
// register their published properties.
#include "qv3d/view_properties.h"
#include "qv3d/world_properties.h"
#include "qv3dtext/text_properties.h"
#include "qvman3d/man_view_properties.h"
#include "qvpan/panel_properties.h"
#include "qvwallp/wallpaper_properties.h"

#include <rtl/float_control.h>
#include <rtl/package.h>

namespace {

// Every floating-point exception masked, 64-bit precision, rounding to nearest. OpenGL drivers
// compute with infinities and divisions by zero freely; the application must not trap on them.
constexpr std::uint16_t OpenGLControlWord = 0x133F;

void InitializeOpenGL() {
  vcl::Set8087CW(OpenGLControlWord);
  vcl::SetMXCSR(vcl::GetMXCSR() | vcl::MXCSRExceptionMasks);
}

// The units' published properties are known while the package is loaded.
void InitializeQv3D() {
  qv3d::RegisterWorldProperties();
  qv3d::RegisterViewProperties();
}

void FinalizeQv3D() {
  qv3d::UnregisterViewProperties();
  qv3d::UnregisterWorldProperties();
}

constexpr vcl::TUnitEntry units[] = {
  {"opengl", InitializeOpenGL, nullptr},
  {"zlib", nullptr, nullptr},
  {"qvclass", nullptr, nullptr},
  {"qv3d", InitializeQv3D, FinalizeQv3D},
  {"qvman3d", qvman3d::RegisterManViewProperties, qvman3d::UnregisterManViewProperties},
  {"qv3dtext", qv3dtext::RegisterTextProperties, qv3dtext::UnregisterTextProperties},
  {"qvpan", qvpan::RegisterPanelProperties, qvpan::UnregisterPanelProperties},
  {"qvwallp", qvwallp::RegisterWallPaperProperties, qvwallp::UnregisterWallPaperProperties},
};

vcl::TLibModule module;

// Before the package's own static objects are made, so that nothing in it runs unmasked.
[[gnu::constructor(101)]] void StartPackage() { vcl::InitializePackage(module, units); }
[[gnu::destructor(101)]] void StopPackage() { vcl::FinalizePackage(module); }

} // namespace
