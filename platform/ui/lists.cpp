#include "platform/ui/lists.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "platform/core/text.h"
#include "platform/ui/application.h"
#include "platform/ui/ctlpaint.h"
#include "platform/ui/formfile.h"
#include "platform/ui/paint.h"
#include "platform/ui/stdctrls.h"

namespace {

bool BorderOf(const TValue& v) { return v.AsEnum({"bsNone", "bsSingle"}) == 1; }

}  // namespace

// ---- TListBox --------------------------------------------------------------------

TListBox::TListBox(TComponent* owner) : TWinControl(owner) {
  SetBoundsRaw(0, 0, 121, 97);
  SetColor(clWindow);
  TabStop = true;
  // Items is public and can be changed directly, so the list box relies on this callback to
  // correct its selection and scroll position.
  Items.OnChange = [this] { ItemsChanged(); };
}

void TListBox::ItemsChanged() {
  // The selection is an index and not tied to a text: it is dropped only when it lies past the
  // end, so after an earlier item is removed it points at the text that moved up.
  if (itemIndex_ >= Items.Count()) itemIndex_ = -1;
  top_ = std::clamp(top_, 0, std::max(0, Items.Count() - VisibleCount()));
  Invalidate();
}

// A height of 0 means the font's line height. The result is at least 1, because VisibleCount,
// ScrollBarShown and ItemAt divide by it.
int TListBox::ItemHeight() const {
  return itemHeight_ > 0 ? itemHeight_ : std::max(1, Font().LineHeight());
}

void TListBox::SetItemHeight(int h) {
  itemHeight_ = std::max(0, h);
  Invalidate();
}

void TListBox::SetBorder(bool v) {
  border_ = v;
  Invalidate();
}

void TListBox::SetUtf8Text(bool v) {
  utf8_ = v;
  Invalidate();
}

TRect TListBox::ListArea() const {
  TRect r = ClientRect();
  if (border_) r = r.Inflate(-2, -2);
  return r;
}

// Counts whole rows, but at least one, so that paging moves on even in a very low box.
int TListBox::VisibleCount() const { return std::max(1, ListArea().Height() / ItemHeight()); }

// Uses the plain quotient and not VisibleCount: when the area is lower than one row the quotient
// is 0, and a single item already brings up the bar.
bool TListBox::ScrollBarShown() const { return Items.Count() > ListArea().Height() / ItemHeight(); }

TRect TListBox::ScrollRect() const {
  TRect a = ListArea();
  return Rect(a.Right - kScrollBarSize, a.Top, a.Right, a.Bottom);
}

// Does not check whether the item is in view: with top_ 3 and a height of 13, item 5 starts 26
// pixels below the top, while item 2 lies above the area.
TRect TListBox::ItemRect(int i) const {
  TRect a = ListArea();
  if (ScrollBarShown()) a.Right -= kScrollBarSize;
  int y = a.Top + (i - top_) * ItemHeight();
  return Rect(a.Left, y, a.Right, y + ItemHeight());
}

// The reverse of ItemRect. A row cut off at the bottom still counts; the border, the scroll bar
// and the space below the last item give -1.
int TListBox::ItemAt(int x, int y) const {
  TRect a = ListArea();
  if (ScrollBarShown()) a.Right -= kScrollBarSize;
  if (!a.Contains(x, y)) return -1;
  int i = top_ + (y - a.Top) / ItemHeight();
  return i < Items.Count() ? i : -1;
}

void TListBox::SetTopIndex(int i) {
  // The last page stays full: with 10 items and 7 visible the highest top index is 3. If
  // everything fits, it is 0.
  int t = std::clamp(i, 0, std::max(0, Items.Count() - VisibleCount()));
  if (t == top_) return;
  top_ = t;
  Invalidate();
}

// Any index outside the list means no selection. The list scrolls only as far as needed: with 7
// rows visible from 0, item 9 moves the top to 3. No click is raised here; that is left to the
// input code.
void TListBox::SetItemIndex(int i) {
  if (i < 0 || i >= Items.Count()) i = -1;
  itemIndex_ = i;
  if (i >= 0) {
    if (i < top_) SetTopIndex(i);
    else if (i >= top_ + VisibleCount()) SetTopIndex(i - VisibleCount() + 1);
  }
  Invalidate();
}

void TListBox::SelectByUser(int i) {
  if (i < 0 || i >= Items.Count()) return;
  SetItemIndex(i);
}

