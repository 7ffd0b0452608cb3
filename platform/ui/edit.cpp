/*
 * Implements the one-line edit, the memo and the number field on top of TWinControl. Keys and
 * mouse presses become caret moves or text replacements; each replacement goes through the
 * control's text or its Lines, whose change notice puts the caret back in range and then runs
 * OnChange. Painting and hit testing measure text with the same font, so a click lands where the
 * text is drawn. The edit keeps its selection as an anchor and a caret in bytes, while the memo
 * keeps a line and column and works out its wrapped rows afresh when it needs them.
 */
#include "platform/ui/edit.h"

#include <algorithm>
#include <cctype>

#include "platform/core/text.h"
#include "platform/ui/application.h"
#include "platform/ui/ctlpaint.h"
#include "platform/ui/formfile.h"
#include "platform/ui/paint.h"
#include "platform/ui/stdctrls.h"

namespace {

TAlignment AlignmentOf(const TValue& v) {
  // AsEnum gives an index into this list, which is cast directly, so the names must stay in the
  // order of the TAlignment values.
  return static_cast<TAlignment>(v.AsEnum({"taLeftJustify", "taRightJustify", "taCenter"}));
}

bool BorderOf(const TValue& v) { return v.AsEnum({"bsNone", "bsSingle"}) == 1; }

char LowerChar(char c) {
  auto u = static_cast<unsigned char>(c);
  if (u >= 'A' && u <= 'Z') return static_cast<char>(u + 32);
  // In Windows-1252 the accented capitals from 0xC0 to 0xDE have their small letters 32 higher, as
  // 0xC4 and 0xE4. 0xD7 is the multiplication sign, not a letter.
  if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return static_cast<char>(u + 32);
  return c;
}

// Text colour of a field: gray when the field itself is disabled, unless the
// field is gray, so that a disabled field still reads.
TColor TextColor(const TControl& c) {
  if (c.Enabled()) return c.Font().Color;
  return c.Color() == clGrayText ? clBtnHighlight : clGrayText;
}

}  // namespace

// ---- TCustomEdit -----------------------------------------------------------------

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
  SetBoundsRaw(0, 0, 121, 24);
  SetColor(clWindow);
  TabStop = true;
}

void TCustomEdit::SetCharCase(TEditCharCase c) {
  charCase_ = c;
  std::string cased = Cased(Text());
  // Text that already has the right case is not set again, so no change notice goes out for it.
  if (cased != Text()) SetText(cased);
}

std::string TCustomEdit::Cased(const std::string& s) const {
  // Bytes of a multi-byte UTF-8 character are all 0x80 or above, so changing only ASCII letters
  // cannot damage one, and the length in bytes stays the same.
  if (utf8_ && charCase_ != ecNormal) {
    std::string out = s;
    for (char& ch : out)
      if (ch >= 'a' && ch <= 'z' && charCase_ == ecUpperCase) ch = static_cast<char>(ch - 32);
      else if (ch >= 'A' && ch <= 'Z' && charCase_ == ecLowerCase) ch = static_cast<char>(ch + 32);
    return out;
  }
  if (charCase_ == ecUpperCase) return AnsiUpperCase(s);
  if (charCase_ == ecLowerCase) {
    std::string out = s;
    for (char& ch : out) ch = LowerChar(ch);
    return out;
  }
  return s;
}

void TCustomEdit::SetUtf8Text(bool v) {
  utf8_ = v;
  // Positions that were valid for single bytes may now lie inside a character, so both ends move
  // back to a character start.
  anchor_ = Whole(anchor_);
  caret_ = Whole(caret_);
  Invalidate();
}

// Clamps pos to the text, then steps back over UTF-8 continuation bytes (binary 10xxxxxx). In the
// two bytes C3 A9, position 1 becomes 0; positions 0 and 2 stay. The other position methods rely
// on this for their range check too.
int TCustomEdit::Whole(int pos) const {
  const std::string& t = Text();
  pos = std::clamp(pos, 0, static_cast<int>(t.size()));
  if (utf8_)
    while (pos > 0 && pos < static_cast<int>(t.size()) && (static_cast<unsigned char>(t[pos]) & 0xC0) == 0x80) --pos;
  return pos;
}

// In the bytes 61 C3 A9, going back from 3 tries 2, a continuation byte, and ends at 1. From 0 the
// clamp in Whole keeps it at 0.
int TCustomEdit::Prev(int pos) const { return Whole(pos - 1); }

