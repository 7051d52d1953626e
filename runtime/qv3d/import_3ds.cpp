// 3DS import: the chunk walk over the main and object levels, one new mesh per named object,
// and corner normals from the faces' smoothing groups. Every read is checked against its chunk
// and the file first, so a short or corrupt file raises EReadError naming the byte offset
// instead of reading outside a list or allocating more than the file holds.
#include "mesh.h"
#include "points_private.h"
#include "scene_format.h"
#include "world.h"

#include <rtl/exceptions.h>
#include <rtl/file_stream.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <limits>
#include <string>
#include <vector>

namespace qv3d {

// Lists of points, faces and masks are read straight into memory as the file stores them.
static_assert(std::endian::native == std::endian::little);

namespace {

using vcl::EReadError;
using vcl::TStream;

constexpr std::uint16_t kEditorData = 0x3D3D;
constexpr std::uint16_t kNamedObject = 0x4000;
constexpr std::uint16_t kTriangleMesh = 0x4100;
constexpr std::uint16_t kVertexList = 0x4110;
constexpr std::uint16_t kFaceList = 0x4120;
constexpr std::uint16_t kSmoothingGroups = 0x4150;

constexpr std::int64_t kHeaderSize = 6;
// The first chunk has no enclosing chunk; the file's end limits it.
constexpr std::int64_t kNoEnclosingEnd = std::numeric_limits<std::int64_t>::max();

// A face as stored: three vertex indices and a flags word nobody reads.
struct TFace {
  std::uint16_t Corner[3];
  std::uint16_t Flags;
};
static_assert(sizeof(TFace) == 8);

// A chunk header and where the chunk lies: it starts at Start, header included.
struct TChunk {
  std::uint16_t Id;
  std::int64_t Start;
  std::uint32_t Length;
  std::int64_t End() const { return Start + Length; }
};

// What one named object holds while it is read; it becomes a mesh only when complete.
struct TNamedObject {
  std::string Name;
  std::vector<TQv3DPoint> Vertices;
  std::vector<TFace> Faces;
  std::int64_t FacesAt = 0;
  std::vector<std::uint32_t> Masks;
  bool HasMasks = false;
  std::int64_t MasksAt = 0;
};

// Reads a stream through a buffer, keeping the file offset of the next byte and the file's
// size, so that callers can check every read before they make it.
class TChunkReader {
public:
  explicit TChunkReader(TStream& stream)
      : stream_(stream), size_(std::max<std::int64_t>(stream.Size(), 0)),
        offset_(stream.Position()), buffer_(kBufferSize) {}

  std::int64_t Offset() const { return offset_; }
  std::int64_t Size() const { return size_; }

  void Read(void* buffer, std::int64_t count) {
    auto* out = static_cast<unsigned char*>(buffer);
    while (count > 0) {
      if (next_ == end_) {
        if (count >= kBufferSize) {
          stream_.ReadBuffer(out, count);
          offset_ += count;
          return;
        }
        Fill();
      }
      const std::int64_t n = std::min(count, end_ - next_);
      std::memcpy(out, buffer_.data() + next_, std::size_t(n));
      next_ += n;
      offset_ += n;
      out += n;
      count -= n;
    }
  }

  template <class T>
  T Value() {
    T value;
    Read(&value, sizeof(T));
    return value;
  }

  // Moves forward to offset, within the buffer when it can.
  void SkipTo(std::int64_t offset) {
    if (offset - offset_ <= end_ - next_) {
      next_ += offset - offset_;
    } else {
      stream_.SetPosition(offset);
      next_ = end_ = 0;
    }
    offset_ = offset;
  }

private:
  static constexpr std::int64_t kBufferSize = 64 * 1024;

  void Fill() {
    next_ = 0;
    end_ = stream_.Read(buffer_.data(), kBufferSize);
    if (end_ <= 0) {
      end_ = 0;
      throw EReadError(vcl::SReadError);
    }
  }

