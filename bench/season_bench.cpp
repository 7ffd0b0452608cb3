// Plays whole seasons headless through the game's own turn (state/turn.h):
// the new game, each season's start, the kick-off and full time of every
// date with the club's match decided by the same simulation as the others,
// the season's place bonus, its end and the next one.
//
//   season_bench --seasons N [--seed S] [--club K] [--data DIR] [--keep DIR]
//
// --keep plays in the new folder DIR and leaves the season files there.
// Prints one line per season and ends with
//   seasons N total_ms T ms_per_season X user_ms U sys_ms S floor_ms_per_season F writes W
// (U and S: the processor time of the run per season, in the program and in
// the system).
// The floor is the file system's share: every whole-file write of the run
// (same names, sizes and bytes, each through a new NAME.tmp and a rename, the
// season folders made where the run made them) replayed alone into a fresh
// copy of the data beside the scratch folder, on the same file system, right
// after the run; W is the number of those writes.
// Policies of this program, standing in for the player: a default line-up and
// a balanced plan of units before every match (the first fit goalkeeper and
// ten fit field players; 3 condition, 4 recovery, 3 technique), every
// contract renewed for a season before the season ends, the squad topped up
// to 16 with free players, and the coach playing on whatever his dismissal
// points and the season's outcome (a relegated club in the lower division),
// so that every season is a next one.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "platform/core/error.h"
#include "platform/core/files.h"
#include "platform/core/random.h"
#include "platform/core/text.h"
#include "state/balance.h"
#include "state/calendar.h"
#include "state/coach.h"
#include "state/cup.h"
#include "state/events.h"
#include "state/global.h"
#include "state/league.h"
#include "state/matchday.h"
#include "state/players.h"
#include "state/season_end.h"
#include "state/training.h"
#include "state/turn.h"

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

// The processor time used so far, in the program and in the system (ms).
void cpuTimes(double& user, double& sys) {
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  user = u.ru_utime.tv_sec * 1e3 + u.ru_utime.tv_usec / 1e3;
  sys = u.ru_stime.tv_sec * 1e3 + u.ru_stime.tv_usec / 1e3;
}

fs::path makeTemporaryFolder(const fs::path& parent, const char* prefix) {
  std::string tmpl = (parent / (std::string(prefix) + "-XXXXXX")).string();
  if (!::mkdtemp(tmpl.data())) throw plat::Error("cannot make a scratch folder in " + parent.string());
  return tmpl;
}

// A copy of the shipped data in a scratch folder, removed at the end.
class TScratch {
 public:
  TScratch(const std::string& data, const std::string& keep) : keep_(!keep.empty()) {
    if (keep_) {
      if (!fs::create_directory(keep)) throw plat::Error("the folder " + keep + " is there already");
      root_ = fs::absolute(keep);
    } else {
      root_ = makeTemporaryFolder(fs::temp_directory_path(), "season-bench");
    }
    CopyData(data, root_);
  }
  ~TScratch() {
    std::error_code ec;
    if (!keep_) fs::remove_all(root_, ec);
  }
  std::string Program() const { return (root_ / "KAVO.EXE").string(); }
  const fs::path& Root() const { return root_; }

  static void CopyData(const std::string& data, const fs::path& to) {
    fs::copy(fs::path(data) / "DAT", to / "DAT", fs::copy_options::recursive);
    fs::copy_file(fs::path(data) / "KAVO.INI", to / "KAVO.INI");
  }

 private:
  fs::path root_;
  bool keep_;
};

// The whole-file writes of the run, by path below the scratch folder.
struct TWrite {
  std::string Path;
  std::string Bytes;
  bool Durable;
};
std::vector<TWrite> writes;
std::string writesRoot;  // the scratch folder with a final '/'
size_t writesOutside = 0;

void noteWrite(const std::string& resolved, std::string_view bytes, bool durable) {
  if (resolved.compare(0, writesRoot.size(), writesRoot) != 0) {
    ++writesOutside;
    return;
  }
  writes.push_back({resolved.substr(writesRoot.size()), std::string(bytes), durable});
}