void TListBox::Paint(TCanvas& canvas) {
  TRect r = ClientRect();
  if (border_) DrawFieldFrame(canvas, r);
  canvas.Brush.Color = Color();
  canvas.Brush.Style = bsSolid;
  canvas.FillRect(r);
  bool bar = ScrollBarShown();
  if (bar) {
    TScrollBarState s{true, top_, std::max(0, Items.Count() - VisibleCount()), VisibleCount()};
    DrawScrollBar(canvas, ScrollRect(), s);
  }
  TRect area = ListArea();
  if (bar) area.Right -= kScrollBarSize;
  TCanvasState keep(canvas);
  canvas.IntersectClip(area);
  canvas.Font = Font();
  canvas.Font.Utf8 = utf8_;
  int h = ItemHeight();
  for (int i = top_; i < Items.Count(); ++i) {
    TRect ir = ItemRect(i);
    if (ir.Top >= area.Bottom) break;
    bool selected = i == itemIndex_;
    canvas.Brush.Color = selected ? clHighlight : Color();
    canvas.Brush.Style = bsSolid;
    canvas.FillRect(ir);
    canvas.Font.Color = selected ? clHighlightText : Font().Color;
    // Only the box's own flag grays it: a disabled parent just takes the input.
    if (!Enabled()) canvas.Font.Color = clGrayText;
    if (Style == lbOwnerDrawFixed && OnDrawItem) {
      TCanvasState item(canvas);
      paintCanvas_ = &canvas;
      OnDrawItem(this, i, ir, (selected ? odSelected : 0u) | (selected && Focused() ? odFocused : 0u));
      paintCanvas_ = nullptr;
    } else {
      canvas.Brush.Style = bsClear;
      int th = canvas.TextHeight("Wg");
      canvas.TextOut(ir.Left + 2, ir.Top + (h - th) / 2, Items[i]);
    }
    if (selected && Focused()) DrawFocusFrame(canvas, ir);
  }
}

void TListBox::KeyDown(int& key, TShiftState shift) {
  TWinControl::KeyDown(key, shift);
  if (key == 0 || Items.Count() == 0) return;
  // With nothing selected i is -1, so both up and down lead to item 0, and page down with 7
  // visible rows leads to item 6.
  int i = itemIndex_;
  switch (key) {
    case VK_UP: i = std::max(0, i - 1); break;
    case VK_DOWN: i = std::min(Items.Count() - 1, i + 1); break;
    case VK_HOME: i = 0; break;
    case VK_END: i = Items.Count() - 1; break;
    case VK_PRIOR: i = std::max(0, i - VisibleCount()); break;
    case VK_NEXT: i = std::min(Items.Count() - 1, i + VisibleCount()); break;
    default: return;
  }
  key = 0;
  // A key that leaves the selection where it was is still used up but raises no click.
  if (i != itemIndex_) {
    SelectByUser(i);
    Click();
  }
}

void TListBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft && ScrollBarShown() && ScrollRect().Contains(x, y)) {
    Clicked = false;  // the scroll bar is no item click
    TScrollBarState s{true, top_, std::max(0, Items.Count() - VisibleCount()), VisibleCount()};
    switch (HitScrollBar(ScrollRect(), s, {x, y})) {
      case shLineUp: SetTopIndex(top_ - 1); break;
      case shLineDown: SetTopIndex(top_ + 1); break;
      case shPageUp: SetTopIndex(top_ - VisibleCount()); break;
      case shPageDown: SetTopIndex(top_ + VisibleCount()); break;
      case shThumb: dragThumb_ = true; break;
      case shNone: break;
    }
    return;
  }
  if (button == mbLeft) {
    int i = ItemAt(x, y);
    if (i >= 0) SelectByUser(i);
    else Clicked = false;
  }
  TWinControl::MouseDown(button, shift, x, y);
}

void TListBox::MouseMove(TShiftState shift, int x, int y) {
  if (dragThumb_) {
    // A move without the left button means the drag is over; this is where dragThumb_ is reset.
    if (!(shift & ssLeft)) {
      dragThumb_ = false;
    } else {
      TScrollBarState s{true, top_, std::max(0, Items.Count() - VisibleCount()), VisibleCount()};
      SetTopIndex(ScrollPosAt(ScrollRect(), s, {x, y}));
    }
    return;
  }
  TWinControl::MouseMove(shift, x, y);
}

