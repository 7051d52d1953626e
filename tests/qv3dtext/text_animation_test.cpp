// The animation step of the 3-D text without a window: each effect's step and wrap, the main
// effect moving to the next line with OnReset, combinations; Reset per main effect; the
// current line's remainder.
#include <qv3dtext/qv3dtext.h>

#include <gtest/gtest.h>

#include <vector>

using namespace qv3dtext;

namespace {

struct Start {
  std::int32_t rotateX = 0, rotateY = 0, rotateZ = 0, distance = 100;
  std::int32_t line = 0;
};

// One animation case: the effects applied, the main effect whose wrap moves to the next line, the
// step per DoStep, how many generated lines exist, how many DoStep calls are made, and how many
// OnReset calls are expected.
struct StepCase {
  const char* name;
  TQv3DEffect effect;
  TQv3DEffectItem mainEffect;
  std::int32_t step;
  Start start;
  int lines;
  int steps;
  Start expected;  // after the steps
  int resets;
};
// Lets gtest print a case by its name rather than dumping the struct's bytes.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class TextStep : public testing::TestWithParam<StepCase> {};

TEST_P(TextStep, AdvancesWrapsAndMovesOnAsTheMainEffectSays) {
  const StepCase& c = GetParam();
  TQv3DText text(nullptr);
  vcl::TStringList lines;
  for (int i = 0; i < c.lines; ++i) lines.Add("line " + std::to_string(i));
  text.SetText(&lines);
  // The text is set before the current line, because SetCurrentLine reduces its value by the line
  // count, as the TextCurrentLine cases show.
  text.SetCurrentLine(c.start.line);
  text.SetRotateX(c.start.rotateX);
  text.SetRotateY(c.start.rotateY);
  text.SetRotateZ(c.start.rotateZ);
  text.SetDistance(c.start.distance);
  text.SetAnimationStep(c.step);
  text.SetMainEffect(c.mainEffect);
  text.SetEffect(c.effect);
  std::vector<vcl::TObject*> senders;
  // Each sender is kept so the test can check that every OnReset comes from the control itself.
  text.OnReset = [&](vcl::TObject* sender) { senders.push_back(sender); };
  // DoStep is driven directly, so no window or animation thread is involved.
  for (int i = 0; i < c.steps; ++i) text.DoStep();
  EXPECT_EQ(text.RotateX(), c.expected.rotateX);
  EXPECT_EQ(text.RotateY(), c.expected.rotateY);
  EXPECT_EQ(text.RotateZ(), c.expected.rotateZ);
  EXPECT_EQ(text.Distance(), c.expected.distance);
  EXPECT_EQ(text.CurrentLine(), c.expected.line);
  EXPECT_EQ(static_cast<int>(senders.size()), c.resets);
  for (vcl::TObject* sender : senders) EXPECT_EQ(sender, &text);
}

INSTANTIATE_TEST_SUITE_P(
    Effects, TextStep,
    testing::Values(
        StepCase{"NoEffectChangesNothing", {}, qvNone, 2, {1, 2, 3, 100, 0}, 3, 5,
                 {1, 2, 3, 100, 0}, 0},
        StepCase{"RotateYWrapsAt360AndMovesOn", {qvRotateY}, qvRotateY, 2, {.rotateY = 358}, 3,
                 1, {.rotateY = 0, .line = 1}, 1},
        StepCase{"RotateYWrapsWithoutMovingOnWhenNotMain", {qvRotateY}, qvNone, 2,
                 {.rotateY = 358}, 3, 1, {.rotateY = 0}, 0},
        StepCase{"RotateXKeepsTheRemainder", {qvRotateX}, qvRotateX, 7, {.rotateX = 355}, 3, 1,
                 {.rotateX = 2, .line = 1}, 1},
        StepCase{"RotateZMovesOnFromTheLastLineToTheFirst", {qvRotateZ}, qvRotateZ, 2,
                 {.rotateZ = 358, .line = 2}, 3, 1, {.line = 0}, 1},
        StepCase{"NegativeStepNeverWraps", {qvRotateY}, qvRotateY, -2, {}, 3, 400,
                 {.rotateY = -800}, 0},
        StepCase{"FullTurnsMoveOnOncePerTurn", {qvRotateY}, qvRotateY, 30, {}, 3, 36,
                 {.line = 0}, 3},
        StepCase{"ZoomInWrapsBelowZeroToFar", {qvZoomIn}, qvZoomIn, 2, {.distance = 1}, 3, 1,
                 {.distance = 1000, .line = 1}, 1},
        StepCase{"ZoomInReachingZeroDoesNotWrap", {qvZoomIn}, qvZoomIn, 2, {.distance = 2}, 3, 1,
                 {.distance = 0}, 0},
        StepCase{"ZoomOutWrapsAbove1000ToNear", {qvZoomOut}, qvZoomOut, 2, {.distance = 999}, 3,
                 1, {.distance = 0, .line = 1}, 1},
        StepCase{"ZoomOutReaching1000DoesNotWrap", {qvZoomOut}, qvZoomOut, 2,
                 {.distance = 998}, 3, 1, {.distance = 1000}, 0},
        StepCase{"ZoomInAndOutCancel", {qvZoomIn, qvZoomOut}, qvZoomIn, 5, {.distance = 300}, 3,
                 4, {.distance = 300}, 0},
        StepCase{"BothRotationsAdvance", {qvRotateX, qvRotateY}, qvRotateX, 3, {}, 3, 2,
                 {.rotateX = 6, .rotateY = 6}, 0},
        StepCase{"CrawlRecedesAsTheMainEffect", {qvSWars}, qvSWars, 2, {.distance = 10}, 3, 3,
                 {.distance = 16}, 0},
        StepCase{"CrawlStartsOverNearWithoutMovingOn", {qvSWars}, qvSWars, 2,
                 {.distance = 999}, 3, 1, {.distance = 0}, 0},
        StepCase{"CrawlStandsStillUnderAnotherMainEffect", {qvSWars, qvRotateY}, qvRotateY, 2,
                 {.distance = 10}, 3, 3, {.rotateY = 6, .distance = 10}, 0},
        StepCase{"NoLinesNoReset", {qvRotateY}, qvRotateY, 2, {.rotateY = 358}, 0, 1, {}, 0}),
    [](const testing::TestParamInfo<StepCase>& info) { return info.param.name; });

// A negative current line (which has no line to show) moves towards 0 like any other.
TEST(TextStep, NegativeLineMovesOnTowardsTheFirst) {
  TQv3DText text(nullptr);
  vcl::TStringList lines;
  for (const char* line : {"a", "b", "c"}) lines.Add(line);
  text.SetText(&lines);
  text.SetCurrentLine(-2);
  // A step of 360 makes each DoStep one full Y turn, so each step moves the line by one: from -2
  // to -1, then to 0.
  text.SetAnimationStep(360);
  text.SetMainEffect(qvRotateY);
  text.SetEffect({qvRotateY});
  text.DoStep();
  EXPECT_EQ(text.CurrentLine(), -1);
  text.DoStep();
  EXPECT_EQ(text.CurrentLine(), 0);
}

// The distance Reset should leave for a main effect: 1000 for ZoomIn, 0 for the crawl, and 50 for
// each other main effect listed.
struct ResetCase {
  const char* name;
  TQv3DEffectItem mainEffect;
  std::int32_t distance;
};
void PrintTo(const ResetCase& c, std::ostream* os) { *os << c.name; }

class TextReset : public testing::TestWithParam<ResetCase> {};

TEST_P(TextReset, StartsTheShowOverAtTheMainEffectsDistance) {
  TQv3DText text(nullptr);
  vcl::TStringList lines;
  for (const char* line : {"a", "b", "c"}) lines.Add(line);
  text.SetText(&lines);
  text.SetCurrentLine(2);
  text.SetRotateX(10);
  text.SetRotateY(20);
  text.SetRotateZ(30);
  text.SetTranslateX(40);
  text.SetTranslateY(50);
  text.SetDistance(60);
  text.SetMainEffect(GetParam().mainEffect);
  int resets = 0;
  text.OnReset = [&](vcl::TObject*) { ++resets; };
  // Reset zeroes the line, the rotations and the translations, but unlike a wrap in DoStep it
  // raises no OnReset.
  text.Reset();
  EXPECT_EQ(text.CurrentLine(), 0);
  EXPECT_EQ(text.RotateX(), 0);
  EXPECT_EQ(text.RotateY(), 0);
  EXPECT_EQ(text.RotateZ(), 0);
  EXPECT_EQ(text.TranslateX(), 0);
  EXPECT_EQ(text.TranslateY(), 0);
  EXPECT_EQ(text.Distance(), GetParam().distance);
  EXPECT_EQ(resets, 0);
}

// The case names become test names, so each must be unique and made only of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(MainEffects, TextReset,
                         testing::Values(ResetCase{"ZoomIn", qvZoomIn, 1000},
                                         ResetCase{"Crawl", qvSWars, 0},
                                         ResetCase{"ZoomOut", qvZoomOut, 50},
                                         ResetCase{"RotateY", qvRotateY, 50},
                                         ResetCase{"None", qvNone, 50}),
                         [](const testing::TestParamInfo<ResetCase>& info) {
                           return info.param.name;
                         });

