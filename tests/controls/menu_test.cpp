// Popup menus: opened by a right click on their control, the event before
// they open, sub-items, hidden items, closing.
#include <vector>

#include "fixture.h"

namespace {

class MenuTest : public ControlsTest {
 protected:
  void SetUp() override {
    // The base must run first: the menu, its items and the image are all created on main.
    ControlsTest::SetUp();
    menu = new TPopupMenu(main);
    stop = Item(&menu->Items(), "Stop", 1);
    Item(&menu->Items(), "-", 0);
    extend = Item(&menu->Items(), "Extend Contract", 2);
    oneYear = Item(extend, "One year", 3);
    twoYears = Item(extend, "Two years", 4);
    image = Add<TImage>(50, 50, 70, 70);
    image->PopupMenu = menu;
  }
  TMenuItem* Item(TMenuItem* parent, const std::string& caption, int tag) {
    auto* i = new TMenuItem(main);
    i->Caption = caption;
    i->Tag = tag;
    // By default an item logs its Tag, so the tests can tell from clicked which one was chosen.
    // The sender is the item itself, which makes the cast valid.
    i->OnClick = [this](TObject* s) { clicked.push_back(static_cast<TMenuItem*>(s)->Tag); };
    parent->Add(i);
    return i;
  }
  void RightClick(TControl& c) {
    uitest::Press(c, uitest::kMiddle, uitest::kMiddle, mbRight);
    uitest::Release(c, uitest::kMiddle, uitest::kMiddle, mbRight);
  }
  // Item rectangles are in surface coordinates and items are no controls, so the click goes
  // through Application and not through uitest::Click.
  void ClickAt(const TRect& r) {
    Application.MouseDownAt(r.Left + 5, (r.Top + r.Bottom) / 2, mbLeft, 0);
    Application.MouseUpAt(r.Left + 5, (r.Top + r.Bottom) / 2, mbLeft, 0);
  }
  TPopupMenu* menu = nullptr;
  TMenuItem *stop = nullptr, *extend = nullptr, *oneYear = nullptr, *twoYears = nullptr;
  TImage* image = nullptr;
  std::vector<int> clicked;
};

TEST_F(MenuTest, RightClickRunsOnPopupFirstWithTheControl) {
  bool openInHandler = true;
  TComponent* source = nullptr;
  menu->OnPopup = [&](TObject*) {
    // PopupComponent is already set here but the menu is not open yet, so changes made by the
    // handler count for this opening.
    openInHandler = menu->IsOpen();
    source = menu->PopupComponent;
    stop->Visible = false;  // the handler decides what shows
  };
  RightClick(*image);
  EXPECT_TRUE(menu->IsOpen());
  EXPECT_FALSE(openInHandler);
  EXPECT_EQ(source, image);
  // An item that is not shown has an empty rectangle; the tests use this to ask what is visible.
  EXPECT_TRUE(menu->ItemRect(stop).IsEmpty());
  EXPECT_FALSE(menu->ItemRect(extend).IsEmpty());
  // A left click elsewhere closes it without a choice.
  Application.MouseDownAt(600, 400, mbLeft, 0);
  Application.MouseUpAt(600, 400, mbLeft, 0);
  EXPECT_FALSE(menu->IsOpen());
  EXPECT_TRUE(clicked.empty());
}

TEST_F(MenuTest, SubItemsOpenFromTheirParentAndClickAfterClosing) {
  bool openDuringClick = true;
  // This replaces the handler given by Item, so it has to log the Tag itself.
  twoYears->OnClick = [&](TObject* s) {
    openDuringClick = menu->IsOpen();
    clicked.push_back(static_cast<TMenuItem*>(s)->Tag);
  };
  RightClick(*image);
  EXPECT_TRUE(menu->ItemRect(twoYears).IsEmpty());
  ClickAt(menu->ItemRect(extend));
  EXPECT_TRUE(menu->IsOpen());  // a parent item only opens its sub-items
  // Stop here if the sub-items did not open, since the click below needs a real rectangle.
  ASSERT_FALSE(menu->ItemRect(twoYears).IsEmpty());
  // The sub-items open to the right of their parent and may overlap it by up to 4 pixels.
  EXPECT_GE(menu->ItemRect(twoYears).Left, menu->ItemRect(extend).Right - 4);
  ClickAt(menu->ItemRect(twoYears));
  EXPECT_FALSE(menu->IsOpen());
  // The menu closes before the chosen item's OnClick runs.
  EXPECT_FALSE(openDuringClick);
  EXPECT_EQ(clicked, std::vector<int>{4});
}

TEST_F(MenuTest, DisabledItemsAndChildrenWithoutAMenu) {
  stop->Enabled = false;
  // A child without a menu of its own opens its parent's.
  auto* panel = Add<TPanel>(200, 50, 100, 100);
  panel->PopupMenu = menu;
  auto* label = Add<TLabel>(10, 10, 50, 17, panel);
  RightClick(*label);
  ASSERT_TRUE(menu->IsOpen());
  // PopupComponent is the panel, which holds the menu, and not the label that was clicked.
  EXPECT_EQ(menu->PopupComponent, panel);
  // A click on a disabled item chooses nothing and also leaves the menu open, unlike a click
  // elsewhere.
  ClickAt(menu->ItemRect(stop));
  EXPECT_TRUE(menu->IsOpen());
  EXPECT_TRUE(clicked.empty());
  uitest::Key(VK_ESCAPE);
  EXPECT_FALSE(menu->IsOpen());
  // Keys choose too.
  menu->Popup(10, 10);
  // Down skips the disabled "Stop" and the "-" line.
  uitest::Key(VK_DOWN);  // the first usable item: "Extend Contract"
  uitest::Key(VK_RIGHT);
  // Right opens the sub-items without choosing one, so this Down lands on "One year", whose Tag is
  // 3.
  uitest::Key(VK_DOWN);
  uitest::Key(VK_RETURN);
  EXPECT_EQ(clicked, std::vector<int>{3});
}

}  // namespace
