#pragma once
// The string grid: cells of text in columns and rows, fixed rows and
// columns at the top and left, a selection (a cell or a whole row), scroll
// bars when the cells do not fit, and an owner-draw event per cell that runs
// after the grid's own drawing of that cell.
#include <string>
#include <vector>

#include "platform/ui/control.h"
#include "platform/ui/edit.h"

enum : unsigned {
  goFixedVertLine = 1,
  goFixedHorzLine = 2,
  goVertLine = 4,
  goHorzLine = 8,
  goRangeSelect = 16,
  goDrawFocusSelected = 32,
  goRowSelect = 64,
  goThumbTracking = 128,
};
using TGridOptions = unsigned;

enum : unsigned { gdSelected = 1, gdFocused = 2, gdFixed = 4 };
using TGridDrawState = unsigned;

// Columns Left..Right and rows Top..Bottom, all inclusive.
struct TGridRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool operator==(const TGridRect&) const = default;
};

using TDrawCellEvent =
    std::function<void(TObject* Sender, int Col, int Row, TRect Rect, TGridDrawState State)>;
using TSelectCellEvent = std::function<void(TObject* Sender, int Col, int Row, bool& CanSelect)>;

class TStringGrid : public TWinControl {
 public:
  explicit TStringGrid(TComponent* owner = nullptr);
  const char* ClassName() const override { return "TStringGrid"; }

  int ColCount() const { return cols_; }
  int RowCount() const { return rows_; }
  void SetColCount(int n);
  void SetRowCount(int n);
  int FixedCols() const { return fixedCols_; }
  int FixedRows() const { return fixedRows_; }
  void SetFixedCols(int n);  // below ColCount
  void SetFixedRows(int n);  // below RowCount
  int DefaultColWidth() const { return defaultColWidth_; }
  int DefaultRowHeight() const { return defaultRowHeight_; }
  void SetDefaultColWidth(int w);  // also every column's width
  void SetDefaultRowHeight(int h);  // also every row's height
  int ColWidth(int c) const;
  void SetColWidth(int c, int w);
  int RowHeight(int r) const;
  void SetRowHeight(int r, int h);
  int GridLineWidth() const { return lineWidth_; }
  void SetGridLineWidth(int w);
  TGridOptions Options() const { return options_; }
  void SetOptions(TGridOptions o);
  TScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(TScrollStyle s);
  bool HasBorder() const { return border_; }
  void SetBorder(bool v);
  TColor FixedColor() const { return fixedColor_; }
  void SetFixedColor(TColor c);
  bool DefaultDrawing = true;

  // Cell texts; outside the grid "" is read and nothing is written.
  const std::string& Cell(int col, int row) const;
  void SetCell(int col, int row, const std::string& text);
  void ClearCells();

  // The current cell and the selection. Set from code (also from inside
  // OnDrawCell) they select silently and scroll the row into view; a row or
  // column outside the non-fixed cells is not taken.
  int Col() const { return col_; }
  int Row() const { return row_; }
  void SetCol(int c);
  void SetRow(int r);
  TGridRect Selection() const { return selection_; }
  void SetSelection(const TGridRect& r);
  int TopRow() const { return topRow_; }
  int LeftCol() const { return leftCol_; }
  void SetTopRow(int r);
  void SetLeftCol(int c);
  int VisibleRowCount() const;  // whole non-fixed rows that fit
  int VisibleColCount() const;

  // The cell's rectangle in client coordinates (empty when not shown), and
  // the cell at a client point (false when none).
  TRect CellRect(int col, int row) const;
  bool MouseToCell(int x, int y, int& col, int& row) const;

  // The canvas the cells are drawn on; valid while the grid paints.
  TCanvas& Canvas();

  TDrawCellEvent OnDrawCell;
  TSelectCellEvent OnSelectCell;

  void Paint(TCanvas& canvas) override;
  bool PaintsWholeBounds() const override { return true; }  // frame, bars, corner and cells
  void KeyDown(int& key, TShiftState shift) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void Resized() override;
  bool SetProperty(const std::string& name, const TValue& value) override;
  bool SetEvent(const std::string& name, const THandler& handler) override;

 private:
  TRect GridArea() const;  // inside the border, without scroll bars
  bool VScrollShown() const;
  bool HScrollShown() const;
  int MaxTopRow() const;
  int MaxLeftCol() const;
  void PaintCells(TCanvas& canvas);
  void DrawCell(TCanvas& canvas, int c, int r, const TRect& rect);
  void Select(int col, int row);  // current cell and selection, scrolled into view
  void SelectByUser(int col, int row);
  void Changed();  // the picture is out of date (also while painting)
  int cols_ = 5, rows_ = 5, fixedCols_ = 1, fixedRows_ = 1;
  int defaultColWidth_ = 64, defaultRowHeight_ = 24;
  std::vector<int> colWidths_, rowHeights_;
  std::vector<std::vector<std::string>> cells_;  // [col][row]
  int lineWidth_ = 1;
  TGridOptions options_ = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;
  TScrollStyle scrollBars_ = ssBoth;
  bool border_ = true;
  TColor fixedColor_ = clBtnFace;
  int col_ = 1, row_ = 1;
  TGridRect selection_{1, 1, 1, 1};
  int topRow_ = 1, leftCol_ = 1;
  TCanvas* paintCanvas_ = nullptr;
  bool changedWhilePainting_ = false;
  int dragBar_ = 0;  // 1 vertical thumb, 2 horizontal thumb
  std::string reportedError_;
};
