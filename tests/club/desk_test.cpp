// The desk as a screen of the frame: how it opens, its pages and the office
// picture's click areas.
#include "desk_fixture.h"

#include "frame/haupt.h"
#include "state/cup.h"
#include "platform/core/posted.h"
#include "platform/media/media_backend.h"

#include <algorithm>

namespace {

using DeskScreen = DeskTest;

// Start mode 1 must land on the office picture, while mode 2 in the next test lands on the memo
// page.
TEST_F(DeskScreen, SeasonStartOpensTheDeskOnTheOfficePicture) {
  Global->InitEvent = 0;
  frame->StartSeason(1);
  Settle();
  TForm_Schreibtisch* d = Desk();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(CurrentScreen, scSchreibtisch);
  EXPECT_TRUE(frame->SB_Schreibtisch->Down());
  EXPECT_EQ(d->TS->PageIndex(), TForm_Schreibtisch::pgDesk);
  EXPECT_EQ(d->TP->PageIndex(), TForm_Schreibtisch::tpFries);
  EXPECT_EQ(ShownMatchDay, Global->MatchDay);
  EXPECT_EQ(d->Caption(), " ");
  const char* tabs[] = {"Desk", "Personnel", "Cash-season", "Cash-week", "Bets", "Memo"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(d->TS->PageCaption(i), tabs[i]);
  // In a VCL caption a single ampersand marks the shortcut letter, so a doubled one is drawn as
  // one. The property still returns both characters, and that raw text is compared here.
  EXPECT_EQ(d->TP->PageCaption(0), "Fish && Chips");
  EXPECT_EQ(d->l6->Caption(), "PERSONNEL");
  EXPECT_EQ(d->H_B->Sections.Count(), 2);
  EXPECT_EQ(d->HS->Sections[1], "COSTS");
  EXPECT_FALSE(d->I_S->Picture.IsEmpty());
  // The desk fills the area left of the button column.
  EXPECT_EQ(d->Width(), frame->ClientWidth() - frame->P_Buttons->Width());
}

TEST_F(DeskScreen, LoadedGameOpensTheDeskOnTheAfterLoadMessage) {
  Global->YearDir = "";
  frame->StartSeason(2);
  Settle();
  TForm_Schreibtisch* d = Desk();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->TS->PageIndex(), TForm_Schreibtisch::pgMemo);
  EXPECT_EQ(frame->MailFlag, 0);
  EXPECT_NE(d->LBE->Items.IndexOf("Welcome back."), -1);
  // ItemIndex counts from 0, so Count() - 1 is the last line: the memo opens with its newest end
  // selected.
  EXPECT_EQ(d->LBE->ItemIndex(), d->LBE->Items.Count() - 1);
}

TEST_F(DeskScreen, WaitingMailOpensTheMemoAndClearsTheFlag) {
  // Two entries of three lines each: heading, text and blank line. That gives the 6 items expected
  // below, with index 5 selected; the final line break adds no seventh item.
  game.write("DAT/1996/EVENTS.DAT", "--1. Match Day--\r\nA letter.\r\n\r\n--2. Match Day--\r\nAnother.\r\n\r\n");
  frame->MailFlag = 1;
  TForm_Schreibtisch* d = OpenDesk();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->TS->PageIndex(), TForm_Schreibtisch::pgMemo);
  EXPECT_EQ(frame->MailFlag, 0);
  EXPECT_EQ(d->LBE->Items.Count(), 6);
  EXPECT_EQ(d->LBE->ItemIndex(), 5);
  EXPECT_EQ(d->PME->Caption(), "Memo");

  // Without a memo file the flag still goes.
  d->TS->SetPageIndex(0);
  std::filesystem::remove(game / "DAT/1996/EVENTS.DAT");
  frame->MailFlag = 1;
  // The handler is called directly, without a mouse click. The page was put back to 0 just before,
  // so finding pgMemo afterwards must come from this call and not from the first half of the test.
  d->IBRClick(d->IBR);
  EXPECT_EQ(d->TS->PageIndex(), TForm_Schreibtisch::pgMemo);
  EXPECT_EQ(frame->MailFlag, 0);
}

