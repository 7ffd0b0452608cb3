// Targets of the season engine's files: the saved game, the cup, results and
// fixture files, the settings, the calendar, the players, the event scripts,
// messages and memo, and the price and text lists.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "frame/auswahl.h"
#include "fuzz/fuzz.h"
#include "fuzz/support.h"
#include "platform/core/files.h"
#include "platform/core/ini.h"
#include "platform/core/text.h"
#include "platform/ui/strings.h"
#include "state/balance.h"
#include "state/calendar.h"
#include "state/cup.h"
#include "state/events.h"
#include "state/global.h"
#include "state/matchday.h"
#include "state/players.h"
#include "state/sponsors.h"
#include "state/turn.h"

namespace fuzz {

namespace {

// A game of the game folder to read one file into; its season folder is
// removed at the end of the input.
struct TGame {
  TRun run;
  TGlobal g = BaseGame();
  TBilanzen book{g};
  explicit TGame(const char* target) {
    g.RootDir = OwnGameFolder(target);
    g.ClubName = g.Teams[5].Name;
    g.ClubNumber = 5;
    g.Division = 1;
    MakeSeasonFolder(g);
  }
  ~TGame() { Remove(g.RootDir + "DAT/" + g.YearDir.substr(0, g.YearDir.size() - 1)); }
  std::string yearFile(const std::string& name) const {
    return g.RootDir + "DAT/" + g.YearDir.substr(0, g.YearDir.size() - 1) + "/" + name;
  }
  std::string datFile(const std::string& name) const { return g.RootDir + "DAT/" + name; }
};

// A new game of the game folder, made once.
const TGlobal& NewGameBase() {
  static const TGlobal base = [] {
    TGlobal g;
    TBilanzen book(g);
    NewGame(g, book);
    return g;
  }();
  return base;
}

TFrameHooks QuietHooks() {
  TFrameHooks hooks;
  hooks.ReportError = [](const std::string&) {};
  return hooks;
}

}  // namespace

int SaveLoad(const uint8_t* data, size_t size) {
  TRun run;
  TGlobal g;
  std::string error;
  if (g.TakeSavedBytes(Text(data, size), &error)) {
    // What a loaded game shows first: its bytes again and its lookups.
    if (g.SavedBytes() != Text(data, size)) std::abort();
    g.PlayerIndexByName(g.Players[1].Name.str());
    g.TeamRankByName(g.ClubName.str());
    g.CountPositions();
  }
  return 0;
}

int SavePlay(const uint8_t* data, size_t size) {
  TRun run;
  TGlobal g = BaseGame();
  TBilanzen book(g);
  if (!g.TakeSavedBytes(Text(data, size))) return 0;
  MakeSeasonFolder(g);
  const std::string folder = g.RootDir + "DAT/" + g.YearDir.substr(0, g.YearDir.size() - 1);
  try {
    // The load's own steps, then two match days and, at the calendar's end,
    // the season's end.
    ResumeGame(g, book, QuietHooks());
    PlayOn(g, book, 2);
    g.MatchDayIndex = plat::Low8(g.MatchDayList.Count() - 1);
    PlayOn(g, book, 1);
  } catch (const plat::Error&) {
    // A refused file or fixture is the engine's answer.
  }
  Remove(folder);
  // A game played on from a save the game took must load again once saved.
  TGlobal again;
  std::string why;
  if (!again.TakeSavedBytes(g.SavedBytes(), &why)) {
    std::fprintf(stderr, "a game played on does not load again: %s\n", why.c_str());
    std::abort();
  }
  return 0;
}

int CupFile(const uint8_t* data, size_t size) {
  TGame game("cup_file");
  TGlobal& g = game.g;
  const std::string path = CupFilePath(g, 2, 1, ".DAT");
  WriteFile(game.yearFile("CUP21.DAT"), Text(data, size));
  TCupRecord cup{};
  if (!ReadCupFile(path, cup)) return 0;
  // The round as the calendar walk takes it, played and advanced.
  g.Cup = cup;
  g.Cup.RoundPlayed = 1;
  try {
    TFixture fixture;
    g.Cup.CupDay = 1;
    g.FindFixture(fixture);
  } catch (const plat::Error&) {
  }
  AdvanceCupIfFinished(g);
  // The engine's next round is a record its own reader takes.
  if (!CheckCupRecord(g.Cup).empty()) std::abort();
  return 0;
}

int ResultsFile(const uint8_t* data, size_t size) {
  TGame game("results_file");
  TGlobal& g = game.g;
  WriteFile(game.yearFile("ERGEB.3"), Text(data, size));
  g.MatchDay = 4;
  try {
    g.LoadMatchDayFixtures(3);
  } catch (const plat::Error&) {
  }
  return 0;
}

int FixtureFile(const uint8_t* data, size_t size) {
  TGame game("fixture_file");
  TGlobal& g = game.g;
  const std::string path = game.datFile("SPIELT3.DAT");
  WriteFile(path, Text(data, size));
  try {
    ReadFixtureFile(path);
  } catch (const plat::Error&) {
  }
  // The same file as the season reads it: pairings, then the club's match.
  g.MatchDay = 3;
  try {
    g.LoadMatchDayFixtures(3);
    TFixture fixture;
    g.FindFixture(fixture);
  } catch (const plat::Error&) {
  }
  return 0;
}

int Ini(const uint8_t* data, size_t size) {
  TRun run;
  const std::string folder = Scratch() + "ini/";
  WriteFile(folder + "KAVO.INI", Text(data, size));
  TGlobal g;
  try {
    g.LoadSettings(folder + "KAVO.EXE");
    g.NewGamePart();
  } catch (const plat::Error&) {
  }
  g.TeamInfoLookup(g.Teams[1].Name.str(), 16);
  g.CrestNumberByName(g.Teams[2].Name.str());
  plat::TIniFile ini(folder + "KAVO.INI");
  ini.ReadInteger("MORVANDE", "duration", 90);
  try {
    ini.WriteString("MORVANDE", "Ablauf", "fast");
    ini.WriteInteger("TeamInfo", "W57", 1);
  } catch (const plat::Error&) {
  }
  plat::TIniFile again(folder + "KAVO.INI");
  if (again.ReadString("morvande", "ablauf", "") != "fast") std::abort();
  return 0;
}

int Calendar(const uint8_t* data, size_t size) {
  TGame game("calendar");
  TGlobal& g = game.g;
  WriteFile(game.datFile("SPIELE.DAT"), Text(data, size));
  for (const std::string& line : plat::SplitLines(Text(data, size))) {
    CheckCalendarLine(line);
    try {
      ParseMatchDayEntry(line);
    } catch (const plat::Error&) {
    }
  }
  try {
    g.LoadCalendar();
  } catch (const plat::Error&) {
    return 0;
  }
  // The whole season's walk over the calendar, first rounds drawn.
  InstallCupRounds(g, [](const std::string&) {});
  g.CupKind = 2;
  try {
    for (int i = 0; i < g.MatchDayList.Count(); ++i) {
      g.MatchDayIndex = plat::Low8(i);
      g.LoadNextFixture();
      TFixture fixture;
      g.FindFixture(fixture);
      g.Cup.CupDay = 0;
    }
  } catch (const plat::Error&) {
  }
  return 0;
}

int Players(const uint8_t* data, size_t size) {
  TGame game("players");
  TGlobal& g = game.g;
  auto [pool, own] = SplitAtNul(data, size);
  WriteFile(game.datFile("SPIELER.DAT"), pool);
  WriteFile(game.datFile("TEAMEI" + plat::IntToStr(g.Teams[5].CrestNumber) + ".DAT"), own);
  try {
    ReadPlayerBlocks(game.datFile("SPIELER.DAT"), kPoolPlayers, true);
  } catch (const plat::Error&) {
  }
  g.Difficulty = 2;
  g.DifficultyFactor = 1.0f;
  try {
    g.LoadPlayers();
  } catch (const plat::Error&) {
    return 0;
  }
  // What the squad screens and the match day do with the players.
  g.PlayerCount = 11;
  g.RecalcTeamAverages();
  std::string formation;
  g.RateFormation(formation);
  for (int i = 1; i <= kPoolPlayers; ++i)
    if (g.Players[i].InSquad) g.PlayerValue(g.Players[i].Name.str(), false);
  g.AdvancePlayerWeek();
  return 0;
}

int EventScript(const uint8_t* data, size_t size) {
  TGame game("event_script");
  TGlobal& g = game.g;
  g.Saved() = NewGameBase().Saved();
  g.MatchDay = 5;
  TEventScript script;
  ParseEventScript(plat::SplitLines(Text(data, size)), script);
  WriteFile(game.datFile("EVERUN1.DAT"), Text(data, size));
  RunEvent(g, game.book, 1, QuietHooks());
  return 0;
}

int EventMessage(const uint8_t* data, size_t size) {
  TGame game("event_message");
  TGlobal& g = game.g;
  g.Saved() = NewGameBase().Saved();
  g.MatchDay = 5;
  auto [message, memo] = SplitAtNul(data, size);
  // Script 1 names message 1 and hurts a player, whose name fills the X.
  WriteFile(game.datFile("EVERUN1.DAT"), "1\r\n1\r\n");
  WriteFile(game.datFile("EVENT1.DAT"), message);
  WriteFile(game.yearFile("EVENTS.DAT"), memo);
  RunEvent(g, game.book, 1, QuietHooks());
  // The memo as the events screen shows it.
  plat::TStringList shown;
  try {
    shown.LoadFromFile(EventMemoPath(g));
  } catch (const plat::Error&) {
  }
  return 0;
}

int PriceList(const uint8_t* data, size_t size) {
  TGame game("price_list");
  TGlobal& g = game.g;
  g.Saved() = NewGameBase().Saved();
  const std::string path = game.datFile("FANPREIS.DAT");
  WriteFile(path, Text(data, size));
  try {
    ReadArticlePrices(path, g.FanArticles);
    ReadArticlePrices(path, g.FoodItems);
  } catch (const plat::Error&) {
    return 0;
  }
  // A home day's sales at those prices.
  for (int i = 1; i <= 10; ++i) g.FanArticles[i].Stock = g.FoodItems[i].Stock = 500;
  g.Attendance = 20000;
  g.FoodCustomers = 20000;
  BookFanShopSales(g, game.book, 5);
  BookFoodSales(g, game.book);
  return 0;
}

int TextList(const uint8_t* data, size_t size) {
  TGame game("text_list");
  TGlobal& g = game.g;
  const std::string text = Text(data, size);
  // A letter of the sponsors' folder, a balance list and a list control's lines.
  WriteFile(game.yearFile("BILANZ_E.SAV"), text);
  WriteFile(game.yearFile("BILANZ_A.SAV"), text);
  std::vector<std::string> lines;
  try {
    lines = plat::ReadLines(game.yearFile("BILANZ_E.SAV"));
    game.book.LoadLists("SAV");
  } catch (const plat::Error&) {
  }
  for (const std::string& line : lines) {
    int32_t amount = 0;
    if (!IsBalanceHeading(line)) {
      BalanceLabel(line);
      BalanceAmount(line, amount);
    }
  }
  std::string letter;
  for (const std::string& line : lines) letter += line + " ";
  FillOfferLetter(letter, 123456, 7);
  TStrings strings;
  strings.Assign(lines);
  strings.SetText(strings.Text());
  strings.IndexOf("Fan Shop");
  g.MatchDay = 3;
  return 0;
}

}  // namespace fuzz
