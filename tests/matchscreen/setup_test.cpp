// The match screen as it opens, its kick-off, the attendance and the cup's
// gate money.
#include <filesystem>

#include "state/turn.h"
#include "fixture.h"
#include "platform/core/random.h"
#include "state/balance.h"
#include "state/calendar.h"

namespace {

// Opens the screen on a league day with the club as the home side, and compares the captions with
// the global state and the opponent's data.
TEST_F(MatchScreenTest, OpensWithBothTeamsTheRefereeAndTheOpponentsPlayers) {
  TGlobal& g = *Global;
  TForm_Spiel* s = Open();
  ASSERT_NE(s, nullptr);
  std::string opponent = Opponent();
  EXPECT_EQ(CurrentScreen, scSpiel);
  EXPECT_EQ(s->LH->Caption(), g.Teams[1].Name.str());
  EXPECT_EQ(s->LG->Caption(), opponent);
  EXPECT_EQ(s->LHT->Caption(), "Coach Own");
  EXPECT_EQ(s->LGT->Caption(), g.TeamInfoLookup(opponent, 16));
  EXPECT_EQ(s->LHP->Caption(), "1. " + LoadText(141));
  EXPECT_EQ(g.OpponentName.str(), opponent);
  EXPECT_GE(s->Engine().OpponentNames().size(), 11u);
  // The gauges follow the club and not the side: the test with the club as away team expects 406
  // and 108 the other way round.
  EXPECT_EQ(s->PSH->Left(), 108);  // the club's gauge beside the club's crest
  EXPECT_EQ(s->PSG->Left(), 406);
  EXPECT_EQ(s->SB_Spiel->Caption(), "1. " + LoadText(142));
  EXPECT_EQ(s->LW->Caption(), "LEAGUE");
  EXPECT_EQ(s->L_E->Caption(), "0 : 0");
  EXPECT_TRUE(s->P_Spiel->Enabled());
  EXPECT_FALSE(s->SB_W->Enabled());
  EXPECT_FALSE(s->GS->Visible());
  EXPECT_TRUE(s->PDH->Visible() && s->PDG->Visible());
  EXPECT_GE(g.RefereeType, 1);
  EXPECT_LE(g.RefereeType, 5);
  EXPECT_EQ(g.RefereeDrawn, 1);
  // The referee type is a random draw from 1 to 5, so the button's visibility is compared with the
  // type drawn and not with a fixed value.
  EXPECT_EQ(s->SB->Visible(), g.RefereeType == 2);
  EXPECT_EQ(s->SB->Caption(), LoadText(135) + " 100.000");
  EXPECT_EQ(s->SA->Caption(), "< " + LoadText(134) + " >");
  // Boards: four different ones (the files are not in the test folder, so
  // only the draw is seen through the loop not failing).
  EXPECT_EQ(s->I_Ball->X(), 194);
  EXPECT_EQ(s->I_Ball->Y(), 51);
}

// RefereeDrawn stays 1 once a type is drawn, and that must keep the type over later openings. Five
// reopenings are made because a single fresh draw could repeat the old type by chance.
TEST_F(MatchScreenTest, TheRefereeStaysForTheDayWhenTheScreenOpensAgain) {
  TGlobal& g = *Global;
  Open();
  int type = g.RefereeType;
  frame->SB_MainClick(frame->SB_Main);
  Settle();
  EXPECT_EQ(Form_Spiel, nullptr);
  for (int k = 0; k < 5; ++k) {
    // Moves the virtual time on, so that each opening happens at a different moment.
    clock.Clock().Advance(7919);
    Open();
    EXPECT_EQ(g.RefereeType, type);
    frame->SB_MainClick(frame->SB_Main);
    Settle();
  }
}

// The label does more than name the case: the test searches it for "file" and "no fixture" to
// choose which message to expect, so rewording one can drop a check.
struct Refusal {
  const char* what;
  std::function<void(TGlobal&, TempDir&, const std::string& file)> set;
};

// Each case spoils one precondition, opens the screen and presses kick-off. The half number, the
// panel, the frame's buttons and the cash must stay as they were.
TEST_F(MatchScreenTest, KickOffIsRefusedWithAClearReasonAndChangesNothing) {
  const Refusal cases[] = {
      {"too few players", [](TGlobal& g, TempDir&, const std::string&) { g.PlayerCount = 7; }},
      {"dismissed", [](TGlobal& g, TempDir&, const std::string&) { g.DismissalPoints = 20; }},
      {"last calendar line",
       [](TGlobal& g, TempDir&, const std::string&) {
         g.MatchDayIndex = static_cast<uint8_t>(g.MatchDayList.Count() - 1);
       }},
      {"no opponent file", [](TGlobal&, TempDir& d, const std::string& f) { std::filesystem::remove(d / f); }},
      {"short opponent file", [](TGlobal&, TempDir& d, const std::string& f) { d.write(f, "One\r\nTwo\r\n"); }},
      {"no fixture", [](TGlobal& g, TempDir&, const std::string&) { g.ClubName = "Nobody"; }},
  };
  // Worked out before the loop, while the club's name and the files are intact. The same name
  // serves to spoil the file and to restore it.
  const std::string file = OpponentFile();
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.what);
    TGlobal& g = *Global;
    // A new catcher for each case starts with an empty list, so the size check of 1 counts this
    // case's messages only. It exists before the state is spoiled and thus covers loading the
    // fixture too.
    uitest::TMessageCatcher messages;
    c.set(g, game, file);
    g.LoadNextFixture();
    auto* s = new TForm_Spiel(nullptr);  // the frame's guard refuses some of these already
    s->Show();
    int32_t cash = g.Cash;
    EXPECT_FALSE(s->P_Spiel->Enabled());
    // The handler is called directly because the panel is disabled. This shows that the handler
    // itself refuses, whatever the panel lets through.
    s->SB_SpielClick(s->SB_Spiel);
    EXPECT_EQ(s->Engine().HalfNumber, 0);
    EXPECT_TRUE(s->P_Spiel->Visible());
    EXPECT_TRUE(frame->P_Mainbuttons->Enabled());
    EXPECT_EQ(g.Cash, cash);
    if (std::string(c.what).find("file") != std::string::npos) {
      ASSERT_EQ(messages.Texts.size(), 1u);
      EXPECT_NE(messages.Texts[0].find("TEAMGG"), std::string::npos) << messages.Texts[0];
    }
    if (std::string(c.what) == "no fixture") {
      ASSERT_EQ(messages.Texts.size(), 1u);
      EXPECT_NE(messages.Texts[0].find("No fixture of Nobody"), std::string::npos) << messages.Texts[0];
    }
    // The form was made here with new and not through Open, so the test also has to free it.
    s->Free();
    Settle();
    // the next case starts from a sound state
    g.PlayerCount = 11;
    g.DismissalPoints = 0;
    g.MatchDayIndex = 0;
    g.ClubName = g.Teams[1].Name;
    // The short file is still in place after its case, and copy_file fails on an existing target
    // unless overwriting is asked for.
    std::filesystem::copy_file(std::string(ZAL_SOURCE_DIR) + "/data/" + file, game / file,
                               std::filesystem::copy_options::overwrite_existing);
  }
}

