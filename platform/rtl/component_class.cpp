// TComponentClass: class names come from the compiler's type names.
#include "component_class.h"

#include <gl/resources.h>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace vcl {

std::string TComponentClass::ClassName() const {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(type_->name(), nullptr, nullptr, &status), &std::free);
  // If demangling fails (status not 0), the raw type name is used instead.
  std::string name = status == 0 ? demangled.get() : type_->name();
  // Keeps what follows the last "::", so "vcl::TQv3DView" gives "TQv3DView"; an unscoped name
  // comes back whole.
  const auto scope = name.rfind("::");
  return scope == std::string::npos ? name : name.substr(scope + 2);
}

win::HMODULE TComponentClass::CreatorModule() const {
  // The creating lambda's code lies in the module that called ClassOf, so its address finds that
  // module.
  return win::GetModuleHandleFromAddress(reinterpret_cast<const void*>(create_));
}

} // namespace vcl
