// The loop: timers on the virtual clock, the handler error guard, deferred
// frees, the modal loop and posted work.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/posted.h"
#include "platform/ui/buttons.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/testing.h"
#include "platform/ui/timer.h"

namespace {

// Drives the loop by hand: each test sets up timers, forms or posted calls, moves the clock or
// calls ProcessMessages, then reads the counters and flags its handlers set. Application is one
// shared object, so a test that registers a main form, an idle handler or a box mode takes it back
// before it ends. ShowModal, Run and MessageBox block, so whatever is to end them is posted before
// the call. The Run tests at the end work without the fixture and its clock.
class LoopTest : public ::testing::Test {
 protected:
  void SetUp() override { uitest::EnsureApplication(); }
  uitest::TClockScope clock{1000};
};

TEST_F(LoopTest, TimerSemantics) {
  TTimer t;
  int ticks = 0;
  t.OnTimer = [&](TObject*) { ++ticks; };
  EXPECT_EQ(t.Interval(), 1000);
  EXPECT_TRUE(t.Enabled());

  // The steps share one timer and one counter, so expected is the running total, not the ticks of
  // that step. act runs before the advance.
  struct Step {
    const char* what;
    std::function<void()> act;
    uint64_t advance;
    int expected;
  };
  const Step steps[] = {
      {"not yet due", [] {}, 999, 0},
      {"due after the interval", [] {}, 1, 1},
      {"a late timer ticks once", [] {}, 5000, 2},
      {"next tick an interval after the late one", [] {}, 999, 2},
      {"", [] {}, 1, 3},
      {"a new interval restarts the countdown", [&] { t.SetInterval(300); }, 299, 3},
      {"", [] {}, 1, 4},
      {"setting the same interval does not restart", [&] { clock.Advance(200); t.SetInterval(300); }, 100, 5},
      {"off: no ticks", [&] { t.SetEnabled(false); }, 5000, 5},
      {"a new interval does not switch it on", [&] { t.SetInterval(200); t.SetInterval(300); }, 5000, 5},
      {"on again restarts the countdown", [&] { t.SetEnabled(true); }, 299, 5},
      {"", [] {}, 1, 6},
      {"interval 0 never ticks", [&] { t.SetInterval(0); }, 10000, 6},
  };
  // The 5000 ms step is five intervals long but adds one tick, 1 to 2; the next one comes 999 + 1
  // ms later. In the same-interval step act itself uses 200 ms, so the 100 after it complete the
  // 300.
  for (const Step& s : steps) {
    s.act();
    clock.Advance(s.advance);
    EXPECT_EQ(ticks, s.expected) << s.what;
  }
}

TEST_F(LoopTest, HandlerStopsOrFreesItsOwnTimer) {
  TTimer a;
  int ticksA = 0;
  a.SetInterval(100);
  a.OnTimer = [&](TObject*) {
    ++ticksA;
    a.SetEnabled(false);
  };
  auto* b = new TTimer;
  b->SetInterval(100);
  b->OnTimer = [&](TObject*) { delete b; b = nullptr; };
  clock.Advance(100);
  // Room for five more intervals: ticksA staying at 1 shows that switching off inside the handler
  // holds.
  clock.Advance(500);
  EXPECT_EQ(ticksA, 1);
  EXPECT_FALSE(a.Enabled());
  EXPECT_EQ(b, nullptr);
}

TEST_F(LoopTest, ExceptionInHandlerShowsBoxAndLoopGoesOn) {
  uitest::TMessageCatcher boxes;
  TTimer t;
  t.SetInterval(10);
  int ticks = 0;
  t.OnTimer = [&](TObject*) {
    ++ticks;
    throw plat::ConvertError("'x' is not a valid number");
  };
  clock.Advance(10);
  clock.Advance(10);
  // The second tick shows that a throwing handler leaves its timer running.
  EXPECT_EQ(ticks, 2);
  ASSERT_EQ(boxes.Texts.size(), 2u);
  EXPECT_EQ(boxes.Texts[0], "'x' is not a valid number");

  // A failing notice does not take the ones after it along.
  bool later = false;
  plat::PostToLoop([] { throw std::runtime_error("posted"); });
  plat::PostToLoop([&] { later = true; });
  Application.ProcessMessages();
  EXPECT_EQ(boxes.Texts.back(), "posted");
  // later is read only after a second pass, so the test does not demand that the pass with the
  // failing notice also runs the next one.
  Application.ProcessMessages();
  EXPECT_TRUE(later);
  // The depth must be back at 0 although handlers were left by an exception.
  EXPECT_EQ(Application.HandlerDepth(), 0);
}

TEST_F(LoopTest, FormClosedInItsOwnHandlerIsFreedAfterIt) {
  auto* form = new TForm;
  form->SetClientSize(200, 100);
  auto* button = new TBitBtn(form);
  button->SetParent(form);
  button->SetBounds(10, 10, 80, 25);
  bool destroyed = false;
  bool aliveAfterClose = false;
  form->OnClose = [](TObject*, TCloseAction& a) { a = caFree; };
  form->OnDestroy = [&](TObject*) { destroyed = true; };
  button->OnClick = [&](TObject*) {
    Application.Guard([&] {
      form->Close();
      Application.ProcessMessages();  // nested: nothing is freed under a running handler
      // Reading the caption touches a child of the closed form, so the form has to be really there
      // and not just unreported by OnDestroy. No caption was set, hence empty.
      aliveAfterClose = !destroyed && button->Caption().empty();
    });
  };
  TForm main;
  main.SetClientSize(632, 453);
  Application.SetMainForm(&main);
  main.Show();
  form->Show();
  Application.Guard([&] { uitest::Click(*button); });
  EXPECT_TRUE(aliveAfterClose);
  // Leaving the outer guard frees nothing yet; the next turn of the loop outside a handler does.
  EXPECT_FALSE(destroyed);
  Application.ProcessMessages();
  EXPECT_TRUE(destroyed);
  Application.SetMainForm(nullptr);
}

TEST_F(LoopTest, ModalLoopEndsWithModalResult) {
  TForm dialog;
  dialog.SetClientSize(200, 80);
  int closes = 0;
  dialog.OnClose = [&](TObject*, TCloseAction& a) {
    // The first result is refused: the dialog stays open.
    if (++closes == 1) a = caNone;
  };
  // mrOk meets the refusal in OnClose (closes is 1), the loop goes on and runs the inner notice,
  // and mrYes passes (closes is 2).
  plat::PostToLoop([&] {
    dialog.ModalResult = mrOk;
    plat::PostToLoop([&] { dialog.ModalResult = mrYes; });
  });
  EXPECT_EQ(dialog.ShowModal(), mrYes);
  EXPECT_EQ(closes, 2);
  EXPECT_FALSE(dialog.Visible());
  EXPECT_FALSE(dialog.Modal());

  // Close on a modal form gives mrCancel; a bit button gives its result.
  plat::PostToLoop([&] { dialog.Close(); });
  // closes is already 2 here, so OnClose refuses neither this closing nor the one by the button.
  EXPECT_EQ(dialog.ShowModal(), mrCancel);
  auto* ok = new TBitBtn(&dialog);
  ok->SetParent(&dialog);
  ok->SetKind(bkOK);
  plat::PostToLoop([&] { uitest::Click(*ok); });
  EXPECT_EQ(dialog.ShowModal(), mrOk);
}

TEST_F(LoopTest, IdleHandlersRunEachTurnAndProcessMessagesNests) {
  int runs = 0;
  // An idle handler that processes messages does not run itself again.
  int id = Application.AddIdleHandler([&] {
    ++runs;
    Application.ProcessMessages();
  });
  Application.ProcessMessages();
  Application.ProcessMessages();
  // The handler holds a reference to the local runs, so it must go before the test returns. The
  // third pass shows that it is gone.
  Application.RemoveIdleHandler(id);
  Application.ProcessMessages();
  // One run for each of the two passes made while it was registered; the nested passes add none.
  EXPECT_EQ(runs, 2);

  // A timer handler that processes messages is not ticked again inside.
  TTimer t;
  t.SetInterval(10);
  int ticks = 0;
  t.OnTimer = [&](TObject*) {
    ++ticks;
    clock.Clock().Advance(5);
    Application.ProcessMessages();
  };
  clock.Advance(10);
  EXPECT_EQ(ticks, 1);
}

}  // namespace

