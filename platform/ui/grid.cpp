/*
 * Shows a table of text cells with fixed leading rows and columns, a scroll position and a
 * selection, and turns keys and mouse into moves of these. The text is stored by column, next to
 * one table of widths and one of heights; painting, hit testing and scrolling all add up those
 * sizes plus the line after each. Programmed selection goes through Select, while user input goes
 * through SelectByUser, which asks OnSelectCell first. Changes end in Changed, which asks for a
 * repaint or, while Paint is running, for another pass.
 */
#include "platform/ui/grid.h"

#include <algorithm>
#include <sstream>

#include "platform/core/error.h"
#include "platform/core/posted.h"
#include "platform/core/text.h"
#include "platform/ui/application.h"
#include "platform/ui/ctlpaint.h"
#include "platform/ui/formfile.h"
#include "platform/ui/stdctrls.h"

// The tables must match cols_ and rows_ from the start, because CellRect and the painting index
// them without a check of their own.
TStringGrid::TStringGrid(TComponent* owner) : TWinControl(owner) {
  colWidths_.assign(cols_, defaultColWidth_);
  rowHeights_.assign(rows_, defaultRowHeight_);
  cells_.assign(cols_, std::vector<std::string>(rows_));
  SetBoundsRaw(0, 0, 320, 120);
  SetColor(clWindow);
  TabStop = true;
}

void TStringGrid::Changed() {
  // paintCanvas_ is set only while Paint draws the cells, so a change made then comes from a draw
  // handler and makes Paint run another pass.
  if (paintCanvas_) changedWhilePainting_ = true;
  Invalidate();
}

// Columns that stay keep their widths and texts, and those cut off lose them. At least one column
// stays unfixed: with 2 fixed columns and n = 2, one remains fixed. That also keeps the bounds of
// the clamp below in order.
void TStringGrid::SetColCount(int n) {
  n = std::max(1, n);
  cols_ = n;
  colWidths_.resize(n, defaultColWidth_);
  cells_.resize(n, std::vector<std::string>(rows_));
  if (fixedCols_ >= n) fixedCols_ = n - 1;
  Select(std::clamp(col_, fixedCols_, n - 1), row_);
  Changed();
}

void TStringGrid::SetRowCount(int n) {
  n = std::max(1, n);
  rows_ = n;
  rowHeights_.resize(n, defaultRowHeight_);
  for (auto& c : cells_) c.resize(n);
  if (fixedRows_ >= n) fixedRows_ = n - 1;
  Select(col_, std::clamp(row_, fixedRows_, n - 1));
  Changed();
}

// A count that leaves no scrolling column is ignored, so ColCount has to be set before FixedCols.
// The view goes back to its start, since leftCol_ may not lie among the fixed columns, and the
// cursor moves to the first free column.
void TStringGrid::SetFixedCols(int n) {
  if (n < 0 || n >= cols_) return;
  fixedCols_ = n;
  leftCol_ = n;
  Select(n, row_);
  Changed();
}

void TStringGrid::SetFixedRows(int n) {
  if (n < 0 || n >= rows_) return;
  fixedRows_ = n;
  topRow_ = n;
  Select(col_, n);
  Changed();
}

// Overwrites widths set one by one, so this has to come before SetColWidth or the ColWidths
// property.
void TStringGrid::SetDefaultColWidth(int w) {
  defaultColWidth_ = std::max(0, w);
  colWidths_.assign(cols_, defaultColWidth_);
  Changed();
}

void TStringGrid::SetDefaultRowHeight(int h) {
  defaultRowHeight_ = std::max(0, h);
  rowHeights_.assign(rows_, defaultRowHeight_);
  Changed();
}

int TStringGrid::ColWidth(int c) const {
  return c >= 0 && c < cols_ ? colWidths_[c] : defaultColWidth_;
}

void TStringGrid::SetColWidth(int c, int w) {
  if (c < 0 || c >= cols_) return;
  colWidths_[c] = std::max(0, w);
  Changed();
}

int TStringGrid::RowHeight(int r) const {
  return r >= 0 && r < rows_ ? rowHeights_[r] : defaultRowHeight_;
}

