/*
 * Draws text as filled rectangles, one for each set cell of a 5 x 7 glyph, at a whole-number
 * scale. Cell answers whether a cell of a character is set, using a table indexed by character
 * code, and DrawText loops over it. TextWidth uses the same advance of six cells and the same bold
 * reach as DrawText, so centring and fitting agree with what is drawn. A change to the spacing
 * must be made in both.
 */
#include "assets/font.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

namespace art {

namespace {

// One character's picture: seven strings from top to bottom, each with five cells.
struct Glyph {
  char ch;
  const char* rows[7];
};

// Each row is five cells, '#' set.
constexpr Glyph kGlyphs[] = {
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
    {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
    {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
    {'G', {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"}},
    {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'I', {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'J', {"  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "}},
    {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    {'N', {"#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    {'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
    {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
    {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "## ##", "#   #"}},
    {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
    {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
    {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {'3', {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "}},
    {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
    {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
    {'6', {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}},
    {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
    {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
    {'9', {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}},
    {'.', {"     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "}},
    {',', {"     ", "     ", "     ", "     ", " ##  ", "  #  ", " #   "}},
    {':', {"     ", " ##  ", " ##  ", "     ", " ##  ", " ##  ", "     "}},
    {';', {"     ", " ##  ", " ##  ", "     ", " ##  ", "  #  ", " #   "}},
    {'!', {"  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "     ", "  #  "}},
    {'?', {" ### ", "#   #", "    #", "   # ", "  #  ", "     ", "  #  "}},
    {'-', {"     ", "     ", "     ", "#####", "     ", "     ", "     "}},
    {'+', {"     ", "  #  ", "  #  ", "#####", "  #  ", "  #  ", "     "}},
    {'=', {"     ", "     ", "#####", "     ", "#####", "     ", "     "}},
    {'\'', {"  #  ", "  #  ", " #   ", "     ", "     ", "     ", "     "}},
    {'"', {" # # ", " # # ", "     ", "     ", "     ", "     ", "     "}},
    {'/', {"    #", "    #", "   # ", "  #  ", " #   ", "#    ", "#    "}},
    {'(', {"   # ", "  #  ", " #   ", " #   ", " #   ", "  #  ", "   # "}},
    {')', {" #   ", "  #  ", "   # ", "   # ", "   # ", "  #  ", " #   "}},
    {'&', {" ##  ", "#  # ", "# #  ", " #   ", "# # #", "#  # ", " ## #"}},
    {'%', {"##   ", "##  #", "   # ", "  #  ", " #   ", "#  ##", "   ##"}},
    {'#', {" # # ", " # # ", "#####", " # # ", "#####", " # # ", " # # "}},
    {'*', {"     ", "# # #", " ### ", "#####", " ### ", "# # #", "     "}},
    {'<', {"   # ", "  #  ", " #   ", "#    ", " #   ", "  #  ", "   # "}},
    {'>', {" #   ", "  #  ", "   # ", "    #", "   # ", "  #  ", " #   "}},
    {'_', {"     ", "     ", "     ", "     ", "     ", "     ", "#####"}},
    {'$', {"  #  ", " ####", "# #  ", " ### ", "  # #", "#### ", "  #  "}},
};

// Small capitals: rows 2..6 of the capital, squeezed into the lower five rows.
struct FontTable {
  // Pointers into kGlyphs, null where a character has no picture. The array is static, so they
  // stay valid.
  std::array<const Glyph*, 128> glyph{};
  FontTable() {
    for (const Glyph& g : kGlyphs) glyph[static_cast<unsigned char>(g.ch)] = &g;
  }
};

// Built on the first call and shared; C++ lets only one thread run the initialiser.
const FontTable& Table() {
  static const FontTable table;
  return table;
}

// Takes row 0 to 6 and colIdx 0 to 4 and doesn't check them. A space, a character without a glyph
// or a byte from 128 up has no set cells, so it draws as a gap.
bool Cell(char ch, int row, int colIdx) {
  bool small = ch >= 'a' && ch <= 'z';
  char up = small ? static_cast<char>(ch - 'a' + 'A') : ch;
  // Plain char may be signed, and a negative value would index before the table.
  unsigned char u = static_cast<unsigned char>(up);
  if (u >= 128) return false;
  const Glyph* g = Table().glyph[u];
  if (!g) return false;
  if (!small) return g->rows[row][colIdx] == '#';
  // Five rows for a small capital: take rows 0, 2, 3, 4, 6 of the capital.
  static constexpr int kMap[7] = {-1, -1, 0, 2, 3, 4, 6};
  // The top two rows of a small capital are -1, meaning blank, which sets it on the same baseline
  // as full capitals. Row 3 of 'a' takes row 2 of 'A', and rows 1 and 5 of the capital are
  // dropped.
  int src = kMap[row];
  return src >= 0 && g->rows[src][colIdx] == '#';
}

// How far a bold stroke reaches past its cell to the right: a part of a cell,
// so that the gaps telling M, N and W from H stay open. At scale 1 there is
// no part of a pixel to add, and bold text is drawn as it stands.
int BoldReach(int scale) { return scale >= 2 ? std::max(1, (scale + 1) / 3) : 0; }

}  // namespace

// Each character takes five cells and a gap, and the gap after the last one is subtracted. "AB" at
// scale 2 is 24 - 2 = 22 pixels, or 23 in bold. Length is counted in bytes, and a shadow isn't
// included.
int TextWidth(std::string_view text, int scale, bool bold) {
  if (text.empty()) return 0;
  return static_cast<int>(text.size()) * 6 * scale - scale + (bold ? BoldReach(scale) : 0);
}

int TextHeight(int scale) { return 7 * scale; }

// x and y are the top left of the first cell. Characters without a glyph still move the position
// on.
void DrawText(Image& img, int x, int y, std::string_view text, const TextStyle& s) {
  // 1 at scales 2 to 4, 2 at scales 5 to 7. It is less than the scale, so some of the gap between
  // letters stays open.
  const int reach = s.bold ? BoldReach(s.scale) : 0;
  auto draw = [&](int ox, int oy, Rgb c) {
    int cx = ox;
    for (char ch : text) {
      for (int r = 0; r < 7; ++r)
        for (int k = 0; k < 5; ++k)
          if (Cell(ch, r, k)) img.Rect(cx + k * s.scale, oy + r * s.scale, s.scale + reach, s.scale, c);
      cx += 6 * s.scale;
    }
  };
  // The whole shadow is drawn before the text, so no letter's shadow can cover its neighbour. The
  // offset is half a cell but at least one pixel: 1 at scale 1, 2 at scale 5.
  if (s.shadow) draw(x + std::max(1, s.scale / 2), y + std::max(1, s.scale / 2), s.shadowColour);
  draw(x, y, s.colour);
}

// Half the width is rounded down: bold "AB" at scale 2 is 23 wide and starts 11 pixels left of cx.
// The shadow doesn't shift the centre.
void DrawTextCentred(Image& img, int cx, int y, std::string_view text, const TextStyle& s) {
  DrawText(img, cx - TextWidth(text, s.scale, s.bold) / 2, y, text, s);
}

// Steps down from maxScale until the text fits. Bold "AB" in 30 pixels with maxScale 4 measures
// 45, then 34, then 23, and gives 2. At scale 1 it stops even if the text is still too wide.
int FitScale(std::string_view text, int width, int maxScale, bool bold) {
  int s = maxScale;
  while (s > 1 && TextWidth(text, s, bold) > width) --s;
  return s;
}

}  // namespace art
