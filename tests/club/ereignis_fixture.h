#pragma once
// The events screen in the main frame over a small season: the frame test's
// game folder with the built game's pictures, letters of our own, a squad of
// 18 in a pool of 106 players and a virtual clock (every reseed is known).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "club/ereignis.h"
#include "club/ereignis_transfer.h"
#include "frame/fixture.h"
#include "state/players.h"
#include "state/sponsors.h"

namespace events_test {

// A seed from which the generator's next draws come out as given: each
// pair is (n, value) of a draw below n.
inline uint32_t SeedFor(const std::vector<std::pair<int, int>>& draws) {
  constexpr uint32_t a = 134775813u;
  uint32_t inv = a;  // inverse of a modulo 2^32
  for (int i = 0; i < 5; ++i) inv *= 2u - a * inv;
  auto value = [](uint32_t s, int n) {
    return static_cast<int>((static_cast<uint64_t>(s) * static_cast<uint64_t>(n)) >> 32);
  };
  auto [n0, v0] = draws.front();
  uint64_t from =
      ((static_cast<uint64_t>(v0) << 32) + static_cast<uint64_t>(n0) - 1) / static_cast<uint64_t>(n0);
  uint64_t to = ((static_cast<uint64_t>(v0) + 1) << 32) / static_cast<uint64_t>(n0);
  for (uint64_t s1 = from; s1 <= to; ++s1) {
    uint32_t s = static_cast<uint32_t>(s1);
    if (value(s, n0) != v0) continue;
    bool ok = true;
    for (size_t k = 1; k < draws.size() && ok; ++k) {
      s = s * a + 1u;
      ok = value(s, draws[k].first) == draws[k].second;
    }
    if (ok) return (static_cast<uint32_t>(s1) - 1u) * inv;
  }
  ADD_FAILURE() << "no seed gives those draws";
  return 0;
}

// Position of pool player i (1..106): 12 keepers, then 30 of each other position.
inline char PoolPosition(int i) { return i <= 12 ? 'T' : i <= 42 ? 'V' : i <= 72 ? 'M' : 'S'; }
inline std::string PoolName(int i) { return "Pool" + std::to_string(i); }

class EventsTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    // The pictures of the built game serve as the CD.
    std::string ini = plat::Utf8ToCp1252(ReadFile(std::string(ZAL_SOURCE_DIR) + "/data/KAVO.INI"));
    ini.replace(ini.find("CD-BIL=") + 7, 0, ZAL_GAME_DIR);
    game.write("KAVO.INI", ini);
    Global->LoadSettings(game.path() + "KAVO");
    for (int k = 1; k <= kShirtSponsors; ++k)
      game.write("ADV/TRIKOT" + std::to_string(k) + ".TXT",
                 "Shirt sponsor " + std::to_string(k) + "\r\npays X\r\nfor the season.\r\n");
    for (int k = 1; k <= kBoardSponsors; ++k)
      game.write("ADV/BANDEN" + std::to_string(k) + ".TXT",
                 "Board sponsor " + std::to_string(k) + "\r\npays X\r\nfor Y match days.\r\n");
    RegisterScreen(scEreignis, "TForm_Ereignis",
                   [](TForm_Haupt&) -> TForm* { return new TForm_Ereignis(nullptr); });
    EreignisModule = TEreignisModule{};
    MakeSeason();
  }

  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // Match day 10 of season 0, the club top of the table. The squad of 17
  // (pool players 1-3, 13-16, 43-47, 73-77) has one place left, for a
  // defender; in the line-up are 1, 13-16, 43-45 and 73-75.
  void MakeSeason() {
    TGlobal& g = *Global;
    BuildNewGame(1);
    ASSERT_EQ(g.ClubName, g.Teams[1].Name);
    g.MatchDay = 10;
    g.Season = 0;
    g.Cash = 1000000;
    for (int i = 1; i <= kPoolPlayers; ++i) {
      TPlayerInfo& p = g.Players[i];
      p.Name = PoolName(i);
      p.Position = PoolPosition(i);
      p.QualityClass = static_cast<int16_t>(i % 10);
      p.PictureVariant = 0;
      TPlayerStatus& s = g.PlayerStats[i];
      s.Motivation = s.Technique = s.Condition = 60;
      s.Age = static_cast<uint8_t>(20 + i % 12);
      bool squad = (i >= 1 && i <= 3) || (i >= 13 && i <= 16) || (i >= 43 && i <= 47) || (i >= 73 && i <= 77);
      p.InSquad = squad;
      p.InLineup = i == 1 || (i >= 13 && i <= 16) || (i >= 43 && i <= 45) || (i >= 73 && i <= 75);
      s.ContractEnd = squad ? 38 : 0;
    }
  }

  // The frame shown and the events screen opened by its button.
  TForm_Ereignis& Open() {
    if (!frame->Showing()) ShowFrame();
    uitest::Click(*frame->SB_Ereignis);
    Settle();
    auto* f = dynamic_cast<TForm_Ereignis*>(frame->ScreenForm(scEreignis));
    EXPECT_NE(f, nullptr);
    return *f;
  }
  // Another screen, then the events screen again.
  TForm_Ereignis& Reopen() {
    uitest::Click(*frame->SB_Main);
    Settle();
    return Open();
  }

  // Turns the notebook by a click on the tab.
  static void Tab(TForm_Ereignis& f, int page) {
    TRect r = f.TN_Ereignis->TabRect(page);
    uitest::Click(*f.TN_Ereignis, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  // Clicks a row of a grid.
  static void ClickRow(TStringGrid& grid, int row) {
    TRect r = grid.CellRect(0, row);
    uitest::Click(grid, r.Left + 3, (r.Top + r.Bottom) / 2);
  }
  static int RowOf(const TStringGrid& grid, const std::string& name) {
    for (int r = 1; r < grid.RowCount(); ++r)
      if (grid.Cell(0, r) == name) return r;
    return -1;
  }

  uitest::TClockScope clock{1000};
};

}  // namespace events_test
