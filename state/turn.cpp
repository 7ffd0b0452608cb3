// The game's turn: new game, season start, loaded game, season bonuses.
#include "state/turn.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/core/error.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/core/random.h"
#include "platform/core/text.h"
#include "state/balance.h"
#include "state/cup.h"
#include "state/global.h"
#include "state/league.h"
#include "state/matchday.h"
#include "state/sponsors.h"

namespace {

// The chosen club's division becomes slots 1..20; every slot keeps its team
// number.
void SetUpDivision(TSavedPart& s) {
  if (s.ClubNumber <= 20) {
    s.ReplacedTeamName = "";
    s.Division = 1;
    return;
  }
  s.Division = 2;
  for (int i = 1; i <= 20; ++i) {
    std::swap(s.Teams[i], s.Teams[i + 20]);
    std::swap(s.Teams[i].TeamNumber, s.Teams[i + 20].TeamNumber);
  }
}

// Season tickets: (Random(20) + 80) x 30 buyers, each in a class 1..3 at
// 250, 450 or 650. Returns the money taken.
long long SellSeasonTickets(TGlobal& g) {
  static constexpr int kPrice[4] = {0, 250, 450, 650};
  for (int c = 1; c <= 3; ++c) g.SeasonTickets[c] = 0;
  g.SeasonTicketBuyers = (plat::Random(20) + 80) * 30;
  long long takings = 0;
  for (int i = 0; i < g.SeasonTicketBuyers; ++i) {
    int c = plat::Random(3) + 1;
    takings += kPrice[c];
    g.SeasonTickets[c] = g.SeasonTickets[c] + 1;
  }
  return takings;
}

void BookBonus(TGlobal& g, TBilanzen* book, int labelText, int32_t amount, int category, bool seasonEnd) {
  Book(g, book, category, LoadText(labelText), amount, Flow::Income);
  if (!seasonEnd || !book) return;
  // The last league day's file is written already: the bonus joins it, so
  // the weekly accounts show the money.
  try {
    const std::string path = book->EarningsPath(std::to_string(static_cast<int>(g.MatchDay)));
    std::vector<std::string> lines;
    if (plat::FileExists(path)) lines = plat::ReadLines(path);
    lines.push_back(BalanceLine(LoadText(labelText), amount));
    plat::WriteLines(path, lines);
  } catch (const std::exception&) {
    // The line stays in the book; the file is only a copy for the accounts.
  }
}

}  // namespace

void ReadArticlePrices(const std::string& path, Arr<TArticle, 1, 10>& articles) {
  std::vector<std::string> lines = plat::ReadLines(path);
  if (lines.size() < 11)
    throw plat::ConvertError(path + ": needs a header and ten prices, has " + std::to_string(lines.size()) +
                             " lines");
  Arr<TArticle, 1, 10> read = articles;
  for (int i = 1; i <= 10; ++i) {
    std::string line = lines[static_cast<size_t>(i)];
    size_t from = line.find_first_not_of(' ');
    line.erase(0, from == std::string::npos ? line.size() : from);
    size_t comma = line.find(',');
    int32_t price = 0;
    if (comma == std::string::npos || !plat::TryStrToInt(line.substr(0, comma), price) || price < 0 ||
        price > 32767)
      throw plat::ConvertError(path + ":" + std::to_string(i + 1) +
                               ": a price line reads blanks, a whole number of 0..32767 and \",\"");
    read[i].Id = static_cast<uint8_t>(i);
    read[i].Stock = 0;
    read[i].Sold = 0;
    read[i].Price = static_cast<int16_t>(price);
  }
  articles = read;
}

void SetDifficulty(TGlobal& g) {
  switch (g.Difficulty) {
    case 1:
      g.Cash = 5000000;
      g.DifficultyFactor = 0.65f;
      break;
    case 2:
      g.Cash = 2000000;
      g.DifficultyFactor = 0.45f;
      break;
    case 3:
      g.Cash = 0;
      g.DifficultyFactor = 0.3f;
      break;
    default: break;
  }
}

