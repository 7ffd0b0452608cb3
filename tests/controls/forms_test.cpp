// The controls in form descriptions, the gallery, the folder chooser and the
// message box.
#include <filesystem>

#include "../tempdir.h"
#include "fixture.h"

namespace {

// A form whose handlers and controls are tied to a text description by name. The description must
// be registered under "TForm_Probe" before an object is made, because the constructor loads it.
class TForm_Probe : public TForm {
 public:
  TPopupMenu* PM = nullptr;
  TImage* Img = nullptr;
  TTabbedNotebook* TS = nullptr;
  TCheckBox* CB = nullptr;
  int changes = 0, clicks = 0;
  explicit TForm_Probe(TComponent* owner) : TForm(owner) {
    // Handlers and fields are announced before LoadForm, which looks up the names used in the
    // description and fills the pointers.
    Handler("TSChange", &TForm_Probe::TSChange);
    Handler("CBClick", &TForm_Probe::CBClick);
    Field(PM, "PM");
    Field(Img, "Img");
    Field(TS, "TS");
    Field(CB, "CB");
    LoadForm("TForm_Probe");
  }
  // The flag is left as it came, so the page turn is not refused.
  void TSChange(TObject*, int, bool&) { ++changes; }
  void CBClick(TObject*) { ++clicks; }
};

TEST_F(ControlsTest, DescriptionsNameTheControlsAndNestMenuItems) {
  // The order inside the text matters to the test: Img names PM before PM is described, PageIndex
  // = 1 comes before the pages exist, and OnClick is set before Checked. The loader has to cope
  // with all three, and without running the handlers.
  RegisterFormText("TForm_Probe", R"(
object Form_Probe: TForm_Probe
  ClientWidth = 300
  ClientHeight = 200
  object Img: TImage
    PopupMenu = PM
  end
  object CB: TCheckBox
    Top = 150
    OnClick = CBClick
    Checked = True
  end
  object TS: TTabbedNotebook
    Left = 120
    OnChange = TSChange
    PageIndex = 1
    object P0: TTabPage
      Caption = "One"
    end
    object P1: TTabPage
      Caption = "Two"
    end
  end
  object PM: TPopupMenu
    object A: TMenuItem
      Caption = "A"
      object A1: TMenuItem
        Caption = "A1"
      end
    end
  end
end
)");
  auto* f = new TForm_Probe(main);
  // Nesting decides the parent: A goes into the menu's own items, and A1 becomes a child of A.
  EXPECT_EQ(f->PM->Items().Count(), 1);
  EXPECT_EQ(f->PM->Items().Items(0)->Count(), 1);
  EXPECT_EQ(f->TS->PageIndex(), 1);
  EXPECT_EQ(f->changes, 0);  // loading turns no page
  EXPECT_TRUE(f->CB->Checked());
  EXPECT_EQ(f->clicks, 0);
  f->Show();
  uitest::Press(*f->Img, uitest::kMiddle, uitest::kMiddle, mbRight);
  uitest::Release(*f->Img, uitest::kMiddle, uitest::kMiddle, mbRight);
  EXPECT_TRUE(f->PM->IsOpen());
  EXPECT_EQ(f->PM->PopupComponent, f->Img);
  // The menu is closed before the form that holds it is freed.
  f->PM->CloseUp();
  f->Free();
}

TEST_F(ControlsTest, ControlsFormBuilds) {
  const TFormClassInfo* info = FindFormClass("TForm_Controls");
  ASSERT_NE(info, nullptr);
  // Created without an owner, so the test has to free the form itself.
  TForm* g = info->create(nullptr);
  EXPECT_EQ(g->Find<TTabbedNotebook>("TS")->PageCount(), 8);
  // The caption comes back as stored, with both ampersands.
  EXPECT_EQ(g->Find<TTabbedNotebook>("TS")->PageCaption(4), "Fish && Chips");
  g->Show();
  uitest::Render(*g);
  EXPECT_EQ(g->Find<TStringGrid>("SG_Table")->Row(), 3);
  g->Free();
}

TEST_F(ControlsTest, FolderChooserWalksFoldersAndTypedPaths) {
  TempDir dir;
  dir.write("game/b/x.txt", "");
  dir.write("game/A/y.txt", "");
  dir.write("game/.hidden/z.txt", "");
  dir.write("game/file.txt", "");
  auto* fc = Add<TFolderChooser>(10, 10, 200, 160);
  int changes = 0;
  fc->OnChange = [&](TObject*) { ++changes; };
  ASSERT_TRUE(fc->SetDirectory(dir / "game"));
  // The parent entry comes first, then the folders in order. The folder with a leading dot and the
  // plain file are left out.
  EXPECT_EQ(fc->FolderList()->Items.Lines(), (std::vector<std::string>{"..", "A", "b"}));
  // Open takes an index into the list: 2 is "b", and 0 is the ".." entry that leads back up.
  EXPECT_TRUE(fc->Open(2));
  EXPECT_EQ(std::filesystem::path(fc->Directory()).filename(), "b");
  EXPECT_TRUE(fc->Open(0));
  EXPECT_EQ(std::filesystem::path(fc->Directory()).filename(), "game");
  EXPECT_FALSE(fc->SetDirectory(dir / "missing"));
  // SetDirectory and the two Open calls make three changes; the failed SetDirectory adds none.
  EXPECT_EQ(changes, 3);
  // A typed folder that exists is entered with Enter; one still to be made stays typed.
  fc->PathEdit()->SetFocus();
  // SetPath changes only the typed path. The directory follows on Enter, and only if the folder
  // exists, so below Directory stays at "A" while Path keeps the new name.
  fc->SetPath(dir / "game/A");
  uitest::Key(VK_RETURN);
  EXPECT_EQ(std::filesystem::path(fc->Directory()).filename(), "A");
  fc->SetPath(dir / "new/folder");
  uitest::Key(VK_RETURN);
  EXPECT_EQ(std::filesystem::path(fc->Directory()).filename(), "A");
  EXPECT_EQ(fc->Path(), dir / "new/folder");
}

// With a UTF-8 path field a folder shows as it is, and Enter on a folder
// shown with "?" for a byte that is no UTF-8 goes to the real folder.
TEST_F(ControlsTest, FolderChooserWithUtf8FieldKeepsTheFoldersName) {
  TempDir dir;
  const std::string dima = dir / "\xD0\x94\xD0\xB8\xD0\xBC\xD0\xB0", latin = dir / "caf\xE9";
  std::filesystem::create_directories(dima + "/x");
  std::filesystem::create_directories(latin);
  auto* fc = Add<TFolderChooser>(10, 10, 200, 160);
  fc->SetUtf8Text(true);
  ASSERT_TRUE(fc->SetDirectory(dima));
  EXPECT_EQ(fc->Path(), dima);
  ASSERT_TRUE(fc->SetDirectory(latin));
  EXPECT_EQ(fc->Path(), dir / "caf?");
  fc->PathEdit()->SetFocus();
  uitest::Key(VK_RETURN);
  EXPECT_EQ(fc->Directory(), latin);
  fc->SetPath(dima + "/x");
  uitest::Key(VK_RETURN);
  EXPECT_EQ(fc->Directory(), dima + "/x");
}

// The folder list with and without the UTF-8 option: how each sub-folder
// shows, and that a double click on it goes into the folder of its real name.
TEST_F(ControlsTest, FolderListShowsNamesAsTheOptionSaysAndOpensTheRealFolder) {
  struct Case {
    std::string name;     // on the disk
    bool utf8;
    std::string shown;    // in the list
  };
  const std::string dima = "\xD0\x94\xD0\xB8\xD0\xBC\xD0\xB0";
  const std::vector<Case> cases = {
      {dima, true, dima},
      {"caf\xE9", true, "caf?"},                // no UTF-8
      {"\xC3\x9C" "ber", true, "\xC3\x9C" "ber"},
      {"x\xD0", true, "x?"},                    // cut sequence
      {dima, false, "????"},                    // Windows-1252 list
      {"\xC3\x9C" "ber", false, "\xDC" "ber"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown + (c.utf8 ? " (UTF-8)" : ""));
    TempDir dir;
    const std::string root = std::filesystem::path(dir / "").parent_path().string();
    std::filesystem::create_directories(dir / (c.name + "/inner"));
    auto* fc = Add<TFolderChooser>(10, 10, 200, 160);
    fc->SetUtf8Text(c.utf8);
    ASSERT_TRUE(fc->SetDirectory(root));
    TListBox* list = fc->FolderList();
    EXPECT_EQ(list->Utf8Text(), c.utf8);
    ASSERT_EQ(list->Items.Lines(), (std::vector<std::string>{"..", c.shown}));
    TRect r = list->ItemRect(1);
    uitest::DoubleClick(*list, r.Left + 10, (r.Top + r.Bottom) / 2);
    EXPECT_EQ(fc->Directory(), dir / c.name);
    EXPECT_EQ(list->Items.Lines(), (std::vector<std::string>{"..", "inner"}));
    EXPECT_TRUE(fc->Open(0));
    EXPECT_EQ(fc->Directory(), root);
    delete fc;
  }
}

// A UTF-8 list draws letters outside Windows-1252, not the "?" the
// Windows-1252 list draws for them; an ASCII list looks the same either way.
TEST_F(ControlsTest, Utf8FolderListDrawsTheLetters) {
  TempDir dir;
  std::filesystem::create_directories(dir / "\xD0\x94\xD0\xB8\xD0\xBC\xD0\xB0");
  std::filesystem::create_directories(dir / "plain");
  auto* fc = Add<TFolderChooser>(10, 10, 200, 160);
  ASSERT_TRUE(fc->SetDirectory(dir.path()));
  TListBox* list = fc->FolderList();
  ASSERT_EQ(list->Items.Lines(), (std::vector<std::string>{"..", "plain", "????"}));
  list->SetItemIndex(1);  // "plain" selected in both pictures
  auto item = [&](int i) {
    TBitmap b = uitest::Render(*list);
    TRect r = list->ItemRect(i);
    std::vector<TColor> px;
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) px.push_back(b.Pixel(x, y));
    return px;
  };
  const auto plain = item(1), cp1252 = item(2);
  fc->SetUtf8Text(true);
  EXPECT_EQ(list->ItemIndex(), 1);
  EXPECT_EQ(item(1), plain);
  EXPECT_NE(item(2), cp1252);
}

