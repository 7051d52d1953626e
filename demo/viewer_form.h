// The demo's main form, a small scene viewer: an Open button and the vertex-budget slider at
// the top, the strip of mouse modes under them, two labelled views of one world side by side,
// and a status line with the vertex and triangle counts and the last frame's time. Scenes
// come from QVV and 3DS files: from the command line, the Open button's file dialog, or a
// file dropped on the form.
#pragma once

#include "budget_slider.h"
#include "mode_bar.h"
#include "text_strip.h"
#include "view_pane.h"

#include <qv3d/qv3d.h>
#include <vcl/vcl.h>

#include <memory>
#include <string>

class TFileDrop;

class TViewerForm : public vcl::TForm {
public:
  explicit TViewerForm(vcl::TComponent* owner);
  ~TViewerForm() override;

  qv3d::TQv3DWorld& World() { return world_; }
  // The area holding the views; other demo pieces may add their panes beside them with an
  // alignment (alLeft, alRight, alBottom), and the views take what is left.
  vcl::TCustomControl& ViewsArea();
  // The strip of mouse modes, aligned at the top under the tools; a piece that hosts it
  // elsewhere gives it another parent.
  TModeBar& ModeBar() { return modes_; }

  // Replaces the scene with the QVV or 3DS file at path; true when it loaded. A failure is
  // shown in the status line and on standard error, and leaves an empty scene.
  bool OpenFile(const std::string& path);
  // Replaces the scene with the sample spheres.
  void OpenSample();
  // Asks for a file with the file dialog and opens it.
  void ChooseFile();

private:
  class TViewsArea;

  // After a new scene: tables for the slider, the scene centred, the views framed.
  void SceneChanged(const std::string& title);
  void SetBudget(std::int32_t budget);
  void ShowStatus();

  qv3d::TQv3DWorld world_;
  TTextStrip tools_;
  TTextStrip openButton_;
  TBudgetSlider slider_;
  TModeBar modes_;
  TTextStrip status_;
  std::unique_ptr<TViewsArea> views_;
  TViewPane front_, side_;
  std::unique_ptr<TFileDrop> drop_;
  std::string title_;
  std::string problem_;
  double frameMilliseconds_ = 0;
};
