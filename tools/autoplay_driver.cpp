// The player of tools/autoplay: drives the frame and its screens by clicks
// and keys on the virtual clock, and checks the game after every step.
#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <system_error>
#include <vector>

#include "autoplay.h"
#include "club/ereignis.h"
#include "club/training.h"
#include "frame/auswahl.h"
#include "frame/frage.h"
#include "frame/haupt.h"
#include "platform/core/files.h"
#include "platform/core/ini.h"
#include "platform/core/paths.h"
#include "platform/core/posted.h"
#include "platform/core/text.h"
#include "platform/sprites/sprites.h"
#include "platform/ui/application.h"
#include "platform/ui/lists.h"
#include "platform/ui/notebook.h"
#include "platform/ui/testing.h"
#include "state/balance.h"
#include "state/calendar.h"
#include "state/cup.h"
#include "state/global.h"

namespace fs = std::filesystem;

namespace {

// Plays whole seasons on the real forms: it sends clicks and keys to controls, turns the loop by
// hand, and compares game state and files with what each input should have done. TAutoplay hands
// its work to TImpl, which builds a scratch folder, starts the program, plays a new game and then
// repeats training and match until the season is over, with one tour per season. Message boxes are
// collected in boxes, and the next Check turns the first into a TAutoplayFailure. The game lives
// in globals such as Global, Bilanzen and Form_Haupt, which SaveAndLoad replaces, so references to
// them must not be kept across it.
constexpr int kStep = 10;                      // ms of virtual time per turn of the loop
// Bound for RunUntil: 21,600,000 ms are 2,160,000 turns of 10 ms, after which a stuck half is a
// failure and not an endless loop.
constexpr uint64_t kMatchLimit = 6 * 3600000;  // no half lasts this long
constexpr const char* kSection = "MORVANDE";
constexpr int kRenewalDay = 34;  // the contracts that end with the season run on from here

// Text that is no number and a number outside lo..hi, both ends included, get the same message: 4
// for the level gives "--difficulty takes a number of 1..3".
int ToInt(const std::string& flag, const std::string& v, int lo, int hi) {
  int32_t n;
  if (!plat::TryStrToInt(v, n) || n < lo || n > hi)
    throw std::invalid_argument(flag + " takes a number of " + std::to_string(lo) + ".." +
                                std::to_string(hi));
  return n;
}

}  // namespace

TAutoplayOptions ParseAutoplayOptions(int argc, char** argv, const std::string& defaultGameDir) {
  TAutoplayOptions o;
  o.GameDir = defaultGameDir;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--quiet" || a == "--classic") {
      (a == "--quiet" ? o.Quiet : o.Classic) = true;
      continue;
    }
    if (i + 1 >= argc) throw std::invalid_argument(a + " needs a value");
    std::string v = argv[++i];
    if (a == "--seasons")
      o.Seasons = ToInt(a, v, 1, 1000);
    else if (a == "--seed")
      o.Seeded = true, o.Seed = static_cast<uint32_t>(ToInt(a, v, 0, 2147483647));
    else if (a == "--shots")
      o.Shots = v;
    else if (a == "--club")
      o.Club = v;
    else if (a == "--difficulty")
      o.Difficulty = ToInt(a, v, 1, 3);
    else if (a == "--game")
      o.GameDir = v;
    else if (a == "--keep")
      o.Keep = v;
    else
      throw std::invalid_argument("unknown option " + a);
  }
  return o;
}

struct TAutoplay::TImpl {
  // A seeded run starts its virtual clock at the seed as well, so neither the clock nor the random
  // numbers depend on when it is run.
  TImpl(TAutoplay& self, TAutoplayOptions options)
      : self(self), o(std::move(options)), clock(o.Seeded ? o.Seed : RealStart()) {}