// The half marker reads "Half I" / "Half II" where the kick-off button
// stands: covered by the button's panel whenever it shows (before the match,
// at half time, after full time), in view while a half is played.
TEST_F(MatchScreenTest, HalfMarkerStandsUnderTheKickOffButton) {
  TForm_Spiel* s = Open();
  const TRect panel = s->P_Spiel->BoundsRect();
  for (TControl* c : {static_cast<TControl*>(s->L_Halbzeit), static_cast<TControl*>(s->LHZ)}) {
    EXPECT_EQ(c->Parent(), s->P_Spiel->Parent()) << c->Name;
    // A control whose intersection with the panel equals its own bounds lies wholly inside the
    // panel. Bounds are relative to the parent, hence the check for a common parent first.
    EXPECT_EQ(c->BoundsRect().Intersect(panel), c->BoundsRect()) << c->Name;
  }
  EXPECT_EQ(s->L_Halbzeit->Caption(), LoadText(142));
  // Counts the pixels of exactly this colour in the control's area of the whole rendered surface.
  // Rendering the control alone would not show whether something covers it.
  auto inkIn = [&](TControl& c, TColor ink) {
    TBitmap shot = uitest::RenderSurface();
    const TPoint at = c.ClientToScreen({0, 0});
    const TRect r = Bounds(at.X, at.Y, c.Width(), c.Height());
    int n = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) n += shot.Pixel(x, y) == ink;
    return n;
  };
  EXPECT_EQ(inkIn(*s->LHZ, clYellow), 0);
  uitest::Click(*s->SB_Spiel);
  EXPECT_GT(inkIn(*s->LHZ, clYellow), 10);
  EXPECT_GT(inkIn(*s->L_Halbzeit, clWhite), 10);
}

