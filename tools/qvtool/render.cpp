// qvtool render: a scene drawn by a scene view into a PNG picture through the world's private
// context, so thumbnails can be made on machines with no display.
#include "command_line.h"
#include "commands.h"
#include "output_file.h"
#include "scene_files.h"

#include <rtl/exceptions.h>
#include <vcl/bitmap.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <utility>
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

// Turns a and b by degrees, as glRotate turns the plane of the two axes.
void Turn(double& a, double& b, double degrees) {
  const double r = degrees * std::numbers::pi / 180, c = std::cos(r), s = std::sin(r);
  const double ta = a * c - b * s;
  b = a * s + b * c;
  a = ta;
}

struct Point3 {
  double x, y, z;
};

// p where the eye sees it before the view backs off and shifts: turned by the mesh's angles,
// moved by its translation, then turned by the view's rotation, as the view draws it.
Point3 SeenAt(const qv3d::TQv3DObject& mesh, const qv3d::TQv3DPoint& p, const int rotate[3]) {
  Point3 q{p.X, p.Y, p.Z};
  Turn(q.y, q.z, mesh.RotateAngle.X);
  Turn(q.z, q.x, mesh.RotateAngle.Y);
  Turn(q.x, q.y, mesh.RotateAngle.Z);
  q = {q.x + mesh.Translate.X, q.y + mesh.Translate.Y, q.z + mesh.Translate.Z};
  Turn(q.x, q.y, rotate[2]);
  Turn(q.z, q.x, rotate[1]);
  Turn(q.y, q.z, rotate[0]);
  return q;
}

// Every vertex the camera moves, as the eye sees it before the view backs off and shifts.
std::vector<Point3> SeenVertices(const qv3d::TQv3DWorld& world, const int rotate[3]) {
  std::vector<Point3> seen;
  for (std::int32_t i = 0; i < world.GetObjectsCount(); ++i) {
    const qv3d::TQv3DObject& mesh = *world.GetObject(i);
    if (mesh.Style.Contains(qv3d::qvsHide) || mesh.Style.Contains(qv3d::qvsFixed)) continue;
    for (const qv3d::TQv3DPoint& vertex : mesh.Vertices) {
      const Point3 q = SeenAt(mesh, vertex, rotate);
      if (std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z)) seen.push_back(q);
    }
  }
  return seen;
}

// Where the camera stands: the shift that centres the scene across the picture, and how far
// back it must be; with how far the nearest and the farthest points then lie from the eye.
struct Framing {
  double shiftX = 0, shiftY = 0, distance = 0, nearest = 0, farthest = 0;
};

// Across one axis of the picture (coordinate c of every seen point, tangent the half-field's
// tangent): the shift that centres the points' picture and the distance at which they just
// fit. A point fits when |c + shift| <= tangent (distance - z); the tightest distance puts
// the widest points on both edges at once.
std::pair<double, double> FitAcross(const std::vector<Point3>& seen, double Point3::*c,
                                    double tangent) {
  double right = -std::numeric_limits<double>::infinity(), left = right;
  for (const Point3& q : seen) {
    right = std::max(right, q.*c + tangent * q.z);
    left = std::max(left, -(q.*c) + tangent * q.z);
  }
  return {(left - right) / 2, (left + right) / (2 * tangent)};
}

// The shift that centres the points' picture across one axis when seen from distance, which
// is farther than that axis needs: the picture's two edges then move apart unevenly, so the
// balance is found by halving the interval.
double CentreAcross(const std::vector<Point3>& seen, double Point3::*c, double distance) {
  double low = std::numeric_limits<double>::infinity(), high = -low;
  for (const Point3& q : seen) {
    low = std::min(low, q.*c);
    high = std::max(high, q.*c);
  }
  double from = -high, to = -low;  // every point left of the centre, then right of it
  for (int step = 0; step < 60 && from < to; ++step) {
    const double shift = (from + to) / 2;
    double most = -std::numeric_limits<double>::infinity(), least = -most;
    for (const Point3& q : seen) {
      const double across = (q.*c + shift) / std::max(distance - q.z, 1e-300);
      most = std::max(most, across);
      least = std::min(least, across);
    }
    (most + least > 0 ? to : from) = shift;
  }
  return (from + to) / 2;
}

