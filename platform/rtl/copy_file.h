// Copying a file with CopyFile, and the error code and text of a failed call.
#pragma once

#include <gl/win_types.h>

#include <string>

namespace win {

// Copies the file existingName to newName, with its permission bits. With failIfExists an
// existing newName makes the call fail; else it is replaced. The copy is written beside
// newName and renamed into place, so a failure leaves newName as it was. Returns FALSE on
// failure, with the reason in GetLastError.
BOOL CopyFile(const char* existingName, const char* newName, BOOL failIfExists);
// The error code of the calling thread's last failed call (an errno value).
int GetLastError();

} // namespace win

namespace vcl {

// The text of a system error code.
std::string SysErrorMessage(int code);

} // namespace vcl
