// The two texts' lines, fonts and effects.
#include "text_show.h"

#include <initializer_list>

namespace {

constexpr int Gap = 12;  // between the two texts

void SetLines(qv3dtext::TQv3DText& text, std::initializer_list<const char*> lines) {
  vcl::TStringList list;
  for (const char* line : lines) list.Add(line);
  text.SetText(&list);
}

void SetFont(qv3dtext::TQv3DText& text, vcl::TColor color) {
  vcl::TFont font;
  font.SetName("Arial");
  font.SetStyle({vcl::fsBold});
  font.SetColor(color);
  text.SetFont(&font);
}

} // namespace

TTextShow::TTextShow(vcl::TWinControl& host, int left, int top, int width, int height)
    : turning_(nullptr), crawl_(nullptr) {
  // A full turn about Y shows each title once; the next one follows.
  turning_.SetParent(&host);
  turning_.SetBounds(left, top, width, height);
  SetLines(turning_, {"qvcomp", "3-D text", "Caf\xE9 \x80 5"});  // Windows-1252 bytes
  SetFont(turning_, vcl::clNavy);
  turning_.SetExtrusion(25);
  turning_.SetAnimationPeriod(40);
  turning_.SetAnimationStep(4);
  turning_.SetMainEffect(qv3dtext::qvRotateY);
  turning_.Reset();
  turning_.SetDistance(45);
  turning_.SetRotateY(32);  // turned a little, so that a still picture shows the depth
  turning_.SetEffect({qv3dtext::qvRotateY});

  // The block of lines moves away until it is far, then starts over near.
  crawl_.SetParent(&host);
  crawl_.SetBounds(left + width + Gap, top, width, height);
  crawl_.SetColor(vcl::clBlack);
  SetLines(crawl_, {"Episode IV", "A mesh of", "triangles", "turns in", "a window"});
  SetFont(crawl_, vcl::clYellow);
  crawl_.SetAnimationPeriod(40);
  crawl_.SetAnimationStep(1);
  crawl_.SetMainEffect(qv3dtext::qvSWars);
  crawl_.Reset();
  crawl_.SetDistance(120);
  crawl_.SetEffect({qv3dtext::qvSWars});
}
