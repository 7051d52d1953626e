// A TQv3DBase that records its Update, Invalidate, Paint and DoStep calls, and can clear its
// window to Color with OpenGL.
#pragma once

#include <qv3d/qv3d.h>
#include <vcl/vcl.h>

#include <GL/gl.h>

#include <functional>
#include <string>
#include <vector>

namespace gltest {

class RecordingBase : public qv3d::TQv3DBase {
public:
  explicit RecordingBase(vcl::TComponent* owner) : TQv3DBase(owner) {}

  std::vector<std::string> log;
  int steps = 0;
  bool render = false;  // Paint clears the window to Color with OpenGL and swaps

  void Update() override {
    log.push_back("Update");
    TQv3DBase::Update();
  }
  void Invalidate() override {
    log.push_back("Invalidate");
    TQv3DBase::Invalidate();
  }
  void Paint() override {
    log.push_back("Paint");
    if (!render || !RenderingContext) return;
    win::HDC dc = Canvas()->Handle();
    win::wglMakeCurrent(dc, RenderingContext);
    glViewport(0, 0, ClientWidth(), ClientHeight());
    vcl::TColor rgb = vcl::ColorToRGB(Color());
    glClearColor((rgb & 0xFF) / 255.0f, (rgb >> 8 & 0xFF) / 255.0f, (rgb >> 16 & 0xFF) / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    win::SwapBuffers(dc);
  }
  std::function<void()> onStep;  // runs after each step is counted

  void DoStep() override {
    ++steps;
    if (onStep) onStep();
  }
};

} // namespace gltest
