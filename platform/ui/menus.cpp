/*
 * Keeps menu items as a tree and, while a menu is open, draws part of that tree as boxes on an
 * overlay form. Popup creates the overlay and opens the box of the root item; boxes_ then runs
 * from that box at the front to the deepest open sub-menu at the back, an order that painting, hit
 * tests and keys rely on. Mouse moves and arrow keys change hot_, Hover trims and extends boxes_,
 * and Choose closes the menu before it runs the item's OnClick. CloseUp clears overlay_, the
 * pointer that tells whether a menu is open, and then releases the form.
 */
#include "platform/ui/menus.h"

#include <algorithm>

#include "platform/ui/application.h"
#include "platform/ui/ctlpaint.h"
#include "platform/ui/formfile.h"
#include "platform/ui/forms.h"
#include "platform/ui/stdctrls.h"

// ---- TMenuItem -------------------------------------------------------------------

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

// Sub-items outlive their parent because other components own them. Their parent_ is cleared here,
// or their own destructors would later call Remove on a destroyed item.
TMenuItem::~TMenuItem() {
  if (parent_) parent_->Remove(this);
  for (TMenuItem* i : items_) i->parent_ = nullptr;
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(int index, TMenuItem* item) {
  if (!item || item == this) return;
  // An item has one parent at a time, so it leaves the old one first. The clamp follows because
  // this may shorten the same list: with A, B, C, Insert(3, A) leaves two items, 3 becomes 2, and
  // the result is B, C, A.
  if (item->parent_) item->parent_->Remove(item);
  index = std::clamp(index, 0, Count());
  items_.insert(items_.begin() + index, item);
  item->parent_ = this;
}

void TMenuItem::Remove(TMenuItem* item) {
  auto it = std::find(items_.begin(), items_.end(), item);
  if (it == items_.end()) return;
  items_.erase(it);
  item->parent_ = nullptr;
}

// The list is built anew on each call, so a change of Visible shows in the next call but not in a
// box that is already open.
std::vector<TMenuItem*> TMenuItem::VisibleItems() const {
  std::vector<TMenuItem*> out;
  for (TMenuItem* i : items_)
    if (i->Visible) out.push_back(i);
  return out;
}

void TMenuItem::Click() {
  if (Enabled && OnClick) OnClick(this);
}

bool TMenuItem::SetProperty(const std::string& name, const TValue& value) {
  if (name == "Caption") Caption = value.AsString();
  else if (name == "Visible") Visible = value.AsBool();
  else if (name == "Enabled") Enabled = value.AsBool();
  else if (name == "Checked") Checked = value.AsBool();
  else if (name == "ShortCut" || name == "HelpContext" || name == "GroupIndex") value.AsInt();
  else return TComponent::SetProperty(name, value);
  return true;
}

bool TMenuItem::SetEvent(const std::string& name, const THandler& h) {
  if (name == "OnClick") OnClick = h.As<TNotifyEvent>();
  else return TComponent::SetEvent(name, h);
  return true;
}

bool TMenuItem::AddChild(TComponent* child) {
  auto* item = dynamic_cast<TMenuItem*>(child);
  if (!item) return false;
  Add(item);
  return true;
}

// ---- the open menu -----------------------------------------------------------------

// A borderless form over the whole surface that draws the open boxes (the
// menu and its open sub-menus) and takes every press while it lies there.
class TPopupOverlay : public TForm {
 public:
  // The form has no border and starts at 0, 0, so its client points are surface points and the
  // boxes need no conversion. It has no owner; CloseUp releases it.
  explicit TPopupOverlay(TPopupMenu& menu) : TForm(nullptr), menu_(menu) {
    FormStyle = fsStayOnTop;
    SetBorderStyle(bsNone);
    BorderIconClose = false;
    KeyPreview = true;
    TSize s = Application.DesignSize();
    SetBounds(0, 0, s.cx, s.cy);
  }

  // One open box. parent is the item whose sub-items it shows (the root item for the top level),
  // and the rectangles are surface coordinates fixed when the box opens.
  struct TBox {
    TMenuItem* parent;
    TRect rect;
    std::vector<std::pair<TMenuItem*, TRect>> items;
  };

  // Measures the visible sub-items of parent, places the box and appends it as the deepest one.
  // The caller must first close boxes that are not its ancestors, as Hover does.
  void OpenBox(TMenuItem* parent, int x, int y) {
    TBox box{parent, {}, {}};
    TCanvas& canvas = MeasureCanvas();
    TCanvasState keep(canvas);
    canvas.Font = Font();
    int textW = 0, h = 0;
    int line = canvas.TextHeight("Wg") + 4;
    std::vector<TMenuItem*> items = parent->VisibleItems();
    for (TMenuItem* i : items) {
      if (!i->IsSeparator()) {
        TRect calc = Rect(0, 0, 1000, 100);
        canvas.DrawText(i->Caption, calc, dtSingleLine | dtCalcRect);
        textW = std::max(textW, calc.Width());
      }
      h += i->IsSeparator() ? 8 : line;
    }
    // An item is inset by 2 on each side and its text by kSide more, so the text gets w - 4 - 32 =
    // textW + 8 pixels.
    int w = textW + 2 * kSide + 12;
    h += 4;
    TSize s = Application.DesignSize();
    // A box that would cross the right or bottom edge is moved in, not cut: with a surface 800
    // wide, a box of 120 asked for at 750 opens at 680. One larger than the surface starts at 0.
    if (x + w > s.cx) x = std::max(0, s.cx - w);
    if (y + h > s.cy) y = std::max(0, s.cy - h);
    box.rect = Bounds(x, y, w, h);
    int at = y + 2;
    for (TMenuItem* i : items) {
      int ih = i->IsSeparator() ? 8 : line;
      box.items.push_back({i, Rect(x + 2, at, x + w - 2, at + ih)});
      at += ih;
    }
    boxes_.push_back(std::move(box));
    Invalidate();
  }

  TRect ItemRect(const TMenuItem* item) const {
    for (const TBox& b : boxes_)
      for (const auto& [i, r] : b.items)
        if (i == item) return r;
    return {};
  }

  void Paint(TCanvas& canvas) override {
    canvas.Font = Font();
    // Front to back, so a sub-menu is painted over the edge of the box it came from.
    for (const TBox& b : boxes_) {
      TRect r = b.rect;
      canvas.Brush.Color = clWindowFrame;
      canvas.Brush.Style = bsSolid;
      canvas.FrameRect(r);
      r = r.Inflate(-1, -1);
      canvas.Frame3D(r, clBtnHighlight, clBtnShadow, 1);
      canvas.Brush.Color = clMenu;
      canvas.FillRect(r);
      for (const auto& [item, ir] : b.items) {
        if (item->IsSeparator()) {
          int y = (ir.Top + ir.Bottom) / 2 - 1;
          canvas.Brush.Color = clBtnShadow;
          canvas.FillRect(Rect(ir.Left + 1, y, ir.Right - 1, y + 1));
          canvas.Brush.Color = clBtnHighlight;
          canvas.FillRect(Rect(ir.Left + 1, y + 1, ir.Right - 1, y + 2));
          continue;
        }
        bool hot = item == hot_ && item->Enabled;
        canvas.Brush.Color = hot ? clHighlight : clMenu;
        canvas.Brush.Style = bsSolid;
        canvas.FillRect(ir);
        TColor ink = hot ? clHighlightText : clMenuText;
        TRect text = Rect(ir.Left + kSide, ir.Top, ir.Right - kSide, ir.Bottom);
        canvas.Brush.Style = bsClear;
        // A disabled caption is drawn twice, first in the highlight colour one pixel right and
        // down, then in grey on top, which makes it look engraved.
        if (!item->Enabled) {
          TRect shadow = text.Offset(1, 1);
          canvas.Font.Color = clBtnHighlight;
          canvas.DrawText(item->Caption, shadow, dtLeft | dtVCenter | dtSingleLine);
          ink = clGrayText;
        }
        canvas.Font.Color = ink;
        canvas.DrawText(item->Caption, text, dtLeft | dtVCenter | dtSingleLine);
        if (item->Checked) {
          int x = ir.Left + 4, y = (ir.Top + ir.Bottom) / 2 - 3;
          // The check mark is seven columns, each two pixels high; their tops lie 0, 1, 2, 3, 2,
          // 1, 0 below y, so the strokes meet at the fourth column.
          for (int k = 0; k < 7; ++k) {
            int top = k < 3 ? y + k : y + 6 - k;
            for (int d = 0; d < 2; ++d) canvas.SetPixel(x + k, top + 1 + d, ink);
          }
        }
        if (item->VisibleItems().size() > 0)
          DrawArrow(canvas, Rect(ir.Right - kSide, ir.Top, ir.Right, ir.Bottom), adRight, ink);
      }
    }
  }

  // The item under a surface point and the depth of its box, or null.
  TMenuItem* ItemAt(TPoint p, int& depth) const {
    // The deepest box is searched first because it is painted on top where boxes overlap. depth is
    // left alone when nothing is hit.
    for (int d = static_cast<int>(boxes_.size()) - 1; d >= 0; --d)
      for (const auto& [i, r] : boxes_[d].items)
        if (r.Contains(p)) {
          depth = d;
          return i;
        }
    return nullptr;
  }

  bool InsideBoxes(TPoint p) const {
    for (const TBox& b : boxes_)
      if (b.rect.Contains(p)) return true;
    return false;
  }

  // Makes item the hot one and fits the open boxes to it; depth must be the index of the box that
  // holds it. With three boxes open, depth 0 closes two of them.
  void Hover(TMenuItem* item, int depth) {
    hot_ = item;
    // Boxes deeper than the item's close; a parent item opens its own.
    while (static_cast<int>(boxes_.size()) > depth + 1) boxes_.pop_back();
    if (item && item->Enabled && !item->VisibleItems().empty()) {
      TRect r = boxes_[depth].items.empty() ? TRect{} : ItemRect(item);
      // The new box overlaps its parent by 3 pixels. Starting 2 above the item cancels the inset
      // in OpenBox, so the first sub-item lines up with the item unless the box has to be moved
      // in.
      OpenBox(item, boxes_[depth].rect.Right - 3, r.Top - 2);
    }
    Invalidate();
  }

  // Separators and disabled items leave the menu open, and an item with visible sub-items opens
  // them instead of running its OnClick.
  void Choose(TMenuItem* item, int depth) {
    if (item->IsSeparator() || !item->Enabled) return;
    if (!item->VisibleItems().empty()) {
      Hover(item, depth);
      return;
    }
    // overlay_ is null once this returns, so the handler finds the menu closed and may open it
    // again.
    menu_.CloseUp();
    item->Click();
  }

  void MouseDown(TMouseButton, TShiftState, int x, int y) override {
    Clicked = false;
    int depth = 0;
    TPoint p{x, y};
    if (TMenuItem* item = ItemAt(p, depth)) {
      Choose(item, depth);
      return;
    }
    // A press on a box's border hits no item but is still inside, so the menu stays open.
    if (!InsideBoxes(p)) menu_.CloseUp();
  }

  void MouseMove(TShiftState, int x, int y) override {
    int depth = 0;
    TMenuItem* item = ItemAt({x, y}, depth);
    // Without the test against hot_, each small move over a parent item would close and reopen its
    // sub-menu.
    if (item && item != hot_ && !item->IsSeparator()) Hover(item, depth);
  }

  void KeyDown(int& key, TShiftState) override {
    if (key == VK_ESCAPE) {
      // Escape closes one level at a time, and the whole menu from the top level.
      if (boxes_.size() > 1) {
        boxes_.pop_back();
        hot_ = boxes_.back().parent == &menu_.Items() ? nullptr : boxes_.back().parent;
        Invalidate();
      } else {
        menu_.CloseUp();
      }
    } else if (key == VK_UP || key == VK_DOWN) {
      TBox& b = boxes_.back();
      std::vector<TMenuItem*> usable;
      for (auto& [i, r] : b.items)
        if (!i->IsSeparator() && i->Enabled) usable.push_back(i);
      if (!usable.empty()) {
        // The arrows move among the enabled items of the deepest box and wrap round: with three
        // items, Up from the first gives (0 + 2) % 3 = 2. When hot_ lies in another box, as after
        // a sub-menu has opened, Down starts at the first item and Up at the last.
        auto it = std::find(usable.begin(), usable.end(), hot_);
        int n = static_cast<int>(usable.size());
        int at = it == usable.end() ? (key == VK_DOWN ? 0 : n - 1)
                                    : (static_cast<int>(it - usable.begin()) + (key == VK_DOWN ? 1 : n - 1)) % n;
        hot_ = usable[at];
        Invalidate();
      }
    } else if ((key == VK_RETURN || key == VK_RIGHT) && hot_) {
      int depth = 0;
      TRect r = ItemRect(hot_);
      // Hit-testing the item's top left corner recovers the depth that Choose needs. If a deeper
      // box covers that corner, the key does nothing.
      if (ItemAt({r.Left, r.Top}, depth) == hot_) {
        if (key == VK_RETURN || !hot_->VisibleItems().empty()) Choose(hot_, depth);
      }
    }
    // Each key is used up, even one that has no meaning here.
    key = 0;
  }

  std::vector<TBox> boxes_;
  // May be a disabled item, which Paint does not highlight and Choose ignores.
  TMenuItem* hot_ = nullptr;

 private:
  // Width of the strips beside the text: the left one holds the check mark, the right one the
  // sub-menu arrow.
  static constexpr int kSide = 16;
  TPopupMenu& menu_;
};

// ---- TPopupMenu ------------------------------------------------------------------

TPopupMenu::TPopupMenu(TComponent* owner) : TComponent(owner) { root_ = new TMenuItem(this); }

// The overlay refers back to this menu, so it is closed first. Controls with the same owner then
// drop their pointer to the menu, which would otherwise dangle.
TPopupMenu::~TPopupMenu() {
  CloseUp();
  if (Owner())
    for (TComponent* c : Owner()->Components())
      if (auto* control = dynamic_cast<TControl*>(c); control && control->PopupMenu == this)
        control->PopupMenu = nullptr;
}

void TPopupMenu::Popup(int x, int y) {
  CloseUp();
  // Runs before the visibility test, so a handler can still add, show or hide items for this
  // opening.
  if (OnPopup) OnPopup(this);
  if (root_->VisibleItems().empty()) return;
  overlay_ = new TPopupOverlay(*this);
  overlay_->OpenBox(root_, x, y);
  overlay_->Show();
}

void TPopupMenu::CloseUp() {
  if (!overlay_) return;
  TPopupOverlay* o = overlay_;
  // Cleared before the release, so a nested CloseUp returns at once and IsOpen is already false.
  overlay_ = nullptr;
  o->Release();
}

TRect TPopupMenu::ItemRect(const TMenuItem* item) const {
  return overlay_ ? overlay_->ItemRect(item) : TRect{};
}

bool TPopupMenu::SetProperty(const std::string& name, const TValue& value) {
  if (name == "AutoPopup") AutoPopup = value.AsBool();
  else if (name == "Alignment") value.AsIdent();
  else return TComponent::SetProperty(name, value);
  return true;
}

bool TPopupMenu::SetEvent(const std::string& name, const THandler& h) {
  if (name == "OnPopup") OnPopup = h.As<TNotifyEvent>();
  else return TComponent::SetEvent(name, h);
  return true;
}

// Items placed directly under the menu become children of the root item, that is, the top level.
bool TPopupMenu::AddChild(TComponent* child) { return root_->AddChild(child); }

// Walks from the control up through its parents. A menu known by name is looked up in the
// control's owner on first use and kept; a name not found is tried again next time. A menu with
// AutoPopup off is passed over and the search goes on upwards. PopupComponent becomes the control
// that carries the menu, not the child that was clicked, and the result is true even if the menu
// had no visible item to open.
bool PopupContextMenu(TControl& control, TPoint surfacePoint) {
  for (TControl* c = &control; c; c = c->Parent()) {
    if (!c->PopupMenu && !c->PopupMenuName.empty() && c->Owner())
      c->PopupMenu = dynamic_cast<TPopupMenu*>(c->Owner()->FindComponent(c->PopupMenuName));
    if (c->PopupMenu && c->PopupMenu->AutoPopup) {
      c->PopupMenu->PopupComponent = c;
      c->PopupMenu->Popup(surfacePoint.X, surfacePoint.Y);
      return true;
    }
  }
  return false;
}