void TStringGrid::SetRowHeight(int r, int h) {
  if (r < 0 || r >= rows_) return;
  rowHeights_[r] = std::max(0, h);
  Changed();
}

void TStringGrid::SetGridLineWidth(int w) {
  lineWidth_ = std::max(0, w);
  Changed();
}

void TStringGrid::SetOptions(TGridOptions o) {
  options_ = o;
  // goRowSelect decides the shape of the selection, so it is built again from the current cell; a
  // range of several cells shrinks to that cell or its row.
  Select(col_, row_);
  Changed();
}

void TStringGrid::SetScrollBars(TScrollStyle s) {
  scrollBars_ = s;
  Changed();
}

void TStringGrid::SetBorder(bool v) {
  border_ = v;
  Changed();
}

void TStringGrid::SetFixedColor(TColor c) {
  fixedColor_ = c;
  Changed();
}

// Returns a reference to the stored text, which a later change of the cell or the counts can alter
// or invalidate. The static string gives positions outside the grid something lasting to refer to.
const std::string& TStringGrid::Cell(int col, int row) const {
  static const std::string empty;
  if (col < 0 || col >= cols_ || row < 0 || row >= rows_) return empty;
  return cells_[col][row];
}

void TStringGrid::SetCell(int col, int row, const std::string& text) {
  if (col < 0 || col >= cols_ || row < 0 || row >= rows_) return;
  cells_[col][row] = text;
  Changed();  // even for the same text: a written cell is drawn again
}

void TStringGrid::ClearCells() {
  for (auto& c : cells_) std::fill(c.begin(), c.end(), std::string());
  Changed();
}

// ---- geometry ----------------------------------------------------------------------

TRect TStringGrid::GridArea() const {
  // What is left for cells after the 2 pixel border and the bars that are shown.
  TRect r = ClientRect();
  if (border_) r = r.Inflate(-2, -2);
  if (VScrollShown()) r.Right -= kScrollBarSize;
  if (HScrollShown()) r.Bottom -= kScrollBarSize;
  return r;
}

namespace {

// How many of the sizes from `first` fit whole into `room`.
int FitCount(const std::vector<int>& sizes, int first, int room, int line) {
  int n = 0;
  for (int i = first; i < static_cast<int>(sizes.size()); ++i) {
    // Each entry costs its size plus the line after it, and an exact fit counts: sizes of 24 with
    // a line of 1 fit 4 times into 100. The result is 0 when even the first does not fit, so
    // callers that page or scroll use at least 1.
    room -= sizes[i] + line;
    if (room < 0 && n > 0) break;
    if (room < 0) break;
    ++n;
  }
  return n;
}

int FixedExtent(const std::vector<int>& sizes, int fixed, int line) {
  int s = 0;
  for (int i = 0; i < fixed; ++i) s += sizes[i] + line;
  return s;
}

}  // namespace

// Measures from ClientRect because GridArea asks this method and would call it back without end.
// The bar shows when fewer rows fit below the fixed ones than there are to scroll: with 10 rows, 1
// fixed and room for 5, 5 < 9 shows it.
bool TStringGrid::VScrollShown() const {
  if (scrollBars_ != ssVertical && scrollBars_ != ssBoth) return false;
  TRect r = ClientRect();
  if (border_) r = r.Inflate(-2, -2);
  int room = r.Height() - FixedExtent(rowHeights_, fixedRows_, lineWidth_);
  return FitCount(rowHeights_, fixedRows_, room, lineWidth_) < rows_ - fixedRows_;
}

bool TStringGrid::HScrollShown() const {
  if (scrollBars_ != ssHorizontal && scrollBars_ != ssBoth) return false;
  TRect r = ClientRect();
  if (border_) r = r.Inflate(-2, -2);
  int room = r.Width() - FixedExtent(colWidths_, fixedCols_, lineWidth_);
  return FitCount(colWidths_, fixedCols_, room, lineWidth_) < cols_ - fixedCols_;
}

