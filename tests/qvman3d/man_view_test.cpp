// The human figure view: the built-in figures, figure changes, colours, the markup operations
// and their index rule, the marker made from a 3DS file, and figures from QVV files.
#include "shown_man_view.h"

#include <assets.h>
#include <import3ds/chunk_writer.h>
#include <rtl/exceptions.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace mantest {
namespace {

using qv3d::TQv3DPoint;
using qvman3d::qvmFromFile;
using qvman3d::qvmMan;
using qvman3d::qvmWoman;

// The figure colour as GL floats: the default ManColor 0x78BFFF, read with red in the low byte,
// gives 255, 191 and 120, each divided by 255.
const qv3d::TGLRGB kFigureColor{1.0f, 191 / 255.0f, 120 / 255.0f};

// Compares each channel with EXPECT_FLOAT_EQ, which allows four units in the last place, so
// 191/255 computed elsewhere still matches; being non-fatal, it reports every mismatching channel.
void ExpectColor(const qv3d::TGLRGB& expected, const qv3d::TGLRGB& actual) {
  EXPECT_FLOAT_EQ(expected.R, actual.R);
  EXPECT_FLOAT_EQ(expected.G, actual.G);
  EXPECT_FLOAT_EQ(expected.B, actual.B);
}

void ExpectPoint(const TQv3DPoint& expected, const TQv3DPoint& actual) {
  EXPECT_FLOAT_EQ(expected.X, actual.X);
  EXPECT_FLOAT_EQ(expected.Y, actual.Y);
  EXPECT_FLOAT_EQ(expected.Z, actual.Z);
}

// True when two corners share a vertex index; for example corners 5, 7, 5 match on c[0] and c[2],
// and such a triangle has no area.
bool HasRepeatedIndex(const qv3d::TQv3DTriangle& t) {
  const auto& c = t.Corner;
  return c[0].Index == c[1].Index || c[1].Index == c[2].Index || c[0].Index == c[2].Index;
}

// Reads the whole file in binary; a missing file leaves the stream failed, so the result is empty
// and the comparison that uses it fails rather than throwing.
Bytes FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The fixture's shown form has already made the window, so the built-in man is loaded: a count of
// 0 means a figure with no markups, unlike the -1 of an empty world.
TEST_F(ShownManView, NewViewShowsTheManOnceItsWindowExists) {
  EXPECT_EQ(0, view.GetMarkupCount());
  // The figure sits at Objects[0] and markups follow from Objects[1].
  const qv3d::TQv3DObject& figure = *world().Objects[0];
  EXPECT_EQ("QVQVQV1", figure.Name);
  EXPECT_EQ(2100u, figure.Vertices.size());
  ExpectColor(kFigureColor, figure.Color);
  // The default SelectionColor 0x0000FF, read with red in the low byte.
  ExpectColor({1, 0, 0}, figure.SelectionColor);
  EXPECT_NE(0u, figure.MaxList);
}

TEST(ManView, NothingIsLoadedBeforeTheWindowNorEverInDesignMode) {
  vcl::TForm form(nullptr);
  // With no parent there is no window, so no figure is loaded and the count is -1, while the
  // property defaults still read back.
  qvman3d::TQv3DManView unshown(nullptr);
  EXPECT_EQ(-1, unshown.GetMarkupCount());
  EXPECT_EQ(qvmMan, unshown.ManType());
  EXPECT_EQ(0x78BFFF, unshown.ManColor());
  EXPECT_EQ(0x0000FF, unshown.SelectionColor());

  qvman3d::TQv3DManView designed(nullptr);
  // Designing is set before the parent, so neither showing the form nor a type change loads a
  // figure.
  designed.SetDesigning(true);
  designed.SetParent(&form);
  form.Show();
  vcl::Application->ProcessMessages();
  designed.SetManType(qvmWoman);
  EXPECT_EQ(-1, designed.GetMarkupCount());
}

// Each built-in figure is a one-mesh QVV stream of the shipped form: its record compressed
// without normals or tables, no name, no placement, the figure colour, centred on the origin
// at the figure's extents, and no triangle repeating a vertex.
TEST(BuiltInFigures, AreOneCompressedMeshCentredAtTheirExtents) {
  struct Case {
    const char* asset;
    const char* file;
    qvman3d::TQv3DManType type;
    TQv3DPoint extents;
  };
  // Each built-in asset with its file, its figure type and its box size on X, Y and Z.
  for (const Case& c : {Case{"MAN", "man.qvv", qvmMan, {0.706f, 0.75f, 0.154f}},
                        Case{"WOMAN", "woman.qvv", qvmWoman, {0.666f, 0.706f, 0.124f}}}) {
    SCOPED_TRACE(c.asset);
    const auto asset = qvassets::FindAsset(c.asset);
    // The embedded asset must equal the shipped file byte for byte; an ASSERT here ends the whole
    // test, so a failing man case skips the woman case.
    ASSERT_EQ(FileBytes(std::string(QV_ASSET_DIR) + "/" + c.file),
              Bytes(asset.begin(), asset.end()));
    const unsigned char header[] = {1, 0, 0, 0, 1, 0, 0, 0, 2, 1, 0, 0, 0, 0x78, 0x9C};
    // Makes sure the memcmp below reads only inside the asset.
    ASSERT_GT(asset.size(), sizeof header);
    EXPECT_EQ(0, std::memcmp(header, asset.data(), sizeof header));

    qv3d::TQv3DWorld world(nullptr);
    vcl::TMemoryStream stream = StreamOf(Bytes(asset.begin(), asset.end()));
    world.LoadFromStreamQVV(stream);
    // The position must reach the end, so the loader consumes the whole stream and leaves nothing
    // over.
    EXPECT_EQ(stream.Size(), stream.Position());
    ASSERT_EQ(1, world.GetObjectsCount());
    qv3d::TQv3DObject& figure = *world.Objects[0];
    EXPECT_EQ("", figure.Name);
    EXPECT_EQ(2100u, figure.Vertices.size());
    EXPECT_GT(figure.Triangles.size(), 4000u);
    // ASSERT stops at the first triangle with a repeated vertex instead of reporting thousands.
    for (const qv3d::TQv3DTriangle& t : figure.Triangles) ASSERT_FALSE(HasRepeatedIndex(t));
    ExpectPoint({}, figure.Translate);
    ExpectPoint({}, figure.RotateAngle);
    ExpectColor(kFigureColor, figure.Color);
    EXPECT_TRUE(figure.Style.Empty());
    // CalcBox fills BoxMin and BoxMax from the vertices before they are read.
    figure.CalcBox();
    // On each axis the box must run from minus to plus half the extent within 0.001; for the man's
    // X extent of 0.706 that is -0.353 to 0.353.
    for (auto [lo, hi, extent] : {std::tuple{figure.BoxMin.X, figure.BoxMax.X, c.extents.X},
                                  std::tuple{figure.BoxMin.Y, figure.BoxMax.Y, c.extents.Y},
                                  std::tuple{figure.BoxMin.Z, figure.BoxMax.Z, c.extents.Z}}) {
      EXPECT_NEAR(-extent / 2, lo, 0.001);
      EXPECT_NEAR(extent / 2, hi, 0.001);
    }
  }
}

// Setting the current type again keeps the markups; a different type reloads the figure and drops
// them, and switching back drops the markup added in between.
TEST_F(ShownManView, AnotherFigureDropsTheMarkupsAndTheSameOneKeepsThem) {
  AddMarkups(2);
  view.SetManType(qvmMan);
  EXPECT_EQ(2, view.GetMarkupCount());

  view.SetManType(qvmWoman);
  EXPECT_EQ(0, view.GetMarkupCount());
  // The woman figure's name; QVQVQV1 is the man's.
  EXPECT_EQ("QVQVQV2", world().Objects[0]->Name);
  AddMarkups(1);
  view.SetManType(qvmMan);
  EXPECT_EQ(0, view.GetMarkupCount());
  EXPECT_EQ("QVQVQV1", world().Objects[0]->Name);
}

// Load reloads the figure when its name differs from the built-in one, and the markup is lost with
// it.
TEST_F(ShownManView, RenamingTheFigureMakesTheNextLoadReloadIt) {
  AddMarkups(1);
  world().Objects[0]->Name = "mine";
  view.Load();
  EXPECT_EQ(0, view.GetMarkupCount());
  EXPECT_EQ("QVQVQV1", world().Objects[0]->Name);
}

// The colour reaches the figure at once, but a newly loaded figure starts in kFigureColor even
// though ManColor still reads navy.
TEST_F(ShownManView, ManColorAppliesAtOnceAndIsNotCarriedToAnotherFigure) {
  view.SetManColor(vcl::clNavy);
  EXPECT_EQ(vcl::clNavy, qv3d::GLRGB2TColor(world().Objects[0]->Color));
  view.SetManType(qvmWoman);
  EXPECT_EQ(vcl::clNavy, view.ManColor());
  ExpectColor(kFigureColor, world().Objects[0]->Color);
}

TEST_F(ShownManView, SelectionColorReachesFigureAndMarkupsButNotTheTemplate) {
  AddMarkups(2);
  view.SetSelectionColor(vcl::clGreen);
  for (qv3d::TQv3DObject* object : world().Objects)
    EXPECT_EQ(vcl::clGreen, qv3d::GLRGB2TColor(object->SelectionColor));
  // The insert template keeps its white selection colour.
  ExpectColor({1, 1, 1}, world().InsertTemplate->SelectionColor);
  view.SetManType(qvmWoman);
  // A reloaded figure takes the current selection colour, unlike ManColor.
  EXPECT_EQ(vcl::clGreen, qv3d::GLRGB2TColor(world().Objects[0]->SelectionColor));
}

TEST_F(ShownManView, AddMarkupAtTheCentrePixelLiesOnTheAxisAtTheTemplatesDepth) {
  MakeMarker(*world().InsertTemplate, 0.002f);
  // Only the template's depth carries over: its X and Y of 5 and 6 are not used, because the
  // markup lands on the axis.
  world().InsertTemplate->Translate = {5, 6, -0.07f};
  world().InsertTemplate->Color = {0, 0, 1};
  // (100, 100) is the centre pixel of the 200 x 200 view.
  view.AddMarkup(100, 100);
  ASSERT_EQ(1, view.GetMarkupCount());
  const qv3d::TQv3DObject& markup = *world().Objects[1];
  // Half a pixel of a 200-pixel view at depth 0.05.
  const float halfPixel = 0.05f * 0.415f / 200;
  EXPECT_NEAR(0, markup.Translate.X, halfPixel);
  EXPECT_NEAR(0, markup.Translate.Y, halfPixel);
  // Z comes exactly from the template.
  EXPECT_FLOAT_EQ(-0.07f, markup.Translate.Z);
  EXPECT_TRUE(markup.Style.Contains(qv3d::qvsFixed));
  ExpectColor({0, 0, 1}, markup.Color);
  EXPECT_NE(0u, markup.MaxList);

  view.AddMarkup(0, 0);
  const qv3d::TQv3DObject& corner = *world().Objects[2];
  // The top-left pixel maps to negative X and positive Y, so pixel rows grow downward while world
  // Y grows upward.
  EXPECT_LT(corner.Translate.X, -0.015f);
  EXPECT_GT(corner.Translate.Y, 0.015f);
}

// Every index outside 1..GetMarkupCount() addresses the insert template, never the figure.
TEST_F(ShownManView, IndexZeroNegativeOrTooLargeAddressesTheTemplate) {
  AddMarkups(3);
  // The view's stream before the out-of-range edits; it must come back unchanged, which shows the
  // figure and markups were untouched.
  const Bytes before = Saved();
  for (int index : {0, -1, 4, 99}) {
    SCOPED_TRACE(index);
    // Resets the template each round so that the scale starts from half 1.0: the top vertex (0, 1,
    // 0) becomes (0, 2.5, 0); without the reset the second round would give 6.25.
    MakeMarker(*world().InsertTemplate, 1.0f);
    view.SetMarkupTranslate(index, {1, 2, 3});
    view.SetMarkupRotateAngle(index, {4, 5, 6});
    view.SetMarkupColor(index, vcl::clTeal);
    view.ScaleMarkup(index, 2.5);
    const qv3d::TQv3DObject& t = *world().InsertTemplate;
    ExpectPoint({1, 2, 3}, view.GetMarkupTranslate(index));
    ExpectPoint({4, 5, 6}, view.GetMarkupRotateAngle(index));
    EXPECT_EQ(vcl::clTeal, view.GetMarkupColor(index));
    // After these calls the template's selection colour reads red, the view's default selection
    // colour.
    ExpectColor({1, 0, 0}, t.SelectionColor);
    ExpectPoint({0, 2.5f, 0}, t.Vertices[2]);
  }
  EXPECT_EQ(before, Saved());
  // The figure's colour also stays, so SetMarkupColor with a bad index never falls through to
  // Objects[0].
  ExpectColor(kFigureColor, world().Objects[0]->Color);
}

// Index 2 is Objects[2], because the figure takes Objects[0].
TEST_F(ShownManView, MarkupOperationsAddressTheirMarkup) {
  AddMarkups(3);
  view.SetMarkupTranslate(2, {0.01f, 0.02f, -0.06f});
  view.SetMarkupRotateAngle(2, {0, 90, 0});
  view.SetMarkupColor(2, vcl::clOlive);
  view.ScaleMarkup(2, 3);
  const qv3d::TQv3DObject& markup = *world().Objects[2];
  ExpectPoint({0.01f, 0.02f, -0.06f}, view.GetMarkupTranslate(2));
  ExpectPoint({0, 90, 0}, view.GetMarkupRotateAngle(2));
  EXPECT_EQ(vcl::clOlive, view.GetMarkupColor(2));
  ExpectColor({1, 0, 0}, markup.SelectionColor);
  // Scaling by 3 takes the marker's top vertex from 0.002 to 0.006, while markup 1 keeps 0.002.
  ExpectPoint({0, 0.006f, 0}, markup.Vertices[2]);
  ExpectPoint({0, 0.002f, 0}, world().Objects[1]->Vertices[2]);
}

TEST_F(ShownManView, RemoveMarkupMovesTheLaterOnesDownAndIgnoresOtherIndices) {
  AddMarkups(3);
  qv3d::TQv3DObject* b = world().Objects[2];
  qv3d::TQv3DObject* c = world().Objects[3];
  // Out-of-range removals are ignored without an exception.
  for (int ignored : {0, -3, 4}) view.RemoveMarkup(ignored);
  EXPECT_EQ(3, view.GetMarkupCount());
  view.RemoveMarkup(1);
  ASSERT_EQ(2, view.GetMarkupCount());
  // The later markups move down as the same objects, compared by pointer.
  EXPECT_EQ(b, world().Objects[1]);
  EXPECT_EQ(c, world().Objects[2]);
  EXPECT_EQ("QVQVQV1", world().Objects[0]->Name);

  view.ClearMarkups();
  EXPECT_EQ(0, view.GetMarkupCount());
  // ClearMarkups removes only the markups; the figure stays.
  EXPECT_EQ("QVQVQV1", world().Objects[0]->Name);
}

TEST_F(ShownManView, VertexBudgetsAreTheWorlds) {
  // The setters pass the budgets to the world, and the getters read them back from it.
  view.SetMaxVertices(1000);
  view.SetRunVertices(300);
  EXPECT_EQ(1000, world().MaxVertices());
  EXPECT_EQ(300, world().RunVertices());
  EXPECT_EQ(1000, view.GetMaxVertices());
  EXPECT_EQ(300, view.GetRunVertices());
}

TEST_F(ShownManView, MarkerFromA3DSFileIsItsMeshesMergedCentredAndFixed) {
  test3ds::Mesh3DS left{"left", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}, {}};
  test3ds::Mesh3DS right{"right", {{3, 0, 2}, {4, 0, 2}, {4, 1, 2}}, {{0, 1, 2}}, {}};
  // Two one-triangle meshes whose union spans x 0..4, y 0..1 and z 0..2; centred, this gives
  // -2..2, -0.5..0.5 and -1..1.
  const std::string path = Write("marker.3ds", test3ds::File3DS({left, right}));
  AddMarkups(1);
  world().InsertTemplate->Color = {0, 1, 0};
  // The load clears a rotation set on the template, while the colour survives.
  world().InsertTemplate->RotateAngle = {1, 2, 3};
  // Loading the marker replaces only the template; the existing markup stays.
  view.LoadMarkupAs3DS(path);

