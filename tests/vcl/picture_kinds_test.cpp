// The picture kinds read from files and streams and draw their own pixels: bitmaps of every
// raster format (an indexed one with its palette), icons with their alpha, SVG metafiles. Bad
// files are refused with EInvalidGraphic (EFOpenError when missing) and change nothing.
#include <rtl/file_stream.h>
#include <rtl/memory_stream.h>
#include <vcl/vcl.h>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>

#include <functional>
#include <string>

using namespace vcl;

namespace {

// Encodes the image into memory in the given Qt format; the expectation names the format if Qt
// cannot write it.
QByteArray encoded(const QImage& image, const char* format) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  EXPECT_TRUE(writer.write(image)) << format;
  return buffer.data();
}

// 8 x 6: red, with a blue top-left 2 x 2 square and a green bottom-right pixel.
QImage markedImage(QImage::Format format = QImage::Format_RGB32) {
  // The image is built in RGB32 and converted at the end, so every format starts from the same
  // pixels.
  QImage image(8, 6, QImage::Format_RGB32);
  image.fill(Qt::red);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) image.setPixel(x, y, qRgb(0, 0, 255));
  image.setPixel(7, 5, qRgb(0, 255, 0));
  return image.convertToFormat(format);
}

QImage indexedImage() {
  // A three-colour table, with index 0 red, 1 blue and 2 green, so each pixel maps to an exact
  // entry; the palette test reads entry 1 as blue.
  QImage image = markedImage().convertToFormat(QImage::Format_Indexed8,
                                               {qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 255, 0)});
  return image;
}