TCanvas& TListBox::Canvas() { return paintCanvas_ ? *paintCanvas_ : MeasureCanvas(); }

bool TListBox::SetEvent(const std::string& name, const THandler& h) {
  if (name == "OnDrawItem") OnDrawItem = h.As<TDrawItemEvent>();
  else return TWinControl::SetEvent(name, h);
  return true;
}

// Items has to be set before ItemIndex, because an index beyond the current count becomes -1.
bool TListBox::SetProperty(const std::string& name, const TValue& value) {
  if (name == "Items" || name == "Items.Text") Items.SetText(value.AsString());
  else if (name == "ItemIndex") SetItemIndex(value.AsInt());
  else if (name == "ItemHeight") SetItemHeight(value.AsInt());
  else if (name == "Style")
    Style = static_cast<TListBoxStyle>(value.AsEnum({"lbStandard", "lbOwnerDrawFixed"}));
  else if (name == "BorderStyle") SetBorder(BorderOf(value));
  else if (name == "IntegralHeight" || name == "Ctl3D" || name == "ParentCtl3D")
    value.AsBool();
  else return TWinControl::SetProperty(name, value);
  return true;
}

// ---- THeader ---------------------------------------------------------------------

THeader::THeader(TComponent* owner) : TWinControl(owner) {
  SetBoundsRaw(0, 0, 250, 25);
  Sections.OnChange = [this] { Invalidate(); };
}

// A section without a width of its own, past the end of widths_ or marked -1, is 50 wide.
int THeader::SectionWidth(int i) const {
  return i >= 0 && i < static_cast<int>(widths_.size()) && widths_[i] >= 0 ? widths_[i] : 50;
}

void THeader::SetSectionWidth(int i, int w) {
  if (i < 0) return;
  // Sections skipped over are marked -1, not 0: setting only section 3 leaves sections 0 to 2 at
  // the 50 of SectionWidth instead of hiding them. The index may be beyond the present sections.
  if (i >= static_cast<int>(widths_.size())) widths_.resize(i + 1, -1);
  widths_[i] = std::max(0, w);
  Invalidate();
}

TRect THeader::SectionRect(int i) const {
  int x = 0;
  for (int k = 0; k < i; ++k) x += SectionWidth(k);
  // The last section reaches to the right edge: three sections of 50 in a header 250 wide give 100
  // to 250 for the third. The max keeps its right side from falling before its start.
  int right = i == Sections.Count() - 1 ? std::max(x, Width()) : x + SectionWidth(i);
  return Rect(x, 0, right, Height());
}

void THeader::Paint(TCanvas& canvas) {
  canvas.Brush.Color = Color();
  canvas.Brush.Style = bsSolid;
  canvas.FillRect(ClientRect());
  canvas.Font = Font();
  for (int i = 0; i < Sections.Count(); ++i) {
    TRect r = SectionRect(i);
    if (r.Left >= Width()) break;
    TRect face = r;
    canvas.Frame3D(face, clBtnHighlight, clBtnShadow, 1);
    TRect text = face.Inflate(-3, 0);
    // The clip must end with each section. Otherwise the next one would be intersected with this
    // one's face and its text would vanish.
    TCanvasState keep(canvas);
    canvas.IntersectClip(face);
    canvas.Brush.Style = bsClear;
    unsigned align = Alignment == taCenter ? dtCenter : Alignment == taRightJustify ? dtRight : dtLeft;
    canvas.DrawText(Sections[i], text, align | dtVCenter | dtSingleLine);
  }
}

bool THeader::SetProperty(const std::string& name, const TValue& value) {
  if (name == "Sections" || name == "Sections.Text") {
    Sections.SetText(value.AsString());
  } else if (name == "SectionWidths") {
    std::stringstream ss(value.AsString());
    std::string part;
    int i = 0;
    while (std::getline(ss, part, ',')) SetSectionWidth(i++, plat::StrToInt(plat::Trim(part)));
  } else if (name == "Alignment") {
    Alignment = static_cast<TAlignment>(value.AsEnum({"taLeftJustify", "taRightJustify", "taCenter"}));
  } else if (name == "AllowResize" || name == "BorderStyle") {
    // Sections keep their widths; the header has no frame of its own.
  } else {
    return TWinControl::SetProperty(name, value);
  }
  return true;
}

// ---- TFolderChooser --------------------------------------------------------------

namespace fs = std::filesystem;

