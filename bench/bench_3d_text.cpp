// The 3-D text on llvmpipe: building the 256 glyph lists of Liberation Sans (the face "Arial"
// resolves to) at quality 10 (one design unit) and quality 0 (one chord per curve), and one
// frame of a 20-line crawl at 800 x 600 by the control (Paint, whose buffer swap reads the
// pixels back) against a bare program of our own: a memory device context with a rendering
// context, the same OpenGL state and calls on the same glyph lists, and a read-back. The bare
// frame is checked to be the control's picture pixel for pixel; the summary gives the ratio.
#include <qv3dtext/qv3dtext.h>
#include <vcl/vcl.h>

#include <gl/wingl.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <string>
#include <vector>

using namespace qv3dtext;

namespace {

constexpr int kWidth = 800, kHeight = 600;
constexpr int kLines = 20;
constexpr int kDistance = 300;  // the block fills the lower half of the frame

// A memory device context showing a 32-bit bitmap section, with a rendering context of the
// library's (which shares the controls' glyph lists).
class BitmapContext {
public:
  BitmapContext(int width, int height) {
    win::BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(win::BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    bitmap_ = win::CreateDIBSection(nullptr, &info, win::DIB_RGB_COLORS, &bits, nullptr, 0);
    dc = win::CreateCompatibleDC(nullptr);
    stock_ = win::SelectObject(dc, bitmap_);
    win::PIXELFORMATDESCRIPTOR request{};
    request.nSize = sizeof request;
    request.nVersion = 1;
    request.dwFlags = win::PFD_DRAW_TO_BITMAP | win::PFD_SUPPORT_OPENGL;
    request.cColorBits = 32;
    request.cDepthBits = 16;
    win::SetPixelFormat(dc, win::ChoosePixelFormat(dc, &request), &request);
    rc = win::wglCreateContext(dc);
  }
  ~BitmapContext() {
    win::wglMakeCurrent(nullptr, nullptr);
    win::wglDeleteContext(rc);
    win::SelectObject(dc, stock_);
    win::DeleteDC(dc);
    win::DeleteObject(bitmap_);
  }
  void MakeCurrent() { win::wglMakeCurrent(dc, rc); }

  win::HDC dc = nullptr;
  win::HGLRC rc = nullptr;

private:
  win::HBITMAP bitmap_ = nullptr;
  win::HGDIOBJ stock_ = nullptr;
};

// ---- Building the glyph lists ---------------------------------------------------------------

void BM_BuildGlyphLists(benchmark::State& state) {
  static BitmapContext* target = new BitmapContext(16, 16);
  target->MakeCurrent();
  vcl::TFont arial;
  arial.SetName("Arial");
  win::HFONT previous = win::SelectObject(target->dc, &arial);
  const GLuint lists = glGenLists(256);
  std::array<win::GLYPHMETRICSFLOAT, 256> metrics{};
  const auto quality = static_cast<int>(state.range(0));
  for (auto _ : state)
    win::wglUseFontOutlines(target->dc, 0, 256, lists, static_cast<float>(10 - quality), 0.1f,
                            win::WGL_FONT_POLYGONS, metrics.data());
  glDeleteLists(lists, 256);
  win::SelectObject(target->dc, previous);
  state.SetLabel("quality " + std::to_string(quality));
}

// ---- The control's crawl ------------------------------------------------------------------

struct ShownCrawl {
  ShownCrawl() : form(nullptr), text(nullptr) {
    form.SetBounds(0, 0, kWidth, kHeight);
    text.SetParent(&form);
    text.SetBounds(0, 0, kWidth, kHeight);
    vcl::TStringList lines;
    for (int i = 0; i < kLines; ++i) lines.Add("Line " + std::to_string(i + 1) + " of the crawl");
    text.SetText(&lines);
    text.SetDesigning(true);  // no animation thread: the benchmark paints
    form.Show();
    vcl::Application->ProcessMessages();
    text.SetMainEffect(qvSWars);
    text.Reset();
    text.SetDistance(kDistance);
    text.SetEffect({qvSWars});
  }
  vcl::TForm form;
  TQv3DText text;
};

ShownCrawl& Crawl() {
  static ShownCrawl* crawl = new ShownCrawl;
  return *crawl;
}

void BM_ControlCrawlFrame(benchmark::State& state) {
  TQv3DText& text = Crawl().text;
  for (auto _ : state) text.Paint();
  state.SetLabel(std::to_string(kLines) + " lines");
}

// ---- The bare program ---------------------------------------------------------------------

// The control's state: square projection, depth test, culling, the light at the viewer, colour
// material with a white highlight, white clear colour.
void SetUpLikeTheControl() {
  glViewport(0, 0, kWidth, kHeight);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(60, 1.0, 0.01, 100);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glEnable(GL_LIGHTING);
  const GLfloat ambient[] = {0.1f, 0.1f, 0.1f, 1}, diffuse[] = {0.8f, 0.8f, 0.8f, 1},
                white[] = {1, 1, 1, 1};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
  glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
  glLightfv(GL_LIGHT0, GL_SPECULAR, white);
  glEnable(GL_LIGHT0);
  glEnable(GL_COLOR_MATERIAL);
  glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
  glMaterialfv(GL_FRONT, GL_SPECULAR, white);
  glMaterialf(GL_FRONT, GL_SHININESS, 128);
  glClearColor(1, 1, 1, 1);
}

// Where each line goes: the same measure as the control's.
struct LineBox {
  double width = 0, height = 0, firstOriginX = 0, maxOriginY = 0;
};

LineBox Measure(const std::string& line, const std::vector<win::GLYPHMETRICSFLOAT>& metrics) {
  LineBox box;
  box.firstOriginX = metrics[static_cast<unsigned char>(line.front())].gmfptGlyphOrigin.x;
  for (char c : line) {
    const win::GLYPHMETRICSFLOAT& m = metrics[static_cast<unsigned char>(c)];
    box.maxOriginY = std::max(box.maxOriginY, double(m.gmfptGlyphOrigin.y));
    box.width += double(m.gmfBlackBoxX) + 2 * double(m.gmfptGlyphOrigin.x);
    box.height = std::max(box.height, double(m.gmfBlackBoxY));
  }
  return box;
}

class BareProgram {
public:
  explicit BareProgram(TQv3DText& text) : target_(kWidth, kHeight), listBase_(text.FontListBase) {
    for (int i = 0; i < text.Text()->Count(); ++i) {
      lines_.push_back((*text.Text())[i]);
      boxes_.push_back(Measure(lines_.back(), text.GlyphMetrics));
    }
    // The control keeps the measure of the line it drew last; the crawl's spacing comes from it.
    spacing_ = static_cast<int>(boxes_.back().height * 2.5 * 10);
    target_.MakeCurrent();
    SetUpLikeTheControl();
    pixels_.resize(std::size_t(kWidth) * kHeight);
  }