TEST_F(MatchScreenTest, FirstKickOffLocksTheFrameAndStartsTheMatchDay) {
  TGlobal& g = *Global;
  // Ticket staff is needed for a crowd at all; without it the attendance checks below would see 0
  // and a hidden label. The values set after it are leftovers that have to be gone after the
  // kick-off.
  g.TicketStaff[2] = {1, 750};
  g.TicketRevenue[2] = 500;
  g.MediaEarnings = 700;
  g.PlayerStats[3].SubstitutedOut = 1;
  g.PlayerStats[3].Form = 80;
  // Opened before the kick-off so that there is a status window whose button can be locked.
  frame->SB_InfoMouseDown(frame->SB_Info, mbRight, 0, 1, 1);  // the status window
  ASSERT_NE(Form_Status, nullptr);
  TForm_Spiel* s = Open();
  uitest::Click(*s->SB_Spiel);
  EXPECT_FALSE(frame->P_Mainbuttons->Enabled());
  EXPECT_FALSE(Form_Status->sb->Enabled());
  EXPECT_TRUE(frame->SB_Ende->Enabled());
  EXPECT_FALSE(s->P_Spiel->Visible());
  EXPECT_TRUE(s->GS->Visible());
  EXPECT_EQ(s->GS->MaxValue(), 60);
  EXPECT_FALSE(s->PDH->Visible());
  EXPECT_FALSE(s->PDG->Visible());
  EXPECT_FALSE(s->SB->Visible());
  EXPECT_TRUE(s->SB_W->Enabled());
  EXPECT_EQ(s->LHZ->Caption(), "I");
  EXPECT_EQ(s->SubstitutionsLeft, 3);
  EXPECT_EQ(s->Engine().HalfNumber, 1);
  EXPECT_TRUE(s->Engine().MatchRunning);
  EXPECT_EQ(g.PlayerStats[3].SubstitutedOut, 0);
  EXPECT_EQ(g.PlayerStats[3].Form, 0);
  EXPECT_EQ(g.TicketRevenue[2], 0);
  EXPECT_EQ(g.MediaEarnings, 0);
  // The match day was played: the other fixtures have results.
  int played = 0;
  // A result counts as played when it contains a colon, as in "2 : 1"; each match adds 1.
  for (const TFixture& f : g.Fixtures) played += f.Result.str().find(':') != std::string::npos;
  EXPECT_GE(played, 9);
  // This match's crowd (a home match with ticket staff).
  EXPECT_GT(g.Attendance, 0);
  EXPECT_TRUE(s->LZ->Visible());
  EXPECT_EQ(s->LZ->Caption(), std::to_string(static_cast<int32_t>(g.Attendance)));
  // A second press while the half runs does nothing.
  s->SB_SpielClick(s->SB_Spiel);
  EXPECT_EQ(s->Engine().HalfNumber, 1);
}

