// The viewer form: its layout, opening scenes, the budget and the status line.
#include "viewer_form.h"

#include "file_drop.h"
#include "sample_scene.h"

#include <rtl/exceptions.h>
#include <vcl/window.h>

#include <QFileDialog>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>

namespace {

constexpr int kToolsHeight = 32;
constexpr int kModesHeight = 28;
constexpr int kStatusHeight = 24;
constexpr int kOpenWidth = 90;
constexpr int kGap = 6;                 // pixels between the two views
constexpr std::int32_t kLeastBudget = 4;
constexpr double kViewDepth = 400;   // units the views see deep
constexpr double kShownRadius = 10;  // units: the size a scene is scaled to when it must be
constexpr std::int32_t kMostRunBudget = 1000;  // vertices drawn while a drag turns the scene

// A 3DS file starts with its main chunk; anything else is read as a QVV scene.
bool Is3DS(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  unsigned char magic[2] = {};
  return file.read(reinterpret_cast<char*>(magic), 2) &&
         (magic[0] | magic[1] << 8) == qv3d::Qv3DSMainChunk;
}

// The triangles mesh keeps at budget: those whose corners still walk down the collapse table
// to three different positions. Without tables a mesh is drawn whole.
std::size_t TrianglesAt(const qv3d::TQv3DObject& mesh, std::int32_t budget) {
  if (budget <= 0 || mesh.Permutation.size() != mesh.Vertices.size() ||
      mesh.CollapseMap.size() != mesh.Vertices.size())
    return mesh.Triangles.size();
  auto walk = [&](std::int32_t vertex) {
    std::int32_t at = mesh.Permutation[vertex];
    while (at >= budget) at = mesh.CollapseMap[at];
    return at;
  };
  std::size_t kept = 0;
  for (const qv3d::TQv3DTriangle& t : mesh.Triangles) {
    const std::int32_t a = walk(t.Corner[0].Index), b = walk(t.Corner[1].Index),
                       c = walk(t.Corner[2].Index);
    kept += a != b && b != c && a != c;
  }
  return kept;
}

std::string Thousands(std::size_t count) {
  std::string digits = std::to_string(count);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ",");
  return digits;
}

} // namespace

// The two panes side by side with a gap, in what the aligned children leave.
class TViewerForm::TViewsArea : public vcl::TCustomControl {
public:
  TViewsArea(TViewPane& left, TViewPane& right)
      : vcl::TCustomControl(nullptr), left_(left), right_(right) {
    SetColor(vcl::clBtnFace);
  }

protected:
  void AlignControls(vcl::TRect& rect) override {
    vcl::TCustomControl::AlignControls(rect);
    const int half = std::max(1, (rect.Width() - 3 * kGap) / 2);
    const int height = std::max(1, rect.Height() - 2 * kGap);
    left_.SetBounds(rect.Left + kGap, rect.Top + kGap, half, height);
    right_.SetBounds(rect.Left + 2 * kGap + half, rect.Top + kGap, half, height);
  }

private:
  TViewPane& left_;
  TViewPane& right_;
};

TViewerForm::TViewerForm(vcl::TComponent* owner)
    : vcl::TForm(owner), world_(nullptr), tools_(nullptr), openButton_(nullptr),
      slider_(nullptr), modes_(nullptr), status_(nullptr),
      views_(std::make_unique<TViewsArea>(front_, side_)), front_(nullptr, "Front"),
      side_(nullptr, "Side, turned 70 degrees") {
  SetBounds(0, 0, 900, 600);
  SetCaption("qvdemo");

  tools_.SetParent(this);
  tools_.SetHeight(kToolsHeight);
  tools_.SetAlign(vcl::alTop);
  openButton_.SetParent(&tools_);
  openButton_.SetText("Open...");
  openButton_.SetCentred(true);
  openButton_.SetWidth(kOpenWidth);
  openButton_.SetAlign(vcl::alLeft);
  openButton_.OnClick = [this](vcl::TObject*) { ChooseFile(); };
  slider_.SetParent(&tools_);
  slider_.SetAlign(vcl::alClient);
  slider_.OnChange = [this](std::int32_t budget) { SetBudget(budget); };

  modes_.SetParent(this);
  modes_.SetHeight(kModesHeight);
  modes_.SetAlign(vcl::alTop);
  modes_.OnChange = [this](qv3d::TQv3DViewMouseInteract mode) {
    front_.View().SetMouseInteract(mode);
    side_.View().SetMouseInteract(mode);
  };

  status_.SetParent(this);
  status_.SetHeight(kStatusHeight);
  status_.SetAlign(vcl::alBottom);

  views_->SetParent(this);
  views_->SetAlign(vcl::alClient);
  front_.SetParent(views_.get());
  side_.SetParent(views_.get());
  for (TViewPane* pane : {&front_, &side_}) {
    TTimedView& view = pane->View();
    view.SetWorld(&world_);
    view.SetVisibleSelection(true);
    view.OnFrame = [this](double milliseconds) {
      frameMilliseconds_ = milliseconds;
      ShowStatus();
    };
  }
  front_.View().SetRotateX(20);
  side_.View().SetRotateX(30);
  side_.View().SetRotateY(70);
  // A change made by dragging in one view is drawn by the other once it is done.
  front_.View().OnEndChanging = [this](vcl::TObject*) { side_.View().Invalidate(); };
  side_.View().OnEndChanging = [this](vcl::TObject*) { front_.View().Invalidate(); };
  modes_.SetMode(qv3d::qviRotateSceneXY);

  drop_ = std::make_unique<TFileDrop>(Handle(), [this](const std::string& path) { OpenFile(path); });
}

TViewerForm::~TViewerForm() = default;