// Counts from the current top row, so with uneven heights the result changes while scrolling. A
// row cut off at the bottom is not counted.
int TStringGrid::VisibleRowCount() const {
  int room = GridArea().Height() - FixedExtent(rowHeights_, fixedRows_, lineWidth_);
  return FitCount(rowHeights_, topRow_, room, lineWidth_);
}

int TStringGrid::VisibleColCount() const {
  int room = GridArea().Width() - FixedExtent(colWidths_, fixedCols_, lineWidth_);
  return FitCount(colWidths_, leftCol_, room, lineWidth_);
}

int TStringGrid::MaxTopRow() const {
  // The highest top row that still fills the area.
  int room = GridArea().Height() - FixedExtent(rowHeights_, fixedRows_, lineWidth_);
  // Adds up rows from the last one backwards until the room is used. With 10 rows of 24 plus a
  // line of 1 and a room of 100, rows 9 to 6 fit, row 5 does not, and the answer is 6.
  int r = rows_ - 1;
  int used = 0;
  while (r >= fixedRows_) {
    used += rowHeights_[r] + lineWidth_;
    if (used > room) break;
    --r;
  }
  // When not even the last row fits, r + 1 is past the end and the last row is taken; when all
  // fit, this is the first unfixed row. The result is never below fixedRows_, which the clamps in
  // SetTopRow and Resized need.
  return std::max(fixedRows_, std::min(rows_ - 1, r + 1));
}

int TStringGrid::MaxLeftCol() const {
  int room = GridArea().Width() - FixedExtent(colWidths_, fixedCols_, lineWidth_);
  int c = cols_ - 1;
  int used = 0;
  while (c >= fixedCols_) {
    used += colWidths_[c] + lineWidth_;
    if (used > room) break;
    --c;
  }
  return std::max(fixedCols_, std::min(cols_ - 1, c + 1));
}

void TStringGrid::SetTopRow(int r) {
  // Clamping here lets the scroll bar code pass a position a line or page beyond either end.
  r = std::clamp(r, fixedRows_, MaxTopRow());
  if (r == topRow_) return;
  topRow_ = r;
  Changed();
}

void TStringGrid::SetLeftCol(int c) {
  c = std::clamp(c, fixedCols_, MaxLeftCol());
  if (c == leftCol_) return;
  leftCol_ = c;
  Changed();
}

void TStringGrid::Resized() {
  TWinControl::Resized();
  // A larger grid lowers the highest useful top row, so the view moves back rather than leaving
  // blank space after the last row.
  topRow_ = std::clamp(topRow_, fixedRows_, MaxTopRow());
  leftCol_ = std::clamp(leftCol_, fixedCols_, MaxLeftCol());
}

// Gives an empty rectangle for a cell that is outside the grid, scrolled away or starts past the
// area, which callers use as the test for visible. A cell cut off at the edge keeps its full size,
// so drawing has to clip. The grid line is not part of the rectangle.
TRect TStringGrid::CellRect(int col, int row) const {
  if (col < 0 || col >= cols_ || row < 0 || row >= rows_) return {};
  if ((col >= fixedCols_ && col < leftCol_) || (row >= fixedRows_ && row < topRow_)) return {};
  TRect a = GridArea();
  int x = a.Left, y = a.Top;
  for (int c = 0; c < col; ++c) {
    // Scrolled columns take no space: with 1 fixed column, leftCol_ = 3, widths of 64 and a line
    // of 1, column 3 starts 65 pixels in.
    if (c >= fixedCols_ && c < leftCol_) continue;
    x += colWidths_[c] + lineWidth_;
  }
  for (int r = 0; r < row; ++r) {
    if (r >= fixedRows_ && r < topRow_) continue;
    y += rowHeights_[r] + lineWidth_;
  }
  if (x >= a.Right || y >= a.Bottom) return {};
  return Rect(x, y, x + colWidths_[col], y + rowHeights_[row]);
}