// Centres the picture of the seen vertices, then backs off until every vertex lies within it,
// less a margin of a twentieth on each side.
Framing FrameVertices(const std::vector<Point3>& seen, float fieldOfView, int width,
                      int height) {
  Framing frame;
  if (seen.empty()) return frame;
  const double tanY = 0.95 * std::tan(fieldOfView / 2 * std::numbers::pi / 180);
  const double tanX = tanY * width / height;
  const auto [shiftX, distanceX] = FitAcross(seen, &Point3::x, tanX);
  const auto [shiftY, distanceY] = FitAcross(seen, &Point3::y, tanY);
  frame.distance = std::max(distanceX, distanceY);
  frame.shiftX = distanceX >= distanceY ? shiftX : CentreAcross(seen, &Point3::x, frame.distance);
  frame.shiftY = distanceY >= distanceX ? shiftY : CentreAcross(seen, &Point3::y, frame.distance);
  double nearZ = seen.front().z, farZ = nearZ;
  for (const Point3& q : seen) {
    nearZ = std::max(nearZ, q.z);
    farZ = std::min(farZ, q.z);
  }
  frame.nearest = frame.distance - nearZ;
  frame.farthest = frame.distance - farZ;
  return frame;
}

Framing Scaled(const Framing& frame, double factor) {
  return {frame.shiftX * factor, frame.shiftY * factor, frame.distance * factor,
          frame.nearest * factor, frame.farthest * factor};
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

// Frames the scene as the view will turn it. The view counts distance and shift in hundredths
// and sees kViewDepth deep, so a scene whose far side would lie nearer than kNearestFit, or
// beyond that depth, is scaled to fit first: the view could not frame it otherwise.
void FrameScene(qv3d::TQv3DView& view, qv3d::TQv3DWorld& world, const RenderOptions& options) {
  Framing frame = FrameVertices(SeenVertices(world, options.rotate), view.FieldOfView,
                                options.width, options.height);
  if (frame.farthest <= 0) return;  // nothing, or a single point
  double factor = 1;
  if (frame.farthest < kNearestFit)
    factor = kNearestFit / frame.farthest;
  else if (frame.farthest > kViewDepth)
    factor = 0.99 * kViewDepth / frame.farthest;
  if (factor != 1) {
    ScaleScene(world, static_cast<float>(factor));
    frame = Scaled(frame, factor);
  }
  view.SetTranslateX(static_cast<int>(std::lround(frame.shiftX * 100)));
  view.SetTranslateY(static_cast<int>(std::lround(frame.shiftY * 100)));
  view.SetDistance(static_cast<int>(std::ceil(frame.distance * 100)));
}

void SetUpView(qv3d::TQv3DView& view, qv3d::TQv3DWorld& world, const RenderOptions& options) {
  view.SetWorld(&world);
  if (options.distance)
    view.SetDistance(*options.distance);
  else
    FrameScene(view, world, options);
  view.SetRotateX(options.rotate[0]);
  view.SetRotateY(options.rotate[1]);
  view.SetRotateZ(options.rotate[2]);
  if (options.color) view.SetColor(*options.color);
  view.SetRenderFilled(!options.wire);
}

// The picture as PNG bytes, written whole to the output.
void SavePNG(const vcl::TBitmap& bitmap, OutputFile& output, const std::string& path) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!bitmap.Image().save(&buffer, "PNG"))
    throw vcl::EWriteError("cannot write " + path + ": the picture could not be made a PNG");
  output.Stream().WriteBuffer(bytes.constData(), bytes.size());
  output.Commit();
}

} // namespace

int RunRender(const Args& args) {
  CommandLine line(args, {"wire"}, {"size", "distance", "rotate", "color"});
  line.ExpectPositionals(2);
  const RenderOptions options = ParseOptions(line);
  const std::string& in = line.Positional(0);
  const std::string& out = line.Positional(1);
  CheckOutputIsNotInput(in, out, false);
  OutputFile output(out);

  // The view draws through the world's private context into a bitmap and never gets a window,
  // so neither a Qt application nor a display is needed.
  qv3d::TQv3DWorld world(nullptr);
  if (!world.PrivateRC) throw vcl::Exception("no OpenGL context could be made (EGL, Mesa)");
  LoadScene(world, in);
  world.Update();
  qv3d::TQv3DView view(nullptr);
  SetUpView(view, world, options);
  vcl::TBitmap bitmap;
  view.CopyToBitmap(bitmap, options.width, options.height);
  SavePNG(bitmap, output, out == "-" ? "standard output" : out);
  return 0;
}

} // namespace qvtool