void NewGame(TGlobal& g, const TSavedPart& fresh, std::string_view clubName, std::string_view coachTyped) {
  TSavedPart s = fresh;
  // The choices made on the new-game screen and what the frame set for the season.
  s.CoachFigure = g.CoachFigure;
  s.ClubNumber = g.ClubNumber;
  s.Difficulty = g.Difficulty;
  s.Cash = g.Cash;
  s.DifficultyFactor = g.DifficultyFactor;
  s.OffersResetDay = g.OffersResetDay;
  s.MatchDayIndex = g.MatchDayIndex;

  s.ClubName = clubName;
  SetUpDivision(s);
  s.BoardOffersLeft = 4;
  s.ShirtOffersLeft = 3;
  const std::string typed(coachTyped);
  const std::string upper = plat::UpperCase(typed);
  s.CoachName = upper == kGiveUpName ? std::string(kGiveUpCoach) : typed.substr(0, 14);
  // The hidden rich start: the money of the chosen level and more.
  if (upper == kRichName) s.Cash += kRichBonus;
  s.FreeUnits = kWeekUnits;
  s.CoachMood = 2;
  s.LastMatchWon = 1;
  s.LoadedMatchDay = -1;  // not a loaded game
  for (int k = 1; k <= 4; ++k) {
    s.StadiumOrdered[k] = 1;
    s.StadiumLevel[k] = 1;
  }
  s.Cheerleaders.Choice = 0;
  s.VipLevel = 1;
  s.AssistantCoach.Choice = 0;
  s.StudioBuilt = 0;

  // Prices first: the shop files, then the players, all on the copy.
  ReadArticlePrices(g.DatPath("FANPREIS.DAT"), s.FanArticles);
  ReadArticlePrices(g.DatPath("ESSPREIS.DAT"), s.FoodItems);
  const TSavedPart before = g.Saved();
  g.Saved() = s;
  try {
    g.LoadPlayers();
  } catch (...) {
    g.Saved() = before;
    throw;
  }
  g.PlayerCount = 11;
  g.RecalcTeamAverages();
}

void ResetSeasonRecords(TGlobal& g) {
  g.RefereeDrawn = 0;
  g.ResetPlayerSeasonState();
  for (TTeamRecord& t : g.Teams) {
    t.Games = 0;
    t.GoalDiff = 0;
    t.Points = 0;
    t.Reserved1 = 0;
  }
  g.TransfersToday = 0;
  g.TransferPanelsOpened = 0;
  g.OffersResetDay = -1;
}

void ClearSeasonDays(TGlobal& g) {
  for (TFixture& f : g.Fixtures) {
    f.Home = "";
    f.Away = "";
    f.Result = "";
  }
  g.UnitsCondition = 0;
  g.UnitsRecovery = 0;
  g.UnitsTechnique = 0;
  g.EffectCondition = 0;
  g.EffectMotivation = 0;
  g.EffectTechnique = 0;
  g.MatchDayIndex = 0;
  for (TSponsorOffer& s : g.ShirtSponsors) {
    s.Amount = 0;
    s.Accepted = 0;
    s.DeclinedToday = 0;
    s.EndMatchDay = 0;
  }
}

namespace {

// At a season change (not a new game, which starts in season 0) mail still
// waiting stays readable: the last season's last memo entry.
std::vector<std::string> CarriedMail(const TGlobal& g, bool mailWaiting) {
  if (!mailWaiting || g.Season <= 0) return {};
  try {
    return LastMemoEntry(plat::ReadLines(g.DatPath(plat::IntToStr(1995 + g.Season) + "\\EVENTS.DAT")));
  } catch (const std::exception&) {
    return {};  // an old memo that cannot be read carries nothing over
  }
}

}  // namespace

void BeginSeason(TGlobal& g, TBilanzen& book, bool mailWaiting) {
  plat::TFolderRound round;
  g.YearDir = plat::IntToStr(1996 + g.Season);
  // An existing folder is reused; one made just now holds no old file to delete.
  bool folderNew = false;
  plat::CreateFolder(g.RootDir + g.DatDir + g.YearDir, &folderNew);
  g.YearDir += "\\";
  // The desk opens before the season's memo is written and shows waiting mail
  // at once: the carried entry must be in the memo by then.
  const std::vector<std::string> waiting = CarriedMail(g, mailWaiting);
  if (!waiting.empty()) {
    try {
      plat::WriteLines(g.YearPath("EVENTS.DAT"), waiting);
    } catch (const std::exception&) {
      // Written again when the season opens.
    }
  }
  for (int n = 1; n <= 38 && !folderNew; ++n) DeleteFileSafe(g.YearPath("ERGEB." + plat::IntToStr(n)));
  book.ResetBalanceBook(folderNew);
  DeleteCupFiles(g, folderNew);
  g.LoadNextFixture();
  g.PredictionDay = -1;
  g.DismissalPoints = 0;
}

