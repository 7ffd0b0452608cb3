// Plays whole seasons headless through the season engine: the match-day
// set-up, the club's match decided by the same simulation as the others, the
// close of every date, the cups, the end of the season and the next one.
//
//   season_bench --seasons N [--seed S] [--club K] [--data DIR] [--keep DIR]
//
// --keep plays in the new folder DIR and leaves the season files there.
// Prints one line per season and ends with
//   seasons N total_ms T ms_per_season X
// Policies of this program, standing in for the screens: a default line-up
// and a balanced week of training before every match (the first fit
// goalkeeper and ten fit field players; small gains in all three values), a
// crowd of 15,000 plus 500 per place above 20th at home, every contract renewed
// for a season before the season ends, the squad topped up to 16 with free
// players, and the coach playing on whatever the season's outcome (a
// relegated club in the lower division), so that every season is a next one.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/core/error.h"
#include "platform/core/files.h"
#include "platform/core/random.h"
#include "platform/core/text.h"
#include "state/balance.h"
#include "state/calendar.h"
#include "state/cup.h"
#include "state/events.h"
#include "state/global.h"
#include "state/league.h"
#include "state/matchday.h"
#include "state/players.h"
#include "state/season_end.h"
#include "state/training.h"

namespace fs = std::filesystem;

namespace {

struct TOptions {
  int Seasons = 1;
  bool Seeded = false;
  uint32_t Seed = 0;
  int Club = 10;
  std::string Data = ZAL_DATA_DIR;
  std::string Keep;
};

bool parse(int argc, char** argv, TOptions& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (i + 1 >= argc) return false;
    std::string v = argv[++i];
    int32_t n;
    if (a == "--data" || a == "--keep") {
      (a == "--data" ? o.Data : o.Keep) = v;
      continue;
    }
    if (!plat::TryStrToInt(v, n)) return false;
    if (a == "--seasons" && n >= 1) o.Seasons = n;
    else if (a == "--seed") o.Seeded = true, o.Seed = static_cast<uint32_t>(n);
    else if (a == "--club" && n >= 1 && n <= 40) o.Club = n;
    else return false;
  }
  return true;
}

// A copy of the shipped data in a scratch folder, removed at the end.
class TScratch {
 public:
  TScratch(const std::string& data, const std::string& keep) : keep_(!keep.empty()) {
    if (keep_) {
      if (!fs::create_directory(keep)) throw plat::Error("the folder " + keep + " is there already");
      root_ = fs::absolute(keep);
    } else {
      std::string tmpl = (fs::temp_directory_path() / "season-bench-XXXXXX").string();
      if (!::mkdtemp(tmpl.data())) throw plat::Error("cannot make a scratch folder");
      root_ = tmpl;
    }
    fs::copy(fs::path(data) / "DAT", root_ / "DAT", fs::copy_options::recursive);
    fs::copy_file(fs::path(data) / "KAVO.INI", root_ / "KAVO.INI");
  }
  ~TScratch() {
    std::error_code ec;
    if (!keep_) fs::remove_all(root_, ec);
  }
  std::string Program() const { return (root_ / "KAVO.EXE").string(); }

 private:
  fs::path root_;
  bool keep_;
};

class TSeasonRun {
 public:
  TSeasonRun(const TOptions& o, const std::string& program) : options_(o), program_(program) {
    Global = &g_;
    Bilanzen = &book_;
  }
  ~TSeasonRun() {
    Global = nullptr;
    Bilanzen = nullptr;
  }

  void NewGame() {
    g_.Saved() = TSavedPart{};
    std::memset(static_cast<void*>(&g_.Saved()), 0, sizeof(TSavedPart));
    g_.LoadSettings(program_);
    g_.LoadCalendar();
    InstallCupRounds(g_);
    g_.Difficulty = 1;
    g_.DifficultyFactor = 0.65f;
    g_.Cash = 5000000;
    g_.ClubNumber = static_cast<int16_t>(options_.Club);
    g_.ClubName = g_.Teams[options_.Club].Name;
    g_.Division = 1;
    if (options_.Club > 20) {
      g_.Division = 2;
      for (int i = 1; i <= 20; ++i) {
        uint8_t a = g_.Teams[i].TeamNumber, b = g_.Teams[i + 20].TeamNumber;
        std::swap(g_.Teams[i], g_.Teams[i + 20]);
        g_.Teams[i].TeamNumber = a;
        g_.Teams[i + 20].TeamNumber = b;
      }
    }
    g_.Season = 0;
    g_.FreeUnits = 10;
    g_.CoachMood = 2;
    g_.LoadPlayers();
    g_.CountPositions();
  }