vcl::TCustomControl& TViewerForm::ViewsArea() { return *views_; }

bool TViewerForm::OpenFile(const std::string& path) {
  world_.Clear();
  problem_.clear();
  try {
    if (Is3DS(path))
      world_.Import3DS(path);
    else
      world_.LoadFromFileQVV(path);
  } catch (const std::exception& e) {
    world_.Clear();
    problem_ = std::string("cannot open ") + path + ": " + e.what();
    std::fprintf(stderr, "qvdemo: %s\n", problem_.c_str());
  }
  SceneChanged(path);
  return problem_.empty();
}

void TViewerForm::OpenSample() {
  world_.Clear();
  problem_.clear();
  AddSampleScene(world_);
  SceneChanged("sample spheres");
}

void TViewerForm::ChooseFile() {
  const QString path = QFileDialog::getOpenFileName(
      Handle(), "Open a scene", QString(), "Scenes (*.qvv *.QVV *.3ds *.3DS);;All files (*)");
  if (!path.isEmpty()) OpenFile(path.toStdString());
}

void TViewerForm::SceneChanged(const std::string& title) {
  title_ = title;
  SetCaption("qvdemo - " + title);
  std::int32_t most = 0;
  double low[3] = {0, 0, 0}, high[3] = {0, 0, 0};
  bool any = false;
  for (std::int32_t i = 0; i < world_.GetObjectsCount(); ++i) {
    qv3d::TQv3DObject& mesh = *world_.GetObject(i);
    if (mesh.CollapseMap.empty()) mesh.BuildPolygonReductionTable();
    most = std::max(most, static_cast<std::int32_t>(mesh.Vertices.size()));
    if (mesh.Vertices.empty()) continue;
    mesh.CalcBox();
    const double a[3] = {mesh.BoxMin.X + mesh.Translate.X, mesh.BoxMin.Y + mesh.Translate.Y,
                         mesh.BoxMin.Z + mesh.Translate.Z};
    const double b[3] = {mesh.BoxMax.X + mesh.Translate.X, mesh.BoxMax.Y + mesh.Translate.Y,
                         mesh.BoxMax.Z + mesh.Translate.Z};
    for (int k = 0; k < 3; ++k) {
      low[k] = any ? std::min(low[k], a[k]) : a[k];
      high[k] = any ? std::max(high[k], b[k]) : b[k];
    }
    any = true;
  }
  // The views turn the scene about the origin: centre the scene's box there, then back off
  // until its sphere fits the field.
  for (std::int32_t i = 0; i < world_.GetObjectsCount(); ++i) {
    qv3d::TQv3DPoint& place = world_.GetObject(i)->Translate;
    place = {static_cast<float>(place.X - (low[0] + high[0]) / 2),
             static_cast<float>(place.Y - (low[1] + high[1]) / 2),
             static_cast<float>(place.Z - (low[2] + high[2]) / 2)};
  }
  double radius = std::max(1e-3, std::hypot(high[0] - low[0], high[1] - low[1],
                                            high[2] - low[2]) / 2);
  const double halfField = front_.View().FieldOfView / 2 * std::numbers::pi / 180;
  const double away = 1.1 / std::sin(halfField);  // distance per unit of radius
  // The views count distance in hundredths and see kViewDepth deep: a scene too small or too
  // large for that is scaled to a sphere of kShownRadius.
  if (radius * away < 1 || radius * (away + 1) > kViewDepth) {
    const float factor = static_cast<float>(kShownRadius / radius);
    for (std::int32_t i = 0; i < world_.GetObjectsCount(); ++i) {
      qv3d::TQv3DObject& mesh = *world_.GetObject(i);
      mesh.ScaleCoords(factor);
      mesh.Translate = {mesh.Translate.X * factor, mesh.Translate.Y * factor,
                        mesh.Translate.Z * factor};
    }
    radius = kShownRadius;
  }
  const int distance = static_cast<int>(std::ceil(100 * away * radius));
  for (TViewPane* pane : {&front_, &side_}) pane->View().SetDistance(distance);
  slider_.SetRange(std::min(kLeastBudget, most), most);
  slider_.SetPosition(most);
  SetBudget(most);
}

// The budget is each mesh's: a mesh with fewer vertices is drawn whole. At the slider's end
// every mesh is drawn as stored (budget 0), its own normals kept.
void TViewerForm::SetBudget(std::int32_t budget) {
  const bool whole = budget >= slider_.Max();
  world_.SetMaxAndRunVertices(whole ? 0 : budget, std::min(budget, kMostRunBudget));
  ShowStatus();
}

void TViewerForm::ShowStatus() {
  if (!problem_.empty()) {
    status_.SetText(problem_);
    return;
  }
  const std::int32_t budget = world_.MaxVertices();
  std::size_t vertices = 0, allVertices = 0, triangles = 0, allTriangles = 0;
  for (std::int32_t i = 0; i < world_.GetObjectsCount(); ++i) {
    const qv3d::TQv3DObject& mesh = *world_.GetObject(i);
    allVertices += mesh.Vertices.size();
    allTriangles += mesh.Triangles.size();
    vertices += budget > 0 ? std::min<std::size_t>(mesh.Vertices.size(), budget)
                           : mesh.Vertices.size();
    triangles += TrianglesAt(mesh, budget);
  }
  char frame[32];
  std::snprintf(frame, sizeof frame, "%.1f ms", frameMilliseconds_);
  status_.SetText(title_ + "   |   " + std::to_string(world_.GetObjectsCount()) + " mesh(es)   |   " +
                  Thousands(vertices) + " of " + Thousands(allVertices) + " vertices   |   " +
                  Thousands(triangles) + " of " + Thousands(allTriangles) +
                  " triangles   |   frame " + frame);
}
