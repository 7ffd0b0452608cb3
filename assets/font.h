#pragma once
// The generator's own pixel font: 5 x 7 capitals, digits and punctuation,
// drawn at any whole-number scale. Lower-case letters draw as small capitals.
#include <string_view>

#include "assets/raster.h"

namespace art {

struct TextStyle {
  Rgb colour = col::Black;
  int scale = 1;
  bool bold = false;
  bool shadow = false;  // a one-step darker copy below right
  Rgb shadowColour = col::Black;
};

int TextWidth(std::string_view text, int scale, bool bold = false);
int TextHeight(int scale);
void DrawText(Image& img, int x, int y, std::string_view text, const TextStyle& style);
void DrawTextCentred(Image& img, int cx, int y, std::string_view text, const TextStyle& style);
// Largest scale (at least 1) at which the text fits into width.
int FitScale(std::string_view text, int width, int maxScale, bool bold = false);

}  // namespace art
