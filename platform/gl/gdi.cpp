// The GDI calls: the screen, memory and window device contexts and the bitmap sections
// they show.
#include "gdi.h"

#include "bitmap.h"
#include "current_context.h"
#include "device_context.h"
#include "handle_table.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace win {
namespace {

DeviceContext* findDC(const void* dc) { return liveHandles<DeviceContext>().find(dc); }

DeviceContext* screenDC() {
  static DeviceContext* screen = liveHandles<DeviceContext>().add(
      std::make_unique<DeviceContext>(DeviceContext{.kind = DeviceContext::Kind::Screen}));
  return screen;
}

Bitmap* findBitmap(HGDIOBJ object) {
  if (object == &stockBitmap()) return &stockBitmap();
  return liveHandles<Bitmap>().find(object);
}

HDC addDC(DeviceContext dc) {
  return liveHandles<DeviceContext>().add(std::make_unique<DeviceContext>(std::move(dc)));
}

void showBitmap(DeviceContext& dc, Bitmap* bitmap) {
  if (dc.selected != &stockBitmap()) dc.selected->selectedInto = nullptr;
  dc.selected = bitmap;
  if (bitmap != &stockBitmap()) bitmap->selectedInto = &dc;
}

} // namespace

// Windows here own their device contexts (see CreateWindowDC), so only the screen's is found.
HDC GetDC(HWND hwnd) { return hwnd ? nullptr : screenDC(); }

int ReleaseDC(HWND, HDC dc) { return dc && dc == screenDC() ? 1 : 0; }

HDC CreateCompatibleDC(HDC dc) {
  if (dc && !findDC(dc)) return nullptr;
  return addDC({.kind = DeviceContext::Kind::Memory, .selected = &stockBitmap()});
}

// The screen's context is released, not deleted.
BOOL DeleteDC(HDC dc) {
  DeviceContext* target = findDC(dc);
  if (!target || target == screenDC()) return FALSE;
  if (currentBinding().dc == target) releaseCurrent();
  if (target->kind == DeviceContext::Kind::Memory) showBitmap(*target, &stockBitmap());
  destroySurface(*target);
  liveHandles<DeviceContext>().remove(target);
  return TRUE;
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT, void** bits, void* section, DWORD) {
  std::unique_ptr<Bitmap> bitmap = info && !section ? dibSection(info->bmiHeader) : nullptr;
  if (bits) *bits = bitmap ? bitmap->bits.data() : nullptr;
  return bitmap ? liveHandles<Bitmap>().add(std::move(bitmap)) : nullptr;
}

// A bitmap shows in one memory context at a time; what was rendered into the old one is
// copied there before it goes.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  DeviceContext* target = findDC(dc);
  Bitmap* bitmap = findBitmap(object);
  if (!target || target->kind != DeviceContext::Kind::Memory || !bitmap) return nullptr;
  Bitmap* previous = target->selected;
  if (bitmap == previous) return previous;
  if (bitmap->selectedInto) return nullptr;
  flushIntoBitmap(*target);
  showBitmap(*target, bitmap);
  followResize(*target);
  return previous;
}

// Stock objects may be deleted and stay; a selected bitmap may not.
BOOL DeleteObject(HGDIOBJ object) {
  Bitmap* bitmap = findBitmap(object);
  if (!bitmap || bitmap->selectedInto) return FALSE;
  if (bitmap != &stockBitmap()) liveHandles<Bitmap>().remove(bitmap);
  return TRUE;
}

HDC CreateWindowDC(void* pixels, int width, int height, std::function<void()> present) {
  return addDC({.kind = DeviceContext::Kind::Window,
                .windowPixels = pixels,
                .windowWidth = std::max(width, 0),
                .windowHeight = std::max(height, 0),
                .present = std::move(present)});
}

void ResizeWindowDC(HDC dc, void* pixels, int width, int height) {
  DeviceContext* target = findDC(dc);
  if (!target || target->kind != DeviceContext::Kind::Window) return;
  target->windowPixels = pixels;
  target->windowWidth = std::max(width, 0);
  target->windowHeight = std::max(height, 0);
  followResize(*target);
}

int DCWidth(HDC dc) {
  DeviceContext* target = findDC(dc);
  return target ? target->pixels().width : 0;
}

int DCHeight(HDC dc) {
  DeviceContext* target = findDC(dc);
  return target ? target->pixels().height : 0;
}

} // namespace win