// With this many one-letter lines, asking for line "asked" should keep "kept" and show "shown".
struct LineCase {
  const char* name;
  int lines;
  std::int32_t asked;
  std::int32_t kept;
  const char* shown;
};
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class TextCurrentLine : public testing::TestWithParam<LineCase> {};

TEST_P(TextCurrentLine, IsTheRemainderOfTheLineCount) {
  const LineCase& c = GetParam();
  TQv3DText text(nullptr);
  vcl::TStringList lines;
  // Line i reads as the letter 'a' + i, so the shown text identifies the index that was used.
  for (int i = 0; i < c.lines; ++i) lines.Add(std::string(1, char('a' + i)));
  text.SetText(&lines);
  text.SetCurrentLine(c.asked);
  EXPECT_EQ(text.CurrentLine(), c.kept);
  EXPECT_EQ(text.GetCurrentText(), c.shown);
}

// FiveOfThree keeps 5 % 3 = 2, which is "c"; -5 keeps -2, because the remainder takes the sign of
// the dividend, and a negative line shows an empty string; with no lines the line becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Lines, TextCurrentLine,
    testing::Values(LineCase{"InRange", 3, 1, 1, "b"}, LineCase{"FiveOfThree", 3, 5, 2, "c"},
                    LineCase{"NegativeIsKeptAndShowsNothing", 3, -5, -2, ""},
                    LineCase{"NoLines", 0, 5, 0, ""}),
    [](const testing::TestParamInfo<LineCase>& info) { return info.param.name; });

