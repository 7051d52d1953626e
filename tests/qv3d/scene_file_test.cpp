// Scene files: the exact bytes of records and scenes, every option combination read back,
// the old record versions, the writer options a load leaves, the placement record, files,
// stale reduction tables dropped, and bad input (truncation, impossible counts and indices,
// corrupt zlib data).
#include <qv3d/qv3d.h>

#include <rtl/exceptions.h>
#include <rtl/memory_stream.h>

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

using namespace qv3d;
using Bytes = std::vector<unsigned char>;

namespace {

// Little-endian byte strings, built field by field.
class ByteWriter {
public:
  // Each appender returns the writer, so a record's fields chain in file order.
  ByteWriter& U8(std::uint8_t v) { bytes_.push_back(v); return *this; }
  ByteWriter& I32(std::int32_t v) {
    // Least significant byte first; going through uint32 keeps the shifts defined for negative
    // values, so -1 gives FF FF FF FF.
    for (int i = 0; i < 4; ++i) bytes_.push_back(std::uint8_t(std::uint32_t(v) >> (8 * i)));
    return *this;
  }
  ByteWriter& F32(float v) {
    // The float's bit pattern is copied unchanged and then written like an integer.
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    return I32(std::int32_t(bits));
  }
  ByteWriter& Point(float x, float y, float z) { return F32(x).F32(y).F32(z); }
  ByteWriter& Raw(const Bytes& more) {
    bytes_.insert(bytes_.end(), more.begin(), more.end());
    return *this;
  }
  // Translate and RotateAngle zero, colour (1, 1, 1), no style.
  ByteWriter& DefaultPlacement() { return Point(0, 0, 0).Point(0, 0, 0).Point(1, 1, 1).U8(0); }
  const Bytes& bytes() const { return bytes_; }

private:
  Bytes bytes_;
};

Bytes Contents(vcl::TMemoryStream& stream) {
  // Copies the whole stream, whatever its current position.
  return Bytes(stream.Memory(), stream.Memory() + stream.Size());
}

vcl::TMemoryStream StreamOf(const Bytes& bytes) {
  vcl::TMemoryStream stream;
  stream.WriteBuffer(bytes.data(), std::int64_t(bytes.size()));
  // Rewound, so a reader starts at the first byte.
  stream.SetPosition(0);
  return stream;
}

Bytes Scene(const std::vector<Bytes>& records) {
  ByteWriter w;
  // A scene holds version 1 and the record count, each as four little-endian bytes, followed by
  // the records back to back.
  w.I32(1).I32(std::int32_t(records.size()));
  for (const Bytes& r : records) w.Raw(r);
  return w.bytes();
}

Bytes ZlibCompress(const Bytes& input) {
  // compressBound gives a size that compress2 can always fill; compress2 writes back the length it
  // used, and the buffer is trimmed to it.
  uLongf size = compressBound(input.size());
  Bytes out(size);
  EXPECT_EQ(compress2(out.data(), &size, input.data(), input.size(), Z_DEFAULT_COMPRESSION), Z_OK);
  out.resize(size);
  return out;
}

void SetOptions(TQv3DWorld& world, bool compressed, bool normals, bool tables) {
  // The fields are, in order, Compressed, SaveNormals and SaveReductionTable, which are bits 0, 1
  // and 2 of a record's flag word.
  world.IOParams = {compressed, normals, tables};
}

Bytes SaveWorld(TQv3DWorld& world) {
  vcl::TMemoryStream stream;
  world.SaveToStreamQVV(stream);
  return Contents(stream);
}

// Saves source and reads it into target; the reader must stop exactly at the stream's end.
void SaveAndLoad(TQv3DWorld& source, TQv3DWorld& target) {
  vcl::TMemoryStream stream = StreamOf(SaveWorld(source));
  target.LoadFromStreamQVV(stream);
  EXPECT_EQ(stream.Position(), stream.Size());
}

Bytes SaveMesh(const TQv3DObject& mesh) {
  vcl::TMemoryStream stream;
  // The record uses the IOParams of the world the mesh was made in.
  mesh.SaveToStream(stream);
  return Contents(stream);
}

// A tetrahedron with every stored field set, normals that smoothing would not give, and a
// valid reduction table.
void FillTetrahedron(TQv3DObject& mesh) {
  mesh.Name = "tetra";
  mesh.Vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const std::int32_t faces[4][3] = {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}};
  for (const auto& f : faces) {
    TQv3DTriangle t;
    // Corner c gets the normal (c, 0.5, -1), which no face of this shape produces, so a test can
    // see whether stored normals were kept or rebuilt.
    for (int c = 0; c < 3; ++c) t.Corner[c] = {f[c], {float(c), 0.5f, -1}};
    mesh.Triangles.push_back(t);
  }
  // Both tables fit four vertices: the permutation is a reversal, and each collapse map entry
  // after the first names a lower vertex.
  mesh.Permutation = {3, 2, 1, 0};
  mesh.CollapseMap = {0, 0, 1, 1};
  mesh.Translate = {1, 2, 3};
  mesh.RotateAngle = {10, 20, 30};
  mesh.Color = {0.25f, 0.5f, 0.75f};
  // A load sets this to (1,1,1) whatever was saved, so ExpectSameRecord leaves it out.
  mesh.SelectionColor = {0, 0, 0};
  mesh.Style = {qvsFixed, qvsHide};
}

