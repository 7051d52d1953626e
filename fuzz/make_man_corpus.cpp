// Writes the seed corpus of the human figure stream's fuzz target into the directory given:
// arrangements without markups, with markups in each record form, with a file name, and with
// a view-state record whose marker is not 0.
#include "corpus_file.h"

#include <qvman3d/qvman3d.h>
#include <rtl/memory_stream.h>
#include <vcl/vcl.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

void MakeMarker(qv3d::TQv3DObject& mesh) {
  mesh.Vertices = {{-0.002f, -0.002f, 0}, {0.002f, -0.002f, 0}, {0, 0.002f, 0}};
  mesh.Triangles.resize(1);
  for (int c = 0; c < 3; ++c) mesh.Triangles[0].Corner[c].Index = c;
  mesh.Translate.Z = float(qvman3d::QVMARKUPZ);
}

std::vector<unsigned char> Saved(qvman3d::TQv3DManView& view, qv3d::TQv3DIOParams params) {
  vcl::TMemoryStream stream;
  view.SaveToStream(stream);
  std::vector<unsigned char> bytes(stream.Memory(), stream.Memory() + stream.Size());
  // The view always writes compressed records without normals; other forms are patched in
  // by saving the records again as asked.
  if (params.Compressed && !params.SaveNormals) return bytes;
  qv3d::TQv3DWorld& world = *view.World();
  vcl::TMemoryStream records;
  world.IOParams = params;
  for (int i = 1; i < world.GetObjectsCount(); ++i) world.Objects[i]->SaveToStream(records);
  const std::size_t header = 1 + 4 + view.FileName().size() + 1 + 4 + 30 + 4;
  bytes.resize(header);
  bytes.insert(bytes.end(), records.Memory(), records.Memory() + records.Size());
  return bytes;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_man_corpus DIR\n");
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  vcl::Application->Initialize();
  const std::string dir = argv[1];
  qvman3d::TQv3DManView view(nullptr);
  SaveCorpusFile(dir, "empty_world", Saved(view, {}));
  view.Load();
  SaveCorpusFile(dir, "figure_only", Saved(view, {}));
  MakeMarker(*view.World()->InsertTemplate);
  for (int i = 0; i < 3; ++i) view.AddMarkup(10 * i, 20 * i);
  view.SetMarkupColor(2, 0x00FF00);
  SaveCorpusFile(dir, "three_markups", Saved(view, {}));
  SaveCorpusFile(dir, "plain_records", Saved(view, {false, false, false}));
  SaveCorpusFile(dir, "records_with_normals_and_tables", Saved(view, {false, true, true}));
  view.SetManType(qvman3d::qvmWoman);
  view.AddMarkup(5, 5);
  view.SetDistance(250);
  std::vector<unsigned char> woman = Saved(view, {});
  SaveCorpusFile(dir, "woman", woman);
  woman[1 + 4 + 1 + 4] = 1;  // the view-state marker
  SaveCorpusFile(dir, "view_state_marker_1", woman);
  view.SetFileName("figure.qvv");
  SaveCorpusFile(dir, "file_name", Saved(view, {}));
  return 0;
}
