// The stadium screen driven as a player does: the button column, tabs,
// build buttons, the shops' sums and Enter, with the game state and the
// balance book checked afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "club/stadion.h"
#include "frame/fixture.h"
#include "platform/core/posted.h"
#include "platform/core/random.h"
#include "platform/media/media_backend.h"

namespace {

// Reads in binary so that the CR LF line ends arrive unchanged. A file that cannot be opened gives
// an empty string here, so a wrong name shows up later as an empty list, not as an error at this
// point.
std::string SourceData(const std::string& name) {
  std::ifstream in(std::string(ZAL_SOURCE_DIR) + "/data/DAT/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Puts the real stadium form into the test frame, with a fake media backend and a known game
// state. Tests change Global directly, usually between Leave and Open, because a newly opened
// screen takes over the state it finds.
class StadionTest : public FrameTest {
 protected:
  // The base class goes first, since the game folder, Global and the frame are used right after
  // it. ShowFrame comes last, when the files and the state are complete.
  void SetUp() override {
    FrameTest::SetUp();
    plat::SetMediaBackend(&media);
    RegisterScreen(scStadion, "TForm_Stadion",
                   [](TForm_Haupt&) -> TForm* { return new TForm_Stadion(nullptr); });
    for (const char* f : {"FANART.DAT", "FANPREIS.DAT", "ESSEN.DAT", "ESSPREIS.DAT", "TICKET1.DAT",
                          "TICKET2.DAT"})
      game.write(std::string("DAT/") + f, SourceData(f));
    // Two X on purpose: the magazine test expects the first to become the coach's name and the
    // second to stay.
    game.write("DAT/PRESI5.DAT", "Five games in, X.\r\nKeep it up, X!\r\n");
    game.write("DAT/PRESI1.DAT", "Welcome to the first day.\r\n");
    // Elmsworth (7) at home to Dunmarrow (3) on match day 5.
    std::string day = "MATCH DAY 5\r\n7:3\r\n";
    // Nine more pairings, 21:31 to 29:39, fill up the match day. None contains 7 or 3, so the
    // first line alone decides the club's match.
    for (int i = 0; i < 9; ++i) day += std::to_string(21 + i) + ":" + std::to_string(31 + i) + "\r\n";
    game.write("DAT/SPIELT5.DAT", day);

    TGlobal& g = *Global;
    // Pictures and media of the built game folder.
    plat::AddAllowedRoot(ZAL_GAME_DIR);
    g.PicDir = std::string(ZAL_GAME_DIR) + "/PIC\\";
    g.SndDir = std::string(ZAL_GAME_DIR) + "/SND\\";
    g.AviDir = std::string(ZAL_GAME_DIR) + "/AVI\\";
    g.ClubName = g.Teams[7].Name.str();
    g.CoachName = "Hobbs";
    g.MatchDay = 5;
    g.EntryKind = 9;
    g.Cash = 3000000;
    // No match day equals -1, so the first visit to the magazine has to make a prediction.
    g.PredictionDay = -1;
    g.SoundOn = 0;
    g.AviOn = 0;
    g.VipLevel = 1;
    g.CoachMood = 2;
    // Ordered level equal to built level means that no build is under way. All four parts start at
    // level 1.
    for (int p = 1; p <= 4; ++p) g.StadiumOrdered[p] = g.StadiumLevel[p] = 1;
    static const int fanPrices[10] = {15, 60, 20, 8, 10, 25, 5, 6, 18, 12};
    for (int i = 1; i <= 10; ++i) {
      // The fields are Id, stock, price and pieces sold. The fan shop starts empty and the stand
      // with 100 of each item; the purchase tests count from these stocks.
      g.FanArticles[i] = {static_cast<uint8_t>(i), Int16(0), Int16(fanPrices[i - 1]), Int16(0)};
      g.FoodItems[i] = {static_cast<uint8_t>(i), Int16(100), Int16(2), Int16(0)};
    }
    ShowFrame();
  }
  // The frame is torn down while the fake backend is still installed. The pointer is cleared
  // afterwards because the fake is a member and dies with this object.
  void TearDown() override {
    FrameTest::TearDown();
    plat::SetMediaBackend(nullptr);
  }

  // Opens the screen by its button in the column.
  TForm_Stadion* Open() {
    // Fetch the pointer again after each Leave; the tests do not reuse the old one. A failed
    // lookup is reported here but still returned as null, which is why some tests assert on it
    // before going on.
    uitest::Click(*frame->SB_Stadion);
    Application.PaintSurface();
    auto* s = dynamic_cast<TForm_Stadion*>(frame->ScreenForm(scStadion));
    EXPECT_NE(s, nullptr);
    return s;
  }
  // Leaves the screen by the desk's button (a stand-in screen).
  void Leave() {
    uitest::Click(*frame->SB_Schreibtisch);
    Settle();
  }
  // Clicks the middle of the tab, so the form's own page change runs and may refuse. A caller that
  // expects a refusal checks PageIndex afterwards.
  void Tab(TForm_Stadion* s, int page) {
    TRect r = s->TN_Stadion->TabRect(page);
    uitest::Click(*s->TN_Stadion, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    Application.PaintSurface();
  }
  // Whether an image shows the named picture of the set.
  static bool Shows(const TImage* image, const std::string& name) {
    // Loads the named picture and compares sizes first, then every third pixel in both directions.
    // A picture that fails to load, or one that holds no bitmap, counts as not shown.
    TPicture want;
    if (!Global->LoadPicture(want, name, 1)) return false;
    const TBitmap* a = image->Picture.BitmapOrNull();
    const TBitmap* b = want.BitmapOrNull();
    if (!a || !b || a->Width() != b->Width() || a->Height() != b->Height()) return false;
    for (int y = 0; y < a->Height(); y += 3)
      for (int x = 0; x < a->Width(); x += 3)
        if (a->Pixel(x, y) != b->Pixel(x, y)) return false;
    return true;
  }
  // The newest line of the cost book, in the form "text,amount". The count is tested first because
  // an empty book would otherwise be read at index -1.
  std::string LastCost() const {
    return Bilanzen->Costs.Count() ? Bilanzen->Costs[Bilanzen->Costs.Count() - 1] : "";
  }

  plat::TFakeMediaBackend media;
};

TEST_F(StadionTest, OpensFromTheColumnWithItsTabsAndPartsOfAFreshGame) {
  TForm_Stadion* s = Open();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(CurrentScreen, scStadion);
  EXPECT_EQ(s->TN_Stadion->PageIndex(), pgStadion);
  EXPECT_EQ(s->TN_Stadion->PageCount(), 8);
  EXPECT_EQ(s->TN_Stadion->RowCount(), 2);
  // A single & in a caption marks the access key, so && stands for one visible ampersand. Caption
  // gives the text back with both.
  const char* captions[8] = {"Stadium",       "Magazine", "Tickets",    "Cheerleader",
                             "Fish && Chips", "Fan Shop", "VIP Lounge", "Radio and TV"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(s->TN_Stadion->PageCaption(i), captions[i]);
  EXPECT_EQ(s->SB_PProduz->Caption(), "BUY >>");
  EXPECT_EQ(s->SBS->Caption(), "Build Studio : 500.000");
  for (TImage* i : {s->I_LL, s->I_LR, s->I_A, s->I_T, s->I_F, s->I_Werbung1, s->I_Werbung4})
    EXPECT_FALSE(i->Picture.IsEmpty()) << i->Name;
  EXPECT_EQ(s->BB_AnzN->Hint, "Improve Score Board 200.000");
  EXPECT_EQ(s->BB_LampeN->Hint, "Improve Light 300.000");
  EXPECT_EQ(s->BB_TribN->Hint, "Improve Seats 2.000.000");
  EXPECT_EQ(s->BB_FeldN->Hint, "Improve Ground 400.000");
  EXPECT_EQ(s->BB_NVIP->Hint, "Improve VIP LOUNGE not possible!");
  EXPECT_TRUE(media.Log.empty());  // sound is off
}

TEST_F(StadionTest, ABuildIsPaidCountedAndShownUntilItIsDone) {
  TForm_Stadion* s = Open();
  uitest::Click(*s->BB_AnzN);
  TGlobal& g = *Global;
  EXPECT_EQ(g.Cash, 2800000);
  EXPECT_EQ(g.CategoryTotals[CatStadium], 200000);
  EXPECT_EQ(LastCost(), "Stadium Improvement,200000");
  // An order raises the ordered level and starts the countdown at once; the built level stays at 1
  // until the work is finished.
  EXPECT_EQ(g.StadiumLevel[spScoreBoard], 1);
  EXPECT_EQ(g.StadiumOrdered[spScoreBoard], 2);
  EXPECT_EQ(g.StadiumWeeksLeft[spScoreBoard], 3);
  EXPECT_EQ(s->GAA->MaxValue(), 3);
  EXPECT_EQ(s->GAA->Progress(), 0);
  EXPECT_EQ(s->I_A->Hint, "3 week(s) until finished");
  EXPECT_TRUE(s->I_A->ShowHint());
  // The number in the picture's name is the ordered level, and the M marks a running build. Once
  // no weeks are left the same level shows without it, as ANZEIG2 below.
  EXPECT_TRUE(Shows(s->I_A, "ANZEIG2M"));
  EXPECT_EQ(s->BB_AnzN->Hint, "Improve Score Board 500.000");

  // One build at a time for each part; the light builds beside it.
  uitest::Click(*s->BB_AnzN);
  EXPECT_EQ(g.Cash, 2800000);
  EXPECT_EQ(Bilanzen->Costs.Count(), 1);
  uitest::Click(*s->BB_LampeN);
  EXPECT_EQ(g.Cash, 2500000);
  EXPECT_EQ(g.StadiumWeeksLeft[spLight], 2);
  EXPECT_EQ(s->I_LL->Hint, "2 week(s) until finished");
  EXPECT_EQ(s->I_LR->Hint, "2 week(s) until finished");

  // A later screen shows the running build with its gauge part filled.
  Leave();
  g.StadiumWeeksLeft[spScoreBoard] = 1;
  s = Open();
  // The gauge shows the weeks done: 3 weeks for this build less 1 left gives 2.
  EXPECT_EQ(s->GAA->Progress(), 2);
  EXPECT_EQ(s->I_A->Hint, "1 week(s) until finished");
  EXPECT_TRUE(Shows(s->I_A, "ANZEIG2M"));
  EXPECT_TRUE(Shows(s->I_LL, "STLI2M"));
  EXPECT_TRUE(Shows(s->I_LR, "STRE2M"));
  EXPECT_TRUE(Shows(s->I_T, "TRIB1"));

  // Finished, then raised from 2 to 3: the button is disabled at once.
  Leave();
  g.StadiumWeeksLeft[spScoreBoard] = 0;
  // The state a finished build leaves behind: no weeks left and the built level equal to the
  // ordered one.
  g.StadiumLevel[spScoreBoard] = 2;
  s = Open();
  EXPECT_TRUE(s->I_A->Hint.empty());
  EXPECT_TRUE(Shows(s->I_A, "ANZEIG2"));
  EXPECT_TRUE(s->BB_AnzN->Enabled());
  uitest::Click(*s->BB_AnzN);
  // 2,500,000 less the 500,000 for level 3. No price follows level 3, so the hint ends after the
  // part's name and the button goes off although the build has just begun.
  EXPECT_EQ(g.Cash, 2000000);
  EXPECT_EQ(g.StadiumOrdered[spScoreBoard], 3);
  EXPECT_FALSE(s->BB_AnzN->Enabled());
  EXPECT_EQ(s->BB_AnzN->Hint, "Improve Score Board ");
}

TEST_F(StadionTest, AClickBeforeTheFirstKickOffFinishesTheCarriedBuild) {
  // A season start stops the countdown but keeps the ordered level.
  TGlobal& g = *Global;
  // Ordered is ahead of built with no weeks left, so this is neither a running build nor a
  // finished one. The screen goes by the ordered level: it shows FELD2 without the M and offers
  // the price of level 3.
  g.StadiumOrdered[spGround] = 2;
  g.StadiumLevel[spGround] = 1;
  g.StadiumWeeksLeft[spGround] = 0;
  TForm_Stadion* s = Open();
  EXPECT_TRUE(Shows(s->I_F, "FELD2"));
  EXPECT_EQ(s->BB_FeldN->Hint, "Improve Ground 1.000.000");
  uitest::Click(*s->BB_FeldN);
  // One click does two things: the built level catches up to 2, then level 3 is ordered with 4
  // weeks to go. Only the new order is paid, 3,000,000 - 1,000,000.
  EXPECT_EQ(g.StadiumLevel[spGround], 2);
  EXPECT_EQ(g.StadiumOrdered[spGround], 3);
  EXPECT_EQ(g.StadiumWeeksLeft[spGround], 4);
  EXPECT_EQ(g.Cash, 2000000);
  EXPECT_TRUE(Shows(s->I_F, "FELD3M"));
  EXPECT_FALSE(s->BB_FeldN->Enabled());
}

TEST_F(StadionTest, AnOrderedLevelWithoutAPriceCannotBeBuilt) {
  TGlobal& g = *Global;
  g.StadiumOrdered[spStands] = 0;  // a broken save
  g.StadiumLevel[spStands] = 0;
  TForm_Stadion* s = Open();
  EXPECT_FALSE(s->BB_TribN->Enabled());
  EXPECT_EQ(s->BB_TribN->Hint, "Improve Seats ");
  // Calls the handler directly, since a disabled button takes no click. The handler itself must
  // refuse a level without a price, whatever the button's state.
  s->BB_TribNClick(s->BB_TribN);
  EXPECT_EQ(g.Cash, 3000000);
  EXPECT_EQ(g.StadiumOrdered[spStands], 0);
  EXPECT_EQ(Bilanzen->Costs.Count(), 0);
}

TEST_F(StadionTest, TheVipLoungeNeedsTheStadiumRating) {
  TGlobal& g = *Global;
  g.StadiumLevel[spLight] = g.StadiumOrdered[spLight] = 2;
  g.StadiumLevel[spScoreBoard] = g.StadiumOrdered[spScoreBoard] = 2;  // rating 15
  TForm_Stadion* s = Open();
  Tab(s, pgVip);
  EXPECT_EQ(s->TN_Stadion->PageIndex(), pgVip);
  EXPECT_EQ(s->LV->Caption(), "Expenses: 20,000");
  EXPECT_EQ(s->BB_NVIP->Hint, "Improve VIP LOUNGE not possible!");
  uitest::Click(*s->BB_NVIP);
  EXPECT_EQ(g.VipLevel, 1);
  EXPECT_EQ(g.Cash, 3000000);

  Leave();
  g.StadiumLevel[spGround] = g.StadiumOrdered[spGround] = 2;  // rating 17
  s = Open();
  EXPECT_EQ(s->BB_NVIP->Hint, "Improve VIP LOUNGE 200.000");
  Tab(s, pgVip);
  uitest::Click(*s->BB_NVIP);
  // Unlike the stadium parts, the lounge has no building time: the level rises with the click. The
  // cost is booked under Bits and Pieces, not under the stadium.
  EXPECT_EQ(g.VipLevel, 2);
  EXPECT_EQ(g.Cash, 2800000);
  EXPECT_EQ(g.CategoryTotals[CatBitsAndPieces], 200000);
  EXPECT_EQ(LastCost(), "Bits and Pieces,200000");
  EXPECT_EQ(s->LV->Caption(), "Expenses: 30,000");
  // The rating is still 17, enough for level 2 but not for level 3.
  EXPECT_EQ(s->BB_NVIP->Hint, "Improve VIP LOUNGE not possible!");

  // Level 3 needs a rating above 20; then the button stays disabled.
  Leave();
  g.StadiumLevel[spStands] = g.StadiumOrdered[spStands] = 3;
  g.StadiumLevel[spGround] = g.StadiumOrdered[spGround] = 3;  // rating 25
  s = Open();
  Tab(s, pgVip);
  uitest::Click(*s->BB_NVIP);
  EXPECT_EQ(g.VipLevel, 3);
  EXPECT_EQ(g.Cash, 2300000);
  EXPECT_FALSE(s->BB_NVIP->Enabled());
  EXPECT_EQ(s->LV->Caption(), "Expenses: 40,000");
  Leave();
  // Opened once more to show that the disabled button follows from the stored level and not just
  // from the click before.
  s = Open();
  Tab(s, pgVip);
  EXPECT_FALSE(s->BB_NVIP->Enabled());
}

TEST_F(StadionTest, TheStudioIsBuiltOnceAndShowsItsEarningsLater) {
  TGlobal& g = *Global;
  g.MediaEarnings = 123456;
  TForm_Stadion* s = Open();
  Tab(s, pgMedien);
  EXPECT_TRUE(s->SBS->Visible());
  // Earnings are already stored, but without a studio the label stays empty. The amount is checked
  // on a later screen, after the studio is built.
  EXPECT_TRUE(s->ls->Caption().empty());
  uitest::Click(*s->SBS);
  EXPECT_EQ(g.StudioBuilt, 1);
  EXPECT_EQ(g.Cash, 2500000);
  EXPECT_EQ(g.CategoryTotals[CatBitsAndPieces], 500000);
  EXPECT_EQ(LastCost(), "Build Studio,500000");
  EXPECT_FALSE(s->SBS->Visible());
  Leave();
  s = Open();
  Tab(s, pgMedien);
  EXPECT_FALSE(s->SBS->Visible());
  EXPECT_EQ(s->ls->Caption(), "Radio and TV Earnings: 123,456");
}

TEST_F(StadionTest, TheMagazineShowsTheDaysPredictionOnlyBeforeALeagueMatch) {
  TGlobal& g = *Global;
  // The desk's request on a cup date: the screen stays on the stadium page.
  g.EntryKind = 3;
  // -1 is the desk's request for a quote. The refused visit leaves it pending, so the next Open on
  // a league day goes straight to the magazine and turns it into 20.
  g.QuoteHome = -1;
  TForm_Stadion* s = Open();
  EXPECT_EQ(s->TN_Stadion->PageIndex(), pgStadion);
  Tab(s, pgZeitung);
  EXPECT_EQ(s->TN_Stadion->PageIndex(), pgStadion);
  EXPECT_EQ(g.PredictionDay, -1);

  // On a league day it opens on the magazine with the stored quote.
  Leave();
  g.EntryKind = 9;
  s = Open();
  EXPECT_EQ(s->TN_Stadion->PageIndex(), pgZeitung);
  EXPECT_EQ(g.PredictionDay, 5);
  EXPECT_EQ(g.QuoteHome, 20);
  EXPECT_EQ(s->Memo_Begegnung->Lines.Count(), 2);
  EXPECT_EQ(s->Memo_Begegnung->Lines[0], g.Teams[7].Name.str());
  EXPECT_EQ(s->Memo_Begegnung->Lines[1], g.Teams[3].Name.str());
  EXPECT_EQ(s->Pm->Caption(), g.PredictedResult.str());
  EXPECT_EQ(s->Pr->Caption(), "20 : " + std::to_string(g.QuoteAway));
  // The first X is the coach, later ones stay.
  EXPECT_EQ(s->Memo_President->Text(), "Five games in, Hobbs.\r\nKeep it up, X!");
  for (TImage* i : {s->I_Zeitung, s->I_Max, s->I_President, s->I_Wette, s->I_Socke})
    EXPECT_FALSE(i->Picture.IsEmpty()) << i->Name;
  EXPECT_EQ(s->I_Socke->Picture.Kind(), TPictureKind::Metafile);
  // The magazine's pictures show at the size they are painted (the sock came
  // out twice as wide as high before).
  for (TImage* i : {s->I_Zeitung, s->I_Wette, s->I_Socke}) {
    EXPECT_EQ(i->Picture.Width(), i->Width()) << i->Name;
    EXPECT_EQ(i->Picture.Height(), i->Height()) << i->Name;
  }

  // Entered again, on this screen or the next: no new draws.
  const uint32_t seed = plat::RandSeed();
  const std::string result = g.PredictedResult.str();
  Tab(s, pgStadion);
  // The seed is taken again here because returning to the stadium page draws random numbers of its
  // own. Compared with the earlier seed, the magazine would seem to have drawn.
  const uint32_t afterBoards = plat::RandSeed();
  Tab(s, pgZeitung);
  EXPECT_EQ(plat::RandSeed(), afterBoards);
  EXPECT_NE(afterBoards, seed);  // the boards drew
  EXPECT_EQ(g.PredictedResult.str(), result);

  // Match day 38 has no magazine.
  Leave();
  g.MatchDay = 38;
  s = Open();
  Tab(s, pgZeitung);
  EXPECT_EQ(s->TN_Stadion->PageIndex(), pgStadion);
}

TEST_F(StadionTest, PresidentCommentsRepeatEveryEighteenDays) {
  // The numbers run from 1 to 18, as (day - 1) % 18 + 1 gives: day 18 stays 18 and day 19 is 1
  // again. A plain day % 18 would give 0 for days 18 and 36.
  const int cases[][2] = {{1, 1}, {18, 18}, {19, 1}, {36, 18}, {37, 1}};
  for (const auto& c : cases) EXPECT_EQ(PresidentFileNumber(c[0]), c[1]) << c[0];
}

TEST_F(StadionTest, TheFanShopBuysForTheTypedSumAndEnterBuysToo) {
  TGlobal& g = *Global;
  g.FanArticles[3].Sold = 7;  // 20 each
  g.FanArticles[2].Sold = 12345;
  TForm_Stadion* s = Open();
  Tab(s, pgFanshop);
  // Row 0 is the heading, so ten articles make 11 rows and an article's Id is its row.
  ASSERT_EQ(s->LB_Fanartikel->Items.Count(), 11);
  EXPECT_EQ(s->LB_Fanartikel->Items[3], "Baseball Cap");
  // Sales are padded to four digits; longer numbers such as 12345 appear in full.
  EXPECT_EQ(s->LB_Verkauf->Items[3], "0007");
  EXPECT_EQ(s->LB_Verkauf->Items[2], "12345");
  EXPECT_EQ(s->LB_Stueck->Items[1], "Pieces");
  EXPECT_EQ(s->L_Erloes->Caption(), plat::FormatNumber(7 * 20 + 12345 * 60));
  EXPECT_TRUE(s->EF->Focused());

  uitest::Type("1005");
  uitest::Key(VK_RETURN);
  // 1005 buys four pieces of each article for 1000; the odd 5 stays in the cash.
  EXPECT_EQ(g.Cash, 2999000);
  EXPECT_EQ(g.CategoryTotals[CatFanShopCosts], 1000);
  EXPECT_EQ(LastCost(), "Fan Shop Costs,1000");
  EXPECT_TRUE(s->EF->Text().empty());
  for (int id = 1; id <= 10; ++id) EXPECT_EQ(s->LB_Bestand->Items[id], "4") << id;

  // A later screen shows each article's stock in the row of its name.
  Global->FanArticles[1].Stock = 9;
  // A purchase sorts the articles by stock, so slot 1 need not hold article 1 any more. The row
  // has to be found through the Id.
  const int id = Global->FanArticles[1].Id;
  Leave();
  s = Open();
  Tab(s, pgFanshop);
  EXPECT_EQ(s->LB_Bestand->Items[id], "9");
}

TEST_F(StadionTest, AShopWithoutItsPictureFillsItsColumnsAfreshAtEachEntry) {
  Global->PicDir = game.path() + "NOPIC\\";
  TForm_Stadion* s = Open();
  // The second round matters: rows added to the old ones instead of replacing them would make 22.
  for (int round = 0; round < 2; ++round) {
    Tab(s, pgFanshop);
    EXPECT_TRUE(s->I_Fanartikel->Picture.IsEmpty());
    for (TListBox* list : {s->LB_Fanartikel, s->LB_Bestand, s->LB_Preis, s->LB_Stueck, s->LB_Verkauf})
      EXPECT_EQ(list->Items.Count(), 11) << list->Name;
    Tab(s, pgStadion);
  }
}

TEST_F(StadionTest, BadSumsGetAMessageAndChangeNothing) {
  TGlobal& g = *Global;
  TForm_Stadion* s = Open();
  for (int page : {pgFanshop, pgPommes}) {
    Tab(s, page);
    TEdit* input = page == pgFanshop ? s->EF : s->EP;
    TSpeedButton3D* buy = page == pgFanshop ? s->SB_Produz : s->SB_PProduz;
    // Not a number, negative, zero, too little for a single piece, and a number broken by a blank.
    for (const char* typed : {"abc", "-999999", "0", "9", "12 4"}) {
      SCOPED_TRACE(typed);
      // A new catcher for each input, so that the count of messages starts at zero.
      uitest::TMessageCatcher messages;
      uitest::Click(*input);
      uitest::Type(typed);
      uitest::Click(*buy);
      EXPECT_EQ(messages.Texts.size(), 1u);
      EXPECT_EQ(g.Cash, 3000000);
      EXPECT_EQ(Bilanzen->Costs.Count(), 0);
      // The box must be emptied after a refusal too, or the next input would be added to this one.
      EXPECT_TRUE(input->Text().empty());
    }
    // An empty box buys nothing and says nothing.
    uitest::TMessageCatcher messages;
    uitest::Click(*buy);
    EXPECT_TRUE(messages.Texts.empty());
  }
  for (const TArticle& a : g.FanArticles) EXPECT_EQ(a.Stock, 0);
  for (const TArticle& a : g.FoodItems) EXPECT_EQ(a.Stock, 100);
  // A refused purchase must also leave the order of the articles alone, not just their stocks.
  for (int id = 1; id <= 10; ++id) EXPECT_EQ(g.FanArticles[id].Id, id);
}

TEST_F(StadionTest, TheStandChargesItsTopUpAndABrokenPriceListBuysNothing) {
  TGlobal& g = *Global;
  TForm_Stadion* s = Open();
  Tab(s, pgPommes);
  EXPECT_TRUE(s->EP->Focused());
  uitest::Type("1000");
  uitest::Click(*s->SB_PProduz);
  EXPECT_EQ(g.Cash, 3000000 - 1000);
  EXPECT_EQ(g.CategoryTotals[CatFoodCosts], 1000);
  EXPECT_EQ(LastCost(), "Food Costs,1000");
  // Ten items rise from 100 to 140: 400 pieces for the 1000 paid.
  for (int id = 1; id <= 10; ++id) EXPECT_EQ(s->LB_PBestand->Items[id], "140");

  // A price line without its comma: nothing is paid, nothing changes.
  s->LB_PPreis->Items.Set(4, "   5");
  // Stock 0 puts this item below the others, so a purchase that levelled the stocks before
  // checking the prices would show here.
  g.FoodItems[4].Stock = 0;
  uitest::TMessageCatcher messages;
  uitest::Click(*s->EP);
  uitest::Type("500");
  uitest::Key(VK_RETURN);
  EXPECT_EQ(messages.Texts.size(), 1u);
  EXPECT_EQ(g.Cash, 3000000 - 1000);
  EXPECT_EQ(g.FoodItems[4].Stock, 0);
}

TEST_F(StadionTest, TicketsShowTheLastHomeMatchsSales) {
  TGlobal& g = *Global;
  g.TicketRevenue[1] = 1234;
  g.TicketRevenue[2] = 0;
  g.TicketRevenue[3] = 1800;
  g.TicketRevenue[4] = 2500;
  g.SeasonTickets[1] = 300;
  g.SeasonTickets[2] = 200;
  g.SeasonTickets[3] = 100;
  g.VipGuests = 40;
  g.TicketStaff[1].Hired = 1;
  g.TicketStaff[3].Hired = 1;
  TForm_Stadion* s = Open();
  Tab(s, pgTickets);
  // After the heading come four amounts from the ticket revenue, three from the season tickets and
  // the VIP guests. 246 fits 1234 at a price of 5 with the remainder dropped; 1800 and 2500 give
  // 100 each at 18 and 25.
  const std::vector<std::string> rows = {"Amount", "246", "0", "100", "100", "300", "200", "100", "40"};
  EXPECT_EQ(s->M2->Items.Lines(), rows);
  EXPECT_EQ(s->Me1->Items.Count(), 9);
  EXPECT_EQ(s->Me2->Items.Count(), 9);
  EXPECT_FALSE(s->I_Tickethaeuschen->Picture.IsEmpty());
}

TEST_F(StadionTest, TheCheerleaderPicturesFillTheirPageOneToOne) {
  // 240 x 180 pictures and films came out stretched 2.008x on the 482 x 362 page.
  TGlobal& g = *Global;
  for (int group = 0; group <= 3; ++group) {
    // Films are off in the fixture, so the still picture is shown for each choice, 0 included.
    g.Cheerleaders.Choice = static_cast<int16_t>(group);
    TForm_Stadion* s = Open();
    Tab(s, pgCheer);
    ASSERT_FALSE(s->I_Cheer->Picture.IsEmpty()) << group;
    EXPECT_EQ(s->I_Cheer->Picture.Width(), s->I_Cheer->Width()) << group;
    EXPECT_EQ(s->I_Cheer->Picture.Height(), s->I_Cheer->Height()) << group;
    Leave();
  }
}

TEST_F(StadionTest, TheCheerleaderFilmLoopsOnItsPageAndStopsAtAnyTab) {
  TGlobal& g = *Global;
  g.Cheerleaders.Choice = 2;
  TForm_Stadion* s = Open();
  Tab(s, pgCheer);
  EXPECT_FALSE(s->I_Cheer->Picture.IsEmpty());  // films off: the picture
  EXPECT_TRUE(media.Log.empty());

  Leave();
  g.AviOn = 1;
  s = Open();
  Tab(s, pgCheer);
  EXPECT_TRUE(s->I_Cheer->Picture.IsEmpty());
  EXPECT_EQ(s->MP_Cheer->Mode(), plat::TMPModes::Playing);
  EXPECT_NE(s->MP_Cheer->FileName.find("CHEER2.AVI"), std::string::npos);
  // Ends the film in the fake. The form hears of it through a posted call, so RunPosted has to run
  // before the restart can be seen.
  ASSERT_TRUE(media.EndPlay());
  plat::RunPosted();
  EXPECT_EQ(s->MP_Cheer->Mode(), plat::TMPModes::Playing);  // played again

  Tab(s, pgTickets);
  EXPECT_FALSE(s->MP_Cheer->IsOpen());
  // A refused tab stops it as well.
  Tab(s, pgCheer);
  g.EntryKind = 3;
  Tab(s, pgZeitung);
  // The magazine is refused for this kind of entry and the page stays, yet the film has already
  // been closed by the attempt.
  EXPECT_EQ(s->TN_Stadion->PageIndex(), pgCheer);
  EXPECT_FALSE(s->MP_Cheer->IsOpen());
  EXPECT_EQ(media.Playing(), 0);
}

TEST_F(StadionTest, TheScreensTuneLoopsWhileItIsOpen) {
  Global->SoundOn = 1;
  TForm_Stadion* s = Open();
  EXPECT_EQ(media.Playing(), 1);
  ASSERT_FALSE(media.Log.empty());
  EXPECT_NE(media.Log[0].find("KAVOC.MID"), std::string::npos);
  // The tune restarts the same way as the film: the end is posted, and the form plays it again
  // when the call is run.
  ASSERT_TRUE(media.EndPlay());
  plat::RunPosted();
  EXPECT_EQ(s->MP_Start->Mode(), plat::TMPModes::Playing);
  Leave();
  EXPECT_EQ(media.Playing(), 0);

  // Without a device the screen opens all the same, silent.
  media.NoDevice = true;
  s = Open();
  ASSERT_NE(s, nullptr);
  // Opening the device failed, so the player stays closed while the form itself is there.
  EXPECT_FALSE(s->MP_Start->IsOpen());
}

}  // namespace