int TCustomEdit::Next(int pos) const {
  const std::string& t = Text();
  int n = static_cast<int>(t.size());
  if (pos >= n) return n;
  ++pos;
  if (utf8_)
    while (pos < n && (static_cast<unsigned char>(t[pos]) & 0xC0) == 0x80) ++pos;
  return pos;
}

void TCustomEdit::SetBorder(bool v) {
  border_ = v;
  Invalidate();
}

// The anchor stays where the selection began and the caret moves, so either may be the lower one.
int TCustomEdit::SelStart() const { return std::min(anchor_, caret_); }
int TCustomEdit::SelLength() const { return std::abs(caret_ - anchor_); }

void TCustomEdit::SetSelStart(int pos) {
  pos = Whole(pos);
  anchor_ = caret_ = pos;
  Invalidate();
}

void TCustomEdit::SetSelLength(int len) {
  anchor_ = SelStart();
  caret_ = anchor_ + std::max(0, len);
  // An end inside a character moves forward to take in all of it: with bytes 61 C3 A9, start 1 and
  // length 1, the caret goes from 2 to 3. The last Whole then limits an end past the text.
  if (caret_ < static_cast<int>(Text().size()) && Whole(caret_) != caret_) caret_ = Next(caret_);
  caret_ = Whole(caret_);
  Invalidate();
}

void TCustomEdit::SelectAll() {
  anchor_ = 0;
  caret_ = static_cast<int>(Text().size());
  Invalidate();
}

std::string TCustomEdit::SelText() const { return Text().substr(SelStart(), SelLength()); }

void TCustomEdit::SetSelText(const std::string& text) {
  int start = SelStart();
  std::string t = Text();
  t.replace(start, SelLength(), text);
  // The caret is set before the text, so that OnChange, run from the change notice, already sees
  // the new position. The notice also clamps it to the final text.
  anchor_ = caret_ = start + static_cast<int>(text.size());
  SetText(Cased(t));
}

void TCustomEdit::InsertTyped(const std::string& text) {
  std::string add = Cased(text);
  if (maxLength_ > 0) {
    // Selected bytes are about to be replaced, so they count as free: a limit of 10 with 8 bytes,
    // 3 of them selected, leaves room for 5. With no room the selection stays as it is.
    int room = maxLength_ - (static_cast<int>(Text().size()) - SelLength());
    if (room <= 0) return;
    if (static_cast<int>(add.size()) > room) {
      // A character that does not fit whole is left out.
      int cut = room;
      if (utf8_)
        while (cut > 0 && (static_cast<unsigned char>(add[cut]) & 0xC0) == 0x80) --cut;
      add.resize(cut);
    }
  }
  // Set ahead of the replacement so that an OnChange handler finds it true.
  Modified = true;
  SetSelText(add);
}

void TCustomEdit::MoveCaret(int pos, bool extend) {
  caret_ = Whole(pos);
  // Without extend the anchor follows the caret and the selection is emptied; with it the anchor
  // stays and the selection grows or shrinks.
  if (!extend) anchor_ = caret_;
  Invalidate();
}

TRect TCustomEdit::TextArea() const {
  TRect r = ClientRect();
  return border_ ? r.Inflate(-3, -2) : r.Inflate(-1, 0);
}

// Measures the text up to each character boundary and keeps the nearest. With boundaries at 0, 7
// and 14 pixels and a local x of 10 the distances are 10, 3 and 4, so the second wins; on a tie
// the left one does.
int TCustomEdit::PosAt(int x) const {
  TCanvas& canvas = MeasureCanvas();
  TCanvasState keep(canvas);
  canvas.Font = Font();
  int local = x - TextArea().Left + scroll_;
  const std::string& t = Text();
  int best = 0, bestDist = 1 << 30;
  // Has to follow the font assignment, which would overwrite it.
  canvas.Font.Utf8 = utf8_;
  // Next returns the end again when it is already there, so the last step uses i + 1 to leave the
  // loop.
  for (int i = 0; i <= static_cast<int>(t.size()); i = i < static_cast<int>(t.size()) ? Next(i) : i + 1) {
    int d = std::abs(canvas.TextWidth(t.substr(0, i)) - local);
    if (d < bestDist) bestDist = d, best = i;
  }
  return best;
}

void TCustomEdit::Change() {
  if (OnChange) OnChange(this);
}

void TCustomEdit::Notify(TMessage& m) {
  TWinControl::Notify(m);
  if (m.Msg == cmTextChanged) {
    // A cased edit cases text from code too; the cased text notifies again.
    if (std::string cased = Cased(Text()); cased != Text()) {
      // Setting the cased text enters this method again, where casing changes nothing more; that
      // inner call fixes the caret and runs Change, so this one must return to keep OnChange from
      // running twice.
      SetCaption(cased);
      return;
    }
    anchor_ = Whole(anchor_);
    caret_ = Whole(caret_);
    Change();
  }
}

