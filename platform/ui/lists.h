#pragma once
// Lists: the list box, the header with its sections, and the folder chooser
// (a path field over a list of folders).
#include <string>
#include <vector>

#include "platform/ui/control.h"
#include "platform/ui/edit.h"
#include "platform/ui/strings.h"

enum TListBoxStyle { lbStandard, lbOwnerDrawFixed };
enum : unsigned { odSelected = 1, odFocused = 2 };
using TOwnerDrawState = unsigned;
using TDrawItemEvent =
    std::function<void(TObject* Sender, int Index, TRect Rect, TOwnerDrawState State)>;

// Items in rows of one height (ItemHeight, or the font's line height when 0);
// a vertical scroll bar appears when they do not all fit. A press selects
// the item under the pointer; OnClick follows on release. ItemIndex set from
// code selects silently and scrolls the item into view. With the owner-draw
// style and an OnDrawItem handler, the handler draws each item on Canvas()
// (filled in the item's colours already) instead of the list's text.
class TListBox : public TWinControl {
 public:
  explicit TListBox(TComponent* owner = nullptr);
  const char* ClassName() const override { return "TListBox"; }

  TStrings Items;
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int i);  // -1: none; outside the items: none
  int TopIndex() const { return top_; }
  void SetTopIndex(int i);
  int ItemHeight() const;
  void SetItemHeight(int h);
  TListBoxStyle Style = lbStandard;
  bool HasBorder() const { return border_; }
  void SetBorder(bool v);
  // The items are UTF-8 rather than Windows-1252: drawn as they stand.
  bool Utf8Text() const { return utf8_; }
  void SetUtf8Text(bool v);
  // The rows that fit, and the item at a client point (-1 when none).
  int VisibleCount() const;
  int ItemAt(int x, int y) const;
  TRect ItemRect(int i) const;  // client coordinates (may lie outside)
  bool ScrollBarShown() const;
  // The canvas the items are drawn on; valid while the list paints.
  TCanvas& Canvas();
  TDrawItemEvent OnDrawItem;

  void Paint(TCanvas& canvas) override;
  bool PaintsWholeBounds() const override { return true; }  // frame and face before the items
  void KeyDown(int& key, TShiftState shift) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  bool SetProperty(const std::string& name, const TValue& value) override;
  bool SetEvent(const std::string& name, const THandler& handler) override;

 private:
  TRect ListArea() const;
  TRect ScrollRect() const;
  void ItemsChanged();
  void SelectByUser(int i);
  int itemIndex_ = -1;
  int top_ = 0;
  int itemHeight_ = 0;
  bool border_ = true;
  bool utf8_ = false;
  bool dragThumb_ = false;
  TCanvas* paintCanvas_ = nullptr;
};

// A row of sections side by side, each with its text and width; the last
// section reaches to the right edge.
class THeader : public TWinControl {
 public:
  explicit THeader(TComponent* owner = nullptr);
  const char* ClassName() const override { return "THeader"; }

  TStrings Sections;
  int SectionWidth(int i) const;  // 50 unless set
  void SetSectionWidth(int i, int w);
  TAlignment Alignment = taLeftJustify;
  TRect SectionRect(int i) const;

  void Paint(TCanvas& canvas) override;
  bool SetProperty(const std::string& name, const TValue& value) override;

 private:
  std::vector<int> widths_;
};

// Chooses a folder of the disk: the path field on top (Enter goes to a typed
// folder that exists), the folder list below ("..", then the sub-folders
// without hidden ones, sorted); a double click or Enter on an entry goes into it.
class TFolderChooser : public TWinControl {
 public:
  explicit TFolderChooser(TComponent* owner = nullptr);
  const char* ClassName() const override { return "TFolderChooser"; }

  // The folder shown (an absolute path). False, and nothing changes, when
  // the folder cannot be read.
  bool SetDirectory(const std::string& path);
  const std::string& Directory() const { return dir_; }
  // What the path field holds (may name a folder still to be made).
  std::string Path() const { return path_->Text(); }
  void SetPath(const std::string& text) { path_->SetText(text); }
  bool GoUp();
  // Goes into entry i of the list ("..": up).
  bool Open(int i);
  TEdit* PathEdit() const { return path_; }
  TListBox* FolderList() const { return list_; }
  // The path field and the list hold UTF-8 (see TCustomEdit::SetUtf8Text):
  // folders show as they are, a byte that is no UTF-8 as "?"; opening an
  // entry still goes to the folder's real name.
  void SetUtf8Text(bool v);

  TNotifyEvent OnChange;  // the folder changed

  void Resized() override;
  bool SetProperty(const std::string& name, const TValue& value) override;

 private:
  void Layout();
  std::string Shown(const std::string& name) const;
  std::string ShownDir() const { return Shown(dir_); }
  void ShowEntries();
  TEdit* path_ = nullptr;
  TListBox* list_ = nullptr;
  std::string dir_;
  std::vector<std::string> names_;  // the real names of the list's entries
};
