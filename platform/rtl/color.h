// vcl::TColor: the platform colour value (red in bits 0-7, green 8-15, blue 16-23), the named
// and system colours, and ColorToRGB. System colours resolve through a fixed table of the
// classic desktop defaults, so that every drawing is the same on every machine.
#pragma once

#include <array>
#include <cstdint>

namespace vcl {

using TColor = std::int32_t;

constexpr TColor RGBColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return static_cast<TColor>(r | (g << 8) | (b << 16));
}

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

// A system colour is this flag (which makes the value negative) or'ed with the colour's index.
inline constexpr TColor clSystemColor = static_cast<TColor>(0xFF000000u);

inline constexpr TColor clScrollBar = clSystemColor | 0;
inline constexpr TColor clBackground = clSystemColor | 1;
inline constexpr TColor clActiveCaption = clSystemColor | 2;
inline constexpr TColor clInactiveCaption = clSystemColor | 3;
inline constexpr TColor clMenu = clSystemColor | 4;
inline constexpr TColor clWindow = clSystemColor | 5;
inline constexpr TColor clWindowFrame = clSystemColor | 6;
inline constexpr TColor clMenuText = clSystemColor | 7;
inline constexpr TColor clWindowText = clSystemColor | 8;
inline constexpr TColor clCaptionText = clSystemColor | 9;
inline constexpr TColor clActiveBorder = clSystemColor | 10;
inline constexpr TColor clInactiveBorder = clSystemColor | 11;
inline constexpr TColor clAppWorkSpace = clSystemColor | 12;
inline constexpr TColor clHighlight = clSystemColor | 13;
inline constexpr TColor clHighlightText = clSystemColor | 14;
inline constexpr TColor clBtnFace = clSystemColor | 15;
inline constexpr TColor clBtnShadow = clSystemColor | 16;
inline constexpr TColor clGrayText = clSystemColor | 17;
inline constexpr TColor clBtnText = clSystemColor | 18;
inline constexpr TColor clInactiveCaptionText = clSystemColor | 19;
inline constexpr TColor clBtnHighlight = clSystemColor | 20;
inline constexpr TColor cl3DDkShadow = clSystemColor | 21;
inline constexpr TColor cl3DLight = clSystemColor | 22;
inline constexpr TColor clInfoText = clSystemColor | 23;
inline constexpr TColor clInfoBk = clSystemColor | 24;
inline constexpr TColor clGradientActiveCaption = clSystemColor | 27;
inline constexpr TColor clGradientInactiveCaption = clSystemColor | 28;

// The classic desktop scheme, indexed by system colour number.
inline constexpr std::array<TColor, 29> kClassicSystemColors = {
    RGBColor(192, 192, 192),  //  0 scroll bar
    RGBColor(0, 128, 128),    //  1 desktop background
    RGBColor(0, 0, 128),      //  2 active caption
    RGBColor(128, 128, 128),  //  3 inactive caption
    RGBColor(192, 192, 192),  //  4 menu
    RGBColor(255, 255, 255),  //  5 window
    RGBColor(0, 0, 0),        //  6 window frame
    RGBColor(0, 0, 0),        //  7 menu text
    RGBColor(0, 0, 0),        //  8 window text
    RGBColor(255, 255, 255),  //  9 caption text
    RGBColor(192, 192, 192),  // 10 active border
    RGBColor(192, 192, 192),  // 11 inactive border
    RGBColor(128, 128, 128),  // 12 application workspace
    RGBColor(0, 0, 128),      // 13 highlight
    RGBColor(255, 255, 255),  // 14 highlight text
    RGBColor(192, 192, 192),  // 15 button face
    RGBColor(128, 128, 128),  // 16 button shadow
    RGBColor(128, 128, 128),  // 17 grey text
    RGBColor(0, 0, 0),        // 18 button text
    RGBColor(192, 192, 192),  // 19 inactive caption text
    RGBColor(255, 255, 255),  // 20 button highlight
    RGBColor(0, 0, 0),        // 21 3-D dark shadow
    RGBColor(192, 192, 192),  // 22 3-D light
    RGBColor(0, 0, 0),        // 23 tooltip text
    RGBColor(255, 255, 225),  // 24 tooltip background
    RGBColor(0, 0, 0),        // 25 unused
    RGBColor(0, 0, 255),      // 26 hot-tracked item
    RGBColor(16, 132, 208),   // 27 active caption gradient
    RGBColor(181, 181, 181),  // 28 inactive caption gradient
};

// The RGB value of a colour: system colours through the table (an unknown index gives
// black), every other value unchanged.
constexpr TColor ColorToRGB(TColor color) {
  if (color >= 0) return color;
  unsigned index = static_cast<unsigned>(color) & 0xFFu;
  return index < kClassicSystemColors.size() ? kClassicSystemColors[index] : clBlack;
}

} // namespace vcl