// Besides drawing, this updates scroll_, which PosAt uses to turn a click into a position. The
// clip to the text area is left on the canvas, so a caller that draws outside that area must save
// and restore the state.
void TCustomEdit::Paint(TCanvas& canvas) {
  TRect r = ClientRect();
  if (border_) DrawFieldFrame(canvas, r);
  canvas.Brush.Color = Color();
  canvas.Brush.Style = bsSolid;
  canvas.FillRect(r);
  TRect area = TextArea();
  canvas.IntersectClip(area);
  canvas.Font = Font();
  canvas.Font.Color = TextColor(*this);
  canvas.Font.Utf8 = utf8_;
  const std::string& t = Text();
  int h = canvas.TextHeight("Wg");
  int y = area.Top + std::max(0, (area.Height() - h) / 2);
  // Keep the caret in view.
  int cx = canvas.TextWidth(t.substr(0, caret_));
  // In an area 100 wide, a caret at 130 makes the scroll 31 and puts the caret on pixel 99, the
  // last one. The next line handles a caret left of the view.
  if (cx - scroll_ > area.Width() - 1) scroll_ = cx - area.Width() + 1;
  if (cx < scroll_) scroll_ = cx;
  int x = area.Left - scroll_;
  canvas.Brush.Style = bsClear;
  canvas.TextOut(x, y, t);
  bool focused = Focused() && IsEnabled();
  // The selected part is drawn a second time over the plain text, with a solid highlight behind
  // it.
  if (focused && SelLength() > 0) {
    int s = SelStart();
    int sx = x + canvas.TextWidth(t.substr(0, s));
    std::string sel = t.substr(s, SelLength());
    canvas.Brush.Color = clHighlight;
    canvas.Brush.Style = bsSolid;
    canvas.Font.Color = clHighlightText;
    canvas.TextOut(sx, y, sel);
  }
  if (focused) {
    canvas.Brush.Color = Font().Color;
    canvas.Brush.Style = bsSolid;
    canvas.FillRect(Rect(x + cx, y, x + cx + 1, y + h));
  }
}

void TCustomEdit::KeyDown(int& key, TShiftState shift) {
  TWinControl::KeyDown(key, shift);
  // The base call runs OnKeyDown, which may set the key to 0 to stop the handling here.
  if (key == 0) return;
  bool extend = shift & ssShift;
  int n = static_cast<int>(Text().size());
  switch (key) {
    case VK_LEFT: MoveCaret(Prev(caret_), extend); break;
    case VK_RIGHT: MoveCaret(Next(caret_), extend); break;
    case VK_HOME: MoveCaret(0, extend); break;
    case VK_END: MoveCaret(n, extend); break;
    case VK_BACK:
    case VK_DELETE:
      if (ReadOnly) break;
      // With nothing selected, the anchor moves one character back or forward, so that both keys
      // then simply remove a selection. At the ends of the text there is nothing to remove and
      // Modified stays unchanged.
      if (SelLength() == 0) {
        if (key == VK_BACK && caret_ > 0) anchor_ = Prev(caret_);
        else if (key == VK_DELETE && caret_ < n) anchor_ = Next(caret_);
        else break;
      }
      Modified = true;
      SetSelText("");
      break;
    default: return;
  }
  // Marks the key as used, even when a read-only field ignored it. Keys not listed above return
  // earlier and keep their value.
  key = 0;
}

void TCustomEdit::KeyPress(char& key) {
  TWinControl::KeyPress(key);
  if (key == 0 || ReadOnly) return;
  // Control characters stop here; Backspace is handled in KeyDown.
  if (static_cast<unsigned char>(key) < 32 || !AcceptsChar(key)) return;
  // A UTF-8 field takes ASCII through here; the rest comes whole.
  if (utf8_ && static_cast<unsigned char>(key) >= 0x80) return;
  InsertTyped(std::string(1, key));
}

bool TCustomEdit::Utf8Typed(const std::string& ch) {
  if (!utf8_) return false;
  // A read-only field still reports the character as taken, but does not insert it.
  if (!ReadOnly) InsertTyped(ch);
  return true;
}

void TCustomEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft) MoveCaret(PosAt(x), shift & ssShift);
  TWinControl::MouseDown(button, shift, x, y);
}

void TCustomEdit::MouseMove(TShiftState shift, int x, int y) {
  if ((shift & ssLeft) && MouseCapture()) MoveCaret(PosAt(x), true);
  TWinControl::MouseMove(shift, x, y);
}

