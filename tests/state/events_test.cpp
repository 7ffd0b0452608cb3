/*
 * Runs random club events from small script files and checks what they do to the game. A script
 * gives a message number, an event type and the type's own values; RunEvent parses it, applies the
 * effect, appends the message under a match day header to the year's EVENTS.DAT and then raises
 * the mail flag. The tests write scripts and messages into a temporary folder, run them by number
 * and look at TGlobal, the balance book and the memo. Random picks are pinned by setting the seed
 * first. The last two tests run over the data files in the source tree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/core/random.h"
#include "platform/core/text.h"
#include "state/balance.h"
#include "state/events.h"
#include "state/global.h"
#include "tests/state/season_fixture.h"
#include "tests/tempdir.h"

namespace {

// Ends every line with CR LF, the last one too, as the files read and written here have it.
std::string crlf(const std::vector<std::string>& lines) {
  std::string t;
  for (const std::string& l : lines) t += l + "\r\n";
  return t;
}

// Players 1..18 in the squad (positions T T V V V V V M M M M M S S S S S M),
// 1..11 in the line-up; players 19..106 free, in turn T V M S.
class EventsTest : public ::testing::Test {
 protected:
  // Some tests call this again halfway to get the starting state back. It leaves alone the files
  // already written, the book's lists, the category totals and the mail and refresh counters.
  void SetUp() override {
    g.RootDir = dir.path();
    g.DatDir = "DAT\\";
    g.YearDir = "1996\\";
    // Makes the year's folder, without which the memo can't be written.
    dir.write("DAT/1996/.keep", "");
    g.MatchDay = 7;
    g.Season = 2;
    g.MaxEvents = 20;
    g.Cash = 50000;
    g.ClubName = "Club 7";
    for (int i = 1; i <= 20; ++i) g.Teams[i].Name = "Club " + std::to_string(i);
    const char squad[] = "TTVVVVVMMMMMSSSSSM";
    for (int i = 1; i <= 106; ++i) {
      g.Players[i].Name = "P" + std::to_string(i);
      // Outside the squad the remainder of i / 4 picks the letter: player 20 is T, 21 V, 22 M, 23
      // S, and so on.
      g.Players[i].Position = i <= 18 ? squad[i - 1] : "TVMS"[i % 4];
      g.Players[i].QualityClass = 3;  // skill cap 80
      g.Players[i].InSquad = i <= 18;
      g.Players[i].InLineup = i <= 11;
      g.PlayerStats[i].Motivation = 60;
    }
    g.PlayerCount = 11;
    // Has to come after the loop, since it counts from the positions and squad flags set there.
    g.CountPositions();
    for (int a = 1; a <= 10; ++a) {
      // Ids in reverse: the article with Id a sits at place 11 - a.
      g.FanArticles[11 - a] = {static_cast<uint8_t>(a), 40, 20, 3};
      g.FoodItems[11 - a] = {static_cast<uint8_t>(a), 50, 4, 5};
    }
    // Raising adds 1 and lowering 100, so mail == 1 means raised exactly once and not lowered.
    hooks.SetMailFlag = [this](bool on) { mail += on ? 1 : 100; };
    hooks.RefreshStatus = [this] { ++refreshed; };
  }

  void script(int n, const std::vector<std::string>& lines) {
    dir.write("DAT/EVERUN" + std::to_string(n) + ".DAT", crlf(lines));
  }
  void message(int k, const std::vector<std::string>& lines) {
    dir.write("DAT/EVENT" + std::to_string(k) + ".DAT", crlf(lines));
  }
  // The memo lies in the year's folder, while scripts and messages lie one level above it.
  std::string memo() const { return dir.read("DAT/1996/EVENTS.DAT"); }
  // A number from 1 up runs that script; 0 leaves both the chance and the choice to the random
  // rule.
  bool run(int n) { return RunEvent(g, book, n, hooks); }

  TempDir dir;
  TGlobal g;
  // Declared after g because its constructor takes g and zeroes its totals.
  TBilanzen book{g};
  TFrameHooks hooks;
  int mail = 0, refreshed = 0;
};

TEST_F(EventsTest, FilesTheMessageUnderItsHeaderAndRaisesTheMailFlag) {
  script(4, {"9", "10"});
  message(9, {"First line.", "Second line."});
  EXPECT_TRUE(run(4));
  EXPECT_EQ(memo(), "--7. Match Day--\r\nFirst line.\r\nSecond line.\r\n\r\n");
  EXPECT_EQ(mail, 1);
  EXPECT_EQ(refreshed, 1);
  // A later event is added behind the earlier one, with its own header and a blank line at its
  // end.
  g.MatchDay = 8;
  EXPECT_TRUE(run(4));
  EXPECT_EQ(memo(), "--7. Match Day--\r\nFirst line.\r\nSecond line.\r\n\r\n"
                    "--8. Match Day--\r\nFirst line.\r\nSecond line.\r\n\r\n");
}

// Scripts and messages are kept between events: a changed one is read again,
// a removed script runs nothing.
TEST_F(EventsTest, ChangedOrRemovedFilesAreReadAgain) {
  script(4, {"9", "10"});
  message(9, {"First line."});
  message(10, {"Tenth."});
  EXPECT_TRUE(run(4));
  message(9, {"A longer line."});
  g.MatchDay = 8;
  EXPECT_TRUE(run(4));
  // The script now points to message 10, so this run shows whether the script itself is read again
  // and not just the message.
  script(4, {"10", "10"});
  g.MatchDay = 9;
  EXPECT_TRUE(run(4));
  EXPECT_EQ(memo(), "--7. Match Day--\r\nFirst line.\r\n\r\n--8. Match Day--\r\nA longer line.\r\n\r\n"
                    "--9. Match Day--\r\nTenth.\r\n\r\n");
  std::filesystem::remove(dir / "DAT/EVERUN4.DAT");
  EXPECT_FALSE(run(4));
}

TEST_F(EventsTest, BrokenOrMissingFilesSkipTheWholeEvent) {
  message(1, {"text"});
  // Most of these scripts would book money or change something if the bad line were passed over.
  // The checks after the loop show that a script is parsed whole before its effect begins.
  struct Case {
    const char* what;
    std::vector<std::string> lines;
  } cases[] = {
      {"message number not a number", {"x1", "6", "dm", "100", "Fine"}},
      {"negative message number", {"-1", "6", "dm", "100", "Fine"}},
      {"no type", {"1"}},
      {"tail amount not a number", {"1", "6", "dm", "lots", "Fine"}},
      {"tail without its label", {"1", "6", "dm", "100"}},
      {"label with a comma", {"1", "6", "dm", "100", "Fine, big"}},
      {"motivation without line 2", {"1", "9"}},
      {"motivation without its amount", {"1", "9", "mo"}},
      {"coach type out of range", {"1", "5", "7", "1000"}},
      {"negative stock", {"1", "4", "2", "-3"}},
  };
  // With a coach hired, the coach script can fail only for its type number; without one it would
  // be skipped anyway.
  g.AssistantCoach = {1, 1, 900};
  for (const Case& c : cases) {
    // Script 3 is written anew for each case, which also relies on changed files being read again.
    script(3, c.lines);
    EXPECT_FALSE(run(3)) << c.what;
  }
  EXPECT_FALSE(run(11)) << "script missing";
  EXPECT_EQ(g.Cash, 50000);
  EXPECT_TRUE(book.Costs.Lines.empty());
  EXPECT_EQ(g.AssistantCoach.Choice, 1);
  // Not even a header was filed.
  EXPECT_FALSE(plat::FileExists(dir / "DAT/1996/EVENTS.DAT"));
  EXPECT_EQ(mail, 0);
}

TEST_F(EventsTest, AnUnwritableMemoRaisesNoFlag) {
  g.YearDir = "1999\\";  // no such folder
  script(1, {"1", "6", "dm", "300", "Fine"});
  message(1, {"text"});
  std::vector<std::string> errors;
  hooks.ReportError = [&](const std::string& e) { errors.push_back(e); };
  // The order is effect, memo, flag. When the memo fails the 300 are already paid, RunEvent
  // returns false and the flag is not raised.
  EXPECT_FALSE(run(1));
  EXPECT_EQ(g.Cash, 49700);  // the effect stays
  EXPECT_EQ(mail, 0);
  ASSERT_EQ(errors.size(), 1u);  // and the player hears of it
  // rfind with position 0 asks whether the text starts with this; what follows it is left open.
  EXPECT_EQ(errors[0].rfind("The event memo could not be saved", 0), 0u) << errors[0];
}

TEST_F(EventsTest, BookingTailsByType) {
  struct Case {
    // The tail is the tag, the amount and the label. Types 2 and 4 have an article Id and a stock
    // before it.
    std::vector<std::string> lines;
    int32_t cash;
    int category;
    bool earning;
    const char* line;
  } cases[] = {
      {{"1", "1", "im", "5000", "Insurance"}, 55000, CatTransferIncome, true, "Insurance,5000"},
      {{"1", "3", "im", "7000", "Compensation"}, 57000, CatTransferIncome, true, "Compensation,7000"},
      {{"1", "4", "2", "10", "dm", "800", "Storage Damage"}, 49200, CatBitsAndPieces, false, "Storage Damage,800"},
      {{"1", "6", "dm", "45000", "Tax Office"}, 5000, CatBitsAndPieces, false, "Tax Office,45000"},
      {{"1", "17", "dm", "25000", "Signing Fee"}, 25000, CatPlayerPurchase, false, "Signing Fee,25000"},
      {{"1", "18", "im", "100000", "Sponsor Gift"}, 150000, CatAdvertising, true, "Sponsor Gift,100000"},
      // A tail whose tag is not the type's books nothing.
      {{"1", "6", "im", "45000", "Tax Office"}, 50000, CatBitsAndPieces, false, nullptr},
      {{"1", "18", "dm", "100", "Gift"}, 50000, CatAdvertising, true, nullptr},
  };
  message(1, {"text"});
  for (const Case& c : cases) {
    // Brings cash back to 50000 and the squad to 18 for each case. The book and its totals are not
    // part of it, so they are cleared by hand below.
    SetUp();
    book.Earnings.Clear();
    book.Costs.Clear();
    for (Int32& t : g.CategoryTotals) t = 0;
    // Type 17 brings in a player and is skipped when the squad is full.
    if (c.lines[1] == "17") g.Players[18].InSquad = 0;  // room for one
    script(2, c.lines);
    // A wrong tag still counts as a run event; it just moves no money.
    ASSERT_TRUE(run(2)) << c.lines[1];
    EXPECT_EQ(g.Cash, c.cash) << c.lines[1];
    plat::TStringList& list = c.earning ? book.Earnings : book.Costs;
    plat::TStringList& other = c.earning ? book.Costs : book.Earnings;
    EXPECT_TRUE(other.Lines.empty()) << c.lines[1];
    if (c.line) {
      EXPECT_EQ(list.Lines, std::vector<std::string>{c.line}) << c.lines[1];
      // Totals grow for a cost as well, so the difference to 50000 is turned to come out positive
      // in both cases.
      EXPECT_EQ(g.CategoryTotals[c.category], c.earning ? c.cash - 50000 : 50000 - c.cash);
    } else {
      EXPECT_TRUE(list.Lines.empty()) << c.lines[1];
    }
  }
}

TEST_F(EventsTest, InjuryPicksASquadPlayerAndNamesHimOnce) {
  // PlayerCount 11: Random(11) + 1 = 5 picks the fifth squad player.
  uint32_t seed = 0;
  // Looks for a seed whose first draw over 11 is 4, which picks player 5.
  for (;; ++seed) {
    plat::SetRandSeed(seed);
    if (plat::Random(11) == 4) break;
  }
  plat::SetRandSeed(seed);
  // Repeats the event's own draws in its order, first the player and then the weeks, to learn the
  // length of 2 to 4 weeks. The seed is then set back so that the event meets the same numbers.
  plat::Random(11);
  int weeks = plat::Random(3) + 2;
  script(1, {"3", "1"});
  message(3, {"X is hurt; X is sad.", "The End"});
  plat::SetRandSeed(seed);
  ASSERT_TRUE(run(1));
  EXPECT_EQ(g.PlayerStats[5].InjuryWeeks, weeks);
  // An injured player leaves the line-up but not the squad, and PlayerCount falls with him.
  EXPECT_EQ(g.Players[5].InLineup, 0);
  EXPECT_EQ(g.Players[5].InSquad, 1);
  EXPECT_EQ(g.PlayerCount, 10);
  // Just the first X becomes the name; the second stays a letter.
  EXPECT_EQ(memo(), "--7. Match Day--\r\nP5 is hurt; X is sad.\r\nThe End\r\n\r\n");
}

TEST_F(EventsTest, TheSquadPickDrawsOverPlayerCountAndNeverTakesTheFirst) {
  // Squad players 1..18; the draw is over PlayerCount, not the squad's size.
  struct Case {
    int playerCount, draw, picked;
  } cases[] = {
      {11, 0, 2},    // k = 1 becomes 2
      {11, 1, 2},
      {11, 10, 11},  // players 12..18 are never reached with 11 in the line-up
      {15, 14, 15},
      {0, 0, 2},     // Random(0) is 0
  };
  for (const Case& c : cases) {
    g.PlayerCount = static_cast<int16_t>(c.playerCount);
    // A count of 0 leaves nothing to steer, so any seed does there.
    plat::SetRandSeed(c.playerCount ? season_test::SeedFor({{c.playerCount, c.draw, c.draw}}) : 1);
    EXPECT_EQ(PickRandomSquadPlayer(g), c.picked) << c.playerCount << " " << c.draw;
  }
  g.PlayerCount = 11;
  // Fewer squad players than k: nobody.
  for (int i = 1; i <= 18; ++i) g.Players[i].InSquad = i == 3 || i == 15;
  plat::SetRandSeed(season_test::SeedFor({{11, 1, 1}}));
  EXPECT_EQ(PickRandomSquadPlayer(g), 15);
  plat::SetRandSeed(season_test::SeedFor({{11, 2, 2}}));
  EXPECT_EQ(PickRandomSquadPlayer(g), 0);
}

TEST_F(EventsTest, OnlyALineupLeaverLowersPlayerCount) {
  for (int i = 1; i <= 18; ++i) g.Players[i].InSquad = i == 3 || i == 15;
  script(1, {"3", "3"});
  message(3, {"X left."});
  // A draw of 1 over 11 gives k = 2, which is player 15, a squad member outside the line-up.
  plat::SetRandSeed(season_test::SeedFor({{11, 1, 1}}));
  ASSERT_TRUE(run(1));
  EXPECT_EQ(g.Players[15].InSquad, 0);
  EXPECT_EQ(g.PlayerCount, 11);  // he was not in the line-up
  // Index 4 counts the S players. He was the last of them in the squad, so the count was taken
  // anew after he left.
  EXPECT_EQ(g.PositionCount[4], 0);
  // One squad player left: nobody can be picked, the event is skipped.
  EXPECT_EQ(PickRandomSquadPlayer(g), 0);
  // k is at least 2, so a squad of one can't be hit whatever is drawn, and the event ends without
  // an effect.
  EXPECT_FALSE(run(1));

  // A line-up player who leaves lowers it.
  SetUp();
  script(1, {"3", "3"});
  message(3, {"X left."});
  // A draw of 6 gives k = 7, and player 7 is in the line-up.
  plat::SetRandSeed(season_test::SeedFor({{11, 6, 6}}));
  ASSERT_TRUE(run(1));
  EXPECT_EQ(g.Players[7].InSquad, 0);
  EXPECT_EQ(g.PlayerCount, 10);
}

TEST_F(EventsTest, WithoutItsMessageTheEventStillHappensAndFilesItsHeader) {
  // Message 2 is never written. The memo then has the header and the closing blank line with
  // nothing between, and the flag is raised all the same.
  script(3, {"2", "6", "dm", "100", "Fine"});
  ASSERT_TRUE(run(3));
  EXPECT_EQ(g.Cash, 49900);
  EXPECT_EQ(book.Costs.Lines, std::vector<std::string>{"Fine,100"});
  EXPECT_EQ(memo(), "--7. Match Day--\r\n\r\n");
  EXPECT_EQ(mail, 1);
}

TEST_F(EventsTest, NegativeAmountsAndWagesAreTakenAsWritten) {
  message(1, {"text"});
  script(3, {"1", "6", "dm", "-2500", "Refund"});
  ASSERT_TRUE(run(3));
  // Taking away -2500 adds 2500. It still goes down as a cost, so that list and its total carry
  // the negative number.
  EXPECT_EQ(g.Cash, 52500);
  EXPECT_EQ(book.Costs.Lines, std::vector<std::string>{"Refund,-2500"});
  EXPECT_EQ(g.CategoryTotals[CatBitsAndPieces], -2500);

  script(3, {"1", "18", "im", "-700", "Sponsor Claim"});
  ASSERT_TRUE(run(3));
  // 52500 - 700: the second event goes on from the first one's cash.
  EXPECT_EQ(g.Cash, 51800);
  EXPECT_EQ(book.Earnings.Lines, std::vector<std::string>{"Sponsor Claim,-700"});

  g.AssistantCoach = {1, 1, 900};
  // The type number is checked against a range, but the wage is stored as it stands.
  script(3, {"1", "5", "2", "-5"});
  ASSERT_TRUE(run(3));
  EXPECT_EQ(g.AssistantCoach.Choice, 2);
  EXPECT_EQ(g.AssistantCoach.Hired, 1);
  EXPECT_EQ(g.AssistantCoach.Wage, -5);
}

TEST_F(EventsTest, ArticlesAreFoundByTheirId) {
  message(1, {"stock"});
  script(1, {"1", "2", "3", "7"});
  ASSERT_TRUE(run(1));
  // Type 2 changes the food items and type 4 the fan articles. Place 3 holds Id 8, so its
  // untouched stock shows that the number is not used as a place.
  EXPECT_EQ(g.FoodItems[8].Stock, 7);  // Id 3 sits at place 8
  // Sold is set to the same number as the stock.
  EXPECT_EQ(g.FoodItems[8].Sold, 7);
  EXPECT_EQ(g.FoodItems[3].Stock, 50);

  script(1, {"1", "4", "10", "0"});
  ASSERT_TRUE(run(1));
  // Id 10 sits at place 1, and place 10 holds Id 1.
  EXPECT_EQ(g.FanArticles[1].Stock, 0);
  EXPECT_EQ(g.FanArticles[10].Stock, 40);

  script(1, {"1", "2", "11", "0"});  // no such item: nothing changes, the message is filed
  ASSERT_TRUE(run(1));
  for (const TArticle& a : g.FoodItems) EXPECT_EQ(a.Stock, a.Id == 3 ? 7 : 50);

  // An Id of -1 stands for all articles of the kind, unlike a stock of -3, which makes the script
  // invalid.
  script(1, {"1", "4", "-1", "0"});
  ASSERT_TRUE(run(1));
  for (const TArticle& a : g.FanArticles) {
    EXPECT_EQ(a.Stock, 0);
    EXPECT_EQ(a.Sold, 0);
  }
}

TEST_F(EventsTest, AssistantCoachChanges) {
  message(1, {"coach"});
  script(1, {"1", "5", "3", "4500"});
  // Without a hired coach the event is skipped as a whole, which keeps a message about him out of
  // the memo.
  EXPECT_FALSE(run(1));  // no coach: no message, no flag
  EXPECT_EQ(g.AssistantCoach.Choice, 0);
  EXPECT_EQ(mail, 0);

  g.AssistantCoach = {1, 1, 900};
  // The same script goes through as soon as a coach is there.
  ASSERT_TRUE(run(1));
  EXPECT_EQ(g.AssistantCoach.Choice, 3);
  EXPECT_EQ(g.AssistantCoach.Hired, 1);
  EXPECT_EQ(g.AssistantCoach.Wage, 4500);

  // A choice of 0 dismisses him, and the wage in the script is then ignored in favour of 0.
  script(1, {"1", "5", "0", "4500"});
  ASSERT_TRUE(run(1));
  EXPECT_EQ(g.AssistantCoach.Choice, 0);
  EXPECT_EQ(g.AssistantCoach.Hired, 0);
  EXPECT_EQ(g.AssistantCoach.Wage, 0);
}

TEST_F(EventsTest, PointsDismissalAndMotivation) {
  message(1, {"m"});
  struct Points {
    // Six points are taken off and the result stops at 0: 7 becomes 1 and 4 becomes 0, where a
    // byte would otherwise wrap to 254.
    int before, after;
  } points[] = {{4, 0}, {6, 0}, {7, 1}, {40, 34}};
  script(1, {"1", "7"});
  for (const Points& p : points) {
    g.Teams[7].Points = static_cast<uint8_t>(p.before);
    // Team 8 starts with the same points and must keep them: the event is for the player's own
    // club, team 7.
    g.Teams[8].Points = static_cast<uint8_t>(p.before);
    ASSERT_TRUE(run(1));
    EXPECT_EQ(g.Teams[7].Points, p.after);
    EXPECT_EQ(g.Teams[8].Points, p.before);
  }

  struct Dismissal {
    const char* line;
    // The value is held within 0 and 32767, the top of a signed 16-bit number.
    int points;
  } dismissal[] = {{"12", 12}, {"0", 0}, {"-5", 0}, {"99999", 32767}};
  for (const Dismissal& d : dismissal) {
    script(1, {"1", "8", d.line});
    ASSERT_TRUE(run(1));
    EXPECT_EQ(g.DismissalPoints, d.points) << d.line;
  }

  g.PlayerStats[2].Motivation = 75;
  g.PlayerStats[3].Motivation = 3;
  // The cap also pulls down: 60 + 30 is cut to 50, less than he started with.
  g.Players[4].QualityClass = 0;  // cap 50
  script(1, {"1", "9", "mo", "30"});
  ASSERT_TRUE(run(1));
  // 60 + 30 = 90 is held at the cap of 80.
  EXPECT_EQ(g.PlayerStats[1].Motivation, 80);  // capped, no byte overflow
  EXPECT_EQ(g.PlayerStats[4].Motivation, 50);
  EXPECT_EQ(g.PlayerStats[30].Motivation, 60);  // outside the squad
  script(1, {"1", "9", "mo", "-70"});
  ASSERT_TRUE(run(1));
  // 3 + 30 - 70 falls below zero and stops at 0, while player 1 goes from 80 to 10.
  EXPECT_EQ(g.PlayerStats[3].Motivation, 0);
  EXPECT_EQ(g.PlayerStats[1].Motivation, 10);
  script(1, {"1", "9", "MO", "20"});  // tags are compared exactly
  ASSERT_TRUE(run(1));
  // An unknown tag does nothing, but the event still counts as run.
  EXPECT_EQ(g.PlayerStats[1].Motivation, 10);
}

TEST_F(EventsTest, KnockHitsTheFirstLineupPlayerOfThePosition) {
  message(1, {"X took a knock."});
  script(1, {"1", "11", "S"});
  // Player 13 is the first S in the squad but not in the line-up, so the knock has to pass him by
  // and hit 14.
  g.Players[13].InLineup = 0;
  g.Players[14].InLineup = 1;
  ASSERT_TRUE(run(1));
  EXPECT_EQ(g.PlayerStats[14].Knock, 1);
  EXPECT_EQ(g.PlayerStats[14].KnockCounter, 2);
  EXPECT_EQ(g.PlayerStats[13].Knock, 0);
  EXPECT_NE(memo().find("P14 took a knock."), std::string::npos);

  // Nobody of that position in the line-up: the message is filed as it stands.
  script(1, {"1", "11", "Q"});
  ASSERT_TRUE(run(1));
  EXPECT_NE(memo().find("X took a knock."), std::string::npos);
}

TEST_F(EventsTest, StadiumBuilds) {
  message(1, {"builds"});
  // Ordered equal to level means that no build is running there.
  for (int k = 1; k <= 4; ++k) g.StadiumLevel[k] = g.StadiumOrdered[k] = 1;
  g.StadiumLevel[2] = 1;
  // Places 2 and 4 get an order one level above what stands, with weeks left: two running builds.
  g.StadiumOrdered[2] = 2;
  g.StadiumWeeksLeft[2] = 3;
  g.StadiumLevel[4] = 2;
  g.StadiumOrdered[4] = 3;
  g.StadiumWeeksLeft[4] = 4;
  script(1, {"1", "12"});
  ASSERT_TRUE(run(1));
  EXPECT_EQ(g.StadiumWeeksLeft[2], 0);
  // Type 12 drops the build: the order falls back to the level that stands and no weeks are left.
  EXPECT_EQ(g.StadiumOrdered[2], 1);
  EXPECT_EQ(g.StadiumWeeksLeft[4], 4);  // only the first build

  // Place 4 is the one build still running by now, so it is the one type 13 has to end.
  script(1, {"1", "13"});
  ASSERT_TRUE(run(1));
  EXPECT_EQ(g.StadiumOrdered[4], 2);
  EXPECT_EQ(g.StadiumWeeksLeft[4], 0);

  script(1, {"1", "19"});
  ASSERT_TRUE(run(1));
  EXPECT_EQ(g.AttendanceFlag, 1);
}

TEST_F(EventsTest, ANewPlayerJoinsOnlyWhereThereIsRoom) {
  message(1, {"Welcome X."});
  script(1, {"1", "17", "dm", "25000", "Signing Fee"});
  g.Players[18].InSquad = 0;  // 17 in the squad: room for one
  plat::SetRandSeed(99);
  ASSERT_TRUE(run(1));
  EXPECT_EQ(SquadSize(g), 18);
  int joined = 0;
  // Starts at 18, since the player just taken out of the squad is free as well.
  for (int i = 18; i <= 106; ++i)
    if (g.Players[i].InSquad) joined = i;
  ASSERT_GT(joined, 0);
  // Season is 2, so this is 114.
  EXPECT_EQ(g.PlayerStats[joined].ContractEnd, 38 * 2 + 38);
  EXPECT_GT(g.PlayerStats[joined].Value, 0);
  EXPECT_NE(memo().find("Welcome X."), std::string::npos);  // his name is not used
  // Goalkeepers 2 of 3, V 5 of 5, M 6, S 5: only a goalkeeper had room.
  EXPECT_EQ(g.Players[joined].Position, 'T');
  EXPECT_EQ(g.PositionCount[1], 3);

  // Every position full: the draw ends with nobody.
  for (uint32_t seed = 0; seed < 20; ++seed) {
    plat::SetRandSeed(seed);
    EXPECT_EQ(PickRandomFreePlayer(g), 0);
  }
  // Full squad: skipped, nothing paid.
  EXPECT_FALSE(run(1));
  // Paid once, by the first run; the second was turned away before its fee.
  EXPECT_EQ(g.Cash, 25000);
}

TEST_F(EventsTest, TheRandomRule) {
  script(1, {"1", "10"});
  message(1, {"x"});
  // With a single script, a run that fires can only mean script 1, so the outcome depends on the
  // first draw alone.
  g.MaxEvents = 1;
  for (int day : {1, 2}) {
    g.MatchDay = static_cast<int16_t>(day);
    for (uint32_t seed = 0; seed < 300; ++seed) {
      plat::SetRandSeed(seed);
      EXPECT_FALSE(run(0));
      // The seed changes with each draw, so an equal seed proves that none was made.
      EXPECT_EQ(plat::RandSeed(), seed) << "no draw before match day 3";
    }
  }
  g.MatchDay = 3;
  int fired = 0;
  for (uint32_t seed = 0; seed < 3000; ++seed) {
    plat::SetRandSeed(seed * 7919u);
    uint32_t s = seed * 7919u;
    // Repeats the generator's step by hand, so the expected result does not come from the code
    // under test.
    s = s * 134775813u + 1u;
    // Scales the 32-bit state to 0..99. Values up to 20 fire, which is 21 in 100: seed 0 steps to
    // 1, scales to 0 and fires.
    bool want = ((static_cast<uint64_t>(s) * 100u) >> 32) <= 20;
    bool got = run(0);
    EXPECT_EQ(got, want);
    fired += got;
  }
  // 21 in 100 of 3000 would be 630, and the bounds of 450 and 810 leave room for chance.
  EXPECT_GT(fired, 3000 * 15 / 100);
  EXPECT_LT(fired, 3000 * 27 / 100);

  g.MaxEvents = 0;  // no scripts to choose from
  for (uint32_t seed = 0; seed < 50; ++seed) {
    plat::SetRandSeed(seed);
    EXPECT_FALSE(run(0));
  }
}

// Every shipped script parses, has its message, and script 16, which runs
// after every load, does nothing but file its note.
TEST(ShippedEvents, EveryScriptAndMessageIsSound) {
  TGlobal g;
  g.RootDir = std::string(ZAL_SOURCE_DIR) + "/data/";
  g.DatDir = "DAT\\";
  // Used when the ini file has no line for it.
  int maxEvents = 20;
  for (const std::string& l : plat::ReadLines(g.RootDir + "KAVO.INI"))
    if (l.rfind("maxEvents=", 0) == 0) maxEvents = std::stoi(l.substr(10));
  ASSERT_GE(maxEvents, 1);
  std::vector<int> types;
  for (int n = 1; n <= maxEvents; ++n) {
    std::vector<std::string> lines = plat::ReadLines(EventScriptPath(g, n));
    TEventScript s;
    std::string why;
    ASSERT_TRUE(ParseEventScript(lines, s, &why)) << "EVERUN" << n << ": " << why;
    // Blanks around a line would reach the parser as part of the value.
    for (const std::string& l : lines) EXPECT_EQ(l, plat::Trim(l)) << "EVERUN" << n;
    // Compares the text too, so a number with a leading zero would fail here.
    EXPECT_EQ(lines[0], std::to_string(s.Message)) << "EVERUN" << n;
    types.push_back(s.Type);

    std::vector<std::string> message = plat::ReadLines(EventMessagePath(g, s.Message));
    ASSERT_FALSE(message.empty()) << "EVENT" << s.Message;
    std::string text;
    for (const std::string& l : message) text += l + "\r\n";
    // These three types put a player's name in place of the X, so their message needs one.
    bool named = s.Type == EvInjury || s.Type == EvPlayerLeaves || s.Type == EvKnock;
    if (named) {
      EXPECT_NE(text.find('X'), std::string::npos) << "EVENT" << s.Message << " names nobody";
      // The filled-in text has to fit 255 bytes; 12 are kept free for the name, and the line ends
      // count as well.
      EXPECT_LE(text.size() + 12, 255u) << "EVENT" << s.Message << " would be cut";
    }
    if (n == 16) {
      EXPECT_TRUE(s.Type == 10 || s.Type == 14 || s.Type == 15 || s.Type == 16) << s.Type;
      EXPECT_FALSE(s.Tail);
    }
  }
  // unique drops equal neighbours only, so the list must be sorted before the distinct types are
  // counted.
  std::sort(types.begin(), types.end());
  EXPECT_GE(std::unique(types.begin(), types.end()) - types.begin(), 12) << "varied events";
}

TEST(ShippedEvents, ScriptSixteenAfterALoadOnlyFilesItsNote) {
  TempDir dir;
  TGlobal g;
  dir.write("DAT/1996/.keep", "");
  std::filesystem::copy_file(std::string(ZAL_SOURCE_DIR) + "/data/DAT/EVERUN16.DAT", dir / "DAT/EVERUN16.DAT");
  // Points at the source tree just long enough to read the script and find its message; it moves
  // to the temporary folder before the run, so that the memo is not written into the source tree.
  g.RootDir = std::string(ZAL_SOURCE_DIR) + "/data/";
  g.DatDir = "DAT\\";
  TEventScript s;
  ASSERT_TRUE(ParseEventScript(plat::ReadLines(EventScriptPath(g, 16)), s));
  // The path is built with backslashes, so it is resolved to a real file name before copying.
  std::filesystem::copy_file(plat::ResolvePath(EventMessagePath(g, s.Message)), dir / ("DAT/EVENT" + std::to_string(s.Message) + ".DAT"));
  g.RootDir = dir.path();
  g.YearDir = "1996\\";
  g.MatchDay = 12;
  g.Cash = 1234;
  // Taken after the last field is set, so a difference afterwards must come from the book or the
  // event.
  std::string before = g.SavedBytes();
  TBilanzen book(g);
  // The hooks are left out here; RunEvent works without them.
  ASSERT_TRUE(RunEvent(g, book, 16));
  EXPECT_EQ(g.SavedBytes(), before);
  EXPECT_TRUE(book.Earnings.Lines.empty());
  EXPECT_TRUE(book.Costs.Lines.empty());
}

}  // namespace
