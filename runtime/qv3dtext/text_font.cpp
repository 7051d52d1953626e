// The text control's OpenGL state, its glyph lists and the measure of a line.
#include "text_control.h"

#include <GL/glu.h>

#include <algorithm>

namespace qv3dtext {

// The aspect ratio stays 1 whatever the window's proportions: a wide window stretches the text.
void TQv3DText::SetUpProjection() {
  glViewport(0, 0, ClientWidth(), ClientHeight());
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(60, 1.0, 0.01, 100);
}

void TQv3DText::SetUpLightAndMaterial() {
  glEnable(GL_LIGHTING);
  const GLfloat ambient[] = {0.1f, 0.1f, 0.1f, 1.0f};
  const GLfloat diffuse[] = {0.8f, 0.8f, 0.8f, 1.0f};
  const GLfloat white[] = {1.0f, 1.0f, 1.0f, 1.0f};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
  glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
  glLightfv(GL_LIGHT0, GL_SPECULAR, white);
  glEnable(GL_LIGHT0);
  glEnable(GL_COLOR_MATERIAL);
  glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
  glMaterialfv(GL_FRONT, GL_SPECULAR, white);
  glMaterialf(GL_FRONT, GL_SHININESS, 128);
}

void TQv3DText::Update() {
  if (!RenderingContext) return;
  win::wglMakeCurrent(Canvas()->Handle(), RenderingContext);
  if (ClientHeight() > 0) SetUpProjection();
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  SetUpLightAndMaterial();
  const qv3d::TGLRGB background = qv3d::TColor2GLRGB(Color());
  glClearColor(background.R, background.G, background.B, 1.0f);
  MakeFont();
  CalcTextLength();
}

// The outline conversion's result is not tested: lists it could not fill draw nothing.
void TQv3DText::MakeFont() {
  if (FontReady || !RenderingContext) return;
  if (FontListBase != 0) glDeleteLists(FontListBase, 256);
  FontListBase = glGenLists(256);
  GlyphMetrics.assign(256, win::GLYPHMETRICSFLOAT{});
  win::HDC dc = Canvas()->Handle();
  win::HFONT previous = win::SelectObject(dc, FFont.get());
  win::wglUseFontOutlines(dc, 0, 256, FontListBase, static_cast<float>(10 - FQuality),
                          static_cast<float>(FExtrusion) / 100, win::WGL_FONT_POLYGONS,
                          GlyphMetrics.data());
  win::SelectObject(dc, previous);
  FontReady = true;
}

// Not the sum of the advances: each glyph counts its black box and its left bearing twice,
// as if its right bearing matched its left.
void TQv3DText::CalcTextLength() {
  TextWidth = 0;
  TextHeight = 0;
  FirstOriginX = 0;
  MaxOriginY = 0;
  const std::string line = GetCurrentText();
  if (line.empty() || GlyphMetrics.empty()) return;
  FirstOriginX = GlyphMetrics[static_cast<unsigned char>(line.front())].gmfptGlyphOrigin.x;
  for (char c : line) {
    const win::GLYPHMETRICSFLOAT& glyph = GlyphMetrics[static_cast<unsigned char>(c)];
    MaxOriginY = std::max(MaxOriginY, double(glyph.gmfptGlyphOrigin.y));
    TextWidth += double(glyph.gmfBlackBoxX) + 2 * double(glyph.gmfptGlyphOrigin.x);
    TextHeight = std::max(TextHeight, double(glyph.gmfBlackBoxY));
  }
}

} // namespace qv3dtext
