// TComponentClass: class names come from the compiler's type names.
#include "component_class.h"

#include <gl/resources.h>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

namespace vcl {

std::string TComponentClass::ClassName() const {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(type_->name(), nullptr, nullptr, &status), &std::free);
  std::string name = status == 0 ? demangled.get() : type_->name();
  const auto scope = name.rfind("::");
  return scope == std::string::npos ? name : name.substr(scope + 2);
}

win::HMODULE TComponentClass::CreatorModule() const {
  return win::GetModuleHandleFromAddress(reinterpret_cast<const void*>(create_));
}

namespace {

// Never destroyed: packages unregister their classes at process exit, after static objects go.
std::vector<TComponentClass>& RegisteredClasses() {
  static auto* classes = new std::vector<TComponentClass>;
  return *classes;
}

std::mutex classesLock;

} // namespace

void RegisterClass(const TComponentClass& componentClass) {
  std::lock_guard lock(classesLock);
  auto& classes = RegisteredClasses();
  if (std::ranges::find(classes, componentClass) == classes.end()) classes.push_back(componentClass);
}

void UnRegisterClass(const TComponentClass& componentClass) {
  std::lock_guard lock(classesLock);
  std::erase(RegisteredClasses(), componentClass);
}

std::optional<TComponentClass> GetClass(std::string_view name) {
  std::lock_guard lock(classesLock);
  auto& classes = RegisteredClasses();
  auto found = std::ranges::find_if(classes, [&](const TComponentClass& c) { return c.ClassName() == name; });
  if (found == classes.end()) return std::nullopt;
  return *found;
}

} // namespace vcl
