// The screen's sounds (the crowd loop) and the half-time film, on the fake
// media backend.
#include <algorithm>
#include <filesystem>

#include "fixture.h"
#include "platform/media/media_backend.h"

namespace {

// Puts a fake media backend under the screen and reads its log, so tests can check which files
// were started and can end a sound by hand. The backend must be in place before a test opens the
// screen.
class MediaTest : public MatchScreenTest {
 protected:
  void SetUp() override {
    MatchScreenTest::SetUp();
    plat::SetMediaBackend(&media);
    Global->SoundOn = 1;
  }
  void TearDown() override {
    // The base goes first, so anything it still stops or closes reaches the fake. The pointer is
    // then cleared, because media dies with this fixture.
    MatchScreenTest::TearDown();
    plat::SetMediaBackend(nullptr);
  }
  // The names played, in order ("LEISELP1.WAV"); a play from the start again counts too.
  std::vector<std::string> Played() const {
    std::vector<std::string> names;
    for (const std::string& l : media.Log) {
      // The length of the matching prefix, or 0 for other log lines such as "close ", which are
      // dropped. A line "play " plus a path gives 5, and the path's last part is the name.
      size_t at = l.rfind("play ", 0) == 0 ? 5 : l.rfind("replay ", 0) == 0 ? 7 : 0;
      if (at) names.push_back(std::filesystem::path(l.substr(at)).filename().string());
    }
    return names;
  }
  // Ends the first logged play whose path contains the name. The result is false if no such play
  // was logged or if the backend no longer has it running.
  bool EndSound(const std::string& name, bool ok = true) {
    for (const std::string& l : media.Log)
      if (l.rfind("play ", 0) == 0 && l.find(name) != std::string::npos) {
        bool ended = media.EndPlay(l.substr(5), ok);
        Run(10);  // the notice arrives on the loop
        return ended;
      }
    return false;
  }
  plat::TFakeMediaBackend media;
};

TEST_F(MediaTest, TheCrowdLoopsAndEventSoundsCutIt) {
  TGlobal& g = *Global;
  TForm_Spiel* s = Open();
  ASSERT_EQ(Played(), std::vector<std::string>{"LEISELP1.WAV"});  // match day 1
  ASSERT_TRUE(EndSound("LEISELP1"));
  EXPECT_EQ(Played().back(), "LEISELP1.WAV");  // played again
  EXPECT_EQ(Played().size(), 2u);
  uitest::Click(*s->SB_Spiel);
  EXPECT_EQ(Played().back(), "TRILLER.WAV");
  size_t before = Played().size();
  EXPECT_TRUE(EndSound("TRILLER"));
  ASSERT_EQ(Played().size(), before + 1);
  EXPECT_EQ(Played().back(), g.LastMatchWon ? "ZUSCHLA2.WAV" : "ZUSCHLA1.WAV");
  // A sound cut off by the next one starts nothing.
  s->PlayScreenSound("MTRILLER");
  before = Played().size();
  // The whistle has replaced the crowd, so its end is no longer reported and the loop does not
  // start again.
  EXPECT_FALSE(EndSound("ZUSCHLA1"));
  EXPECT_EQ(Played().size(), before);
}

TEST_F(MediaTest, WithoutSoundNothingPlaysAndTheTimersKeepTheirState) {
  TGlobal& g = *Global;
  g.SoundOn = 0;
  TForm_Spiel* s = Open();
  uitest::Click(*s->SB_Spiel);
  EXPECT_TRUE(Played().empty());
  EXPECT_TRUE(s->GameRuns->Enabled());  // the kick-off's delay runs
  EXPECT_TRUE(RunUntil([&] { return s->TZ->Enabled(); }, 3000));
}

TEST_F(MediaTest, TheOpeningCrowdFollowsTheLastResult) {
  TGlobal& g = *Global;
  // On match day 1 the quiet crowd plays, so a later day is needed for the last result to count.
  g.MatchDayIndex = 1;
  g.LoadNextFixture();
  g.LastMatchWon = 1;
  Open();
  EXPECT_EQ(Played(), std::vector<std::string>{"ZUSCHLA2.WAV"});
}

TEST_F(MediaTest, TheHalfTimeFilmLoopsUntilTheKickOffAndAFailedOneGivesThePicture) {
  TGlobal& g = *Global;
  g.BmpPath = "HI";
  g.AviOn = 1;
  g.Cheerleaders.Hired = 1;
  g.Cheerleaders.Choice = 3;
  TForm_Spiel* s = Open();
  uitest::Click(*s->SB_Spiel);
  ASSERT_TRUE(RunUntil([&] { return s->P_Spiel->Visible(); }, 120000));
  EXPECT_TRUE(s->P_C->Visible());
  EXPECT_EQ(Played().back(), "CHEER3SM.AVI");
  size_t before = Played().size();
  ASSERT_TRUE(EndSound("CHEER3SM"));
  // The loop works by restarting the film each time its end is reported.
  EXPECT_EQ(Played().size(), before + 1);  // once more from the start
  EXPECT_EQ(Played().back(), "CHEER3SM.AVI");
  uitest::Click(*s->SB_Spiel);
  EXPECT_FALSE(s->P_C->Visible());
  EXPECT_TRUE(std::any_of(media.Log.begin(), media.Log.end(), [](const std::string& l) {
    return l.rfind("close ", 0) == 0 && l.find("CHEER3SM") != std::string::npos;
  }));
  // No film device: the picture stands in.
  frame->SB_MainClick(frame->SB_Main);
  Settle();
  // Set between two matches, so the second film already fails when it is to start. The panel that
  // would hold it must then stay hidden.
  media.NoDevice = true;
  g.MatchDayIndex = 0;
  g.LoadNextFixture();
  s = Open();
  uitest::Click(*s->SB_Spiel);
  ASSERT_TRUE(RunUntil([&] { return s->P_Spiel->Visible(); }, 120000));
  EXPECT_FALSE(s->P_C->Visible());
}

}  // namespace