// Walks the sizes as CellRect does, and the two must stay in step. A line belongs to the cell
// before it, so a click on it still hits. Space after the last cell gives -1 and false, with col
// and row already written.
bool TStringGrid::MouseToCell(int x, int y, int& col, int& row) const {
  TRect a = GridArea();
  if (!a.Contains(x, y)) return false;
  auto find = [&](int pos, int start, int fixed, int first, int count, const std::vector<int>& sizes) {
    int p = start;
    for (int i = 0; i < count; ++i) {
      if (i >= fixed && i < first) continue;
      int end = p + sizes[i] + lineWidth_;
      if (pos < end) return i;
      p = end;
    }
    return -1;
  };
  col = find(x, a.Left, fixedCols_, leftCol_, cols_, colWidths_);
  row = find(y, a.Top, fixedRows_, topRow_, rows_, rowHeights_);
  return col >= 0 && row >= 0;
}

// ---- selection ---------------------------------------------------------------------

void TStringGrid::Select(int col, int row) {
  // The old state is kept to tell at the end whether anything moved. Selecting the same cell again
  // from a draw handler then causes no further pass.
  int oldCol = col_, oldRow = row_, oldTop = topRow_, oldLeft = leftCol_;
  TGridRect oldSelection = selection_;
  col = std::clamp(col, std::min(fixedCols_, cols_ - 1), cols_ - 1);
  row = std::clamp(row, std::min(fixedRows_, rows_ - 1), rows_ - 1);
  col_ = col;
  row_ = row;
  // A row selection spans the unfixed columns only. For the view, the top row advances until the
  // row is inside: from top row 1 with 4 rows visible, choosing row 6 stops at top row 3, showing
  // 3 to 6.
  if (options_ & goRowSelect)
    selection_ = {fixedCols_, row, cols_ - 1, row};
  else
    selection_ = {col, row, col, row};
  // Into view.
  if (row < topRow_) topRow_ = std::max(fixedRows_, row);
  else if (row >= fixedRows_) {
    while (row >= topRow_ + std::max(1, VisibleRowCount()) && topRow_ < MaxTopRow()) ++topRow_;
  }
  // A selected row covers all unfixed columns, so there is no single column to bring into view and
  // the horizontal position stays.
  if (!(options_ & goRowSelect)) {
    if (col < leftCol_) leftCol_ = std::max(fixedCols_, col);
    else
      while (col >= leftCol_ + std::max(1, VisibleColCount()) && leftCol_ < MaxLeftCol()) ++leftCol_;
  }
  if (col_ != oldCol || row_ != oldRow || topRow_ != oldTop || leftCol_ != oldLeft ||
      !(selection_ == oldSelection))
    Changed();
}

// Ignores a column out of range, where Select would clamp it, and runs neither OnSelectCell nor
// Click.
void TStringGrid::SetCol(int c) {
  if (c < fixedCols_ || c >= cols_) return;
  Select(c, row_);
}

void TStringGrid::SetRow(int r) {
  if (r < fixedRows_ || r >= rows_) return;
  Select(col_, r);
}

void TStringGrid::SetSelection(const TGridRect& r) {
  if (r.Left < fixedCols_ || r.Top < fixedRows_ || r.Right >= cols_ || r.Bottom >= rows_ ||
      r.Left > r.Right || r.Top > r.Bottom)
    return;
  // Select moves the cursor to the top left cell, scrolls to it and shrinks the selection to that
  // cell or row, so the wanted range can only be set afterwards.
  Select(r.Left, r.Top);
  TGridRect want = options_ & goRowSelect ? TGridRect{fixedCols_, r.Top, cols_ - 1, r.Bottom} : r;
  if (!(selection_ == want)) {
    selection_ = want;
    Changed();
  }
}

void TStringGrid::SelectByUser(int col, int row) {
  bool can = true;
  // Asked before anything moves, so the handler still finds the old cell as the current one. A
  // handler that leaves the flag alone permits the move, and Click runs once the new cell is in
  // place.
  if (OnSelectCell) OnSelectCell(this, col, row, can);
  if (!can) return;
  Select(col, row);
  Click();
}

TCanvas& TStringGrid::Canvas() { return paintCanvas_ ? *paintCanvas_ : MeasureCanvas(); }

