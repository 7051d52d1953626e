// package_probe COMMAND PACKAGE: loads a package into this fresh process and prints what a test
// checks about it, one "key=value" a line.
//   fpu        the floating-point control after loading, with exceptions unmasked before
//   resources  the file the package's resources come from
//   unload     whether the package is in the module list while loaded and after unloading, and
//              how many classes its Register put on the palette, before and after
#include <gl/resources.h>
#include <rtl/float_control.h>
#include <rtl/module_list.h>
#include <vcl/component_palette.h>

#include <dlfcn.h>

#include <cstdio>
#include <cstring>

namespace {

bool Registered(void* handle) {
  bool found = false;
  vcl::EnumModules([&](const vcl::TLibModule& module) {
    found = module.Instance == static_cast<win::HMODULE>(handle);
    return !found;
  });
  return found;
}

void* Load(const char* package) {
  void* handle = dlopen(package, RTLD_NOW | RTLD_LOCAL);
  if (!handle) std::fprintf(stderr, "%s\n", dlerror());
  return handle;
}

int Fpu(const char* package) {
  // The process's own defaults, with division by zero unmasked in both units.
  vcl::Set8087CW(0x037B);
  vcl::SetMXCSR(vcl::MXCSRExceptionMasks & ~0x0200u);
  if (!Load(package)) return 1;
  volatile double zero = 0.0;
  const double quotient = 1.0 / zero;
  std::printf("cw=%04x\nmxcsr_masks=%04x\nquotient=%g\n", vcl::Get8087CW(),
              vcl::GetMXCSR() & vcl::MXCSRExceptionMasks, quotient);
  return 0;
}

int Resources(const char* package) {
  void* handle = Load(package);
  if (!handle) return 1;
  std::printf("resources=%s\n",
              win::GetModuleFileName(vcl::FindResourceHInstance(static_cast<win::HMODULE>(handle))).c_str());
  return 0;
}

std::size_t PaletteClasses() {
  std::size_t count = 0;
  for (const vcl::TPalettePage& page : vcl::PalettePages()) count += page.Classes.size();
  return count;
}

int Unload(const char* package) {
  void* handle = Load(package);
  if (!handle) return 1;
  if (auto registerProc = reinterpret_cast<void (*)()>(dlsym(handle, "_ZN9qvregctrl8RegisterEv")))
    registerProc();
  std::printf("loaded=%d\nloaded_classes=%zu\n", Registered(handle), PaletteClasses());
  dlclose(handle);
  std::printf("unloaded=%d\nunloaded_classes=%zu\n", Registered(handle), PaletteClasses());
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  if (std::strcmp(argv[1], "fpu") == 0) return Fpu(argv[2]);
  if (std::strcmp(argv[1], "resources") == 0) return Resources(argv[2]);
  if (std::strcmp(argv[1], "unload") == 0) return Unload(argv[2]);
  return 2;
}
