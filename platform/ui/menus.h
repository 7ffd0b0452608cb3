#pragma once
// Popup menus: items with captions ("-" is a separator), tags, visibility,
// enabling, check marks and sub-items. A control names its menu in
// TControl::PopupMenu; a right click on it (or on a child without a menu of
// its own) sets PopupComponent, runs OnPopup and then opens the menu. The
// menu lies over everything until an item is chosen (its OnClick runs after
// the menu has closed) or the user clicks elsewhere or presses Escape.
#include <string>
#include <vector>

#include "platform/ui/control.h"

class TPopupOverlay;

class TMenuItem : public TComponent {
 public:
  explicit TMenuItem(TComponent* owner = nullptr);
  ~TMenuItem() override;
  const char* ClassName() const override { return "TMenuItem"; }

  std::string Caption;
  bool Visible = true;
  bool Enabled = true;
  bool Checked = false;
  TNotifyEvent OnClick;
  bool IsSeparator() const { return Caption == "-"; }

  // Sub-items (not owned: items belong to their owner like other components).
  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem* Items(int i) const { return items_.at(static_cast<size_t>(i)); }
  void Add(TMenuItem* item);
  void Insert(int index, TMenuItem* item);
  void Remove(TMenuItem* item);
  TMenuItem* ParentItem() const { return parent_; }
  // Sub-items that are shown.
  std::vector<TMenuItem*> VisibleItems() const;
  // Runs OnClick when the item is enabled.
  virtual void Click();

  bool SetProperty(const std::string& name, const TValue& value) override;
  bool SetEvent(const std::string& name, const THandler& handler) override;
  bool AddChild(TComponent* child) override;

 private:
  std::vector<TMenuItem*> items_;
  TMenuItem* parent_ = nullptr;
};

class TPopupMenu : public TComponent {
 public:
  explicit TPopupMenu(TComponent* owner = nullptr);
  ~TPopupMenu() override;
  const char* ClassName() const override { return "TPopupMenu"; }

  // The top level items.
  TMenuItem& Items() { return *root_; }
  const TMenuItem& Items() const { return *root_; }
  bool AutoPopup = true;
  // The control the menu was last opened on by a right click.
  TComponent* PopupComponent = nullptr;
  TNotifyEvent OnPopup;

  // Runs OnPopup, then opens the menu with its top left at the surface point
  // (moved in when it would leave the surface). Nothing opens when no item is
  // visible.
  void Popup(int x, int y);
  bool IsOpen() const { return overlay_ != nullptr; }
  void CloseUp();
  // While open: the surface rectangle of a shown item (empty when not shown),
  // for tests and tools.
  TRect ItemRect(const TMenuItem* item) const;

  bool SetProperty(const std::string& name, const TValue& value) override;
  bool SetEvent(const std::string& name, const THandler& handler) override;
  bool AddChild(TComponent* child) override;

 private:
  friend class TPopupOverlay;
  TMenuItem* root_;
  TPopupOverlay* overlay_ = nullptr;
};

// Opens the menu of the control at the surface point, or of its nearest
// parent that has one; false when none has. The application calls it on a
// right button release.
bool PopupContextMenu(TControl& control, TPoint surfacePoint);
