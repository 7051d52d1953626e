// The demo's mode chooser: a strip of labelled cells, one per mouse mode of the scene views;
// clicking a cell makes its mode current.
#pragma once

#include <qv3d/qv3d.h>
#include <vcl/vcl.h>

#include <functional>

class TModeBar : public vcl::TCustomControl {
public:
  explicit TModeBar(vcl::TComponent* owner);

  qv3d::TQv3DViewMouseInteract Mode() const { return mode_; }
  // Stores, repaints and reports the change.
  void SetMode(qv3d::TQv3DViewMouseInteract mode);

  std::function<void(qv3d::TQv3DViewMouseInteract)> OnChange;

protected:
  void Paint() override;
  void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;

private:
  vcl::TRect CellRect(int cell) const;

  qv3d::TQv3DViewMouseInteract mode_ = qv3d::qviRotateSceneXY;
};
