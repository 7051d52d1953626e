// Drawing the text: one line centred on the rotation centre, or the crawl of the current line
// and every line after it on a tilted plane, each nearer than the one before.
#include "text_control.h"

#include <vcl/user.h>

namespace qv3dtext {

// The current line, measured just before: moved to the camera's place, laid flat for the
// crawl, turned, and centred on the rotation centre.
void TQv3DText::DrawLine(bool crawl) {
  glPushMatrix();
  glTranslated(FTranslateX / 100.0, FTranslateY / 100.0, -(FDistance / 10.0) - 0.01);
  if (crawl) glRotatef(-90, 1, 0, 0);  // the line's top now points away from the viewer
  glPushMatrix();
  glRotatef(static_cast<GLfloat>(FRotateY), 0, 1, 0);
  glRotatef(static_cast<GLfloat>(FRotateX), 1, 0, 0);
  glRotatef(static_cast<GLfloat>(FRotateZ), 0, 0, 1);
  const qv3d::TGLRGB color = qv3d::TColor2GLRGB(FFont->Color());
  glColor3f(color.R, color.G, color.B);
  glTranslated(-TextWidth / 2 - FirstOriginX, TextHeight / 2 - MaxOriginY, 0);
  const std::string line = GetCurrentText();
  if (FontListBase != 0) {
    glListBase(FontListBase);
    glCallLists(static_cast<GLsizei>(line.size()), GL_UNSIGNED_BYTE, line.data());
  }
  glPopMatrix();
  glPopMatrix();
}

// The distance and the line change while the crawl is drawn and are restored after; the
// invalidations that makes are cleared when the window is validated at the end.
void TQv3DText::Paint() {
  if (!RenderingContext) return;
  win::HDC dc = Canvas()->Handle();
  win::wglMakeCurrent(dc, RenderingContext);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  const GLfloat lightPosition[] = {0, 0, 1, 1};  // with the viewer, one unit behind the eye
  glLightfv(GL_LIGHT0, GL_POSITION, lightPosition);
  const std::int32_t distance = FDistance, line = FCurrentLine;
  const bool crawl = FEffect.Contains(qvSWars);
  std::int32_t spacing = 0;
  if (crawl) {
    glRotatef(20, 1, 0, 0);
    glTranslatef(0, -9, 0);
    spacing = static_cast<std::int32_t>(TextHeight * 2.5 * 10);
  }
  for (;;) {
    CalcTextLength();
    DrawLine(crawl);
    if (!crawl) break;
    SetDistance(FDistance - spacing);
    // Past the last line, not only at it: the list may have shrunk below the current line.
    if (++FCurrentLine >= FText->Count()) break;
  }
  FCurrentLine = line;
  SetDistance(distance);
  glFlush();
  win::SwapBuffers(dc);
  win::ValidateRect(Handle(), nullptr);
}

} // namespace qv3dtext
