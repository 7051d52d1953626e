// 3DS import: objects, names and exact positions; corner normals from smoothing groups against
// a plain reference; skipped chunks; files that are no 3DS files; and bad input (every fault
// of a table, every truncated prefix, a missing file), which keeps the objects before it.
#include "import3ds/chunk_writer.h"
#include "qv3d/test_viewer.h"

#include <qv3d/qv3d.h>

#include <rtl/exceptions.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <unistd.h>

using namespace qv3d;
using namespace test3ds;

namespace {

// Counts the entries of /proc/self/fd; whatever the iteration itself holds open is the same on
// every call, so only a difference between two counts taken around an import shows a descriptor
// left open.
int OpenDescriptors() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    ++count;
  return count;
}

// A world with one object already in it and a view that logs the world's Update calls.
class Import3DS : public ::testing::Test {
protected:
  // The directory name carries the process id and the test name, so tests running at the same time
  // never share a file; the object made here is index 0, which tests check is still first and
  // unchanged after an import.
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("qv_3ds_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    (new TQv3DObject(&world_))->Name = "existing";
    world_.AddView(&view_);
  }
  // Detaches the view before the members are destroyed and deletes every file Write left behind.
  void TearDown() override {
    world_.RemoveView(&view_);
    std::filesystem::remove_all(dir_);
  }

  // Always writes the same file with truncation, so each call in a loop replaces the previous
  // bytes; the stream is a temporary, closed and flushed at the end of the statement, before
  // Import3DS opens the path.
  std::string Write(const Bytes& bytes) {
    const std::string path = (dir_ / "in.3ds").string();
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
  }

  // Imports bytes; returns the EReadError message, empty when none was raised.
  std::string Import(const Bytes& bytes) {
    const std::string path = Write(bytes);
    // Cleared before each import so log_ holds only the Update calls of this one; exceptions other
    // than EReadError escape and fail the test.
    log_.clear();
    try {
      world_.Import3DS(path);
    } catch (const vcl::EReadError& e) {
      return e.what();
    }
    return {};
  }

  // The objects after the existing one.
  std::vector<TQv3DObject*> Imported() const {
    return {world_.Objects.begin() + 1, world_.Objects.end()};
  }

  std::filesystem::path dir_;
  // Declared before view_, so it is constructed before the viewer is given its address and
  // destroyed after it.
  std::vector<std::string> log_;
  TQv3DWorld world_{nullptr};
  // The viewer named "v" appends an entry per world call to log_, giving entries such as
  // "v.Update".
  TestViewer view_{"v", &log_, false};
};

// Every import, whether it succeeds, raises, or reads a file that is no 3DS file, must update the
// views exactly once.
const std::vector<std::string> kOneUpdate = {"v.Update"};

bool SameBytes(const std::vector<TQv3DPoint>& a, const std::vector<std::array<float, 3>>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * 12) == 0;
}

// ---- Objects, names, positions -------------------------------------------------------------

TEST_F(Import3DS, ObjectsAppendInFileOrderWithNamesAndPositionsAsStored) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Vertices include NaN, negative zero, a denormal and a value near the float maximum, so any
  // conversion or arithmetic on the way would alter some bit.
  const Mesh3DS box{"Box01",
                    {{1, 2, 3}, {0.1f, -0.0f, 1e-40f}, {nan, 3e38f, -7.25f}},
                    {{0, 1, 2}, {2, 1, 0}},
                    {}};
  // Sphere01 has one smoothing mask, Box01 none, so both paths through the importer are exercised.
  const Mesh3DS sphere{"Sphere01", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}, {1}};
  // Imported objects take their colour from the world's insert template, checked below for each
  // mesh.
  world_.InsertTemplate->Color = {0.25f, 0.5f, 0.75f};

  EXPECT_EQ(Import(File3DS({box, sphere})), "");
  // Two objects from one file still cause only one Update.
  EXPECT_EQ(log_, kOneUpdate);
  ASSERT_EQ(world_.GetObjectsCount(), 3);
  EXPECT_EQ(world_.GetObject(0)->Name, "existing");
  const Mesh3DS* expected[] = {&box, &sphere};
  for (int i = 0; i < 2; ++i) {
    const TQv3DObject& mesh = *Imported()[i];
    SCOPED_TRACE(mesh.Name);
    EXPECT_EQ(mesh.Name, expected[i]->name);
    EXPECT_TRUE(SameBytes(mesh.Vertices, expected[i]->vertices));
    ASSERT_EQ(mesh.Triangles.size(), expected[i]->faces.size());
    for (std::size_t f = 0; f < mesh.Triangles.size(); ++f)
      for (int c = 0; c < 3; ++c)
        EXPECT_EQ(mesh.Triangles[f].Corner[c].Index, expected[i]->faces[f][c]);
    EXPECT_EQ(mesh.Color, (TGLRGB{0.25f, 0.5f, 0.75f}));
    EXPECT_EQ(mesh.Translate, TQv3DPoint{});
    EXPECT_EQ(mesh.RotateAngle, TQv3DPoint{});
    EXPECT_TRUE(mesh.Style.Empty());
    // No placement, style or index tables are invented for an imported mesh.
    EXPECT_TRUE(mesh.CollapseMap.empty() && mesh.Permutation.empty());
  }
}

