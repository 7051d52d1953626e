// TQv3DText: an OpenGL control that shows one line of a list of strings as solid, extruded,
// lit 3-D text and animates it: it spins the line about an axis, zooms it, or lays all lines on
// a tilted plane that recedes like a crawl. The 256 glyphs of the font become display lists
// once per font, quality and extrusion; each line is drawn by calling the lists of its
// characters. An animation thread, running only outside the designer, steps the effects; each
// completed cycle of the main effect moves to the next line and raises OnReset.
//
// Lines are Windows-1252 text: each byte is one character code.
#pragma once

#include "effect.h"

#include <qv3d/qv3d.h>

#include <rtl/string_list.h>
#include <vcl/font.h>
#include <vcl/font_outlines.h>

#include <GL/gl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qv3dtext {

class TQv3DText : public qv3d::TQv3DBase {
public:
  // The base's defaults (105 x 105, white, distance 100), the face "Arial", the single line
  // "Ardex", period 150 ms, step 2, no effect, extrusion 10, quality 10; no lists, no thread.
  explicit TQv3DText(vcl::TComponent* owner);
  // Stops and frees the animation thread (with the window), then frees the lines and the font.
  ~TQv3DText() override;

  // The font of the text, owned. Its colour is read at every paint; a change of its face or
  // style made on it directly shows once the lists are rebuilt (SetFont, SetQuality,
  // SetExtrusion).
  vcl::TFont* Font() const { return FFont.get(); }
  // Copies value into the font, rebuilds the lists (Update) and invalidates.
  void SetFont(vcl::TFont* value);
  // The lines, owned.
  vcl::TStringList* Text() const { return FText.get(); }
  // Copies value's lines, then Update and Invalidate.
  void SetText(vcl::TStringList* value);
  std::int32_t AnimationPeriod() const { return FAnimationPeriod; }
  // Stores; a running thread is resumed when it suspended itself, then takes the new period.
  void SetAnimationPeriod(std::int32_t value);
  TQv3DEffect Effect() const { return FEffect; }
  // Stores, then paints at once.
  void SetEffect(TQv3DEffect value);
  std::int32_t AnimationStep() const { return FAnimationStep; }
  // Degrees (rotations) or distance units (zooms) added per step.
  void SetAnimationStep(std::int32_t value) { FAnimationStep = value; }
  std::int32_t CurrentLine() const { return FCurrentLine; }
  // value mod the number of lines (the sign of value kept: a negative line shows nothing), 0
  // without lines; then Update and Invalidate.
  void SetCurrentLine(std::int32_t value);
  TQv3DEffectItem MainEffect() const { return FMainEffect; }
  // The effect whose completed cycle moves to the next line.
  void SetMainEffect(TQv3DEffectItem value) { FMainEffect = value; }
  std::int32_t Extrusion() const { return FExtrusion; }
  // Glyph depth in hundredths of the em; stores, rebuilds the lists (Update), invalidates.
  void SetExtrusion(std::int32_t value);
  std::int32_t Quality() const { return FQuality; }
  // Outline precision: curves keep within 10 - value em of the glyphs; stores, rebuilds the
  // lists (Update), invalidates.
  void SetQuality(std::int32_t value);

  // The line shown, or "" when CurrentLine has no line.
  std::string GetCurrentText() const;
  // Measures the current line into TextWidth, TextHeight, FirstOriginX and MaxOriginY; all 0
  // for an empty line or before the glyph lists exist.
  void CalcTextLength();
  // Builds the 256 glyph lists and their metrics when they do not match the font, quality and
  // extrusion; needs the rendering context current.
  void MakeFont();
  // Sets up the OpenGL state (square projection, light, material, clear colour), builds the
  // glyph lists if needed and measures the line. Nothing without a rendering context.
  void Update() override;
  // Draws the current line centred (or, with the crawl, it and all lines after it) and swaps.
  void Paint() override;
  // One animation step: the effects in their order, moving to the next line when the main
  // effect completes a cycle, then Paint.
  void DoStep() override;
  // Restarts the show: line 0, no rotation or translation, distance 1000 for qvZoomIn, 0 for
  // qvSWars, 50 otherwise.
  void Reset();
  // Raises OnReset.
  void DoReset();

  // First of the 256 glyph lists (codes 0..255); 0 when none is made.
  GLuint FontListBase = 0;
  // Width measure, tallest black box, first glyph's origin X and highest origin Y of the line
  // measured last, in em.
  double TextWidth = 0;
  double TextHeight = 0;
  double FirstOriginX = 0;
  double MaxOriginY = 0;
  // The 256 glyphs' metrics, made with the lists.
  std::vector<win::GLYPHMETRICSFLOAT> GlyphMetrics;
  // The lists and metrics match the current font, quality and extrusion.
  bool FontReady = false;
  // The animation thread while the window exists outside the designer; owned.
  std::unique_ptr<qv3d::TQv3DThread> Thread;
  // Raised when the main effect moves to the next line.
  vcl::TNotifyEvent OnReset;

protected:
  // The base handling and Update again; then, in a running application, the animation thread.
  void WMCreate(vcl::TMessage& message) override;
  // Stops and frees the animation thread, deletes the glyph lists, then the base handling
  // (which deletes the context).
  void WMDestroy(vcl::TMessage& message) override;
  // The base handling, then the control takes the focus.
  void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;

private:
  void StartThread();
  void StopThread();
  void SetUpProjection();
  void SetUpLightAndMaterial();
  void DrawLine(bool crawl);
  bool Turn(std::int32_t& angle);
  bool ZoomIn();
  bool ZoomOut();
  bool Crawl();
  void NextLine();

  std::unique_ptr<vcl::TFont> FFont;
  std::int32_t FAnimationPeriod = 150;
  TQv3DEffect FEffect;
  TQv3DEffectItem FMainEffect = qvNone;
  std::int32_t FAnimationStep = 2;
  std::unique_ptr<vcl::TStringList> FText;
  std::int32_t FCurrentLine = 0;
  std::int32_t FExtrusion = 10;
  std::int32_t FQuality = 10;
};

} // namespace qv3dtext