void TCustomEdit::DoubleClickPress(TShiftState shift, int x, int y) {
  SelectAll();
  TWinControl::DoubleClickPress(shift, x, y);
  // Repeated because the base call may run handlers that move the caret or selection.
  SelectAll();
}

bool TCustomEdit::SetProperty(const std::string& name, const TValue& value) {
  if (name == "MaxLength") SetMaxLength(value.AsInt());
  else if (name == "CharCase")
    SetCharCase(static_cast<TEditCharCase>(value.AsEnum({"ecNormal", "ecUpperCase", "ecLowerCase"})));
  else if (name == "ReadOnly") ReadOnly = value.AsBool();
  else if (name == "BorderStyle") SetBorder(BorderOf(value));
  else if (name == "AutoSelect" || name == "AutoSize" || name == "Ctl3D" || name == "ParentCtl3D")
    value.AsBool();
  else return TWinControl::SetProperty(name, value);
  return true;
}

bool TCustomEdit::SetEvent(const std::string& name, const THandler& h) {
  if (name == "OnChange") OnChange = h.As<TNotifyEvent>();
  else return TWinControl::SetEvent(name, h);
  return true;
}

// ---- TMemo -----------------------------------------------------------------------

TMemo::TMemo(TComponent* owner) : TWinControl(owner) {
  SetBoundsRaw(0, 0, 185, 89);
  SetColor(clWindow);
  TabStop = true;
  // Changes to Lines, from code or from typing, all arrive at LinesChanged, which keeps the caret
  // valid.
  Lines.OnChange = [this] { LinesChanged(); };
}

std::string TMemo::Text() const {
  std::string s;
  for (int i = 0; i < Lines.Count(); ++i) s += (i ? "\r\n" : "") + Lines[i];
  return s;
}

void TMemo::SetText(const std::string& text) { Lines.SetText(text); }

void TMemo::SetAlignment(TAlignment a) {
  alignment_ = a;
  Invalidate();
}

void TMemo::SetWordWrap(bool v) {
  wordWrap_ = v;
  Invalidate();
}

void TMemo::SetScrollBars(TScrollStyle s) {
  scrollBars_ = s;
  Invalidate();
}

void TMemo::SetBorder(bool v) {
  border_ = v;
  Invalidate();
}

// Puts the caret at the end of the last line when its own line is gone, and otherwise limits the
// column to the line's length. This comes before OnChange, so a handler never sees a caret outside
// the text.
void TMemo::LinesChanged() {
  if (caretLine_ >= Lines.Count()) {
    caretLine_ = std::max(0, Lines.Count() - 1);
    caretCol_ = Lines.Count() ? static_cast<int>(Lines[caretLine_].size()) : 0;
  }
  if (Lines.Count()) caretCol_ = std::min(caretCol_, static_cast<int>(Lines[caretLine_].size()));
  // While the memo edits itself the view is left alone; the editing methods call
  // EnsureCaretVisible when they have finished.
  if (!editing_) topRow_ = std::min(topRow_, std::max(0, static_cast<int>(Rows().size()) - 1));
  Invalidate();
  if (OnChange) OnChange(this);
}

// A bordered memo of 185 by 89 with a vertical bar leaves 161 by 83: 2 for the frame on each side,
// 16 for the bar, then padding of 2 across and 1 down on each side.
TRect TMemo::TextArea() const {
  TRect r = ClientRect();
  if (border_) r = r.Inflate(-2, -2);
  if (scrollBars_ == ssVertical || scrollBars_ == ssBoth) r.Right -= kScrollBarSize;
  return r.Inflate(-2, -1);
}

// Splits the lines into the rows shown. A line that fits, or any line without word wrap, gives one
// row; the rows of a wrapped line follow each other without a gap, so each of its columns belongs
// to a row.
std::vector<TMemo::TRow> TMemo::Rows() const {
  std::vector<TRow> rows;
  TCanvas& canvas = MeasureCanvas();
  TCanvasState keep(canvas);
  canvas.Font = Font();
  int width = TextArea().Width();
  for (int li = 0; li < Lines.Count(); ++li) {
    const std::string& l = Lines[li];
    if (!wordWrap_ || canvas.TextWidth(l) <= width) {
      rows.push_back({li, 0, static_cast<int>(l.size())});
      continue;
    }
    // Each row takes at least one character, even one wider than the area, so the loop always
    // moves on.
    int start = 0;
    int n = static_cast<int>(l.size());
    while (start < n) {
      // The longest piece that fits, broken after a blank when there is one.
      int end = start + 1;
      while (end < n && canvas.TextWidth(l.substr(start, end + 1 - start)) <= width) ++end;
      // Here end is the first character that did not fit. In "one two three" with room for 9
      // characters, end is 9 and the last blank is at 7, so the row is "one two " and the next
      // starts at 8. With room for 7 the blank itself is at end and still joins the row.
      if (end < n) {
        int blank = static_cast<int>(l.rfind(' ', end));
        if (blank >= start && blank < end) end = blank + 1;
        else if (l[end] == ' ') ++end;
      }
      rows.push_back({li, start, end - start});
      start = end;
    }
  }
  if (rows.empty()) rows.push_back({0, 0, 0});
  return rows;
}

