// The human figure stream: a marker byte 0, the figure's file name, type and colour, the
// view-state record, the world's object count and one mesh record per markup. A stream is read
// and checked whole before any of it is applied, so a bad one leaves the view as it was.
#include "man_view.h"

#include <rtl/exceptions.h>
#include <rtl/file_stream.h>
#include <rtl/memory_stream.h>
#include <zlib/zstreams.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qvman3d {

namespace {

using vcl::EReadError;
using vcl::ReadLE;
using vcl::TStream;
using vcl::WriteLE;

constexpr std::uint8_t kMarker = 0;
constexpr std::int64_t kViewStateBody = 29;  // the view-state record after its marker byte
constexpr std::size_t kMouseModeAt = 0;      // in that body

// Everything a stream carries, read and checked, waiting to be applied.
struct TFigureStreamContent {
  std::string FileName;
  TQv3DManType ManType = qvmMan;
  vcl::TColor ManColor = 0;
  vcl::TMemoryStream ViewState;  // the record as read, its marker alone when that is not 0
  std::vector<std::unique_ptr<qv3d::TQv3DObject>> Markups;  // not in any world yet
  qv3d::TQv3DIOParams MarkupIOParams;  // the writer options the last markup record implies
};

std::int64_t RemainingBytes(TStream& stream) {
  return std::max<std::int64_t>(stream.Size() - stream.Position(), 0);
}

[[noreturn]] void Fail(const std::string& what) {
  throw EReadError("Human figure stream: " + what);
}

// A little-endian value that must be there in full.
template <class T>
T ReadField(TStream& stream, const char* what) {
  if (RemainingBytes(stream) < std::int64_t(sizeof(T))) Fail(std::string("ends in ") + what);
  return ReadLE<T>(stream);
}

// A count of items that take at least itemSize bytes each, and none of which may be missing.
std::int32_t ReadCount(TStream& stream, const char* what, std::int64_t itemSize,
                       std::int32_t uncounted = 0) {
  const auto count = ReadField<std::int32_t>(stream, what);
  if (count < 0) Fail(std::string(what) + " " + std::to_string(count) + " is negative");
  const std::int64_t items = std::max<std::int64_t>(std::int64_t(count) - uncounted, 0);
  if (items > RemainingBytes(stream) / itemSize)
    Fail(std::string(what) + " " + std::to_string(count) + " is more than the " +
         std::to_string(RemainingBytes(stream)) + " bytes that follow can hold");
  return count;
}

std::string ReadFileName(TStream& stream) {
  std::string name(std::size_t(ReadCount(stream, "file name length", 1)), '\0');
  stream.ReadBuffer(name.data(), std::int64_t(name.size()));
  return name;
}

// The view reads the record later from a copy; its mouse mode is checked now, as the view
// would when reading it.
void ReadViewState(TStream& stream, vcl::TMemoryStream& record) {
  const auto marker = ReadField<std::uint8_t>(stream, "view-state record");
  WriteLE(record, marker);
  if (marker != kMarker) return;
  if (RemainingBytes(stream) < kViewStateBody) Fail("ends in view-state record");
  record.CopyFrom(stream, kViewStateBody);
  const std::uint8_t mode = record.Memory()[1 + kMouseModeAt];
  if (mode > static_cast<std::uint8_t>(qv3d::qviTranslateObjectXY))
    Fail("invalid mouse mode " + std::to_string(mode) + " in view-state record");
}

// A mesh record needs a world for its writer options while it is read; the markup joins world
// for the read only, and world's writer options are given back afterwards.
std::unique_ptr<qv3d::TQv3DObject> ReadMarkup(TStream& stream, qv3d::TQv3DWorld& world,
                                              std::int32_t record, std::int32_t count,
                                              qv3d::TQv3DIOParams& implied) {
  auto markup = std::make_unique<qv3d::TQv3DObject>(nullptr);
  const qv3d::TQv3DIOParams kept = world.IOParams;
  const std::string where =
      "markup record " + std::to_string(record) + " of " + std::to_string(count) + ": ";
  markup->SetOwner(&world);
  try {
    markup->LoadFromStream(stream);
  } catch (const EReadError& e) {
    markup->SetOwner(nullptr);
    world.IOParams = kept;
    Fail(where + e.Message());
  } catch (const vcl::EDecompressionError& e) {
    markup->SetOwner(nullptr);
    world.IOParams = kept;
    throw vcl::EDecompressionError("Human figure stream: " + where + e.Message());
  } catch (...) {
    markup->SetOwner(nullptr);
    world.IOParams = kept;
    throw;
  }
  markup->SetOwner(nullptr);
  implied = world.IOParams;
  world.IOParams = kept;
  return markup;
}

// Reads everything after the marker byte; nothing of the view changes.
void ReadContent(TStream& stream, qv3d::TQv3DWorld& world, TFigureStreamContent& content) {
  content.FileName = ReadFileName(stream);
  content.ManType = static_cast<TQv3DManType>(ReadField<std::uint8_t>(stream, "figure type"));
  content.ManColor = static_cast<vcl::TColor>(ReadField<std::int32_t>(stream, "figure colour"));
  ReadViewState(stream, content.ViewState);
  // Every markup record takes at least its version byte; the figure has none.
  const std::int32_t count = ReadCount(stream, "object count", 1, 1);
  for (std::int32_t i = 1; i < count; ++i)
    content.Markups.push_back(ReadMarkup(stream, world, i, count - 1, content.MarkupIOParams));
}

} // namespace