  void StartSeason() {
    g_.RefereeDrawn = 0;
    g_.ResetPlayerSeasonState();
    for (TTeamRecord& t : g_.Teams) t.Games = 0, t.GoalDiff = 0, t.Points = 0, t.Reserved1 = 0;
    for (TFixture& f : g_.Fixtures) f.Home = "", f.Away = "", f.Result = "";
    g_.UnitsCondition = g_.UnitsRecovery = g_.UnitsTechnique = 0;
    g_.EffectCondition = g_.EffectMotivation = g_.EffectTechnique = 0;
    g_.MatchDayIndex = 0;

    g_.YearDir = std::to_string(1996 + g_.Season);
    plat::CreateFolder(g_.RootDir + g_.DatDir + g_.YearDir);
    g_.YearDir += "\\";
    for (int n = 1; n <= 38; ++n) DeleteFileSafe(g_.YearPath("ERGEB." + std::to_string(n)));
    book_.ResetBalanceBook();
    DeleteCupFiles(g_);
    g_.LoadNextFixture();
    g_.PredictionDay = -1;
    g_.DismissalPoints = 0;
    g_.SeasonTicketBuyers = static_cast<int16_t>((plat::Random(20) + 80) * 30);
    int32_t c0 = g_.Cash;
    for (int i = 1; i <= 3; ++i) g_.SeasonTickets[i] = 0;
    for (int b = 0; b < g_.SeasonTicketBuyers; ++b) {
      int cls = plat::Random(3) + 1;
      g_.Cash += 50 + 200 * cls;
      ++g_.SeasonTickets[cls];
    }
    g_.CategoryTotals[CatSeasonTickets] += g_.Cash - c0;
    book_.Earnings.Add(BalanceLine(LoadText(42), static_cast<int32_t>(g_.Cash) - c0));
    g_.CategoryTotals[CatAdvertising] = g_.Cash - g_.CategoryTotals[CatSeasonTickets];
    book_.Earnings.Add(BalanceLine(LoadText(58), g_.CategoryTotals[CatAdvertising]));
    for (int k = 1; k <= 4; ++k) g_.StadiumWeeksLeft[k] = 0;
    plat::WriteLines(EventMemoPath(g_), {});
    g_.Cup.IsFinal = 0;
    book_.SaveLists(std::to_string(static_cast<int>(g_.MatchDay)));
    g_.PracticeMatchAllowed = 1;
    RunEvent(g_, book_, g_.InitEvent);
  }

  // Plays every date of the calendar; false when it ran out of lines.
  void PlaySeason() {
    const int last = g_.MatchDayList.Count() - 1;
    while (g_.MatchDayIndex < last && g_.EntryKind != kEntryNone) {
      if (g_.MatchDay == 38 && g_.EntryKind == kEntryLeague) RenewContracts();
      PlayDate();
      tick();
    }
  }

  // The season's end as the frame leads through it.
  TSeasonOutcome EndOfSeason(int& position, int& points) {
    position = g_.TeamRankByName(g_.ClubName.str());
    points = position > 0 ? g_.Teams[position].Points : 0;
    int32_t bonus = 0;
    if (position == 1) g_.NextCupKind = 4, bonus = 3000000;
    else if (position >= 2 && position <= 5) g_.NextCupKind = 2, bonus = 1000000;
    if (bonus) {
      g_.Cash += bonus;
      book_.Earnings.Add(BalanceLine(LoadText(position == 1 ? 238 : 240), bonus));
    }
    EndSeason(g_);
    RollOverSquad(g_);
    return JudgeSeason(g_);
  }

  // The coach plays on whatever the outcome; a relegated club goes on in the
  // lower division (records 1..20 again its division, numbers kept by slot).
  void NextSeason(TSeasonOutcome outcome) {
    if (outcome == TSeasonOutcome::Relegated) {
      for (int i = 1; i <= 20; ++i) {
        uint8_t a = g_.Teams[i].TeamNumber, b = g_.Teams[i + 20].TeamNumber;
        std::swap(g_.Teams[i], g_.Teams[i + 20]);
        g_.Teams[i].TeamNumber = a;
        g_.Teams[i + 20].TeamNumber = b;
      }
      g_.Division = 2;
    }
    g_.Season += 1;
    g_.CoachOut = 0;
    TopUpSquad();
  }