// A wavy grid of side x side vertices, large enough that the reader assembles its
// index-only triangles on a second thread, with a triangle on one point (its marker normals
// must not survive an index-only record: it has no normals of its own there) and one on a line.
void FillLargeGrid(TQv3DObject& mesh) {
  // 200 x 200 gives 40000 vertices and 199 * 199 * 2 = 79202 triangles, before the two collapsed
  // ones are added.
  constexpr int side = 200;
  mesh.Name = "grid";
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      mesh.Vertices.push_back({x * 0.01f, y * 0.01f, float(std::sin(x * 0.1) * std::cos(y * 0.07))});
  for (int y = 0; y + 1 < side; ++y)
    for (int x = 0; x + 1 < side; ++x) {
      // a and b lie on row y, c and d on row y+1; each cell becomes the triangles a,b,d and a,d,c.
      const std::int32_t a = y * side + x, b = a + 1, c = a + side, d = c + 1;
      const std::int32_t quad[2][3] = {{a, b, d}, {a, d, c}};
      for (const auto& corners : quad) {
        TQv3DTriangle t;
        for (int i = 0; i < 3; ++i) t.Corner[i] = {corners[i], {7, 8, 9}};
        mesh.Triangles.push_back(t);
      }
    }
  TQv3DTriangle onAPoint, onALine;
  for (int i = 0; i < 3; ++i) {
    onAPoint.Corner[i] = {5, {7, 8, 9}};
    // The corners are 6, 6 and 9: two are equal, so the triangle lies on a line.
    onALine.Corner[i] = {i == 2 ? 9 : 6, {7, 8, 9}};
  }
  // Placed at index 30000, among the grid triangles, where the loading test later looks for the
  // point triangle.
  mesh.Triangles.insert(mesh.Triangles.begin() + 30000, {onAPoint, onALine});
  mesh.Permutation.resize(mesh.Vertices.size());
  mesh.CollapseMap.resize(mesh.Vertices.size());
  for (std::size_t i = 0; i < mesh.Vertices.size(); ++i) {
    mesh.Permutation[i] = std::int32_t(mesh.Vertices.size() - 1 - i);
    // Entry i names vertex i/2, which is below i for every i after 0.
    mesh.CollapseMap[i] = std::int32_t(i / 2);
  }
}

bool IsEmpty(const TQv3DObject& mesh) {
  // The placement fields are not checked.
  return mesh.Name.empty() && mesh.Vertices.empty() && mesh.Triangles.empty() &&
         mesh.CollapseMap.empty() && mesh.Permutation.empty();
}

bool SameTriangles(const std::vector<TQv3DTriangle>& a, const std::vector<TQv3DTriangle>& b) {
  // Compared as bytes rather than with ==, so normals must match bit for bit.
  return a.size() == b.size() &&
         std::memcmp(a.data(), b.data(), a.size() * sizeof(TQv3DTriangle)) == 0;
}

// Every field a record stores, compared byte for byte.
void ExpectSameRecord(const TQv3DObject& actual, const TQv3DObject& expected) {
  EXPECT_EQ(actual.Name, expected.Name);
  EXPECT_EQ(actual.Vertices, expected.Vertices);
  EXPECT_TRUE(SameTriangles(actual.Triangles, expected.Triangles));
  EXPECT_EQ(actual.CollapseMap, expected.CollapseMap);
  EXPECT_EQ(actual.Permutation, expected.Permutation);
  EXPECT_EQ(actual.Translate, expected.Translate);
  EXPECT_EQ(actual.RotateAngle, expected.RotateAngle);
  EXPECT_EQ(actual.Color, expected.Color);
  EXPECT_EQ(actual.Style, expected.Style);
}

// ---- Exact bytes ---------------------------------------------------------------------------

