// libFuzzer target for pictures read from streams (what a wallpaper shows, what a form stores):
// any bytes must either load or raise EInvalidGraphic, and a stream that raises must leave the
// picture as it was; anything else (a crash, another exception, a leak, a hang, an allocation
// the input cannot justify) is a finding.
#include <rtl/memory_stream.h>
#include <vcl/bitmap.h>
#include <vcl/graphic.h>
#include <vcl/picture.h>
#include <vcl/vcl.h>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  vcl::Application->Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vcl::TMemoryStream stream;
  stream.WriteBuffer(data, std::int64_t(size));
  stream.SetPosition(0);
  vcl::TPicture picture;
  picture.Bitmap()->SetSize(3, 2);
  try {
    picture.LoadFromStream(stream);
  } catch (const vcl::EInvalidGraphic&) {
    if (!dynamic_cast<vcl::TBitmap*>(picture.Graphic()) || picture.Width() != 3 ||
        picture.Height() != 2)
      std::abort();
  }
  return 0;
}