  TGlobal& game() { return g_; }

 private:
  void tick() {
    if (options_.Seeded) clock_.Advance(7);
  }

  void RenewContracts() {
    for (int i = 1; i <= 106; ++i)
      if (g_.Players[i].InSquad)
        g_.PlayerStats[i].ContractEnd = plat::Wrap16(38 * static_cast<int>(g_.Season) + 38 + 38);
  }

  void TopUpSquad() {
    while (SquadSize(g_) < 16) {
      int i = PickRandomFreePlayer(g_);
      if (i == 0) break;
      g_.Players[i].InSquad = 1;
      g_.PlayerStats[i].Value = g_.PlayerValue(g_.Players[i].Name.str(), false);
      g_.PlayerStats[i].ContractEnd = plat::Wrap16(38 * static_cast<int>(g_.Season) + 38);
      g_.CountPositions();
    }
  }

  // 4-3-3 of fit squad players by index; a missing place is filled from any
  // other fit field player.
  void DefaultLineup() {
    int want[4] = {1, 4, 3, 3};  // T, V, M, S
    auto fit = [&](int i) {
      const TPlayerStatus& st = g_.PlayerStats[i];
      return g_.Players[i].InSquad && st.InjuryWeeks <= 0 && st.Suspension == 0 && st.RedBan <= 0;
    };
    int fielded = 0;
    for (int i = 1; i <= 106; ++i) {
      TPlayerInfo& p = g_.Players[i];
      p.InLineup = 0;
      int pos = PositionIndex(p.Position);
      if (fit(i) && pos >= 0 && want[pos] > 0) {
        --want[pos];
        p.InLineup = 1;
        ++fielded;
      }
    }
    for (int i = 1; i <= 106 && fielded < 11; ++i) {
      TPlayerInfo& p = g_.Players[i];
      if (fit(i) && !p.InLineup && p.Position != 'T') {
        p.InLineup = 1;
        ++fielded;
      }
    }
    g_.PlayerCount = static_cast<int16_t>(fielded);
  }

  // A balanced week: every unit given, small gains in all three values.
  void WeeklyTraining() {
    g_.UnitsCondition = 3;
    g_.UnitsTechnique = 3;
    g_.UnitsRecovery = 4;
    g_.FreeUnits = 0;
    g_.EffectCondition = 3;
    g_.EffectTechnique = 3;
    g_.EffectMotivation = 3;
  }

  // The club's match: its fixture or pairing as the set-up simulated it.
  bool clubResult(int& own, int& other) {
    auto take = [&](const TFixture& f) {
      std::string r = f.Result.str();
      int32_t h, a;
      if (!plat::TryStrToInt(CommaField(r, 1, " : "), h) || !plat::TryStrToInt(CommaField(r, 2, " : "), a))
        return false;
      bool home = f.Home == g_.ClubName.str();
      own = home ? h : a;
      other = home ? a : h;
      g_.OpponentName = home ? f.Away : f.Home;
      return true;
    };
    if (g_.Cup.CupDay) {
      for (int p = 1; p <= std::min<int>(g_.Cup.PairCount, 16); ++p) {
        const TFixture& f = g_.Cup.Pairings[p];
        if (f.Home == g_.ClubName.str() || f.Away == g_.ClubName.str()) return take(f);
      }
      return false;
    }
    for (const TFixture& f : g_.Fixtures)
      if (f.Home == g_.ClubName.str() || f.Away == g_.ClubName.str()) return take(f);
    return false;
  }

