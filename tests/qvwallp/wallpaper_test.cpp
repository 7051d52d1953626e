// The wallpaper on a shown form: its tiles (how many, where, in which order, clipped to the
// control), the design-mode frame, the opaque style, GetCanvas, the palette hand-over to the
// form, and the drawing flag and canvas state coming back after a failed paint.
#include <qvwallp/qvwallp.h>

#include <rtl/memory_stream.h>
#include <vcl/vcl.h>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QTest>

#include <stdexcept>
#include <string>
#include <vector>

using namespace vcl;
using qvwallp::TQvWallPaper;

namespace {

// The blue corner pixel marks where each tile starts, so the tests can find tile starts from the
// shown pixels.
constexpr TColor Marker = clBlue;
constexpr TColor TileColour = clRed;
// The form's button-face colour, turned into RGB so that it compares with what shownAt returns.
const TColor Background = ColorToRGB(clBtnFace);

// A tile of width x height in TileColour with its top-left pixel in Marker.
std::unique_ptr<TBitmap> markedTile(int width, int height) {
  auto tile = std::make_unique<TBitmap>();
  tile->SetSize(width, height);
  tile->Canvas()->Brush()->SetColor(TileColour);
  tile->Canvas()->FillRect(Rect(0, 0, width, height));
  tile->Canvas()->SetPixel(0, 0, Marker);
  return tile;
}

QByteArray encoded(const QImage& image, const char* format) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QImageWriter(&buffer, format).write(image);
  return buffer.data();
}

void load(TGraphic& graphic, const QByteArray& bytes) {
  // WriteBuffer leaves the position at the end, so it is set back to 0 before the graphic reads
  // the stream.
  TMemoryStream stream;
  stream.WriteBuffer(bytes.constData(), bytes.size());
  stream.SetPosition(0);
  graphic.LoadFromStream(stream);
}

// An icon of size x size: a red centre square on a transparent surround 2 pixels wide.
std::unique_ptr<TIcon> framedIcon(int size) {
  // ARGB32 keeps the alpha channel, so the surround stays transparent in the encoded icon. For
  // size 20, the red square covers pixels 2 to 17.
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  for (int y = 2; y < size - 2; ++y)
    for (int x = 2; x < size - 2; ++x) image.setPixel(x, y, qRgba(255, 0, 0, 255));
  auto icon = std::make_unique<TIcon>();
  load(*icon, encoded(image, "ico"));
  return icon;
}

std::unique_ptr<TMetafile> squareMetafile(int size) {
  auto metafile = std::make_unique<TMetafile>();
  std::string n = std::to_string(size);
  // The picture's width, height and red square all take size, so the metafile is size x size.
  load(*metafile, QByteArray::fromStdString(
                     "<svg xmlns='http://www.w3.org/2000/svg' width='" + n + "' height='" + n +
                     "'><rect width='" + n + "' height='" + n + "' fill='#ff0000'/></svg>"));
  return metafile;
}

// A graphic that records where it is drawn, or throws when asked to.
class RecordingGraphic : public TBitmap {
public:
  // log is not owned, and Clone passes the same pointer on, so every clone logs into the test's
  // vector.
  RecordingGraphic(int width, int height, std::vector<TPoint>* log, bool fails = false)
      : log_(log), fails_(fails) {
    SetSize(width, height);
  }
  std::unique_ptr<TGraphic> Clone() const override {
    return std::make_unique<RecordingGraphic>(Width(), Height(), log_, fails_);
  }

protected:
  void Draw(TCanvas&, const TRect& rect) override {
    if (fails_) throw std::runtime_error("drawing failed");
    // Records the top-left corner of each place the graphic is drawn into.
    log_->push_back({rect.Left, rect.Top});
  }

private:
  std::vector<TPoint>* log_;
  bool fails_;
};

// The wallpaper's protected parts, for the tests.
class OpenWallPaper : public TQvWallPaper {
public:
  using TQvWallPaper::TQvWallPaper;
  using TQvWallPaper::DoPaletteChange;
  using TQvWallPaper::Drawing;
  using TQvWallPaper::SetAutoSize;
};

