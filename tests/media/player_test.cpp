// The player's commands and notices, over the fake backend.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/core/posted.h"
#include "platform/media/media_backend.h"
#include "platform/media/media_player.h"
#include "tempdir.h"

namespace {

using plat::TMPModes;
using plat::TMPNotifyValue;

// Runs a player on a fake device, whose plays end only when a test calls EndPlay(). The members
// are public because the cases' plain functions reach them through a PlayerTest reference, which
// protected access would refuse even inside a test.
class PlayerTest : public ::testing::Test {
 public:
  void SetUp() override {
    plat::RunPosted();
    plat::SetMediaBackend(&fake);
    player = std::make_unique<plat::TMediaPlayer>();
    player->OnNotify = [this](TObject*) { notices.push_back(player->NotifyValue()); };
  }
  // The order matters: freeing the player closes its sound on the fake, so the fake must still be
  // installed then. Work still posted runs next, and only after that is the backend taken away.
  void TearDown() override {
    player.reset();
    plat::RunPosted();
    plat::SetMediaBackend(nullptr);
  }
  void Start(const char* name = "SND/ZUSCHLA1.WAV") {
    player->FileName = name;
    player->Open();
    player->Play();
  }

  plat::TFakeMediaBackend fake;
  std::unique_ptr<plat::TMediaPlayer> player;
  std::vector<TMPNotifyValue> notices;
};

TEST_F(PlayerTest, EachWayOfEndingAPlayGivesItsOwnNotice) {
  // One way of ending a play, with the notices it must give and the mode it must leave. Playing
  // again reports Superseded for the old play while the player stays in Playing; reopening reports
  // Aborted and leaves it Stopped.
  struct Case {
    const char* name;
    void (*end)(PlayerTest&);
    std::vector<TMPNotifyValue> expected;
    TMPModes mode;
  };
  const Case cases[] = {
      {"end", [](PlayerTest& t) { t.fake.EndPlay(); }, {TMPNotifyValue::Successful}, TMPModes::Stopped},
      {"failure", [](PlayerTest& t) { t.fake.EndPlay("", false); }, {TMPNotifyValue::Failure}, TMPModes::Stopped},
      {"stop", [](PlayerTest& t) { t.player->Stop(); }, {TMPNotifyValue::Aborted}, TMPModes::Stopped},
      {"close", [](PlayerTest& t) { t.player->Close(); }, {TMPNotifyValue::Aborted}, TMPModes::NotReady},
      {"play again", [](PlayerTest& t) { t.player->Play(); },
       {TMPNotifyValue::Superseded}, TMPModes::Playing},
      {"reopen", [](PlayerTest& t) { t.player->Open(); }, {TMPNotifyValue::Aborted}, TMPModes::Stopped},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    notices.clear();
    // Brings the player back to NotReady for each case. A case that left it playing causes an
    // Aborted here, so the queue is run and the list cleared again before the new start.
    player->Close();
    plat::RunPosted();
    notices.clear();
    Start();
    c.end(*this);
    EXPECT_TRUE(notices.empty()) << "notices come from the loop, never from inside a command";
    plat::RunPosted();
    EXPECT_EQ(notices, c.expected);
    EXPECT_EQ(player->Mode(), c.mode);
  }
}

TEST_F(PlayerTest, AStoppedSoundNeverReportsSuccessEvenWhenItsEndWasUnderWay) {
  Start();
  fake.EndPlay();  // the device's end is posted ...
  player->Stop();  // ... but the stop comes first on the loop
  plat::RunPosted();
  EXPECT_EQ(notices, std::vector<TMPNotifyValue>{TMPNotifyValue::Aborted});

  // The same with a new play started before the old end arrives.
  notices.clear();
  // Here the queue holds the old play's end when a new play is already running. That end must
  // neither count as Successful nor stop the new play. Since Stop() came before the second Play(),
  // nothing is Superseded either.
  player->Play();
  fake.EndPlay();
  player->Stop();
  player->Play();
  plat::RunPosted();
  EXPECT_EQ(notices, std::vector<TMPNotifyValue>{TMPNotifyValue::Aborted});
  EXPECT_EQ(player->Mode(), TMPModes::Playing);
}

TEST_F(PlayerTest, NoticesForAFreedPlayerAreDropped) {
  Start();
  fake.EndPlay();
  bool called = false;
  // Replaces the fixture's handler, which reads through the player pointer that the next line
  // empties. This one touches only a local flag.
  player->OnNotify = [&](TObject*) { called = true; };
  player.reset();
  // The posted end is still taken from the queue and counted, but it is dropped on finding its
  // player freed.
  EXPECT_EQ(plat::RunPosted(), 1);
  EXPECT_FALSE(called);
  EXPECT_EQ(fake.Log.back(), "close SND/ZUSCHLA1.WAV");
}

TEST_F(PlayerTest, NotifyHoldsForTheNextCommandOnly) {
  // The screens' pattern: no notice for Open, then Play notifies by default.
  player->FileName = "A.WAV";
  // The setting is used up by Open(), so the Play() after it notifies again without being told to.
  player->SetNotify(false);
  player->Open();
  player->Play();
  fake.EndPlay();
  plat::RunPosted();
  EXPECT_EQ(notices, std::vector<TMPNotifyValue>{TMPNotifyValue::Successful});

  notices.clear();
  // Now the silence covers a Play(). Neither its end nor the Play() that follows may leave a
  // notice for it, so the Aborted of the second play is the only one.
  player->SetNotify(false);
  player->Play();
  fake.EndPlay();
  player->Play();  // notifies again
  player->Stop();
  plat::RunPosted();
  EXPECT_EQ(notices, std::vector<TMPNotifyValue>{TMPNotifyValue::Aborted});
}

TEST_F(PlayerTest, ALoopRestartsOnlyAfterASuccessfulEnd) {
  // Reaches the player through the sender, as a handler shared by several players would.
  player->OnNotify = [](TObject* sender) {
    auto* p = static_cast<plat::TMediaPlayer*>(sender);
    if (p->NotifyValue() == TMPNotifyValue::Successful) p->Play();
  };
  Start("SND/KAVOA.MID");
  fake.EndPlay();
  plat::RunPosted();
  fake.EndPlay();
  plat::RunPosted();
  EXPECT_EQ(player->Mode(), TMPModes::Playing);
  fake.EndPlay("", false);
  plat::RunPosted();
  player->Play();
  player->Stop();
  plat::RunPosted();
  EXPECT_EQ(player->Mode(), TMPModes::Stopped);
  // The two successful ends give the two replays. The failure gives none, so the next entry is the
  // test's own play, and the Aborted from the stop does not restart it either.
  EXPECT_EQ(fake.Log, (std::vector<std::string>{"open SND/KAVOA.MID", "play SND/KAVOA.MID",
                                                  "replay SND/KAVOA.MID", "replay SND/KAVOA.MID",
                                                  "play SND/KAVOA.MID", "stop SND/KAVOA.MID"}));
}

TEST_F(PlayerTest, FailuresRaiseMediaErrorsAndLeaveThePlayerClosed) {
  EXPECT_THROW(player->Play(), plat::MediaError);
  player->Stop();
  player->Close();  // both nothing on a closed player

  // From here each failure is reported by an exception alone: the queue is run at the end to show
  // that no notice was posted as well.
  fake.Missing = {"SND/NONE.WAV"};
  player->FileName = "SND/NONE.WAV";
  EXPECT_THROW(player->Open(), plat::MediaError);
  EXPECT_EQ(player->Mode(), TMPModes::NotReady);

  fake.NoDevice = true;
  player->FileName = "SND/TRILLER.WAV";
  EXPECT_THROW(player->Open(), plat::MediaError);
  EXPECT_THROW(player->Play(), plat::MediaError);
  player->FileName = "..\\..\\etc\\passwd";
  EXPECT_THROW(player->Open(), plat::MediaError);
  plat::RunPosted();
  EXPECT_TRUE(notices.empty());
}

TEST(SoundFont, SettingAndEnvironmentComeBeforeTheSystemFolder) {
  TempDir dir;
  dir.write("my.sf2", "RIFF");
  plat::SetSoundFont(dir / "my.sf2");
  // The environment variable is not set yet, so the setting decides. Once set, the variable wins
  // even when its file is missing: the search does not fall back to the setting.
  EXPECT_EQ(plat::FindSoundFont(), dir / "my.sf2");
  ::setenv("ZAL_SOUNDFONT", (dir / "other.sf2").c_str(), 1);
  EXPECT_EQ(plat::FindSoundFont(), "") << "a named font that is missing is no font";
  ::setenv("ZAL_SOUNDFONT", (dir / "my.sf2").c_str(), 1);
  EXPECT_EQ(plat::FindSoundFont(), dir / "my.sf2");
  ::unsetenv("ZAL_SOUNDFONT");
  plat::SetSoundFont("");
  std::string found = plat::FindSoundFont();
  // Without setting and variable the result depends on the machine: no font at all, or one whose
  // path begins with the system folder.
  if (!found.empty()) {
    EXPECT_EQ(found.rfind("/usr/share/sounds/sf2/", 0), 0u) << found;
  }
}

TEST(DeviceType, ChosenByExtension) {
  EXPECT_EQ(plat::DeviceTypeFor("SND\\KAVO.MID"), plat::TMPDeviceTypes::Sequencer);
  // Neither the extension's case nor the kind of separator affects the choice.
  EXPECT_EQ(plat::DeviceTypeFor("AVI\\\\CHEER1SM.avi"), plat::TMPDeviceTypes::AVIVideo);
  EXPECT_EQ(plat::DeviceTypeFor("SND\\TRILLER.WAV"), plat::TMPDeviceTypes::WaveAudio);
}

}  // namespace
