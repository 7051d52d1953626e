// ShowGLError: a diagnosis aid for applications; the controls never call it.
#pragma once

namespace qv3d {

// Collects every pending OpenGL error's GLU text, each followed by ", " and ending with the
// text for no error, and shows it with ShowMessage. Needs a current context to find errors.
void ShowGLError();

} // namespace qv3d