// ---- painting ----------------------------------------------------------------------

void TStringGrid::DrawCell(TCanvas& canvas, int c, int r, const TRect& rect) {
  bool fixed = c < fixedCols_ || r < fixedRows_;
  bool selected = !fixed && c >= selection_.Left && c <= selection_.Right && r >= selection_.Top &&
                  r <= selection_.Bottom;
  bool focusedCell = !fixed && c == col_ && r == row_ && Focused();
  TGridDrawState state = (fixed ? gdFixed : 0u) | (selected ? gdSelected : 0u) |
                         (focusedCell ? gdFocused : 0u);
  // The focused cell is normally left unhighlighted and gets just a focus frame. Without the focus
  // the same cell counts as merely selected and is highlighted.
  bool highlight = selected && (!focusedCell || (options_ & (goDrawFocusSelected | goRowSelect)));
  canvas.Font = Font();
  canvas.Brush.Style = bsSolid;
  canvas.Pen = TPen{};
  if (fixed) canvas.Brush.Color = fixedColor_;
  else if (highlight) {
    canvas.Brush.Color = clHighlight;
    canvas.Font.Color = clHighlightText;
  } else {
    canvas.Brush.Color = Color();
  }
  if (DefaultDrawing) {
    // Text drawing clears the brush, so the cell's colour is put back for OnDrawCell, which starts
    // from the colours of its cell.
    TColor brush = canvas.Brush.Color;
    canvas.FillRect(rect);
    {
      TCanvasState keep(canvas);
      canvas.IntersectClip(rect);
      canvas.Brush.Style = bsClear;
      canvas.TextOut(rect.Left + 2, rect.Top + 2, Cell(c, r));
    }
    if (fixed) {
      TRect edge = rect;
      canvas.Frame3D(edge, clBtnHighlight, clBtnShadow, 1);
    }
    canvas.Brush.Color = brush;
    canvas.Brush.Style = bsSolid;
  }
  if (OnDrawCell) {
    // Painting runs outside the handlers' guard: an error of the draw handler
    // is reported from the loop afterwards, once per distinct text.
    try {
      OnDrawCell(this, c, r, rect, state);
    } catch (const std::exception& e) {
      // Caught here so that Paint goes on to its end and resets paintCanvas_. The posted function
      // holds a copy of the text and no pointer to the grid.
      std::string what = e.what();
      if (what != reportedError_) {
        reportedError_ = what;
        plat::PostToLoop([what] { throw plat::Error(what); });
      }
    }
  }
  // Comes after the handler so that owner drawing does not cover it. With goRowSelect, PaintCells
  // draws one frame around the row instead.
  if (DefaultDrawing && focusedCell && !(options_ & goRowSelect)) DrawFocusFrame(canvas, rect);
}

