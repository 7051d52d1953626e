// qvwallp::TQvWallPaper: a control without a window that covers its area with copies of one
// picture laid side by side, like wallpaper. It paints on its parent; it is opaque only when
// one tile of a non-transparent picture covers it, so that otherwise the parent paints the
// background under it first. A modified palette of the picture is passed on to the form.
#pragma once

#include <vcl/vcl.h>

#include <memory>

namespace qvwallp {

class TQvWallPaper : public vcl::TGraphicControl {
public:
  // A replicatable 105 x 105 wallpaper with an empty picture.
  explicit TQvWallPaper(vcl::TComponent* owner);
  // Frees the picture.
  ~TQvWallPaper() override;

  // The tile; changing it in place repaints the wallpaper.
  vcl::TPicture* Picture() const { return FPicture.get(); }
  // Copies value into the picture (null empties it); the change notification follows.
  void SetPicture(vcl::TPicture* value);

  // The palette of the picture's graphic, or null without a graphic.
  win::HPALETTE GetPalette() override;
  // The rectangle (0, 0, picture width, picture height); the painting does not use it.
  vcl::TRect DestRect() const;
  // A canvas drawing on the picture itself. An empty picture first becomes a white bitmap
  // of the wallpaper's size. Null when the picture holds a graphic other than a bitmap (an
  // icon or a metafile). What is drawn shows in the next paint.
  vcl::TCanvas* GetCanvas();

  // In design mode a dashed frame; then the tiles, (cols + 1) x (rows + 1) of them from the
  // top-left corner, column by column, clipped to the control.
  void Paint() override;

protected:
  // The picture's change notification: sizes the control to the picture when AutoSize is
  // on, makes any graphic but an icon or a metafile non-transparent, sets or clears the
  // opaque style, passes a modified palette on, and asks for a repaint unless painting.
  void PictureChanged(vcl::TObject* sender);
  // Passes a modified palette of the picture on to the active form (sent while painting,
  // posted otherwise); true when it did.
  bool DoPaletteChange();

  std::unique_ptr<vcl::TPicture> FPicture;
  // A paint is in progress.
  bool Drawing = false;

private:
  void DrawDesignFrame();
  bool HasTiles() const;
  void DrawTiles();
  // Whether the parent must paint the background under the control: the graphic lets it
  // show, or one tile does not cover the control.
  bool ShowsBackground(const vcl::TGraphic& graphic) const;
};

} // namespace qvwallp
