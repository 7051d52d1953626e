// The demo's human figure view and the strip above it: choose the man or the woman, save the
// arrangement of markups to a file, load it back, or clear the markups. Clicking the figure
// view inserts a markup.
#pragma once

#include <qvman3d/qvman3d.h>
#include <vcl/vcl.h>

#include <string>

class TFigureBar : public vcl::TCustomControl {
public:
  // A strip acting on view; arrangements are saved to and loaded from fileName.
  TFigureBar(vcl::TComponent* owner, qvman3d::TQv3DManView& view, std::string fileName);

protected:
  void Paint() override;
  void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;

private:
  vcl::TRect CellRect(int cell) const;
  void Act(int cell);

  qvman3d::TQv3DManView& view_;
  std::string fileName_;
};

// Makes the view's marker from a 3DS file written into folder, puts the view in insert mode
// and places two markups on the figure to start with.
void PrepareFigureView(qvman3d::TQv3DManView& view, const std::string& folder);
