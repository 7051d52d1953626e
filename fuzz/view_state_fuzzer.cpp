// libFuzzer target for a mesh's view-state record: any bytes must either load or raise
// EReadError, and a short record must change nothing.
#include <qv3d/qv3d.h>

#include <rtl/exceptions.h>
#include <rtl/memory_stream.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vcl::TMemoryStream stream;
  stream.WriteBuffer(data, std::int64_t(size));
  stream.SetPosition(0);
  qv3d::TQv3DObject mesh(nullptr);
  mesh.Translate = {1, 2, 3};
  try {
    mesh.LoadStateFromStream(stream);
  } catch (const vcl::EReadError&) {
    if (mesh.Translate.X != 1 || mesh.Translate.Y != 2 || mesh.Translate.Z != 3) std::abort();
  }
  return 0;
}
