// The language comes from the environment, so it is accepted only as letters in the shape of a
// language name: a setting such as "../x" must not lead the loader to another file.
#include "resource_module.h"

#include <dlfcn.h>

#include <cstdlib>
#include <regex>

namespace vcl {

namespace {

// The user's locale setting for messages, in the order the C library consults them.
std::string MessagesLocale() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return value;
  }
  return {};
}

// "/dir/pkqvcomp.bpl" and "de" give "/dir/pkqvcomp.de.bpl".
std::string LanguageFileName(const std::string& moduleFileName, const std::string& language) {
  const auto slash = moduleFileName.rfind('/');
  const auto dot = moduleFileName.rfind('.');
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  if (!hasExtension) return moduleFileName + "." + language;
  return moduleFileName.substr(0, dot) + "." + language + moduleFileName.substr(dot);
}

} // namespace

std::vector<std::string> ResourceLanguages(const std::string& locale) {
  // Language, then an optional territory; the codeset and modifier are not part of the name.
  static const std::regex shape("([A-Za-z]{2,3})(_[A-Za-z]{2})?(\\.[A-Za-z0-9_-]+)?(@[A-Za-z0-9]+)?");
  std::smatch parts;
  if (!std::regex_match(locale, parts, shape)) return {};
  std::vector<std::string> languages;
  if (parts[2].matched) languages.push_back(parts[1].str() + parts[2].str());
  languages.push_back(parts[1].str());
  return languages;
}

win::HINSTANCE LoadResourceModule(const std::string& moduleFileName) {
  // Only a module found by its absolute path: a bare name would send the loader searching.
  if (moduleFileName.empty() || moduleFileName.front() != '/') return nullptr;
  for (const std::string& language : ResourceLanguages(MessagesLocale())) {
    if (void* module = dlopen(LanguageFileName(moduleFileName, language).c_str(), RTLD_NOW | RTLD_LOCAL))
      return static_cast<win::HINSTANCE>(module);
  }
  return nullptr;
}

} // namespace vcl
