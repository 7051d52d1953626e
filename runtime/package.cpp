// The runtime package's start-up and shut-down: its units in package order, each after the
// units it uses. Only the OpenGL binding's start-up does more than bookkeeping.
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

constexpr vcl::TUnitEntry units[] = {
  {"opengl", InitializeOpenGL, nullptr},
  {"zlib", nullptr, nullptr},
  {"qvclass", nullptr, nullptr},
  {"qv3d", nullptr, nullptr},
  {"qvman3d", nullptr, nullptr},
  {"qv3dtext", nullptr, nullptr},
  {"qvpan", nullptr, nullptr},
  {"qvwallp", nullptr, nullptr},
};

vcl::TLibModule module;

// Before the package's own static objects are made, so that nothing in it runs unmasked.
[[gnu::constructor(101)]] void StartPackage() { vcl::InitializePackage(module, units); }
[[gnu::destructor(101)]] void StopPackage() { vcl::FinalizePackage(module); }

} // namespace