// The floor: the recorded writes alone, in the same form as the file layer's
// (a new NAME.tmp, the bytes, close, rename over NAME), into a fresh copy of
// the data in a folder beside the scratch one; the folders the run made are
// made before their first file. Returns the milliseconds of the writes.
double timeWritesAlone(const std::string& data, const fs::path& scratch) {
  fs::path root = makeTemporaryFolder(scratch.parent_path(), "season-floor");
  struct TRemove {
    fs::path Root;
    ~TRemove() {
      std::error_code ec;
      fs::remove_all(Root, ec);
    }
  } remove{root};
  TScratch::CopyData(data, root);
  std::vector<std::string> paths, temps, folders(writes.size());
  std::set<std::string> made;
  for (size_t i = 0; i < writes.size(); ++i) {
    paths.push_back((root / writes[i].Path).string());
    temps.push_back(paths.back() + ".tmp");
    fs::path folder = fs::path(paths.back()).parent_path();
    if (!fs::exists(folder) && made.insert(folder.string()).second) folders[i] = folder.string();
  }
  auto start = std::chrono::steady_clock::now();
  for (size_t i = 0; i < writes.size(); ++i) {
    if (!folders[i].empty() && ::mkdir(folders[i].c_str(), 0755) != 0)
      throw plat::Error("floor: cannot make " + folders[i]);
    const std::string& bytes = writes[i].Bytes;
    int fd = ::open(temps[i].c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    for (size_t done = 0; ok && done < bytes.size();) {
      ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
      ok = n > 0;
      if (ok) done += static_cast<size_t>(n);
    }
    if (ok && writes[i].Durable) ok = ::fsync(fd) == 0;
    if (fd >= 0) ok = ::close(fd) == 0 && ok;
    if (!ok || std::rename(temps[i].c_str(), paths[i].c_str()) != 0)
      throw plat::Error("floor: cannot write " + paths[i]);
  }
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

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

  // The frame's start and the new-game screen's choices, then START.
  void NewGame() {
    std::memset(static_cast<void*>(&g_.Saved()), 0, sizeof(TSavedPart));
    g_.LoadSettings(program_);
    ResetSeasonRecords(g_);
    g_.LoadCalendar();
    InstallCupRounds(g_);
    ClearSeasonDays(g_);
    const TSavedPart fresh = g_.NewGamePart();
    g_.CoachFigure = 1;
    g_.ClubNumber = static_cast<int16_t>(options_.Club);
    g_.Difficulty = 1;
    SetDifficulty(g_);
    ::NewGame(g_, fresh, fresh.Teams[options_.Club].Name.str(), "Bench");
  }

  // The season's start as the frame runs it (no desk to open between).
  void StartSeason() {
    BeginSeason(g_, book_);
    OpenSeason(g_, book_, {}, false);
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

  // The season's end as the frame leads through it: the final place with
  // its bonus, the table's end, the squad's roll-over, the judgement.
  TSeasonOutcome EndOfSeason(int& position, int& points) {
    position = BookSeasonPlace(g_, &book_).Position;
    points = position > 0 ? g_.Teams[position].Points : 0;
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
    ResetSeasonRecords(g_);
    ClearSeasonDays(g_);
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

  // A balanced week: every unit given, by the stored plan (condition,
  // recovery, technique).
  void WeeklyTraining() {
    g_.SavedPlan[1] = 3;
    g_.SavedPlan[2] = 4;
    g_.SavedPlan[3] = 3;
    ApplySavedPlan(g_);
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

  // One date as the match screen runs it: the cup's step and the fixture
  // its panels show (the opponent from it), the kick-off, full time with the
  // simulated result, the outcome, the day's close.
  void PlayDate() {
    DefaultLineup();
    WeeklyTraining();
    AdvanceCupIfFinished(g_);
    TFixture f{};
    const bool found = g_.FindFixture(f);
    if (found) g_.OpponentName = f.Home == g_.ClubName ? f.Away : f.Home;
    KickOff(g_, &book_, found ? &f : nullptr, {});

    int own = 0, other = 0;
    clubResult(own, other);
    const TFullTime ft = FullTime(g_, &book_, own, other, {});
    // The coach plays on at any dismissal points, so the day always goes on.
    g_.CoachOut = 0;
    g_.FiredForDebt = 0;
    if (ft.OutcomeDue) BookCupFinal(g_, &book_);
    CloseMatchDay(g_, true);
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
    writesRoot = scratch.Root().string() + "/";
    plat::WatchWrites(noteWrite);
    TSeasonRun run(options, scratch.Program());
    if (options.Seeded) {
      run.clock_.Set(options.Seed);
      plat::SetClock(&run.clock_);
      plat::SetRandSeed(options.Seed);
    } else {
      plat::Randomize();
    }

    double user0, sys0, user1, sys1;
    cpuTimes(user0, sys0);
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
    cpuTimes(user1, sys1);
    plat::SetClock(nullptr);
    plat::WatchWrites(nullptr);
    if (writesOutside > 0) throw plat::Error("the run wrote outside its scratch folder");
    double floor = timeWritesAlone(options.Data, scratch.Root());
    const double n = options.Seasons;
    std::printf("seasons %d total_ms %.1f ms_per_season %.2f user_ms %.2f sys_ms %.2f floor_ms_per_season %.2f writes %zu\n",
                options.Seasons, ms, ms / n, (user1 - user0) / n, (sys1 - sys0) / n, floor / n, writes.size());
  } catch (const std::exception& e) {
    plat::SetClock(nullptr);
    plat::WatchWrites(nullptr);
    std::fprintf(stderr, "season_bench: %s\n", e.what());
    return 1;
  }
  return 0;
}
