// libFuzzer target for the scene reader: any bytes must either load or raise EReadError or
// EDecompressionError; anything else (a crash, another exception, a leak, a hang, an
// allocation the input cannot justify) is a finding.
#include <qv3d/qv3d.h>

#include <rtl/exceptions.h>
#include <rtl/memory_stream.h>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Reading needs no OpenGL. Without an EGL vendor a world makes no private context, which
  // keeps every run cheap and the leak checker on our own allocations.
  setenv("__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vcl::TMemoryStream stream;
  stream.WriteBuffer(data, std::int64_t(size));
  stream.SetPosition(0);
  qv3d::TQv3DWorld world(nullptr);
  try {
    world.LoadFromStreamQVV(stream);
  } catch (const vcl::EReadError&) {
  } catch (const vcl::EDecompressionError&) {
  }
  return 0;
}
