// The wallpaper's tiling, opacity and palette hand-over.
#include "wallpaper.h"

namespace qvwallp {
namespace {

using namespace vcl;

// Restores a value when the scope ends, also when an exception leaves it.
template <class T>
class Restorer {
public:
  explicit Restorer(T& target) : target_(target), saved_(target) {}
  ~Restorer() { target_ = saved_; }
  Restorer(const Restorer&) = delete;
  Restorer& operator=(const Restorer&) = delete;

private:
  T& target_;
  T saved_;
};

// Keeps a canvas's saved drawing state until the scope ends, also on failure.
class SavedCanvasState {
public:
  explicit SavedCanvasState(TCanvas& canvas) : canvas_(canvas) { canvas_.SaveState(); }
  ~SavedCanvasState() { canvas_.RestoreState(); }
  SavedCanvasState(const SavedCanvasState&) = delete;
  SavedCanvasState& operator=(const SavedCanvasState&) = delete;

private:
  TCanvas& canvas_;
};

// Icons and metafiles have see-through parts of their own; every other graphic is drawn whole.
bool KeepsItsTransparency(const TGraphic& graphic) {
  return dynamic_cast<const TIcon*>(&graphic) || dynamic_cast<const TMetafile*>(&graphic);
}

} // namespace

TQvWallPaper::TQvWallPaper(TComponent* owner)
    : TGraphicControl(owner), FPicture(std::make_unique<TPicture>()) {
  ControlStyle << csReplicatable;
  FPicture->OnChange = [this](TObject* sender) { PictureChanged(sender); };
  SetHeight(105);
  SetWidth(105);
}

TQvWallPaper::~TQvWallPaper() { FPicture.reset(); }

void TQvWallPaper::SetPicture(TPicture* value) { FPicture->Assign(value); }

win::HPALETTE TQvWallPaper::GetPalette() {
  TGraphic* graphic = FPicture->Graphic();
  return graphic ? graphic->Palette() : nullptr;
}

TRect TQvWallPaper::DestRect() const { return Rect(0, 0, FPicture->Width(), FPicture->Height()); }

// The temporary bitmap is copied into the picture and goes at the end of the scope.
TCanvas* TQvWallPaper::GetCanvas() {
  if (!FPicture->Graphic()) {
    TBitmap blank;
    blank.SetSize(Width(), Height());
    FPicture->SetGraphic(&blank);
  }
  auto* bitmap = dynamic_cast<TBitmap*>(FPicture->Graphic());
  return bitmap ? bitmap->Canvas() : nullptr;
}

void TQvWallPaper::Paint() {
  if (ComponentState().Contains(csDesigning)) DrawDesignFrame();
  Restorer<bool> drawing(Drawing);
  Drawing = true;
  if (HasTiles()) DrawTiles();
}

void TQvWallPaper::DrawDesignFrame() {
  TCanvas& canvas = *Canvas();
  canvas.Pen()->SetStyle(psDash);
  canvas.Brush()->SetStyle(bsClear);
  canvas.Rectangle(0, 0, Width(), Height());
}

bool TQvWallPaper::HasTiles() const {
  return FPicture->Graphic() && FPicture->Width() > 0 && FPicture->Height() > 0;
}

// The clip's right and bottom edges are the client width and height plus one.
void TQvWallPaper::DrawTiles() {
  TRect r = ClientRect();
  TCanvas& canvas = *Canvas();
  SavedCanvasState saved(canvas);
  canvas.IntersectClipRect(Rect(r.Left, r.Top, r.Right - r.Left + 1, r.Bottom - r.Top + 1));
  const int tileWidth = FPicture->Width(), tileHeight = FPicture->Height();
  const int cols = r.Width() / tileWidth, rows = r.Height() / tileHeight;
  for (int i = 0; i <= cols; ++i)
    for (int j = 0; j <= rows; ++j)
      canvas.Draw(r.Left + i * tileWidth, r.Top + j * tileHeight, FPicture->Graphic());
}

void TQvWallPaper::PictureChanged(TObject*) {
  if (AutoSize() && FPicture->Width() > 0 && FPicture->Height() > 0)
    SetBounds(Left(), Top(), FPicture->Width(), FPicture->Height());
  if (TGraphic* graphic = FPicture->Graphic()) {
    if (!KeepsItsTransparency(*graphic)) graphic->SetTransparent(false);
    if (ShowsBackground(*graphic))
      ControlStyle >> csOpaque;
    else
      ControlStyle << csOpaque;
    if (DoPaletteChange() && Drawing) Update();
  } else {
    ControlStyle >> csOpaque;
  }
  if (!Drawing) Invalidate();
}

bool TQvWallPaper::ShowsBackground(const TGraphic& graphic) const {
  return graphic.Transparent() || graphic.Width() < Width() || graphic.Height() < Height();
}

bool TQvWallPaper::DoPaletteChange() {
  TGraphic* graphic = FPicture->Graphic();
  if (!Visible() || ComponentState().Contains(csLoading) || !graphic ||
      !graphic->PaletteModified())
    return false;
  if (!graphic->Palette()) {
    graphic->SetPaletteModified(false);
    return false;
  }
  TForm* form = GetParentForm(this);
  if (!form || !form->Active() || !form->HandleAllocated()) return false;
  if (Drawing)
    form->Perform(win::WM_QUERYNEWPALETTE, 0, 0);
  else
    win::PostMessage(form->Handle(), win::WM_QUERYNEWPALETTE, 0, 0);
  graphic->SetPaletteModified(false);
  return true;
}

} // namespace qvwallp
