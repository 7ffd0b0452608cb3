// Full time's order and bookkeeping, half time's cheerleaders.
#include <filesystem>
#include <stdexcept>

#include "fixture.h"
#include "state/season_end.h"

namespace {

// Records the steps that full time takes. SetUp wraps the season engine's calls so that they note
// their name and then do the real work, while the two frame handlers are replaced and only note
// theirs. A test plays a match, or ends one at once, and compares the list or the state left
// behind. Two switches act inside the day's closing step: finishThrows makes it fail, afterFinish
// changes the state once it is done.
class FullTimeTest : public MatchScreenTest {
 protected:
  void SetUp() override {
    // Has to come first, because it resets the match day calls and would throw away the wrappers
    // set below.
    MatchScreenTest::SetUp();
    TMatchDayCalls& c = MatchDayCalls();
    // A copy, taken before the members are replaced. The wrappers hold it by value; going through
    // c instead, they would call themselves.
    TMatchDayCalls real = c;
    c.UpdateTeamAfterMatch = [this, real](TGlobal& g, std::string_view team, int gf, int ga) {
      calls.push_back("UpdateTeamAfterMatch " + std::string(team));
      real.UpdateTeamAfterMatch(g, team, gf, ga);
    };
    c.FinishMatchDay = [this, real](TGlobal& g, TBilanzen& b) {
      calls.push_back("FinishMatchDay");
      // Thrown before the real call, so a failing day books nothing.
      if (finishThrows) throw std::runtime_error("disk full");
      bool ok = real.FinishMatchDay(g, b);
      // Runs after the day's bookings and table sort but before the rest of full time, so what a
      // test sets here is what the later steps find.
      if (afterFinish) afterFinish(g);
      return ok;
    };
    c.ExpireBoardContracts = [this, real](TGlobal& g) {
      calls.push_back("ExpireBoardContracts");
      real.ExpireBoardContracts(g);
    };
    c.AdvancePlayerWeek = [this, real](TGlobal& g) {
      calls.push_back("AdvancePlayerWeek");
      real.AdvancePlayerWeek(g);
    };
    c.AdvanceCupIfFinished = [this, real](TGlobal& g) {
      calls.push_back("AdvanceCupIfFinished");
      // The result is handed on, as the caller still decides by it.
      return real.AdvanceCupIfFinished(g);
    };
    c.LoadNextFixture = [this, real](TGlobal& g) {
      // Notes the index at the moment of the call, which shows whether the calendar has already
      // moved on.
      calls.push_back("LoadNextFixture at " + std::to_string(g.MatchDayIndex));
      real.LoadNextFixture(g);
    };
    FrameHandlers().I_DeckblattClick = [this](TObject*) { calls.push_back("I_DeckblattClick"); };
    // Notes the day and the state of the main buttons, so the list also proves that the frame is
    // unlocked before the outcome appears and that the index rises after it.
    FrameHandlers().ShowMatchOutcome = [this] {
      calls.push_back("ShowMatchOutcome at " + std::to_string(Global->MatchDayIndex) + " buttons " +
                      (frame->P_Mainbuttons->Enabled() ? "on" : "off"));
    };
  }
  std::vector<std::string> calls;
  bool finishThrows = false;
  std::function<void(TGlobal&)> afterFinish;
};

TEST_F(FullTimeTest, HandsTheResultToTheSeasonEngineInItsOrder) {
  TGlobal& g = *Global;
  g.ShowPic = 1;
  TForm_Spiel* s = Open();
  // Read before the match: full time moves the calendar on, and the same lookup would then search
  // the next day's fixtures.
  std::string opponent = Opponent();
  PlayWholeMatch(*s);
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front(), "AdvanceCupIfFinished");  // the first kick-off's
  // With the first kick-off's entry gone the list must begin at full time, which also shows that
  // the second kick-off adds none.
  calls.erase(calls.begin());
  // Both teams' results come before the day is closed, and the next fixture is loaded last, with
  // the index already at 1.
  std::vector<std::string> want = {
      "UpdateTeamAfterMatch " + g.ClubName.str(),
      "UpdateTeamAfterMatch " + opponent,
      "FinishMatchDay",
      "ExpireBoardContracts",
      "AdvancePlayerWeek",
      "ShowMatchOutcome at 0 buttons on",
      "AdvanceCupIfFinished",
      "LoadNextFixture at 1",
  };
  EXPECT_EQ(calls, want);
}