int TMemo::VisibleRows() const {
  int h = std::max(1, Font().LineHeight());
  return std::max(1, TextArea().Height() / h);
}

// Takes the last row starting at or before the caret, so a caret on a wrap point belongs to the
// lower row: with rows starting at 0 and 8, column 8 is in the second.
int TMemo::RowOfCaret(const std::vector<TRow>& rows) const {
  int found = 0;
  for (int i = 0; i < static_cast<int>(rows.size()); ++i)
    if (rows[i].line == caretLine_ && rows[i].start <= caretCol_) found = i;
  return found;
}

void TMemo::EnsureCaretVisible() {
  int row = RowOfCaret(Rows());
  int vis = VisibleRows();
  if (row < topRow_) topRow_ = row;
  // Scrolls just far enough: with 5 visible rows and the caret in row 12, the top becomes 8 and
  // rows 8 to 12 show.
  if (row >= topRow_ + vis) topRow_ = row - vis + 1;
}

// Accepts out-of-range values and clamps them, which the arrow keys rely on at the first and last
// line. The line is settled first, since the column's limit depends on it.
void TMemo::SetCaret(int line, int column) {
  if (Lines.Count() == 0) {
    caretLine_ = caretCol_ = 0;
  } else {
    caretLine_ = std::clamp(line, 0, Lines.Count() - 1);
    caretCol_ = std::clamp(column, 0, static_cast<int>(Lines[caretLine_].size()));
  }
  EnsureCaretVisible();
  Invalidate();
}

void TMemo::Resized() {
  TWinControl::Resized();
  Invalidate();
}

void TMemo::Paint(TCanvas& canvas) {
  TRect r = ClientRect();
  if (border_) DrawFieldFrame(canvas, r);
  canvas.Brush.Color = Color();
  canvas.Brush.Style = bsSolid;
  canvas.FillRect(r);
  std::vector<TRow> rows = Rows();
  int vis = VisibleRows();
  if (scrollBars_ == ssVertical || scrollBars_ == ssBoth) {
    TScrollBarState s{true, topRow_, std::max(0, static_cast<int>(rows.size()) - vis), vis};
    DrawScrollBar(canvas, Rect(r.Right - kScrollBarSize, r.Top, r.Right, r.Bottom), s);
  }
  TRect area = TextArea();
  TCanvasState keep(canvas);
  canvas.IntersectClip(area);
  canvas.Font = Font();
  canvas.Font.Color = TextColor(*this);
  canvas.Brush.Style = bsClear;
  int h = std::max(1, Font().LineHeight());
  bool focused = Focused() && IsEnabled() && !ReadOnly;
  for (int i = topRow_; i < static_cast<int>(rows.size()); ++i) {
    int y = area.Top + (i - topRow_) * h;
    if (y >= area.Bottom) break;
    const TRow& row = rows[i];
    std::string piece = row.line < Lines.Count() ? Lines[row.line].substr(row.start, row.length) : "";
    std::string shown = piece;
    while (!shown.empty() && shown.back() == ' ' && alignment_ != taLeftJustify) shown.pop_back();
    // Trailing blanks, such as the one left by wrapping, are dropped from centred and
    // right-aligned rows, so they do not push the visible text off its place.
    int w = canvas.TextWidth(shown);
    int x = alignment_ == taCenter ? area.Left + (area.Width() - w) / 2
            : alignment_ == taRightJustify ? area.Right - w - 1
                                           : area.Left;
    canvas.TextOut(x, y, shown);
    if (focused && i == RowOfCaret(rows)) {
      // Measured on the full piece, so a caret after trailing blanks still moves with each of
      // them.
      int cx = x + canvas.TextWidth(piece.substr(0, std::max(0, caretCol_ - row.start)));
      canvas.Brush.Color = Font().Color;
      canvas.Brush.Style = bsSolid;
      canvas.FillRect(Rect(cx, y, cx + 1, y + h));
      canvas.Brush.Style = bsClear;
    }
  }
}