  void PlayDate() {
    const bool cup = g_.Cup.CupDay != 0;
    if (!cup)
      for (int k = 1; k <= 4; ++k) {
        if (g_.StadiumWeeksLeft[k] > 0) --g_.StadiumWeeksLeft[k];
        if (g_.StadiumWeeksLeft[k] == 0) g_.StadiumLevel[k] = g_.StadiumOrdered[k];
      }
    DefaultLineup();
    WeeklyTraining();
    g_.Attendance = 0;
    PlayMatchDay(g_);
    if (g_.HomeAway == 1 && !cup) {
      int r = g_.TeamRankByName(g_.ClubName.str());
      g_.Attendance = 15000 + 500 * (21 - (r > 0 ? r : 20));
      g_.FoodCustomers = 0;
    }

    // Full time.
    int own = 0, other = 0;
    bool played = clubResult(own, other);
    g_.Cup.RoundPlayed = cup ? 1 : 0;
    if (cup && g_.Cup.Valid) g_.Cup.Valid = g_.Cup.ClubOut == 0 ? 1 : 0;
    if (played) {
      int old = g_.Motivation;
      if (own > other) g_.Motivation += 4, g_.LastResult = 1;
      else if (own < other) g_.Motivation -= 4, g_.LastResult = -1;
      else {
        g_.LastResult = 0;
        if (g_.Motivation >= 70) g_.Motivation -= 2;
        else if (g_.Motivation <= 50) g_.Motivation += 2;
      }
      g_.Motivation = static_cast<int16_t>(std::clamp<int>(g_.Motivation, 0, 100));
      ApplyTrainingToPlayers(g_, g_.Motivation - old, 0, 0);
      UpdateTeamAfterMatch(g_, g_.ClubName.str(), own, other);
      UpdateTeamAfterMatch(g_, g_.OpponentName.str(), other, own);
    }
    FinishMatchDay(g_, book_);
    g_.AdvancePlayerWeek();
    if (g_.HomeAway == 1 && !cup) g_.AttendanceFlag = 0;
    // The coach plays on at any dismissal points, so the cup always advances.
    if (cup && g_.Cup.IsFinal && g_.LastResult == 1 && played) {
      g_.NextCupKind = 3;
      g_.Cash += 2000000;
      book_.Earnings.Add(BalanceLine(LoadText(239), 2000000));
    }
    AdvanceCupIfFinished(g_);
    g_.RefereeDrawn = 0;
    g_.MatchDayIndex = plat::Low8(g_.MatchDayIndex + 1);
    g_.LoadNextFixture();
    g_.PracticeMatchAllowed = 1;
  }

  TOptions options_;
  std::string program_;
  TGlobal g_;
  TBilanzen book_{g_};

 public:
  plat::TVirtualClock clock_;
};

const char* outcomeName(TSeasonOutcome o) {
  switch (o) {
    case TSeasonOutcome::KeptJob: return "kept";
    case TSeasonOutcome::Promoted: return "promoted";
    case TSeasonOutcome::Relegated: return "relegated";
    case TSeasonOutcome::Fired: return "fired";
    case TSeasonOutcome::None: break;
  }
  return "none";
}

}  // namespace

int main(int argc, char** argv) {
  TOptions options;
  if (!parse(argc, argv, options)) {
    std::fprintf(stderr, "usage: season_bench --seasons N [--seed S] [--club 1..40] [--data DIR] [--keep DIR]\n");
    return 2;
  }
  try {
    TScratch scratch(options.Data, options.Keep);
    TSeasonRun run(options, scratch.Program());
    if (options.Seeded) {
      run.clock_.Set(options.Seed);
      plat::SetClock(&run.clock_);
      plat::SetRandSeed(options.Seed);
    } else {
      plat::Randomize();
    }

    auto start = std::chrono::steady_clock::now();
    run.NewGame();
    for (int s = 1; s <= options.Seasons; ++s) {
      TGlobal& g = run.game();
      run.StartSeason();
      int division = g.Division;
      run.PlaySeason();
      int position = 0, points = 0;
      TSeasonOutcome outcome = run.EndOfSeason(position, points);
      std::printf("season %d year %d division %d position %d cash %d points %d dismissal %d %s\n", s,
                  1996 + static_cast<int>(g.Season), division, position, static_cast<int>(g.Cash), points,
                  static_cast<int>(g.DismissalPoints), outcomeName(outcome));
      run.NextSeason(outcome);
    }
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    plat::SetClock(nullptr);
    std::printf("seasons %d total_ms %.1f ms_per_season %.2f\n", options.Seasons, ms, ms / options.Seasons);
  } catch (const std::exception& e) {
    plat::SetClock(nullptr);
    std::fprintf(stderr, "season_bench: %s\n", e.what());
    return 1;
  }
  return 0;
}