  EXPECT_EQ(1, view.GetMarkupCount());
  const qv3d::TQv3DObject& t = *world().InsertTemplate;
  EXPECT_EQ(6u, t.Vertices.size());
  EXPECT_EQ(2u, t.Triangles.size());
  // t is const, so the box is computed on a separate object that holds copies of its vertices.
  qv3d::TQv3DObject box(nullptr);
  box.Vertices = t.Vertices;
  box.CalcBox();
  ExpectPoint({-2, -0.5f, -1}, box.BoxMin);
  ExpectPoint({2, 0.5f, 1}, box.BoxMax);
  // The template is put back on the axis at the markup depth QVMARKUPZ.
  ExpectPoint({0, 0, float(qvman3d::QVMARKUPZ)}, t.Translate);
  ExpectPoint({}, t.RotateAngle);
  EXPECT_EQ(qv3d::TQv3DObjectStyle({qv3d::qvsFixed}), t.Style);
  ExpectColor({0, 1, 0}, t.Color);
  ExpectColor({1, 1, 1}, t.SelectionColor);
}

TEST_F(ShownManView, MarkerFromAMissingFileRaisesAndChangesNothing) {
  AddMarkups(2);
  const Bytes before = Saved();
  // A missing marker file raises EFOpenError, and the saved stream shows that the markups and
  // figure are unchanged.
  EXPECT_THROW(view.LoadMarkupAs3DS((dir / "none.3ds").string()), vcl::EFOpenError);
  EXPECT_EQ(before, Saved());
}

