/*
 * Keeps a stack of page controls of which one is shown, and draws and hit-tests the tabs above
 * them itself, outside its client area. The current page is stored as pageIndex_, a position in
 * the list that Pages() collects afresh from the child controls. SetPageIndex asks OnChange before
 * it lets ShowOnly turn the page, whereas a page's SetParent and Loaded call ShowOnly directly.
 * Tab positions are computed in bounds coordinates, which painting uses as they are and
 * hit-testing moves into client coordinates.
 */
#include "platform/ui/notebook.h"

#include <algorithm>

#include "platform/core/text.h"
#include "platform/ui/application.h"
#include "platform/ui/ctlpaint.h"
#include "platform/ui/formfile.h"
#include "platform/ui/paint.h"

namespace {

constexpr int kMargin = 4;  // between the page frame and the page

}  // namespace

// ---- TTabPage --------------------------------------------------------------------

TTabPage::TTabPage(TComponent* owner) : TWinControl(owner) {
  SetColor(clBtnFace);
  SetParentColor(false);
  SetAlign(alClient);
}

TTabbedNotebook* TTabPage::Notebook() const { return dynamic_cast<TTabbedNotebook*>(Parent()); }

int TTabPage::PageIndex() const {
  TTabbedNotebook* nb = Notebook();
  if (!nb) return -1;
  std::vector<TTabPage*> pages = nb->Pages();
  auto it = std::find(pages.begin(), pages.end(), this);
  return it == pages.end() ? -1 : static_cast<int>(it - pages.begin());
}

// The base call comes first because Notebook() looks at the new parent. If the notebook has no
// current page yet, page 0 becomes current without OnChange being asked; otherwise the added page
// stays hidden unless it lies at the current index.
void TTabPage::SetParent(TWinControl* parent) {
  TWinControl::SetParent(parent);
  if (TTabbedNotebook* nb = Notebook()) {
    if (nb->pageIndex_ < 0) nb->ShowOnly(0);
    else SetVisible(PageIndex() == nb->pageIndex_);
    nb->Realign();
  }
}

void TTabPage::Paint(TCanvas& canvas) {
  canvas.Brush.Color = Color();
  canvas.Brush.Style = bsSolid;
  FillUncovered(canvas, ClientRect(), *this);
}

// ---- TTabbedNotebook -------------------------------------------------------------

TTabbedNotebook::TTabbedNotebook(TComponent* owner) : TWinControl(owner) {
  SetBoundsRaw(0, 0, 300, 250);
  TabStop = true;
}

std::vector<TTabPage*> TTabbedNotebook::Pages() const {
  std::vector<TTabPage*> pages;
  for (TControl* c : Controls())
    if (auto* p = dynamic_cast<TTabPage*>(c)) pages.push_back(p);
  return pages;
}

TTabPage* TTabbedNotebook::Page(int i) const {
  std::vector<TTabPage*> pages = Pages();
  return i >= 0 && i < static_cast<int>(pages.size()) ? pages[i] : nullptr;
}

TTabPage* TTabbedNotebook::AddPage(const std::string& caption) {
  auto* page = new TTabPage(Owner() ? Owner() : this);
  page->SetCaption(caption);
  page->SetParent(this);
  return page;
}

std::string TTabbedNotebook::PageCaption(int i) const {
  TTabPage* p = Page(i);
  return p ? p->Caption() : std::string();
}

void TTabbedNotebook::SetPageCaption(int i, const std::string& caption) {
  if (TTabPage* p = Page(i)) p->SetCaption(caption);
  Invalidate();
}

// Turns the page without asking OnChange. An index outside the list is stored all the same and
// leaves the pages hidden, so the range check is up to the callers.
void TTabbedNotebook::ShowOnly(int i) {
  pageIndex_ = i;
  std::vector<TTabPage*> pages = Pages();
  // Show the new page before hiding the others, so the focus never lands nowhere.
  if (i >= 0 && i < static_cast<int>(pages.size())) pages[i]->SetVisible(true);
  for (int k = 0; k < static_cast<int>(pages.size()); ++k)
    if (k != i) pages[k]->SetVisible(false);
  Realign();
  Invalidate();
}

// While loading, true only means that the index was noted for Loaded to apply. OnChange is not
// asked then, nor when page i is already current; SetPageIndex reports success in both cases.
bool TTabbedNotebook::SetPageIndex(int i) {
  if (i < 0 || i >= PageCount()) return false;
  if (i == pageIndex_) return true;
  if (Loading) {
    loadedIndex_ = i;
    return true;
  }
  bool allow = true;
  if (OnChange) OnChange(this, i, allow);
  if (!allow) return false;
  ShowOnly(i);
  return true;
}