struct WallPaperOnAForm : testing::Test {
  // The wallpaper sits at (10, 10) on a 200 x 200 form, and messages are processed so that it has
  // painted before any test reads pixels.
  WallPaperOnAForm() : form(nullptr), wallpaper(nullptr) {
    form.SetBounds(0, 0, 200, 200);
    wallpaper.SetLeft(10);
    wallpaper.SetTop(10);
    wallpaper.SetParent(&form);
    form.Show();
    vcl::Application->ProcessMessages();
  }
  TColor shownAt(int x, int y) {
    // Pending paints are run first, so the pixel read reflects the latest change.
    vcl::Application->ProcessMessages();
    QRgb p = form.Handle()->Image().pixel(x, y);
    return RGBColor(qRed(p), qGreen(p), qBlue(p));
  }
  // The pixel at the wallpaper's (x, y).
  TColor at(int x, int y) { return shownAt(10 + x, 10 + y); }
  void holdTile(int width, int height) {
    // The tile is a temporary that lives until the end of this statement, so Assign uses it while
    // it still exists.
    wallpaper.Picture()->Assign(markedTile(width, height).get());
  }
  TForm form;
  OpenWallPaper wallpaper;
};

TEST_F(WallPaperOnAForm, StartsAs105By105Replicatable) {
  EXPECT_EQ(wallpaper.Width(), 105);
  EXPECT_EQ(wallpaper.Height(), 105);
  EXPECT_TRUE(wallpaper.ControlStyle.Contains(csReplicatable));
  EXPECT_FALSE(wallpaper.ControlStyle.Contains(csOpaque));
}

struct Tiling {
  const char* name;
  int size, tile;
  // The control and the tile are both square, so one list gives the starts in both directions.
  std::vector<int> starts;  // where tiles start, in both directions
};
void PrintTo(const Tiling& t, std::ostream* os) { *os << t.name; }

class Tilings : public WallPaperOnAForm, public testing::WithParamInterface<Tiling> {};

TEST_P(Tilings, DrawOneMoreTileEachWayColumnByColumn) {
  const Tiling& t = GetParam();
  wallpaper.SetBounds(10, 10, t.size, t.size);
  std::vector<TPoint> drawn;
  RecordingGraphic graphic(t.tile, t.tile, &drawn);
  wallpaper.Picture()->Assign(&graphic);
  // Cleared after Assign, so only the draws from the Paint below are compared.
  drawn.clear();
  wallpaper.Paint();
  std::vector<TPoint> expected;
  // x outer, y inner: tiles are expected column by column. A tile that starts exactly at the edge
  // is still drawn (100 in 100), but not one that would start past it (21 in 20).
  for (int x : t.starts)
    for (int y : t.starts) expected.push_back({x, y});
  EXPECT_EQ(drawn, expected);
}

