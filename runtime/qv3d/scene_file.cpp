// Scene files: the mesh record (versions 0, 1 and 2, its body plain or zlib-compressed), the
// 25-byte placement record, and the world's QVV streams and files. Everything is little-endian
// and packed. Counts and indices read from outside are checked before they are used, so a
// short or corrupt input raises an error instead of allocating or indexing beyond reason.
#include "emit_mesh.h"
#include "huge_pages.h"
#include "mesh.h"
#include "normals.h"
#include "scene_format.h"
#include "world.h"

#include <rtl/exceptions.h>
#include <rtl/file_stream.h>
#include <zlib/zstreams.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <bit>
#include <exception>
#include <limits>
#include <string>
#include <system_error>
#include <thread>
#include <vector>


namespace qv3d {

// Arrays of points, triangles and integers go to and from streams as they lie in memory.
static_assert(std::endian::native == std::endian::little);

namespace {

using vcl::EReadError;
using vcl::ReadLE;
using vcl::TStream;
using vcl::WriteLE;

constexpr std::uint8_t kRecordVersion = 2;
constexpr std::uint8_t kStateVersion = 0;

// Bits of a record's flag word.
constexpr std::int32_t kCompressed = 1;
constexpr std::int32_t kWithNormals = 2;
constexpr std::int32_t kWithReductionTables = 4;
// A version 0 record is an uncompressed body with whole triangles and both tables.
constexpr std::int32_t kVersion0Flags = kWithNormals | kWithReductionTables;

// zlib's documented bound on deflate's compression ratio: a compressed body holds at most this
// many bytes per compressed byte that can still follow.
constexpr std::int64_t kMaxInflateRatio = 1032;
// Arrays are read in pieces of about this many bytes, so memory is filled only as bytes
// arrive, and index-only triangles are written from a buffer of this size.
constexpr std::int64_t kPieceBytes = 1 << 20;

// Index-only triangles: the three corner indices.
constexpr std::int64_t kIndexTripleSize = 3 * sizeof(std::int32_t);

// ---- Writing -------------------------------------------------------------------------------

std::int32_t FlagsFor(const TQv3DIOParams& params) {
  std::int32_t flags = 0;
  if (params.Compressed) flags |= kCompressed;
  if (params.SaveNormals) flags |= kWithNormals;
  if (params.SaveReductionTable) flags |= kWithReductionTables;
  return flags;
}

// Counts are 32-bit in the file; a larger array cannot be stored.
void WriteCount(TStream& stream, std::size_t count, const char* what) {
  if (count > std::size_t(std::numeric_limits<std::int32_t>::max()))
    throw vcl::EWriteError(std::string("Too many ") + what + " to store (" +
                           std::to_string(count) + ")");
  WriteLE<std::int32_t>(stream, static_cast<std::int32_t>(count));
}

template <class T>
void WriteArray(TStream& stream, const std::vector<T>& items, const char* what) {
  WriteCount(stream, items.size(), what);
  stream.WriteBuffer(items.data(), std::int64_t(items.size() * sizeof(T)));
}

void WriteName(TStream& stream, const std::string& name) {
  WriteCount(stream, name.size(), "name characters");
  stream.WriteBuffer(name.data(), std::int64_t(name.size()));
}

// Without normals each triangle is its three corner indices, gathered a piece at a time.
void WriteCornerIndices(TStream& stream, const std::vector<TQv3DTriangle>& triangles) {
  const std::size_t perPiece = kPieceBytes / kIndexTripleSize;
  std::vector<std::int32_t> indices;
  indices.reserve(3 * std::min(perPiece, triangles.size()));
  for (std::size_t first = 0; first < triangles.size(); first += perPiece) {
    const std::size_t last = std::min(first + perPiece, triangles.size());
    indices.clear();
    for (std::size_t t = first; t < last; ++t)
      for (const TQv3DCorner& corner : triangles[t].Corner) indices.push_back(corner.Index);
    stream.WriteBuffer(indices.data(), std::int64_t(indices.size() * sizeof(std::int32_t)));
  }
}

void WritePoint(TStream& stream, const TQv3DPoint& p) {
  WriteLE(stream, p.X);
  WriteLE(stream, p.Y);
  WriteLE(stream, p.Z);
}

void WriteColor(TStream& stream, const TGLRGB& c) {
  WriteLE(stream, c.R);
  WriteLE(stream, c.G);
  WriteLE(stream, c.B);
}

void WriteBody(TStream& stream, const TQv3DObject& mesh, std::int32_t flags) {
  WriteName(stream, mesh.Name);
  WriteArray(stream, mesh.Vertices, "vertices");
  if (flags & kWithNormals) {
    WriteArray(stream, mesh.Triangles, "triangles");
  } else {
    WriteCount(stream, mesh.Triangles.size(), "triangles");
    WriteCornerIndices(stream, mesh.Triangles);
  }
  if (flags & kWithReductionTables) {
    WriteArray(stream, mesh.CollapseMap, "collapse map entries");
    WriteArray(stream, mesh.Permutation, "permutation entries");
  }
  WritePoint(stream, mesh.Translate);
  WritePoint(stream, mesh.RotateAngle);
  WriteColor(stream, mesh.Color);
  WriteLE<std::uint8_t>(stream, mesh.Style.ToBits());
}

// ---- Reading -------------------------------------------------------------------------------

// Empties a container and gives its memory back, so that what a record replaces does not
// stay allocated beside what it brings.
template <class C>
void Release(C& container) {
  C().swap(container);
}

// Room for count items, reserved at once so that filling never moves them.
template <class T>
void Reserve(std::vector<T>& items, std::int32_t count) {
  Release(items);
  ReserveOnHugePages(items, std::size_t(count));
}


// What remains of a stream from its position on.
std::int64_t RemainingBytes(TStream& stream) {
  return std::max<std::int64_t>(stream.Size() - stream.Position(), 0);
}

// A record body being read, straight from the record's stream or through a decompressor,
// with the most bytes the input can still hold: every count is checked against that before
// anything is allocated for it.
class TBodyReader {
public:
  TBodyReader(TStream& stream, std::int64_t limit) : stream_(stream), limit_(limit) {}

