// The string grid: owner drawing after the grid's own, selection from code
// (also from inside the draw event), scrolling, clicks.
#include <vector>

#include "fixture.h"

namespace {

class GridTest : public ControlsTest {
 protected:
  // Row 0 is the fixed header and stays empty; rows 1 to rows - 1 carry "Player n" in column 0
  // only. With rows of 20 in a height of 120, 5 rows fit without scrolling and 30 do not.
  TStringGrid* NewGrid(int rows) {
    auto* g = Add<TStringGrid>(10, 10, 200, 120);
    g->SetColCount(2);
    g->SetRowCount(rows);
    g->SetFixedCols(0);
    g->SetFixedRows(1);
    g->SetDefaultRowHeight(20);
    g->SetColWidth(0, 90);
    g->SetColWidth(1, 90);
    g->SetColor(clGreen);
    g->SetFontColor(clWhite);
    // Row selection is added to the options already set, so that the others stay as they were.
    g->SetOptions(g->Options() | goRowSelect);
    g->SetScrollBars(ssNone);
    for (int r = 1; r < rows; ++r) g->SetCell(0, r, "Player " + std::to_string(r));
    return g;
  }
};

TEST_F(GridTest, DrawCellRunsAfterTheDefaultDrawingOfEachCell) {
  TStringGrid* g = NewGrid(5);
  g->SetRow(2);
  struct Seen {
    int col, row;
    TColor under;
    TGridDrawState state;
  };
  std::vector<Seen> seen;
  g->OnDrawCell = [&](TObject*, int c, int r, TRect rect, TGridDrawState s) {
    // The grid has filled the cell already; what the handler paints stays.
    seen.push_back({c, r, g->Canvas().Pixel(rect.Right - 2, rect.Bottom - 2), s});
    // Only row 3 is painted over, after its pixel was recorded.
    if (r == 3) {
      g->Canvas().Brush.Color = clTeal;
      g->Canvas().FillRect(rect);
    }
  };
  TBitmap shot = uitest::Render(*g);
  // Two columns by five rows, the header included, make ten calls, one for each cell.
  ASSERT_EQ(seen.size(), 10u);
  for (const Seen& s : seen) {
    if (s.row == 0) {
      EXPECT_EQ(s.under, clBtnFace);
      EXPECT_TRUE(s.state & gdFixed);
    } else if (s.row == 2) {
      // Both columns of row 2 are highlighted because the grid selects whole rows.
      EXPECT_EQ(s.under, clHighlight) << s.col;
      EXPECT_TRUE(s.state & gdSelected);
    } else {
      // This covers row 3 as well: its pixel was taken before the handler filled the cell with
      // teal.
      EXPECT_EQ(s.under, clGreen) << s.col << "," << s.row;
    }
  }
  TRect c3 = g->CellRect(1, 3);
  EXPECT_EQ(shot.Pixel(c3.Left + 5, c3.Top + 5), clTeal);
  TRect c1 = g->CellRect(1, 1);
  // Row 1 was not painted by the handler, so it keeps the grid's own green.
  EXPECT_EQ(shot.Pixel(c1.Left + 50, c1.Top + 5), clGreen);
}

TEST_F(GridTest, RowSetInsideTheDrawEventShowsInTheSamePicture) {
  TStringGrid* g = NewGrid(5);
  g->SetCell(0, 3, "Our Club");
  // The selection starts on row 1, which is drawn before row 3 and so gets the highlight first.
  // When the handler moves the selection, row 1 has to be drawn again within the same Render.
  g->SetRow(1);
  int clicks = 0;
  g->OnClick = [&](TObject*) { ++clicks; };
  g->OnDrawCell = [&](TObject*, int, int r, TRect, TGridDrawState) {
    // When the cells are drawn again the row is already 3, so the repeated call asks for nothing
    // new.
    if (g->Cell(0, r) == "Our Club") g->SetRow(r);
  };
  TBitmap shot = uitest::Render(*g);
  EXPECT_EQ(g->Row(), 3);
  EXPECT_EQ(clicks, 0);  // selection from code is silent
  TRect first = g->CellRect(0, 3), old = g->CellRect(0, 1);
  EXPECT_EQ(shot.Pixel(first.Right - 3, first.Top + 3), clHighlight);
  // The row that lost the selection must be back to green, not left highlighted from the first
  // drawing.
  EXPECT_EQ(shot.Pixel(old.Right - 3, old.Top + 3), clGreen);
  EXPECT_EQ(g->Selection(), (TGridRect{0, 3, 1, 3}));  // the whole row
}

TEST_F(GridTest, RowFromCodeScrollsIntoViewAndRefusesRowsOutside) {
  TStringGrid* g = NewGrid(30);
  g->SetScrollBars(ssVertical);
  int visible = g->VisibleRowCount();
  // The jump to row 20 proves something only if that row is out of view at first.
  ASSERT_LT(visible, 10);
  g->SetRow(20);
  EXPECT_EQ(g->Row(), 20);
  EXPECT_LE(g->TopRow(), 20);
  // Row 20 is in view when TopRow <= 20 < TopRow + visible: with 5 visible rows, a top row of 16
  // gives 21 and just holds it.
  EXPECT_GT(g->TopRow() + g->VisibleRowCount(), 20);
  EXPECT_FALSE(g->CellRect(0, 20).IsEmpty());
  g->SetRow(1);
  // The header does not scroll, so 1 is the smallest top row.
  EXPECT_EQ(g->TopRow(), 1);
  // 0 is the fixed header, -1 lies before the grid, 30 is one past the last row (29) and 99 is far
  // outside. Each leaves the selection where it was.
  for (int bad : {0, -1, 30, 99}) {
    g->SetRow(bad);
    EXPECT_EQ(g->Row(), 1) << bad;
  }
}

TEST_F(GridTest, ClickSelectsTheRowAndRunsOnClickOnce) {
  TStringGrid* g = NewGrid(5);
  int clicks = 0, rowAtClick = -1;
  g->OnClick = [&](TObject*) {
    ++clicks;
    // The row is read inside the handler to show that the selection has moved before OnClick runs.
    rowAtClick = g->Row();
  };
  TRect cell = g->CellRect(1, 2);
  uitest::Click(*g, cell.Left + 3, cell.Top + 3);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(rowAtClick, 2);
  // The fixed header row is no selection.
  TRect head = g->CellRect(0, 0);
  uitest::Click(*g, head.Left + 3, head.Top + 3);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(g->Row(), 2);
  // Disabled, the grid takes no clicks.
  g->SetEnabled(false);
  TRect other = g->CellRect(0, 4);
  uitest::Click(*g, other.Left + 3, other.Top + 3);
  EXPECT_EQ(g->Row(), 2);
}

TEST_F(GridTest, ScrollBarOnlyWhenAskedForAndNeeded) {
  TStringGrid* g = NewGrid(30);
  TBitmap none = uitest::Render(*g);
  g->SetScrollBars(ssVertical);
  TBitmap with = uitest::Render(*g);
  // This column lies right of both cell columns (180 of 200 pixels), where the bar appears once it
  // is asked for. Although 30 rows do not fit, ssNone shows no bar.
  int x = g->Width() - 10;
  EXPECT_NE(none.Pixel(x, 60), with.Pixel(x, 60));
  EXPECT_EQ(with.Pixel(x, 60), clScrollBar);
  // A click on the lower arrow scrolls one row.
  uitest::Click(*g, g->ClientWidth() - 8, g->ClientHeight() - 8);
  // Scrolling starts from top row 1, below the fixed header, so one step gives 2.
  EXPECT_EQ(g->TopRow(), 2);
}

}  // namespace