TFolderChooser::TFolderChooser(TComponent* owner) : TWinControl(owner) {
  SetBoundsRaw(0, 0, 200, 160);
  path_ = new TEdit(this);
  path_->SetParent(this);
  list_ = new TListBox(this);
  list_->SetParent(this);
  path_->OnKeyDown = [this](TObject*, int& key, TShiftState) {
    if (key != VK_RETURN) return;
    std::error_code ec;
    std::string real = !path_->Utf8Text()         ? plat::Cp1252ToUtf8(path_->Text())
                       : path_->Text() == ShownDir() ? dir_
                                                      : path_->Text();
    if (fs::is_directory(real, ec)) {
      SetDirectory(real);
      key = 0;
    }
  };
  list_->OnDblClick = [this](TObject*) { Open(list_->ItemIndex()); };
  list_->OnKeyDown = [this](TObject*, int& key, TShiftState) {
    if (key == VK_RETURN && list_->ItemIndex() >= 0) {
      Open(list_->ItemIndex());
      key = 0;
    }
  };
  Layout();
}

void TFolderChooser::SetUtf8Text(bool v) {
  path_->SetUtf8Text(v);
  list_->SetUtf8Text(v);
  path_->SetText(ShownDir());
  ShowEntries();
}

std::string TFolderChooser::Shown(const std::string& name) const {
  if (!path_->Utf8Text()) return plat::Utf8ToCp1252(name);
  std::string out;
  for (size_t i = 0; i < name.size();) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    size_t len = c < 0x80 ? 1 : c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (len == 0 || i + len > name.size()) len = 0;
    for (size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(name[i + k]) & 0xC0) != 0x80) len = 0;
    out += len ? name.substr(i, len) : "?";
    i += len ? len : 1;
  }
  return out;
}

void TFolderChooser::ShowEntries() {
  std::vector<std::string> shown;
  for (const std::string& n : names_) shown.push_back(n == ".." ? n : Shown(n));
  const int keep = list_->ItemIndex();
  list_->Items.Assign(shown);
  list_->SetItemIndex(keep);
}

void TFolderChooser::Layout() {
  TRect r = ClientRect();
  int h = path_->Height();
  path_->SetBounds(0, 0, r.Width(), h);
  // The list takes what remains below the path field and a gap of 2 pixels, and its height does
  // not go below 0 in a very small chooser.
  list_->SetBounds(0, h + 2, r.Width(), std::max(0, r.Height() - h - 2));
}

void TFolderChooser::Resized() {
  TWinControl::Resized();
  // A resize can arrive before both children have been created.
  if (path_ && list_) Layout();
}

bool TFolderChooser::SetDirectory(const std::string& path) {
  std::error_code ec;
  fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
  if (ec || !fs::is_directory(p, ec)) return false;
  std::vector<std::string> subs;
  fs::directory_iterator it(p, fs::directory_options::skip_permission_denied, ec);
  if (ec) return false;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    std::string name = it->path().filename().string();
    std::error_code e2;
    if (name.empty() || name[0] == '.' || !it->is_directory(e2)) continue;
    subs.push_back(name);
  }
  std::sort(subs.begin(), subs.end(), [](const std::string& a, const std::string& b) {
    return plat::UpperCase(a) < plat::UpperCase(b);
  });
  dir_ = p.string();
  names_.clear();
  if (p.has_parent_path() && p != p.root_path()) names_.push_back("..");
  names_.insert(names_.end(), subs.begin(), subs.end());
  ShowEntries();
  list_->SetItemIndex(names_.empty() ? -1 : 0);
  path_->SetText(ShownDir());
  if (OnChange) OnChange(this);
  return true;
}

// At the root there is nothing above and the result is false.
bool TFolderChooser::GoUp() {
  fs::path p(dir_);
  if (!p.has_parent_path() || p == p.root_path()) return false;
  return SetDirectory(p.parent_path().string());
}

bool TFolderChooser::Open(int i) {
  if (i < 0 || i >= static_cast<int>(names_.size())) return false;
  // The entry cannot be confused with a real subfolder, since SetDirectory skips names that begin
  // with a dot.
  if (names_[i] == "..") return GoUp();
  return SetDirectory((fs::path(dir_) / names_[i]).string());
}

bool TFolderChooser::SetProperty(const std::string& name, const TValue& value) {
  if (name == "Directory") SetDirectory(value.AsString());
  else return TWinControl::SetProperty(name, value);
  return true;
}