TEST_F(FullTimeTest, ADismissedCoachSeesTheCoverInsteadOfTheOutcome) {
  TGlobal& g = *Global;
  g.ShowPic = 1;
  // A million below the limit of -2000000, so that the day's bookings don't lift the cash above
  // it.
  g.Cash = -3000000;
  // The points that dismiss the coach are set after the day is closed, so its own reckoning can't
  // change them again.
  afterFinish = [](TGlobal& g) { g.DismissalPoints = 25; };
  TForm_Spiel* s = Open();
  std::string opponent = Opponent();
  PlayWholeMatch(*s);
  ASSERT_FALSE(calls.empty());
  calls.erase(calls.begin());  // the kick-off's cup check
  // Although the picture option is on, the cover takes the place of the outcome, and the cup is
  // not advanced. The calendar still moves on.
  std::vector<std::string> want = {
      "UpdateTeamAfterMatch " + g.ClubName.str(),
      "UpdateTeamAfterMatch " + opponent,
      "FinishMatchDay",
      "ExpireBoardContracts",
      "AdvancePlayerWeek",
      "I_DeckblattClick",
      "LoadNextFixture at 1",
  };
  EXPECT_EQ(calls, want);
  EXPECT_EQ(g.CoachOut, 1);
  EXPECT_EQ(g.FiredForDebt, 1);
  EXPECT_EQ(g.RefereeDrawn, 1);  // kept: no new day for this coach
  EXPECT_FALSE(s->P_Spiel->Enabled());
}

// After full time the caption names the next match day and the position after
// the day's table, and the match screen shows both sides' new places.
TEST_F(FullTimeTest, TheCaptionAndThePositionsFollowTheDayJustPlayed) {
  TGlobal& g = *Global;
  g.ShowPic = 0;
  TForm_Spiel* s = Open();
  const std::string home = s->LH->Caption(), away = s->LG->Caption();
  ASSERT_FALSE(home.empty());
  // Whatever the score, the day's sort puts the opponent on top.
  afterFinish = [away](TGlobal& g) {
    // Swaps the opponent into first place after the real sort. Captions written before the day was
    // closed would still show the old places.
    for (int i = 1; i <= 20; ++i)
      if (g.Teams[i].Name.str() == away && i != 1) std::swap(g.Teams[1], g.Teams[i]);
  };
  PlayWholeMatch(*s);
  ASSERT_EQ(g.MatchDay, 2);
  const std::string caption = frame->Caption();
  // The comma after the number belongs to the search: without it position 1 would also be found in
  // 12.
  EXPECT_NE(caption.find("Match Day: 2, Position: " + std::to_string(g.TeamRankByName(g.ClubName.str())) + ","),
            std::string::npos)
      << caption;
  EXPECT_EQ(s->LGP->Caption(), std::to_string(g.TeamRankByName(away)) + ". Position");
  EXPECT_EQ(s->LHP->Caption(), std::to_string(g.TeamRankByName(home)) + ". Position");
  EXPECT_EQ(g.TeamRankByName(away), 1);
}

TEST_F(FullTimeTest, AFailureOnTheWayStillUnlocksTheFrameAndMovesTheCalendarOn) {
  TGlobal& g = *Global;
  finishThrows = true;
  // Has to exist before the match is played, as it collects the message that full time shows for
  // the failure.
  uitest::TMessageCatcher messages;
  TForm_Spiel* s = Open();
  PlayWholeMatch(*s);
  EXPECT_TRUE(frame->P_Mainbuttons->Enabled());
  EXPECT_EQ(g.MatchDayIndex, 1);
  // Just the last call is checked: whatever the failure skips, the next fixture is loaded.
  EXPECT_EQ(calls.back(), "LoadNextFixture at 1");
  ASSERT_EQ(messages.Texts.size(), 1u);
  EXPECT_EQ(messages.Texts[0], "disk full");
}

TEST_F(FullTimeTest, OutcomeOnlyWithThePictureOptionAndTheCrowdFollowsEveryResult) {
  TGlobal& g = *Global;
  g.ShowPic = 0;
  // Starts as won, so a draw or a defeat has to clear it.
  g.LastMatchWon = 1;
  TForm_Spiel* s = Open();
  PlayWholeMatch(*s);
  for (const std::string& c : calls) EXPECT_EQ(c.find("ShowMatchOutcome"), std::string::npos);
  EXPECT_EQ(g.LastMatchWon, s->Engine().ClubGoals > s->Engine().OpponentGoals ? 1 : 0);
}

