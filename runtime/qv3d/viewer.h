// TQv3DViewer: what a scene needs of a view that shows it: the view's OpenGL context and
// device context, and its three repaint entry points.
#pragma once

#include <gl/win_types.h>

namespace qv3d {

class TQv3DViewer {
public:
  virtual ~TQv3DViewer() = default;
  // The view's rendering context; null while the view has none.
  virtual win::HGLRC GetRenderingContext() const = 0;
  // The device context of the view's window.
  virtual win::HDC GetDeviceContext() const = 0;
  // Re-applies the view's OpenGL state for its size, then invalidates.
  virtual void Update() = 0;
  // Redraws at once.
  virtual void Paint() = 0;
  // Asks for a repaint later.
  virtual void Invalidate() = 0;
};

} // namespace qv3d