TEST_F(DeskScreen, OfficeAreasLieOnTheirObjectsAndScaleWithThePicture) {
  TForm_Schreibtisch* d = OpenDesk();
  ASSERT_NE(d, nullptr);
  Application.PaintSurface();
  const TImage& pic = *d->I_S;
  ASSERT_GT(pic.Width(), 500);
  // The training area: 220,392 51x31 on the 530 x 430 picture.
  EXPECT_EQ(d->IB->Left(), 220 * pic.Width() / kOfficeWidth);
  // The product is formed before the integer division, as the order decides what is truncated. At
  // twice the height, 860, the result is 392 * 860 / 430 = 784; dividing first would give 0 for
  // any picture lower than 392 * 430.
  EXPECT_EQ(d->IB->Top(), 392 * pic.Height() / kOfficeHeight);
  EXPECT_LE(d->IB->Top() + d->IB->Height(), pic.Height());
  // One pixel of tolerance leaves room for a height that is rounded differently from the
  // truncating division used here.
  EXPECT_NEAR(d->I_W->Height(), 83 * pic.Height() / kOfficeHeight, 1);
}

TEST_F(DeskScreen, OfficeAreasOpenScreensAndPressTheirButtons) {
  struct Case {
    const char* what;
    // A pointer to member and not an object: every click below takes the desk away, so the area
    // has to be looked up anew on the desk of each round.
    TImage* TForm_Schreibtisch::*area;
    int screen;
  };
  const Case cases[] = {
      {"training", &TForm_Schreibtisch::IB, scTraining},   {"match", &TForm_Schreibtisch::I_F, scSpiel},
      {"events", &TForm_Schreibtisch::IW, scEreignis},     {"credits", &TForm_Schreibtisch::II, scInfo},
      {"stadium", &TForm_Schreibtisch::IST, scStadion},    {"overview", &TForm_Schreibtisch::ic, scMain},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TForm_Schreibtisch* d = OpenDesk();
    ASSERT_NE(d, nullptr);
    // The counters run on over the rounds, so only the difference to this value tells whether the
    // click built exactly one screen.
    int before = TFakeScreen::Created()[c.screen];
    uitest::Click(*(d->*c.area));
    Settle();
    EXPECT_EQ(CurrentScreen, c.screen);
    // The desk is gone once another screen is up. From here on d must not be used; the remaining
    // checks go through the frame.
    EXPECT_EQ(Desk(), nullptr);
    EXPECT_EQ(TFakeScreen::Created()[c.screen], before + 1);
    EXPECT_TRUE(Button(c.screen)->Down());
    EXPECT_FALSE(frame->SB_Schreibtisch->Down());
  }
}

TEST_F(DeskScreen, RefusedOrAbsentScreensPressNoButton) {
  // The match and events screens are refused while a cover message stands:
  // the desk stays, and so does its button.
  CoverMessage = "Not Enough Players!";
  TForm_Schreibtisch* d = OpenDesk();
  ASSERT_NE(d, nullptr);
  uitest::Click(*d->I_F);
  uitest::Click(*d->IW);
  Settle();
  // The comparison with d demands the same form as before the clicks, not merely some desk.
  EXPECT_EQ(Desk(), d);
  EXPECT_EQ(CurrentScreen, scSchreibtisch);
  EXPECT_FALSE(frame->SB_Spiel->Down());
  EXPECT_FALSE(frame->SB_Ereignis->Down());
  EXPECT_TRUE(frame->SB_Schreibtisch->Down());
  // The message has to go before the second half, which is about a screen that is missing and not
  // about one that is refused.
  CoverMessage.clear();

  // An absent screen shows the cover; its button stays up.
  UnregisterScreen(scTraining);
  uitest::Click(*d->IB);
  Settle();
  EXPECT_EQ(Desk(), nullptr);
  // Screen number 0 means that no screen is open; the bets table below expects the same for a
  // missing stadium.
  EXPECT_EQ(CurrentScreen, 0);
  EXPECT_TRUE(frame->Deckblatt->Visible());
  EXPECT_FALSE(frame->SB_Training->Down());
}