int TMemo::TotalLength() const { return static_cast<int>(Text().size()); }

void TMemo::InsertText(const std::string& text) {
  // A text that would pass the limit is refused whole, not shortened.
  if (MaxLength > 0 && TotalLength() + static_cast<int>(text.size()) > MaxLength) return;
  editing_ = true;
  if (Lines.Count() == 0) Lines.Add("");
  std::string l = Lines[caretLine_];
  l.insert(caretCol_, text);
  // The column moves before the line is stored: Set leads to LinesChanged, which checks it against
  // the longer line and then runs OnChange.
  caretCol_ += static_cast<int>(text.size());
  Lines.Set(caretLine_, l);
  editing_ = false;
  Modified = true;
  EnsureCaretVisible();
}

// Splits the caret's line in two: "hello" at column 2 becomes "he" and "llo", with the caret at
// the start of the second. The break counts as two characters, as in Text.
void TMemo::InsertBreak() {
  if (MaxLength > 0 && TotalLength() + 2 > MaxLength) return;
  editing_ = true;
  if (Lines.Count() == 0) Lines.Add("");
  std::string l = Lines[caretLine_];
  // The update bracket holds the change notice back until both lines and the caret agree.
  Lines.BeginUpdate();
  Lines.Set(caretLine_, l.substr(0, caretCol_));
  Lines.Insert(caretLine_ + 1, l.substr(caretCol_));
  ++caretLine_;
  caretCol_ = 0;
  Lines.EndUpdate();
  editing_ = false;
  Modified = true;
  EnsureCaretVisible();
}

void TMemo::Backspace() {
  if (Lines.Count() == 0) return;
  editing_ = true;
  if (caretCol_ > 0) {
    std::string l = Lines[caretLine_];
    l.erase(caretCol_ - 1, 1);
    --caretCol_;
    Lines.Set(caretLine_, l);
  } else if (caretLine_ > 0) {
    // The join point has to be noted before the lines merge: "ab" and "cd" become "abcd" with the
    // caret at column 2.
    int col = static_cast<int>(Lines[caretLine_ - 1].size());
    Lines.BeginUpdate();
    Lines.Set(caretLine_ - 1, Lines[caretLine_ - 1] + Lines[caretLine_]);
    Lines.Delete(caretLine_);
    --caretLine_;
    caretCol_ = col;
    Lines.EndUpdate();
  }
  editing_ = false;
  Modified = true;
  EnsureCaretVisible();
}

// Steps over what is to be deleted and lets Backspace remove it: either one character, or the line
// break by way of the start of the next line.
void TMemo::DeleteForward() {
  if (Lines.Count() == 0) return;
  if (caretCol_ < static_cast<int>(Lines[caretLine_].size())) {
    ++caretCol_;
    Backspace();
  } else if (caretLine_ + 1 < Lines.Count()) {
    SetCaret(caretLine_ + 1, 0);
    Backspace();
  }
}

void TMemo::KeyDown(int& key, TShiftState shift) {
  TWinControl::KeyDown(key, shift);
  if (key == 0) return;
  int len = Lines.Count() ? static_cast<int>(Lines[caretLine_].size()) : 0;
  switch (key) {
    case VK_LEFT:
      if (caretCol_ > 0) SetCaret(caretLine_, caretCol_ - 1);
      else if (caretLine_ > 0) SetCaret(caretLine_ - 1, 1 << 30);
      break;
    case VK_RIGHT:
      if (caretCol_ < len) SetCaret(caretLine_, caretCol_ + 1);
      else if (caretLine_ + 1 < Lines.Count()) SetCaret(caretLine_ + 1, 0);
      break;
    case VK_UP: SetCaret(caretLine_ - 1, caretCol_); break;
    case VK_DOWN: SetCaret(caretLine_ + 1, caretCol_); break;
    case VK_HOME: SetCaret(caretLine_, 0); break;
    case VK_END: SetCaret(caretLine_, len); break;
    case VK_BACK:
      if (!ReadOnly) Backspace();
      break;
    case VK_DELETE:
      if (!ReadOnly) DeleteForward();
      break;
    case VK_RETURN:
      // Returns with the key still set, so Enter can be handled elsewhere.
      if (ReadOnly || !WantReturns) return;
      InsertBreak();
      break;
    default: return;
  }
  key = 0;
}

void TMemo::KeyPress(char& key) {
  TWinControl::KeyPress(key);
  if (key == 0 || ReadOnly || static_cast<unsigned char>(key) < 32) return;
  InsertText(std::string(1, key));
}

