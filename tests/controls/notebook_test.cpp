// The tabbed notebook: the change handler asked before every turn, by click
// and from code; refusals keep the page; rows of tabs.
#include <vector>

#include "fixture.h"

namespace {

class NotebookTest : public ControlsTest {
 protected:
  // The first page added becomes the current one, so a new notebook starts at page 0.
  TTabbedNotebook* NewNotebook(int pages, int perRow) {
    auto* nb = Add<TTabbedNotebook>(10, 10, 400, 300);
    nb->SetTabsPerRow(perRow);
    for (int i = 0; i < pages; ++i) nb->AddPage("Page " + std::to_string(i));
    return nb;
  }
  // Tabs lie above the client area (negative y), so the click goes by surface point.
  void ClickTab(TTabbedNotebook* nb, int i) {
    TRect r = nb->TabRect(i);
    // The middle of the tab is turned into a surface point, which works for negative y and for
    // nested notebooks.
    TPoint p = nb->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    Application.MouseDownAt(p.X, p.Y, mbLeft, 0);
    Application.MouseUpAt(p.X, p.Y, mbLeft, 0);
  }
};

TEST_F(NotebookTest, RefusalKeepsThePageForClicksAndCode) {
  TTabbedNotebook* nb = NewNotebook(4, 4);
  ASSERT_EQ(nb->PageIndex(), 0);
  std::vector<std::string> log;
  nb->OnChange = [&](TObject*, int newTab, bool& allow) {
    // While the question is asked, PageIndex still gives the old page and newTab the wanted one.
    log.push_back("change " + std::to_string(newTab) + " from " + std::to_string(nb->PageIndex()));
    allow = newTab != 2;
  };
  // OnClick runs after a click is settled, even a refused one: it then logs the unchanged page,
  // "click 0". Turns from code do not run it.
  nb->OnClick = [&](TObject*) { log.push_back("click " + std::to_string(nb->PageIndex())); };

  ClickTab(nb, 2);
  EXPECT_EQ(nb->PageIndex(), 0);
  // From code the refusal comes back as the result false.
  EXPECT_FALSE(nb->SetPageIndex(2));
  EXPECT_EQ(nb->PageIndex(), 0);
  ClickTab(nb, 1);
  EXPECT_EQ(nb->PageIndex(), 1);
  EXPECT_TRUE(nb->SetPageIndex(3));
  EXPECT_TRUE(nb->SetPageIndex(3));  // already there: no question
  EXPECT_EQ(log, (std::vector<std::string>{"change 2 from 0", "click 0", "change 2 from 0",
                                           "change 1 from 0", "click 1", "change 3 from 1"}));
  // Each page's visibility follows the current index, so only page 3 shows.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(nb->Page(i)->Visible(), i == 3) << i;
}

TEST_F(NotebookTest, OnlyTheCurrentPageTakesInput) {
  TTabbedNotebook* nb = NewNotebook(2, 2);
  auto* onFirst = Add<TCheckBox>(10, 10, 80, 17, nb->Page(0));
  // Both boxes have the same place on their pages, so the same point reaches whichever page is
  // showing.
  auto* onSecond = Add<TCheckBox>(10, 10, 80, 17, nb->Page(1));
  uitest::Click(*onFirst);
  EXPECT_TRUE(onFirst->Checked());
  EXPECT_FALSE(onSecond->Checked());
  nb->SetPageIndex(1);
  uitest::Click(*onSecond);
  EXPECT_TRUE(onSecond->Checked());
  EXPECT_TRUE(onFirst->Checked());
}

TEST_F(NotebookTest, RowsOfTabsWithTheCurrentRowNextToThePage) {
  TTabbedNotebook* nb = NewNotebook(8, 5);
  EXPECT_EQ(nb->RowCount(), 2);
  // With 5 tabs per row, tabs 0 to 4 form one row and 5 to 7 the other. A larger Top is lower,
  // hence nearer the page, and page 0 is current.
  EXPECT_GT(nb->TabRect(0).Top, nb->TabRect(5).Top);
  nb->SetPageIndex(6);
  // Turning to page 6 swaps the rows as a whole: 5 to 7 move down together.
  EXPECT_GT(nb->TabRect(6).Top, nb->TabRect(0).Top);
  EXPECT_EQ(nb->TabRect(5).Top, nb->TabRect(7).Top);
  // The page area starts below both rows.
  EXPECT_GE(nb->ClientOffset().Y, 2 * nb->TabHeight());
}

TEST_F(NotebookTest, NestedNotebooksTurnOnTheirOwn) {
  TTabbedNotebook* outer = NewNotebook(2, 2);
  auto* inner = Add<TTabbedNotebook>(5, 5, 200, 150, outer->Page(1));
  inner->AddPage("A");
  inner->AddPage("B");
  int outerChanges = 0;
  outer->OnChange = [&](TObject*, int, bool&) { ++outerChanges; };
  // The inner notebook sits on page 1, which must show before its tabs can be clicked.
  outer->SetPageIndex(1);
  ClickTab(inner, 1);
  EXPECT_EQ(inner->PageIndex(), 1);
  EXPECT_EQ(outer->PageIndex(), 1);
  // The one call comes from the outer turn above; turning the inner page does not ask the outer
  // handler.
  EXPECT_EQ(outerChanges, 1);
}

}  // namespace

namespace {

// The notebook's face is left out only under the shown page: the margin
// around it shows the face, and the page its own colour after every turn.
TEST_F(NotebookTest, TheFaceShowsAroundTheShownPage) {
  TTabbedNotebook* nb = NewNotebook(2, 5);
  nb->Page(0)->SetColor(clAqua);
  nb->Page(1)->SetColor(clYellow);
  const TPoint off = nb->ClientOffset();
  const TRect page = nb->Page(0)->BoundsRect().Offset(off.X, off.Y);
  ASSERT_FALSE(page.IsEmpty());
  for (int turn : {0, 1, 0}) {
    nb->SetPageIndex(turn);
    TBitmap b = uitest::Render(*nb);
    const TColor want = turn == 0 ? clAqua : clYellow;
    EXPECT_EQ(b.Pixel(page.Left + 3, page.Top + 3), want) << turn;
    EXPECT_EQ(b.Pixel(page.Right - 1, page.Bottom - 1), want) << turn;
    EXPECT_EQ(b.Pixel(page.Left - 1, page.Top + 3), clBtnFace) << turn;
    EXPECT_EQ(b.Pixel(page.Left + 3, page.Bottom), clBtnFace) << turn;
  }
}

}  // namespace