  void Read(void* buffer, std::int64_t count) {
    stream_.ReadBuffer(buffer, count);
    consumed_ += count;
  }

  template <class T>
  T Value() {
    T value = ReadLE<T>(stream_);
    consumed_ += std::int64_t(sizeof(T));
    return value;
  }

  // A count of elements of elementSize bytes each; raises EReadError when it is negative or
  // when the input cannot hold that many.
  std::int32_t Count(const char* what, std::int64_t elementSize) {
    const auto count = Value<std::int32_t>();
    if (count < 0)
      throw EReadError(std::string(what) + " " + std::to_string(count) + " is negative");
    const std::int64_t remaining = limit_ - consumed_;
    if (count > remaining / elementSize)
      throw EReadError(std::string(what) + " " + std::to_string(count) + " needs " +
                       std::to_string(count * elementSize) + " bytes, more than the " +
                       std::to_string(std::max<std::int64_t>(remaining, 0)) +
                       " that can follow");
    return count;
  }

  // count elements, a piece at a time: the vector fills only as bytes arrive.
  template <class T>
  void Array(std::vector<T>& items, std::int32_t count) {
    Reserve(items, count);
    const std::size_t perPiece = std::max<std::size_t>(kPieceBytes / sizeof(T), 1);
    for (std::size_t done = 0; done < std::size_t(count);) {
      const std::size_t n = std::min(perPiece, std::size_t(count) - done);
      items.resize(done + n);
      Read(items.data() + done, std::int64_t(n * sizeof(T)));
      done += n;
    }
  }

private:
  TStream& stream_;
  std::int64_t limit_;
  std::int64_t consumed_ = 0;
};

// A piece at a time, like the arrays: a compressed record may claim a name far longer than
// its bytes inflate to, and the read error must come before the room for it.
std::string ReadName(TBodyReader& body) {
  const std::size_t length = std::size_t(body.Count("name length", 1));
  std::string name;
  for (std::size_t done = 0; done < length;) {
    const std::size_t n = std::min(std::size_t(kPieceBytes), length - done);
    name.resize(done + n);
    body.Read(name.data() + done, std::int64_t(n));
    done += n;
  }
  return name;
}

void ReadVertices(TBodyReader& body, std::vector<TQv3DPoint>& vertices) {
  body.Array(vertices, body.Count("vertex count", sizeof(TQv3DPoint)));
}

EReadError CornerOutsideVertices(std::size_t triangle, int corner, std::int32_t index,
                                 std::size_t vertexCount) {
  return EReadError("triangle " + std::to_string(triangle) + " corner " + std::to_string(corner) +
                    " refers to vertex " + std::to_string(index) + " of " +
                    std::to_string(vertexCount));
}

bool InsideVertices(std::int32_t index, std::size_t vertexCount) {
  return std::uint32_t(index) < vertexCount;
}

void CheckCornerIndices(const std::vector<TQv3DTriangle>& triangles, std::size_t vertexCount) {
  for (std::size_t t = 0; t < triangles.size(); ++t)
    for (int c = 0; c < 3; ++c)
      if (!InsideVertices(triangles[t].Corner[c].Index, vertexCount))
        throw CornerOutsideVertices(t, c, triangles[t].Corner[c].Index, vertexCount);
}

// The corner indices of count triangles numbered from first on, three per triangle. The
// common case, all inside, is one pass without branches.
void CheckCornerIndices(const std::int32_t* indices, std::size_t first, std::size_t count,
                        std::size_t vertexCount) {
  bool outside = false;
  for (std::size_t i = 0; i < 3 * count; ++i) outside |= !InsideVertices(indices[i], vertexCount);
  if (!outside) return;
  for (std::size_t i = 0;; ++i)
    if (!InsideVertices(indices[i], vertexCount))
      throw CornerOutsideVertices(first + i / 3, int(i % 3), indices[i], vertexCount);
}

// Whole triangles keep the normals the record carries.
void ReadWholeTriangles(TBodyReader& body, TQv3DObject& mesh) {
  body.Array(mesh.Triangles, body.Count("triangle count", sizeof(TQv3DTriangle)));
  CheckCornerIndices(mesh.Triangles, mesh.Vertices.size());
}

void ReadIndexTriangles(TBodyReader& body, TQvTriangleAssembler& assembler,
                        std::size_t vertexCount) {
  for (std::size_t run = 0; run < assembler.Runs(); ++run) {
    std::int32_t* indices = assembler.Indices(run);
    body.Read(indices, std::int64_t(assembler.Size(run)) * kIndexTripleSize);
    CheckCornerIndices(indices, assembler.First(run), assembler.Size(run), vertexCount);
    assembler.Publish(run);
  }
}

void DropReductionTables(TQv3DObject& mesh) {
  Release(mesh.CollapseMap);
  Release(mesh.Permutation);
}

// The tables are derived data: tables that do not describe this record's vertices (left
// stale by older software) are dropped, so the scene still opens and the display-list builder
// draws the full mesh, as it would with such tables anyway.
void ReadReductionTables(TBodyReader& body, TQv3DObject& mesh) {
  const auto entrySize = std::int64_t(sizeof(std::int32_t));
  body.Array(mesh.CollapseMap, body.Count("collapse map length", entrySize));
  body.Array(mesh.Permutation, body.Count("permutation length", entrySize));
  if (!ReductionTablesFit(mesh)) DropReductionTables(mesh);
}

TQv3DPoint ReadPoint(TBodyReader& body) {
  TQv3DPoint p;
  p.X = body.Value<float>();
  p.Y = body.Value<float>();
  p.Z = body.Value<float>();
  return p;
}

TGLRGB ReadColor(TBodyReader& body) {
  TGLRGB c;
  c.R = body.Value<float>();
  c.G = body.Value<float>();
  c.B = body.Value<float>();
  return c;
}

// Tables and placement, what follows the triangles.
void ReadBodyRest(TBodyReader& body, std::int32_t flags, TQv3DObject& mesh) {
  if (flags & kWithReductionTables)
    ReadReductionTables(body, mesh);
  else
    DropReductionTables(mesh);
  mesh.Translate = ReadPoint(body);
  mesh.RotateAngle = ReadPoint(body);
  mesh.Color = ReadColor(body);
  mesh.Style = TQv3DObjectStyle::FromBits(body.Value<std::uint8_t>());
}

void ReadBody(TBodyReader& body, std::int32_t flags, TQv3DObject& mesh) {
  mesh.Name = ReadName(body);
  ReadVertices(body, mesh.Vertices);
  if (flags & kWithNormals) {
    ReadWholeTriangles(body, mesh);
    ReadBodyRest(body, flags, mesh);
  } else if (const std::int32_t count = body.Count("triangle count", kIndexTripleSize);
             count == 0) {
    // No normal sums for a mesh without triangles: they would double the vertices' memory.
    Release(mesh.Triangles);
    ReadBodyRest(body, flags, mesh);
  } else {
    // The normals are computed while the rest of the body arrives.
    TQvTriangleAssembler assembler(mesh, count);
    ReadIndexTriangles(body, assembler, mesh.Vertices.size());
    ReadBodyRest(body, flags, mesh);
    assembler.Finish();
  }
}

// The next record starts right after the zlib trailer; driving zlib over it also verifies
// the checksum. A body that goes on past its record is corrupt.
void ReadCompressedBody(TStream& stream, std::int32_t flags, TQv3DObject& mesh) {
  const std::int64_t remaining = RemainingBytes(stream);
  const std::int64_t limit = remaining > std::numeric_limits<std::int64_t>::max() / kMaxInflateRatio
                                 ? std::numeric_limits<std::int64_t>::max()
                                 : remaining * kMaxInflateRatio;
  zlib::TDecompressionStream decompressor(stream);
  TBodyReader body(decompressor, limit);
  ReadBody(body, flags, mesh);
  unsigned char extra;
  if (decompressor.Read(&extra, 1) != 0)
    throw EReadError("compressed body continues after the end of the record");
}

void ReadPlainBody(TStream& stream, std::int32_t flags, TQv3DObject& mesh) {
  TBodyReader body(stream, RemainingBytes(stream));
  ReadBody(body, flags, mesh);
}

void SetIOParamsFromFlags(TQv3DIOParams& params, std::int32_t flags) {
  params.Compressed = flags & kCompressed;
  params.SaveNormals = flags & kWithNormals;
}

// What a failed record leaves: a mesh as freshly made, holding nothing that could refer
// outside its arrays.
void EmptyRecordFields(TQv3DObject& mesh) {
  Release(mesh.Name);
  Release(mesh.Vertices);
  Release(mesh.Triangles);
  Release(mesh.CollapseMap);
  Release(mesh.Permutation);
  mesh.Translate = {};
  mesh.RotateAngle = {};
  mesh.Color = {1, 1, 1};
  mesh.Style = {};
}

// The same error, its message prefixed with the record it came from.
template <class E>
[[noreturn]] void RaiseForRecord(const E& error, std::int32_t record, std::int32_t count) {
  throw E("Mesh record " + std::to_string(record + 1) + " of " + std::to_string(count) + ": " +
          error.Message());
}

void LoadRecord(TQv3DObject& mesh, TStream& stream, std::int32_t record, std::int32_t count) {
  try {
    mesh.LoadFromStream(stream);
  } catch (const EReadError& e) {
    RaiseForRecord(e, record, count);
  } catch (const vcl::EDecompressionError& e) {
    RaiseForRecord(e, record, count);
  }
}

} // namespace

void TQv3DObject::SaveToStream(vcl::TStream& stream) const {
  const std::int32_t flags = FlagsFor(FOwner->IOParams);
  WriteLE<std::uint8_t>(stream, kRecordVersion);
  WriteLE<std::int32_t>(stream, flags);
  if (flags & kCompressed) {
    zlib::TCompressionStream compressor(zlib::clDefault, stream);
    WriteBody(compressor, *this, flags);
    compressor.Finish();
  } else {
    WriteBody(stream, *this, flags);
  }
}

void TQv3DObject::LoadFromStream(vcl::TStream& stream) {
  try {
    std::int32_t flags;
    switch (ReadLE<std::uint8_t>(stream)) {
    case 0: flags = kVersion0Flags; break;
    case 1: flags = ReadLE<std::int32_t>(stream) | kWithReductionTables; break;
    case 2: flags = ReadLE<std::int32_t>(stream); break;
    default: return;  // an unknown version: nothing more of it can be understood
    }
    if (flags & kCompressed)
      ReadCompressedBody(stream, flags, *this);
    else
      ReadPlainBody(stream, flags, *this);
    SetIOParamsFromFlags(FOwner->IOParams, flags);
  } catch (...) {
    EmptyRecordFields(*this);
    throw;
  }
}

void TQv3DObject::SaveStateToStream(vcl::TStream& stream) const {
  WriteLE<std::uint8_t>(stream, kStateVersion);
  WritePoint(stream, Translate);
  WritePoint(stream, RotateAngle);
}

void TQv3DObject::LoadStateFromStream(vcl::TStream& stream) {
  if (ReadLE<std::uint8_t>(stream) != kStateVersion) return;
  TBodyReader record(stream, RemainingBytes(stream));
  // Both points first, so that a short record changes nothing.
  const TQv3DPoint translate = ReadPoint(record);
  const TQv3DPoint rotate = ReadPoint(record);
  Translate = translate;
  RotateAngle = rotate;
}

void TQv3DWorld::SaveToStreamQVV(vcl::TStream& stream) {
  WriteLE<std::int32_t>(stream, QvSceneVersion);
  WriteLE<std::int32_t>(stream, GetObjectsCount());
  for (TQv3DObject* mesh : Objects) mesh->SaveToStream(stream);
}

void TQv3DWorld::LoadFromStreamQVV(vcl::TStream& stream) {
  const std::optional<std::int32_t> count = QvReadSceneHeader(stream);
  for (std::int32_t record = 0; count && record < *count; ++record)
    LoadRecord(*new TQv3DObject(this), stream, record, *count);
}

void TQv3DWorld::SaveToFileQVV(const std::string& fileName) {
  vcl::TFileStream file(fileName, vcl::fmCreate);
  SaveToStreamQVV(file);
}

// The views show whatever was loaded, also the meshes before a record that failed; the file
// is closed first either way.
void TQv3DWorld::LoadFromFileQVV(const std::string& fileName) {
  std::exception_ptr failure;
  {
    vcl::TFileStream file(fileName, vcl::fmOpenRead);
    try {
      LoadFromStreamQVV(file);
    } catch (...) {
      failure = std::current_exception();
    }
  }
  Update();
  if (failure) std::rethrow_exception(failure);
}

} // namespace qv3d