void TMemo::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TRect frame = ClientRect();
  if (border_) frame = frame.Inflate(-2, -2);
  // The same rectangle that Paint gives the scroll bar, inside the two-pixel frame; the two must
  // stay alike.
  TRect bar = Rect(frame.Right - kScrollBarSize, frame.Top, frame.Right, frame.Bottom);
  if (button == mbLeft && (scrollBars_ == ssVertical || scrollBars_ == ssBoth) && bar.Contains(x, y)) {
    Clicked = false;
    int rows = static_cast<int>(Rows().size()), vis = VisibleRows();
    int max = std::max(0, rows - vis);
    TScrollBarState s{true, topRow_, max, vis};
    switch (HitScrollBar(bar, s, {x, y})) {
      case shLineUp: topRow_ = std::max(0, topRow_ - 1); break;
      case shLineDown: topRow_ = std::min(max, topRow_ + 1); break;
      case shPageUp: topRow_ = std::max(0, topRow_ - vis); break;
      case shPageDown: topRow_ = std::min(max, topRow_ + vis); break;
      default: break;
    }
    Invalidate();
    return;
  }
  if (button == mbLeft && Lines.Count() > 0) {
    std::vector<TRow> rows = Rows();
    int h = std::max(1, Font().LineHeight());
    int i = std::clamp(topRow_ + (y - TextArea().Top) / h, 0, static_cast<int>(rows.size()) - 1);
    const TRow& row = rows[i];
    TCanvas& canvas = MeasureCanvas();
    TCanvasState keep(canvas);
    canvas.Font = Font();
    std::string piece = Lines[row.line].substr(row.start, row.length);
    TRect area = TextArea();
    int w = canvas.TextWidth(piece);
    int left = alignment_ == taCenter ? area.Left + (area.Width() - w) / 2
               : alignment_ == taRightJustify ? area.Right - w - 1
                                              : area.Left;
    int best = 0, bestDist = 1 << 30;
    for (int k = 0; k <= row.length; ++k) {
      int d = std::abs(left + canvas.TextWidth(piece.substr(0, k)) - x);
      if (d < bestDist) bestDist = d, best = k;
    }
    caretLine_ = row.line;
    caretCol_ = row.start + best;
    Invalidate();
  }
  TWinControl::MouseDown(button, shift, x, y);
}

void TMemo::Notify(TMessage& m) {
  TWinControl::Notify(m);
  // The caption of a memo is its text.
  if (m.Msg == cmTextChanged && !Caption().empty()) {
    std::string t = Caption();
    // Emptying the caption sends the same notice again; the check for an empty caption ends that
    // inner call.
    SetCaption("");
    SetText(t);
  }
}

bool TMemo::SetProperty(const std::string& name, const TValue& value) {
  if (name == "Alignment") SetAlignment(AlignmentOf(value));
  else if (name == "WordWrap") SetWordWrap(value.AsBool());
  else if (name == "ReadOnly") ReadOnly = value.AsBool();
  else if (name == "WantReturns") WantReturns = value.AsBool();
  else if (name == "MaxLength") MaxLength = value.AsInt();
  else if (name == "BorderStyle") SetBorder(BorderOf(value));
  else if (name == "Lines.Text" || name == "Lines" || name == "Text") Lines.SetText(value.AsString());
  else if (name == "ScrollBars")
    SetScrollBars(static_cast<TScrollStyle>(value.AsEnum({"ssNone", "ssHorizontal", "ssVertical", "ssBoth"})));
  else if (name == "Ctl3D" || name == "ParentCtl3D" || name == "WantTabs") value.AsBool();
  else return TWinControl::SetProperty(name, value);
  return true;
}

bool TMemo::SetEvent(const std::string& name, const THandler& h) {
  if (name == "OnChange") OnChange = h.As<TNotifyEvent>();
  else return TWinControl::SetEvent(name, h);
  return true;
}

// ---- TSpinEdit -------------------------------------------------------------------

TSpinEdit::TSpinEdit(TComponent* owner) : TCustomEdit(owner) {
  SetBoundsRaw(0, 0, 50, 24);
  SetText("0");
}

int TSpinEdit::Clamp(int v) const {
  // Equal limits, as in a new field with 0 and 0, mean no range at all.
  if (max_ > min_) return std::clamp(v, min_, max_);
  return v;
}

// Reads the number from the text on each call without changing the text: with a range of 5 to 10
// and "3" typed, this gives 5 while the field still shows 3.
int TSpinEdit::Value() const {
  int32_t v = 0;
  if (!plat::TryStrToInt(Text(), v)) return min_;
  return Clamp(v);
}