  TStream& stream_;
  std::int64_t size_;
  std::int64_t offset_;
  std::vector<unsigned char> buffer_;
  std::int64_t next_ = 0;  // the unread bytes are buffer_[next_, end_)
  std::int64_t end_ = 0;
};

[[noreturn]] void Fail(const std::string& message) {
  throw EReadError(message);
}

std::string ChunkName(std::uint16_t id) {
  char text[8];
  std::snprintf(text, sizeof(text), "0x%04X", unsigned(id));
  return text;
}

std::string At(std::int64_t offset) {
  return " at byte " + std::to_string(offset);
}

// Makes sure count more bytes lie inside the enclosing chunk ending at end and inside the file.
void Require(const TChunkReader& reader, std::int64_t end, std::int64_t count,
             const std::string& what) {
  const std::int64_t at = reader.Offset();
  if (count > end - at)
    Fail(what + At(at) + " needs " + std::to_string(count) + " bytes, past the end of its chunk" +
         At(end));
  if (count > reader.Size() - at)
    Fail("3DS file ends" + At(reader.Size()) + " inside " + what + At(at));
}

TChunk ReadHeader(TChunkReader& reader) {
  TChunk chunk;
  chunk.Start = reader.Offset();
  chunk.Id = reader.Value<std::uint16_t>();
  chunk.Length = reader.Value<std::uint32_t>();
  return chunk;
}

// A length below the header would move backwards; one past the enclosing chunk's end
// would let the chunk claim its parent's siblings.
void CheckLength(const TChunk& chunk, std::int64_t enclosingEnd) {
  const std::string name = "Chunk " + ChunkName(chunk.Id) + At(chunk.Start);
  if (chunk.Length < kHeaderSize)
    Fail(name + " has length " + std::to_string(chunk.Length) + ", less than its header");
  if (chunk.End() > enclosingEnd)
    Fail(name + " ends" + At(chunk.End()) + ", past the end of its enclosing chunk" +
         At(enclosingEnd));
}

TChunk ReadSubChunk(TChunkReader& reader, std::int64_t enclosingEnd) {
  Require(reader, enclosingEnd, kHeaderSize, "chunk header");
  const TChunk chunk = ReadHeader(reader);
  CheckLength(chunk, enclosingEnd);
  return chunk;
}

void SkipChunk(TChunkReader& reader, const TChunk& chunk) {
  if (chunk.End() > reader.Size())
    Fail("3DS file ends" + At(reader.Size()) + " inside chunk " + ChunkName(chunk.Id) +
         At(chunk.Start));
  reader.SkipTo(chunk.End());
}

// Each handler finds the reader just after its chunk's header.
template <class Target>
struct TChunkHandler {
  std::uint16_t Id;
  void (*Handle)(TChunkReader&, const TChunk&, Target&);
};

// Reads the chunks up to end, each by its handler or skipped by its length. Every chunk
// moves the reader at least one header forward and never past end.
template <class Target, std::size_t N>
void ReadLevel(TChunkReader& reader, std::int64_t end,
               const std::array<TChunkHandler<Target>, N>& handlers, Target& target) {
  while (reader.Offset() < end) {
    const TChunk chunk = ReadSubChunk(reader, end);
    const auto handler = std::find_if(handlers.begin(), handlers.end(),
                                      [&](const auto& h) { return h.Id == chunk.Id; });
    if (handler != handlers.end())
      handler->Handle(reader, chunk, target);
    else
      SkipChunk(reader, chunk);
  }
}

// A chunk whose sub-chunks are read as if they were its siblings.
template <class Target>
void Enter(TChunkReader&, const TChunk&, Target&) {}

// ---- Object level --------------------------------------------------------------------------

std::uint16_t ReadCount(TChunkReader& reader, const TChunk& chunk, const std::string& what) {
  Require(reader, chunk.End(), sizeof(std::uint16_t), what + " count");
  return reader.Value<std::uint16_t>();
}

// count items of T read straight into items, which they replace.
template <class T>
void ReadList(TChunkReader& reader, const TChunk& chunk, std::vector<T>& items,
              std::int64_t count, const std::string& what) {
  const std::int64_t bytes = count * std::int64_t(sizeof(T));
  Require(reader, chunk.End(), bytes, what);
  items.resize(std::size_t(count));
  reader.Read(items.data(), bytes);
}

void ReadVertexList(TChunkReader& reader, const TChunk& chunk, TNamedObject& object) {
  const std::uint16_t count = ReadCount(reader, chunk, "vertex");
  ReadList(reader, chunk, object.Vertices, count,
           "vertex list of " + std::to_string(count) + " vertices");
}

// The face list's own sub-chunks follow its faces and are read at the object level.
void ReadFaceList(TChunkReader& reader, const TChunk& chunk, TNamedObject& object) {
  const std::uint16_t count = ReadCount(reader, chunk, "face");
  object.FacesAt = reader.Offset();
  ReadList(reader, chunk, object.Faces, count,
           "face list of " + std::to_string(count) + " faces");
}

void ReadSmoothingGroups(TChunkReader& reader, const TChunk& chunk, TNamedObject& object) {
  const std::int64_t count = (chunk.Length - kHeaderSize) / 4;
  object.MasksAt = chunk.Start;
  object.HasMasks = true;
  ReadList(reader, chunk, object.Masks, count,
           "smoothing groups of " + std::to_string(count) + " faces");
}

constexpr std::array<TChunkHandler<TNamedObject>, 4> kObjectChunks{{
    {kTriangleMesh, Enter<TNamedObject>},  // its sub-chunks are read at the object level
    {kVertexList, ReadVertexList},
    {kFaceList, ReadFaceList},
    {kSmoothingGroups, ReadSmoothingGroups},
}};

// The bytes before the terminating zero.
std::string ReadName(TChunkReader& reader, const TChunk& chunk) {
  const std::int64_t start = reader.Offset();
  std::string name;
  for (;;) {
    if (reader.Offset() == chunk.End())
      Fail("Name" + At(start) + " has no terminating zero before the end of its chunk" +
           At(chunk.End()));
    if (reader.Offset() == reader.Size())
      Fail("3DS file ends" + At(reader.Size()) + " inside the name" + At(start));
    const char c = reader.Value<char>();
    if (c == 0) return name;
    name += c;
  }
}

// Every face must find its corners among the vertices and its mask among the masks.
void CheckFaces(const TNamedObject& object) {
  if (object.HasMasks && object.Masks.size() < object.Faces.size())
    Fail("Smoothing groups" + At(object.MasksAt) + " hold " +
         std::to_string(object.Masks.size()) + " masks for " +
         std::to_string(object.Faces.size()) + " faces");
  const std::size_t vertexCount = object.Vertices.size();
  for (std::size_t f = 0; f < object.Faces.size(); ++f)
    for (const std::uint16_t index : object.Faces[f].Corner)
      if (index >= vertexCount)
        Fail("Face " + std::to_string(f) + At(object.FacesAt + std::int64_t(f * sizeof(TFace))) +
             " refers to vertex " + std::to_string(index) + " of " +
             std::to_string(vertexCount));
}

// ---- Normals -------------------------------------------------------------------------------

// 0 for a flat face, otherwise 1 + the number of the lowest set bit of its mask.
std::vector<std::uint8_t> FaceGroups(const TNamedObject& object) {
  std::vector<std::uint8_t> groups(object.Faces.size(), 0);
  if (object.HasMasks)
    for (std::size_t f = 0; f < groups.size(); ++f)
      groups[f] = std::uint8_t(object.Masks[f] == 0 ? 0 : 1 + std::countr_zero(object.Masks[f]));
  return groups;
}

TQv3DPoint FaceNormal(const TNamedObject& object, std::size_t f) {
  const std::uint16_t* corner = object.Faces[f].Corner;
  const std::vector<TQv3DPoint>& p = object.Vertices;
  return QvFaceNormal(p[corner[0]], p[corner[1]], p[corner[2]]);
}

// Where the group sums lie: one per vertex and smooth group at it, by vertex and then by
// group. Groups[v] has bit g set when a face of group g >= 1 uses vertex v.
struct TGroupSlots {
  std::vector<std::uint64_t> Groups;
  std::vector<std::uint32_t> First;  // the slot of vertex v's lowest group
  std::uint32_t Count = 0;