TEST_F(Import3DS, EverythingButMeshesIsSkipped) {
  ChunkWriter w;
  // A chunk at main level before the editor chunk; it and the master scale must be stepped over by
  // their lengths without creating anything.
  w.Begin(kMain).Begin(0x0002).U32(3).End();
  w.Begin(0x0100).F32(1).End();                                 // master scale, main level
  // A named object directly under the main chunk is still imported, and comes first since it
  // precedes the editor chunk in the file.
  w.Begin(kNamedObject).Name("Direct").Begin(kTriMesh);         // outside the editor chunk
  w.Begin(kVertexList).U16(1).F32(1).F32(2).F32(3).End();
  w.End().End();
  w.Begin(kEditor).Begin(0xAFFF).Begin(0xA000).Name("Red").End().End();  // material
  // Light and camera objects carry no mesh chunk, yet each still yields an object, with no
  // vertices and no triangles.
  w.Begin(kNamedObject).Name("Light01").Begin(0x4600).F32(1).F32(2).F32(3).End().End();
  w.Begin(kNamedObject).Name("Camera01").Begin(0x4700).Raw(32).End().End();
  w.Begin(kNamedObject).Name("Mesh").Begin(kTriMesh);
  w.Begin(kVertexList).U16(1).F32(9).F32(9).F32(9).End();       // replaced by the next list
  w.Begin(0x4140).U16(1).F32(0).F32(0).End();                   // texture coordinates
  w.Begin(kVertexList).U16(3).F32(0).F32(0).F32(0).F32(1).F32(0).F32(0).F32(0).F32(1).F32(0)
      .End();
  w.Begin(0x4160).Raw(48).End();                                // mesh matrix
  w.Begin(kFaceList).U16(1).U16(0).U16(1).U16(2).U16(0).End();
  w.End().End();
  // A named object with an empty name and no subchunks still becomes an object.
  w.Begin(kNamedObject).Name("").End();                         // nameless and empty
  // Closes the editor chunk, then adds a chunk with a nested child after it and closes the main
  // chunk; none of it may add an object.
  w.End().Begin(0xB000).Begin(0xB002).Raw(20).End().End().End();

  EXPECT_EQ(Import(w.bytes()), "");
  const std::vector<TQv3DObject*> meshes = Imported();
  ASSERT_EQ(meshes.size(), 5u);
  const char* names[] = {"Direct", "Light01", "Camera01", "Mesh", ""};
  const std::size_t vertexCounts[] = {1, 0, 0, 3, 0};
  const std::size_t triangleCounts[] = {0, 0, 0, 1, 0};
  for (std::size_t i = 0; i < meshes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(meshes[i]->Name, names[i]);
    EXPECT_EQ(meshes[i]->Vertices.size(), vertexCounts[i]);
    EXPECT_EQ(meshes[i]->Triangles.size(), triangleCounts[i]);
  }
  EXPECT_EQ(meshes[0]->Vertices[0], (TQv3DPoint{1, 2, 3}));
  EXPECT_EQ(meshes[3]->Vertices[1], (TQv3DPoint{1, 0, 0}));
  // The flat normal of (0,0,0), (1,0,0), (0,1,0): edges (1,0,0) and (0,1,0) give the cross product
  // (0,0,1), already of unit length.
  EXPECT_EQ(meshes[3]->Triangles[0].Corner[0].Normal, (TQv3DPoint{0, 0, 1}));
}

