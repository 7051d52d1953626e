// The system directory: the folder where applications find the component packages. It is
// the value of the environment variable QVCOMP_SYSTEM_DIR when that is set, else the user's
// library folder, ~/.local/lib, which is made when missing.
#pragma once

#include <gl/win_types.h>

#include <string>

namespace win {

// Writes the system directory's path and a terminating zero into buffer, of size characters.
// Returns the path's length; when the buffer is too small, the size it needs (zero included)
// and the buffer is left alone; 0 when no home folder is known.
UINT GetSystemDirectory(char* buffer, UINT size);

} // namespace win

namespace vcl {

// The system directory's path; empty when no home folder is known.
std::string SystemDirectory();

} // namespace vcl
