// The media player and the sprite kit on a form built from its description:
// a film in its panel, sprites on their surface, notices after the form is gone.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/posted.h"
#include "platform/media/media_backend.h"
#include "platform/media/media_player.h"
#include "platform/sprites/sprites.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/testing.h"
#include "tempdir.h"

namespace {

using plat::TMPNotifyValue;

// The object and handler names here must match those that TForm_Demo registers. The panel is 40 by
// 30, so its middle is (20, 15), and the ball starts 4 pixels left of its surface so that the test
// can see it being cut.
const char* kForm = R"(
object Form_Demo: TForm
  Width = 120
  Height = 100
  object P_C: TPanel
    Left = 10
    Top = 10
    Width = 40
    Height = 30
    Color = clNavy
  end
  object MP_Cheer: TMediaPlayer
    Visible = False
    DeviceType = dtAVIVideo
    Display = P_C
    OnNotify = MP_CheerNotify
  end
  object I_F: TSpriteSurface
    Left = 60
    Top = 10
    Width = 50
    Height = 20
    FrameInterval = 10
    OnNextFrame = I_FNextFrame
  end
  object I_Ball: TSprite
    Surface = I_F
    X = -4
    Y = 2
    W = 8
    H = 8
    TransparentIndex = -1
  end
end
)";

// Film colours come back through a lossy codec: near is enough.
bool Near(TColor a, TColor b) {
  // Each channel may differ by up to 11: 244 passes for 255, 243 does not.
  return std::abs(RedOf(a) - RedOf(b)) < 12 && std::abs(GreenOf(a) - GreenOf(b)) < 12 &&
         std::abs(BlueOf(a) - BlueOf(b)) < 12;
}

// The form built from kForm. Its notices go to a list owned by the test, which can therefore still
// be read after the form has been deleted.
class TForm_Demo : public TForm {
 public:
  plat::TMediaPlayer* MP_Cheer = nullptr;
  plat::TSpriteSurface* I_F = nullptr;
  plat::TSprite* I_Ball = nullptr;
  TPanel* P_C = nullptr;
  std::vector<TMPNotifyValue>* notices;
  int frames = 0;

  // Handlers and fields are registered first, because LoadForm() connects the description's names
  // to them.
  explicit TForm_Demo(std::vector<TMPNotifyValue>* n) : notices(n) {
    Handler("MP_CheerNotify", &TForm_Demo::MP_CheerNotify);
    Handler("I_FNextFrame", &TForm_Demo::I_FNextFrame);
    Field(MP_Cheer, "MP_Cheer");
    Field(I_F, "I_F");
    Field(I_Ball, "I_Ball");
    Field(P_C, "P_C");
    LoadForm("TForm_MediaDemo");
  }
  void MP_CheerNotify(TObject*) { notices->push_back(MP_Cheer->NotifyValue()); }
  void I_FNextFrame(TObject*) { ++frames; }
};

class FormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uitest::EnsureApplication();
    plat::RunPosted();
    RegisterFormText("TForm_MediaDemo", kForm);
    dir.write("AVI/README", "");
    std::vector<plat::TVideoFrame> frames;
    // Red, then green, at 10 frames a second: each shows for 100 ms and the film ends after 200
    // ms.
    for (uint32_t c : {0xFFFF0000u, 0xFF00FF00u})
      frames.push_back({16, 12, 0, std::vector<uint32_t>(16 * 12, c)});
    plat::WriteAviFilm(dir / "AVI/CHEER1.AVI", frames, 10);
  }
  TempDir dir;
  uitest::TClockScope clock{1000};
  std::vector<TMPNotifyValue> notices;
};

TEST_F(FormTest, AFilmShowsInItsPanelWhileOpenAndSpritesOnTheirSurface) {
  auto* form = new TForm_Demo(&notices);
  form->Show();
  ASSERT_NE(form->I_Ball, nullptr);
  EXPECT_EQ(form->I_Ball->Surface(), form->I_F);
  form->I_Ball->Image() = TBitmap(8, 8);
  form->I_Ball->Image().Canvas().Brush.Color = clYellow;
  form->I_Ball->Image().Canvas().FillRect(Rect(0, 0, 8, 8));

  // The doubled separator and the different case must still lead to AVI/CHEER1.AVI.
  form->MP_Cheer->FileName = dir.path() + "AVI\\\\cheer1.avi";
  form->MP_Cheer->Open();
  form->MP_Cheer->Play();
  Application.ProcessMessages();  // the idle step shows the first frame and the sprite frame
  // Renders the panel anew at each call, so every check sees its current state.
  auto middle = [&] { return uitest::Render(*form->P_C).Pixel(20, 15); };
  EXPECT_PRED2(Near, middle(), clRed);
  EXPECT_EQ(form->frames, 1);
  TBitmap pitch = uitest::Render(*form->I_F);
  // With X = -4 and W = 8 the ball covers columns -4 to 3, so column 3 is its last and column 4
  // already shows the background.
  EXPECT_EQ(pitch.Pixel(3, 2), clYellow) << "the ball, cut at the left edge";
  EXPECT_EQ(pitch.Pixel(4, 2), clBlack);

  clock.Advance(100);
  EXPECT_PRED2(Near, middle(), clLime);
  form->MP_Cheer->Close();
  Application.ProcessMessages();
  EXPECT_EQ(middle(), clNavy) << "a closed player leaves its panel";
  // The film was closed at 100 of its 200 ms, while still playing, hence Aborted.
  EXPECT_EQ(notices, std::vector<TMPNotifyValue>{TMPNotifyValue::Aborted});
  delete form;
}

TEST_F(FormTest, NoticesForAFreedFormAreDropped) {
  auto* form = new TForm_Demo(&notices);
  form->MP_Cheer->FileName = dir / "AVI/CHEER1.AVI";
  form->MP_Cheer->Open();
  form->MP_Cheer->Play();
  // Stepping by hand leaves the film's end waiting in the queue. Processing messages here would
  // deliver the notice before the form is deleted, and the test would prove nothing.
  plat::StepMedia();
  clock.Clock().Advance(300);
  plat::StepMedia();  // the film's end is posted ...
  delete form;        // ... and the form goes first
  // The posted item still runs and is counted, but it must find its player gone and call no
  // handler.
  EXPECT_EQ(plat::RunPosted(), 1);
  EXPECT_TRUE(notices.empty());
}

// A player holds its panel without owning it, so deleting the panel has to clear the player's
// Display, or the next frame would be drawn on freed memory.
TEST_F(FormTest, APanelFreedBeforeItsPlayerLeavesTheFilmWithoutDisplay) {
  auto* form = new TForm_Demo(&notices);
  form->MP_Cheer->FileName = dir / "AVI/CHEER1.AVI";
  form->MP_Cheer->Open();
  form->MP_Cheer->Play();
  delete form->P_C;
  EXPECT_EQ(form->MP_Cheer->Display(), nullptr);
  clock.Advance(100);  // frames go nowhere
  // The film goes on without a display: its current frame can still be asked for.
  ASSERT_NE(form->MP_Cheer->Frame(), nullptr);
  delete form;
}

}  // namespace
