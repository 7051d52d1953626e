// The pixels each kind of device context shows.
#include "device_context.h"

#include "bitmap.h"

namespace win {

// The screen has no pixels here: nothing renders to it.
PixelView DeviceContext::pixels() const {
  switch (kind) {
  case Kind::Memory:
    return selected->view();
  case Kind::Window:
    return {static_cast<std::byte*>(windowPixels), windowWidth, windowHeight, windowWidth * 4, 32,
            true};
  case Kind::Screen:
    break;
  }
  return {};
}

} // namespace win