// The first page with a matching caption wins. The turn goes through SetPageIndex, so a refusal by
// OnChange makes the result false.
bool TTabbedNotebook::SetActivePage(const std::string& caption) {
  std::vector<TTabPage*> pages = Pages();
  for (int i = 0; i < static_cast<int>(pages.size()); ++i)
    if (!caption.empty() && plat::SameText(pages[i]->Caption(), caption)) return SetPageIndex(i);
  return false;
}

// RowCount, ShownRow and TabBounds divide by this number, hence the minimum of 1. A new row count
// changes the client area, so the pages are realigned.
void TTabbedNotebook::SetTabsPerRow(int n) {
  tabsPerRow_ = std::max(1, n);
  Realign();
  Invalidate();
}

int TTabbedNotebook::TabHeight() const { return Font().LineHeight() + 6; }

// Rounds up: 7 pages at 3 per row give (7 + 2) / 3 = 3 rows. The minimum of one row also keeps the
// modulo in ShownRow away from zero.
int TTabbedNotebook::RowCount() const {
  int n = PageCount();
  return std::max(1, (n + tabsPerRow_ - 1) / tabsPerRow_);
}

int TTabbedNotebook::TabAreaHeight() const { return RowCount() * TabHeight() + 2; }

TRect TTabbedNotebook::ClientRect() const {
  return Rect(0, 0, std::max(0, Width() - 2 * kMargin),
              std::max(0, Height() - TabAreaHeight() - 2 * kMargin));
}

TPoint TTabbedNotebook::ClientOffset() const { return {kMargin, TabAreaHeight() + kMargin}; }

// Rotates the rows so that the current tab's row becomes 0. With 7 pages at 3 per row and page 4
// current, tab 0 gets (0 - 1 + 3) % 3 = 2 and tab 6 gets (2 - 1 + 3) % 3 = 1.
int TTabbedNotebook::ShownRow(int i) const {
  int rows = RowCount();
  int active = pageIndex_ >= 0 ? pageIndex_ / tabsPerRow_ : 0;
  return ((i / tabsPerRow_) - active + rows) % rows;
}

// In bounds coordinates first; TabRect moves it into client coordinates.
static TRect TabBounds(const TTabbedNotebook& nb, int i, int shownRow) {
  int w = std::max(1, nb.Width() / nb.TabsPerRow());
  int col = i % nb.TabsPerRow();
  int th = nb.TabHeight();
  // Row 0 ends where the tab area ends, and higher rows stack upwards. Three rows of height 20
  // have their bottoms at 62, 42 and 22; the 2 pixels left at the top give a current tab in a
  // single row space to grow.
  int bottom = nb.RowCount() * th + 2 - shownRow * th;
  return Rect(col * w, bottom - th, (col + 1) * w, bottom);
}

// The tabs lie above the client area, so Y comes out negative: a tab in row 0 ends at -kMargin.
TRect TTabbedNotebook::TabRect(int i) const {
  if (i < 0 || i >= PageCount()) return {};
  TPoint off = ClientOffset();
  return TabBounds(*this, i, ShownRow(i)).Offset(-off.X, -off.Y);
}

int TTabbedNotebook::TabAt(int x, int y) const {
  for (int i = 0; i < PageCount(); ++i) {
    TRect r = TabRect(i);
    if (i == pageIndex_) r = Rect(r.Left - 2, r.Top - 2, r.Right + 2, r.Bottom);
    if (r.Contains(x, y)) return i;
  }
  return -1;
}