TSeasonOpening OpenSeason(TGlobal& g, TBilanzen& book, const TFrameHooks& hooks, bool mailWaiting) {
  TSeasonOpening r;
  std::vector<std::string> waiting = CarriedMail(g, mailWaiting);
  r.SeasonTickets = SellSeasonTickets(g);
  Book(g, &book, CatSeasonTickets, LoadText(42), r.SeasonTickets, Flow::Income);
  // What the season tickets do not explain of the opening cash counts as advertising.
  g.CategoryTotals[CatAdvertising] = g.Cash - g.CategoryTotals[CatSeasonTickets];
  book.Earnings.Add(BalanceLine(LoadText(58), g.CategoryTotals[CatAdvertising]));

  for (int k = 1; k <= 4; ++k) g.StadiumWeeksLeft[k] = 0;
  try {
    plat::WriteLines(g.YearPath("EVENTS.DAT"), waiting);
  } catch (const std::exception&) {
    // A memo that cannot be written is no reason to stop.
    waiting.clear();
  }
  // Without carried mail no mail waits; with it the flag stays as the desk
  // left it (cleared once its memo page showed the entry).
  if (waiting.empty() && hooks.SetMailFlag) hooks.SetMailFlag(false);
  if (hooks.RefreshStatus) hooks.RefreshStatus();  // the caption's mail notice follows the flag
  g.Cup.IsFinal = 0;
  try {
    book.SaveLists(plat::IntToStr(g.MatchDay));
  } catch (const std::exception& e) {
    // Reported by the caller; the season still starts whole.
    r.ListsError = e.what();
  }
  g.PracticeMatchAllowed = 1;
  RunEvent(g, book, g.InitEvent, hooks);
  g.Run.SeasonOutcomeShown = false;
  return r;
}

void ResumeGame(TGlobal& g, TBilanzen& book, const TFrameHooks& hooks) {
  g.YearDir = plat::IntToStr(1996 + g.Season);
  // Settings live in the INI, not in the saved game.
  g.ReadIniSettings();
  g.YearDir += "\\";
  g.LoadNextFixture();
  try {
    book.Earnings.LoadFromFile(book.EarningsPath("SAV"));
    book.Costs.LoadFromFile(book.CostsPath("SAV"));
    plat::TStringList memo;
    memo.LoadFromFile(g.YearPath("EVENTS.SAV"));
    memo.SaveToFile(g.YearPath("EVENTS.DAT"));
  } catch (const std::exception&) {
    // A missing copy ends the restore quietly.
  }
  RunEvent(g, book, 16, hooks);
  g.LoadedMatchDay = g.MatchDay;
  // The flag is not saved: the game's own state tells whether the final place was booked.
  g.Run.SeasonOutcomeShown = false;
  g.Run.SeasonOutcomeShown = SeasonOutcomeBooked(g);
}

bool CalendarAtEnd(const TGlobal& g) {
  return static_cast<int>(g.MatchDayIndex) >= g.MatchDayList.Count() - 1;
}

bool SeasonOutcomeBooked(const TGlobal& g) {
  if (g.Run.SeasonOutcomeShown) return true;
  if (!CalendarAtEnd(g)) return false;
  // Only the final place sets these cup places; the season's end clears them.
  const int p = g.TeamRankByName(g.ClubName.str());
  if (p == 1) return g.NextCupKind == 4;
  if (p >= 2 && p <= 5) return g.NextCupKind == 2;
  return false;
}

TSeasonPlace BookSeasonPlace(TGlobal& g, TBilanzen* book) {
  TSeasonPlace r;
  g.Run.SeasonOutcomeShown = true;
  const int p = g.TeamRankByName(g.ClubName.str());
  if (p < 1 || p > 20) return r;
  r.Position = p;
  if (p == 1) {
    g.NextCupKind = 4;
    r.Champion = true;
    r.Bonus = kChampionBonus;
    BookBonus(g, book, 238, kChampionBonus, CatMedia, true);
  } else if (p <= 5) {
    g.NextCupKind = 2;
    r.Bonus = kPlaceBonus;
    BookBonus(g, book, 240, kPlaceBonus, CatMedia, true);
  }
  return r;
}

