// Edits and memos: typing within MaxLength, upper-casing, keys, Windows-1252
// text from the text input; memo lines and text.
#include <SDL.h>

#include <cstring>

#include "../tempdir.h"
#include "fixture.h"

namespace {

TEST_F(ControlsTest, EditTypesWithinMaxLengthAndUpperCases) {
  auto* ed = Add<TEdit>(10, 10, 150, 24);
  // The limit counts characters as typed: of the seven below, the first five stay and "?" and "q"
  // are dropped.
  ed->SetMaxLength(5);
  ed->SetCharCase(ecUpperCase);
  ed->SetFocus();
  uitest::Type("ab\xE9z!?q");  // \xE9 is e with an acute accent in Windows-1252
  EXPECT_EQ(ed->Text(), "AB\xC9Z!");
  uitest::Key(VK_LEFT);
  // The caret stands at 4 after the first Left, so Shift+Left selects the character between 3 and
  // 4, the "Z". Backspace then removes the selection and not the character before it.
  uitest::Key(VK_LEFT, ssShift);
  uitest::Key(VK_BACK);
  EXPECT_EQ(ed->Text(), "AB\xC9!");
  uitest::Key(VK_HOME);
  // Delete at the start takes the "A"; the typed "x" goes in its place and is upper-cased like the
  // rest.
  uitest::Key(VK_DELETE);
  uitest::Type("x");
  EXPECT_EQ(ed->Text(), "XB\xC9!");
  EXPECT_TRUE(ed->Modified);
  // Text from code is kept whole, and cased.
  int changes = 0;
  ed->OnChange = [&](TObject*) { ++changes; };
  // These 13 characters exceed the limit of 5, which holds for typing only. The whole assignment
  // counts as one change.
  ed->SetText("a longer name");
  EXPECT_EQ(ed->Text(), "A LONGER NAME");
  EXPECT_EQ(changes, 1);
}

TEST_F(ControlsTest, EditKeyDownSeesEnterAndCanSwallowKeys) {
  auto* ed = Add<TEdit>(10, 10, 150, 24);
  ed->SetFocus();
  std::vector<int> keys;
  // The key comes by reference: setting it to 0 stops the edit from acting on it. It is recorded
  // first, so the swallowed Backspace is still in the list.
  ed->OnKeyDown = [&](TObject*, int& key, TShiftState) {
    keys.push_back(key);
    if (key == VK_BACK) key = 0;
  };
  uitest::Type("ab");
  uitest::Key(VK_BACK);
  uitest::Key(VK_RETURN);
  // Typed text does not pass through OnKeyDown, so "a" and "b" are missing here. Only the two Key
  // calls are seen.
  EXPECT_EQ(keys, (std::vector<int>{VK_BACK, 13}));
  EXPECT_EQ(ed->Text(), "ab");
}

TEST_F(ControlsTest, TypedUtf8BecomesWindows1252) {
  auto* ed = Add<TEdit>(10, 10, 150, 24);
  ed->SetFocus();
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // SDL delivers text input as UTF-8. The bytes C3 BC become the single byte FC, and E2 82 AC
  // becomes 80, so 11 bytes shrink to 8 characters.
  std::strcpy(e.text.text, "M\xC3\xBCller \xE2\x82\xAC");  // u with diaeresis, euro sign
  Application.DispatchEvent(e);
  EXPECT_EQ(ed->Text(), "M\xFCller \x80");
}

// A UTF-8 field (a path field) takes any typed character whole and moves
// over characters, not bytes; a plain field still takes Windows-1252 only.
TEST_F(ControlsTest, Utf8EditTakesAnyCharacterWholeAndMovesByCharacters) {
  const std::string dima = "\xD0\x94\xD0\xB8\xD0\xBC\xD0\xB0";  // Cyrillic, 4 letters
  auto* plain = Add<TEdit>(10, 40, 150, 24);
  plain->SetFocus();
  uitest::TypeUtf8("/" + dima + "\xC3\xA9");
  EXPECT_EQ(plain->Text(), "/\xE9");
  auto* ed = Add<TEdit>(10, 10, 150, 24);
  ed->SetUtf8Text(true);
  ed->SetFocus();
  uitest::TypeUtf8("/home/" + dima + "\xC3\xA9\xE2\x82\xAC");  // e acute, euro
  EXPECT_EQ(ed->Text(), "/home/" + dima + "\xC3\xA9\xE2\x82\xAC");
  uitest::Key(VK_BACK);  // the euro, three bytes
  uitest::Key(VK_BACK);  // the e acute, two
  EXPECT_EQ(ed->Text(), "/home/" + dima);
  uitest::Key(VK_LEFT);
  uitest::Key(VK_LEFT, ssShift);
  EXPECT_EQ(ed->SelText(), "\xD0\xBC");
  uitest::Key(VK_DELETE);
  EXPECT_EQ(ed->Text(), "/home/\xD0\x94\xD0\xB8\xD0\xB0");
  uitest::Key(VK_RIGHT);
  uitest::Key(VK_DELETE);  // at the end: nothing
  EXPECT_EQ(ed->CaretPos(), static_cast<int>(ed->Text().size()));
  // Positions from code or the mouse fall on a character's start.
  ed->SetSelStart(7);
  EXPECT_EQ(ed->SelStart(), 6);
  ed->SetSelLength(1);
  EXPECT_EQ(ed->SelText(), "\xD0\x94");
  for (int x = 2; x < 140; x += 3) {
    uitest::Click(*ed, x, 12);
    int pos = ed->CaretPos();
    ASSERT_TRUE(pos == static_cast<int>(ed->Text().size()) || (ed->Text()[pos] & 0xC0) != 0x80) << x;
  }
  // MaxLength counts bytes and leaves out a character that does not fit whole;
  // casing changes ASCII letters alone.
  ed->SetText("");
  ed->SetMaxLength(5);
  ed->SetCharCase(ecUpperCase);
  uitest::TypeUtf8("a" + dima);
  EXPECT_EQ(ed->Text(), "A\xD0\x94\xD0\xB8");
}

// The field and a label draw UTF-8 as it stands: a Cyrillic name is neither
// "?" nor its bytes read as Windows-1252, and text with a Windows-1252 form
// looks as it does in a plain control.
TEST_F(ControlsTest, Utf8EditAndLabelDrawTheirCharacters) {
  auto shot = [&](bool utf8, const std::string& text) {
    auto* ed = Add<TEdit>(10, 10, 150, 24);
    ed->SetUtf8Text(utf8);
    ed->SetText(text);
    TBitmap edit = uitest::Render(*ed);
    ed->Hide();
    auto* l = Add<TLabel>(10, 50, 150, 20);
    l->SetUtf8Text(utf8);
    l->SetCaption(text);
    TBitmap label = uitest::Render(*l);
    l->Hide();
    std::string pixels;
    for (const TBitmap* b : {&edit, &label})
      for (int y = 0; y < b->Height(); ++y)
        for (int x = 0; x < b->Width(); ++x) pixels += b->Pixel(x, y) == clWindowText ? '#' : '.';
    return pixels;
  };
  const std::string dima = "/home/\xD0\x94\xD0\xB8\xD0\xBC\xD0\xB0";
  const std::string shown = shot(true, dima);
  EXPECT_NE(shown, shot(false, "/home/????"));
  EXPECT_NE(shown, shot(false, dima));
  EXPECT_NE(shown, shot(true, "/home/"));
  EXPECT_EQ(shot(true, "/home/caf\xC3\xA9 \xE2\x82\xAC"), shot(false, "/home/caf\xE9 \x80"));
}

TEST_F(ControlsTest, MemoTextJoinsLinesWithCrLf) {
  auto* memo = Add<TMemo>(10, 10, 150, 80);
  int changes = 0;
  memo->OnChange = [&](TObject*) { ++changes; };
  memo->Lines.Add("1.000");
  memo->Lines.Add("2.000");
  EXPECT_EQ(memo->Text(), "1.000\r\n2.000");
  // A lone CR, a lone LF and a CR LF pair each count as one line break, which makes four lines.
  memo->SetText("a\rb\nc\r\nd");
  EXPECT_EQ(memo->Lines.Count(), 4);
  EXPECT_EQ(memo->Lines[3], "d");
  memo->Lines.Clear();
  EXPECT_EQ(memo->Text(), "");
  // Two Adds, one SetText and one Clear make four. SetText reports once, however many lines it
  // brings.
  EXPECT_EQ(changes, 4);
  TempDir dir;
  // The line break at the end of the file closes the second line and starts no empty third one.
  dir.write("EVENTS.DAT", "first\r\nsecond\n");
  memo->Lines.LoadFromFile(dir / "EVENTS.DAT");
  EXPECT_EQ(memo->Text(), "first\r\nsecond");
}

TEST_F(ControlsTest, MemoWrapsAlignsAndTypes) {
  auto* memo = Add<TMemo>(10, 10, 100, 80);
  memo->Lines.Add("one two three four five six");
  EXPECT_GT(memo->Rows().size(), 1u);
  // The line itself stays as it was; only its division into rows is worked out again, from several
  // rows to one.
  memo->SetWordWrap(false);
  EXPECT_EQ(memo->Rows().size(), 1u);
  memo->SetText("12");
  memo->SetAlignment(taRightJustify);
  memo->SetColor(clWhite);
  TBitmap b = uitest::Render(*memo);
  int leftInk = 0, rightInk = 0;
  // The ranges keep clear of the memo's edges, and x = 50 halves its width of 100. The short "12"
  // set to the right must leave all its black pixels in the right half.
  for (int y = 2; y < 20; ++y)
    for (int x = 3; x < 97; ++x)
      if (b.Pixel(x, y) == clBlack) (x < 50 ? leftInk : rightInk)++;
  EXPECT_EQ(leftInk, 0);
  EXPECT_GT(rightInk, 0);
  memo->SetFocus();
  // The caret goes behind the "2", so Enter splits the line at its end and the "3" starts a new
  // one.
  memo->SetCaret(0, 2);
  uitest::Key(VK_RETURN);
  uitest::Type("3");
  EXPECT_EQ(memo->Text(), "12\r\n3");
  memo->ReadOnly = true;
  uitest::Type("4");
  EXPECT_EQ(memo->Text(), "12\r\n3");
}

TEST_F(ControlsTest, ListBoxSelectionFromCodeScrollsAndClicksSelect) {
  auto* lb = Add<TListBox>(10, 10, 120, 60);
  lb->SetItemHeight(13);
  for (int i = 0; i < 20; ++i) lb->Items.Add("Line " + std::to_string(i));
  int clicks = 0;
  lb->OnClick = [&](TObject*) { ++clicks; };
  // Selecting the last item scrolls just far enough to show it at the bottom: with 4 visible items
  // the top index would be 20 - 4 = 16.
  lb->SetItemIndex(lb->Items.Count() - 1);
  EXPECT_EQ(lb->ItemIndex(), 19);
  EXPECT_EQ(lb->TopIndex(), 20 - lb->VisibleCount());
  EXPECT_EQ(clicks, 0);
  TRect r = lb->ItemRect(lb->TopIndex());
  // The top item is clicked because it is in view and is not the selected one, so the index has to
  // move.
  uitest::Click(*lb, r.Left + 3, r.Top + 3);
  EXPECT_EQ(lb->ItemIndex(), lb->TopIndex());
  EXPECT_EQ(clicks, 1);
  // Replacing the text of the selected item keeps the selection, which the next line relies on to
  // find it.
  lb->Items.Set(lb->ItemIndex(), "Replaced");
  EXPECT_EQ(lb->Items[lb->ItemIndex()], "Replaced");
  lb->Items.Clear();
  EXPECT_EQ(lb->ItemIndex(), -1);
  EXPECT_EQ(lb->TopIndex(), 0);
}

}  // namespace