void TTabbedNotebook::PaintNonClient(TCanvas& canvas) {
  int area = TabAreaHeight();
  // What lies around the tabs shows the notebook's own colour.
  canvas.Brush.Color = Color();
  canvas.Brush.Style = bsSolid;
  canvas.FillRect(Rect(0, 0, Width(), area));
  TRect frame = Rect(0, area, Width(), Height());
  canvas.Frame3D(frame, clBtnHighlight, cl3DDkShadow, 1);
  canvas.Frame3D(frame, cl3DLight, clBtnShadow, 1);
  // The children's bounds are in client coordinates but frame is in bounds coordinates; passing
  // ClientOffset() brings the two together.
  canvas.Brush.Color = clBtnFace;
  FillUncovered(canvas, frame, *this, ClientOffset());  // the shown page covers most of it
  canvas.Font = Font();
  std::vector<TTabPage*> pages = Pages();
  auto drawTab = [&](int i) {
    bool active = i == pageIndex_;
    TRect r = TabBounds(*this, i, ShownRow(i));
    // The current tab widens over its neighbours and reaches one pixel further down, where its
    // fill wipes out the frame's top line so that tab and page look joined.
    if (active) r = Rect(r.Left - 2 < 0 ? 0 : r.Left - 2, r.Top - 2, std::min(Width(), r.Right + 2), r.Bottom + 1);
    canvas.Brush.Color = clBtnFace;
    canvas.FillRect(Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom));
    // Left and top in white, right in shadow and black, corners cut.
    canvas.FillRect(Rect(r.Left, r.Top + 2, r.Left + 1, r.Bottom));
    canvas.Brush.Color = clBtnHighlight;
    canvas.FillRect(Rect(r.Left, r.Top + 2, r.Left + 1, r.Bottom));
    canvas.FillRect(Rect(r.Left + 1, r.Top + 1, r.Left + 2, r.Top + 2));
    canvas.FillRect(Rect(r.Left + 2, r.Top, r.Right - 2, r.Top + 1));
    canvas.Brush.Color = cl3DDkShadow;
    canvas.FillRect(Rect(r.Right - 1, r.Top + 2, r.Right, r.Bottom));
    canvas.FillRect(Rect(r.Right - 2, r.Top + 1, r.Right - 1, r.Top + 2));
    canvas.Brush.Color = clBtnShadow;
    canvas.FillRect(Rect(r.Right - 2, r.Top + 2, r.Right - 1, r.Bottom));
    if (!active) {
      // The page frame's top line runs under tabs of the row next to the page.
      canvas.Brush.Color = clBtnHighlight;
      if (ShownRow(i) == 0) canvas.FillRect(Rect(r.Left, r.Bottom - 1, r.Right, r.Bottom));
    }
    TRect text = Rect(r.Left + 3, r.Top + 2, r.Right - 3, r.Bottom);
    TCanvasState keep(canvas);
    canvas.IntersectClip(text);
    canvas.Brush.Style = bsClear;
    canvas.Font.Color = IsEnabled() ? Font().Color : clGrayText;
    canvas.DrawText(pages[i]->Caption(), text, dtCenter | dtVCenter | dtSingleLine);
    if (active && Focused()) {
      TRect calc = text;
      canvas.DrawText(pages[i]->Caption(), calc, dtSingleLine | dtCalcRect);
      int w = calc.Width(), h = calc.Height();
      int x = (text.Left + text.Right - w) / 2, y = (text.Top + text.Bottom - h) / 2;
      DrawFocusFrame(canvas, Rect(x - 1, y, x + w + 1, y + h));
    }
  };
  // Rows far from the page first; the current tab last, over its neighbours.
  for (int row = RowCount() - 1; row >= 0; --row)
    for (int i = 0; i < static_cast<int>(pages.size()); ++i)
      if (ShownRow(i) == row && i != pageIndex_) drawTab(i);
  if (pageIndex_ >= 0 && pageIndex_ < static_cast<int>(pages.size())) drawTab(pageIndex_);
}

void TTabbedNotebook::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  Clicked = false;
  TWinControl::MouseDown(button, shift, x, y);
  if (button != mbLeft) return;
  int i = TabAt(x, y);
  if (i < 0) return;
  SetPageIndex(i);
  if (OnClick) OnClick(this);
}

void TTabbedNotebook::KeyDown(int& key, TShiftState shift) {
  TWinControl::KeyDown(key, shift);
  if (key == VK_LEFT || key == VK_RIGHT) {
    int n = PageCount();
    // Both directions wrap around. Adding n - 1 steps back by one: Left on page 0 of 3 gives (0 +
    // 2) % 3 = 2.
    if (n > 0) SetPageIndex((pageIndex_ + (key == VK_RIGHT ? 1 : n - 1)) % n);
    key = 0;
  }
}

void TTabbedNotebook::Loaded() {
  // SetProperty stores the index unchecked because the pages may not exist yet at that point, so
  // it is clamped here to the pages that were loaded.
  if (PageCount() > 0) ShowOnly(std::clamp(loadedIndex_, 0, PageCount() - 1));
}

bool TTabbedNotebook::SetProperty(const std::string& name, const TValue& value) {
  if (name == "PageIndex") {
    loadedIndex_ = value.AsInt();
    if (!Loading) SetPageIndex(loadedIndex_);
  } else if (name == "TabsPerRow") {
    SetTabsPerRow(value.AsInt());
  } else if (name == "TabFont.Color" || name == "TabFont.Height" || name == "TabFont.Name" ||
             name == "TabFont.Style" || name == "TabFont.Size") {
    // The tabs use the notebook's font.
  } else {
    return TWinControl::SetProperty(name, value);
  }
  return true;
}

bool TTabbedNotebook::SetEvent(const std::string& name, const THandler& h) {
  if (name == "OnChange") OnChange = h.As<TPageChangeEvent>();
  else return TWinControl::SetEvent(name, h);
  return true;
}
