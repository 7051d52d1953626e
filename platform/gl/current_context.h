// Which device and rendering context are current on each thread, and the pixel transfers
// due when a context leaves a device context.
#pragma once

#include "win_types.h"

namespace win {

struct Binding {
  DeviceContext* dc = nullptr;
  GLContext* rc = nullptr;
};

Binding currentBinding();

// Makes rc current on dc for this thread; a context leaving a bitmap first copies what it
// rendered into the bitmap. On failure nothing is current afterwards.
bool makeCurrent(DeviceContext& dc, GLContext& rc);
// Leaves the current context (copying into a bitmap as above); nothing is current afterwards.
void releaseCurrent();

// Copies what was rendered into dc's bitmap when dc is current on this thread.
void flushIntoBitmap(DeviceContext& dc);
// Gives dc a surface of its new size when dc is current on this thread.
void followResize(DeviceContext& dc);

} // namespace win