TEST_P(Tilings, ShowTheTilesOnlyInsideTheControl) {
  const Tiling& t = GetParam();
  wallpaper.SetBounds(10, 10, t.size, t.size);
  holdTile(t.tile, t.tile);
  for (int x : t.starts)
    for (int y : t.starts) {
      bool inside = x < t.size && y < t.size;
      // A start at or past the edge must show the form's background, because drawing is clipped to
      // the control.
      EXPECT_EQ(at(x, y), inside ? Marker : Background) << x << "," << y;
    }
  // The last pixel shows the marker only when it is a tile's first pixel. For 105 with tiles of
  // 50, pixel 104 is column 4 of the third tile, so it is red.
  EXPECT_EQ(at(t.size - 1, t.size - 1), t.size % t.tile == 1 ? Marker : TileColour);
  // One pixel past the right edge, one past the bottom edge and one before the corner must all be
  // background.
  EXPECT_EQ(at(t.size, 0), Background);
  EXPECT_EQ(at(0, t.size), Background);
  EXPECT_EQ(at(-1, -1), Background);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Tilings,
    testing::Values(Tiling{"Tile50In105", 105, 50, {0, 50, 100}},
                    Tiling{"Tile50In100", 100, 50, {0, 50, 100}},
                    Tiling{"TileLargerThanTheControl", 105, 150, {0}},
                    Tiling{"Tile7In20", 20, 7, {0, 7, 14}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WallPaperOnAForm, AnEmptyOrZeroSizePictureDrawsNothing) {
  std::vector<TPoint> drawn;
  // First with no graphic, then 0 x 0, then 30 x 0; none of them may call Draw.
  wallpaper.Paint();
  RecordingGraphic empty(0, 0, &drawn);
  wallpaper.Picture()->Assign(&empty);
  wallpaper.Paint();
  RecordingGraphic flat(30, 0, &drawn);
  wallpaper.Picture()->Assign(&flat);
  wallpaper.Paint();
  EXPECT_TRUE(drawn.empty());
  EXPECT_EQ(at(0, 0), Background);
  EXPECT_EQ(at(104, 104), Background);
}

// The dash runs 18 pixels on, 6 off, clockwise from the top-left corner; the gaps stay clear.
TEST_F(WallPaperOnAForm, InDesignModeADashedFrameShowsTheControl) {
  wallpaper.SetDesigning(true);
  wallpaper.Invalidate();
  // The dash pattern repeats every 24 pixels: 0 to 17 are on, 18 to 23 are off, and the next dash
  // begins at 24.
  EXPECT_EQ(at(0, 0), clBlack);
  EXPECT_EQ(at(17, 0), clBlack);
  EXPECT_EQ(at(18, 0), Background);
  EXPECT_EQ(at(23, 0), Background);
  EXPECT_EQ(at(24, 0), clBlack);
  // The outline runs along the top over pixels 0 to 104 and turns down at x = 104. 105 = 4 x 24 +
  // 9, and 9 is under 18, so the pixel is on.
  EXPECT_EQ(at(104, 1), clBlack);  // pixel 105 of the outline, in the fifth dash
  EXPECT_EQ(at(50, 50), Background);
  EXPECT_EQ(at(105, 0), Background);
}

TEST_F(WallPaperOnAForm, ATransparentIconShowsTheParentsBackground) {
  wallpaper.Picture()->Assign(framedIcon(20).get());
  EXPECT_EQ(at(0, 0), Background);
  EXPECT_EQ(at(1, 10), Background);
  EXPECT_EQ(at(2, 2), clRed);
  // The default 105-wide control holds several 20-pixel icons side by side, and 22 is 20 + 2.
  EXPECT_EQ(at(22, 2), clRed);  // the second column's icon
  EXPECT_EQ(at(19, 10), Background);
  EXPECT_TRUE(wallpaper.Picture()->Graphic()->Transparent());
}

struct Opacity {
  const char* name;
  // Puts some graphic into the picture, or none.
  std::function<void(TPicture&)> hold;
  bool opaque;
};
void PrintTo(const Opacity& o, std::ostream* os) { *os << o.name; }

class OpacityRule : public WallPaperOnAForm, public testing::WithParamInterface<Opacity> {};

TEST_P(OpacityRule, TheControlIsOpaqueOnlyWhenOneSolidTileCoversIt) {
  GetParam().hold(*wallpaper.Picture());
  EXPECT_EQ(wallpaper.ControlStyle.Contains(csOpaque), GetParam().opaque);
}

void holdBitmap(TPicture& picture, int width, int height, bool transparent = false) {
  auto bitmap = markedTile(width, height);
  bitmap->SetTransparent(transparent);
  picture.Assign(bitmap.get());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpacityRule,
    testing::Values(
        Opacity{"NoGraphic", [](TPicture& p) { p.Assign(nullptr); }, false},
        Opacity{"BitmapSmallerThanTheControl", [](TPicture& p) { holdBitmap(p, 50, 50); }, false},
        Opacity{"BitmapOfTheControlsSize", [](TPicture& p) { holdBitmap(p, 105, 105); }, true},
        Opacity{"BitmapLargerThanTheControl", [](TPicture& p) { holdBitmap(p, 150, 150); }, true},
        Opacity{"BitmapWiderButLower", [](TPicture& p) { holdBitmap(p, 150, 100); }, false},
        Opacity{"TransparentBitmapIsMadeSolid",
                [](TPicture& p) { holdBitmap(p, 150, 150, true); }, true},
        Opacity{"LargeIcon", [](TPicture& p) { p.Assign(framedIcon(128).get()); }, false},
        Opacity{"LargeMetafile",
                [](TPicture& p) { p.Assign(squareMetafile(150).get()); }, false},
        Opacity{"SolidTileThenEmptied",
                [](TPicture& p) {
                  // The solid tile first makes the control opaque; emptying the picture must clear
                  // that style again.
                  holdBitmap(p, 150, 150);
                  p.Assign(nullptr);
                },
                false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WallPaperOnAForm, AnyGraphicButAnIconOrMetafileIsMadeNonTransparent) {
  holdBitmap(*wallpaper.Picture(), 20, 20, true);
  EXPECT_FALSE(wallpaper.Picture()->Graphic()->Transparent());
  // Setting the flag in place is undone as well, so the bitmap stays non-transparent.
  wallpaper.Picture()->Graphic()->SetTransparent(true);  // changed in place: made solid again
  EXPECT_FALSE(wallpaper.Picture()->Graphic()->Transparent());
  wallpaper.Picture()->Assign(squareMetafile(10).get());
  EXPECT_TRUE(wallpaper.Picture()->Graphic()->Transparent());
}

TEST_F(WallPaperOnAForm, GetCanvasOnAnEmptyWallpaperMakesABlankBitmapOfItsSize) {
  // With no graphic, GetCanvas makes a white bitmap of the control's 60 x 40. A second call
  // returns the same canvas, and DestRect follows the bitmap's size.
  wallpaper.SetBounds(10, 10, 60, 40);
  TCanvas* canvas = wallpaper.GetCanvas();
  ASSERT_NE(canvas, nullptr);
  auto* bitmap = dynamic_cast<TBitmap*>(wallpaper.Picture()->Graphic());
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->Canvas(), canvas);
  EXPECT_EQ(bitmap->Width(), 60);
  EXPECT_EQ(bitmap->Height(), 40);
  EXPECT_EQ(canvas->Pixels(59, 39), clWhite);
  EXPECT_EQ(wallpaper.GetCanvas(), canvas);
  EXPECT_EQ(wallpaper.DestRect(), Rect(0, 0, 60, 40));
}

TEST_F(WallPaperOnAForm, GetCanvasOnAnIconOrMetafileIsNone) {
  wallpaper.Picture()->Assign(framedIcon(16).get());
  EXPECT_EQ(wallpaper.GetCanvas(), nullptr);
  wallpaper.SetPicture(nullptr);
  wallpaper.Picture()->Assign(squareMetafile(16).get());
  EXPECT_EQ(wallpaper.GetCanvas(), nullptr);
  // The metafile is kept as it is and not replaced by a bitmap.
  EXPECT_NE(dynamic_cast<TMetafile*>(wallpaper.Picture()->Graphic()), nullptr);
}

TEST_F(WallPaperOnAForm, DrawingIntoGetCanvasShowsInTheNextPaint) {
  TCanvas* canvas = wallpaper.GetCanvas();
  // Reading the pixel processes messages, so the blank white bitmap is already shown.
  EXPECT_EQ(at(30, 30), clWhite);
  canvas->Brush()->SetColor(clLime);
  // Fills pixels 20 to 39, so (30, 30) turns lime and (10, 10) stays white.
  canvas->FillRect(Rect(20, 20, 40, 40));
  EXPECT_EQ(at(30, 30), clLime);
  EXPECT_EQ(at(10, 10), clWhite);
}

TEST_F(WallPaperOnAForm, SetPictureCopiesThePicture) {
  TPicture source;
  holdBitmap(source, 30, 20);
  wallpaper.SetPicture(&source);
  // The wallpaper holds its own graphic, not the source's.
  EXPECT_NE(wallpaper.Picture()->Graphic(), source.Graphic());
  EXPECT_EQ(wallpaper.DestRect(), Rect(0, 0, 30, 20));
  // (30, 0) is the first pixel of the second 30-wide tile, so it shows the marker.
  EXPECT_EQ(at(30, 0), Marker);
}

TEST_F(WallPaperOnAForm, AutoSizeTakesThePicturesSize) {
  wallpaper.SetAutoSize(true);
  holdBitmap(*wallpaper.Picture(), 30, 40);
  // AutoSize keeps the position and takes the bitmap's 30 x 40, so the single tile covers the
  // control and makes it opaque.
  EXPECT_EQ(wallpaper.BoundsRect(), Bounds(10, 10, 30, 40));
  EXPECT_TRUE(wallpaper.ControlStyle.Contains(csOpaque));
}

TEST_F(WallPaperOnAForm, AFailedPaintRestoresTheDrawingFlagAndTheCanvasState) {
  std::vector<TPoint> drawn;
  RecordingGraphic failing(20, 20, &drawn, true);
  wallpaper.Picture()->Assign(&failing);
  TCanvas& canvas = *wallpaper.Canvas();
  // The state stack starts empty, so the single SaveState below is the only state the test owns.
  canvas.ResetState();
  canvas.SaveState();
  canvas.IntersectClipRect(Rect(0, 0, 5, 5));
  EXPECT_THROW(wallpaper.Paint(), std::runtime_error);
  EXPECT_FALSE(wallpaper.Drawing);
  // The clip is the 5 x 5 set before the paint, so the paint gave back whatever state it had
  // saved.
  EXPECT_EQ(canvas.ClipRect(), Rect(0, 0, 5, 5));
  canvas.RestoreState();  // the state saved before the paint, if the paint restored its own
  EXPECT_EQ(canvas.ClipRect(), Rect(0, 0, 105, 105));
}

TEST_F(WallPaperOnAForm, MouseClicksReachItThroughTheParent) {
  int clicks = 0;
  // Counts a click only when the wallpaper is the sender. The form point (50, 50) lies inside the
  // wallpaper, which spans 10 to 114, and (150, 150) lies outside it.
  wallpaper.OnClick = [&](TObject* sender) { clicks += sender == &wallpaper; };
  QTest::mouseClick(form.Handle(), Qt::LeftButton, {}, QPoint(50, 50));
  QTest::mouseClick(form.Handle(), Qt::LeftButton, {}, QPoint(150, 150));
  EXPECT_EQ(clicks, 1);
}

// An indexed bitmap of 4 x 4 whose palette the wallpaper passes on.
std::unique_ptr<TBitmap> paletteBitmap() {
  QImage image(4, 4, QImage::Format_Indexed8);
  image.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
  // Every pixel uses index 1 of a two-colour table; a BMP keeps the palette when it is loaded.
  image.fill(1);
  auto bitmap = std::make_unique<TBitmap>();
  load(*bitmap, encoded(image, "bmp"));
  return bitmap;
}

struct PaletteOnAnActiveForm : WallPaperOnAForm {
  PaletteOnAnActiveForm() {
    // Only an active form receives the palette, as AFormThatIsNotActiveGetsNoPalette shows.
    form.Handle()->activateWindow();
    vcl::Application->ProcessMessages();
  }
};

TEST_F(PaletteOnAnActiveForm, AModifiedPaletteIsPostedToTheForm) {
  ASSERT_TRUE(form.Active());
  wallpaper.Picture()->Assign(paletteBitmap().get());
  EXPECT_NE(wallpaper.GetPalette(), nullptr);
  EXPECT_EQ(wallpaper.GetPalette(), wallpaper.Picture()->Graphic()->Palette());
  EXPECT_FALSE(wallpaper.Picture()->Graphic()->PaletteModified());
  // The palette was handed over and the mark cleared, yet the form has no query until messages
  // run: the query is posted, not sent.
  EXPECT_EQ(form.PaletteQueries(), 0);
  vcl::Application->ProcessMessages();
  EXPECT_EQ(form.PaletteQueries(), 1);
}

TEST_F(PaletteOnAnActiveForm, WhileDrawingThePaletteIsSentAtOnce) {
  wallpaper.Picture()->Assign(paletteBitmap().get());
  vcl::Application->ProcessMessages();
  int before = form.PaletteQueries();
  wallpaper.Picture()->Graphic()->SetPaletteModified(true);
  // While drawing, the query reaches the form at once, with no message processing in between.
  wallpaper.Drawing = true;
  EXPECT_TRUE(wallpaper.DoPaletteChange());
  EXPECT_EQ(form.PaletteQueries(), before + 1);
  // The flag is set back so the rest of the fixture sees the wallpaper as not drawing.
  wallpaper.Drawing = false;
}

TEST_F(PaletteOnAnActiveForm, NothingIsPassedOnWithoutAPaletteOrWhileHiddenOrLoading) {
  EXPECT_FALSE(wallpaper.DoPaletteChange());  // no graphic
  holdBitmap(*wallpaper.Picture(), 4, 4);
  TGraphic* graphic = wallpaper.Picture()->Graphic();
  graphic->SetPaletteModified(true);
  EXPECT_FALSE(wallpaper.DoPaletteChange());
  EXPECT_FALSE(graphic->PaletteModified());  // no palette: the mark is cleared

  wallpaper.Picture()->Assign(paletteBitmap().get());
  graphic = wallpaper.Picture()->Graphic();
  graphic->SetPaletteModified(true);
  // While loading, and after that while hidden, nothing is passed on and the modified mark stays
  // set.
  wallpaper.SetLoading(true);
  EXPECT_FALSE(wallpaper.DoPaletteChange());
  wallpaper.SetLoading(false);
  wallpaper.Hide();
  EXPECT_FALSE(wallpaper.DoPaletteChange());
  EXPECT_TRUE(graphic->PaletteModified());
}

TEST_F(WallPaperOnAForm, AFormThatIsNotActiveGetsNoPalette) {
  TForm other(nullptr);
  other.Show();
  // Activating another form leaves this one inactive, so its palette mark is never cleared.
  other.Handle()->activateWindow();
  vcl::Application->ProcessMessages();
  ASSERT_FALSE(form.Active());
  wallpaper.Picture()->Assign(paletteBitmap().get());
  vcl::Application->ProcessMessages();
  EXPECT_EQ(form.PaletteQueries(), 0);
  EXPECT_TRUE(wallpaper.Picture()->Graphic()->PaletteModified());
}

} // namespace
