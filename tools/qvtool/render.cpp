// qvtool render: a scene drawn by a scene view into a PNG picture through the world's private
// context, so thumbnails can be made on machines with no display.
#include "command_line.h"
#include "commands.h"
#include "scene_files.h"

#include <rtl/exceptions.h>
#include <vcl/bitmap.h>

#include <QImage>
#include <QString>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <vector>

namespace qvtool {

namespace {

constexpr int kMaxSide = 8192;       // pixels; keeps the picture's memory within reason
constexpr double kViewDepth = 400;   // units: the far plane of the view's projection
constexpr double kNearestFit = 1;    // units: a hundredth step is then at most 1 % of it

struct RenderOptions {
  int width = 640;
  int height = 480;
  std::optional<int> distance;  // hundredths of a unit; framed when absent
  int rotate[3] = {0, 0, 0};    // degrees about X, Y and Z
  std::optional<vcl::TColor> color;
  bool wire = false;
};

// The whole numbers of text split at separator; nullopt unless there are exactly count.
std::optional<std::vector<int>> SplitIntegers(const std::string& text, char separator,
                                              std::size_t count) {
  std::vector<int> numbers;
  const char* at = text.data();
  const char* end = text.data() + text.size();
  while (true) {
    int number = 0;
    auto [next, error] = std::from_chars(at, end, number);
    if (error != std::errc()) return std::nullopt;
    numbers.push_back(number);
    if (next == end) break;
    if (*next != separator) return std::nullopt;
    at = next + 1;
  }
  if (numbers.size() != count) return std::nullopt;
  return numbers;
}

void ParseSize(const std::string& text, RenderOptions& options) {
  auto sides = SplitIntegers(text, 'x', 2);
  if (!sides || (*sides)[0] < 1 || (*sides)[1] < 1 || (*sides)[0] > kMaxSide ||
      (*sides)[1] > kMaxSide)
    throw UsageError("--size takes WIDTHxHEIGHT, each 1 to " + std::to_string(kMaxSide) +
                     " pixels, not \"" + text + "\"");
  options.width = (*sides)[0];
  options.height = (*sides)[1];
}

void ParseRotate(const std::string& text, RenderOptions& options) {
  auto angles = SplitIntegers(text, ',', 3);
  if (!angles) throw UsageError("--rotate takes X,Y,Z in whole degrees, not \"" + text + "\"");
  std::copy(angles->begin(), angles->end(), options.rotate);
}

// #RRGGBB as the platform colour (red in the low byte).
vcl::TColor ParseColor(const std::string& text) {
  unsigned rgb = 0;
  const char* end = text.data() + text.size();
  if (text.size() != 7 || text[0] != '#' ||
      std::from_chars(text.data() + 1, end, rgb, 16).ptr != end)
    throw UsageError("--color takes #RRGGBB, not \"" + text + "\"");
  return vcl::RGBColor(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF);
}

RenderOptions ParseOptions(const CommandLine& line) {
  RenderOptions options;
  if (line.Has("size")) ParseSize(line.Value("size"), options);
  if (line.Has("rotate")) ParseRotate(line.Value("rotate"), options);
  if (line.Has("color")) options.color = ParseColor(line.Value("color"));
  if (line.Has("distance")) {
    const long long distance = line.IntegerValue("distance");
    if (distance < 0 || distance > std::numeric_limits<int>::max())
      throw UsageError("--distance takes hundredths of a unit, at least 0");
    options.distance = static_cast<int>(distance);
  }
  options.wire = line.Has("wire");
  return options;
}

// p turned by the mesh's angles and moved by its translation, as Render places it.
qv3d::TQv3DPoint Placed(const qv3d::TQv3DObject& mesh, const qv3d::TQv3DPoint& p) {
  auto turn = [](double& a, double& b, double degrees) {
    const double r = degrees * std::numbers::pi / 180, c = std::cos(r), s = std::sin(r);
    const double ta = a * c - b * s;
    b = a * s + b * c;
    a = ta;
  };
  double x = p.X, y = p.Y, z = p.Z;
  turn(y, z, mesh.RotateAngle.X);
  turn(z, x, mesh.RotateAngle.Y);
  turn(x, y, mesh.RotateAngle.Z);
  return {static_cast<float>(x + mesh.Translate.X), static_cast<float>(y + mesh.Translate.Y),
          static_cast<float>(z + mesh.Translate.Z)};
}

// The radius of the sphere about the origin that holds every vertex the camera moves. The
// view turns the scene about the origin, so this sphere stays in the picture at any rotation.
double SceneRadius(const qv3d::TQv3DWorld& world) {
  double radius = 0;
  for (std::int32_t i = 0; i < world.GetObjectsCount(); ++i) {
    const qv3d::TQv3DObject& mesh = *world.GetObject(i);
    if (mesh.Style.Contains(qv3d::qvsHide) || mesh.Style.Contains(qv3d::qvsFixed)) continue;
    for (const qv3d::TQv3DPoint& vertex : mesh.Vertices) {
      const qv3d::TQv3DPoint p = Placed(mesh, vertex);
      radius = std::max(radius, std::sqrt(double(p.X) * p.X + double(p.Y) * p.Y +
                                          double(p.Z) * p.Z));
    }
  }
  return radius;
}

// The half-angle of the narrower of the two fields of view of a width x height picture, less
// a margin of a twentieth, so that the scene never touches the picture's edges.
double NarrowerHalfAngle(float fieldOfView, int width, int height) {
  const double halfHeightTangent = std::tan(fieldOfView / 2 * std::numbers::pi / 180);
  return std::atan(0.95 * halfHeightTangent *
                   std::min(1.0, static_cast<double>(width) / height));
}

// Scales every mesh the camera moves, placement included, then recompiles the lists.
void ScaleScene(qv3d::TQv3DWorld& world, float factor) {
  for (std::int32_t i = 0; i < world.GetObjectsCount(); ++i) {
    qv3d::TQv3DObject& mesh = *world.GetObject(i);
    if (mesh.Style.Contains(qv3d::qvsFixed)) continue;
    mesh.ScaleCoords(factor);
    mesh.Translate = {mesh.Translate.X * factor, mesh.Translate.Y * factor,
                      mesh.Translate.Z * factor};
  }
  world.Update();
}

// Sets the distance at which the scene's sphere fits the picture. The view counts distance in
// hundredths and sees kViewDepth deep, so a scene that would fit nearer than kNearestFit, or
// whose far side would lie beyond that depth, is scaled to fit first: the view could not frame
// it otherwise.
void FrameScene(qv3d::TQv3DView& view, qv3d::TQv3DWorld& world, int width, int height) {
  const double radius = SceneRadius(world);
  if (radius == 0) return;
  double distance = radius / std::sin(NarrowerHalfAngle(view.FieldOfView, width, height));
  double factor = 1;
  if (distance < kNearestFit)
    factor = kNearestFit / distance;
  else if (distance + radius > kViewDepth)
    factor = 0.99 * kViewDepth / (distance + radius);
  if (factor != 1) {
    ScaleScene(world, static_cast<float>(factor));
    distance *= factor;
  }
  view.SetDistance(static_cast<int>(std::ceil(distance * 100)));
}

void SetUpView(qv3d::TQv3DView& view, qv3d::TQv3DWorld& world, const RenderOptions& options) {
  view.SetWorld(&world);
  if (options.distance)
    view.SetDistance(*options.distance);
  else
    FrameScene(view, world, options.width, options.height);
  view.SetRotateX(options.rotate[0]);
  view.SetRotateY(options.rotate[1]);
  view.SetRotateZ(options.rotate[2]);
  if (options.color) view.SetColor(*options.color);
  view.SetRenderFilled(!options.wire);
}

void SavePNG(const vcl::TBitmap& bitmap, const std::string& path) {
  if (!bitmap.Image().save(QString::fromStdString(path), "PNG"))
    throw vcl::EFCreateError("Cannot create file \"" + path + "\"");
}

} // namespace

int RunRender(const Args& args) {
  CommandLine line(args, {"wire"}, {"size", "distance", "rotate", "color"});
  line.ExpectPositionals(2);
  const RenderOptions options = ParseOptions(line);
  const std::string& in = line.Positional(0);
  const std::string& out = line.Positional(1);
  CheckOutputIsNotInput(in, out);

  // The view draws through the world's private context into a bitmap and never gets a window,
  // so neither a Qt application nor a display is needed.
  qv3d::TQv3DWorld world(nullptr);
  if (!world.PrivateRC) throw vcl::Exception("no OpenGL context could be made (EGL, Mesa)");
  LoadScene(world, in);
  qv3d::TQv3DView view(nullptr);
  SetUpView(view, world, options);
  vcl::TBitmap bitmap;
  view.CopyToBitmap(bitmap, options.width, options.height);
  SavePNG(bitmap, out);
  return 0;
}

} // namespace qvtool