void TStringGrid::PaintCells(TCanvas& canvas) {
  TRect a = GridArea();
  canvas.Brush.Color = Color();
  canvas.Brush.Style = bsSolid;
  canvas.FillRect(a);
  TCanvasState keep(canvas);
  canvas.IntersectClip(a);
  // Lines first, so that owner drawing may cover them.
  int firstRow = fixedRows_ > 0 ? 0 : topRow_;
  // Column and row edges are read from a row and a column that are not scrolled away, as CellRect
  // would be empty otherwise: the first fixed one, or the first in view when none is fixed.
  int firstCol = fixedCols_ > 0 ? 0 : leftCol_;
  int right = a.Left, bottom = a.Top;
  for (int c = 0; c < cols_; ++c) {
    TRect cr = CellRect(c, firstRow);
    // Finds where the cells end, so that lines stop there and do not run through the empty space
    // beyond.
    if (!cr.IsEmpty()) right = std::max(right, cr.Right + lineWidth_);
  }
  for (int r = 0; r < rows_; ++r) {
    TRect cr = CellRect(firstCol, r);
    if (!cr.IsEmpty()) bottom = std::max(bottom, cr.Bottom + lineWidth_);
  }
  if (lineWidth_ > 0) {
    for (int c = 0; c < cols_; ++c) {
      TRect cr = CellRect(c, firstRow);
      if (cr.IsEmpty()) continue;
      bool fixed = c < fixedCols_;
      if (!(options_ & (fixed ? goFixedVertLine : goVertLine))) continue;
      canvas.Brush.Color = fixed ? clBlack : clSilver;
      canvas.FillRect(Rect(cr.Right, a.Top, cr.Right + lineWidth_, bottom));
    }
    for (int r = 0; r < rows_; ++r) {
      TRect cr = CellRect(firstCol, r);
      if (cr.IsEmpty()) continue;
      bool fixed = r < fixedRows_;
      if (!(options_ & (fixed ? goFixedHorzLine : goHorzLine))) continue;
      canvas.Brush.Color = fixed ? clBlack : clSilver;
      canvas.FillRect(Rect(a.Left, cr.Bottom, right, cr.Bottom + lineWidth_));
    }
  }
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < cols_; ++c) {
      TRect cr = CellRect(c, r);
      if (!cr.IsEmpty()) DrawCell(canvas, c, r, cr);
    }
  if (DefaultDrawing && Focused() && (options_ & goRowSelect)) {
    // The selection may begin in a scrolled column, which has no rectangle, so the frame starts at
    // the first column in view. If the last cell is out of view, the right edge found above takes
    // its place.
    TRect first = CellRect(std::max(selection_.Left, leftCol_), selection_.Top);
    TRect last = CellRect(selection_.Right, selection_.Bottom);
    if (!first.IsEmpty()) {
      if (last.IsEmpty()) last = Rect(first.Left, first.Top, right - lineWidth_, first.Bottom);
      DrawFocusFrame(canvas, Rect(first.Left, first.Top, last.Right, last.Bottom));
    }
  }
}

void TStringGrid::Paint(TCanvas& canvas) {
  TRect r = ClientRect();
  if (border_) DrawFieldFrame(canvas, r);
  bool v = VScrollShown(), h = HScrollShown();
  if (v) {
    // The bars count from 0 at the first unfixed row, so fixedRows_ is taken off here and added
    // again in MouseMove. With 1 fixed row, top row 4 is position 3.
    TScrollBarState s{true, topRow_ - fixedRows_, MaxTopRow() - fixedRows_, VisibleRowCount()};
    DrawScrollBar(canvas, Rect(r.Right - kScrollBarSize, r.Top, r.Right, r.Bottom - (h ? kScrollBarSize : 0)), s);
  }
  if (h) {
    TScrollBarState s{false, leftCol_ - fixedCols_, MaxLeftCol() - fixedCols_, VisibleColCount()};
    DrawScrollBar(canvas, Rect(r.Left, r.Bottom - kScrollBarSize, r.Right - (v ? kScrollBarSize : 0), r.Bottom), s);
  }
  if (v && h) {
    canvas.Brush.Color = clBtnFace;
    canvas.Brush.Style = bsSolid;
    canvas.FillRect(Rect(r.Right - kScrollBarSize, r.Bottom - kScrollBarSize, r.Right, r.Bottom));
  }
  // A draw handler that moves the selection gets the grid drawn again, so
  // the picture shows the selection it left (at most twice more).
  paintCanvas_ = &canvas;
  // The limit ends the work even when a handler changes the grid on each pass. The flag is cleared
  // before each pass, so only changes from that pass ask for the next.
  for (int pass = 0; pass < 3; ++pass) {
    changedWhilePainting_ = false;
    TCanvasState keep(canvas);
    PaintCells(canvas);
    if (!changedWhilePainting_) break;
  }
  // Canvas() must not hand out this canvas after painting, and later changes must not count as
  // made by a draw handler.
  paintCanvas_ = nullptr;
}

// ---- input -------------------------------------------------------------------------

