// A stand-in view for the scene tests: it owns a small bitmap context with an OpenGL context
// (or none) and records every call the scene makes on it.
#pragma once

#include <qv3d/qv3d.h>

#include <gl/wingl.h>

#include <string>
#include <vector>

// Records each Update, Paint and Invalidate as "name.call" in a log that several viewers can
// share, so a test can check the order of calls across views; with a null log nothing is recorded.
class TestViewer : public qv3d::TQv3DViewer {
public:
  TestViewer(std::string name, std::vector<std::string>* log, bool withContext = true)
      : name_(std::move(name)), log_(log) {
    // Without a context every handle stays null, so GetRenderingContext answers null, like a view
    // whose window does not exist yet.
    if (withContext) CreateContext();
  }
  ~TestViewer() override {
    // The context is released before it is deleted so that it is no longer current, and teardown
    // runs in the reverse order of CreateContext.
    win::wglMakeCurrent(nullptr, nullptr);
    win::wglDeleteContext(rc_);
    win::DeleteDC(dc_);
    win::DeleteObject(bitmap_);
  }

  win::HGLRC GetRenderingContext() const override { return rc_; }
  win::HDC GetDeviceContext() const override { return dc_; }
  void Update() override { Record("Update"); }
  void Paint() override { Record("Paint"); }
  void Invalidate() override { Record("Invalidate"); }

private:
  void Record(const char* call) {
    if (log_) log_->push_back(name_ + "." + call);
  }
  void CreateContext() {
    win::BITMAPINFO info{};
    // A 4 by 4 pixel, single-plane, 32-bit uncompressed DIB: 4 × 4 pixels × 4 bytes gives the
    // stated image size of 64.
    info.bmiHeader = {sizeof(win::BITMAPINFOHEADER), 4, 4, 1, 32, win::BI_RGB, 64, 0, 0, 0, 0};
    void* bits = nullptr;
    dc_ = win::CreateCompatibleDC(nullptr);
    bitmap_ = win::CreateDIBSection(dc_, &info, win::DIB_RGB_COLORS, &bits, nullptr, 0);
    win::SelectObject(dc_, bitmap_);
    win::PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof(pfd);
    pfd.nVersion = 1;
    pfd.dwFlags = win::PFD_DRAW_TO_BITMAP | win::PFD_SUPPORT_OPENGL;
    pfd.cColorBits = 32;
    pfd.cDepthBits = 16;
    int format = win::ChoosePixelFormat(dc_, &pfd);
    win::SetPixelFormat(dc_, format, &pfd);
    rc_ = win::wglCreateContext(dc_);
  }

  std::string name_;
  std::vector<std::string>* log_;
  win::HDC dc_ = nullptr;
  win::HBITMAP bitmap_ = nullptr;
  win::HGLRC rc_ = nullptr;
};
