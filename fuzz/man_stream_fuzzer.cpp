// libFuzzer target for the human figure stream: any bytes must either load or raise EReadError
// or EDecompressionError, and a stream that raises must leave the view's saved form as it was;
// anything else (a crash, another exception, a leak, a hang, an allocation the input cannot
// justify, a changed view after an error) is a finding.
#include <qvman3d/qvman3d.h>

#include <rtl/exceptions.h>
#include <rtl/memory_stream.h>
#include <vcl/vcl.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// A stream naming a figure file would make the view open that path; the fuzzer keeps to the
// bytes it is given by turning such a figure type into the built-in man.
void AvoidFigureFiles(std::vector<std::uint8_t>& bytes) {
  if (bytes.size() < 5 || bytes[0] != 0) return;
  std::int32_t length;
  std::memcpy(&length, bytes.data() + 1, 4);
  if (length < 0 || std::uint64_t(length) + 5 >= bytes.size()) return;
  std::uint8_t& type = bytes[5 + std::size_t(length)];
  if (type == static_cast<std::uint8_t>(qvman3d::qvmFromFile))
    type = static_cast<std::uint8_t>(qvman3d::qvmMan);
}

std::vector<std::uint8_t> Saved(qvman3d::TQv3DManView& view) {
  vcl::TMemoryStream stream;
  view.SaveToStream(stream);
  return {stream.Memory(), stream.Memory() + stream.Size()};
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Reading needs no OpenGL: without an EGL vendor the world makes no private context, which
  // keeps every run cheap. The view is a control, so the toolkit runs offscreen.
  setenv("__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent", 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  vcl::Application->Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> bytes(data, data + size);
  AvoidFigureFiles(bytes);
  vcl::TMemoryStream stream;
  stream.WriteBuffer(bytes.data(), std::int64_t(bytes.size()));
  stream.SetPosition(0);
  qvman3d::TQv3DManView view(nullptr);
  const std::vector<std::uint8_t> before = Saved(view);
  try {
    view.LoadFromStream(stream);
  } catch (const vcl::EReadError&) {
    if (Saved(view) != before) std::abort();
  } catch (const vcl::EDecompressionError&) {
    if (Saved(view) != before) std::abort();
  }
  return 0;
}
