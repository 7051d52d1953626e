// ShowGLError.
#include "gl_error.h"

#include <vcl/dialogs.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <string>

namespace qv3d {

void ShowGLError() {
  std::string text;
  GLenum error;
  do {
    error = glGetError();
    // GLU has no text for codes it does not know.
    if (const GLubyte* name = gluErrorString(error)) text += reinterpret_cast<const char*>(name);
    text += ", ";
  } while (error != GL_NO_ERROR);
  vcl::ShowMessage(text);
}

} // namespace qv3d
