#pragma once
// The main frame with the real desk as screen 7 and stand-ins for the other
// screens, a season in progress in a temporary game folder whose pictures
// come from the built game folder.
#include <filesystem>
#include <string>

#include "club/schreib.h"
#include "frame/fixture.h"
#include "platform/core/files.h"

class DeskTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    RegisterDeskScreen();
    for (const char* f : {"COTRL.DAT", "Amsel.DAT", "Meise.DAT", "Fink.DAT", "Lerche.DAT", "SPIELT1.DAT",
                          "SPIELT2.DAT", "SPIELT3.DAT", "SPIELT38.DAT"})
      std::filesystem::copy_file(std::string(ZAL_SOURCE_DIR) + "/data/DAT/" + f, game / ("DAT/" + std::string(f)));
    TGlobal& g = *Global;
    g.PictureDrive = std::string(ZAL_GAME_DIR) + "/";
    g.SetDataFolders();
    g.SoundOn = 0;
    // A season under way: the club plays the first pairing of day 1.
    g.TeamNameByNumber(1, g.ClubName);
    g.YearDir = "1996\\";
    game.write("DAT/1996/.keep", "");
    g.Cash = 100000;
    for (int k = 1; k <= 4; ++k) g.StadiumLevel[k] = 1;
    g.LoadNextFixture();
    ShowFrame();
  }

  // Opens the desk by its button (from the overview when it is open already,
  // so that it is a new desk).
  TForm_Schreibtisch* OpenDesk() {
    if (CurrentScreen == scSchreibtisch) uitest::Click(*frame->SB_Main);
    Settle();
    uitest::Click(*frame->SB_Schreibtisch);
    Settle();
    return Desk();
  }
  TForm_Schreibtisch* Desk() const {
    return dynamic_cast<TForm_Schreibtisch*>(frame->ScreenForm(scSchreibtisch));
  }
  // A click on a notebook's tab, as the player does it.
  static void ClickTab(TTabbedNotebook& nb, int page) {
    TRect r = nb.TabRect(page);
    uitest::Click(nb, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  // The picture of that name as the game loads it.
  static TBitmap Glyph(const std::string& name) {
    TBitmap b;
    Global->LoadGlyph(b, name);
    return b;
  }
  static bool SameBitmap(const TBitmap& a, const TBitmap& b) {
    if (a.Empty() || a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
      for (int x = 0; x < a.Width(); ++x)
        if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
    return true;
  }
  std::string Lines(const TMemo& m) const {
    std::string s;
    for (const std::string& l : m.Lines.Lines()) s += l + "|";
    return s;
  }
};