namespace {

TEST_F(GridTest, DoubleClickSelectsAndRunsOnDblClick) {
  TStringGrid* g = NewGrid(5);
  int clicks = 0, doubles = 0;
  g->OnClick = [&](TObject*) { ++clicks; };
  g->OnDblClick = [&](TObject*) {
    ++doubles;
    // The first press has already moved the selection when the double click is reported.
    EXPECT_EQ(g->Row(), 4);
  };
  TRect cell = g->CellRect(0, 4);
  uitest::DoubleClick(*g, cell.Left + 3, cell.Top + 3);
  EXPECT_EQ(doubles, 1);
  // How many times OnClick runs during a double click is left open; it has to run at least once.
  EXPECT_GE(clicks, 1);
}

TEST_F(GridTest, AnErrorOfTheDrawHandlerIsReportedOnceFromTheLoop) {
  TStringGrid* g = NewGrid(3);
  g->OnDrawCell = [](TObject*, int, int r, TRect, TGridDrawState) {
    // Row 2 has two cells and is rendered twice, so the handler can fail several times, yet one
    // message is expected.
    if (r == 2) throw std::runtime_error("bad cell");
  };
  uitest::TMessageCatcher catcher;
  uitest::Render(*g);
  uitest::Render(*g);
  EXPECT_TRUE(catcher.Texts.empty());  // nothing during painting
  // The stored error is shown only when messages are processed, outside painting.
  Application.ProcessMessages();
  EXPECT_EQ(catcher.Texts, std::vector<std::string>{"bad cell"});
}

}  // namespace

namespace {

// One grid's draw event writes the cells of a grid painted before it (the
// fixtures and the table of the overview): the surface shows the new texts.
TEST_F(GridTest, DrawEventFillingAnEarlierGridShowsOnTheSurface) {
  TStringGrid* table = NewGrid(3);
  TStringGrid* fixtures = NewGrid(3);
  // The grids stand side by side, 10 to 210 and from 250 on, so neither covers the other.
  fixtures->SetLeft(250);
  std::string highlight = "none";
  table->OnDrawCell = [&](TObject*, int c, int r, TRect rect, TGridDrawState) {
    // At the first drawing highlight is still "none" and the cell stays green. The second grid
    // then sets it to "Player 1" and marks this cell for drawing, and the next pass fills it with
    // teal.
    if (c == 0 && r == 1 && highlight == "Player 1") {
      table->Canvas().Brush.Color = clTeal;
      table->Canvas().FillRect(rect);
    }
  };
  fixtures->OnDrawCell = [&](TObject*, int, int r, TRect, TGridDrawState) {
    if (r != 1) return;
    highlight = fixtures->Cell(0, 1);
    table->SetCell(0, 1, table->Cell(0, 1));  // the same text: still drawn again
  };
  TBitmap surface = uitest::RenderSurface();
  // RenderSurface has to repeat painting until nothing is waiting; a single pass would leave the
  // table out of date.
  EXPECT_FALSE(Application.NeedsPaint());
  // The picture is of the whole surface, so the point inside the cell is converted from the grid's
  // coordinates.
  TPoint p = table->ClientToScreen({table->CellRect(0, 1).Left + 30, table->CellRect(0, 1).Top + 10});
  EXPECT_EQ(surface.Pixel(p.X, p.Y), clTeal);
}

}  // namespace