TEST_F(MatchScreenTest, CupDateBooksTheGateMoneyHomeOrAway) {
  TGlobal& g = *Global;
  // The calendar's cup line (index 2) with gate money.
  g.MatchDayList[2] = "3,2,120000,EAGLECUP1,1,0,8";
  g.MatchDayIndex = 2;
  g.CupKind = 3;
  g.Attendance = 4321;
  int32_t cash = g.Cash;
  TForm_Spiel* s = Open();
  ASSERT_NE(s, nullptr);
  ASSERT_NE(g.Cup.CupDay, 0);
  // The draw can leave the club without a pairing; the kick-off is then disabled and no money
  // could be booked.
  if (!s->P_Spiel->Enabled()) GTEST_SKIP() << "the club has no pairing in this draw";
  uitest::Click(*s->SB_Spiel);
  EXPECT_EQ(g.Cash, cash + 120000);
  EXPECT_EQ(g.CategoryTotals[CatCupIncome], 120000);
  ASSERT_GE(Bilanzen->Earnings.Count(), 1);
  EXPECT_EQ(Bilanzen->Earnings[Bilanzen->Earnings.Count() - 1], LoadText(143) + "120000");
  EXPECT_EQ(g.Attendance, 4321);  // cup dates leave the crowd alone
  EXPECT_EQ(s->LHP->Caption(), "");
}

// ---- attendance ---------------------------------------------------------------------

struct Crowd {
  const char* what;
  int rankClub;          // table position of the club (its record index)
  int matchDay;
  int stands;            // StadiumOrdered[3]
  // Flags for the three slots counted from 0, while the staff records count from 1: ticket[0] goes
  // to TicketStaff[1].
  bool ticket[3];
  bool fries[3];
  bool soldOut;
};

// Computes the expected crowd separately and compares it with DrawMatchCrowd. In the first case
// the factor is 5 + 3 + 1 plus 0 to 2 and the base 27500. With factor 9 that gives 24750 + 1800 +
// r999; with factor 11 it is 30250 + 1800 = 32050 or more, which is cut to 32000.
TEST_F(MatchScreenTest, AttendanceByTablePositionsStandsAndStaff) {
  const Crowd cases[] = {
      {"top club, day 1, stands 3, slots 1+2", 1, 1, 3, {1, 1, 0}, {0, 0, 1}, false},
      {"mid table, slots 2 only", 9, 5, 2, {0, 1, 0}, {1, 0, 0}, false},
      {"bottom, all ticket staff", 18, 5, 0, {1, 1, 1}, {1, 1, 1}, false},
      {"slot 1 alone brings no extra", 12, 5, 0, {1, 0, 0}, {0, 1, 1}, false},
      {"sold out by an event", 12, 5, 0, {0, 0, 1}, {0, 0, 0}, true},
  };
  // Every combination of these wages has its own sum, so the wage total alone tells which slots
  // are hired.
  const int wages[3] = {250, 750, 1500};
  for (const Crowd& c : cases) {
    SCOPED_TRACE(c.what);
    TGlobal& g = *Global;
    TForm_Spiel* s = Open();
    ASSERT_NE(s, nullptr);
    // The club moves to the wanted table position; the opponent is this match's.
    std::swap(g.Teams[1], g.Teams[c.rankClub]);
    g.StadiumOrdered[3] = static_cast<uint8_t>(c.stands);
    g.AttendanceFlag = c.soldOut;
    int t = 0, w = 0;
    for (int k = 0; k < 3; ++k) {
      g.TicketStaff[k + 1] = {static_cast<uint8_t>(c.ticket[k]), wages[k]};
      g.FriesStaff[k + 1] = {static_cast<uint8_t>(c.fries[k]), wages[k]};
      t += c.ticket[k] ? wages[k] : 0;
      w += c.fries[k] ? wages[k] : 0;
    }
    g.OpponentName = "Somebody else";  // a stale name from the last match
    s->ShowTeamPanels();
    g.MatchDay = static_cast<int16_t>(c.matchDay);
    // The test takes the two random numbers first, then sets the same seed again so that the real
    // draw gets them too. This holds only while the draw asks for Random(10) and then Random(999),
    // with no other call before or between.
    plat::SetRandSeed(4711);
    int r10 = plat::Random(10), r999 = plat::Random(999);
    int a = c.matchDay == 1 ? 5 : AttendanceRankFactor(c.rankClub);
    // The rank is looked up after the swap, so it is also right when the opponent was the team
    // that changed places with the club.
    int b = c.matchDay == 1 ? 3 : AttendanceOpponentFactor(g.TeamRankByName(s->LG->Caption()));
    int f = a + b + (r10 <= 3 ? 2 : r10 <= 7 ? 1 : 0) + 1;
    int base = 25000 + (c.stands == 2 ? 1000 : c.stands == 3 ? 2500 : 0);
    int expected = f * base / 10 + TicketStaffExtra(t) + r999;
    if (expected >= 32000 || c.soldOut) expected = 32000;
    plat::SetRandSeed(4711);
    s->ShowAttendance(DrawMatchCrowd(g, s->ShownFixture()));
    EXPECT_EQ(g.Attendance, expected);
    // The flag is an input and a result: set beforehand it forces 32000, and afterwards it is 1
    // exactly when the crowd is 32000.
    EXPECT_EQ(g.AttendanceFlag, expected == 32000 ? 1 : 0);
    EXPECT_EQ(g.FoodCustomers, w == 0 ? 0 : expected + FriesStaffExtra(w));
    EXPECT_EQ(s->LZ->Caption(), std::to_string(expected));
    // The teams outlive the screen, so the swap is undone before the next case.
    std::swap(g.Teams[1], g.Teams[c.rankClub]);
    g.MatchDay = 1;
    frame->SB_MainClick(frame->SB_Main);
    Settle();
  }
}