TEST_F(Import3DS, FileThatIsNoThreeDSFileAddsNothingAndStillUpdates) {
  // Each case starts with bytes other than the main chunk's id: text, a header of another format,
  // and a well-formed chunk of another id; none raises, none adds an object, and each still
  // updates the view once.
  const std::pair<const char*, Bytes> cases[] = {
      {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
      {"scene file header", Bytes{1, 0, 0, 0, 0, 0, 0, 0}},
      {"another first chunk", ChunkWriter().Header(0x4D4C, 6).bytes()},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Import(bytes), "");
    EXPECT_EQ(log_, kOneUpdate);
    EXPECT_EQ(world_.GetObjectsCount(), 1);
  }
}

// ---- Normals -------------------------------------------------------------------------------

// A cube of side 2 around the origin with shared corners: vertex v has X, Y, Z = -1 or 1 by
// its bits 0, 1, 2; faces 2s and 2s + 1 make side s, facing -Z, +Z, -Y, +Y, -X, +X.
Mesh3DS Cube(std::vector<std::uint32_t> masks) {
  // Face 0 is (0,2,1): corners (-1,-1,-1), (-1,1,-1), (1,-1,-1) give edges (0,2,0) and (2,0,0),
  // whose cross product (0,0,-4) points along -Z as side 0 requires.
  Mesh3DS cube{"Cube", {}, {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                            {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}},
               std::move(masks)};
  // For example v = 5 has bits 0 and 2 set, giving (1,-1,1).
  for (int v = 0; v < 8; ++v)
    cube.vertices.push_back({v & 1 ? 1.f : -1.f, v & 2 ? 1.f : -1.f, v & 4 ? 1.f : -1.f});
  return cube;
}

// The unit outward normal of side s, looked up as kSideNormals[f / 2] for face f.
const TQv3DPoint kSideNormals[6] = {{0, 0, -1}, {0, 0, 1}, {0, -1, 0},
                                    {0, 1, 0},  {-1, 0, 0}, {1, 0, 0}};

using Vec = std::array<double, 3>;