void TStringGrid::KeyDown(int& key, TShiftState shift) {
  TWinControl::KeyDown(key, shift);
  // The inherited call may set the key to 0, which means it is already dealt with.
  if (key == 0) return;
  int c = col_, r = row_;
  switch (key) {
    case VK_UP: --r; break;
    case VK_DOWN: ++r; break;
    case VK_LEFT: --c; break;
    case VK_RIGHT: ++c; break;
    case VK_PRIOR: r -= std::max(1, VisibleRowCount()); break;
    case VK_NEXT: r += std::max(1, VisibleRowCount()); break;
    case VK_HOME: r = fixedRows_; break;
    case VK_END: r = rows_ - 1; break;
    default: return;
  }
  // The key counts as used even at the edge of the grid, where no move follows and neither
  // OnSelectCell nor Click runs.
  key = 0;
  if (options_ & goRowSelect) c = col_;
  c = std::clamp(c, fixedCols_, cols_ - 1);
  r = std::clamp(r, fixedRows_, rows_ - 1);
  if (c != col_ || r != row_) SelectByUser(c, r);
}

void TStringGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  Clicked = false;  // the grid clicks when a cell is chosen, not on release
  if (button == mbLeft) {
    TRect r = ClientRect();
    if (border_) r = r.Inflate(-2, -2);
    bool v = VScrollShown(), h = HScrollShown();
    TRect vbar = Rect(r.Right - kScrollBarSize, r.Top, r.Right, r.Bottom - (h ? kScrollBarSize : 0));
    TRect hbar = Rect(r.Left, r.Bottom - kScrollBarSize, r.Right - (v ? kScrollBarSize : 0), r.Bottom);
    if (v && vbar.Contains(x, y)) {
      TScrollBarState s{true, topRow_ - fixedRows_, MaxTopRow() - fixedRows_, VisibleRowCount()};
      int page = std::max(1, VisibleRowCount());
      switch (HitScrollBar(vbar, s, {x, y})) {
        case shLineUp: SetTopRow(topRow_ - 1); break;
        case shLineDown: SetTopRow(topRow_ + 1); break;
        case shPageUp: SetTopRow(topRow_ - page); break;
        case shPageDown: SetTopRow(topRow_ + page); break;
        // Only notes which bar is dragged, 1 for vertical and 2 for horizontal; MouseMove does the
        // scrolling. A press on a bar returns before the inherited MouseDown.
        case shThumb: dragBar_ = 1; break;
        case shNone: break;
      }
      return;
    }
    if (h && hbar.Contains(x, y)) {
      TScrollBarState s{false, leftCol_ - fixedCols_, MaxLeftCol() - fixedCols_, VisibleColCount()};
      switch (HitScrollBar(hbar, s, {x, y})) {
        case shLineUp: SetLeftCol(leftCol_ - 1); break;
        case shLineDown: SetLeftCol(leftCol_ + 1); break;
        case shPageUp: SetLeftCol(leftCol_ - std::max(1, VisibleColCount())); break;
        case shPageDown: SetLeftCol(leftCol_ + std::max(1, VisibleColCount())); break;
        case shThumb: dragBar_ = 2; break;
        case shNone: break;
      }
      return;
    }
    int c = 0, rr = 0;
    // Fixed cells are not chosen by a click, though the press still reaches the inherited method
    // below.
    if (MouseToCell(x, y, c, rr) && c >= fixedCols_ && rr >= fixedRows_) SelectByUser(c, rr);
  }
  TWinControl::MouseDown(button, shift, x, y);
}

void TStringGrid::MouseMove(TShiftState shift, int x, int y) {
  if (dragBar_) {
    // A drag ends at the first move without the left button, and until then moves are not passed
    // on to the inherited method.
    if (!(shift & ssLeft)) {
      dragBar_ = 0;
      return;
    }
    TRect r = ClientRect();
    if (border_) r = r.Inflate(-2, -2);
    if (dragBar_ == 1) {
      TScrollBarState s{true, topRow_ - fixedRows_, MaxTopRow() - fixedRows_, VisibleRowCount()};
      TRect bar = Rect(r.Right - kScrollBarSize, r.Top, r.Right, r.Bottom - (HScrollShown() ? kScrollBarSize : 0));
      SetTopRow(fixedRows_ + ScrollPosAt(bar, s, {x, y}));
    } else {
      TScrollBarState s{false, leftCol_ - fixedCols_, MaxLeftCol() - fixedCols_, VisibleColCount()};
      TRect bar = Rect(r.Left, r.Bottom - kScrollBarSize, r.Right - (VScrollShown() ? kScrollBarSize : 0), r.Bottom);
      SetLeftCol(fixedCols_ + ScrollPosAt(bar, s, {x, y}));
    }
    return;
  }
  TWinControl::MouseMove(shift, x, y);
}

