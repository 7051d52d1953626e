// libFuzzer target for the 3DS importer: any bytes must either import or raise EReadError;
// anything else (a crash, another exception, a leak, a hang, an allocation the input cannot
// justify) is a finding. The importer reads files, so each input goes into a memory-backed
// file that is rewritten in place.
#include <qv3d/qv3d.h>

#include <rtl/exceptions.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

namespace {

int inputFile = -1;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Importing needs no OpenGL. Without an EGL vendor a world makes no private context, which
  // keeps every run cheap and the leak checker on our own allocations.
  setenv("__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent", 1);
  inputFile = memfd_create("fuzz.3ds", 0);
  if (inputFile < 0) {
    std::perror("memfd_create");
    std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (ftruncate(inputFile, 0) != 0 ||
      pwrite(inputFile, data, size, 0) != static_cast<ssize_t>(size)) {
    std::perror("writing the input file");
    std::abort();
  }
  qv3d::TQv3DWorld world(nullptr);
  try {
    world.Import3DS("/proc/self/fd/" + std::to_string(inputFile));
  } catch (const vcl::EReadError&) {
  }
  return 0;
}