TEST_F(ControlsTest, MessageBoxHasItsIconAndOk) {
  {
    // The catcher records the text and lets the call return mrOk without anyone pressing a button.
    // Its scope ends before the real box is built below.
    uitest::TMessageCatcher catcher;
    EXPECT_EQ(ShowMessageBox("Saved.", "Zalvano"), mrOk);
    EXPECT_EQ(catcher.Texts, std::vector<std::string>{"Saved."});
  }
  auto* box = new TMessageForm("The accounts were saved.", "Zalvano");
  box->Show();
  TBitmap b = uitest::Render(*box);
  // IconRect counts from the client area but the picture from the form's outer corner, so the
  // client offset is added.
  TRect icon = box->IconRect().Offset(box->ClientOffset().X, box->ClientOffset().Y);
  EXPECT_EQ(b.Pixel((icon.Left + icon.Right) / 2, (icon.Top + icon.Bottom) / 2 + 4), clBlue);
  // The button sets ModalResult even though the box was opened with Show and no modal loop is
  // waiting for it.
  uitest::Click(*box->OkButton);
  EXPECT_EQ(box->ModalResult, mrOk);
  box->Free();
}

// A UTF-8 box draws letters outside Windows-1252, each its own (not the
// bitmap face's one mark for a letter it lacks); with ASCII text it looks as
// the usual box does.
TEST_F(ControlsTest, Utf8MessageBoxDrawsItsLetters) {
  auto shot = [](const std::string& text, bool utf8) {
    auto* box = new TMessageForm(text, "Zalvano", miInformation, utf8);
    box->Show();
    TBitmap b = uitest::Render(*box->Message);
    std::string px;
    for (int y = 0; y < b.Height(); ++y)
      for (int x = 0; x < b.Width(); ++x) px += b.Pixel(x, y) == clWindowText ? '#' : '.';
    box->Free();
    return px;
  };
  const std::string dima = "Cannot create the folder /home/\xD0\x94\xD0\xB8\xD0\xBC\xD0\xB0.";
  EXPECT_NE(shot(dima, true), shot("Cannot create the folder /home/????.", false));
  EXPECT_NE(shot(dima, true), shot("Cannot create the folder /home/\xD0\x9C\xD0\xB8\xD1\x88\xD0\xB0.", true));
  EXPECT_EQ(shot("Cannot create the folder /home/x.", true), shot("Cannot create the folder /home/x.", false));
}

}  // namespace