TEST_F(DeskScreen, SaveAreaAsksTheFrameAndKeepsTheDesk) {
  int saves = 0;
  TObject* sender = nullptr;
  FrameHandlers().SB_SaveClick = [&](TObject* s) { ++saves, sender = s; };
  TForm_Schreibtisch* d = OpenDesk();
  ASSERT_NE(d, nullptr);
  uitest::Click(*d->ISA);
  Settle();
  EXPECT_EQ(saves, 1);
  // The frame receives the clicked area itself as sender, so a save handler cannot count on
  // getting a button.
  EXPECT_EQ(sender, d->ISA);
  EXPECT_EQ(Desk(), d);
  EXPECT_TRUE(frame->SB_Schreibtisch->Down());
}

TEST_F(DeskScreen, PageAreasActLikeTheirTabs) {
  TForm_Schreibtisch* d = OpenDesk();
  ASSERT_NE(d, nullptr);
  uitest::Click(*d->IM);
  EXPECT_EQ(d->TS->PageIndex(), TForm_Schreibtisch::pgSeason);
  EXPECT_EQ(d->ME1->Lines.Count(), 12);  // the page was filled on entry
  // The areas belong to the office page, so that page has to be in front again before the next one
  // can be clicked.
  d->TS->SetPageIndex(0);
  uitest::Click(*d->ip);
  EXPECT_EQ(d->TS->PageIndex(), TForm_Schreibtisch::pgPersonnel);
  EXPECT_FALSE(d->pp->Picture.IsEmpty());
  d->TS->SetPageIndex(0);
  uitest::Click(*d->IBR);
  EXPECT_EQ(d->TS->PageIndex(), TForm_Schreibtisch::pgMemo);
}