// A list that shrank below the current line shows nothing there.
TEST(TextCurrentLine, BeyondAShrunkListShowsNothing) {
  TQv3DText text(nullptr);
  vcl::TStringList lines;
  for (const char* line : {"a", "b", "c"}) lines.Add(line);
  text.SetText(&lines);
  text.SetCurrentLine(2);
  lines.Delete(2);
  // Setting the shrunk list again leaves the current line at 2 even though only indices 0 and 1
  // remain, so the current text is empty.
  text.SetText(&lines);
  EXPECT_EQ(text.CurrentLine(), 2);
  EXPECT_EQ(text.GetCurrentText(), "");
}

TEST(TextWithoutWindow, HasTheDefaultsAndDrawsNothing) {
  TQv3DText text(nullptr);
  EXPECT_EQ(text.Width(), 105);
  EXPECT_EQ(text.Height(), 105);
  EXPECT_EQ(text.Color(), vcl::TColor(0xFFFFFF));
  EXPECT_EQ(text.Distance(), 100);
  EXPECT_EQ(text.Font()->Name(), "Arial");
  EXPECT_EQ(text.Font()->Color(), vcl::TFont().Color());
  EXPECT_EQ(text.Font()->Height(), vcl::TFont().Height());
  ASSERT_EQ(text.Text()->Count(), 1);
  EXPECT_EQ((*text.Text())[0], "Ardex");
  EXPECT_EQ(text.AnimationPeriod(), 150);
  EXPECT_EQ(text.AnimationStep(), 2);
  EXPECT_TRUE(text.Effect().Empty());
  EXPECT_EQ(text.MainEffect(), qvNone);
  EXPECT_EQ(text.CurrentLine(), 0);
  EXPECT_EQ(text.Extrusion(), 10);
  EXPECT_EQ(text.Quality(), 10);
  EXPECT_EQ(text.FontListBase, 0u);
  EXPECT_FALSE(text.FontReady);
  EXPECT_EQ(text.Thread, nullptr);
  EXPECT_FALSE(text.OnReset);
  // Without a parent window there is no rendering context, so Update, Paint and CalcTextLength
  // must run without one and leave the text size at 0 and the glyph metrics empty.
  text.Update();
  text.Paint();
  text.CalcTextLength();
  EXPECT_EQ(text.TextWidth, 0);
  EXPECT_EQ(text.TextHeight, 0);
  EXPECT_TRUE(text.GlyphMetrics.empty());
  // No thread exists yet, so changing the period must not create one.
  text.SetAnimationPeriod(0);  // no thread to resume
  EXPECT_EQ(text.Thread, nullptr);
}

// Effect item N is stored in bit N of one byte: qvRotateY as item 1 gives 0x02, qvSWars as item 6
// gives 0x40, and qvNone with qvZoomIn, items 0 and 4, give 0x11.
TEST(TextEffect, IsStoredInOneByteItemNInBitN) {
  EXPECT_EQ((TQv3DEffect{qvRotateY}.ToBits()), 0x02);
  EXPECT_EQ((TQv3DEffect{qvSWars}.ToBits()), 0x40);
  EXPECT_EQ((TQv3DEffect{qvNone, qvZoomIn}.ToBits()), 0x11);
}

} // namespace