TEST_F(FullTimeTest, AnEventsSoldOutFlagSurvivesTheHomeLeagueDay) {
  TGlobal& g = *Global;
  g.AttendanceFlag = 1;  // used by this match
  // Full time must use up the old flag before it closes the day; clearing it afterwards would wipe
  // out the event's new one.
  afterFinish = [](TGlobal& g) { g.AttendanceFlag = 1; };  // the day's event sells out the next
  TForm_Spiel* s = Open();
  PlayWholeMatch(*s);
  EXPECT_EQ(g.AttendanceFlag, 1);
  // Otherwise the second match would set the flag again and the test could not see it being used
  // up.
  afterFinish = nullptr;
  frame->SB_MainClick(frame->SB_Main);
  Settle();
  g.MatchDayIndex = 0;  // the same home fixture once more, without the event
  g.LoadNextFixture();
  s = Open();
  // Makes sure the second match is at home too, since a home match is what uses up the flag.
  ASSERT_EQ(s->LH->Caption(), g.ClubName.str());
  PlayWholeMatch(*s);
  EXPECT_EQ(g.AttendanceFlag, 0);  // used up by the home match
}

// ---- bookkeeping with a chosen score -------------------------------------------------

class ResultTest : public FullTimeTest {
 protected:
  // Kicks off and ends the match at once with the given score.
  TForm_Spiel* EndWith(int club, int opponent) {
    TForm_Spiel* s = Open();
    // The real kick-off puts screen and engine into a running match; the lines below then bring
    // the engine to the state it has after a final whistle. The score has to be in place before
    // FullTime, which reads it from the engine, and both timers are stopped so that no tick can
    // change it.
    uitest::Click(*s->SB_Spiel);
    s->Engine().ClubGoals = club;
    s->Engine().OpponentGoals = opponent;
    s->Engine().TZ.SetEnabled(false);
    s->Engine().GameRuns.SetEnabled(false);
    s->Engine().HalfNumber = 0;
    s->Engine().MatchRunning = false;
    s->FullTime();
    return s;
  }
};

// Full time only sets the debt flag; one set earlier stays for the cover to show.
TEST_F(ResultTest, ADismissalSetsTheDebtFlagAndNeverClearsIt) {
  TGlobal& g = *Global;
  struct Case {
    int32_t cash;
    uint8_t before, after;
  } cases[] = {{-2000001, 0, 1}, {-2000000, 0, 0}, {-100, 1, 1}, {500000, 0, 0}};
  // The limit is strict: -2000001 sets the flag, -2000000 doesn't. The third case shows that a
  // flag set earlier stays although the debt is small.
  for (const Case& c : cases) {
    // The day's bookings change the cash; the case's cash holds at the test.
    afterFinish = [c](TGlobal& g) {
      g.DismissalPoints = 25;
      g.Cash = c.cash;
    };
    // Full time leaves the coach dismissed and the calendar one day further, so these are put back
    // before the next case.
    g.FiredForDebt = c.before;
    g.DismissalPoints = 0;
    g.CoachOut = 0;
    g.MatchDayIndex = 0;
    g.LoadNextFixture();
    EndWith(1, 0);
    // The braces turn the byte into a number; streamed as it is, it would print as a character.
    EXPECT_EQ(g.FiredForDebt, c.after) << c.cash << " " << int{c.before};
    EXPECT_EQ(g.CoachOut, 1);
    frame->SB_MainClick(frame->SB_Main);  // closes the match screen
    Settle();
  }
}

TEST_F(ResultTest, ScoresOfTenOrMoreAreStoredWhole) {
  TGlobal& g = *Global;
  TForm_Spiel* s = EndWith(10, 2);
  // The screen keeps the spaces, the stored text drops them once a side has ten goals. That keeps
  // stored results within five characters: "3 : 1" and "10:10" are equally long.
  EXPECT_EQ(s->L_E->Caption(), "10 : 2");
  EXPECT_EQ(g.ResultText.str(), "10:2");
  bool found = false;
  for (const TFixture& f : g.Fixtures)
    if (f.Home == g.ClubName.str()) found = f.Result.str() == "10:2";
  EXPECT_TRUE(found);
  EXPECT_EQ(StoredResult(3, 1), "3 : 1");
  EXPECT_EQ(StoredResult(10, 10), "10:10");
  EXPECT_EQ(StoredResult(2, 11), "2:11");
  // The season end reads such a cup final too.
  g.Cup.Pairings[1].Home = g.ClubName.str();
  g.Cup.Pairings[1].Away = "Other";
  g.Cup.Pairings[1].Result = "10:2";
  // The goals have to be compared as numbers: going by the first digits, 10:2 would look like 1
  // against 2, a defeat.
  EXPECT_TRUE(ClubWonCup(g));
  g.Cup.Pairings[1].Result = "1 : 2";
  EXPECT_FALSE(ClubWonCup(g));
}

