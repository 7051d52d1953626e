// Writes the seed corpus of the 3DS importer's fuzz target into the directory given: small
// valid files with flat and smoothed meshes, several objects, lights and cameras, skipped
// chunks, and a file that is no 3DS file.
#include "corpus_file.h"
#include "import3ds/chunk_writer.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace test3ds;

namespace {

const Mesh3DS kTriangle{"Tri", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}, {}};

Mesh3DS Tetrahedron(std::vector<std::uint32_t> masks) {
  return {"Tetra", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
          {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}}, std::move(masks)};
}

Bytes LightAndCamera() {
  ChunkWriter w;
  w.Begin(kMain).Begin(kEditor);
  w.Begin(kNamedObject).Name("Light01").Begin(0x4600).F32(1).F32(2).F32(3).End().End();
  w.Begin(kNamedObject).Name("Camera01").Begin(0x4700).Raw(32).End().End();
  w.End().End();
  return w.bytes();
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s corpus-directory\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  SaveCorpusFile(dir, "empty", File3DS({}));
  SaveCorpusFile(dir, "flat", File3DS({kTriangle}));
  SaveCorpusFile(dir, "one-group", File3DS({Tetrahedron({1, 1, 1, 1})}));
  SaveCorpusFile(dir, "mixed-groups", File3DS({Tetrahedron({0, 6, 2, 0x80000000u})}));
  SaveCorpusFile(dir, "two-objects", File3DS({kTriangle, Tetrahedron({1, 2, 4, 8})}));
  SaveCorpusFile(dir, "light-and-camera", LightAndCamera());
  SaveCorpusFile(dir, "not-3ds", {'Q', 'V', 'V', 0, 1, 0, 0, 0});
  return 0;
}
