// Text laid out line by line in a rectangle, drawn through the selected canvas.
#include "draw_text.h"

#include "canvas.h"
#include "device_canvas.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace win {
namespace {

// Emulates Win32 DrawText on the canvas last selected into the device context. Unless
// DT_SINGLELINE is given, the text is split into lines at CR, LF or CRLF. Each line is cut at tabs
// into pieces placed on tab stops, and the widest line and the total height are measured. With
// DT_CALCRECT only the rectangle is resized. Otherwise the lines are drawn top down, each aligned
// by DT_CENTER or DT_RIGHT, and a single line can be centred or bottom-aligned vertically. Drawing
// is clipped to the rectangle unless DT_NOCLIP is set. It returns the text height, or 0 with no
// canvas, text or rectangle.
std::vector<std::string> splitLines(const std::string& text, bool singleLine) {
  if (singleLine) return {text};
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (text[i] == '\n' || text[i] == '\r')
      lines.emplace_back();
    else
      lines.back() += text[i];
  }
  return lines;
}

// The line's pieces between tabs with the x offset at which each starts.
struct Piece {
  int x;
  std::string text;
};

std::vector<Piece> layOutTabs(vcl::TCanvas* canvas, const std::string& line, bool expandTabs) {
  if (!expandTabs) return {{0, line}};
  // Stops fall every 8 widths of "x", at least 8 pixels apart: with "x" 6 wide they fall at 48, 96
  // and so on.
  const int tabWidth = 8 * std::max(1, canvas->TextWidth("x"));
  std::vector<Piece> pieces{{0, {}}};
  for (char c : line) {
    if (c != '\t') {
      pieces.back().text += c;
      continue;
    }
    int end = pieces.back().x + canvas->TextWidth(pieces.back().text);
    // Jumps to the next stop strictly past the text's end: text ending at exactly 48 moves to (48
    // / 48 + 1) * 48 = 96.
    pieces.push_back({(end / tabWidth + 1) * tabWidth, {}});
  }
  return pieces;
}

int lineWidth(vcl::TCanvas* canvas, const std::vector<Piece>& pieces) {
  return pieces.back().x + canvas->TextWidth(pieces.back().text);
}

} // namespace

int DrawText(HDC dc, const char* text, int count, RECT* rect, UINT format) {
  vcl::TCanvas* canvas = vcl::CanvasOfDC(dc);
  if (!canvas || !text || !rect) return 0;
  // A negative count means the text runs up to its terminating null.
  std::string string(text, count < 0 ? std::strlen(text) : static_cast<std::size_t>(count));
  const bool singleLine = format & DT_SINGLELINE;
  const int lineHeight = canvas->TextHeight("W");
  std::vector<std::vector<Piece>> lines;
  int widest = 0;
  for (const std::string& line : splitLines(string, singleLine)) {
    lines.push_back(layOutTabs(canvas, line, format & DT_EXPANDTABS));
    widest = std::max(widest, lineWidth(canvas, lines.back()));
  }
  const int height = lineHeight * static_cast<int>(lines.size());
  if (format & DT_CALCRECT) {
    rect->Right = rect->Left + widest;
    rect->Bottom = rect->Top + height;
    return height;
  }
  int y = rect->Top;
  if (singleLine && (format & DT_VCENTER)) y = rect->Top + (rect->Bottom - rect->Top - lineHeight) / 2;
  else if (singleLine && (format & DT_BOTTOM)) y = rect->Bottom - lineHeight;
  // The state is saved so the clip set next is undone before returning.
  canvas->SaveState();
  if (!(format & DT_NOCLIP)) canvas->IntersectClipRect(*rect);
  for (const std::vector<Piece>& pieces : lines) {
    int x = rect->Left;
    if (format & DT_CENTER) x = rect->Left + (rect->Right - rect->Left - lineWidth(canvas, pieces)) / 2;
    else if (format & DT_RIGHT) x = rect->Right - lineWidth(canvas, pieces);
    for (const Piece& piece : pieces) canvas->TextOut(x + piece.x, y, piece.text);
    y += lineHeight;
  }
  canvas->RestoreState();
  return height;
}

} // namespace win