void BookCupWin(TGlobal& g, TBilanzen* book) {
  g.NextCupKind = 3;
  BookBonus(g, book, 239, kCupBonus, CatCupIncome, false);
}

bool BookCupFinal(TGlobal& g, TBilanzen* book) {
  if (g.LastResult != 1 || !g.Cup.CupDay || !g.Cup.IsFinal) return false;
  BookCupWin(g, book);
  return true;
}

void TakeOpponent(TGlobal& g, const TFixture& fixture) {
  // Each side that is not the club in turn, by its text, as the saved record
  // has always taken them: the bytes behind a shorter name stay as they were
  // (a record's own assignment would copy the fixture's).
  if (!(fixture.Home == g.ClubName)) g.OpponentName = fixture.Home.str();
  if (!(fixture.Away == g.ClubName)) g.OpponentName = fixture.Away.str();
}

TKickOff KickOff(TGlobal& g, TBilanzen* book, const TFixture* fixture, const TMatchDayHooks& hooks) {
  TKickOff r;
  r.Home = fixture && fixture->Home == g.ClubName;
  if (g.Cup.CupDay) {
    const int i = g.MatchDayIndex;
    if (i < g.MatchDayList.Count()) {
      try {
        r.Gate = plat::StrToInt(CommaField(g.MatchDayList[i], 3, ","));
      } catch (const std::exception&) {
        r.Gate = 0;  // the calendar is checked when loaded
      }
    }
    Book(g, book, CatCupIncome, LoadText(143), r.Gate, Flow::Income);
  } else {
    r.Attendance = DrawMatchCrowd(g, fixture);
  }
  for (int i = 1; i <= 106; ++i) {
    g.PlayerStats[i].SubstitutedOut = 0;
    g.PlayerStats[i].Form = 0;
  }
  StartMatchDay(g, hooks);
  // The set-up draws the opponent's budgets; a bribed referee keeps the
  // opponent at five fouls.
  if (g.RefereeType == 2 && g.RefereeBribed) g.OpponentFouls = 5;
  for (int k = 1; k <= 4; ++k) g.TicketRevenue[k] = 0;
  g.MediaEarnings = 0;
  return r;
}

int32_t DrawMatchCrowd(TGlobal& g, const TFixture* fixture) {
  if (fixture && fixture->Home == g.ClubName) {
    int a = AttendanceRankFactor(g.TeamRankByName(g.ClubName.str()));
    // This match's opponent: the fixture's away side.
    int b = AttendanceOpponentFactor(g.TeamRankByName(fixture->Away.str()));
    if (g.MatchDay == 1) {
      a = 5;
      b = 3;
    }
    DrawCrowd(g, a, b);
  } else {
    g.Attendance = 0;
  }
  return g.Attendance;
}

void StartMatchDay(TGlobal& g, const TMatchDayHooks& hooks) {
  if (!g.Cup.CupDay)
    for (int k = 1; k <= 4; ++k) {
      if (g.StadiumWeeksLeft[k] > 0) g.StadiumWeeksLeft[k] -= 1;
      if (g.StadiumWeeksLeft[k] == 0) g.StadiumLevel[k] = g.StadiumOrdered[k];
    }
  PlayMatchDay(g, hooks);
  g.TransfersToday = 0;
  g.TransferPanelsOpened = 0;
}

std::string StoredResult(int home, int away) {
  std::string s = std::to_string(home) + " : " + std::to_string(away);
  if (s.size() > 5) s = std::to_string(home) + ":" + std::to_string(away);
  return s.substr(0, 5);
}