void TSpinEdit::SetValue(int v) { SetText(std::to_string(Clamp(v))); }

void TSpinEdit::SetMinValue(int v) {
  min_ = v;
  // During loading the limits arrive one at a time, so the text is left alone until Loaded applies
  // both.
  if (!Loading) SetValue(Value());
}

void TSpinEdit::SetMaxValue(int v) {
  max_ = v;
  if (!Loading) SetValue(Value());
}

void TSpinEdit::Loaded() { SetValue(Value()); }

bool TSpinEdit::AcceptsChar(char c) const {
  return std::isdigit(static_cast<unsigned char>(c)) || (c == '-' && min_ < 0);
}

void TSpinEdit::Change() {
  // Typed text above the range is cut back at once.
  int32_t v = 0;
  if (!clamping_ && max_ > min_ && plat::TryStrToInt(Text(), v) && v > max_) {
    // SetText calls Change again; the flag sends that inner call to the base, which runs OnChange
    // once for the corrected text. With a maximum of 50, typing 57 leaves "50" and the caret after
    // it.
    clamping_ = true;
    SetText(std::to_string(max_));
    SetSelStart(static_cast<int>(Text().size()));
    clamping_ = false;
    return;
  }
  TCustomEdit::Change();
}

// In a field of 50 by 24 this covers x 34 to 49 and y 1 to 12, and the down button y 12 to 23; the
// text area then ends at 33.
TRect TSpinEdit::UpButton() const {
  TRect r = ClientRect();
  int w = 15;
  return Rect(r.Right - w - 1, r.Top + 1, r.Right - 1, (r.Top + r.Bottom) / 2);
}

TRect TSpinEdit::DownButton() const {
  TRect up = UpButton();
  return Rect(up.Left, up.Bottom, up.Right, ClientRect().Bottom - 1);
}

TRect TSpinEdit::TextArea() const {
  TRect r = TCustomEdit::TextArea();
  r.Right = UpButton().Left - 1;
  return r;
}

void TSpinEdit::Paint(TCanvas& canvas) {
  {
    // The edit's Paint clips to the text area; without the restore at the end of this block the
    // buttons would not be drawn.
    TCanvasState keep(canvas);
    TCustomEdit::Paint(canvas);
  }
  TColor ink = IsEnabled() ? clBtnText : clGrayText;
  TRect in = DrawButtonFace(canvas, UpButton(), pressed_ == 1);
  DrawArrow(canvas, in, adUp, ink);
  in = DrawButtonFace(canvas, DownButton(), pressed_ == -1);
  DrawArrow(canvas, in, adDown, ink);
}

void TSpinEdit::KeyDown(int& key, TShiftState shift) {
  if (key == VK_UP || key == VK_DOWN) {
    // Calls TWinControl directly because the other branch already reaches OnKeyDown through
    // TCustomEdit; each key must run it once.
    TWinControl::KeyDown(key, shift);  // OnKeyDown sees it first
    if (key == 0) return;
    if (key == VK_UP) StepUp();
    else StepDown();
    key = 0;
    return;
  }
  // Kept because a handler may change key during the next call. Enter also rewrites a number in
  // another form, such as "007" to "7".
  int pressed = key;
  TCustomEdit::KeyDown(key, shift);
  // Enter puts text below the range right (and still reaches the default button).
  if (pressed == VK_RETURN && key != 0 && Text() != std::to_string(Value())) SetValue(Value());
}

// A press on a button makes one step and passes by the edit's own handling, so it does not place
// the caret at the mouse.
void TSpinEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft && UpButton().Contains(x, y)) {
    pressed_ = 1;
    StepUp();
  } else if (button == mbLeft && DownButton().Contains(x, y)) {
    pressed_ = -1;
    StepDown();
  } else {
    TCustomEdit::MouseDown(button, shift, x, y);
    return;
  }
  Invalidate();
  TWinControl::MouseDown(button, shift, x, y);
}

void TSpinEdit::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  // The mouse position does not matter: a release outside the button also lets it up.
  if (pressed_) {
    pressed_ = 0;
    Invalidate();
  }
  TCustomEdit::MouseUp(button, shift, x, y);
}

bool TSpinEdit::SetProperty(const std::string& name, const TValue& value) {
  if (name == "Value") SetValue(value.AsInt());
  else if (name == "MinValue") SetMinValue(value.AsInt());
  else if (name == "MaxValue") SetMaxValue(value.AsInt());
  else if (name == "Increment") Increment = value.AsInt();
  else return TCustomEdit::SetProperty(name, value);
  return true;
}
