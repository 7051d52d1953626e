// vcl::TLabel: a line of text on its parent's background, left-aligned, centred or
// right-aligned; with AutoSize it takes the size of its text.
#pragma once

#include "alignment.h"
#include "font.h"
#include "graphic_control.h"

#include <string>

namespace vcl {

class TLabel : public TGraphicControl {
public:
  // An auto-sized, left-aligned label without text.
  explicit TLabel(TComponent* owner);

  const std::string& Caption() const { return caption_; }
  // Stores the text, resizes when AutoSize, and repaints.
  void SetCaption(const std::string& caption);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  // Whether the label follows its text's size.
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize) override;
  TFont* Font() { return &font_; }

  // Fills the label with the parent's colour and writes the text, cut at the label's edges.
  void Paint() override;

private:
  void AdjustSize() override;

  std::string caption_;
  TAlignment alignment_ = taLeftJustify;
  bool autoSize_ = true;
  TFont font_;
};

} // namespace vcl
