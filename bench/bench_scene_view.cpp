// Frames of a scene view at 800 x 600 on a closed torus of 500 000 vertices and 1 000 000
// triangles, on llvmpipe: a full frame (Paint, whose buffer swap reads the pixels back), the
// same display list drawn and read back by a bare EGL program of our own, a frame while
// dragging (running detail at 10 % of the vertices) and one pick at the centre. The bare frame
// is checked to be the view's picture pixel for pixel. The summary after the table gives the
// ratios that matter: frame / bare, full / dragging, pick / frame.
#include <qv3d/qv3d.h>
#include <vcl/vcl.h>

#include <gl/wgl.h>

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glu.h>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

using namespace qv3d;

namespace {

constexpr int kWidth = 800, kHeight = 600;
constexpr int kRings = 500, kSegments = 1000;  // 500 000 vertices, 1 000 000 triangles
constexpr int kDistance = 1000;  // hundredths: the torus fills most of the frame
constexpr int kRotateX = 75, kRotateY = 20;  // tilted, so the centre pixel sees the tube

// A torus of major radius 3 and tube radius 1 about the Z axis, its triangles counter-clockwise
// seen from outside, with smooth normals.
void FillTorus(TQv3DObject& mesh) {
  mesh.Vertices.reserve(std::size_t(kRings) * kSegments);
  for (int i = 0; i < kRings; ++i)
    for (int j = 0; j < kSegments; ++j) {
      const double u = 2 * std::numbers::pi * i / kRings, v = 2 * std::numbers::pi * j / kSegments;
      mesh.Vertices.push_back({float((3 + std::cos(v)) * std::cos(u)),
                               float((3 + std::cos(v)) * std::sin(u)), float(std::sin(v))});
    }
  auto at = [](int i, int j) { return (i % kRings) * kSegments + j % kSegments; };
  mesh.Triangles.reserve(std::size_t(2) * kRings * kSegments);
  for (int i = 0; i < kRings; ++i)
    for (int j = 0; j < kSegments; ++j) {
      const int quad[2][3] = {{at(i, j), at(i + 1, j), at(i + 1, j + 1)},
                              {at(i, j), at(i + 1, j + 1), at(i, j + 1)}};
      for (const auto& corners : quad) {
        TQv3DTriangle& t = mesh.Triangles.emplace_back();
        for (int k = 0; k < 3; ++k) t.Corner[k].Index = corners[k];
      }
    }
  mesh.BuildNormals();
}

// The world with the torus and its tables, shown by a view on a form; made once, because the
// tables alone take seconds.
struct ShownScene {
  ShownScene() : world(nullptr), form(nullptr), view(nullptr) {
    form.SetBounds(0, 0, kWidth, kHeight);
    view.SetParent(&form);
    view.SetBounds(0, 0, kWidth, kHeight);
    view.SetWorld(&world);
    view.SetDistance(kDistance);
    view.SetRotateX(kRotateX);
    view.SetRotateY(kRotateY);
    form.Show();
    vcl::Application->ProcessMessages();
    mesh = new TQv3DObject(&world);
    FillTorus(*mesh);
    mesh->Color = {0.8f, 0.3f, 0.2f};
    mesh->BuildPolygonReductionTable();
    // Compiles the full and the running lists in the view's context.
    world.SetRunVertices(static_cast<std::int32_t>(mesh->Vertices.size() / 10));
  }