TEST_F(ShownManView, FigureFromAQVVFileIsItsFirstMeshAndTheRestAreMarkups) {
  qv3d::TQv3DWorld scene(nullptr);
  // Two markers with half sizes 0.3 and 0.01, added to the scene through the owner argument; the
  // first becomes the figure and the second a markup.
  for (float half : {0.3f, 0.01f}) MakeMarker(*new qv3d::TQv3DObject(&scene), half);
  const std::string path = (dir / "figure.qvv").string();
  scene.SaveToFileQVV(path);

  view.SetManType(qvmFromFile);
  EXPECT_EQ("QVQVQV1", world().Objects[0]->Name);  // no file named yet
  view.SetFileName(path);
  ASSERT_EQ(1, view.GetMarkupCount());
  // The figure is named by its file path, replacing the built-in name.
  EXPECT_EQ(path, world().Objects[0]->Name);
  ExpectColor({1, 0, 0}, world().Objects[0]->SelectionColor);
  // The figure comes in white rather than kFigureColor, with the red default selection colour.
  ExpectColor({1, 1, 1}, world().Objects[0]->Color);
  AddMarkups(1);
  // Naming the same file again does not reload, so the added markup survives and the count is 2.
  view.SetFileName(path);
  EXPECT_EQ(2, view.GetMarkupCount());
}

TEST_F(ShownManView, QVVFileWithoutMeshesLeavesTheWorldEmpty) {
  // The file name is set before the type, so the load happens in SetManType; with no mesh there is
  // no figure and the count is -1.
  const std::string path = Write("empty.qvv", {1, 0, 0, 0, 0, 0, 0, 0});
  view.SetFileName(path);
  view.SetManType(qvmFromFile);
  EXPECT_EQ(-1, view.GetMarkupCount());
  // Changing the colour without a figure raises nothing and loads nothing.
  view.SetManColor(vcl::clRed);
  EXPECT_EQ(-1, view.GetMarkupCount());
}

TEST_F(ShownManView, MissingFigureFileRaisesTheOpenErrorAfterEmptyingTheWorld) {
  AddMarkups(1);
  view.SetFileName((dir / "missing.qvv").string());
  // The world is emptied before the open fails, so the markup is gone and the count is -1.
  EXPECT_THROW(view.SetManType(qvmFromFile), vcl::EFOpenError);
  EXPECT_EQ(-1, view.GetMarkupCount());
}

} // namespace
} // namespace mantest
