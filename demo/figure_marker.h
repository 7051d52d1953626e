// The demo's markup marker: a small double pyramid written as a 3DS file, so the human figure
// view can make its insert template from it.
#pragma once

#include <string>

// Writes a unit octahedron as a one-object 3DS file at path; throws std::runtime_error when
// the file cannot be written.
void WriteMarker3DS(const std::string& path);
