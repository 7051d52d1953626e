// The human figure view: its own world, loading the figure, its properties and the markups.
#include "man_view.h"

#include <assets.h>
#include <rtl/memory_stream.h>

#include <string>

namespace qvman3d {

namespace {

// The name object 0 carries while it shows a built-in figure, so a repeated Load is a no-op.
std::string BuiltInTag(TQv3DManType type) {
  return "QVQVQV" + std::to_string(static_cast<int>(type));
}

// The asset holding a built-in figure's QVV stream.
const char* AssetOf(TQv3DManType type) { return type == qvmMan ? "MAN" : "WOMAN"; }

} // namespace

TQv3DManView::TQv3DManView(vcl::TComponent* owner) : TQvCustom3DView(owner) {
  SetWorld(new qv3d::TQv3DWorld(this));
}

TQv3DManView::~TQv3DManView() = default;

void TQv3DManView::WMCreate(vcl::TMessage& message) {
  TQvCustom3DView::WMCreate(message);
  Load();
  SetManProperties();
}

bool TQv3DManView::ShowsFigure(const std::string& tag) const {
  const qv3d::TQv3DObject* figure = OwnWorld().GetObject(0);
  return figure && figure->Name == tag;
}

void TQv3DManView::Load() {
  if (ComponentState().Contains(vcl::csDesigning)) return;
  switch (FManType) {
  case qvmFromFile: LoadFromQVVFile(); break;
  case qvmMan:
  case qvmWoman: LoadBuiltIn(); break;
  default: break;  // a type read from a stream that names no figure shows nothing new
  }
}

void TQv3DManView::LoadFromQVVFile() {
  if (FFileName.empty() || ShowsFigure(FFileName)) return;
  OwnWorld().Clear();
  OwnWorld().LoadFromFileQVV(FFileName);
  if (qv3d::TQv3DObject* figure = OwnWorld().GetObject(0)) {
    figure->SelectionColor = qv3d::TColor2GLRGB(FSelectionColor);
    figure->Name = FFileName;
  }
}

void TQv3DManView::LoadBuiltIn() {
  const std::string tag = BuiltInTag(FManType);
  if (ShowsFigure(tag)) return;
  OwnWorld().Clear();
  const std::span<const std::uint8_t> figure = qvassets::FindAsset(AssetOf(FManType));
  vcl::TMemoryStream stream;
  stream.WriteBuffer(figure.data(), static_cast<std::int64_t>(figure.size()));
  stream.SetPosition(0);
  OwnWorld().LoadFromStreamQVV(stream);
  OwnWorld().Update();
  if (qv3d::TQv3DObject* loaded = OwnWorld().GetObject(0)) {
    loaded->SelectionColor = qv3d::TColor2GLRGB(FSelectionColor);
    loaded->Name = tag;
  }
}

void TQv3DManView::SetManProperties() {
  if (qv3d::TQv3DObject* figure = OwnWorld().GetObject(0))
    figure->Color = qv3d::TColor2GLRGB(FManColor);
}

void TQv3DManView::SetFileName(const std::string& value) {
  FFileName = value;
  Load();
}

void TQv3DManView::SetManType(TQv3DManType value) {
  FManType = value;
  Load();
}

void TQv3DManView::SetManColor(vcl::TColor value) {
  FManColor = value;
  SetManProperties();
}

void TQv3DManView::SetSelectionColor(vcl::TColor value) {
  FSelectionColor = value;
  for (qv3d::TQv3DObject* object : OwnWorld().Objects)
    object->SelectionColor = qv3d::TColor2GLRGB(value);
}

std::int32_t TQv3DManView::GetMaxVertices() const { return OwnWorld().MaxVertices(); }
void TQv3DManView::SetMaxVertices(std::int32_t value) { OwnWorld().SetMaxVertices(value); }
std::int32_t TQv3DManView::GetRunVertices() const { return OwnWorld().RunVertices(); }
void TQv3DManView::SetRunVertices(std::int32_t value) { OwnWorld().SetRunVertices(value); }

std::int32_t TQv3DManView::GetMarkupCount() const { return OwnWorld().GetObjectsCount() - 1; }

// The figure is never addressed: index 0 falls back to the template like any other outsider.
qv3d::TQv3DObject& TQv3DManView::Addressed(std::int32_t Index) const {
  if (Index >= 1 && Index < OwnWorld().GetObjectsCount()) return *OwnWorld().Objects[Index];
  return *OwnWorld().InsertTemplate;
}

void TQv3DManView::AddMarkup(std::int32_t X, std::int32_t Y) {
  float px = 0, py = 0;
  ConvMouseTo3D(X, Y, static_cast<float>(QVMARKUPZ), px, py);
  auto* markup = new qv3d::TQv3DObject(&OwnWorld());
  markup->Assign(*OwnWorld().InsertTemplate);
  markup->Style << qv3d::qvsFixed;
  markup->Translate.X = px;
  markup->Translate.Y = py;
  markup->BuildList();
}

void TQv3DManView::RemoveMarkup(std::int32_t Index) {
  if (Index >= 1 && Index < OwnWorld().GetObjectsCount()) delete OwnWorld().Objects[Index];
  Update();
}

void TQv3DManView::ClearMarkups() {
  while (OwnWorld().GetObjectsCount() > 1) delete OwnWorld().Objects[1];
  Update();
}

// The imported meshes are appended after the world's objects, merged into one there, and
// leave the world again once the template holds their copy. Should the import fail, what it
// appended goes too, so the markups stay as they were.
void TQv3DManView::LoadMarkupAs3DS(const std::string& FileName) {
  qv3d::TQv3DWorld& world = OwnWorld();
  const std::int32_t first = world.GetObjectsCount();
  try {
    world.Import3DS(FileName);
  } catch (...) {
    while (world.GetObjectsCount() > first) delete world.Objects[first];
    throw;
  }
  world.MergeObjects(first, world.GetObjectsCount() - 1);
  qv3d::TQv3DObject* marker = world.Objects[first];
  marker->CenterCoords();
  marker->Style = {qv3d::qvsFixed};
  marker->Translate = {0, 0, static_cast<float>(QVMARKUPZ)};
  world.InsertTemplate->Assign(*marker);
  delete marker;
}

void TQv3DManView::SetMarkupTranslate(std::int32_t Index, const qv3d::TQv3DPoint& Point) {
  Addressed(Index).Translate = Point;
}

qv3d::TQv3DPoint TQv3DManView::GetMarkupTranslate(std::int32_t Index) const {
  return Addressed(Index).Translate;
}

void TQv3DManView::SetMarkupRotateAngle(std::int32_t Index, const qv3d::TQv3DPoint& Point) {
  Addressed(Index).RotateAngle = Point;
}

qv3d::TQv3DPoint TQv3DManView::GetMarkupRotateAngle(std::int32_t Index) const {
  return Addressed(Index).RotateAngle;
}

void TQv3DManView::SetMarkupColor(std::int32_t Index, vcl::TColor Color) {
  qv3d::TQv3DObject& object = Addressed(Index);
  object.Color = qv3d::TColor2GLRGB(Color);
  object.SelectionColor = qv3d::TColor2GLRGB(FSelectionColor);
}

vcl::TColor TQv3DManView::GetMarkupColor(std::int32_t Index) const {
  return qv3d::GLRGB2TColor(Addressed(Index).Color);
}

void TQv3DManView::ScaleMarkup(std::int32_t Index, double Factor) {
  Addressed(Index).ScaleCoords(static_cast<float>(Factor));
}

} // namespace qvman3d