struct Morale {
  int club, opponent, before, after, lastResult;
};

TEST_F(ResultTest, MoraleByResult) {
  // A win adds 4 and a defeat takes 4. A draw moves the value by 2 towards 60: 70 becomes 68, 50
  // becomes 52, and 60 stays. The last case stops at the upper end, as 98 + 4 would be 102.
  const Morale cases[] = {{2, 0, 60, 64, 1}, {0, 1, 60, 56, -1}, {1, 1, 70, 68, 0},
                          {1, 1, 50, 52, 0}, {1, 1, 60, 60, 0},  {3, 0, 98, 100, 1}};
  for (const Morale& c : cases) {
    SCOPED_TRACE(std::to_string(c.club) + ":" + std::to_string(c.opponent) + " from " + std::to_string(c.before));
    TGlobal& g = *Global;
    g.MatchDayIndex = 0;
    g.LoadNextFixture();
    for (int i = 1; i <= 14; ++i) {
      g.Players[i].QualityClass = 9;  // skills up to 100
      g.PlayerStats[i].Motivation = static_cast<uint8_t>(c.before);
    }
    // The kick-off recomputes the team values from the line-up.
    TForm_Spiel* s = Open();
    uitest::Click(*s->SB_Spiel);
    // Set after the kick-off, which would overwrite it with the value worked out from the line-up.
    g.Motivation = static_cast<int16_t>(c.before);
    s->Engine().ClubGoals = c.club;
    s->Engine().OpponentGoals = c.opponent;
    // Called directly and checked before FullTime, which goes on to run the day's and the week's
    // steps on the same players.
    RecordMatchResult(g, s->Engine().ClubGoals, s->Engine().OpponentGoals);
    EXPECT_EQ(g.LastResult, c.lastResult);
    EXPECT_EQ(g.LastMatchWon, c.lastResult == 1 ? 1 : 0);
    EXPECT_EQ(g.PlayerStats[1].Motivation, std::min(100, c.after)) << "the players take the change";
    s->FullTime();
    frame->SB_MainClick(frame->SB_Main);
    Settle();
  }
}

TEST_F(ResultTest, FiveYellowsSuspendOnceAndOnlyForThisMatchsFifth) {
  TGlobal& g = *Global;
  TForm_Spiel* s = Open();
  uitest::Click(*s->SB_Spiel);
  // Four players for four outcomes. Player 2 is suspended and leaves the line-up; player 3 has
  // left it already and must not be counted out twice; player 4 passed five in an earlier match;
  // player 5 has his ban from the yellow-red card and gets no second one.
  g.PlayerStats[2].Yellows = 5;  // fifth today, in the line-up
  g.PlayerStats[2].MatchYellow = 1;
  g.PlayerStats[3].Yellows = 5;  // fifth today, then substituted out
  g.PlayerStats[3].MatchYellow = 1;
  g.Players[3].InLineup = 0;
  g.PlayerStats[4].Yellows = 6;  // none today
  g.PlayerStats[5].Yellows = 5;  // yellow-red today: banned already
  g.PlayerStats[5].MatchYellow = 1;
  g.PlayerStats[5].RedBan = 2;
  // Eleven less player 3, who was substituted out above.
  g.PlayerCount = 10;
  s->Engine().ClubGoals = 1;
  s->FullTime();
  EXPECT_EQ(g.Players[2].InLineup, 0);
  EXPECT_EQ(g.Players[3].InLineup, 0);
  EXPECT_EQ(g.Players[4].InLineup, 1);
  EXPECT_EQ(g.Players[5].InLineup, 1);
  EXPECT_EQ(g.PlayerCount, 9);  // player 2 only
  EXPECT_GT(g.PlayerStats[2].Suspension, 0);
  EXPECT_EQ(g.PlayerStats[4].Suspension, 0);
}

