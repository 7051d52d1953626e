// The 3-D text in a window: the default control's picture, the crawl, a stretched window, code
// page characters, an empty list; what the setters rebuild; the lists and the thread over the
// window's life and in the designer.
#include "shown_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>

#include <cmath>
#include <cstdlib>

using namespace qv3dtext;
using namespace texttest;

namespace {

// Where the pictures go, four times enlarged, when QV_TEXT_PICTURES names a folder, for a
// person to look at.
void Keep(const QImage& image, const char* name) {
  if (const char* folder = std::getenv("QV_TEXT_PICTURES"))
    image.scaled(image.size() * 4).save(QDir(folder).filePath(QString(name) + ".png"));
}

// At distance 100 (10 em away) with a 60-degree field of view, 105 pixels span 2 tan 30 x 10 em.
constexpr double PixelsPerEmAtDefaultDistance = 105 / (2 * 0.57735 * 10);

TEST_F(ShownText, DefaultShowsArdexCentredInTheFontColourOnWhite) {
  Keep(PaintedImage(), "default");
  ASSERT_NE(text.RenderingContext, nullptr);
  EXPECT_EQ(text.GetCurrentText(), "Ardex");
  const Ink ink = PaintedInk();
  ASSERT_GT(ink.pixels, 0);
  EXPECT_EQ(text.Canvas()->Pixels(0, 0), vcl::clWhite);
  EXPECT_EQ(text.Canvas()->Pixels(104, 104), vcl::clWhite);
  EXPECT_LE(std::abs(ink.left - (105 - ink.right)), 2) << ink.left << " .. " << ink.right;
  EXPECT_LE(std::abs(ink.top - (105 - ink.bottom)), 2) << ink.top << " .. " << ink.bottom;
  EXPECT_NEAR(ink.Width(), text.TextWidth * PixelsPerEmAtDefaultDistance, 3);
  EXPECT_NEAR(ink.Height(), text.TextHeight * PixelsPerEmAtDefaultDistance, 3);
  // Black lit by a white light with a white highlight: greys, dark where the light glances.
  EXPECT_TRUE(InkColours(ink).grey);
  EXPECT_LT(InkColours(ink).darkest, 0x40);
}

TEST_F(ShownText, DoesNotMoveUntilAnEffectIsSet) {
  const QImage before = PaintedImage();
  text.DoStep();
  text.DoStep();
  EXPECT_EQ(PaintedImage(), before);
  text.SetEffect({qvRotateY});
  text.DoStep();
  EXPECT_NE(PaintedImage(), before);
}

TEST_F(ShownText, MeasuresTheLineFromTheGlyphMetrics) {
  ASSERT_EQ(text.GlyphMetrics.size(), 256u);
  double width = 0, height = 0, originY = 0;
  for (unsigned char c : std::string("Ardex")) {
    const win::GLYPHMETRICSFLOAT& m = text.GlyphMetrics[c];
    width += m.gmfBlackBoxX + 2 * m.gmfptGlyphOrigin.x;
    height = std::max(height, double(m.gmfBlackBoxY));
    originY = std::max(originY, double(m.gmfptGlyphOrigin.y));
  }
  EXPECT_DOUBLE_EQ(text.TextWidth, width);
  EXPECT_DOUBLE_EQ(text.TextHeight, height);
  EXPECT_DOUBLE_EQ(text.MaxOriginY, originY);
  EXPECT_DOUBLE_EQ(text.FirstOriginX, text.GlyphMetrics['A'].gmfptGlyphOrigin.x);
}

TEST_F(ShownText, WideWindowStretchesTheText) {
  const Ink square = PaintedInk();
  text.SetBounds(0, 0, 210, 105);
  const Ink wide = PaintedInk();
  Keep(PaintedImage(), "wide");
  EXPECT_NEAR(wide.Width(), 2 * square.Width(), 3);
  EXPECT_NEAR(wide.Height(), square.Height(), 1);
  EXPECT_LE(std::abs(wide.left - (210 - wide.right)), 2);
}

TEST_F(ShownText, EmptyListDrawsNothing) {
  SetLines({});
  EXPECT_EQ(PaintedInk().pixels, 0);
  text.SetEffect({qvSWars});
  EXPECT_EQ(PaintedInk().pixels, 0);
}

// Bytes above 127 are code page characters: "\xC5" is "Å" (taller than "A" by its ring),
// "\x80" the euro sign.
TEST_F(ShownText, DrawsCodePageCharactersAbove127) {
  text.SetDistance(30);
  SetLines({"A", "\xC5", "\x80"});
  const Ink a = PaintedInk();
  text.SetCurrentLine(1);
  const Ink ring = PaintedInk();
  Keep(PaintedImage(), "aring");
  EXPECT_NEAR(text.TextHeight, text.GlyphMetrics[0xC5].gmfBlackBoxY, 1e-9);
  EXPECT_GT(ring.Height(), a.Height() + 3);
  text.SetCurrentLine(2);
  EXPECT_GT(PaintedInk().pixels, 0);
  EXPECT_NEAR(text.TextWidth,
              text.GlyphMetrics[0x80].gmfBlackBoxX + 2 * text.GlyphMetrics[0x80].gmfptGlyphOrigin.x,
              1e-9);
}

// The crawl lays the current line and all after it on a tilted plane, nearer ones lower.
TEST_F(ShownText, CrawlDrawsTheLinesFromTheCurrentOneOn) {
  text.SetBounds(0, 0, 320, 240);
  SetLines({"First", "Second", "Third", "Fourth"});
  text.SetMainEffect(qvSWars);
  text.Reset();
  text.SetDistance(250);
  text.SetEffect({qvSWars});
  const QImage all = PaintedImage();
  Keep(all, "crawl");
  const Ink allInk = PaintedInk();
  text.SetCurrentLine(2);
  const Ink fromThird = PaintedInk();
  // The current line lies farthest, at the top; the lines after it come nearer and lower.
  EXPECT_GT(allInk.pixels, fromThird.pixels);
  EXPECT_EQ(allInk.top, fromThird.top);
  EXPECT_GT(allInk.bottom, fromThird.bottom + 5);
  EXPECT_EQ(text.Distance(), 250);       // restored after drawing
  EXPECT_EQ(text.CurrentLine(), 2);
}

// With another main effect the crawl is drawn but does not recede; as the main effect it does.
TEST_F(ShownText, CrawlRecedesOnlyAsTheMainEffect) {
  text.SetBounds(0, 0, 320, 240);
  SetLines({"First", "Second", "Third"});
  text.SetDistance(250);
  text.SetMainEffect(qvRotateZ);
  text.SetAnimationStep(0);
  text.SetEffect({qvSWars, qvRotateZ});
  const QImage still = PaintedImage();
  text.DoStep();
  EXPECT_EQ(text.Distance(), 250);
  EXPECT_EQ(PaintedImage(), still);
  text.SetAnimationStep(20);
  text.SetMainEffect(qvSWars);
  text.SetEffect({qvSWars});
  const Ink before = PaintedInk();
  text.DoStep();
  EXPECT_EQ(text.Distance(), 270);
  EXPECT_LT(PaintedInk().pixels, before.pixels);  // farther, smaller
}

TEST_F(ShownText, FontQualityAndExtrusionRebuildTheLists) {
  ASSERT_TRUE(text.FontReady);
  const auto advanceOfA = [&] { return text.GlyphMetrics['A'].gmfCellIncX; };
  const float regular = advanceOfA();
  vcl::TFont bold;
  bold.SetName("Arial");
  bold.SetStyle({vcl::fsBold});
  bold.SetColor(vcl::clRed);
  text.SetFont(&bold);
  EXPECT_TRUE(text.FontReady);
  EXPECT_GT(advanceOfA(), regular);
  EXPECT_EQ(text.Font()->Color(), vcl::clRed);
  EXPECT_NE(text.Font(), &bold);
  const Colours colours = InkColours(PaintedInk());
  EXPECT_TRUE(colours.reddish);
  EXPECT_GT(colours.mostRed, 0x30);  // the highlight whitens most of the face

  const GLuint lists = text.FontListBase;
  text.SetQuality(0);
  EXPECT_TRUE(text.FontReady);
  const QImage coarse = PaintedImage();
  text.SetQuality(10);
  EXPECT_NE(PaintedImage(), coarse);
  text.SetExtrusion(50);
  EXPECT_TRUE(text.FontReady);
  EXPECT_NE(text.FontListBase, 0u);
  EXPECT_FALSE(glIsList(lists) && lists != text.FontListBase);  // the old lists are gone
}

TEST_F(ShownText, SetTextCopiesTheLines) {
  vcl::TStringList lines;
  lines.Add("one");
  lines.Add("two");
  text.SetText(&lines);
  lines.Add("three");
  EXPECT_EQ(text.Text()->Count(), 2);
  EXPECT_NE(text.Text(), &lines);
  EXPECT_EQ(text.GetCurrentText(), "one");
}

TEST_F(ShownText, SetEffectPaintsAtOnce) {
  SetLines({"Turn"});
  text.SetRotateY(90);  // edge on: only the extrusion shows
  text.Paint();
  const Ink edgeOn = InkOf(*text.Canvas(), 105, 105, vcl::clWhite);
  text.SetRotateY(0);
  text.SetEffect({qvRotateY});  // painted now, turned back to face the viewer
  EXPECT_GT(InkOf(*text.Canvas(), 105, 105, vcl::clWhite).pixels, edgeOn.pixels);
}

TEST_F(ShownText, WindowLifeTakesTheListsAndTheThreadAlong) {
  ASSERT_NE(text.Thread, nullptr);
  EXPECT_EQ(text.Thread->Interval, 0);
  text.SetAnimationPeriod(15);
  EXPECT_EQ(text.Thread->Interval, 15);
  const GLuint lists = text.FontListBase;
  text.DestroyHandle();
  EXPECT_EQ(text.Thread, nullptr);
  EXPECT_FALSE(text.FontReady);
  EXPECT_EQ(text.RenderingContext, nullptr);
  EXPECT_EQ(text.FontListBase, 0u);
  {
    // Every context sees the one list space: the window's glyph lists are gone from it.
    vcl::TBitmap bitmap;
    bitmap.SetSize(4, 4);
    win::HDC dc = bitmap.Canvas()->Handle();
    win::PIXELFORMATDESCRIPTOR request{};
    request.nSize = sizeof request;
    request.nVersion = 1;
    request.dwFlags = win::PFD_DRAW_TO_BITMAP | win::PFD_SUPPORT_OPENGL;
    request.cColorBits = 32;
    request.cDepthBits = 16;
    win::SetPixelFormat(dc, win::ChoosePixelFormat(dc, &request), &request);
    win::HGLRC rc = win::wglCreateContext(dc);
    win::wglMakeCurrent(dc, rc);
    EXPECT_FALSE(glIsList(lists));
    EXPECT_FALSE(glIsList(lists + 255));
    win::wglMakeCurrent(nullptr, nullptr);
    win::wglDeleteContext(rc);
  }
  text.HandleNeeded();
  EXPECT_NE(text.Thread, nullptr);
  EXPECT_TRUE(text.FontReady);
  EXPECT_EQ(text.Thread->Interval, 15);
  EXPECT_GT(PaintedInk().pixels, 0);
}

TEST(TextInTheDesigner, IsShownButHasNoThread) {
  vcl::TForm form(nullptr);
  TQv3DText text(nullptr);
  text.SetDesigning(true);
  text.SetParent(&form);
  form.Show();
  vcl::Application->ProcessMessages();
  EXPECT_EQ(text.Thread, nullptr);
  EXPECT_TRUE(text.FontReady);
}

TEST_F(ShownText, MousePressTakesTheFocus) {
  vcl::TCustomControl other(nullptr);
  other.SetParent(&form);
  other.SetBounds(110, 0, 20, 20);
  other.SetFocus();
  vcl::Application->ProcessMessages();
  ASSERT_FALSE(text.Focused());
  QTest::mousePress(text.Handle(), Qt::LeftButton, {}, QPoint(50, 50));
  QTest::mouseRelease(text.Handle(), Qt::LeftButton, {}, QPoint(50, 50));
  vcl::Application->ProcessMessages();
  EXPECT_TRUE(text.Focused());
}

} // namespace
