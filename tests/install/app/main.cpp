// An application using the installed library: a world, a scene loaded into it, and a view
// drawing it into a bitmap. It prints the library files it runs with and the colour drawn in
// the middle of the picture; it fails when the scene did not come out.
#include <qv3d/qv3d.h>
#include <rtl/memory_stream.h>
#include <vcl/bitmap.h>

#include <link.h>

#include <cstdio>
#include <cstring>

namespace {

// A red square facing the eye, saved as a scene.
void SaveScene(vcl::TStream& stream) {
  qv3d::TQv3DWorld world(nullptr);
  auto* mesh = new qv3d::TQv3DObject(&world);
  mesh->Vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
  const qv3d::TQv3DPoint up{0, 0, 1};
  mesh->Triangles = {{{{0, up}, {1, up}, {3, up}}}, {{{1, up}, {2, up}, {3, up}}}};
  mesh->Color = {1, 0, 0};
  world.SaveToStreamQVV(stream);
}

int PrintLoadedLibrary(dl_phdr_info* info, std::size_t, void*) {
  if (std::strstr(info->dlpi_name, "qv")) std::printf("loaded %s\n", info->dlpi_name);
  return 0;
}

} // namespace

int main() {
  vcl::TMemoryStream scene;
  SaveScene(scene);
  scene.SetPosition(0);

  qv3d::TQv3DWorld world(nullptr);
  world.LoadFromStreamQVV(scene);
  // Loading from a stream leaves compiling the meshes to the caller.
  world.Update();
  qv3d::TQv3DView view(nullptr);
  view.SetWorld(&world);
  view.SetDistance(400);
  vcl::TBitmap bitmap;
  view.CopyToBitmap(bitmap, 64, 64);

  dl_iterate_phdr(PrintLoadedLibrary, nullptr);
  const vcl::TColor middle = bitmap.Canvas()->Pixels(32, 32);
  const int red = middle & 0xFF, green = middle >> 8 & 0xFF, blue = middle >> 16 & 0xFF;
  std::printf("meshes %d, middle pixel %d,%d,%d\n", world.GetObjectsCount(), red, green, blue);
  return world.GetObjectsCount() == 1 && red > 128 && green < 64 && blue < 64 ? 0 : 1;
}
