// Writes the seed corpus of the scene reader's fuzz target into the directory given: valid
// scenes with records of every form (each option combination of version 2, versions 0 and 1,
// an unknown version, several records in a row).
#include "corpus_file.h"

#include <qv3d/qv3d.h>

#include <rtl/memory_stream.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace qv3d;

namespace {

void FillTetrahedron(TQv3DObject& mesh) {
  mesh.Name = "t";
  mesh.Vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const std::int32_t faces[4][3] = {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}};
  for (const auto& f : faces) {
    TQv3DTriangle t;
    for (int c = 0; c < 3; ++c) t.Corner[c].Index = f[c];
    mesh.Triangles.push_back(t);
  }
  mesh.BuildNormals();
  mesh.Permutation = {3, 2, 1, 0};
  mesh.CollapseMap = {0, 0, 1, 1};
  mesh.Translate = {1, 2, 3};
  mesh.Style = {qvsFixed};
}

std::vector<unsigned char> Bytes(vcl::TMemoryStream& stream) {
  return {stream.Memory(), stream.Memory() + stream.Size()};
}

// One mesh record in the form the options choose.
std::vector<unsigned char> Record(bool compressed, bool normals, bool tables) {
  TQv3DWorld world(nullptr);
  world.IOParams = {compressed, normals, tables};
  FillTetrahedron(*new TQv3DObject(&world));
  vcl::TMemoryStream stream;
  world.GetObject(0)->SaveToStream(stream);
  return Bytes(stream);
}

std::vector<unsigned char> Scene(const std::vector<std::vector<unsigned char>>& records) {
  vcl::TMemoryStream stream;
  vcl::WriteLE<std::int32_t>(stream, qv3d::QvSceneVersion);
  vcl::WriteLE<std::int32_t>(stream, std::int32_t(records.size()));
  for (const auto& r : records) stream.WriteBuffer(r.data(), std::int64_t(r.size()));
  return Bytes(stream);
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s corpus-directory\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  SaveCorpusFile(dir, "empty", Scene({}));
  for (int options = 0; options < 8; ++options)
    SaveCorpusFile(dir, "v2-flags" + std::to_string(options),
         Scene({Record(options & 1, options & 2, options & 4)}));

  // Version 0: the version byte, then the body of an uncompressed record with flag word 6.
  std::vector<unsigned char> v0 = Record(false, true, true);
  v0.erase(v0.begin() + 1, v0.begin() + 5);
  v0[0] = 0;
  SaveCorpusFile(dir, "v0", Scene({v0}));
  for (bool compressed : {false, true}) {
    std::vector<unsigned char> v1 = Record(compressed, false, true);
    v1[0] = 1;
    v1[1] &= ~4;  // version 1 carries the tables whatever bit 2 says
    SaveCorpusFile(dir, compressed ? "v1-compressed" : "v1", Scene({v1}));
  }
  SaveCorpusFile(dir, "unknown-version", Scene({{3}, Record(false, false, false)}));
  SaveCorpusFile(dir, "in-a-row", Scene({Record(true, false, true), Record(true, true, false),
                               Record(false, false, true)}));
  return 0;
}