// Tests the two reasons for no crowd one at a time: first a home match without ticket staff, then
// an away match with it.
TEST_F(MatchScreenTest, NoCrowdAwayOrWithoutTicketStaff) {
  TGlobal& g = *Global;
  TForm_Spiel* s = Open();
  g.FoodCustomers = 9999;  // the last home match's
  // With fries staff hired, the food customers' 0 can only come from the lack of a crowd.
  g.FriesStaff[1] = {1, 250};
  s->ShowAttendance(DrawMatchCrowd(g, s->ShownFixture()));  // no ticket staff
  EXPECT_EQ(g.Attendance, 0);
  EXPECT_EQ(g.FoodCustomers, 0);
  EXPECT_FALSE(s->LZ->Visible());
  frame->SB_MainClick(frame->SB_Main);
  Settle();
  g.ClubName = Opponent();  // now the away side of the fixture
  g.TicketStaff[1] = {1, 250};
  s = Open();
  s->ShowAttendance(DrawMatchCrowd(g, s->ShownFixture()));
  EXPECT_EQ(g.Attendance, 0);
  EXPECT_FALSE(s->LZ->Visible());
  EXPECT_EQ(s->PSH->Left(), 406);  // the club's gauge beside its crest on the right
  EXPECT_EQ(s->PSG->Left(), 108);
}

TEST(MatchScreenTables, MoreStaffNeverBringFewerPeople) {
  const int wages[3] = {250, 750, 1500};
  for (int a = 0; a < 8; ++a)
    for (int b = 0; b < 8; ++b) {
      // The numbers are bit masks of hired slots. a = 1 and b = 3 are compared (wages 250 and
      // 1000), while a = 2 and b = 5 are skipped, as b lacks slot 2.
      if ((a & b) != a) continue;  // b hires every slot a hires
      int ta = 0, tb = 0;
      for (int k = 0; k < 3; ++k) {
        ta += (a >> k & 1) ? wages[k] : 0;
        tb += (b >> k & 1) ? wages[k] : 0;
      }
      EXPECT_LE(TicketStaffExtra(ta), TicketStaffExtra(tb)) << ta << " vs " << tb;
      EXPECT_LE(FriesStaffExtra(ta), FriesStaffExtra(tb)) << ta << " vs " << tb;
    }
  // Fixed values for single totals: 1000 is slots 1 and 2, 250 is slot 1 alone, and 2250 is slots
  // 2 and 3.
  EXPECT_EQ(TicketStaffExtra(1000), 1800);
  EXPECT_EQ(TicketStaffExtra(250), 0);
  EXPECT_EQ(FriesStaffExtra(2250), 6000);
  // The factor does not simply fall with the table position: 17th gives more than 12th.
  EXPECT_EQ(AttendanceRankFactor(12), 2);
  EXPECT_EQ(AttendanceRankFactor(17), 3);
}

}  // namespace