// Returns the cross product (b - a) x (c - a) in double without normalising it, so its length is
// twice the face's area and ReferenceNormal's sums weight faces by area.
Vec FaceNormalOf(const Mesh3DS& mesh, std::size_t f) {
  const auto& a = mesh.vertices[mesh.faces[f][0]];
  const auto& b = mesh.vertices[mesh.faces[f][1]];
  const auto& c = mesh.vertices[mesh.faces[f][2]];
  const Vec u{b[0] - a[0], b[1] - a[1], b[2] - a[2]}, w{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  return {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
}

// A face's group is one more than the lowest set bit of its mask: mask 6 has bits 1 and 2, so
// group 2, and 0x80000000 gives group 32; no masks at all, or mask 0, give group 0, the flat case.
int GroupOf(const Mesh3DS& mesh, std::size_t f) {
  if (mesh.masks.empty() || mesh.masks[f] == 0) return 0;
  return 1 + std::countr_zero(mesh.masks[f]);
}

// The corner normal by definition: flat for group 0, otherwise the unit sum of the normals of
// every face of the same group at that vertex, once per time the face uses the vertex.
Vec ReferenceNormal(const Mesh3DS& mesh, std::size_t f, int c) {
  Vec sum{};
  const int group = GroupOf(mesh, f);
  if (group == 0) {
    sum = FaceNormalOf(mesh, f);
  } else {
    // Walks every corner of every face, so a face that uses the vertex twice adds its normal
    // twice.
    for (std::size_t g = 0; g < mesh.faces.size(); ++g)
      for (const std::uint16_t index : mesh.faces[g])
        if (index == mesh.faces[f][c] && GroupOf(mesh, g) == group)
          for (int k = 0; k < 3; ++k) sum[k] += FaceNormalOf(mesh, g)[k];
  }
  // In the flat case the length is that of the face normal alone, so face 0's (0,0,-4) becomes
  // (0,0,-1).
  const double length = std::sqrt(sum[0] * sum[0] + sum[1] * sum[1] + sum[2] * sum[2]);
  return {sum[0] / length, sum[1] / length, sum[2] / length};
}

TEST_F(Import3DS, CornerNormalsFollowTheSmoothingGroups) {
  std::vector<std::uint32_t> oneGroup(12, 1);
  std::vector<std::uint32_t> sixGroups, maskZero = oneGroup, mask6 = oneGroup, bit31 = oneGroup;
  // Faces 2s and 2s + 1 get bit s, so each side forms its own group 1 to 6 and no corner smooths
  // across an edge.
  for (int f = 0; f < 12; ++f) sixGroups.push_back(1u << (f / 2));
  // Side 0 has mask 0 while every other side is in group 1, so its corners stay flat though every
  // neighbour rounds.
  maskZero[0] = maskZero[1] = 0;
  // Side 0 (mask 6) meets side 2 (group 2) and side 3 (group 3) but smooths with side 2 only.
  mask6[0] = mask6[1] = 6;
  mask6[4] = mask6[5] = 2;
  mask6[6] = mask6[7] = 4;
  // Sides 0 and 2 share group 32 and smooth only with each other; the others are in group 1.
  bit31[0] = bit31[1] = bit31[4] = bit31[5] = 0x80000000u;
  struct Case {
    const char* name;
    std::vector<std::uint32_t> masks;
    bool hardEdges;  // every corner carries exactly its side's normal
  };
  const Case cases[] = {
      {"no smoothing chunk: flat", {}, true},
      {"six groups: hard edges", sixGroups, true},
      {"one shared group: rounded", oneGroup, false},
      {"mask 0 stays flat among smooth neighbours", maskZero, false},
      {"mask 6 is group 2 only", mask6, false},
      {"bit 31 is group 32", bit31, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Mesh3DS cube = Cube(c.masks);
    // Clears the world, the object from SetUp included, so the cube is object 0.
    world_.Clear();
    ASSERT_EQ(Import(File3DS({cube})), "");
    const TQv3DObject& mesh = *world_.GetObject(0);
    ASSERT_EQ(mesh.Triangles.size(), 12u);
    for (std::size_t f = 0; f < 12; ++f)
      for (int k = 0; k < 3; ++k) {
        const TQv3DPoint& normal = mesh.Triangles[f].Corner[k].Normal;
        const Vec expected = ReferenceNormal(cube, f, k);
        EXPECT_NEAR(normal.X, expected[0], 1e-6) << "face " << f << " corner " << k;
        EXPECT_NEAR(normal.Y, expected[1], 1e-6) << "face " << f << " corner " << k;
        EXPECT_NEAR(normal.Z, expected[2], 1e-6) << "face " << f << " corner " << k;
        // For hard edges the normal must also equal the side normal exactly, not merely within
        // 1e-6.
        if (c.hardEdges) {
          EXPECT_EQ(normal, kSideNormals[f / 2]);
        }
      }
  }
  // The shared group really rounds: a corner normal has no zero component.
  EXPECT_NE(ReferenceNormal(Cube(oneGroup), 0, 0)[0], 0);
}

// ---- Bad input -----------------------------------------------------------------------------

std::string At(std::size_t offset) {
  // Formats the position part of every expected message, for example " at byte 22".
  return " at byte " + std::to_string(offset);
}

// Writes a faulty named object into w and returns the message its import must raise.
using FaultWriter = std::function<std::string(ChunkWriter&)>;

// A vertex list of three vertices with coordinates 0 to 8.
void Triangle(ChunkWriter& w) {
  w.Begin(kVertexList).U16(3);
  for (int i = 0; i < 9; ++i) w.F32(float(i));
  w.End();
}

// Each case writes a good cube, then a faulty object, then an object named After; the import must
// raise the case's message, update once, close the file and keep only the cube, so it stops at the
// fault.
TEST_F(Import3DS, FaultsRaiseNamingTheOffsetAndKeepTheObjectsBefore) {
  const std::pair<const char*, FaultWriter> cases[] = {
      {"face index at the vertex count",
       [](ChunkWriter& w) {
         w.Begin(kNamedObject).Name("Bad").Begin(kTriMesh);
         Triangle(w);
         // Face count 2; the first face 0,1,2 with flags 0 is valid, the second refers to index 3,
         // which equals the vertex count, so it is one past the last vertex.
         w.Begin(kFaceList).U16(2).U16(0).U16(1).U16(2).U16(0);
         const std::size_t second = w.Size();
         w.U16(2).U16(3).U16(0).U16(0).End().End().End();
         return "Face 1" + At(second) + " refers to vertex 3 of 3";
       }},
      {"fewer smoothing masks than faces",
       [](ChunkWriter& w) {
         w.Begin(kNamedObject).Name("Bad").Begin(kTriMesh);
         Triangle(w);
         w.Begin(kFaceList).U16(2).U16(0).U16(1).U16(2).U16(0).U16(2).U16(1).U16(0).U16(0);
         const std::size_t masks = w.Size();
         // The smoothing chunk is nested in the face list and holds one mask for two faces; its
         // offset is that of its header.
         w.Begin(kSmoothing).U32(1).End().End().End().End();
         return "Smoothing groups" + At(masks) + " hold 1 masks for 2 faces";
       }},
      {"chunk shorter than its header",
       [](ChunkWriter& w) {
         w.Begin(kNamedObject).Name("Bad");
         const std::size_t header = w.Size();
         // A header that claims 5 bytes, less than the 6 the header itself takes; End here closes
         // the named object, as Header opens nothing.
         w.Header(0x4110, 5).U8(0).End();
         return "Chunk 0x4110" + At(header) + " has length 5, less than its header";
       }},
      {"chunk reaching past its parent",
       [](ChunkWriter& w) {
         w.Begin(kNamedObject).Name("Bad");
         const std::size_t header = w.Size();
         // The chunk claims 9 bytes but only 2 data bytes follow, so the named object ends at
         // header + 8 while the chunk would end at header + 9.
         w.Header(0x4110, 9).U16(0).End();
         return "Chunk 0x4110" + At(header) + " ends" + At(header + 9) +
                ", past the end of its enclosing chunk" + At(header + 8);
       }},
      {"header crossing the end of its parent",
       [](ChunkWriter& w) {
         w.Begin(kNamedObject).Name("Bad");
         const std::size_t header = w.Size();
         // Only 3 bytes remain in the named object, an id and one more byte, where a header needs
         // 6.
         w.U16(0x4110).U8(0).End();
         return "chunk header" + At(header) + " needs 6 bytes, past the end of its chunk" +
                At(header + 3);
       }},
      {"vertex list longer than its chunk",
       [](ChunkWriter& w) {
         // A count of 2 vertices needs 24 bytes, but only 3 floats, 12 bytes, follow before the
         // chunk ends.
         w.Begin(kNamedObject).Name("Bad").Begin(kVertexList).U16(2);
         const std::size_t list = w.Size();
         w.F32(0).F32(0).F32(0).End().End();
         return "vertex list of 2 vertices" + At(list) + " needs 24 bytes, past the end of its "
                "chunk" + At(list + 12);
       }},
      {"face list without its count",
       [](ChunkWriter& w) {
         w.Begin(kNamedObject).Name("Bad").Begin(kFaceList);
         const std::size_t count = w.Size();
         // The face list chunk is empty, so its count would start exactly where the chunk ends.
         w.End().End();
         return "face count" + At(count) + " needs 2 bytes, past the end of its chunk" +
                At(count);
       }},
      {"name without its terminating zero",
       [](ChunkWriter& w) {
         w.Begin(kNamedObject);
         const std::size_t name = w.Size();
         // The name runs to the chunk's end, 3 bytes on, with no zero byte.
         w.U8('B').U8('a').U8('d').End();
         return "Name" + At(name) + " has no terminating zero before the end of its chunk" +
                At(name + 3);
       }},
  };
  for (const auto& [name, writeFault] : cases) {
    SCOPED_TRACE(name);
    ChunkWriter w;
    w.Begin(kMain).Begin(kEditor);
    WriteNamedObject(w, Cube({}));
    const std::string message = writeFault(w);
    w.Begin(kNamedObject).Name("After").End().End().End();
    world_.Clear();
    // Taken after Clear and before the import, so an error path that leaves the file open shows as
    // one descriptor more.
    const int descriptors = OpenDescriptors();
    EXPECT_EQ(Import(w.bytes()), message);
    EXPECT_EQ(log_, kOneUpdate);
    EXPECT_EQ(OpenDescriptors(), descriptors);
    ASSERT_EQ(world_.GetObjectsCount(), 1);
    EXPECT_EQ(world_.GetObject(0)->Name, "Cube");
  }
}

TEST_F(Import3DS, TinyFilesClaimingHugeListsOrChunksRaiseAtTheFileEnd) {
  // Lengths near 4 GiB in a 22-byte file: main header 0 to 6, named object header 6 to 12, "A" and
  // its zero 12 to 14, list header 14 to 20, count 20 to 22, so the list starts where the file
  // ends and the error reports the real end, not the claimed lengths.
  const Bytes vertices = ChunkWriter().Header(kMain, 0xFFFFFFF0).Header(kNamedObject, 0xFFFFFF00)
                             .Name("A").Header(kVertexList, 0xFFFFF000).U16(65535).bytes();
  const Bytes skipped = ChunkWriter().Header(kMain, 0xFFFFFFFF).Header(0xB000, 0xFFFFFFF0)
                            .bytes();
  const std::pair<Bytes, std::string> cases[] = {
      {vertices, "3DS file ends at byte 22 inside vertex list of 65535 vertices at byte 22"},
      {skipped, "3DS file ends at byte 12 inside chunk 0xB000 at byte 6"},
      {ChunkWriter().U16(kMain).U8(0).bytes(),
       "3DS file ends at byte 3 inside the first chunk header at byte 0"},
      {ChunkWriter().Header(kMain, 3).bytes(),
       "Chunk 0x4D4D at byte 0 has length 3, less than its header"},
  };
  for (const auto& [bytes, message] : cases) {
    SCOPED_TRACE(message);
    EXPECT_EQ(Import(bytes), message);
    EXPECT_EQ(world_.GetObjectsCount(), 1);
  }
}

TEST_F(Import3DS, EveryTruncatedPrefixFailsAndKeepsTheObjectsBeforeTheCut) {
  // A cube with masks including 0 and 6, a cube without masks, and an object with no vertices or
  // faces.
  const Mesh3DS objects[] = {Cube({1, 1, 2, 2, 4, 4, 8, 8, 0, 0, 6, 6}), Cube({}),
                             {"Empty", {}, {}, {}}};
  std::vector<std::size_t> ends;  // where each named object's chunk ends
  ChunkWriter w;
  // A chunk before the editor chunk and another after it, so cuts land in skipped chunks too.
  w.Begin(kMain).Begin(0x0002).U32(3).End().Begin(kEditor);
  for (const Mesh3DS& object : objects) {
    WriteNamedObject(w, object);
    ends.push_back(w.Size());
  }
  w.End().Begin(0xB000).Raw(10).End().End();
  const Bytes file = w.bytes();

  // The whole file imports cleanly, so every failure below comes from the cut alone.
  EXPECT_EQ(Import(file), "");
  for (std::size_t length = 0; length < file.size(); ++length) {
    SCOPED_TRACE(length);
    world_.Clear();
    // Every shorter prefix, even the empty file, must raise, unlike the files of another format
    // above.
    EXPECT_NE(Import(Bytes(file.begin(), file.begin() + std::ptrdiff_t(length))), "");
    EXPECT_EQ(log_, kOneUpdate);
    // An object is kept exactly when its chunk ends at or before the cut; a cut at ends[0] keeps
    // the first cube and nothing more.
    const auto complete = std::count_if(ends.begin(), ends.end(),
                                        [&](std::size_t end) { return end <= length; });
    EXPECT_EQ(world_.GetObjectsCount(), complete);
  }
}

TEST_F(Import3DS, MissingFileRaisesOpenErrorAndChangesNothing) {
  const int descriptors = OpenDescriptors();
  log_.clear();
  // A missing file raises the open error, not a read error, before any view is updated or any
  // object added.
  EXPECT_THROW(world_.Import3DS((dir_ / "missing.3ds").string()), vcl::EFOpenError);
  EXPECT_TRUE(log_.empty());
  EXPECT_EQ(world_.GetObjectsCount(), 1);
  EXPECT_EQ(OpenDescriptors(), descriptors);
}

} // namespace