TEST(SceneFile, EmptyWorldIsEightBytes) {
  TQv3DWorld world(nullptr);
  EXPECT_EQ(SaveWorld(world), (Bytes{1, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(SceneFile, EmptyMeshRecordsHaveTheirExactBytes) {
  struct Case {
    const char* name;
    bool tables;
    Bytes expected;
  };
  // A record is a version byte 2, the flag word, the name length, the vertex and triangle counts,
  // the two table lengths only when bit 2 is set, and then 37 placement bytes: 1 + 4 + 4 + 4 + 4 +
  // 37 = 54, or 62 with the tables.
  const Case cases[] = {
      {"all options off", false,
       ByteWriter().U8(2).I32(0).I32(0).I32(0).I32(0).DefaultPlacement().bytes()},
      {"only the reduction table", true,
       ByteWriter().U8(2).I32(4).I32(0).I32(0).I32(0).I32(0).I32(0).DefaultPlacement().bytes()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TQv3DWorld world(nullptr);
    SetOptions(world, false, false, c.tables);
    // A mesh made with the world as its parent joins that world and saves with its options.
    const Bytes record = SaveMesh(*new TQv3DObject(&world));
    EXPECT_EQ(record, c.expected);
    EXPECT_EQ(record.size(), c.tables ? 62u : 54u);
  }
}

TEST(SceneFile, DefaultOptionsWriteZlibsOwnDefaultLevelBody) {
  TQv3DWorld world(nullptr);
  FillTetrahedron(*new TQv3DObject(&world));
  // Plain, but otherwise like the default options: flag word 4.
  SetOptions(world, false, false, true);
  const Bytes plain = SaveMesh(*world.GetObject(0));
  // Value-initialised options; the header check below shows they write flag word 5, meaning
  // compressed with the reduction table and no normals.
  world.IOParams = {};
  const Bytes compressed = SaveMesh(*world.GetObject(0));

  EXPECT_EQ(Bytes(compressed.begin(), compressed.begin() + 5), (Bytes{2, 5, 0, 0, 0}));
  // The five header bytes stay plain; the body after them is exactly what compress2 at zlib's
  // default level makes of the plain body.
  EXPECT_EQ(Bytes(compressed.begin() + 5, compressed.end()),
            ZlibCompress(Bytes(plain.begin() + 5, plain.end())));
  // 0x78 0x9C is the zlib header for the default compression level.
  EXPECT_EQ(compressed[5], 0x78);
  EXPECT_EQ(compressed[6], 0x9C);
}

TEST(SceneFile, CompressedBodyInflatesWithPythonsZlib) {
  // An independent inflater checks that the body is a single complete zlib stream with nothing
  // after it; the test is skipped where python3 is missing.
  if (std::system("command -v python3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
  TQv3DWorld world(nullptr);
  FillTetrahedron(*new TQv3DObject(&world));
  SetOptions(world, false, true, true);
  const Bytes plain = SaveMesh(*world.GetObject(0));
  SetOptions(world, true, true, true);
  const Bytes compressed = SaveMesh(*world.GetObject(0));

  const auto dir = std::filesystem::temp_directory_path();
  // The process id in the file names keeps runs that happen at the same time apart.
  const auto in = dir / ("qv_body_" + std::to_string(::getpid()) + ".z");
  const auto out = dir / ("qv_body_" + std::to_string(::getpid()) + ".raw");
  std::ofstream(in, std::ios::binary)
      .write(reinterpret_cast<const char*>(compressed.data() + 5),
             std::streamsize(compressed.size() - 5));
  const std::string command =
      "python3 -c \"import sys, zlib; d = zlib.decompressobj(); "
      "data = d.decompress(open(sys.argv[1], 'rb').read()); "
      "assert d.eof and not d.unused_data; open(sys.argv[2], 'wb').write(data)\" " +
      in.string() + " " + out.string();
  // The assert in the script makes python3 exit with a nonzero status on missing or trailing data.
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream result(out, std::ios::binary);
  const Bytes inflated((std::istreambuf_iterator<char>(result)), std::istreambuf_iterator<char>());
  EXPECT_EQ(inflated, Bytes(plain.begin() + 5, plain.end()));
  std::filesystem::remove(in);
  std::filesystem::remove(out);
}

// ---- Reading back --------------------------------------------------------------------------

TEST(SceneFile, EveryOptionCombinationReadsBack) {
  for (int options = 0; options < 8; ++options) {
    // Bit 0 is compressed, bit 1 normals and bit 2 tables, the same bits as in the flag word.
    const bool compressed = options & 1, normals = options & 2, tables = options & 4;
    SCOPED_TRACE(options);
    TQv3DWorld source(nullptr);
    FillTetrahedron(*new TQv3DObject(&source));
    SetOptions(source, compressed, normals, tables);
    vcl::TMemoryStream stream = StreamOf(SaveWorld(source));
    // Byte 9 is the low byte of the flag word, after the 8-byte scene header and the record's
    // version byte.
    EXPECT_EQ(Contents(stream)[8 + 1], options);  // the flag word

    TQv3DWorld target(nullptr);
    // The target starts with the opposite options, so the checks below show what loading changes.
    SetOptions(target, !compressed, !normals, !tables);
    target.LoadFromStreamQVV(stream);
    EXPECT_EQ(stream.Position(), stream.Size());
    ASSERT_EQ(target.GetObjectsCount(), 1);
    const TQv3DObject& loaded = *target.GetObject(0);

    TQv3DObject expected(nullptr);
    expected.Assign(*source.GetObject(0));
    // A record without normals gets what BuildNormals gives.
    if (!normals) expected.BuildNormals();
    // Without bit 2, both tables load empty.
    if (!tables) expected.CollapseMap = expected.Permutation = {};
    ExpectSameRecord(loaded, expected);
    EXPECT_EQ(loaded.SelectionColor, (TGLRGB{1, 1, 1}));
    EXPECT_EQ(target.IOParams.Compressed, compressed);
    EXPECT_EQ(target.IOParams.SaveNormals, normals);
    // Loading sets Compressed and SaveNormals from the record but leaves SaveReductionTable as it
    // was.
    EXPECT_EQ(target.IOParams.SaveReductionTable, !tables);  // never changed by reading
  }
}

TEST(SceneFile, ReductionTableOfTheLibraryReadsBack) {
  TQv3DWorld world(nullptr);
  TQv3DObject& mesh = *new TQv3DObject(&world);
  FillTetrahedron(mesh);
  // Tables that the library builds itself must pass the reader's checks and must not be dropped.
  mesh.BuildPolygonReductionTable();
  vcl::TMemoryStream stream = StreamOf(SaveWorld(world));
  TQv3DWorld target(nullptr);
  target.LoadFromStreamQVV(stream);
  ASSERT_EQ(target.GetObjectsCount(), 1);
  EXPECT_EQ(target.GetObject(0)->CollapseMap, mesh.CollapseMap);
  EXPECT_EQ(target.GetObject(0)->Permutation, mesh.Permutation);
}

TEST(SceneFile, LargeMeshWithoutNormalsGetsTheNormalsOfBuildNormalsBitForBit) {
  for (const bool compressed : {false, true}) {
    SCOPED_TRACE(compressed ? "compressed" : "plain");
    TQv3DWorld source(nullptr);
    FillLargeGrid(*new TQv3DObject(&source));
    FillTetrahedron(*new TQv3DObject(&source));  // the record after it still reads
    SetOptions(source, compressed, false, true);

    TQv3DWorld target(nullptr);
    SaveAndLoad(source, target);
    ASSERT_EQ(target.GetObjectsCount(), 2);
    TQv3DObject expected(nullptr);
    expected.Assign(*source.GetObject(0));
    // An index-only record carries no normals, so the point triangle starts from zeroed normals,
    // and BuildNormals does not write its corners.
    for (TQv3DCorner& corner : expected.Triangles[30000].Corner) corner.Normal = {};
    expected.BuildNormals();
    ExpectSameRecord(*target.GetObject(0), expected);
    EXPECT_EQ(target.GetObject(1)->Name, "tetra");
  }
}

TEST(SceneFile, RecordsInARowEachStartAfterThePrevious) {
  TQv3DWorld source(nullptr);
  for (int i = 0; i < 3; ++i) {
    TQv3DObject& mesh = *new TQv3DObject(&source);
    FillTetrahedron(mesh);
    mesh.Name = "mesh " + std::to_string(i);
  }
  // Two compressed records, then a plain one, then bytes that belong to someone else.
  vcl::TMemoryStream stream;
  // The records are written by hand here, so the scene header has to be written by hand too.
  vcl::WriteLE<std::int32_t>(stream, 1);
  vcl::WriteLE<std::int32_t>(stream, 3);
  source.GetObject(0)->SaveToStream(stream);
  source.GetObject(1)->SaveToStream(stream);
  SetOptions(source, false, true, true);
  source.GetObject(2)->SaveToStream(stream);
  // The trailing integer is not part of the scene; the reader must stop at this position.
  const std::int64_t end = stream.Position();
  vcl::WriteLE<std::int32_t>(stream, 0x12345678);
  stream.SetPosition(0);

  TQv3DWorld target(nullptr);
  target.LoadFromStreamQVV(stream);
  EXPECT_EQ(stream.Position(), end);
  ASSERT_EQ(target.GetObjectsCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(target.GetObject(i)->Name, "mesh " + std::to_string(i));
  // The last record decides the writer options, and the next save uses them.
  EXPECT_FALSE(target.IOParams.Compressed);
  EXPECT_TRUE(target.IOParams.SaveNormals);
  // Flag word 6 means normals and tables, not compressed.
  EXPECT_EQ(SaveMesh(*target.GetObject(0))[1], 6);
}

TEST(SceneFile, LoadingTwiceAppends) {
  TQv3DWorld source(nullptr);
  FillTetrahedron(*new TQv3DObject(&source));
  const Bytes scene = SaveWorld(source);
  TQv3DWorld target(nullptr);
  for (int i = 0; i < 2; ++i) {
    vcl::TMemoryStream stream = StreamOf(scene);
    target.LoadFromStreamQVV(stream);
  }
  // The second load adds its mesh after the first instead of clearing the world.
  EXPECT_EQ(target.GetObjectsCount(), 2);
}

TEST(SceneFile, OldRecordVersionsRead) {
  // Whole triangles of one corner-normal value each, so reading them is visible.
  ByteWriter wholeTriangle;
  // Each corner stores its index followed by the normal (0,0,7).
  for (int c = 0; c < 3; ++c) wholeTriangle.I32(c).Point(0, 0, 7);
  ByteWriter indexTriangle;
  indexTriangle.I32(0).I32(1).I32(2);
  const auto vertices = [](ByteWriter& w) -> ByteWriter& {
    return w.I32(3).Point(0, 0, 0).Point(1, 0, 0).Point(0, 1, 0);
  };
  const auto tables = [](ByteWriter& w) -> ByteWriter& {
    // A collapse map of length 3, {0,0,1}, then a permutation of length 3, {2,1,0}.
    return w.I32(3).I32(0).I32(0).I32(1).I32(3).I32(2).I32(1).I32(0);
  };
  ByteWriter v0, v1, v1Compressed, body;
  // Version 0 has no flag word: the name length follows the version byte directly, and its
  // triangles are stored whole.
  vertices(v0.U8(0).I32(2).U8('v').U8('0')).I32(1).Raw(wholeTriangle.bytes());
  tables(v0).DefaultPlacement();
  // Version 1 carries the tables even with bit 2 clear.
  vertices(v1.U8(1).I32(0).I32(2).U8('v').U8('1')).I32(1).Raw(indexTriangle.bytes());
  tables(v1).DefaultPlacement();
  // The body of the compressed version 1 record: everything that follows the flag word, with
  // index-only triangles.
  vertices(body.I32(0)).I32(1).Raw(indexTriangle.bytes());
  tables(body).DefaultPlacement();
  // Flag word 1 means compressed, with the tables bit clear.
  v1Compressed.U8(1).I32(1).Raw(ZlibCompress(body.bytes()));

  struct Case {
    const char* name;
    Bytes record;
    float normalZ;
    bool compressed, normals;
  };
  // Version 0 keeps its stored normal, z = 7; version 1 stores none, so the flat triangle in the
  // XY plane gets (0,0,1).
  const Case cases[] = {
      {"version 0", v0.bytes(), 7, false, true},
      {"version 1", v1.bytes(), 1, false, false},
      {"version 1 compressed", v1Compressed.bytes(), 1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vcl::TMemoryStream stream = StreamOf(Scene({c.record}));
    TQv3DWorld world(nullptr);
    // Starting from the opposite options shows that each read sets Compressed and SaveNormals.
    SetOptions(world, !c.compressed, !c.normals, false);
    world.LoadFromStreamQVV(stream);
    ASSERT_EQ(world.GetObjectsCount(), 1);
    const TQv3DObject& mesh = *world.GetObject(0);
    EXPECT_EQ(mesh.Vertices.size(), 3u);
    ASSERT_EQ(mesh.Triangles.size(), 1u);
    EXPECT_EQ(mesh.Triangles[0].Corner[2].Index, 2);
    EXPECT_EQ(mesh.Triangles[0].Corner[1].Normal, (TQv3DPoint{0, 0, c.normalZ}));
    EXPECT_EQ(mesh.CollapseMap, (TDynamicIntArray{0, 0, 1}));
    EXPECT_EQ(mesh.Permutation, (TDynamicIntArray{2, 1, 0}));
    EXPECT_EQ(world.IOParams.Compressed, c.compressed);
    EXPECT_EQ(world.IOParams.SaveNormals, c.normals);
    EXPECT_EQ(stream.Position(), stream.Size());
  }
}

TEST(SceneFile, UnknownRecordVersionLeavesAnEmptyMeshAndTheOptions) {
  const Bytes empty = ByteWriter().U8(2).I32(2).I32(0).I32(0).I32(0).DefaultPlacement().bytes();
  // The records {3} and {0xFF} are one byte each: an unknown version is read alone and leaves an
  // empty mesh; the record between them is a plain empty record with flags 2.
  vcl::TMemoryStream stream = StreamOf(Scene({{3}, empty, {0xFF}}));
  TQv3DWorld world(nullptr);
  SetOptions(world, true, false, true);
  world.LoadFromStreamQVV(stream);
  ASSERT_EQ(world.GetObjectsCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(IsEmpty(*world.GetObject(i)));
  // The last known record set them; the unknown one after it left them.
  EXPECT_FALSE(world.IOParams.Compressed);
  EXPECT_TRUE(world.IOParams.SaveNormals);
  // The unknown records used only their version byte, or the stream would not end exactly here.
  EXPECT_EQ(stream.Position(), stream.Size());
}

TEST(SceneFile, OtherSceneVersionIsIgnoredAfterFourBytes) {
  // Scene version 2, followed by a count and one byte.
  vcl::TMemoryStream stream = StreamOf(ByteWriter().I32(2).I32(1).U8(2).bytes());
  TQv3DWorld world(nullptr);
  world.LoadFromStreamQVV(stream);
  EXPECT_EQ(world.GetObjectsCount(), 0);
  // Only the version word is consumed.
  EXPECT_EQ(stream.Position(), 4);
}

// ---- Bad input -----------------------------------------------------------------------------

// Loads scene into a world that already holds one mesh; expects type E, a message naming the
// record and containing problem, the earlier mesh untouched and the failing one empty.
template <class E>
void ExpectRecordFailure(const Bytes& scene, const std::string& problem,
                         std::int32_t expectedMeshes) {
  TQv3DWorld world(nullptr);
  TQv3DObject& before = *new TQv3DObject(&world);
  FillTetrahedron(before);
  TQv3DObject reference(nullptr);
  reference.Assign(before);
  vcl::TMemoryStream stream = StreamOf(scene);
  try {
    world.LoadFromStreamQVV(stream);
    // Any other exception type escapes the catch and fails the test.
    ADD_FAILURE() << "no error";
  } catch (const E& e) {
    EXPECT_NE(e.Message().find(problem), std::string::npos) << e.Message();
  }
  // expectedMeshes counts the meshes the scene added, with the failing one last; 0 means the
  // failure came before any mesh was created.
  ASSERT_EQ(world.GetObjectsCount(), 1 + expectedMeshes);
  ExpectSameRecord(before, reference);
  if (expectedMeshes > 0) {
    EXPECT_TRUE(IsEmpty(*world.GetObject(expectedMeshes)));
  }
}

// An unnamed body with one vertex, to be continued by each case.
ByteWriter OneVertex() { return ByteWriter().I32(0).I32(1).Point(0, 0, 0); }

TEST(SceneFile, ImpossibleCountsAndIndicesRaiseReadErrors) {
  // Plain records with the reduction-table bit, after an empty one that reads fine.
  const auto record = [](const ByteWriter& body) {
    // Version 2 and flag word 4: plain, with the reduction tables.
    return ByteWriter().U8(2).I32(4).Raw(body.bytes()).bytes();
  };
  // Record 1 reads fine, so each failure is reported for record 2 of 2.
  const Bytes good = record(ByteWriter().I32(0).I32(0).I32(0).I32(0).I32(0).DefaultPlacement());
  struct Case {
    const char* name;
    ByteWriter body;
    const char* problem;
  };
  // 2147483647 vertices at 12 bytes per point need 25769803764 bytes, which are compared with the
  // 12 bytes left in the stream after the count.
  const Case cases[] = {
      {"negative name length", ByteWriter().I32(-1), "name length -1 is negative"},
      {"name longer than the input", ByteWriter().I32(1000), "name length 1000 needs"},
      {"negative vertex count", ByteWriter().I32(0).I32(-5), "vertex count -5 is negative"},
      {"vertex count beyond the input", ByteWriter().I32(0).I32(0x7FFFFFFF).Point(0, 0, 0),
       "vertex count 2147483647 needs 25769803764 bytes, more than the 12 that can follow"},
      {"triangle count beyond the input", OneVertex().I32(100).I32(0).I32(0).I32(0),
       "triangle count 100 needs"},
      {"corner index past the vertices",
       OneVertex().I32(1).I32(0).I32(0).I32(1).I32(0).I32(0).DefaultPlacement(),
       "triangle 0 corner 2 refers to vertex 1 of 1"},
      {"negative corner index",
       OneVertex().I32(1).I32(-1).I32(0).I32(0).I32(0).I32(0).DefaultPlacement(),
       "triangle 0 corner 0 refers to vertex -1 of 1"},
      {"negative table length", ByteWriter().I32(0).I32(0).I32(0).I32(-3),
       "collapse map length -3 is negative"},
      {"table length beyond the input", OneVertex().I32(0).I32(1).I32(0).I32(50).I32(0),
       "permutation length 50 needs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRecordFailure<vcl::EReadError>(Scene({good, record(c.body)}),
                                         std::string("Mesh record 2 of 2: ") + c.problem, 2);
  }
}

// Older software saved tables that no longer described the vertices; such a scene must still
// open, with the tables dropped and every other field as stored.
TEST(SceneFile, RecordWithStaleReductionTablesLoadsWithoutThem) {
  struct Case {
    const char* name;
    TDynamicIntArray collapseMap, permutation;
  };
  // The tetrahedron has four vertices; its fitting tables are {0, 0, 1, 1} and {3, 2, 1, 0}.
  const Case cases[] = {
      {"tables of an older vertex count", {0, 0, 1}, {2, 1, 0}},
      {"tables longer than the vertices", {0, 0, 1, 1, 2}, {4, 3, 2, 1, 0}},
      {"only a collapse map", {0, 0, 1, 1}, {}},
      {"permutation entry past the vertices", {0, 0, 1, 1}, {3, 2, 1, 4}},
      {"negative permutation entry", {0, 0, 1, 1}, {3, 2, -1, 0}},
      {"collapse map pointing upward", {0, 0, 3, 1}, {3, 2, 1, 0}},
      {"collapse map entry pointing to itself", {0, 1, 1, 1}, {3, 2, 1, 0}},
      {"negative collapse map entry", {0, -1, 1, 1}, {3, 2, 1, 0}},
  };
  // Each stale record is followed by a good one, so the reader must still consume the stale
  // tables' bytes to find where the next record starts.
  for (const Case& c : cases)
    for (const bool compressed : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (compressed ? ", compressed" : ", plain"));
      TQv3DWorld source(nullptr);
      TQv3DObject& stale = *new TQv3DObject(&source);
      FillTetrahedron(stale);
      stale.CollapseMap = c.collapseMap;
      stale.Permutation = c.permutation;
      FillTetrahedron(*new TQv3DObject(&source));  // the record after it still reads
      SetOptions(source, compressed, true, true);

      TQv3DWorld target(nullptr);
      SaveAndLoad(source, target);
      ASSERT_EQ(target.GetObjectsCount(), 2);
      TQv3DObject expected(nullptr);
      expected.Assign(stale);
      // The expected mesh is the stale one with both tables empty and every other field as stored.
      expected.CollapseMap = expected.Permutation = {};
      ExpectSameRecord(*target.GetObject(0), expected);
      ExpectSameRecord(*target.GetObject(1), *source.GetObject(1));
      EXPECT_EQ(target.IOParams.Compressed, compressed);
      EXPECT_TRUE(target.IOParams.SaveNormals);
    }
}

// The same faults in a mesh whose triangles are assembled on a second thread: the error is
// the one a sequential reader meets first, and nothing of the mesh is left.
TEST(SceneFile, FaultsInALargeMeshWithoutNormalsRaiseReadErrors) {
  TQv3DWorld source(nullptr);
  TQv3DObject& grid = *new TQv3DObject(&source);
  FillLargeGrid(grid);
  SetOptions(source, false, false, true);
  const Bytes record = SaveMesh(grid);
  const std::size_t vertexCount = grid.Vertices.size(), triangleCount = grid.Triangles.size();
  // Offset of triangle 0's first index: the 5-byte header, the name length and the name, the
  // vertex count and 12 bytes per vertex, then the triangle count.
  const std::size_t firstIndex = 5 + 4 + grid.Name.size() + 4 + 12 * vertexCount + 4;
  // Each triangle is three 4-byte indices, so the collapse map length starts here.
  const std::size_t tables = firstIndex + 12 * triangleCount;

  Bytes lastIndexOutside = record;
  // This is the last triangle's corner 2; its stored value is below 65536, so only the low two
  // bytes need changing, and 40000 = vertexCount is one past the last vertex.
  const std::size_t lastIndex = tables - 4;
  lastIndexOutside[lastIndex] = std::uint8_t(vertexCount);
  lastIndexOutside[lastIndex + 1] = std::uint8_t(vertexCount >> 8);
  Bytes twoIndicesOutside = lastIndexOutside;
  // Bytes 4..7 of a triangle hold corner 1, and byte 7 is its most significant; the reader must
  // report this earlier fault, not the one in the last triangle.
  twoIndicesOutside[firstIndex + 12 * 70000 + 7] = 0x80;  // triangle 70000, corner 1: negative
  // A complete zlib stream of a body that ends early: the counts fit what can inflate, the
  // reads then run short.
  const auto compressedUpTo = [&](std::size_t end) {
    return ByteWriter()
        .U8(2)
        .I32(5)
        .Raw(ZlibCompress(Bytes(record.begin() + 5, record.begin() + std::ptrdiff_t(end))))
        .bytes();
  };

  struct Case {
    const char* name;
    Bytes record;
    std::string problem;
  };
  // Cutting at tables + 8 keeps the collapse map length and one entry.
  const Case cases[] = {
      {"last corner index past the vertices", lastIndexOutside,
       "triangle " + std::to_string(triangleCount - 1) + " corner 2 refers to vertex " +
           std::to_string(vertexCount) + " of " + std::to_string(vertexCount)},
      {"the first of two bad indices is named", twoIndicesOutside,
       "triangle 70000 corner 1 refers to vertex -"},
      {"cut short inside the triangles", compressedUpTo(firstIndex + 12 * 50000),
       "Stream read error"},
      {"cut short inside the tables", compressedUpTo(tables + 8), "Stream read error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRecordFailure<vcl::EReadError>(Scene({c.record}), "Mesh record 1 of 1: " + c.problem, 1);
  }
}

TEST(SceneFile, ImpossibleMeshCountsRaiseBeforeAnyMesh) {
  // A negative count fails before any mesh is created.
  ExpectRecordFailure<vcl::EReadError>(ByteWriter().I32(1).I32(-1).bytes(),
                                       "Mesh count -1 is negative", 0);
  // Five records need at least one byte each, and only two bytes follow the count.
  ExpectRecordFailure<vcl::EReadError>(ByteWriter().I32(1).I32(5).U8(3).U8(3).bytes(),
                                       "Mesh count 5 is more than the 2 bytes", 0);
}

TEST(SceneFile, BadCompressedBodiesRaise) {
  const Bytes body = ByteWriter().I32(0).I32(0).I32(0).I32(0).I32(0).DefaultPlacement().bytes();
  Bytes corrupt = ZlibCompress(body);
  // Flipping a bit in the last byte spoils the checksum at the end of the zlib stream.
  corrupt.back() ^= 1;
  Bytes longer = body;
  // One extra byte after the placement.
  longer.push_back(0);
  // A hundred-odd bytes that claim two billion vertices must be refused before allocating.
  const Bytes huge = ByteWriter().I32(0).I32(0x7FFFFFFF).Raw(Bytes(80, 0)).bytes();
  // One byte short of the placement.
  const Bytes shortBody(body.begin(), body.end() - 1);

  struct Case {
    const char* name;
    Bytes compressed;
    bool zlibError;
    const char* problem;
  };
  const Case cases[] = {
      {"checksum", corrupt, true, "incorrect data check"},
      {"not zlib at all", body, true, "unknown compression method"},
      {"body longer than the record", ZlibCompress(longer), false,
       "compressed body continues after the end of the record"},
      {"body shorter than the record", ZlibCompress(shortBody), false, "Stream read error"},
      {"count beyond what can inflate", ZlibCompress(huge), false, "vertex count 2147483647 needs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes scene = Scene({ByteWriter().U8(2).I32(5).Raw(c.compressed).bytes()});
    const std::string message = std::string("Mesh record 1 of 1: ") + c.problem;
    // Faults that zlib itself reports raise EDecompressionError; faults found in the inflated body
    // raise EReadError.
    if (c.zlibError)
      ExpectRecordFailure<vcl::EDecompressionError>(scene, message, 1);
    else
      ExpectRecordFailure<vcl::EReadError>(scene, message, 1);
  }
}

TEST(SceneFile, EveryTruncatedPrefixFailsAndKeepsWhatWasRead) {
  TQv3DWorld source(nullptr);
  // Compressed, Normals, Tables of each record: every body form and flag bit appears.
  const bool forms[][3] = {
      {true, false, true}, {false, true, true}, {false, false, false}, {true, true, false}};
  // The scene header is written by hand and the four records are appended, each with its own
  // options.
  vcl::TMemoryStream full;
  vcl::WriteLE<std::int32_t>(full, 1);
  vcl::WriteLE<std::int32_t>(full, 4);
  for (const auto& form : forms) {
    TQv3DObject& mesh = *new TQv3DObject(&source);
    FillTetrahedron(mesh);
    SetOptions(source, form[0], form[1], form[2]);
    mesh.SaveToStream(full);
  }
  const Bytes scene = Contents(full);

  TQv3DWorld world(nullptr);
  // Every length short of the whole scene, starting from 0, must fail.
  for (std::size_t length = 0; length < scene.size(); ++length) {
    SCOPED_TRACE(length);
    vcl::TMemoryStream stream =
        StreamOf(Bytes(scene.begin(), scene.begin() + std::ptrdiff_t(length)));
    // Clear empties the world between lengths, since loading appends.
    world.Clear();
    bool failed = false;
    try {
      world.LoadFromStreamQVV(stream);
    } catch (const vcl::EReadError&) {
      failed = true;
    } catch (const vcl::EDecompressionError&) {
      failed = true;
    }
    EXPECT_TRUE(failed);
    const std::int32_t loaded = world.GetObjectsCount();
    // Meshes before the cut are read in full; the last one, where the cut falls, is left empty.
    for (std::int32_t i = 0; i + 1 < loaded; ++i) EXPECT_EQ(world.GetObject(i)->Name, "tetra");
    if (loaded > 0) {
      EXPECT_TRUE(IsEmpty(*world.GetObject(loaded - 1)));
    }
  }
}

// ---- Placement record ----------------------------------------------------------------------

TEST(SceneFile, StateRecordIs25BytesAndReadsBack) {
  TQv3DObject mesh(nullptr);
  mesh.Translate = {1, 2, 3};
  mesh.RotateAngle = {4, 5, 6};
  vcl::TMemoryStream stream;
  mesh.SaveStateToStream(stream);
  // Version byte 0, then Translate and RotateAngle, 25 bytes in all, without the colour and style
  // that a mesh record's placement has.
  EXPECT_EQ(Contents(stream), ByteWriter().U8(0).Point(1, 2, 3).Point(4, 5, 6).bytes());

  TQv3DObject target(nullptr);
  stream.SetPosition(0);
  target.LoadStateFromStream(stream);
  EXPECT_EQ(target.Translate, mesh.Translate);
  EXPECT_EQ(target.RotateAngle, mesh.RotateAngle);
}

TEST(SceneFile, StateRecordOfAnotherVersionOrCutShortChangesNothing) {
  struct Case {
    const char* name;
    Bytes bytes;
    std::int64_t consumed;
    bool fails;
  };
  // Version 1 is read as its version byte only; a record that is cut short throws.
  const Case cases[] = {
      {"version 1", ByteWriter().U8(1).Point(1, 2, 3).Point(4, 5, 6).bytes(), 1, false},
      {"cut short", ByteWriter().U8(0).Point(1, 2, 3).F32(4).bytes(), -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TQv3DObject mesh(nullptr);
    mesh.Translate = {9, 9, 9};
    vcl::TMemoryStream stream = StreamOf(c.bytes);
    if (c.fails)
      EXPECT_THROW(mesh.LoadStateFromStream(stream), vcl::EReadError);
    else
      mesh.LoadStateFromStream(stream);
    // Neither case changes Translate, so no field is assigned from a partial read.
    EXPECT_EQ(mesh.Translate, (TQv3DPoint{9, 9, 9}));
    EXPECT_EQ(mesh.RotateAngle, (TQv3DPoint{0, 0, 0}));
    if (c.consumed >= 0) {
      EXPECT_EQ(stream.Position(), c.consumed);
    }
  }
}

// ---- Files ---------------------------------------------------------------------------------

int OpenDescriptors() {
  int count = 0;
  // Each open descriptor of the process appears as one entry; the iterator's own descriptor is
  // counted alike in both calls.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    ++count;
  return count;
}

class SceneFileOnDisk : public ::testing::Test {
protected:
  void SetUp() override {
    // One directory per process and test name, so tests and concurrent runs do not share files.
    dir_ = std::filesystem::temp_directory_path() /
           ("qv_scene_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }

  std::filesystem::path dir_;
};

TEST_F(SceneFileOnDisk, SavedFileLoadsBack) {
  TQv3DWorld source(nullptr);
  FillTetrahedron(*new TQv3DObject(&source));
  SetOptions(source, true, true, true);
  source.SaveToFileQVV(Path("a.qvv"));
  // The second save overwrites the file; the size check shows that no old bytes remain.
  source.SaveToFileQVV(Path("a.qvv"));  // replaces the file
  EXPECT_EQ(std::filesystem::file_size(Path("a.qvv")), SaveWorld(source).size());

  TQv3DWorld target(nullptr);
  target.LoadFromFileQVV(Path("a.qvv"));
  ASSERT_EQ(target.GetObjectsCount(), 1);
  ExpectSameRecord(*target.GetObject(0), *source.GetObject(0));
}

TEST_F(SceneFileOnDisk, FileErrorsLeaveTheWorldAndNoOpenFile) {
  TQv3DWorld world(nullptr);
  const int descriptors = OpenDescriptors();
  EXPECT_THROW(world.LoadFromFileQVV(Path("missing.qvv")), vcl::EFOpenError);
  EXPECT_THROW(world.SaveToFileQVV(Path("no/such/dir.qvv")), vcl::EFCreateError);
  EXPECT_EQ(world.GetObjectsCount(), 0);

  // Version 1 and one mesh, followed only by a record version byte 2.
  std::ofstream(Path("cut.qvv"), std::ios::binary).write("\1\0\0\0\1\0\0\0\2", 9);
  EXPECT_THROW(world.LoadFromFileQVV(Path("cut.qvv")), vcl::EReadError);
  // The count passed its check, so the mesh was added before the read failed.
  EXPECT_EQ(world.GetObjectsCount(), 1);
  // The failed opens and the failed read leave no file open.
  EXPECT_EQ(OpenDescriptors(), descriptors);
}

} // namespace