TEST_F(DeskScreen, BetsAreaByDateAndQuote) {
  TGlobal& g = *Global;
  struct Case {
    const char* what;
    int entryKind, matchDay, quoteHome, quoteAway;
    bool stadiumThere;
    // A wantPage of -1 means the desk is gone and no page is checked. Page 4 is the bets page,
    // counted from 0. A wantQuoteHome of -1 is the mark left when the click sends the user to the
    // stadium for a quote; if that screen is missing, the value stays 0.
    int wantScreen, wantPage, wantQuoteHome;
  };
  const Case cases[] = {
      {"cup date", 3, 1, 0, 0, true, scSchreibtisch, 0, 0},
      {"no quote yet", 9, 1, 0, 0, true, scStadion, -1, -1},
      {"no stadium screen", 9, 1, 0, 0, false, 0, -1, 0},
      {"stuck request", 9, 1, -1, 0, true, scStadion, -1, -1},
      {"with a quote", 9, 1, 20, 26, true, scSchreibtisch, 4, 20},
      {"day 38 without a quote", 9, 38, 0, 0, true, scSchreibtisch, 0, 0},
      {"day 38 with a quote", 9, 38, 20, 26, true, scSchreibtisch, 0, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set for each case, because an earlier one may have removed the stadium screen.
    if (c.stadiumThere) RegisterFakeScreen(scStadion);
    else UnregisterScreen(scStadion);
    // The desk opens under ordinary league values and the case is set up only afterwards, so that
    // the click alone meets the unusual state.
    TForm_Schreibtisch* d = OpenDesk();
    ASSERT_NE(d, nullptr);
    g.EntryKind = static_cast<uint8_t>(c.entryKind);
    g.MatchDay = static_cast<int16_t>(c.matchDay);
    g.QuoteHome = static_cast<int16_t>(c.quoteHome);
    g.QuoteAway = static_cast<int16_t>(c.quoteAway);
    // A quote counts as made for the current match day. Without one, -1 matches no day, and that
    // includes the stuck request, whose QuoteHome is -1.
    g.PredictionDay = static_cast<int16_t>(c.quoteHome > 0 ? c.matchDay : -1);
    uitest::Click(*d->I_W);
    Settle();
    EXPECT_EQ(CurrentScreen, c.wantScreen);
    if (c.wantPage >= 0) {
      // This must stop the test on a mismatch, since the next line reads through d.
      ASSERT_EQ(Desk(), d);
      EXPECT_EQ(d->TS->PageIndex(), c.wantPage);
    }
    EXPECT_EQ(g.QuoteHome, c.wantQuoteHome);
    EXPECT_EQ(frame->SB_Stadion->Down(), c.wantScreen == scStadion);
    // The next round opens its desk before it sets its own values, so the ordinary state is
    // restored here.
    g.QuoteHome = 0;
    g.QuoteAway = 0;
    g.MatchDay = 1;
    g.EntryKind = 9;
  }
}

TEST_F(DeskScreen, BetsAreaAdvancesAFinishedCupRound) {
  TGlobal& g = *Global;
  TForm_Schreibtisch* d = OpenDesk();
  ASSERT_NE(d, nullptr);
  g.EntryKind = 3;
  // A cup round marked as played loses its mark through a click on the bets area, although the
  // page does not change on such a date.
  g.Cup.RoundPlayed = 1;
  uitest::Click(*d->I_W);
  EXPECT_EQ(g.Cup.RoundPlayed, 0);
}

TEST_F(DeskScreen, BetsTabIsRefusedOffLeagueDatesAndOnTheLastDay) {
  TGlobal& g = *Global;
  TForm_Schreibtisch* d = OpenDesk();
  ASSERT_NE(d, nullptr);
  // Day 5 is an ordinary day, so in the first two pairs the kind alone causes the refusal. In the
  // third the kind is the league's 9, and day 38 causes it.
  for (auto [kind, day] : {std::pair{3, 5}, std::pair{0, 5}, std::pair{9, 38}}) {
    g.EntryKind = static_cast<uint8_t>(kind);
    g.MatchDay = static_cast<int16_t>(day);
    ClickTab(*d->TS, TForm_Schreibtisch::pgBets);
    EXPECT_EQ(d->TS->PageIndex(), TForm_Schreibtisch::pgDesk) << kind << " " << day;
  }
}

TEST_F(DeskScreen, MusicLoopsWhileTheDeskIsOpenAndOnlyWithSound) {
  plat::TFakeMediaBackend media;
  plat::SetMediaBackend(&media);
  // Plays, first ones and replays from the start.
  auto plays = [&] {
    // rfind with position 0 is a test for a prefix. The log also holds other entries, such as
    // closing, so its length would not count plays.
    return std::count_if(media.Log.begin(), media.Log.end(), [](const std::string& l) {
      return l.rfind("play ", 0) == 0 || l.rfind("replay ", 0) == 0;
    });
  };
  Global->SoundOn = 0;
  ASSERT_NE(OpenDesk(), nullptr);
  EXPECT_TRUE(media.Log.empty());

  Global->SoundOn = 1;
  // The sound setting takes effect when the desk is opened again; switching it on does not start a
  // tune by itself.
  TForm_Schreibtisch* d = OpenDesk();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->MP_Start->FileName, Global->SndDir + "KAVOA.MID");
  EXPECT_EQ(plays(), 1);
  ASSERT_NE(media.Log.back().find("KAVOA.MID"), std::string::npos);
  // A tune that ended plays again; a failed one ends the music.
  ASSERT_TRUE(media.EndPlay());
  // Posted work runs before the count, so that a replay started from it is included.
  plat::RunPosted();
  EXPECT_EQ(plays(), 2);
  ASSERT_TRUE(media.EndPlay("", false));
  plat::RunPosted();
  EXPECT_EQ(plays(), 2);

  // Leaving the desk closes the player.
  uitest::Click(*d->ic);
  Settle();
  plat::RunPosted();
  EXPECT_EQ(media.Log.back().rfind("close", 0), 0u) << media.Log.back();
  EXPECT_EQ(media.Playing(), 0);

  // No audio device: no music and no message.
  media.NoDevice = true;
  uitest::TMessageCatcher boxes;
  ASSERT_NE(OpenDesk(), nullptr);
  EXPECT_TRUE(boxes.Texts.empty());
  // The backend is a local object, so it has to be taken out before the test returns.
  plat::SetMediaBackend(nullptr);
}

}  // namespace