  std::uint32_t Slot(std::uint16_t v, std::uint8_t group) const {
    const std::uint64_t below = Groups[v] & ((std::uint64_t(1) << group) - 1);
    // Most vertices lie in one group only, with nothing below to count.
    return First[v] + (below == 0 ? 0 : std::uint32_t(std::popcount(below)));
  }
};

TGroupSlots GroupSlots(const TNamedObject& object, const std::vector<std::uint8_t>& groups) {
  TGroupSlots slots;
  slots.Groups.assign(object.Vertices.size(), 0);
  for (std::size_t f = 0; f < groups.size(); ++f)
    if (groups[f] != 0)
      for (const std::uint16_t v : object.Faces[f].Corner)
        slots.Groups[v] |= std::uint64_t(1) << groups[f];
  slots.First.resize(object.Vertices.size());
  for (std::size_t v = 0; v < slots.First.size(); ++v) {
    slots.First[v] = slots.Count;
    slots.Count += std::uint32_t(std::popcount(slots.Groups[v]));
  }
  return slots;
}

// The sum of one group's face normals around one vertex, and the number of face entries
// (a face once per corner at the vertex) that went into it.
struct TGroupSum {
  TQv3DPoint Sum;
  std::int32_t Entries = 0;
};

// Each sum adds its faces' normals in face order, a face that uses the vertex twice twice.
std::vector<TGroupSum> SumGroupNormals(const TNamedObject& object,
                                       const std::vector<std::uint8_t>& groups,
                                       const TGroupSlots& slots) {
  std::vector<TGroupSum> sums(slots.Count);
  for (std::size_t f = 0; f < groups.size(); ++f) {
    if (groups[f] == 0) continue;
    const TQv3DPoint normal = FaceNormal(object, f);
    for (const std::uint16_t v : object.Faces[f].Corner) {
      TGroupSum& sum = sums[slots.Slot(v, groups[f])];
      sum.Sum = QvVectorAdd(sum.Sum, normal);
      ++sum.Entries;
    }
  }
  return sums;
}

// Each face entry makes its sum a unit vector once more. Normalising a unit vector again can
// still move its last bit, so a sum is normalised up to that many times, leaving as soon as a
// pass changes nothing. Passes run over all sums, so independent square roots overlap.
void NormaliseSums(std::vector<TGroupSum>& sums) {
  std::vector<std::uint32_t> pending(sums.size());
  for (std::uint32_t i = 0; i < pending.size(); ++i) pending[i] = i;
  for (std::int32_t pass = 1; !pending.empty(); ++pass) {
    std::size_t kept = 0;
    for (const std::uint32_t i : pending) {
      TGroupSum& group = sums[i];
      const TQv3DPoint unit = QvReduceToUnit(group.Sum);
      if (unit == group.Sum) continue;
      group.Sum = unit;
      if (group.Entries > pass) pending[kept++] = i;
    }
    pending.resize(kept);
  }
}

// One triangle per face in file order. A face of group 0 is flat: its unit face normal at
// every corner. Any other face takes, at each corner, its vertex's normal for its group.
std::vector<TQv3DTriangle> MakeTriangles(const TNamedObject& object) {
  const std::vector<std::uint8_t> groups = FaceGroups(object);
  const TGroupSlots slots = GroupSlots(object, groups);
  std::vector<TGroupSum> sums = SumGroupNormals(object, groups, slots);
  NormaliseSums(sums);
  std::vector<TQv3DTriangle> triangles;
  triangles.reserve(groups.size());
  for (std::size_t f = 0; f < groups.size(); ++f) {
    const std::uint16_t* corner = object.Faces[f].Corner;
    TQv3DTriangle& triangle = triangles.emplace_back();
    const TQv3DPoint flat = groups[f] == 0 ? QvReduceToUnit(FaceNormal(object, f)) : TQv3DPoint{};
    for (int c = 0; c < 3; ++c) {
      const TQv3DPoint normal =
          groups[f] == 0 ? flat : sums[slots.Slot(corner[c], groups[f])].Sum;
      triangle.Corner[c] = {corner[c], normal};
    }
  }
  return triangles;
}

// ---- Main level ----------------------------------------------------------------------------

// Everything is computed before the mesh joins the world, so a failure leaves no part of it.
void AddMesh(TQv3DWorld& world, TNamedObject& object) {
  std::vector<TQv3DTriangle> triangles = MakeTriangles(object);
  auto* mesh = new TQv3DObject(&world);
  mesh->Color = world.InsertTemplate->Color;
  mesh->Name = std::move(object.Name);
  mesh->Vertices = std::move(object.Vertices);
  mesh->Triangles = std::move(triangles);
}

void ReadNamedObject(TChunkReader& reader, const TChunk& chunk, TQv3DWorld& world) {
  TNamedObject object;
  object.Name = ReadName(reader, chunk);
  ReadLevel(reader, chunk.End(), kObjectChunks, object);
  CheckFaces(object);
  AddMesh(world, object);
}

constexpr std::array<TChunkHandler<TQv3DWorld>, 2> kMainChunks{{
    {kEditorData, Enter<TQv3DWorld>},  // its sub-chunks are read at the main level
    {kNamedObject, ReadNamedObject},
}};

// A first chunk other than the main chunk means the file is no 3DS file: nothing is imported.
void ImportChunks(TQv3DWorld& world, TStream& stream) {
  TChunkReader reader(stream);
  Require(reader, kNoEnclosingEnd, kHeaderSize, "the first chunk header");
  const TChunk main = ReadHeader(reader);
  if (main.Id != Qv3DSMainChunk) return;
  CheckLength(main, kNoEnclosingEnd);
  ReadLevel(reader, main.End(), kMainChunks, world);
}

} // namespace

// The views show whatever was imported, also the objects before a failure; the file is
// closed first either way.
void TQv3DWorld::Import3DS(const std::string& fileName) {
  std::exception_ptr failure;
  {
    vcl::TFileStream file(fileName, vcl::fmOpenRead);
    try {
      ImportChunks(*this, file);
    } catch (...) {
      failure = std::current_exception();
    }
  }
  Update();
  if (failure) std::rethrow_exception(failure);
}

} // namespace qv3d