TEST_F(ResultTest, ACupWinOverTheSimulatedWinnerPutsTheClubThrough) {
  TGlobal& g = *Global;
  TForm_Spiel* s = Open();
  uitest::Click(*s->SB_Spiel);
  std::string club = g.ClubName.str(), opponent = g.OpponentName.str();
  // The cup day is set up after the kick-off, which itself calls AdvanceCupIfFinished and would
  // otherwise find it.
  g.Cup.CupDay = 1;
  g.Cup.Valid = 1;
  g.Cup.ClubOut = 1;
  g.Cup.PairCount = 2;
  g.Cup.Pairings[1].Home = club;
  g.Cup.Pairings[1].Away = opponent;
  // The simulated round had the opponent going through; the club's real 2 : 1 has to replace that
  // entry.
  g.Cup.Winners[1] = opponent;
  g.Cup.Winners[2] = "Else";
  s->Engine().ClubGoals = 2;
  s->Engine().OpponentGoals = 1;
  RecordMatchResult(g, s->Engine().ClubGoals, s->Engine().OpponentGoals);
  EXPECT_EQ(g.Cup.Winners[1].str(), club);
  EXPECT_EQ(g.Cup.Valid, 1);
  // The pairing's result is written from the home side's view, so the club's goals come second
  // when it plays away.
  EXPECT_EQ(g.Cup.Pairings[1].Result.str(), g.HomeAway == 1 ? "2 : 1" : "1 : 2");
  // And a defeat after a simulated win puts the opponent through.
  g.Cup.ClubOut = 0;
  g.Cup.Winners[1] = club;
  s->Engine().ClubGoals = 0;
  RecordMatchResult(g, s->Engine().ClubGoals, s->Engine().OpponentGoals);
  EXPECT_EQ(g.Cup.Winners[1].str(), opponent);
  // The win above left Valid at 1; the defeat clears it, as the club is out.
  EXPECT_EQ(g.Cup.Valid, 0);
}

// ---- half time ------------------------------------------------------------------------

TEST_F(MatchScreenTest, HalfTimeShowsTheCheerleadersAndTheSecondKickOffRestoresTheReferee) {
  TGlobal& g = *Global;
  namespace fs = std::filesystem;
  fs::create_directories(game / "PIC/HI");
  // All five referee pictures are copied because the test doesn't fix the referee's type.
  for (const char* n : {"CHEER2S.BMP", "SCHIEDS1.BMP", "SCHIEDS2.BMP", "SCHIEDS3.BMP", "SCHIEDS4.BMP", "SCHIEDS5.BMP"})
    fs::copy_file(std::string(ZAL_GAME_DIR) + "/PIC/HI/" + n, game / ("PIC/HI/" + std::string(n)));
  g.BmpPath = "HI";
  g.AviOn = 1;  // the film is missing: the picture stands in
  g.Cheerleaders.Hired = 1;
  g.Cheerleaders.Choice = 2;
  TForm_Spiel* s = Open();
  uitest::Click(*s->SB_Spiel);
  ASSERT_TRUE(RunUntil([&] { return s->P_Spiel->Visible(); }, 120000));
  EXPECT_FALSE(s->P_C->Visible());
  EXPECT_FALSE(s->GS->Visible());
  EXPECT_EQ(s->SB_Spiel->Caption(), "2. " + LoadText(142));
  EXPECT_EQ(s->I_Ball->X(), 194);
  // Both timers are off, so no play goes on until the second kick-off.
  EXPECT_FALSE(s->TZ->Enabled());
  EXPECT_FALSE(s->GameRuns->Enabled());
  TBitmap cheer;
  ASSERT_TRUE(cheer.LoadBitmapFile(game / "PIC/HI/CHEER2S.BMP"));
  // One pixel stands for the whole picture: the cheerleaders replace the referee in IR during half
  // time, and the same spot is compared with his picture after the second kick-off.
  EXPECT_EQ(s->IR->Picture.Bitmap().Pixel(55, 65), cheer.Pixel(55, 65));
  EXPECT_FALSE(frame->P_Mainbuttons->Enabled());  // locked through half time
  uitest::Click(*s->SB_Spiel);
  EXPECT_EQ(s->LHZ->Caption(), "II");
  // The second half counts its minutes from 45.
  EXPECT_EQ(s->Engine().MinuteOffset, 45);
  TBitmap referee;
  ASSERT_TRUE(referee.LoadBitmapFile(game / ("PIC/HI/SCHIEDS" + std::to_string(g.RefereeType) + ".BMP")));
  EXPECT_EQ(s->IR->Picture.Bitmap().Pixel(55, 65), referee.Pixel(55, 65));
}

}  // namespace