namespace {

TEST_F(ControlsTest, OwnerDrawnListBoxDrawsEachItemThroughItsHandler) {
  auto* lb = Add<TListBox>(10, 10, 120, 60);
  lb->SetItemHeight(13);
  lb->Style = lbOwnerDrawFixed;
  lb->SetColor(clMaroon);
  for (const char* s : {"a", "b", "c"}) lb->Items.Add(s);
  lb->SetItemIndex(1);
  std::vector<std::pair<int, TColor>> seen;
  lb->OnDrawItem = [&](TObject*, int i, TRect r, TOwnerDrawState) {
    // The pixel is read before the handler paints, so it shows what the list box itself put there:
    // its own colour, or the highlight for item 1.
    seen.push_back({i, lb->Canvas().Pixel(r.Left + 1, r.Top + 1)});
    lb->Canvas().Brush.Color = clYellow;
    lb->Canvas().FillRect(Rect(r.Left, r.Top, r.Left + 4, r.Bottom));
  };
  TBitmap b = uitest::Render(*lb);
  EXPECT_EQ(seen, (std::vector<std::pair<int, TColor>>{{0, clMaroon}, {1, clHighlight}, {2, clMaroon}}));
  TRect r = lb->ItemRect(2);
  // The handler's yellow strip is 4 pixels wide; finding it in the finished picture shows that
  // nothing is painted over it afterwards.
  EXPECT_EQ(b.Pixel(r.Left + 1, r.Top + 3), clYellow);
}

}  // namespace

namespace {

TEST_F(ControlsTest, MemoScrollBarScrollsItsRows) {
  auto* memo = Add<TMemo>(10, 10, 120, 50);
  memo->SetScrollBars(ssVertical);
  memo->SetWordWrap(false);
  for (int i = 0; i < 10; ++i) memo->Lines.Add("Line " + std::to_string(i));
  EXPECT_EQ(memo->TopRow(), 0);
  // The bar lies at the right edge inside the client width. A point near the bottom hits its lower
  // arrow and one near the top its upper arrow, each moving the text by one row.
  uitest::Click(*memo, memo->ClientWidth() - 8, memo->ClientHeight() - 6);
  EXPECT_EQ(memo->TopRow(), 1);
  uitest::Click(*memo, memo->ClientWidth() - 8, 5);
  EXPECT_EQ(memo->TopRow(), 0);
}

}  // namespace
