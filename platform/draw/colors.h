#pragma once
// Colours. A TColor holds red in the low byte, then green, then blue
// (0x00BBGGRR); the top byte is 0 for every real colour. clNone and
// clDefault are markers, never drawn.
#include <cstdint>
#include <string>
#include <string_view>

using TColor = uint32_t;

constexpr TColor RgbColor(int r, int g, int b) {
  return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RedOf(TColor c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(TColor c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(TColor c) { return static_cast<int>((c >> 16) & 0xFF); }

// The sixteen named colours.
constexpr TColor clBlack = RgbColor(0, 0, 0);
constexpr TColor clMaroon = RgbColor(128, 0, 0);
constexpr TColor clGreen = RgbColor(0, 128, 0);
constexpr TColor clOlive = RgbColor(128, 128, 0);
constexpr TColor clNavy = RgbColor(0, 0, 128);
constexpr TColor clPurple = RgbColor(128, 0, 128);
constexpr TColor clTeal = RgbColor(0, 128, 128);
constexpr TColor clGray = RgbColor(128, 128, 128);
constexpr TColor clSilver = RgbColor(192, 192, 192);
constexpr TColor clRed = RgbColor(255, 0, 0);
constexpr TColor clLime = RgbColor(0, 255, 0);
constexpr TColor clYellow = RgbColor(255, 255, 0);
constexpr TColor clBlue = RgbColor(0, 0, 255);
constexpr TColor clFuchsia = RgbColor(255, 0, 255);
constexpr TColor clAqua = RgbColor(0, 255, 255);
constexpr TColor clWhite = RgbColor(255, 255, 255);

// The system colours, fixed at the classic desktop scheme.
constexpr TColor clScrollBar = clSilver;
constexpr TColor clBackground = clTeal;
constexpr TColor clActiveCaption = clNavy;
constexpr TColor clInactiveCaption = clGray;
constexpr TColor clMenu = clSilver;
constexpr TColor clWindow = clWhite;
constexpr TColor clWindowFrame = clBlack;
constexpr TColor clMenuText = clBlack;
constexpr TColor clWindowText = clBlack;
constexpr TColor clCaptionText = clWhite;
constexpr TColor clActiveBorder = clSilver;
constexpr TColor clInactiveBorder = clSilver;
constexpr TColor clAppWorkSpace = clGray;
constexpr TColor clHighlight = clNavy;
constexpr TColor clHighlightText = clWhite;
constexpr TColor clBtnFace = clSilver;
constexpr TColor clBtnShadow = clGray;
constexpr TColor clGrayText = clGray;
constexpr TColor clBtnText = clBlack;
constexpr TColor clInactiveCaptionText = clSilver;
constexpr TColor clBtnHighlight = clWhite;
constexpr TColor cl3DDkShadow = clBlack;
constexpr TColor cl3DLight = clSilver;
constexpr TColor clInfoText = clBlack;
constexpr TColor clInfoBk = RgbColor(255, 255, 225);

constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

// A colour from its text in a form description: a name ("clBtnFace"),
// "$00BBGGRR" hexadecimal or a decimal number. False for anything else.
bool ColorFromString(std::string_view text, TColor& out);
// The name of a named or system colour (the first name that has this value),
// else "$00BBGGRR".
std::string ColorToString(TColor c);