// 6 x 6: a red 2 x 2 centre on a fully transparent surround.
QImage iconImage() {
  QImage image(6, 6, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  for (int y = 2; y < 4; ++y)
    for (int x = 2; x < 4; ++x) image.setPixel(x, y, qRgba(255, 0, 0, 255));
  return image;
}

// A 10 x 8 document: a blue rectangle over its left half, nothing on the right.
const QByteArray svgDocument =
    "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='8'>"
    "<rect x='0' y='0' width='5' height='8' fill='#0000ff'/></svg>";

// Writes the bytes, then rewinds to position 0 so the next read starts at the first byte; the
// stream comes back as a TStream& that can be passed straight to a load.
TStream& fill(TMemoryStream& stream, const QByteArray& bytes) {
  stream.WriteBuffer(bytes.constData(), bytes.size());
  stream.SetPosition(0);
  return stream;
}

// What graphic draws at its own size on a white bitmap one pixel larger each way.
TColor drawnAt(TGraphic* graphic, int x, int y) {
  // The extra row and column at x = width and y = height stay white unless the graphic draws past
  // its size, which the (8,6) probe on an 8 x 6 picture checks.
  TBitmap canvas;
  canvas.SetSize(graphic->Width() + 1, graphic->Height() + 1);
  canvas.Canvas()->Draw(0, 0, graphic);
  return canvas.Canvas()->Pixels(x, y);
}

struct Kind {
  const char* name;
  const char* extension;
  // Makes the case's bytes fresh for each use.
  std::function<QByteArray()> bytes;
  // Checks which graphic class the picture chose for the bytes.
  std::function<bool(TGraphic*)> isKind;
  int width, height;
  // Pixels drawn at (x, y): expected colour.
  std::vector<std::tuple<int, int, TColor>> pixels;
};
void PrintTo(const Kind& k, std::ostream* os) { *os << k.name; }

// The two corners of the blue square, the red pixel right of it, the green pixel (clLime) in the
// last corner, and the extra white corner outside the picture.
const std::vector<std::tuple<int, int, TColor>> markedPixels = {
    {0, 0, clBlue}, {1, 1, clBlue}, {2, 0, clRed}, {7, 5, clLime}, {8, 6, clWhite}};

// The pointer converts to true only when the graphic is a TBitmap.
bool isBitmap(TGraphic* g) { return dynamic_cast<TBitmap*>(g); }

// BMP, PNG and indexed BMP all load as TBitmap. The icon loads as TIcon, and its transparent
// surround leaves the white canvas at (0,0) and (4,4). The SVG loads as TMetafile, blue over its
// left five columns and white to the right.
std::vector<Kind> kinds() {
  return {
      {"Bmp", ".bmp", [] { return encoded(markedImage(), "bmp"); }, isBitmap, 8, 6, markedPixels},
      {"Png", ".png", [] { return encoded(markedImage(), "png"); }, isBitmap, 8, 6, markedPixels},
      {"IndexedBmp", ".bmp", [] { return encoded(indexedImage(), "bmp"); }, isBitmap, 8, 6,
       markedPixels},
      {"Ico", ".ico", [] { return encoded(iconImage(), "ico"); },
       [](TGraphic* g) { return dynamic_cast<TIcon*>(g) != nullptr; }, 6, 6,
       {{0, 0, clWhite}, {2, 2, clRed}, {3, 3, clRed}, {4, 4, clWhite}}},
      {"Svg", ".svg", [] { return svgDocument; },
       [](TGraphic* g) { return dynamic_cast<TMetafile*>(g) != nullptr; }, 10, 8,
       {{1, 1, clBlue}, {3, 6, clBlue}, {7, 1, clWhite}, {9, 7, clWhite}}},
  };
}

class PictureKinds : public testing::TestWithParam<Kind> {
protected:
  void Check(TPicture& picture) {
    const Kind& kind = GetParam();
    // An ASSERT inside Check returns from Check only, which skips the size and pixel checks on a
    // graphic of the wrong class.
    ASSERT_TRUE(kind.isKind(picture.Graphic()));
    EXPECT_EQ(picture.Width(), kind.width);
    EXPECT_EQ(picture.Height(), kind.height);
    for (auto [x, y, color] : kind.pixels)
      EXPECT_EQ(drawnAt(picture.Graphic(), x, y), color) << x << "," << y;
  }
  // Each test gets its own temporary directory, removed together with the fixture.
  QTemporaryDir dir;
};

TEST_P(PictureKinds, LoadFromAFileByItsExtension) {
  // The name p plus the case's extension lets LoadFromFile choose the kind by extension.
  std::string path = QDir(dir.path()).filePath(QString("p") + GetParam().extension).toStdString();
  TMemoryStream bytes;
  fill(bytes, GetParam().bytes());
  bytes.SaveToFile(path);
  TPicture picture;
  picture.LoadFromFile(path);
  Check(picture);
}

TEST_P(PictureKinds, LoadFromAStreamByItsContent) {
  TMemoryStream stream;
  TPicture picture;
  // A stream carries no name, so the kind has to come from the bytes.
  picture.LoadFromStream(fill(stream, GetParam().bytes()));
  Check(picture);
}

TEST_P(PictureKinds, SaveAndLoadAgainKeepsThePicture) {
  TMemoryStream stream;
  TPicture picture, again;
  picture.LoadFromStream(fill(stream, GetParam().bytes()));
  TMemoryStream saved;
  // The saved bytes, loaded again, must give back the same kind, size and pixels.
  picture.SaveToStream(saved);
  saved.SetPosition(0);
  again.LoadFromStream(saved);
  Check(again);
}

// Every prefix of a valid picture is refused and leaves the picture holding what it held.
TEST_P(PictureKinds, EveryCutShortPictureIsRefused) {
  QByteArray whole = GetParam().bytes();
  TBitmap before;
  before.SetSize(3, 2);
  TPicture picture;
  picture.Assign(&before);
  TGraphic* held = picture.Graphic();
  // Every length from 0 up to one short of the whole is tried; a 100-byte file gives 100 loads,
  // and each must be refused.
  for (qsizetype length = 0; length < whole.size(); ++length) {
    TMemoryStream stream;
    EXPECT_THROW(picture.LoadFromStream(fill(stream, whole.left(length))), EInvalidGraphic)
        << length << " of " << whole.size() << " bytes";
    // The picture keeps the very same graphic object, not a replacement, so its Width stays 3 at
    // the end.
    ASSERT_EQ(picture.Graphic(), held);
  }
  EXPECT_EQ(picture.Width(), 3);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PictureKinds, testing::ValuesIn(kinds()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Bitmap, AnIndexedPictureCarriesItsPalette) {
  TMemoryStream stream;
  TBitmap bitmap;
  // An indexed BMP gives the bitmap a palette and marks that palette as modified.
  bitmap.LoadFromStream(fill(stream, encoded(indexedImage(), "bmp")));
  ASSERT_NE(bitmap.Palette(), nullptr);
  EXPECT_TRUE(bitmap.PaletteModified());
  win::PALETTEENTRY entries[3];
  // Asking for 0 entries with a null buffer returns how many entries the palette holds.
  ASSERT_GE(win::GetPaletteEntries(bitmap.Palette(), 0, 0, nullptr), 3u);
  ASSERT_EQ(win::GetPaletteEntries(bitmap.Palette(), 0, 3, entries), 3u);
  // Entry 1 matches index 1 of indexedImage's table, which is blue.
  EXPECT_EQ(entries[1].peRed, 0);
  EXPECT_EQ(entries[1].peBlue, 255);
  TBitmap copy;
  copy.Assign(&bitmap);
  // Assign gives the copy its own palette handle, holding the same number of entries.
  EXPECT_NE(copy.Palette(), bitmap.Palette());
  EXPECT_EQ(win::GetPaletteEntries(copy.Palette(), 0, 0, nullptr),
            win::GetPaletteEntries(bitmap.Palette(), 0, 0, nullptr));

  TMemoryStream fullColour;
  // Loading a full-colour BMP into the same bitmap drops the palette.
  bitmap.LoadFromStream(fill(fullColour, encoded(markedImage(), "bmp")));
  EXPECT_EQ(bitmap.Palette(), nullptr);
}

TEST(Bitmap, ATransparentBitmapLeavesOutItsTransparentColour) {
  TBitmap tile;
  tile.SetSize(3, 3);
  tile.Canvas()->Brush()->SetColor(clRed);
  tile.Canvas()->FillRect(Rect(1, 0, 3, 3));  // column 0 stays white, like the bottom-left pixel
  // In its default mode the transparent colour is taken from the bottom-left pixel, which is white
  // here.
  tile.SetTransparent(true);
  EXPECT_EQ(tile.TransparentColor(), clWhite);
  TBitmap target;
  target.SetSize(3, 3);
  target.Canvas()->Brush()->SetColor(clBlue);
  target.Canvas()->FillRect(Rect(0, 0, 3, 3));
  // Drawing leaves out the white pixels: column 0 lets the blue target show at (0,1), while red is
  // drawn at (1,1).
  target.Canvas()->Draw(0, 0, &tile);
  EXPECT_EQ(target.Canvas()->Pixels(0, 1), clBlue);
  EXPECT_EQ(target.Canvas()->Pixels(1, 1), clRed);
  // Setting a colour switches the mode to tmFixed. Now red is left out, so (1,1) keeps the blue
  // refill and white is drawn at (0,1).
  tile.SetTransparentColor(clRed);
  EXPECT_EQ(tile.TransparentMode(), tmFixed);
  // The brush is still blue, so this repaints the target blue before drawing again.
  target.Canvas()->FillRect(Rect(0, 0, 3, 3));
  target.Canvas()->Draw(0, 0, &tile);
  EXPECT_EQ(target.Canvas()->Pixels(0, 1), clWhite);
  EXPECT_EQ(target.Canvas()->Pixels(1, 1), clBlue);
}

TEST(Bitmap, DrawingOnItsCanvasIsAChange) {
  TBitmap bitmap;
  bitmap.SetSize(2, 2);
  int changes = 0;
  bitmap.OnChange = [&](TObject*) { ++changes; };
  bitmap.Canvas()->SetPixel(0, 0, clRed);
  bitmap.Canvas()->FillRect(Rect(0, 0, 1, 1));
  // Each drawing call fires OnChange once: two calls give two changes.
  EXPECT_EQ(changes, 2);
}

TEST(Icon, KeepsItsTransparencyAndSize) {
  TMemoryStream stream;
  TIcon icon;
  icon.LoadFromStream(fill(stream, encoded(iconImage(), "ico")));
  // An icon stays transparent, and SetTransparent(false) does not clear it.
  EXPECT_TRUE(icon.Transparent());
  icon.SetTransparent(false);
  EXPECT_TRUE(icon.Transparent());
  // An icon refuses to be resized, and its width stays 6.
  EXPECT_THROW(icon.SetWidth(10), EInvalidGraphicOperation);
  EXPECT_EQ(icon.Width(), 6);
  TMemoryStream bmp;
  // BMP bytes are not an icon, so the load throws and the icon already loaded is kept.
  EXPECT_THROW(icon.LoadFromStream(fill(bmp, encoded(markedImage(), "bmp"))), EInvalidGraphic);
  EXPECT_EQ(icon.Width(), 6);
}

TEST(Metafile, IsTransparentAndDrawsAtTheSizeItIsGiven) {
  TMemoryStream stream;
  TMetafile metafile;
  metafile.LoadFromStream(fill(stream, svgDocument));
  EXPECT_TRUE(metafile.Transparent());
  // Width 20 stretches the 10-wide document across, so the blue half now reaches x=9: (8,4) is
  // blue and (12,4) is white.
  metafile.SetWidth(20);
  EXPECT_EQ(drawnAt(&metafile, 8, 4), clBlue);
  EXPECT_EQ(drawnAt(&metafile, 12, 4), clWhite);
}

struct BadFile {
  const char* name;
  QByteArray bytes;
};
void PrintTo(const BadFile& b, std::ostream* os) { *os << b.name; }

// A BMP header of 20000 x 20000 pixels (400 megapixels) with no pixels after it.
QByteArray hugeBmpHeader() {
  // The first 54 bytes of a BMP are the 14-byte file header and the 40-byte info header, so no
  // pixel data follows them.
  QByteArray bytes = encoded(markedImage(), "bmp").left(54);
  // Writes value little-endian: 20000 = 0x4E20 gives the bytes 0x20, 0x4E, 0, 0.
  auto put32 = [&](int at, qint32 value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  // Offsets 18 and 22 hold the width and the height, making the header claim 20000 x 20000.
  put32(18, 20000);
  put32(22, 20000);
  return bytes;
}

// A PNG whose header chunk says 30000 x 30000, with the header's checksum made right.
QByteArray hugePngHeader() {
  // A PNG starts with an 8-byte signature and then the IHDR chunk: length at 8, type at 12, width
  // at 16 and height at 20, 13 bytes of data ending at 28, and the chunk's CRC at 29.
  QByteArray bytes = encoded(markedImage(), "png");
  auto put32be = [&](int at, quint32 value) {
    // Big-endian, as PNG stores its numbers: 30000 = 0x7530 gives 0, 0, 0x75, 0x30.
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
  };
  put32be(16, 30000);
  put32be(20, 30000);
  quint32 crc = 0xFFFFFFFFu;
  // The CRC-32 runs over the chunk's type and data, bytes 12 to 28. The mask 0u - (crc & 1u) is
  // all ones when the low bit is set and zero otherwise, so the XOR needs no branch, and the
  // result is inverted before it is written.
  for (int i = 12; i < 29; ++i) {
    crc ^= static_cast<unsigned char>(bytes[i]);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  put32be(29, ~crc);
  return bytes;
}

class BadPictures : public testing::TestWithParam<BadFile> {};

TEST_P(BadPictures, AreRefusedAndChangeNothing) {
  TBitmap before;
  before.SetSize(3, 2);
  TPicture picture;
  picture.Assign(&before);
  TGraphic* held = picture.Graphic();
  int changes = 0;
  // Counts change notifications; a refused load must send none.
  picture.OnChange = [&](TObject*) { ++changes; };
  TMemoryStream stream;
  EXPECT_THROW(picture.LoadFromStream(fill(stream, GetParam().bytes)), EInvalidGraphic);
  EXPECT_EQ(picture.Graphic(), held);
  EXPECT_EQ(changes, 0);
  TMemoryStream again;
  TBitmap bitmap;
  bitmap.SetSize(3, 2);
  // A bitmap loading the same bytes directly is refused too and keeps its 3 x 2 size.
  EXPECT_THROW(bitmap.LoadFromStream(fill(again, GetParam().bytes)), EInvalidGraphic);
  EXPECT_EQ(bitmap.Width(), 3);
}

// The cases are no bytes, plain text, BMP and PNG headers that claim huge sizes with no pixels,
// SVGs that reference an outside image or style sheet, an SVG sized past the limit, and a cut-off
// SVG; each must raise EInvalidGraphic.
INSTANTIATE_TEST_SUITE_P(
    Files, BadPictures,
    testing::Values(
        BadFile{"Empty", {}}, BadFile{"Text", "this is not a picture at all"},
        BadFile{"BmpHeaderOf400Megapixels", hugeBmpHeader()},
        BadFile{"PngHeaderOf900Megapixels", hugePngHeader()},
        BadFile{"SvgReferringToAFile",
                "<svg xmlns='http://www.w3.org/2000/svg' "
                "xmlns:xlink='http://www.w3.org/1999/xlink' width='4' height='4'>"
                "<image xlink:href='/etc/passwd' width='4' height='4'/></svg>"},
        BadFile{"SvgWithAStyleSheetOutside",
                "<?xml-stylesheet type='text/css' href='/tmp/x.css'?>"
                "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>"},
        BadFile{"SvgLargerThanTheLimit",
                "<svg xmlns='http://www.w3.org/2000/svg' width='100000' height='100000'/>"},
        BadFile{"SvgNotWellFormed", "<svg xmlns='http://www.w3.org/2000/svg' width='4'><rect"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Picture, AMissingFileRaisesTheStreamsErrorAndChangesNothing) {
  TPicture picture;
  picture.Bitmap()->SetSize(3, 2);
  // A known extension on a path that does not exist fails in the stream with EFOpenError.
  EXPECT_THROW(picture.LoadFromFile("/no/such/picture.png"), EFOpenError);
  // An extension with no registered kind is refused with EInvalidGraphic rather than a stream
  // error.
  EXPECT_THROW(picture.LoadFromFile("picture.unknown"), EInvalidGraphic);
  EXPECT_EQ(picture.Width(), 3);
}

// A kind an application registers is used for its extension.
class Recorded : public TBitmap {
public:
  // Counts constructions, so the test can check that the load made exactly one.
  static inline int made = 0;
  Recorded() { ++made; }
};

TEST(Picture, ARegisteredKindReadsItsExtension) {
  // Registered as ".REC", the format is listed by FileFormats as "rec", lower-case and without the
  // dot, and the file p.rec matches it.
  TPicture::RegisterFileFormat(".REC", "Recorded bitmaps", NewGraphic<Recorded>);
  auto formats = TPicture::FileFormats();
  EXPECT_TRUE(std::any_of(formats.begin(), formats.end(),
                          [](const TFileFormat& f) { return f.Extension == "rec"; }));
  QTemporaryDir dir;
  std::string path = QDir(dir.path()).filePath("p.rec").toStdString();
  TMemoryStream bytes;
  // The file holds BMP bytes, which Recorded reads as the TBitmap it derives from.
  fill(bytes, encoded(markedImage(), "bmp"));
  bytes.SaveToFile(path);
  TPicture picture;
  picture.LoadFromFile(path);
  EXPECT_EQ(Recorded::made, 1);
  EXPECT_NE(dynamic_cast<Recorded*>(picture.Graphic()), nullptr);
  EXPECT_EQ(picture.Width(), 8);
}

TEST(Picture, SaveToFileWritesTheKindsFormat) {
  QTemporaryDir dir;
  std::string path = QDir(dir.path()).filePath("out.bmp").toStdString();
  TPicture picture;
  TMemoryStream stream;
  picture.LoadFromStream(fill(stream, encoded(markedImage(), "png")));
  picture.SaveToFile(path);
  // The loaded PNG became a TBitmap, so the file is written as BMP, and Qt reads it back as BMP
  // with the blue top-left pixel.
  EXPECT_EQ(QImage(QString::fromStdString(path), "bmp").pixel(0, 0), qRgb(0, 0, 255));
}

TEST(Palette, HandlesAreChecked) {
  // LOGPALETTE already holds one entry, so the block adds room for a second one.
  std::vector<unsigned char> block(sizeof(win::LOGPALETTE) + sizeof(win::PALETTEENTRY));
  auto* log = reinterpret_cast<win::LOGPALETTE*>(block.data());
  log->palVersion = win::PALVERSION;
  log->palNumEntries = 2;
  log->palPalEntry[0] = {1, 2, 3, 0};
  log->palPalEntry[1] = {4, 5, 6, 0};
  win::HPALETTE palette = win::CreatePalette(log);
  win::PALETTEENTRY entries[4];
  // Asking for 4 entries from index 1 of a two-entry palette returns only the one that exists,
  // entry 1, whose green is 5.
  EXPECT_EQ(win::GetPaletteEntries(palette, 1, 4, entries), 1u);
  EXPECT_EQ(entries[0].peGreen, 5);
  EXPECT_EQ(win::DeleteObject(palette), win::TRUE);
  // After deletion the handle is refused: it yields no entries, and a second delete returns FALSE.
  EXPECT_EQ(win::GetPaletteEntries(palette, 0, 4, entries), 0u);
  EXPECT_EQ(win::DeleteObject(palette), win::FALSE);
}

} // namespace