  static uint64_t RealStart() {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::system_clock::now().time_since_epoch())
                                     .count());
  }

  TAutoplay& self;
  // Must stay declared before clock: members are initialised in this order, and the clock's start
  // is read from o.
  TAutoplayOptions o;
  uitest::TClockScope clock;
  fs::path root;
  // Texts waiting for the next Check; never emptied, since one entry ends the run. The driver's
  // own complaints from posted work go here too, because a throw there would end in the loop's
  // guard and not reach Run.
  std::vector<std::string> boxes;
  int season = 0;       // of this run, 1-based
  bool toured = false;  // this season's visit of every screen
  bool saveLoadDone = false;
  bool renewed = false;  // this season's contract extensions
  int shots = 0;  // pictures written, in their names' order
  // 0 until Run registers the handler; the destructor goes by that.
  int idle = 0;   // the watch on dialogs nobody answers
  // The modal form seen on the last idle turn. It is only compared, never followed, so it may
  // point to a form that is gone.
  TForm* modal = nullptr;
  // Idle turns in a row with that same form.
  int modalTurns = 0;

  // ---- set-up ------------------------------------------------------------------------

  void MakeGameFolder() {
    fs::path game(o.GameDir);
    // These two are required; ADV and ANIM.INI are copied only where they exist. What the game
    // writes lands in the copies.
    if (!fs::exists(game / "KAVO.INI") || !fs::exists(game / "DAT"))
      throw TAutoplayFailure("no game folder at " + o.GameDir + " (KAVO.INI and DAT/ expected)");
    std::string tmpl = (fs::temp_directory_path() / "autoplay-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable string. root is set only after it
    // succeeds, which leaves RemoveGameFolder nothing to delete after a failure.
    if (!::mkdtemp(tmpl.data())) throw TAutoplayFailure("cannot make a scratch folder");
    root = tmpl;
    fs::copy(game / "DAT", root / "DAT", fs::copy_options::recursive);
    if (fs::exists(game / "ADV")) fs::copy(game / "ADV", root / "ADV", fs::copy_options::recursive);
    fs::copy_file(game / "KAVO.INI", root / "KAVO.INI");
    if (fs::exists(game / "ANIM.INI")) fs::copy_file(game / "ANIM.INI", root / "ANIM.INI");
    // Pictures, sounds and films come from the game folder, as from a CD.
    std::string media = fs::absolute(game).lexically_normal().string();
    // A slash at the end of GameDir survives the normalising, so one is added only where it is
    // missing.
    if (media.back() != '/') media += '/';
    plat::SetAllowedRoots({});
    // This is the scratch copy's file; the game folder's own settings stay as they are.
    plat::TIniFile ini((root / "KAVO.INI").string());
    for (const char* key : {"CD-BIL", "CD-KRA", "CD-FIL"}) ini.WriteString(kSection, key, media);
  }

  void RemoveGameFolder() {
    if (root.empty()) return;
    std::error_code ec;
    if (!o.Keep.empty()) {
      fs::create_directories(o.Keep, ec);
      fs::copy(root / "DAT", o.Keep, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
      if (ec) std::fprintf(stderr, "autoplay: cannot keep the game folder in %s: %s\n", o.Keep.c_str(), ec.message().c_str());
    }
    fs::remove_all(root, ec);
  }

  // The program's start: the game state, the settings and the main frame.
  void StartProgram() {
    Application.SetMainForm(nullptr);
    Application.ResetTerminated();
    CurrentScreen = 0;
    CoverMessage.clear();
    FirstActivationDone = 0;
    if (!Global) Global = new TGlobal;
    Global->Run.SeasonOutcomeShown = false;
    if (!Bilanzen) Bilanzen = new TBilanzen(*Global);
    Global->LoadSettings((root / "KAVO").string());
    auto* frame = new TForm_Haupt(nullptr);
    Application.SetMainForm(frame);
    frame->Show();
    Pump();
    Check("the program's start");
  }

  // Leaves the process ready for another StartProgram. Without a frame the two objects are deleted
  // here, the balance book first because it was built on the game state; if the program never
  // started both are null and nothing happens.
  void EndProgram() {
    if (Form_Haupt) {
      Application.SetMainForm(nullptr);
      Form_Haupt->Free();  // with the game state and the balance book
    } else {
      delete Bilanzen;
      Bilanzen = nullptr;
      delete Global;
      Global = nullptr;
    }
    // Forms released but not yet freed go now, while nothing runs that could still use them.
    Application.FreeReleased();
    Application.ResetTerminated();
  }

  // ---- the loop ------------------------------------------------------------------------

  void Pump() {
    // Works off what is pending without moving the clock; only Turn lets time pass.
    Application.ProcessMessages();
    Application.FreeReleased();
  }
  // One turn: time moves first, so that the messages processed after it see the timers that came
  // due, then the sprites step, and released forms go last.
  void Turn() {
    clock.Clock().Advance(kStep);
    Application.ProcessMessages();
    plat::StepSpriteSurfaces();
    Application.FreeReleased();
  }
  // The condition is tested before each turn and once after the last, so one met on the final turn
  // still counts. With ms = 20 that is two turns and up to three tests; if it holds at the start,
  // no time passes.
  bool RunUntil(const std::function<bool()>& done, uint64_t ms) {
    for (uint64_t t = 0; t < ms; t += kStep) {
      if (done()) return true;
      Turn();
    }
    return done();
  }

  // Input as the window delivers it: an error leaving a handler goes to
  // the loop's message box.
  void Input(const std::function<void()>& fn) { Application.Guard(fn); }

  // A game saved at this point must load again: every field within the
  // loader's ranges.
  void LoadsAgain(const char* when) {
    const std::string why = CheckSavedPart(G());
    if (!why.empty()) Fail("a save " + std::string(when) + " would not load: " + why);
  }

  // Puts the place before the reason, as in "season 1 day 5: no half time"; the day is left out
  // while there is no game state. As it never returns, functions with a result may end in it.
  [[noreturn]] void Fail(const std::string& why) {
    TGlobal* g = Global;
    std::string where = "season " + std::to_string(season);
    if (g) where += " day " + std::to_string(static_cast<int>(g->MatchDay));
    throw TAutoplayFailure(where + ": " + why);
  }
  // A message box since the last check is a failure.
  void Check(const std::string& step) {
    // Boxes come before the frame: if the frame closed after a message, the message is the reason
    // reported.
    if (!boxes.empty()) Fail("message box during " + step + ": \"" + boxes.front() + "\"");
    if (!Form_Haupt) Fail("the main frame closed during " + step);
  }

  // Fetched anew on each use, because the frame is destroyed and made again in SaveAndLoad.
  TForm_Haupt& Frame() {
    if (!Form_Haupt) Fail("the main frame is gone");
    return *Form_Haupt;
  }
  // Only for use between StartProgram and EndProgram, while Global is set.
  TGlobal& G() { return *Global; }

  // A control takes input only while it and every parent are enabled.
  static bool Usable(const TControl& c) {
    for (const TControl* p = &c; p; p = p->Parent())
      if (!p->Enabled()) return false;
    return true;
  }

  // Refuses what a player could not click, then delivers the click, lets the loop settle and looks
  // for boxes. c is not touched after the click, as its form may be gone by then: START closes the
  // screen its button is on.
  void Click(TControl& c, const std::string& step) {
    if (!c.Showing()) Fail(step + ": " + c.Name + " is not on screen");
    if (!Usable(c)) Fail(step + ": " + c.Name + " is disabled");
    Application.PaintSurface();
    Input([&] { uitest::Click(c); });
    Pump();
    Check(step);
  }
  // Clicks the middle of the tab, so Left 40 and Right 100 give x = 70, and takes the picture only
  // once the notebook reports the page as open.
  void ClickTab(TTabbedNotebook& nb, int page, const std::string& step) {
    TRect r = nb.TabRect(page);
    Application.PaintSurface();
    Input([&] { uitest::Click(nb, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2); });
    Pump();
    Check(step);
    if (nb.PageIndex() != page) Fail(step + ": tab " + std::to_string(page) + " did not open");
    Shot(step);
  }
  // A control that is not found ends the run with the form's and the control's name, so callers
  // use the result without a test.
  template <class T>
  T& Part(TForm& form, const std::string& name) {
    T* c = form.template Find<T>(name);
    if (!c) Fail(form.Name + " has no " + name);
    return *c;
  }

  // The next question is answered by its OK button, as a player does.
  void AnswerNextQuestion(bool yes) {
    // Call this before the click that raises the question: that click does not return until the
    // dialog is answered, and the dialog's own loop runs this notice. If no question is open by
    // then, the next Check fails.
    plat::PostToLoop([this, yes] {
      if (!Form_Frage) {
        boxes.push_back("a question was expected and none came");
        return;
      }
      Input([&] { uitest::Click(yes ? *Form_Frage->SBOK : *Form_Frage->SBCancel); });
    });
  }

  // A negative day means the current one. After a match the calendar has already moved on, so
  // MatchDay passes the day it played.
  void Shot(const std::string& screen, int day = -1) {
    if (day < 0) day = Global ? static_cast<int>(G().MatchDay) : 0;
    if (o.Shots.empty()) return;
    std::error_code ec;
    // An error here is not looked at; a folder that cannot be used shows when the picture is
    // saved.
    fs::create_directories(o.Shots, ec);
    char name[160];
    std::string s = screen;
    // "desk bets" as the 12th picture, on day 3 of season 1, becomes s01_d03_0012_desk-bets.png.
    // The cast is needed because isalnum is undefined for negative char values.
    for (char& c : s)
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '-';
    std::snprintf(name, sizeof name, "s%02d_d%02d_%04d_%s.png", season, day, ++shots, s.c_str());
    TBitmap b = uitest::RenderSurface();
    if (!b.SaveToPng((fs::path(o.Shots) / name).string()))
      Fail("cannot write the picture " + std::string(name));
  }

  void Step(TAutoplayStep::TKind kind, const std::string& what, int day = -1) {
    if (!self.OnStep) return;
    TAutoplayStep s;
    s.Kind = kind;
    s.Season = season;
    // Same rule as in Shot: a negative day stands for the current one, and 0 when there is no game
    // state.
    s.Day = day >= 0 ? day : Global ? static_cast<int>(G().MatchDay) : 0;
    s.What = what;
    self.OnStep(s);
  }
  void Say(const std::string& line) {
    if (self.Print) self.Print(line);
  }

  // Opens a screen by its button in the column; it must be the open one then.
  TForm& Open(int number, TSpeedButton3D* button, const std::string& name) {
    Click(*button, "opening " + name);
    TForm* f = Frame().ScreenForm(number);
    // The form must exist, be the current screen and be showing; a form left over from an earlier
    // visit does not pass.
    if (!f || CurrentScreen != number || !f->Showing()) Fail("the " + name + " screen did not open");
    Shot(name);
    Step(TAutoplayStep::Screen, name);
    return *f;
  }

  // What a season's start writes: its folder, the empty memo and the lists
  // of the day before the first match (season tickets and the money brought in).
  void CheckSeasonStart() {
    TGlobal& g = G();
    // The file names carry the current match day, so the check works only before the first match
    // moves the calendar on.
    const std::string day = std::to_string(static_cast<int>(g.MatchDay));
    for (const std::string& f :
         {g.YearPath("EVENTS.DAT"), Bilanzen->EarningsPath(day), Bilanzen->CostsPath(day)})
      if (!plat::FileExists(f)) Fail("the season's start did not write " + f);
  }

  // ---- a new game ----------------------------------------------------------------------

  void NewGame() {
    TForm_Auswahl* s = Form_Auswahl;
    if (!s || CurrentScreen != scAuswahl) Fail("the new-game screen did not open");
    Shot("new-game");
    // The click puts the focus in the field, so that the typed name goes there.
    Click(*s->ED_Trainer, "the coach's name");
    Input([&] { uitest::Type(o.Coach); });
    if (!o.Club.empty()) {
      // Steps on until the name matches, the button is disabled or 40 clicks are made. As the loop
      // can end in these three ways, the name is compared again after it.
      for (int i = 0; i < 40 && plat::UpperCase(s->ED_Verein->Text()) != plat::UpperCase(o.Club); ++i) {
        if (!s->BB_Vnext->Enabled()) break;
        Click(*s->BB_Vnext, "choosing the club");
      }
      if (plat::UpperCase(s->ED_Verein->Text()) != plat::UpperCase(o.Club))
        Fail("the new-game screen offers no club named " + o.Club);
    }
    if (o.Difficulty) {
      // The first loop raises the level, the second lowers it, and at most one of them clicks:
      // from 1 to 3 takes two clicks up and none down. The level is read from the game state,
      // which the buttons change.
      for (int i = 0; i < 3 && G().Difficulty < o.Difficulty && s->BB_Mnext->Enabled(); ++i)
        Click(*s->BB_Mnext, "raising the level");
      for (int i = 0; i < 3 && G().Difficulty > o.Difficulty && s->BB_Mprev->Enabled(); ++i)
        Click(*s->BB_Mprev, "lowering the level");
      if (G().Difficulty != o.Difficulty)
        Fail("the new-game screen does not offer level " + std::to_string(o.Difficulty));
    }
    // Copied before START, because the form behind s is gone afterwards.
    const std::string club = s->ED_Verein->Text();
    Click(*s->ST, "START");
    TGlobal& g = G();
    if (Form_Auswahl) Fail("START left the new-game screen open");
    if (CurrentScreen != scSchreibtisch) Fail("START did not open the desk");
    if (g.ClubName.str() != club) Fail("START took the club " + g.ClubName.str() + ", not " + club);
    if (g.CoachName.str() != o.Coach) Fail("START took the coach " + g.CoachName.str());
    if (g.MatchDayIndex != 0) Fail("a new game does not start on the calendar's first line");
    CheckSeasonStart();
    Say("new game: coach " + g.CoachName.str() + ", club " + g.ClubName.str() + ", level " +
        std::to_string(g.Difficulty) + ", cash " + plat::FormatNumber(g.Cash));
    Step(TAutoplayStep::NewGame, club);
  }

  // ---- the screens once per season ------------------------------------------------------

  void Tour() {
    // Training and match are not opened here, since each match day does that; Train gets the tour
    // flag for its extra pages.
    toured = true;
    TForm_Haupt& f = Frame();
    Overview(Open(scMain, f.SB_Main, "overview"));
    Desk(Open(scSchreibtisch, f.SB_Schreibtisch, "desk"));
    Stadium(Open(scStadion, f.SB_Stadion, "stadium"));
    Events(Open(scEreignis, f.SB_Ereignis, "events"));
    Options(Open(scConfig, f.SB_Config, "options"));
    Open(scInfo, f.SB_Info, "credits");
    Open(scSchreibtisch, f.SB_Schreibtisch, "desk");
  }

  // The sensible player's round before every league match: staff, stock
  // for a home match, sponsors and the transfer market.
  void Manage() {
    TForm_Haupt& f = Frame();
    TForm& d = Open(scSchreibtisch, f.SB_Schreibtisch, "desk");
    ClickTab(Part<TTabbedNotebook>(d, "TS"), 1, "desk personnel");
    Staff(d);
    Stadium(Open(scStadion, f.SB_Stadion, "stadium"), false);
    Events(Open(scEreignis, f.SB_Ereignis, "events"));
  }

  // The week before a match: the line-up and the ten units, as the training
  // screen offers them; on the tour also its other pages.
  void Train(bool tour) {
    if (!FindScreen(scTraining)) return;
    TForm& t = Open(scTraining, Frame().SB_Training, "training");
    auto* f = dynamic_cast<TForm_Training*>(&t);
    if (!f) Fail("the training screen is not the training form");
    TGlobal& g = G();
    if (o.Classic) {
      ClassicLineup(*f);
      if (g.Cup.CupDay == 0 && g.MatchDay >= kRenewalDay && !renewed) Renew(*f, AllEnding());
      // The attacking style: more power, more fouls.
      for (int k = 0; k < 2 && g.PlayStyle < 3; ++k) Click(*f->SSR, "the play style");
    } else {
      BestLineup(*f);
      if (g.Cup.CupDay == 0 && g.MatchDay >= 38 && !renewed) Renew(*f, ToRenew());
      // Fair play: the rough styles' power costs skills every week, and cards.
      for (int k = 0; k < 2 && g.PlayStyle > 1; ++k) Click(*f->SSL, "the play style");
    }
    if (g.PlayerCount < 8) {
      Say("only " + std::to_string(static_cast<int>(g.PlayerCount)) + " players can be lined up");
      return;
    }
    ClickTab(*f->TT, 1, "training units");
    const char* up[3] = {"SB_ErholungR", "SB_TechnikR", "SB_KonditionR"};
    std::array<int, 3> plan = o.Classic ? std::array<int, 3>{3, 4, 3} : UnitPlan();
    for (int kind = 0; kind < 3; ++kind)
      for (int k = 0; k < plan[kind] && g.FreeUnits > 0; ++k)
        Click(Part<TControl>(t, up[kind]), "a training unit");
    if (g.FreeUnits != 0 || g.UnitsRecovery + g.UnitsTechnique + g.UnitsCondition != 10)
      Fail("the ten units of the week were not all given");
    // The practice match when one is offered today (the sensible player only
    // while it costs the eleven nothing: technique and condition at their caps,
    // which the week's training restores).
    if (f->SB_Freund->Showing() && Usable(*f->SB_Freund) && PracticeMatchOffered(g) &&
        (o.Classic || (Saturated(1) && Saturated(2)))) {
      int32_t cash = g.Cash;
      Click(*f->SB_Freund, "the practice match");
      if (g.Cash <= cash) Fail("the practice match brought nothing");
      Say("practice match for " + plat::FormatNumber(g.Cash - cash));
    }
    Shot("training-plan");
    if (tour) {
      ClickTab(*f->TT, 2, "training statistics");
      ClickTab(*f->TT, 3, "training photo");
    }
  }

  // The line-up filled to eleven in the screen's order.
  void ClassicLineup(TForm_Training& f) {
    TGlobal& g = G();
    auto choosable = [&](int tag) {
      TButtonControl* b = f.Selectors[static_cast<size_t>(tag)];
      return b && b->Showing() && b->Enabled() && !b->Caption().empty();
    };
    bool keeper = false;
    for (int tag = 1; tag <= 3; ++tag) keeper = keeper || (choosable(tag) && f.Selectors[tag]->Checked());
    for (int tag = 1; tag <= 3 && !keeper && g.PlayerCount < 11; ++tag)
      if (choosable(tag)) {
        Click(*f.Selectors[tag], "choosing the keeper");
        keeper = true;
      }
    for (int tag = 4; tag <= 18 && g.PlayerCount < 11; ++tag)
      if (choosable(tag) && !f.Selectors[tag]->Checked()) Click(*f.Selectors[tag], "lining up a player");
  }

  // What a player adds to the team's strength (4 motivation, 3 technique, 3 condition).
  static int Weight(const TGlobal& g, int i) {
    const TPlayerStatus& s = g.PlayerStats[i];
    return 4 * s.Motivation + 3 * s.Technique + 3 * s.Condition;
  }
  static int PositionIndex(char p) {
    switch (p) {
      case 'T': return 0;
      case 'V': return 1;
      case 'M': return 2;
      case 'S': return 3;
      default: return -1;
    }
  }
  // The formation bonus of a line-up of k keepers, d defenders, m midfielders, a attackers.
  static int FormationBonus(int k, int d, int m, int a) {
    int b = k == 0 ? -4 : 0;
    if (d <= 2) b = -2;
    else if (d == 3) b = -1;
    else if (d <= 5) b = 0;
    b += m <= 1 ? -3 : m == 2 ? -2 : m <= 4 ? -1 : 0;
    b += a == 0 ? -3 : a == 1 ? -2 : a == 2 ? 0 : a <= 5 ? 2 : 0;
    return b * 5;
  }

  // The best keeper and the formation that gives the most power (strength
  // plus formation bonus) from the players who can play, by their skills.
  void BestLineup(TForm_Training& f) {
    TGlobal& g = G();
    struct TChoice {
      int tag, weight;
    };
    std::vector<TChoice> by[4];
    for (int tag = 1; tag <= 18; ++tag) {
      TButtonControl* b = f.Selectors[static_cast<size_t>(tag)];
      if (!b || !b->Showing() || !b->Enabled() || b->Caption().empty()) continue;
      int p = g.PlayerIndexByName(b->Caption());
      int k = p > 0 ? PositionIndex(g.Players[p].Position) : -1;
      if (k < 0 || (k == 0) != (tag <= 3)) continue;
      by[k].push_back({tag, Weight(g, p)});
    }
    for (auto& list : by)
      std::stable_sort(list.begin(), list.end(),
                       [](const TChoice& a, const TChoice& b) { return a.weight > b.weight; });
    auto top = [&](int k, int n) {
      int sum = 0;
      for (int i = 0; i < n; ++i) sum += by[k][static_cast<size_t>(i)].weight;
      return sum;
    };
    const int keepers = by[0].empty() ? 0 : 1;
    const int field = std::min<int>(10, static_cast<int>(by[1].size() + by[2].size() + by[3].size()));
    int bestD = 0, bestM = 0, bestA = 0;
    double best = -1e9;
    for (int d = 0; d <= static_cast<int>(by[1].size()); ++d)
      for (int m = 0; m <= static_cast<int>(by[2].size()); ++m) {
        int a = field - d - m;
        if (a < 0 || a > static_cast<int>(by[3].size())) continue;
        double power =
            (top(0, keepers) + top(1, d) + top(2, m) + top(3, a)) / 110.0 + FormationBonus(keepers, d, m, a);
        if (power > best) best = power, bestD = d, bestM = m, bestA = a;
      }
    std::vector<bool> want(19, false);
    if (keepers) want[static_cast<size_t>(by[0][0].tag)] = true;
    const int counts[4] = {keepers, bestD, bestM, bestA};
    for (int k = 1; k < 4; ++k)
      for (int i = 0; i < counts[k]; ++i) want[static_cast<size_t>(by[k][static_cast<size_t>(i)].tag)] = true;
    for (int tag = 4; tag <= 18; ++tag) {
      TButtonControl* b = f.Selectors[static_cast<size_t>(tag)];
      if (b && b->Checked() && !want[static_cast<size_t>(tag)] && Usable(*b))
        Click(*b, "leaving a player out");
    }
    if (keepers && !f.Selectors[static_cast<size_t>(by[0][0].tag)]->Checked())
      Click(*f.Selectors[static_cast<size_t>(by[0][0].tag)], "choosing the keeper");
    for (int tag = 4; tag <= 18; ++tag) {
      TButtonControl* b = f.Selectors[static_cast<size_t>(tag)];
      if (want[static_cast<size_t>(tag)] && !b->Checked()) Click(*b, "lining up a player");
    }
  }

  // Whether every line-up player's skill of a kind (0 motivation, 1
  // technique, 2 condition) is at the cap of his class.
  bool Saturated(int kind) {
    TGlobal& g = G();
    for (int i = 1; i <= 106; ++i) {
      if (!g.Players[i].InSquad || !g.Players[i].InLineup) continue;
      const TPlayerStatus& s = g.PlayerStats[i];
      int v = kind == 0 ? s.Motivation : kind == 1 ? s.Technique : s.Condition;
      if (v < g.SkillForClass(g.Players[i].QualityClass)) return false;
    }
    return true;
  }

  // Units (recovery, technique, condition) that raise every value that can
  // still rise: 4, 3, 3 give +2 each; a value at its cap gets the two units
  // that keep it (0), its rise goes to the others.
  std::array<int, 3> UnitPlan() {
    const bool m = Saturated(0), t = Saturated(1), c = Saturated(2);
    if (m && !t && !c) return {2, 5, 3};
    if (m && t && !c) return {2, 2, 6};
    if (m && !t && c) return {2, 6, 2};
    if (!m && t && c) return {6, 2, 2};
    if (!m && t && !c) return {4, 2, 4};
    if (!m && !t && c) return {4, 4, 2};
    return {4, 3, 3};
  }

  // Every squad player whose contract ends with the season.
  std::vector<int> AllEnding() {
    TGlobal& g = G();
    std::vector<int> players;
    const int seasonEnd = 38 * g.Season + 38;
    for (int i = 1; i <= 106; ++i)
      if (g.Players[i].InSquad && g.PlayerStats[i].ContractEnd <= seasonEnd && !g.PlayerStats[i].CareerEnding)
        players.push_back(i);
    return players;
  }

  // The contracts worth a year more: the best keeper and the best of a
  // 4-3-3 first (eleven under contract keep the job), a cheaper one of the
  // same position instead while they would take the cash below -1,500,000
  // (the least fitness lost for the money saved), then a reserve for each
  // part of the team while the cash stays above nought.
  std::vector<int> ToRenew() {
    TGlobal& g = G();
    const int seasonEnd = 38 * g.Season + 38;
    int kept[4] = {};
    std::vector<int> chosen[4], rest[4];
    for (int i = 1; i <= 106; ++i) {
      if (!g.Players[i].InSquad) continue;
      int k = PositionIndex(g.Players[i].Position);
      if (k < 0) continue;
      if (g.PlayerStats[i].ContractEnd > seasonEnd) ++kept[k];
      else if (!g.PlayerStats[i].CareerEnding) rest[k].push_back(i);
    }
    std::map<int, int64_t> price;
    for (auto& list : rest) {
      std::stable_sort(list.begin(), list.end(), [&](int a, int b) { return Weight(g, a) > Weight(g, b); });
      for (int p : list) price[p] = ContractExtensionCost(g, p, 1);
    }
    const int need[4] = {1, 4, 3, 3}, reserve[4] = {2, 5, 4, 4};
    int64_t cost = 0;
    for (int k = 0; k < 4; ++k)
      while (kept[k] < need[k] && !rest[k].empty()) {
        chosen[k].push_back(rest[k].front());
        cost += price[rest[k].front()];
        rest[k].erase(rest[k].begin());
        ++kept[k];
      }
    while (g.Cash - cost < -1500000) {
      int bestK = -1;
      size_t bestIn = 0, bestOut = 0;
      double bestRate = 0;
      for (int k = 0; k < 4; ++k)
        for (size_t i = 0; i < chosen[k].size(); ++i)
          for (size_t j = 0; j < rest[k].size(); ++j) {
            int in = chosen[k][i], out = rest[k][j];
            int64_t saved = price[in] - price[out];
            if (saved <= 0) continue;
            double rate = static_cast<double>(saved) / (1 + std::max(0, Weight(g, in) - Weight(g, out)));
            if (rate > bestRate) bestRate = rate, bestK = k, bestIn = i, bestOut = j;
          }
      if (bestK < 0) break;
      auto& in = chosen[bestK][bestIn];
      auto& out = rest[bestK][bestOut];
      cost -= price[in] - price[out];
      std::swap(in, out);
      std::stable_sort(rest[bestK].begin(), rest[bestK].end(),
                       [&](int a, int b) { return Weight(g, a) > Weight(g, b); });
    }
    for (int round = 0; round < 2; ++round)
      for (int k = 0; k < 4; ++k) {
        if (kept[k] >= reserve[k] || rest[k].empty()) continue;
        int p = rest[k].front();
        if (g.Cash - cost - price[p] < 0) continue;
        rest[k].erase(rest[k].begin());
        ++kept[k];
        chosen[k].push_back(p);
        cost += price[p];
      }
    std::vector<int> all;
    for (const auto& list : chosen) all.insert(all.end(), list.begin(), list.end());
    return all;
  }

  // Late in the season the chosen contracts that end with it run on a year,
  // by the menu on the player's picture (the classic player only while the
  // cash lasts).
  void Renew(TForm_Training& f, const std::vector<int>& players) {
    renewed = true;
    TGlobal& g = G();
    const int seasonEnd = 38 * g.Season + 38;
    int extended = 0;
    for (int tag = 1; tag <= 18; ++tag) {
      TImage* picture = f.SlotPictures[static_cast<size_t>(tag)];
      const int player = picture ? picture->Tag : 0;
      if (player < 1 || player > 106 || !g.Players[player].InSquad) continue;
      if (g.PlayerStats[player].ContractEnd > seasonEnd || g.PlayerStats[player].CareerEnding) continue;
      if (std::find(players.begin(), players.end(), player) == players.end()) continue;
      if (!picture->Showing() || !Usable(*picture)) continue;
      Application.PaintSurface();
      Input([&] {
        uitest::Press(*picture, uitest::kMiddle, uitest::kMiddle, mbRight);
        uitest::Release(*picture, uitest::kMiddle, uitest::kMiddle, mbRight);
      });
      Check("the contract menu");
      if (!f.PM_Vertrag->IsOpen()) Fail("the contract menu did not open on " + g.Players[player].Name.str());
      auto clickItem = [&](const TMenuItem* item) {
        TRect r = f.PM_Vertrag->ItemRect(item);
        if (r.Right <= r.Left) return false;
        Input([&] {
          Application.MouseDownAt((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2, mbLeft, 0, 1);
          Application.MouseUpAt((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2, mbLeft, 0);
        });
        Pump();
        return true;
      };
      // The extension's item opens the offers; "+1 Year" takes one.
      const int before = g.PlayerStats[player].ContractEnd;
      if ((o.Classic && g.Cash < 2000000) || !clickItem(f.Vertragverlngern1) || !clickItem(f.PM_J1)) {
        if (f.PM_Vertrag->IsOpen()) f.PM_Vertrag->CloseUp();
        continue;
      }
      Check("a contract extension");
      if (g.PlayerStats[player].ContractEnd != before + 38)
        Fail("the contract of " + g.Players[player].Name.str() + " did not run on a year");
      ++extended;
    }
    if (extended) Say(std::to_string(extended) + " contracts extended by a year");
  }

  void Overview(TForm& s) {
    // First and last pages, a step each way and back to the current day;
    // buttons at the end of their range are disabled and left alone.
    int turned = 0;
    for (const char* b : {"BF", "BN", "BL", "BP", "su"}) {
      auto& button = Part<TControl>(s, b);
      if (!button.Enabled()) continue;
      Click(button, std::string("overview ") + b);
      ++turned;
      Shot(std::string("overview-") + b);
    }
    // Which of the five are enabled depends on the page shown, but at least two must have taken a
    // click.
    if (turned < 2) Fail("the overview turns no page");
  }

  void Desk(TForm& s) {
    TGlobal& g = G();
    auto& ts = Part<TTabbedNotebook>(s, "TS");
    ClickTab(ts, 1, "desk personnel");
    Staff(s);
    ClickTab(ts, 2, "desk season accounts");
    ClickTab(ts, 3, "desk weekly accounts");
    if (g.EntryKind == kEntryLeague && g.MatchDay < 38) {
      ClickTab(ts, 4, "desk bets");
      auto& stake = Part<TControl>(s, "ME");
      auto& ok = Part<TControl>(s, "SOK");
      // The sensible player does not bet: the quote does not pay for the losses.
      if (ok.Showing() && !g.BetPlaced && o.Classic) {
        int32_t amount = std::clamp<int32_t>(g.Cash / 100, 1, 99999);
        int32_t cash = g.Cash;
        Click(stake, "the stake");
        Input([&] { uitest::Type(std::to_string(amount)); });
        Input([&] { uitest::Key(VK_RETURN); });
        Pump();
        Check("placing a bet");
        if (!g.BetPlaced || g.Stake != amount || g.Cash != cash - amount)
          Fail("the bet of " + std::to_string(amount) + " was not placed");
        Say("bet " + plat::FormatNumber(amount) + " on the next match");
      }
    }
    ClickTab(ts, 5, "desk memo");
  }

  // The stand, the fan shop and the turnstiles get their staff where the
  // stadium has room for them (without ticket staff nobody comes in). The
  // classic player adds the first free slots up to two; the sensible one
  // takes the two dearest at the stand and the shop (more customers) and at
  // the turnstiles the pair that brings the most extra spectators (wages 250,
  // 750, 1,500: 750 + 1,500 brings 4,500, all three nobody).
  void Staff(TForm& s) {
    TGlobal& g = G();
    auto& tp = Part<TTabbedNotebook>(s, "TP");
    const char* stems[3] = {"SB_PB", "SB_FA", "SB_TI"};
    Arr<TStaffSlot, 1, 3>* slots[3] = {&g.FriesStaff, &g.FanShopStaff, &g.TicketStaff};
    for (int kind = 0; kind < 3; ++kind) {
      ClickTab(tp, kind, "desk staff page " + std::to_string(kind));
      bool room[4] = {};
      for (int n = 1; n <= 3; ++n) room[n] = Part<TControl>(s, stems[kind] + std::to_string(n)).Showing();
      int want = 0;  // slots as bits 1, 2, 4
      if (o.Classic) {
        int hired = 0;
        for (int n = 1; n <= 3; ++n)
          if ((*slots[kind])[n].Hired) want |= 1 << (n - 1), ++hired;
        for (int n = 1; n <= 3 && hired < 2; ++n)
          if (!(*slots[kind])[n].Hired && room[n]) want |= 1 << (n - 1), ++hired;
      } else {
        const int order[2][6] = {{6, 5, 3, 4, 2, 1}, {6, 5, 4, 3, 2, 1}};  // best first
        for (int set : order[kind == 2 ? 1 : 0]) {
          bool ok = true;
          for (int n = 1; n <= 3; ++n) ok = ok && (!(set & (1 << (n - 1))) || room[n]);
          if (ok) {
            want = set;
            break;
          }
        }
      }
      for (int pass = 0; pass < 2; ++pass)  // dismissals first: a stand has at most two
        for (int n = 1; n <= 3; ++n) {
          bool wanted = want & (1 << (n - 1));
          bool hired = (*slots[kind])[n].Hired != 0;
          if (hired == wanted || (pass == 0) != hired || !room[n]) continue;
          auto& b = Part<TControl>(s, stems[kind] + std::to_string(n));
          Click(b, std::string(wanted ? "hiring " : "dismissing ") + b.Name);
          if (((*slots[kind])[n].Hired != 0) != wanted) Fail(b.Name + (wanted ? " hired nobody" : " stayed"));
          Say(std::string(wanted ? "hired " : "dismissed ") + b.Name);
        }
    }
  }

  void Stadium(TForm& s, bool pages = true) {
    auto& tn = Part<TTabbedNotebook>(s, "TN_Stadion");
    if (pages)
      for (int page : {1, 2, 3, 6, 7}) ClickTab(tn, page, "stadium page " + std::to_string(page));
    if (o.Classic) ClassicStock(s);
    else Stock(s);
    ClickTab(tn, 0, "stadium building");
  }

  // Stock for the fish and chips stand and the fan shop, at their prices.
  void ClassicStock(TForm& s) {
    TGlobal& g = G();
    auto& tn = Part<TTabbedNotebook>(s, "TN_Stadion");
    struct Shop {
      int page;
      const char* edit;
      const char* prices;
    } shops[] = {{4, "EP", "LB_PPreis"}, {5, "EF", "LB_Preis"}};
    for (const Shop& shop : shops) {
      ClickTab(tn, shop.page, std::string("stadium shop ") + shop.edit);
      auto& prices = Part<TListBox>(s, shop.prices);
      if (prices.Items.Count() < 11) Fail(std::string(shop.prices) + " shows no price list");
      if (g.Cash < 20000) continue;
      Buy(s, shop.edit, 2000);
    }
  }

  void Buy(TForm& s, const char* edit, int32_t sum) {
    TGlobal& g = G();
    int32_t cash = g.Cash;
    Click(Part<TControl>(s, edit), "the shop's sum");
    Input([&] { uitest::Type(std::to_string(sum)); });
    Input([&] { uitest::Key(VK_RETURN); });
    Pump();
    Check("buying stock");
    if (g.Cash >= cash) Fail(std::string("buying stock in ") + edit + " cost nothing");
    Say(std::string(edit[1] == 'P' ? "stand" : "fan shop") + " stock for " +
        plat::FormatNumber(cash - g.Cash));
  }

  // Before a home match, stock for a full ground: the shop sells up to
  // ((32,000 - 9,000 + staff wages) / 2 / 100) x (squad classes / 2 + 80)
  // pieces, the stand one piece to each of up to 38,000 customers, each draw
  // on one of ten articles; a piece costs 25 in the shop and 2.5 at the stand.
  void Stock(TForm& s) {
    TGlobal& g = G();
    auto& tn = Part<TTabbedNotebook>(s, "TN_Stadion");
    TFixture next;
    if (g.Cup.CupDay != 0 || !g.FindFixture(next) || next.Home.str() != g.ClubName.str()) return;
    int32_t shopWages = 0, classes = 0;
    for (int n = 1; n <= 3; ++n)
      shopWages += g.FanShopStaff[n].Hired ? static_cast<int32_t>(g.FanShopStaff[n].Wage) : 0;
    for (int i = 1; i <= 106; ++i)
      classes += g.Players[i].InSquad ? static_cast<int32_t>(g.Players[i].QualityClass) : 0;
    struct Shop {
      int page;
      const char* edit;
      int32_t draws, costPer10;  // sales of a full ground; cost of one piece of every article
      Arr<TArticle, 1, 10>* articles;
    } shops[] = {{4, "EP", 38000, 25, &g.FoodItems},
                 {5, "EF", shopWages ? (32000 - 9000 + shopWages) / 2 / 100 * (classes / 2 + 80) : 0, 250,
                  &g.FanArticles}};
    for (const Shop& shop : shops) {
      ClickTab(tn, shop.page, std::string("stadium shop ") + shop.edit);
      int lowest = 1 << 30;
      for (int i = 1; i <= 10; ++i) lowest = std::min<int>(lowest, (*shop.articles)[i].Stock);
      const int target = shop.draws / 10 * 6 / 5;
      if (lowest >= target) continue;
      int32_t sum = (target - lowest) * shop.costPer10;
      sum = std::min<int32_t>(sum, std::max<int32_t>(0, g.Cash + 1000000));
      if (sum >= 1000) Buy(s, shop.edit, sum);
    }
  }

  void Events(TForm& s) {
    TGlobal& g = G();
    auto& tn = Part<TTabbedNotebook>(s, "TN_Ereignis");
    // The shirt sponsor's offer, signed.
    ClickTab(tn, 0, "events shirt");
    auto& shirt = Part<TControl>(s, "P_Trikot");
    if (shirt.Showing()) {
      Click(shirt, "the shirt offers");
      auto& yes = Part<TControl>(s, "BB_Tyes");
      if (yes.Showing() && yes.Enabled() && !shirt.Visible()) {
        int32_t cash = g.Cash;
        Click(yes, "signing the shirt sponsor");
        if (g.Cash <= cash) Fail("the shirt sponsor paid nothing");
        Say("shirt sponsor for " + plat::FormatNumber(g.Cash - cash));
      }
    }
    // Board offers: one for the classic player, every one offered for the sensible one.
    ClickTab(tn, 1, "events boards");
    auto& boards = Part<TControl>(s, "P_BandenDeckblatt");
    if (boards.Showing()) {
      Click(boards, "the board offers");
      auto& yes = Part<TControl>(s, "BB_Byes");
      for (int k = 0; k < (o.Classic ? 1 : 8) && yes.Showing() && yes.Enabled() && !boards.Visible(); ++k) {
        int32_t cash = g.Cash;
        Click(yes, "signing a board sponsor");
        if (g.Cash <= cash) Fail("the board sponsor paid nothing");
        Say("board sponsor for " + plat::FormatNumber(g.Cash - cash));
      }
    }
    // A transfer: a player bought when one is offered, else one sold.
    ClickTab(tn, 2, "events transfers");
    if (o.Classic) Transfer(s);
    else Market(s);
  }

  // ---- the transfer market ---------------------------------------------------------------

  // A 4-3-3 with its keeper: the players each part of the team needs, and the
  // most a squad may hold of each.
  static constexpr int kNeed[4] = {1, 4, 3, 3};
  static constexpr int kQuota[4] = {3, 5, 5, 5};
  static constexpr const char* kLetters = "TVMS";

  // The squad by position, best first (of equals the cheaper first).
  std::array<std::vector<int>, 4> SquadByPosition() {
    TGlobal& g = G();
    std::array<std::vector<int>, 4> by;
    for (int i = 1; i <= 106; ++i) {
      int k = g.Players[i].InSquad ? PositionIndex(g.Players[i].Position) : -1;
      if (k >= 0) by[static_cast<size_t>(k)].push_back(i);
    }
    for (auto& list : by)
      std::stable_sort(list.begin(), list.end(), [&](int a, int b) {
        int wa = Weight(g, a), wb = Weight(g, b);
        return wa != wb ? wa > wb : g.PlayerStats[a].Value < g.PlayerStats[b].Value;
      });
    return by;
  }

  // A row of a transfer list chosen by the keyboard, as a player moves through it.
  void SelectRow(TStringGrid& grid, int row, const std::string& step) {
    Input([&] { uitest::Key(VK_HOME); });
    for (int k = 0; k < 120 && grid.Row() < row; ++k) Input([&] { uitest::Key(VK_DOWN); });
    Pump();
    Check(step);
    if (grid.Row() != row) Fail(step + ": row " + std::to_string(row) + " cannot be chosen");
  }
  static int RowOf(const TStringGrid& grid, const std::string& name) {
    for (int r = 1; r < grid.RowCount(); ++r)
      if (grid.Cell(0, r) == name) return r;
    return -1;
  }

  // Sells a player from the sell list; false when the list does not open.
  bool Sell(TForm& s, int player) {
    TGlobal& g = G();
    auto& cover = Part<TControl>(s, "P_Verkauf");
    auto& grid = Part<TStringGrid>(s, "SG_VerkaufSpieler");
    auto& sell = Part<TControl>(s, "BB_Verkaufen");
    if (!cover.Showing() || g.TransfersToday >= 2 || g.TransferPanelsOpened >= 3) return false;
    Click(cover, "the players for sale");
    const std::string name = g.Players[player].Name.str();
    int row = RowOf(grid, name);
    if (row < 0) return false;
    SelectRow(grid, row, "choosing " + name + " to sell");
    const int32_t cash = g.Cash;
    Click(sell, "selling " + name);
    if (g.Players[player].InSquad) Fail("the sale kept " + name);
    Say("sold " + name + " for " + plat::FormatNumber(g.Cash - cash));
    return true;
  }

  // The best offer of the open buy list: a free player clearly fitter than
  // one of his position's places in the eleven and at no higher wage than
  // the dearest such player (a much fitter one at a modest wage, any wage
  // when that part of the team is short, now or for the next season; a
  // reserve where there is none while the cash is ample), with a fee the
  // cash allows; the most gain for the fee wins; 0
  // when none.
  int BestOffer(TStringGrid& grid, const std::array<std::vector<int>, 4>& squad) {
    TGlobal& g = G();
    int best = 0;
    int64_t bestScore = 0;
    for (int r = 1; r < grid.RowCount(); ++r) {
      const std::string name = grid.Cell(0, r);
      if (name.empty()) continue;
      int p = g.PlayerIndexByName(name);
      int k = p > 0 && !g.Players[p].InSquad ? PositionIndex(g.Players[p].Position) : -1;
      if (k < 0 || static_cast<int>(squad[static_cast<size_t>(k)].size()) >= kQuota[k]) continue;
      const auto& mine = squad[static_cast<size_t>(k)];
      std::string digits;
      for (char c : grid.Cell(2, r))
        if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
      int32_t wage = 0;
      if (!plat::TryStrToInt(digits, wage)) continue;
      const int64_t fee = static_cast<int64_t>(wage / 2) * (38 * (g.MatchDay >= 30 ? 2 : 1) - g.MatchDay);
      // From day 30 the players whose careers end with the season do not count,
      // and a purchase that is not needed waits for spare cash (its fee pays
      // the next season too).
      int staying = 0;
      for (int q : mine) staying += g.MatchDay < 30 || !g.PlayerStats[q].CareerEnding ? 1 : 0;
      if (g.Cash - fee < (g.MatchDay >= 30 && staying >= kNeed[k] ? 1000000 : -500000)) continue;
      int gain = 0;
      if (staying < kNeed[k]) {
        gain = 1000 + Weight(g, p);
      } else {
        for (int i = 0; i < kNeed[k]; ++i) {
          int q = mine[static_cast<size_t>(i)];
          int by = Weight(g, p) - Weight(g, q);
          // A much fitter one (30 points) may cost up to 20,000 a day.
          const int32_t own = g.PlayerStats[q].Value;
          const int32_t limit = by >= 300 ? std::max<int32_t>(own, 20000) : own;
          if (by >= 150 && wage <= limit) gain = std::max(gain, by);
        }
        // No reserve: one nearly as fit as the eleven's weakest while the cash is ample.
        const int weakest = mine[static_cast<size_t>(kNeed[k] - 1)];
        if (staying == kNeed[k] && g.Cash - fee > 2000000 && Weight(g, p) >= Weight(g, weakest) - 200)
          gain = std::max(gain, 200);
      }
      // Fitness for the money: the gain per fee (and a floor for the cheap).
      const int64_t score = gain > 0 ? static_cast<int64_t>(gain) * 1000000 / (fee + 500000) : 0;
      if (score > bestScore) bestScore = score, best = p;
    }
    return best;
  }

  bool MayTrade() {
    TGlobal& g = G();
    return g.TransfersToday < 2 && g.TransferPanelsOpened < 3;
  }

  // Buys a player from the open buy list.
  void Purchase(TForm& s, int player) {
    TGlobal& g = G();
    auto& grid = Part<TStringGrid>(s, "SG_KaufSpieler");
    auto& buy = Part<TControl>(s, "BB_Kauf");
    auto& years = Part<TSpinEdit>(s, "SE_Jahr");
    const std::string name = g.Players[player].Name.str();
    int row = RowOf(grid, name);
    if (row < 0) return;
    SelectRow(grid, row, "choosing " + name + " to buy");
    // From day 30 the contract runs through the next season as well.
    const int extra = g.MatchDay >= 30 ? 1 : 0;
    for (int k = 0; k < 3 && years.Value() != extra; ++k) {
      TRect b = years.Value() < extra ? years.UpButton() : years.DownButton();
      Application.PaintSurface();
      Input([&] { uitest::Click(years, (b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2); });
      Pump();
      Check("the contract's years");
    }
    if (years.Value() != extra) Fail("the contract's years stay at " + std::to_string(years.Value()));
    const int32_t cash = g.Cash;
    if (!Usable(buy)) return;
    Click(buy, "buying " + name);
    if (!g.Players[player].InSquad || g.Cash >= cash) Fail("the purchase of " + name + " failed");
    Say("bought " + name + " (" + g.Players[player].Position + ", fitness " +
        std::to_string(Weight(g, player) / 10) + ") for " + plat::FormatNumber(cash - g.Cash));
  }

  // The sensible player's market, before each league match while the season
  // has a fortnight left: up to two of the best offers are bought, then a
  // full position sells its weakest reserve, or the weakest of a second
  // reserve goes.
  void Market(TForm& s) {
    TGlobal& g = G();
    if (g.Cup.CupDay != 0 || g.MatchDay > 36) return;
    auto& buyCover = Part<TControl>(s, "P_Kauf");
    auto& buyGrid = Part<TStringGrid>(s, "SG_KaufSpieler");
    for (int round = 0; round < 2 && MayTrade() && buyCover.Showing(); ++round) {
      Click(buyCover, "the transfer list");
      int player = BestOffer(buyGrid, SquadByPosition());
      if (!player) break;
      Purchase(s, player);
    }
    // A full position lists no free player: while its places in the eleven
    // are below 80 on average, its weakest reserve makes room for the next visit.
    {
      auto squad = SquadByPosition();
      bool sold = false;
      for (int k = 0; k < 4 && !sold && MayTrade(); ++k) {
        const auto& mine = squad[static_cast<size_t>(k)];
        if (static_cast<int>(mine.size()) < kQuota[k] ||
            Weight(g, mine[static_cast<size_t>(kNeed[k] - 1)]) >= 800)
          continue;
        for (size_t i = mine.size(); i-- > static_cast<size_t>(kNeed[k]) && !sold;)
          if (!g.Players[mine[i]].InLineup && !g.PlayerStats[mine[i]].CareerEnding) sold = Sell(s, mine[i]);
      }
    }
    // Beyond one reserve a position sells its weakest (of equals the dearest).
    auto squad = SquadByPosition();
    for (int k = 0; k < 4 && MayTrade(); ++k) {
      const auto& mine = squad[static_cast<size_t>(k)];
      for (size_t i = mine.size(); i-- > static_cast<size_t>(kNeed[k] + 1);)
        if (!g.Players[mine[i]].InLineup && !g.PlayerStats[mine[i]].CareerEnding) {
          Sell(s, mine[i]);
          break;
        }
    }
  }

  // Players are numbered from 1, so the count runs over 1 to 106.
  static int SquadSize(const TGlobal& g) {
    int n = 0;
    for (int i = 1; i <= 106; ++i) n += g.Players[i].InSquad ? 1 : 0;
    return n;
  }

  void Transfer(TForm& s) {
    TGlobal& g = G();
    // Squad and cash are taken before any click, as the measure for a purchase and for a sale.
    const int squad = SquadSize(g);
    const int32_t cash = g.Cash;
    auto& buyCover = Part<TControl>(s, "P_Kauf");
    auto& buy = Part<TControl>(s, "BB_Kauf");
    if (buyCover.Showing()) Click(buyCover, "the transfer list");
    if (buy.Showing() && buy.Enabled()) {
      Click(buy, "buying a player");
      if (SquadSize(g) != squad + 1 || g.Cash >= cash) Fail("the purchase took no player or cost nothing");
      Say("bought a player for " + plat::FormatNumber(cash - g.Cash));
      // At most one transfer per tour: after a purchase nothing is sold.
      return;
    }
    auto& sellCover = Part<TControl>(s, "P_Verkauf");
    auto& sell = Part<TControl>(s, "BB_Verkaufen");
    if (sellCover.Showing()) Click(sellCover, "the players for sale");
    // With 17 players one may go; at 16 none is sold.
    if (squad > 16 && sell.Showing() && sell.Enabled()) {
      Click(sell, "selling a player");
      if (SquadSize(g) != squad - 1) Fail("the sale kept the player");
      Say("sold a player for " + plat::FormatNumber(g.Cash - cash));
      return;
    }
    Say("no transfer possible today");
  }

  void Options(TForm& s) {
    auto& box = Part<TControl>(s, "CB_Endbild");
    TGlobal& g = G();
    const int was = g.ShowPic;
    // Two clicks switch the option and switch it back, and each must show in the file. The file is
    // opened anew each time to read what was written, and the default -1 fits neither 0 nor 1, so
    // a missing key fails.
    for (int k = 0; k < 2; ++k) {
      Click(box, "the outcome pictures option");
      int now = plat::TIniFile((root / "KAVO.INI").string()).ReadInteger(kSection, "ShowPic", -1);
      if (now != (g.ShowPic ? 1 : 0)) Fail("the options screen did not write ShowPic");
    }
    if (g.ShowPic != was) Fail("two clicks on an option did not restore it");
  }

  // ---- save and load ---------------------------------------------------------------------

  void SaveAndLoad() {
    saveLoadDone = true;
    TGlobal& g = G();
    // The values that must come through the save unchanged; the defaulted comparison takes in all
    // of them.
    struct TKept {
      int32_t cash;
      int day, index, season, points;
      std::string club;
      bool operator==(const TKept&) const = default;
    };
    auto kept = [this] {
      // Fetched again inside the lambda on purpose: by the second call Global is a new object, and
      // the outer g refers to the deleted one.
      TGlobal& g = G();
      int r = g.TeamRankByName(g.ClubName.str());
      return TKept{g.Cash,
                   g.MatchDay,
                   g.MatchDayIndex,
                   g.Season,
                   r > 0 ? static_cast<int>(g.Teams[r].Points) : -1,
                   g.ClubName.str()};
    };
    TKept before = kept();
    // Posted before the click, because saving asks its question inside that click; leaving the
    // game does the same.
    AnswerNextQuestion(true);
    Click(*Frame().SB_Save, "saving");
    for (const std::string& f : {g.DatPath("SAVE.DAT"), g.YearPath("BILANZ_E.SAV"),
                                 g.YearPath("BILANZ_A.SAV"), g.YearPath("EVENTS.SAV")})
      if (!plat::FileExists(f)) Fail("saving did not write " + f);
    // The player leaves the game and starts it again, then loads.
    AnswerNextQuestion(true);
    Click(*Frame().SB_Ende, "leaving the game");
    Pump();
    // Takes down the frame and the game state, so what is compared after LOAD can only come from
    // the files.
    EndProgram();
    StartProgram();
    TForm_Auswahl* s = Form_Auswahl;
    if (!s) Fail("the new-game screen did not open at the program's start");
    Click(*s->SL, "LOAD");
    if (CurrentScreen != scSchreibtisch) Fail("LOAD did not open the desk");
    TKept after = kept();
    if (!(after == before)) Fail("the loaded game is not the saved one");
    Say("saved and loaded on day " + std::to_string(before.day));
    Step(TAutoplayStep::SaveLoad, "save and load");
  }

  // ---- a match day ------------------------------------------------------------------------

  void MatchDay() {
    TGlobal& g = G();
    TForm_Haupt& frame = Frame();
    const int index = g.MatchDayIndex;
    const int day = g.MatchDay;
    const bool league = g.Cup.CupDay == 0;
    const std::string cupFile = league ? "" : CupFilePath(g, g.Cup.Kind, g.Cup.RoundCode & 15, ".SAV");
    if (frame.ScreenRefused(scSpiel))
      Fail("the match is refused" + (CoverMessage.empty() ? std::string() : ": " + CoverMessage));
    {
      TForm& m = Open(scSpiel, frame.SB_Spiel, "match");
      auto& kick = Part<TControl>(m, "SB_Spiel");
      auto& panel = Part<TControl>(m, "P_Spiel");
      if (!Usable(kick))
        Fail("the kick-off is disabled (" + std::to_string(static_cast<int>(g.PlayerCount)) +
             " players lined up)");
      // The sensible player bribes a referee who can be bribed while the cash allows.
      auto& bribe = Part<TControl>(m, "SB");
      if (!o.Classic && bribe.Showing() && Usable(bribe) && g.Cash > 1000000) {
        Click(bribe, "bribing the referee");
        if (!g.RefereeBribed) Fail("the bribe was not taken");
        Say("referee bribed");
      }
      Click(kick, "the kick-off");
      if (!RunUntil([&] { return panel.Visible() || !boxes.empty(); }, kMatchLimit)) Fail("no half time");
      Check("the first half");
      if (g.MatchDayIndex == index) {
        Shot("half-time");
        Click(kick, "the second half's kick-off");
        if (!RunUntil([&] { return (panel.Visible() && g.MatchDayIndex != index) || !boxes.empty(); },
                      kMatchLimit))
          Fail("no full time");
        Check("the second half");
      }
      Shot("full-time", day);
    }
    if (g.MatchDayIndex == index) Fail("the match day did not move the calendar on");
    ++self.Matches;
    ++self.Days;
    // What the day should have written.
    std::vector<std::string> files;
    if (league) {
      for (const char* f : {"ERGEB.", "BILANZ_E.", "BILANZ_A."})
        files.push_back(g.YearPath(f + std::to_string(day)));
    } else {
      files.push_back(cupFile);
    }
    for (const std::string& f : files)
      if (!plat::FileExists(f)) Fail("the match day did not write " + f);
    const std::string opponent = g.OpponentName.str();
    const bool home = g.HomeAway == 1;
    int r = g.TeamRankByName(g.ClubName.str());
    std::string line =
        "season " + std::to_string(season) + " day " + std::to_string(day) + (league ? "" : " cup") + " " +
        (home ? "home" : "away") + " " + opponent + " " + g.ResultText.str() + " position " +
        std::to_string(r) + " power " + std::to_string(static_cast<int>(g.OwnPower)) + ":" +
        std::to_string(static_cast<int>(g.OpponentPower)) + " cash " + plat::FormatNumber(g.Cash);
    if (!o.Quiet) Say(line);
    Step(TAutoplayStep::MatchDay, line, day);
    // The outcome picture goes with a click, unless it closes the season.
    if (Frame().Deckblatt->Visible() && !SeasonOver()) {
      Application.PaintSurface();
      Input([&] { uitest::Click(*Frame().Deckblatt); });
      Pump();
      Check("the outcome picture");
    }
  }

  // Reaching the calendar's last line ends the season, so that line is not played: with 40 lines
  // it is over at index 39. Dismissal can end it sooner.
  bool SeasonOver() {
    TGlobal& g = G();
    return static_cast<int>(g.MatchDayIndex) >= g.MatchDayList.Count() - 1 || g.DismissalPoints >= 20 ||
           g.CoachOut;
  }

  // ---- the season's end ------------------------------------------------------------------

  // Clicks through the cover and the season button until the next season
  // runs (true) or the coach is out and a new game must start (false).
  bool SeasonEnd() {
    TForm_Haupt& f = Frame();
    const int before = G().Season;
    const int place = G().TeamRankByName(G().ClubName.str());
    const int division = G().Division;
    // What the judgement of the season sees, for the line of a dismissal.
    std::string state;
    {
      TGlobal& g = G();
      int ending = 0;
      for (int i = 1; i <= 106; ++i)
        ending += g.Players[i].InSquad && g.PlayerStats[i].ContractEnd <= 38 * g.Season + 38 ? 1 : 0;
      state = " (squad " + std::to_string(SquadSize(g)) + ", " + std::to_string(ending) +
              " contracts ending, cash " + plat::FormatNumber(g.Cash) + ", dismissal points " +
              std::to_string(static_cast<int>(g.DismissalPoints)) + ")";
    }
    {
      // The season's accounts by category, as the desk shows them.
      std::string line = "season " + std::to_string(season) + " accounts:";
      for (char c : std::string("FGVZWMfDTEmpsnga")) {
        std::string label;
        int32_t total = Bilanzen->BalanceCategory(c, label, 40);
        if (total) line += " " + label + " " + plat::FormatNumber(total) + ";";
      }
      if (!o.Quiet) Say(line);
    }
    for (int turn = 0; turn < 20; ++turn) {
      TGlobal& g = G();
      Application.PaintSurface();
      if (CurrentScreen == scSchreibtisch && g.Season == before + 1 && g.MatchDayIndex == 0) {
        CheckSeasonStart();
        Say("season " + std::to_string(season) + " ends: division " + std::to_string(division) + " place " +
            std::to_string(place) + ", next season " + std::to_string(1996 + g.Season));
        return true;
      }
      if (CurrentScreen == scAuswahl && Form_Auswahl) {
        Say("season " + std::to_string(season) + " ends: division " + std::to_string(division) + " place " +
            std::to_string(place) + ", the coach is out" + state + "; a new game");
        return false;
      }
      if (TForm* e = f.ScreenForm(scEnde)) {
        Shot("season-end");
        Click(Part<TControl>(*e, "se"), "the end-of-season screen's OK");
      } else if (f.SB_Neustart->Showing() && f.SB_Neustart->Enabled()) {
        Shot("season-button");
        Click(*f.SB_Neustart, "the season button (" + f.SB_Neustart->Caption() + ")");
      } else if (f.Deckblatt->Visible()) {
        Shot("cover");
        Application.PaintSurface();
        Input([&] { uitest::Click(*f.Deckblatt); });
        Pump();
        Check("the cover");
      } else {
        Fail("the season's end is stuck: no cover, no season button");
      }
    }
    Fail("the season's end did not lead into a next season");
  }

  // ---- the run -------------------------------------------------------------------------

  void Run() {
    MakeGameFolder();
    uitest::EnsureApplication();
    Application.MessageBoxHook = [this](const std::string& text, const std::string&) {
      boxes.push_back(text);
    };
    // A dialog the player did not expect would hold its nested loop for
    // ever: after a while it is a failure and is cancelled.
    idle = Application.AddIdleHandler([this] {
      TForm* m = Application.ModalForm();
      modalTurns = m && m == modal ? modalTurns + 1 : 0;
      modal = m;
      if (m && modalTurns > 50) {
        boxes.push_back("a dialog nobody answers: \"" + m->Caption() + "\"");
        m->ModalResult = mrCancel;
      }
    });
    if (o.Seeded) plat::SetRandSeed(o.Seed);
    StartProgram();
    season = 1;
    NewGame();
    for (; season <= o.Seasons; ++season) {
      toured = false;
      renewed = false;
      Step(TAutoplayStep::SeasonEnd, "season start");
      while (!SeasonOver()) {
        TGlobal& g = G();
        // The classic player tours on day 2, the sensible one before the first match.
        bool tour = !toured && g.Cup.CupDay == 0 && g.MatchDay >= (o.Classic ? 2 : 1);
        if (tour) Tour();
        else if (!o.Classic && g.Cup.CupDay == 0) Manage();
        if (!saveLoadDone && g.Cup.CupDay == 0 && g.MatchDay >= 5) SaveAndLoad();
        Train(tour);
        LoadsAgain("before the match");
        MatchDay();
        LoadsAgain("after the match day");
      }
      ++self.Seasons;
      bool next = SeasonEnd();
      Step(TAutoplayStep::SeasonEnd, "season end");
      if (!next && season < o.Seasons) NewGame();
    }
  }
};

TAutoplay::TAutoplay(TAutoplayOptions options) : impl_(std::make_unique<TImpl>(*this, std::move(options))) {}

// The order counts: the idle handler uses impl_ and goes first, while the hook stays until the
// program has ended, so a box raised on the way out is still collected. The folder goes last, when
// nothing uses its files.
TAutoplay::~TAutoplay() {
  if (impl_->idle) Application.RemoveIdleHandler(impl_->idle);
  impl_->EndProgram();
  Application.MessageBoxHook = nullptr;
  impl_->RemoveGameFolder();
}

void TAutoplay::Run() {
  try {
    // A TAutoplayFailure passes through unchanged; other exceptions go through Fail, which adds
    // season and day.
    impl_->Run();
  } catch (const TAutoplayFailure&) {
    throw;
  } catch (const std::exception& e) {
    impl_->Fail(e.what());
  }
}

// Of use once Run has made the folder; until then root is empty and the result is just "/".
std::string TAutoplay::GameFolder() const { return impl_->root.string() + "/"; }
