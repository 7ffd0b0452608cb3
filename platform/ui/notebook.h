#pragma once
// The tabbed notebook: pages on top of each other, one tab per page in rows
// of TabsPerRow above them; the row that holds the current page's tab lies
// next to the page. Tab captions follow the "&" rules ("&&" shows "&").
//
// Turning the page, by a tab click or from code, first asks
// OnChange(newPage, allowChange); a refusal keeps the page. A tab click runs
// OnClick afterwards, whether or not the page turned.
#include <string>
#include <vector>

#include "platform/ui/control.h"

class TTabbedNotebook;

// One page: a plain container shown while its tab is the current one.
class TTabPage : public TWinControl {
 public:
  explicit TTabPage(TComponent* owner = nullptr);
  const char* ClassName() const override { return "TTabPage"; }
  // Page index within its notebook (-1 when it lies on none).
  int PageIndex() const;
  TTabbedNotebook* Notebook() const;
  void SetParent(TWinControl* parent) override;
  void Paint(TCanvas& canvas) override;
  bool PaintsWholeBounds() const override { return true; }
};

using TPageChangeEvent = std::function<void(TObject* Sender, int NewTab, bool& AllowChange)>;

class TTabbedNotebook : public TWinControl {
 public:
  explicit TTabbedNotebook(TComponent* owner = nullptr);
  const char* ClassName() const override { return "TTabbedNotebook"; }

  int PageCount() const { return static_cast<int>(Pages().size()); }
  std::vector<TTabPage*> Pages() const;  // in tab order
  TTabPage* Page(int i) const;           // null outside
  // Adds a page at the end (owned by the notebook's owner).
  TTabPage* AddPage(const std::string& caption);
  std::string PageCaption(int i) const;
  void SetPageCaption(int i, const std::string& caption);

  int PageIndex() const { return pageIndex_; }
  // Asks OnChange first; returns whether the page is now i.
  bool SetPageIndex(int i);
  TTabPage* ActivePage() const { return Page(pageIndex_); }
  // By the page's caption, without regard to case ("" or unknown: false).
  bool SetActivePage(const std::string& caption);

  int TabsPerRow() const { return tabsPerRow_; }
  void SetTabsPerRow(int n);
  int TabHeight() const;
  int RowCount() const;
  // The tab of page i in client coordinates.
  TRect TabRect(int i) const;
  int TabAt(int x, int y) const;  // -1 when none

  TPageChangeEvent OnChange;

  TRect ClientRect() const override;
  TPoint ClientOffset() const override;
  void Paint(TCanvas&) override {}
  void PaintNonClient(TCanvas& canvas) override;  // all of the bounds: tabs, frame and face
  bool PaintsWholeBounds() const override { return true; }
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void KeyDown(int& key, TShiftState shift) override;
  void Loaded() override;
  bool SetProperty(const std::string& name, const TValue& value) override;
  bool SetEvent(const std::string& name, const THandler& handler) override;

 private:
  friend class TTabPage;
  int TabAreaHeight() const;
  // The row (0 = next to the page) a tab is shown in.
  int ShownRow(int i) const;
  void ShowOnly(int i);
  int pageIndex_ = -1;
  int tabsPerRow_ = 3;
  int loadedIndex_ = 0;
};