  void MakeCurrent() { target_.MakeCurrent(); }

  // The crawl as the control draws it, then the read-back.
  void Frame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    const GLfloat lightPosition[] = {0, 0, 1, 1};
    glLightfv(GL_LIGHT0, GL_POSITION, lightPosition);
    glRotatef(20, 1, 0, 0);
    glTranslatef(0, -9, 0);
    int distance = kDistance;
    for (std::size_t i = 0; i < lines_.size(); ++i, distance -= spacing_) {
      glPushMatrix();
      glTranslated(0, 0, -(distance / 10.0) - 0.01);
      glRotatef(-90, 1, 0, 0);
      glPushMatrix();
      glRotatef(0, 0, 1, 0);
      glRotatef(0, 1, 0, 0);
      glRotatef(0, 0, 0, 1);
      glColor3f(0, 0, 0);
      glTranslated(-boxes_[i].width / 2 - boxes_[i].firstOriginX,
                   boxes_[i].height / 2 - boxes_[i].maxOriginY, 0);
      glListBase(listBase_);
      glCallLists(static_cast<GLsizei>(lines_[i].size()), GL_UNSIGNED_BYTE, lines_[i].data());
      glPopMatrix();
      glPopMatrix();
    }
    glFlush();
    glReadPixels(0, 0, kWidth, kHeight, GL_BGRA, GL_UNSIGNED_BYTE, pixels_.data());
  }

  // Whether the last frame is the control's picture pixel for pixel (rows come bottom-up).
  bool Matches(TQv3DText& text) const {
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const std::uint32_t bgra = pixels_[std::size_t(kHeight - 1 - y) * kWidth + x];
        const vcl::TColor rgb = vcl::RGBColor(bgra >> 16 & 0xFF, bgra >> 8 & 0xFF, bgra & 0xFF);
        if (text.Canvas()->Pixels(x, y) != rgb) return false;
      }
    return true;
  }

private:
  BitmapContext target_;
  GLuint listBase_;
  std::vector<std::string> lines_;
  std::vector<LineBox> boxes_;
  int spacing_ = 0;
  std::vector<std::uint32_t> pixels_;
};

void BM_BareCrawlFrame(benchmark::State& state) {
  TQv3DText& text = Crawl().text;
  text.Paint();  // the measure the spacing comes from is that of the last line drawn
  static BareProgram* bare = new BareProgram(text);
  bare->MakeCurrent();
  for (auto _ : state) bare->Frame();
  text.Paint();
  if (!bare->Matches(text)) state.SkipWithError("the bare frame is not the control's picture");
}

// ---- Summary ------------------------------------------------------------------------------

class RatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      seconds_[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    if (seconds_.count("BM_ControlCrawlFrame") && seconds_.count("BM_BareCrawlFrame"))
      std::printf("control crawl frame / bare frame %6.2f  (target <= 1.1)\n",
                  seconds_["BM_ControlCrawlFrame"] / seconds_["BM_BareCrawlFrame"]);
  }

private:
  std::map<std::string, double> seconds_;
};

} // namespace

BENCHMARK(BM_BuildGlyphLists)->Arg(10)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ControlCrawlFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareCrawlFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  // llvmpipe allocates and frees its binning memory every frame; keeping freed memory spares
  // both programs the page faults of taking it back from the kernel at unpredictable times.
  mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  vcl::Application->Initialize();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
