// The design-time package's start-up and shut-down; its one unit has neither.
#include <rtl/package.h>

namespace {

constexpr vcl::TUnitEntry units[] = {
  {"qvregctrl", nullptr, nullptr},
};

vcl::TLibModule module;

[[gnu::constructor(101)]] void StartPackage() { vcl::InitializePackage(module, units); }
[[gnu::destructor(101)]] void StopPackage() { vcl::FinalizePackage(module); }

} // namespace
