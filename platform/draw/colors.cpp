/*
 * Converts colours to and from text through one name table, which both directions scan from the
 * top. Parsing tries the names first, then a number; printing falls back to hexadecimal. Names
 * sharing a value do not survive a round trip: "clBtnFace" parses to the value of clSilver and
 * prints as "clSilver".
 */
#include "platform/draw/colors.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/text.h"

namespace {

struct NamedColor {
  const char* name;
  TColor color;
};

// Order matters: the plain colours stand before the system colours that share their values, so
// ColorToString finds them first.
const NamedColor kNames[] = {
    {"clBlack", clBlack}, {"clMaroon", clMaroon}, {"clGreen", clGreen},
    {"clOlive", clOlive}, {"clNavy", clNavy}, {"clPurple", clPurple},
    {"clTeal", clTeal}, {"clGray", clGray}, {"clSilver", clSilver},
    {"clRed", clRed}, {"clLime", clLime}, {"clYellow", clYellow},
    {"clBlue", clBlue}, {"clFuchsia", clFuchsia}, {"clAqua", clAqua},
    {"clWhite", clWhite}, {"clBtnFace", clBtnFace}, {"clBtnShadow", clBtnShadow},
    {"clBtnHighlight", clBtnHighlight}, {"clBtnText", clBtnText},
    {"clWindow", clWindow}, {"clWindowText", clWindowText},
    {"clWindowFrame", clWindowFrame}, {"clHighlight", clHighlight},
    {"clHighlightText", clHighlightText}, {"clGrayText", clGrayText},
    {"clScrollBar", clScrollBar}, {"clBackground", clBackground},
    {"clActiveCaption", clActiveCaption}, {"clInactiveCaption", clInactiveCaption},
    {"clMenu", clMenu}, {"clMenuText", clMenuText}, {"clCaptionText", clCaptionText},
    {"clActiveBorder", clActiveBorder}, {"clInactiveBorder", clInactiveBorder},
    {"clAppWorkSpace", clAppWorkSpace}, {"clInactiveCaptionText", clInactiveCaptionText},
    {"cl3DDkShadow", cl3DDkShadow}, {"cl3DLight", cl3DLight}, {"clInfoText", clInfoText},
    {"clInfoBk", clInfoBk}, {"clNone", clNone}, {"clDefault", clDefault},
};

}  // namespace

bool ColorFromString(std::string_view text, TColor& out) {
  std::string t = plat::Trim(text);
  if (t.empty()) return false;
  for (const NamedColor& n : kNames) {
    if (plat::SameText(t, n.name)) {
      out = n.color;
      return true;
    }
  }
  const char* begin = t.c_str();
  char* end = nullptr;
  unsigned long v;
  if (t[0] == '$') {
    // A lone "$" must stop here: strtoul would find no digits, leave end on the terminator and
    // return 0, which would pass as black.
    if (t.size() < 2) return false;
    v = std::strtoul(begin + 1, &end, 16);
  } else {
    if (!(t[0] >= '0' && t[0] <= '9')) return false;
    v = std::strtoul(begin, &end, 10);
  }
  // Trailing characters such as the "x" in "12x" leave end short of the terminator; out is then
  // unchanged.
  if (*end != '\0' || v > 0xFFFFFFFFul) return false;
  out = static_cast<TColor>(v);
  return true;
}

std::string ColorToString(TColor c) {
  for (const NamedColor& n : kNames) {
    if (n.color == c) return n.name;
  }
  char buf[16];
  // RgbColor(1, 2, 3) has no name and gives "$00030201".
  std::snprintf(buf, sizeof buf, "$%08X", static_cast<unsigned>(c));
  return buf;
}