  TQv3DWorld world;
  vcl::TForm form;
  TQv3DView view;
  TQv3DObject* mesh = nullptr;
};

ShownScene& Scene() {
  static ShownScene* scene = new ShownScene;
  return *scene;
}

// ---- The view's frames ------------------------------------------------------------------

void BM_ViewFrame(benchmark::State& state) {
  TQv3DView& view = Scene().view;
  view.Dragging = false;
  for (auto _ : state) view.Paint();
  state.SetLabel(std::to_string(Scene().mesh->Triangles.size()) + " triangles");
}

void BM_ViewDraggingFrame(benchmark::State& state) {
  TQv3DView& view = Scene().view;
  view.Dragging = true;
  for (auto _ : state) view.Paint();
  view.Dragging = false;
  state.SetLabel("running detail, " + std::to_string(Scene().world.RunVertices()) + " vertices");
}

// ---- The bare program: EGL pbuffer, legacy context, one display list ----------------------

EGLConfig Rgba8888Config(EGLDisplay display) {
  const EGLint wanted[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                           EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                           EGL_DEPTH_SIZE, 24, EGL_NONE};
  EGLint count = 0;
  eglChooseConfig(display, wanted, nullptr, 0, &count);
  std::vector<EGLConfig> configs(std::size_t(count > 0 ? count : 0));
  eglChooseConfig(display, wanted, configs.data(), count, &count);
  for (EGLConfig config : configs) {
    EGLint r = 0, g = 0, b = 0, a = 0;
    eglGetConfigAttrib(display, config, EGL_RED_SIZE, &r);
    eglGetConfigAttrib(display, config, EGL_GREEN_SIZE, &g);
    eglGetConfigAttrib(display, config, EGL_BLUE_SIZE, &b);
    eglGetConfigAttrib(display, config, EGL_ALPHA_SIZE, &a);
    if (r == 8 && g == 8 && b == 8 && a == 8) return config;
  }
  throw std::runtime_error("no 8-bit RGBA pbuffer configuration");
}

// The fixed-function state the view sets up: projection, depth test, back-face culling, one
// light at the camera, colour-driven material, the same clear colour.
void SetUpLikeTheView() {
  glViewport(0, 0, kWidth, kHeight);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(45, double(kWidth) / kHeight, 0.01, 400);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glCullFace(GL_BACK);
  glMatrixMode(GL_MODELVIEW);
  const GLfloat ambient[] = {0.12f, 0.12f, 0.12f, 1}, diffuse[] = {0.6f, 0.6f, 0.6f, 1},
                specular[] = {0.14f, 0.14f, 0.14f, 1}, shine[] = {0.7f, 0.7f, 0.7f, 1};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
  glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
  glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
  glEnable(GL_LIGHT0);
  glEnable(GL_LIGHTING);
  glEnable(GL_COLOR_MATERIAL);
  glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
  glMaterialfv(GL_FRONT, GL_SPECULAR, shine);
  glMateriali(GL_FRONT, GL_SHININESS, 100);
  glPolygonMode(GL_FRONT, GL_FILL);
  glClearColor(1, 1, 1, 1);
}

// The mesh's full form as the library's list holds it: one triangle list, normal then vertex
// for every corner.
GLuint CompileMesh(const TQv3DObject& mesh) {
  const GLuint list = glGenLists(1);
  glNewList(list, GL_COMPILE);
  glBegin(GL_TRIANGLES);
  for (const TQv3DTriangle& triangle : mesh.Triangles)
    for (const TQv3DCorner& corner : triangle.Corner) {
      glNormal3fv(&corner.Normal.X);
      glVertex3fv(&mesh.Vertices[std::size_t(corner.Index)].X);
    }
  glEnd();
  glEndList();
  return list;
}

class BareProgram {
public:
  explicit BareProgram(const TQv3DObject& mesh) {
    auto platformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    display_ = platformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (!eglInitialize(display_, nullptr, nullptr) || !eglBindAPI(EGL_OPENGL_API))
      throw std::runtime_error("no surfaceless EGL display");
    const EGLConfig config = Rgba8888Config(display_);
    const EGLint size[] = {EGL_WIDTH, kWidth, EGL_HEIGHT, kHeight, EGL_NONE};
    surface_ = eglCreatePbufferSurface(display_, config, size);
    context_ = eglCreateContext(display_, config, EGL_NO_CONTEXT, nullptr);
    MakeCurrent();
    SetUpLikeTheView();
    list_ = CompileMesh(mesh);
    pixels_.resize(std::size_t(kWidth) * kHeight);
  }

