// The design-time package loaded as the designer loads it: dlopen, then Register. This program
// links the framework only, so the packages arrive with the dlopen, as in a fresh designer.
#include <gl/resources.h>
#include <rtl/module_list.h>
#include <rtl/package.h>
#include <vcl/component_palette.h>

#include <gtest/gtest.h>

#include <cxxabi.h>
#include <dlfcn.h>
#include <elf.h>
#include <link.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// The palette page "Ardex", in order.
const std::vector<std::string> ArdexClasses = {
  "TQv3DView",
  "TQv3DWorld",
  "TQv3DText",
  "TQvPanel",
  "TQvWallPaper",
  "TQv3DManView",
};

// The palette images the runtime package carries; the last matches no class.
const std::vector<std::string> PaletteBitmaps = {
  "TQV3DVIEW", "TQV3DWORLD", "TQV3DTEXT", "TQVPANEL", "TQVWALLPAPER", "TQV3DMANVIEW",
  "TQV3DMANCONTAINER",
};

// The runtime package's units, each after the units it uses.
const std::vector<std::string> RuntimeUnits = {
  "opengl",
  "zlib",
  "qvclass",
  "qv3d",
  "qvman3d",
  "qv3dtext",
  "qvpan",
  "qvwallp",
};

class DesignPackage : public testing::Test {
protected:
  // Runs once for the suite: dlopen with RTLD_NOLOAD only succeeds if the runtime package is
  // already loaded, which proves the design-time package brought it; a failing ASSERT here ends
  // setup early.
  static void SetUpTestSuite() {
    designPackage = dlopen(DESIGN_PACKAGE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(designPackage, nullptr) << dlerror();
    runtimePackage = dlopen(RUNTIME_PACKAGE, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(runtimePackage, nullptr) << "the design-time package brings the runtime package";
    // What the designer calls: qvregctrl::Register.
    auto registerProc = reinterpret_cast<void (*)()>(dlsym(designPackage, "_ZN9qvregctrl8RegisterEv"));
    ASSERT_NE(registerProc, nullptr) << dlerror();
    registerProc();
    // Register runs twice, as a designer may call it again, so the palette test checks that a
    // second call adds no duplicates.
    registerProc();
  }

  static const vcl::TPalettePage* Ardex() {
    // The pages are read once, at the first call, and the same copy serves every later test.
    static const auto pages = vcl::PalettePages();
    auto page = std::ranges::find(pages, "Ardex", &vcl::TPalettePage::Name);
    return page == pages.end() ? nullptr : &*page;
  }

  // The framework's module functions take the dlopen handle as the module handle.
  static win::HMODULE Module(void* handle) { return static_cast<win::HMODULE>(handle); }

  static inline void* designPackage = nullptr;
  static inline void* runtimePackage = nullptr;
};

// Demangles the dynamic type of the object; returns an empty string when demangling fails, and the
// malloc-allocated name is released with free.
std::string DynamicClassName(const vcl::TComponent& component) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(typeid(component).name(), nullptr, nullptr, &status), &std::free);
  return status == 0 ? name.get() : "";
}

// The libraries a module names as needed, in the order it names them.
std::vector<std::string> NeededLibraries(void* handle) {
  link_map* map = nullptr;
  dlinfo(handle, RTLD_DI_LINKMAP, &map);
  const char* strings = nullptr;
  // The string table is found first because each DT_NEEDED entry holds only an offset into it.
  for (const ElfW(Dyn)* entry = map->l_ld; entry->d_tag != DT_NULL; ++entry)
    if (entry->d_tag == DT_STRTAB) strings = reinterpret_cast<const char*>(entry->d_un.d_ptr);
  std::vector<std::string> needed;
  for (const ElfW(Dyn)* entry = map->l_ld; entry->d_tag != DT_NULL; ++entry)
    if (entry->d_tag == DT_NEEDED) needed.push_back(strings + entry->d_un.d_val);
  return needed;
}

TEST_F(DesignPackage, RegisterPutsTheComponentsOnPageArdexInOrderOnce) {
  const vcl::TPalettePage* ardex = Ardex();
  ASSERT_NE(ardex, nullptr);
  std::vector<std::string> names;
  for (const vcl::TComponentClass& componentClass : ardex->Classes) names.push_back(componentClass.ClassName());
  // Exact order and count, so a duplicate from the second Register fails here.
  EXPECT_EQ(names, ArdexClasses);
}

