// The human figure stream and file: the layout written, the round trip into a second view,
// and bad streams, each of which must leave the view exactly as it was.
#include "shown_man_view.h"

#include <rtl/exceptions.h>
#include <rtl/file_stream.h>

#include <cstring>

namespace mantest {
namespace {

using qvman3d::qvmMan;
using qvman3d::qvmWoman;

// Reads four bytes in the machine's byte order; memcpy avoids an unaligned int32 read.
std::int32_t Int32At(const Bytes& bytes, std::size_t at) {
  std::int32_t value;
  std::memcpy(&value, bytes.data() + at, 4);
  return value;
}

// Overwrites four bytes at the offset in the machine's byte order, as Int32At reads them.
void PutInt32(Bytes& bytes, std::size_t at, std::int32_t value) {
  std::memcpy(bytes.data() + at, &value, 4);
}

// Offsets in a stream whose file name is empty.
constexpr std::size_t kManTypeAt = 5;
// The layout below holds for an empty file name; a name of n characters moves every offset on by
// n, as the next test shows with man type at 15 for a 10-character name.
constexpr std::size_t kManColorAt = 6;
// The view state opens with a marker byte; the mouse mode byte follows it and the distance is at
// 16.
constexpr std::size_t kViewStateAt = 10;
// The count covers the figure object as well as the markups, so three markups give 4.
constexpr std::size_t kCountAt = 40;
// Only the markup records follow the count; the figure itself is not written as a record.
constexpr std::size_t kFirstRecordAt = 44;

// The IOParams set before saving are replaced by the save: afterwards the world's are compressed,
// without normals and without reduction tables.
TEST_F(ShownManView, SavingWritesHeaderCameraCountAndOneRecordPerMarkup) {
  AddMarkups(3);
  view.SetManColor(vcl::clNavy);
  view.SetDistance(150);
  world().IOParams = {.Compressed = false, .SaveNormals = true, .SaveReductionTable = false};
  const Bytes saved = Saved();

  EXPECT_EQ(0, saved[0]);
  EXPECT_EQ(0, Int32At(saved, 1));  // no file name, no characters
  EXPECT_EQ(1, saved[kManTypeAt]);
  EXPECT_EQ(vcl::clNavy, Int32At(saved, kManColorAt));
  EXPECT_EQ(0, saved[kViewStateAt]);
  EXPECT_EQ(150, Int32At(saved, kViewStateAt + 6));
  EXPECT_EQ(4, Int32At(saved, kCountAt));
  EXPECT_EQ(2, saved[kFirstRecordAt]);
  EXPECT_EQ(1, Int32At(saved, kFirstRecordAt + 1));  // compressed, no normals, no tables
  EXPECT_TRUE(world().IOParams.Compressed);
  EXPECT_FALSE(world().IOParams.SaveNormals);
  EXPECT_FALSE(world().IOParams.SaveReductionTable);

  // Reading the three records into a scratch world must consume the stream exactly to its end.
  qv3d::TQv3DWorld records(nullptr);
  vcl::TMemoryStream stream = StreamOf(saved);
  stream.SetPosition(kFirstRecordAt);
  for (int i = 0; i < 3; ++i) (new qv3d::TQv3DObject(&records))->LoadFromStream(stream);
  EXPECT_EQ(stream.Size(), stream.Position());
}

// The name's length comes first and its characters follow with no terminator; the man type byte
// comes right after them.
TEST_F(ShownManView, FileNameIsWrittenAsLengthAndCharacters) {
  view.SetFileName("figure.qvv");
  const Bytes saved = Saved();
  EXPECT_EQ(10, Int32At(saved, 1));
  EXPECT_EQ("figure.qvv", std::string(saved.begin() + 5, saved.begin() + 15));
  EXPECT_EQ(1, saved[15]);
}

// The other view shows a woman before loading, so finding a man afterwards proves the type came
// from the stream; hidden style, markup colours and camera must all carry over.
TEST_F(ShownManView, StreamCarriesTheArrangementIntoAnotherView) {
  AddMarkups(3);
  view.SetMarkupTranslate(2, {0.01f, -0.02f, -0.06f});
  world().Objects[3]->Style << qv3d::qvsHide;
  view.SetManColor(vcl::clOlive);
  view.SetColor(vcl::clTeal);
  view.SetDistance(120);
  view.SetRotateY(30);
  view.SetTranslateX(-7);
  view.SetMouseInteract(qv3d::qviTranslateObjectXY);
  vcl::TMemoryStream stream;
  view.SaveToStream(stream);
  stream.SetPosition(0);

  vcl::TForm otherForm(nullptr);
  qvman3d::TQv3DManView other(nullptr);
  other.SetParent(&otherForm);
  other.SetBounds(0, 0, 200, 200);
  otherForm.Show();
  vcl::Application->ProcessMessages();
  other.SetManType(qvmWoman);
  other.LoadFromStream(stream);

  EXPECT_EQ(stream.Size(), stream.Position());
  EXPECT_EQ(qvmMan, other.ManType());
  EXPECT_EQ("QVQVQV1", other.World()->Objects[0]->Name);
  EXPECT_EQ("", other.FileName());
  EXPECT_EQ(vcl::clOlive, other.ManColor());
  EXPECT_EQ(vcl::clTeal, other.Color());
  EXPECT_EQ(120, other.Distance());
  EXPECT_EQ(30, other.RotateY());
  EXPECT_EQ(-7, other.TranslateX());
  EXPECT_EQ(qv3d::qviTranslateObjectXY, other.MouseInteract());
  ASSERT_EQ(3, other.GetMarkupCount());
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    const qv3d::TQv3DObject& mine = *world().Objects[i];
    const qv3d::TQv3DObject& theirs = *other.World()->Objects[i];
    EXPECT_EQ(mine.Translate, theirs.Translate);
    EXPECT_EQ(mine.RotateAngle, theirs.RotateAngle);
    EXPECT_EQ(view.GetMarkupColor(i), other.GetMarkupColor(i));
    EXPECT_EQ(mine.Style, theirs.Style);
    EXPECT_EQ(mine.Vertices, theirs.Vertices);
    // Each loaded markup must end with a nonzero MaxList.
    EXPECT_NE(0u, theirs.MaxList);
  }
  // Saving the loaded view must give the very bytes this view saves.
  EXPECT_EQ(Saved(), [&] {
    vcl::TMemoryStream again;
    other.SaveToStream(again);
    return BytesOf(again);
  }());
}

// A missing file raises EFOpenError and leaves the two markups that are loaded.
TEST_F(ShownManView, FileRoundTripAndMissingFile) {
  AddMarkups(2);
  const std::string path = (dir / "arrangement.qvm").string();
  view.SaveToFile(path);
  view.ClearMarkups();
  view.LoadFromFile(path);
  EXPECT_EQ(2, view.GetMarkupCount());
  EXPECT_THROW(view.LoadFromFile((dir / "missing.qvm").string()), vcl::EFOpenError);
  EXPECT_EQ(2, view.GetMarkupCount());
}

// Loading a stream whose first byte is not 0 reads just that one byte and raises nothing.
TEST_F(ShownManView, FirstByteOtherThanZeroReadsThatByteAndChangesNothing) {
  AddMarkups(2);
  const Bytes before = Saved();
  vcl::TMemoryStream stream = StreamOf({7, 0, 0, 0, 0, 2});
  view.LoadFromStream(stream);
  EXPECT_EQ(1, stream.Position());
  EXPECT_EQ(before, Saved());
}

// Loading a stream whose view-state marker is not 0 keeps the camera and goes on with the
// object count right after that byte, as the view-state reader does.
TEST_F(ShownManView, ViewStateWithAnotherMarkerKeepsTheCamera) {
  // Erasing bytes 11 to 39 puts the count right after the marker; the distance set after saving
  // survives the load.
  AddMarkups(1);
  Bytes stream = Saved();
  stream[kViewStateAt] = 1;
  stream.erase(stream.begin() + kViewStateAt + 1, stream.begin() + kCountAt);
  view.SetDistance(170);
  vcl::TMemoryStream in = StreamOf(stream);
  view.LoadFromStream(in);
  EXPECT_EQ(170, view.Distance());
  EXPECT_EQ(1, view.GetMarkupCount());
}

// An unknown man type 9 is stored as read, the figure object keeps its name, and saving again
// gives back the same bytes, 9 included.
TEST_F(ShownManView, StreamNamingNoFigureKeepsTheOneShown) {
  Bytes stream = Saved();
  stream[kManTypeAt] = 9;
  vcl::TMemoryStream in = StreamOf(stream);
  view.LoadFromStream(in);
  EXPECT_EQ(9, static_cast<int>(view.ManType()));
  EXPECT_EQ("QVQVQV1", world().Objects[0]->Name);
  EXPECT_EQ(stream, Saved());
}

// A saved arrangement with two markups, and ways of spoiling it.
struct BadStream {
  const char* name;
  void (*spoil)(Bytes&);
  // Matched as a substring of the exception's text.
  const char* message;  // what the error says, in part
};

// Offsets are for the empty-name layout of a stream holding two markups; with count 4 the reader
// runs out of bytes while reading the third record.
const BadStream kBadStreams[] = {
    {"file name length negative", [](Bytes& b) { PutInt32(b, 1, -1); },
     "file name length -1 is negative"},
    {"file name longer than the stream", [](Bytes& b) { PutInt32(b, 1, 0x7FFFFFFF); },
     "file name length 2147483647 is more than"},
    {"object count negative", [](Bytes& b) { PutInt32(b, kCountAt, -2); },
     "object count -2 is negative"},
    {"object count beyond the bytes", [](Bytes& b) { PutInt32(b, kCountAt, 1 << 30); },
     "object count 1073741824 is more than"},
    {"one record too many", [](Bytes& b) { PutInt32(b, kCountAt, 4); },
     "markup record 3 of 3"},
    {"unknown mouse mode", [](Bytes& b) { b[kViewStateAt + 1] = 200; },
     "invalid mouse mode 200"},
    {"corrupt markup body", [](Bytes& b) { b[kFirstRecordAt + 7] ^= 0xFF; },
     "markup record 1 of 2"},
};

// The good stream has two markups, but the view is then given a third, a distance and a colour, so
// a failed load that changed anything would show in the comparison.
TEST_F(ShownManView, BadStreamsRaiseAndLeaveTheViewAsItWas) {
  AddMarkups(2);
  const Bytes good = Saved();
  AddMarkups(1);
  view.SetDistance(90);
  view.SetManColor(vcl::clGreen);
  world().IOParams = {.Compressed = false, .SaveNormals = true, .SaveReductionTable = true};
  vcl::TMemoryStream before;
  view.SaveToStream(before);
  // Saving rewrote the IOParams, so they are set again before each load; after a failed load they
  // must still be uncompressed with normals.
  world().IOParams = {.Compressed = false, .SaveNormals = true, .SaveReductionTable = true};
  for (const BadStream& bad : kBadStreams) {
    SCOPED_TRACE(bad.name);
    Bytes spoilt = good;
    bad.spoil(spoilt);
    vcl::TMemoryStream in = StreamOf(spoilt);
    try {
      view.LoadFromStream(in);
      ADD_FAILURE() << "no error";
    } catch (const vcl::Exception& e) {
      EXPECT_NE(std::string::npos, std::string(e.what()).find(bad.message)) << e.what();
    }
    EXPECT_FALSE(world().IOParams.Compressed);
    EXPECT_TRUE(world().IOParams.SaveNormals);
    EXPECT_EQ(BytesOf(before), Saved());
    // Saved() rewrites the IOParams too, so they are set again for the next bad stream.
    world().IOParams = {.Compressed = false, .SaveNormals = true, .SaveReductionTable = true};
  }
}

// Every prefix shorter than the good stream must raise, even a single 0 byte, while the view with
// one markup turned 45 degrees stays byte for byte the same.
TEST_F(ShownManView, EveryTruncatedPrefixRaisesAndLeavesTheViewAsItWas) {
  AddMarkups(2);
  const Bytes good = Saved();
  view.ClearMarkups();
  AddMarkups(1);
  view.SetRotateX(45);
  const Bytes before = Saved();
  for (std::size_t size = 1; size < good.size(); ++size) {
    SCOPED_TRACE(size);
    vcl::TMemoryStream in = StreamOf(Bytes(good.begin(), good.begin() + size));
    EXPECT_THROW(view.LoadFromStream(in), vcl::Exception);
    ASSERT_EQ(before, Saved());
  }
  vcl::TMemoryStream empty;
  // A stream with no bytes at all must raise EReadError.
  EXPECT_THROW(view.LoadFromStream(empty), vcl::EReadError);
  vcl::TMemoryStream whole = StreamOf(good);
  view.LoadFromStream(whole);
  EXPECT_EQ(good, Saved());
}

// Builds a stream naming a file that is absent, with the man type set to qvmFromFile; the load
// raises EFOpenError, keeps the name it read, and the test expects GetMarkupCount to give -1.
TEST_F(ShownManView, StreamNamingAMissingFigureFileRaisesTheOpenError) {
  AddMarkups(1);
  Bytes stream = {0};
  const std::string name = (dir / "gone.qvv").string();
  stream.resize(5);
  PutInt32(stream, 1, std::int32_t(name.size()));
  stream.insert(stream.end(), name.begin(), name.end());
  const Bytes rest = Saved();
  stream.insert(stream.end(), rest.begin() + kManTypeAt, rest.end());
  stream[5 + name.size()] = 0;  // qvmFromFile
  vcl::TMemoryStream in = StreamOf(stream);
  EXPECT_THROW(view.LoadFromStream(in), vcl::EFOpenError);
  EXPECT_EQ(name, view.FileName());
  EXPECT_EQ(-1, view.GetMarkupCount());
}

} // namespace
} // namespace mantest