  // Takes the thread's context from the library, which binds its own again on every paint.
  void MakeCurrent() {
    win::wglMakeCurrent(nullptr, nullptr);
    if (!eglMakeCurrent(display_, surface_, surface_, context_))
      throw std::runtime_error("cannot bind the bare context");
  }
  void Release() { eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT); }

  // One frame as the view draws it: clear, light at the camera, camera, mesh, read back.
  void Frame(const TGLRGB& color) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    const GLfloat lightPosition[] = {0, 0, 1, 1};
    glLightfv(GL_LIGHT0, GL_POSITION, lightPosition);
    glTranslatef(0, 0, -kDistance / 100.0f - 0.01f);
    glRotatef(kRotateX, 1, 0, 0);
    glRotatef(kRotateY, 0, 1, 0);
    glColor3fv(&color.R);
    glCallList(list_);
    glReadPixels(0, 0, kWidth, kHeight, GL_BGRA, GL_UNSIGNED_BYTE, pixels_.data());
  }

  // Whether the last frame is the view's picture pixel for pixel (rows come bottom-up).
  bool Matches(TQv3DView& view) const {
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const std::uint32_t bgra = pixels_[std::size_t(kHeight - 1 - y) * kWidth + x];
        const vcl::TColor rgb = vcl::RGBColor(bgra >> 16 & 0xFF, bgra >> 8 & 0xFF, bgra & 0xFF);
        if (view.Canvas()->Pixels(x, y) != rgb) return false;
      }
    return true;
  }

private:
  EGLDisplay display_ = EGL_NO_DISPLAY;
  EGLSurface surface_ = EGL_NO_SURFACE;
  EGLContext context_ = EGL_NO_CONTEXT;
  GLuint list_ = 0;
  std::vector<std::uint32_t> pixels_;
};

// A bare frame that is not the view's picture would make the ratio compare different work.
void BM_BareFrame(benchmark::State& state) {
  static BareProgram* bare = new BareProgram(*Scene().mesh);
  bare->MakeCurrent();
  for (auto _ : state) bare->Frame(Scene().mesh->Color);
  bare->Release();
  TQv3DView& view = Scene().view;
  view.Dragging = false;
  view.Paint();
  if (!bare->Matches(view)) state.SkipWithError("the bare frame is not the view's picture");
}

// ---- Picking ------------------------------------------------------------------------------

// The pick draws the scene in selection mode at the detail it uses, the running one here.
void BM_PickAtCentre(benchmark::State& state) {
  TQv3DView& view = Scene().view;
  std::int32_t picked = -1;
  for (auto _ : state)
    benchmark::DoNotOptimize(picked = view.GetSelectedObject(kWidth / 2, kHeight / 2));
  if (picked != 0) state.SkipWithError("the pick at the centre missed the torus");
}

// ---- Summary ------------------------------------------------------------------------------

// The console table, then the ratios of the frames measured (real time: llvmpipe draws on
// threads of its own). With repetitions the medians are compared.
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
    PrintRatio("view frame / bare frame", "BM_ViewFrame", "BM_BareFrame", "<= 1.1");
    PrintRatio("full frame / dragging frame", "BM_ViewFrame", "BM_ViewDraggingFrame", ">= 5");
    PrintRatio("pick / view frame", "BM_PickAtCentre", "BM_ViewFrame", "<= 1.5");
  }

private:
  void PrintRatio(const char* what, const char* over, const char* under, const char* target) {
    if (!seconds_.count(over) || !seconds_.count(under)) return;
    std::printf("%-28s %6.2f  (target %s)\n", what, seconds_[over] / seconds_[under], target);
  }

  std::map<std::string, double> seconds_;
};

} // namespace

BENCHMARK(BM_ViewFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ViewDraggingFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PickAtCentre)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
  // llvmpipe allocates and frees its binning memory every frame. With glibc's default, freed
  // memory goes back to the kernel at times that depend on the allocation history, and the
  // page faults of taking it again double a frame's time in one run and not in the next;
  // keeping freed memory makes the view and the bare program comparable.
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