TEST_F(DesignPackage, EachComponentIsCreatableFromThePalette) {
  ASSERT_NE(Ardex(), nullptr);
  for (const vcl::TComponentClass& componentClass : Ardex()->Classes) {
    // Created with no owner, so the unique_ptr alone destroys it.
    std::unique_ptr<vcl::TComponent> component(componentClass.Create(nullptr));
    ASSERT_NE(component, nullptr) << componentClass.ClassName();
    EXPECT_TRUE(DynamicClassName(*component).ends_with("::" + componentClass.ClassName()))
        << DynamicClassName(*component) << " created for " << componentClass.ClassName();
  }
}

TEST_F(DesignPackage, EachComponentHasItsPaletteBitmap) {
  ASSERT_NE(Ardex(), nullptr);
  for (const vcl::TComponentClass& componentClass : Ardex()->Classes) {
    std::unique_ptr<vcl::TBitmap> bitmap = vcl::PaletteBitmap(componentClass);
    ASSERT_NE(bitmap, nullptr) << componentClass.ClassName();
    EXPECT_EQ(bitmap->Width(), 24);
    EXPECT_EQ(bitmap->Height(), 24);
  }
}

TEST_F(DesignPackage, TheRuntimePackageCarriesSevenSixteenColourPaletteBitmaps) {
  for (const std::string& name : PaletteBitmaps) {
    SCOPED_TRACE(name);
    win::HRSRC resource = win::FindResource(Module(runtimePackage), name.c_str(), win::RT_BITMAP);
    ASSERT_NE(resource, nullptr);
    const auto* bytes = static_cast<const unsigned char*>(
        win::LockResource(win::LoadResource(Module(runtimePackage), resource)));
    // At least the 54 bytes of BMP headers, a 16-entry palette of 4 bytes each, and 24 rows of 12
    // bytes, which is 24 pixels at 4 bits each.
    ASSERT_GE(win::SizeofResource(Module(runtimePackage), resource), 54u + 64u + 24u * 12u);
    win::LONG width, height;
    win::WORD bitsPerPixel;
    win::DWORD coloursUsed;
    // Width, height, bits per pixel and colours used sit at these offsets of the BMP file and info
    // headers.
    std::memcpy(&width, bytes + 18, 4);
    std::memcpy(&height, bytes + 22, 4);
    std::memcpy(&bitsPerPixel, bytes + 28, 2);
    std::memcpy(&coloursUsed, bytes + 46, 4);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), 2), "BM");
    EXPECT_EQ(width, 24);
    EXPECT_EQ(height, 24);
    EXPECT_EQ(bitsPerPixel, 4);
    EXPECT_EQ(coloursUsed, 16u);
    EXPECT_EQ(win::FindResource(Module(designPackage), name.c_str(), win::RT_BITMAP), nullptr)
        << "found in the design-time package, which has none";
  }
}

TEST_F(DesignPackage, DescribesItselfAsArdexControls) {
  EXPECT_EQ(vcl::GetPackageDescription(Module(designPackage)), "Ardex Controls");
  // Only the design-time package carries a description; the runtime package's is empty.
  EXPECT_EQ(vcl::GetPackageDescription(Module(runtimePackage)), "");
}

TEST_F(DesignPackage, BothPackagesAreInTheModuleListWithTheirUnits) {
  auto unitsOf = [](void* handle) {
    std::vector<std::string> names;
    vcl::EnumModules([&](const vcl::TLibModule& module) {
      // Returning false stops the enumeration once the module of this handle has given its units.
      if (module.Instance != Module(handle)) return true;
      for (const vcl::TUnitEntry& unit : module.Units) names.push_back(unit.Name);
      return false;
    });
    return names;
  };
  EXPECT_EQ(unitsOf(designPackage), std::vector<std::string>{"qvregctrl"});
  EXPECT_EQ(unitsOf(runtimePackage), RuntimeUnits);
  EXPECT_EQ(vcl::FindResourceHInstance(Module(runtimePackage)), Module(runtimePackage))
      << "no language resource module here";
}

TEST_F(DesignPackage, NeedsTheRuntimePackageThenTheFrameworkAndNothingElseOfOurs) {
  std::vector<std::string> ours;
  // Keeps only the needed libraries whose names contain "qv", in the order the design-time package
  // lists them.
  for (const std::string& library : NeededLibraries(designPackage))
    if (library.find("qv") != std::string::npos) ours.push_back(library);
  EXPECT_EQ(ours, (std::vector<std::string>{"pkqvcomp.bpl", "libqvvcl.so", "libqvrtl.so"}));
}

} // namespace