void TQv3DManView::SaveToStream(vcl::TStream& Stream) {
  WriteLE(Stream, kMarker);
  WriteLE(Stream, static_cast<std::int32_t>(FFileName.size()));
  Stream.WriteBuffer(FFileName.data(), std::int64_t(FFileName.size()));
  WriteLE(Stream, static_cast<std::uint8_t>(FManType));
  WriteLE(Stream, static_cast<std::int32_t>(FManColor));
  SaveViewStateToStream(Stream);
  OwnWorld().IOParams.Compressed = true;
  OwnWorld().IOParams.SaveNormals = false;
  WriteLE(Stream, OwnWorld().GetObjectsCount());
  for (std::int32_t i = 1; i < OwnWorld().GetObjectsCount(); ++i)
    OwnWorld().Objects[i]->SaveToStream(Stream);
}

// Applied in the stream's order: markups cleared, file name and type stored, the figure
// reloaded only when it differs, colour stored, camera read, markups added, world updated.
void TQv3DManView::LoadFromStream(vcl::TStream& Stream) {
  if (ReadField<std::uint8_t>(Stream, "marker") != kMarker) return;
  TFigureStreamContent content;
  ReadContent(Stream, OwnWorld(), content);

  ClearMarkups();
  FFileName = content.FileName;
  FManType = content.ManType;
  Load();
  FManColor = content.ManColor;
  content.ViewState.SetPosition(0);
  LoadViewStateFromStream(content.ViewState);
  for (std::unique_ptr<qv3d::TQv3DObject>& markup : content.Markups)
    markup.release()->SetOwner(&OwnWorld());
  if (!content.Markups.empty()) {
    OwnWorld().IOParams.Compressed = content.MarkupIOParams.Compressed;
    OwnWorld().IOParams.SaveNormals = content.MarkupIOParams.SaveNormals;
  }
  OwnWorld().Update();
}

void TQv3DManView::SaveToFile(const std::string& FileName) {
  vcl::TFileStream file(FileName, vcl::fmCreate);
  SaveToStream(file);
}

void TQv3DManView::LoadFromFile(const std::string& FileName) {
  vcl::TFileStream file(FileName, vcl::fmOpenRead);
  LoadFromStream(file);
}

} // namespace qvman3d