void RecordMatchResult(TGlobal& g, int cg, int og) {
  const std::string club = g.ClubName.str(), opponent = g.OpponentName.str();
  bool home = g.HomeAway == 1;
  std::string stored = StoredResult(home ? cg : og, home ? og : cg);
  if (g.Cup.CupDay) {
    if (g.Cup.Valid) {
      TCupRecord& cup = g.Cup;
      cup.Valid = cup.ClubOut == 0 ? 1 : 0;
      int n = std::min<int>(cup.PairCount, 16);
      if (cg > og && cup.ClubOut) {
        for (int i = 1; i <= n; ++i)
          if (cup.Winners[i] == opponent) cup.Winners[i] = club;
        cup.Valid = 1;
      }
      if (cg < og && !cup.ClubOut) {
        for (int i = 1; i <= n; ++i)
          if (cup.Winners[i] == club) cup.Winners[i] = opponent;
        cup.Valid = 0;
      }
      for (int i = 1; i <= n; ++i)
        if (cup.Pairings[i].Home == club || cup.Pairings[i].Away == club) cup.Pairings[i].Result = stored;
    }
  } else {
    for (TFixture& f : g.Fixtures)
      if (f.Home == club || f.Away == club) f.Result = stored;
  }
  int oldM = g.Motivation, oldT = g.Technique, oldC = g.Condition;
  if (cg > og) {
    g.Motivation += 4;
    g.LastResult = 1;
  } else if (cg < og) {
    g.Motivation -= 4;
    g.LastResult = -1;
  } else {
    g.LastResult = 0;
    if (g.Motivation >= 70) g.Motivation -= 2;
    else if (g.Motivation <= 50) g.Motivation += 2;
  }
  // The crowd sound of the next screens follows this result.
  g.LastMatchWon = g.LastResult == 1 ? 1 : 0;
  g.ResultText = stored;
  g.Motivation = static_cast<int16_t>(std::clamp<int>(g.Motivation, 0, 100));
  ApplyTrainingToPlayers(g, g.Motivation - oldM, g.Technique - oldT, g.Condition - oldC);
}

TFullTime FullTime(TGlobal& g, TBilanzen* book, int cg, int og, const TFrameHooks& hooks,
                   const TMatchDayCalls& calls) {
  TFullTime r;
  const bool cupDate = g.Cup.CupDay != 0;
  try {
    g.Cup.RoundPlayed = cupDate ? 1 : 0;
    RecordMatchResult(g, cg, og);
    auto update = [&](const std::string& team, int gf, int ga) {
      if (calls.UpdateTeamAfterMatch) calls.UpdateTeamAfterMatch(g, team, gf, ga);
      else UpdateTeamAfterMatch(g, team, gf, ga);
    };
    update(g.ClubName.str(), cg, og);
    update(g.OpponentName.str(), og, cg);
    // A sold-out flag ends with the home league match that used it, before
    // the day's events may set it for the next one.
    if (g.HomeAway == 1 && !cupDate) g.AttendanceFlag = 0;
    if (book) {
      if (calls.FinishMatchDay) calls.FinishMatchDay(g, *book);
      else FinishMatchDay(g, *book, hooks);
    }
    if (calls.ExpireBoardContracts) calls.ExpireBoardContracts(g);
    else ExpireBoardContracts(g);
    for (int i = 1; i <= 106; ++i) {
      TPlayerStatus& s = g.PlayerStats[i];
      if (s.Yellows >= 5 && s.RedBan == 0 && s.MatchYellow) {
        if (g.Players[i].InLineup) g.PlayerCount -= 1;  // counted off once
        g.Players[i].InLineup = 0;
        s.Suspension = kSuspensionDays;
      }
    }
    if (calls.AdvancePlayerWeek) calls.AdvancePlayerWeek(g);
    else g.AdvancePlayerWeek();
  } catch (const std::exception& e) {
    r.Failure = e.what();
  }
  if (g.DismissalPoints >= 20) {
    if (g.Cash < -2000000) g.FiredForDebt = 1;
    g.CoachOut = 1;
    r.CoachOut = true;
  } else {
    r.OutcomeDue = g.ShowPic || (cupDate && g.LastResult == 1) || g.MatchDay == 38;
  }
  return r;
}

TDayClosed CloseMatchDay(TGlobal& g, bool dayGoesOn, const TMatchDayCalls& calls) {
  TDayClosed r;
  std::string& failure = r.Failure;
  if (dayGoesOn) {
    try {
      if (calls.AdvanceCupIfFinished) calls.AdvanceCupIfFinished(g);
      else AdvanceCupIfFinished(g);
      r.SeasonPlayed = CalendarAtEnd(g);
      g.RefereeDrawn = 0;
    } catch (const std::exception& e) {
      failure = e.what();
    }
  }
  try {
    g.MatchDayIndex = static_cast<uint8_t>(g.MatchDayIndex + 1);
    if (calls.LoadNextFixture) calls.LoadNextFixture(g);
    else g.LoadNextFixture();
  } catch (const std::exception& e) {
    if (failure.empty()) failure = e.what();
  }
  g.PracticeMatchAllowed = 1;
  return r;
}
