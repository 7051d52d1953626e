// Language resource modules: a module's resources translated for one language, in a file beside
// the module named "<stem>.<language><extension>" (pkqvcomp.de.bpl beside pkqvcomp.bpl).
#pragma once

#include <gl/win_types.h>

#include <string>
#include <vector>

namespace vcl {

// The language names to try for a locale setting such as "de_DE.UTF-8", most specific first
// ("de_DE", then "de"); none for "C", "POSIX", an empty setting, or anything that is not a plain
// language name (the name becomes part of a file name).
std::vector<std::string> ResourceLanguages(const std::string& locale);

// Loads the language resource module for the module file moduleFileName, for the user's
// language (LC_ALL, else LC_MESSAGES, else LANG); null when there is none.
win::HINSTANCE LoadResourceModule(const std::string& moduleFileName);

} // namespace vcl
