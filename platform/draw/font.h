#pragma once
// Fonts. "MS Sans Serif" at 8, 10 and 12 points and "System" at its size
// come from the classic bitmap faces of the wine fonts (bold drawn by
// emboldening); every other face, size and italic maps to Liberation Sans
// (regular, bold, italic, bold italic), as does everything when the bitmap
// files are missing. Sizes follow the classic rules: Size in points at 96 dots per
// inch, or Height in pixels, where a negative Height is the character height
// (em size) and a positive Height the cell height (ascent plus descent).
#include <string>

#include "platform/draw/colors.h"

enum TFontStyle : unsigned {
  fsBold = 1,
  fsItalic = 2,
  fsUnderline = 4,
  fsStrikeOut = 8,
};
using TFontStyles = unsigned;

class TFont {
 public:
  std::string Name = "MS Sans Serif";
  int Height = -11;  // 8 points
  TFontStyles Style = 0;
  TColor Color = clWindowText;
  // The texts drawn in it are UTF-8 (else Windows-1252).
  bool Utf8 = false;

  int Size() const;  // points, from Height
  void SetSize(int points);
  bool Has(TFontStyle s) const { return (Style & s) != 0; }

  // Ascent + descent, ascent alone, in pixels.
  int LineHeight() const;
  int Ascent() const;

  bool operator==(const TFont&) const = default;
};

// Where the TrueType files are looked for: the folder set here, else the
// folder named by the environment variable ZAL_FONT_DIR, else the Debian
// folders of fonts-liberation2 and fonts-liberation. An empty text restores
// the search.
void SetFontFolder(const std::string& folder);
// The outline font file for a face and style; "" when none is found. Each
// style is looked up once; SetFontFolder starts the search over (and looks in
// that folder for the bitmap files too).
std::string FontFileFor(const std::string& name, TFontStyles style);
// The file a font is drawn from: a bitmap file with "#" and its face index, or
// the outline file.
std::string FontFileFor(const TFont& font);