// ---- descriptions ------------------------------------------------------------------

namespace {

// A list of sizes ("64,80,120"): each element a number, kept within what the
// canvas adds up without overflow.
std::vector<int> NumberList(const std::string& text) {
  std::vector<int> out;
  std::stringstream ss(text);
  std::string part;
  while (std::getline(ss, part, ',')) {
    const std::string item = plat::Trim(part);
    int n = 0;
    if (!plat::TryStrToInt(item, n))
      throw TFormError("element " + std::to_string(out.size() + 1) + " of \"" + text + "\" is not a number: \"" +
                       item + "\"");
    // Each element adds one entry, so the size gives the element number in the error above. "64,
    // 80,-5" becomes 64, 80, 0.
    out.push_back(std::clamp(n, 0, kMaxFormExtent));
  }
  return out;
}

}  // namespace

bool TStringGrid::SetProperty(const std::string& name, const TValue& value) {
  if (name == "ColCount") SetColCount(value.AsInt());
  else if (name == "RowCount") SetRowCount(value.AsInt());
  else if (name == "FixedCols") SetFixedCols(value.AsInt());
  else if (name == "FixedRows") SetFixedRows(value.AsInt());
  else if (name == "DefaultColWidth") SetDefaultColWidth(value.AsInt());
  else if (name == "DefaultRowHeight") SetDefaultRowHeight(value.AsInt());
  else if (name == "GridLineWidth") SetGridLineWidth(value.AsInt());
  else if (name == "FixedColor") SetFixedColor(value.AsColor());
  else if (name == "DefaultDrawing") DefaultDrawing = value.AsBool();
  else if (name == "BorderStyle") SetBorder(value.AsEnum({"bsNone", "bsSingle"}) == 1);
  else if (name == "ScrollBars")
    SetScrollBars(static_cast<TScrollStyle>(value.AsEnum({"ssNone", "ssHorizontal", "ssVertical", "ssBoth"})));
  else if (name == "ColWidths") {
    std::vector<int> w = NumberList(value.AsString());
    // SetColWidth ignores widths past the last column, so ColCount has to be set before ColWidths.
    for (int i = 0; i < static_cast<int>(w.size()); ++i) SetColWidth(i, w[i]);
  } else if (name == "Options") {
    static const char* names[] = {"goFixedVertLine", "goFixedHorzLine", "goVertLine", "goHorzLine",
                                  "goRangeSelect", "goDrawFocusSelected", "goRowSelect", "goThumbTracking"};
    // Starts from nothing, so the property replaces the options rather than adding to them. The
    // position in names is the bit number, goVertLine at 2 giving 4, so the list must follow the
    // order of the flags.
    TGridOptions o = 0;
    for (const std::string& item : value.AsSet()) {
      bool known = false;
      for (int i = 0; i < 8; ++i)
        if (item == names[i]) o |= 1u << i, known = true;
      // Editing, tabbing and sizing options have no effect here.
      if (!known && item.rfind("go", 0) != 0) throw TFormError("unknown grid option " + item);
    }
    SetOptions(o);
  } else if (name == "Ctl3D" || name == "ParentCtl3D") {
    // Accepted here with no effect on the grid, rather than passed to the base class.
    value.AsBool();
  } else {
    return TWinControl::SetProperty(name, value);
  }
  return true;
}

bool TStringGrid::SetEvent(const std::string& name, const THandler& h) {
  if (name == "OnDrawCell") OnDrawCell = h.As<TDrawCellEvent>();
  else if (name == "OnSelectCell") OnSelectCell = h.As<TSelectCellEvent>();
  else return TWinControl::SetEvent(name, h);
  return true;
}