namespace {

TEST(Run, WindowCloseGoesThroughTheMainFormsCloseHandling) {
  uitest::EnsureApplication();
  auto* frame = new TForm;
  frame->SetClientSize(632, 453);
  int queries = 0;
  bool destroyed = false;
  // queries becomes 1 on the first request, and 1 > 1 is false; on the second, 2 > 1 lets the form
  // close.
  frame->OnCloseQuery = [&](TObject*, bool& can) { can = ++queries > 1; };
  frame->OnDestroy = [&](TObject*) { destroyed = true; };
  Application.SetMainForm(frame);
  auto quit = [] {
    SDL_Event e{};
    e.type = SDL_QUIT;
    Application.DispatchEvent(e);
  };
  // The first request is refused by OnCloseQuery, the second ends the loop.
  plat::PostToLoop([&] {
    quit();
    plat::PostToLoop(quit);
  });
  Application.Run();
  EXPECT_EQ(queries, 2);
  // Nothing here deletes the frame: it is gone, and no longer the main form, when Run returns.
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(Application.MainForm(), nullptr);
  // Application outlives the test, so its terminated state is cleared for whatever runs next.
  Application.ResetTerminated();
}

TEST(Run, MessageBoxIsAModalFormWithOk) {
  uitest::EnsureApplication();
  TForm frame;
  frame.SetClientSize(632, 453);
  Application.SetMainForm(&frame);
  frame.Show();
  Application.BoxesAsForms = true;
  std::string shown;
  plat::PostToLoop([&] {
    TForm* box = Application.ModalForm();
    ASSERT_NE(box, nullptr);
    // If the first control is no label the cast gives null, shown stays empty and the comparison
    // after the box fails instead of a crash here.
    auto* label = dynamic_cast<TLabel*>(box->Controls()[0]);
    shown = label ? label->Caption() : "";
    uitest::Key(VK_RETURN);  // OK is the default button
  });
  Application.MessageBox("The calendar is missing", "KAVO");
  Application.BoxesAsForms = false;
  EXPECT_EQ(shown, "The calendar is missing");
  EXPECT_EQ(Application.ModalForm(), nullptr);
  Application.SetMainForm(nullptr);
}

}  // namespace
