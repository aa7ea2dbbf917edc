// The button behaviours on real input through the toolkit: the mouse-button
// rule, the held repeat and its swallowed release, the delay after a
// blocking order, Escape and Return on panel buttons, and the flash cycle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/input.h"
#include "engine/ui/controls.h"
#include "engine/ui/sprite.h"
#include "shell/ClientServices.h"
#include "shell/UIButtonCustomOnPress.h"
#include "tests/support/service_doubles.h"
#include "tests/ui_panels/panels_fixture.h"
#include "ui/framework/VistraHelpers.h"
#include "ui/panels/GenericDialogs.h"

namespace panels_test {
namespace {

// Every test starts with the warning "Really?" on screen, opened with both an accept and a cancel
// handler so that both buttons stand. Each handler appends the name of the button it is given to
// `clicks`, so a test acts on a button and then compares that list: an empty list means the click
// was refused.
class ButtonsTest : public PanelsTest {
 protected:
  void SetUp() override {
    PanelsTest::SetUp();
    ASSERT_TRUE(manager->TryShowWarningPanel(
        std::string("Really?"), [this](engine::SceneObject& b) { clicks.push_back(b.name()); },
        [this](engine::SceneObject& b) { clicks.push_back(b.name()); }));
    ui().frame();
  }
  // Finds inactive nodes too, so a hidden button can still be fetched. Nothing is checked for null
  // on the way: the warning must be cached and the name must exist in it.
  engine::SceneObject& Button(const char* name) {
    return *TransformHelpers::FindIncludingInactive(manager->FindCachedPanel(T::WarningPanel)->Transform(), name)
                ->scene_object();
  }
  // The point is worked out at the moment of the call, so ask again if the panel has moved since.
  engine::Vector2 At(const char* name) { return ui().screen_point(*Button(name).get_component<engine::ui::Widget>()); }
  // Press and release each get their own frame. Injected together, the key would already be up
  // again when the frame looks at it.
  void Key(engine::Key key) {
    engine::Input::inject_key(key, true);
    ui().frame();
    engine::Input::inject_key(key, false);
    ui().frame();
  }
  std::vector<std::string> clicks;
};

// The warning still being the active panel after the right click shows that the click did not
// answer it either. Finger 3 then does what a first finger would.
TEST_F(ButtonsTest, OnlyTheLeftMouseButtonClicksAndTouchesOfAnyFingerDo) {
  ui().click(At("Accept"), 1);
  EXPECT_TRUE(clicks.empty()) << "right button";
  EXPECT_EQ(manager->ActivePanelType(), T::WarningPanel);
  ui().tap(At("Accept"), 3);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Accept"}));
  EXPECT_TRUE(UIButtonClick::WasAnyButtonClicked);
}

TEST_F(ButtonsTest, AHeldButtonRepeatsFromFourTenthsOfASecondAndItsReleaseAddsNoClick) {
  // Handlers that keep the warning up, so the button can be held.
  int repeats = 0;
  auto& click = *Button("Accept").get_component<UIButtonClick>();
  click.OnClicked = [&](engine::SceneObject&) { ++repeats; };
  auto& repeat = Button("Accept").add_component<UIButtonRepeat>();
  // Taken once before the press, so that press and release land on the same point.
  const engine::Vector2 p = At("Accept");
  ui().touch_down(0, p);
  // Ten frames of 0.035 s make 0.35 s, just short of the 0.4 s threshold. Three more make 0.455 s,
  // enough for the first repeat but not for a second.
  world().frames(10, 0.035);  // 0.35 s
  EXPECT_EQ(repeats, 0);
  world().frames(3, 0.035);  // past 0.4 s
  EXPECT_EQ(repeats, 1);
  world().frames(20, 0.035);
  EXPECT_GT(repeats, 2);
  // Read before the finger lifts, so a click added by the release would show up as `held + 1`.
  const int held = repeats;
  ui().touch_up(0, p);
  EXPECT_EQ(repeats, held) << "the release is swallowed";
  // The count is back at zero, so the hold just ended has no bearing on the next press.
  EXPECT_EQ(repeat.RepeatCount, 0);
  // A short press clicks once.
  ui().touch_down(0, p);
  // Only 0.105 s, well under 0.4 s: no repeat fires, and the release counts as an ordinary click.
  world().frames(3, 0.035);
  ui().touch_up(0, p);
  EXPECT_EQ(repeats, held + 1);
}

TEST_F(ButtonsTest, AClickJustAfterABlockingOrderIsRefused) {
  // The realm controller's message layer is what makes an order blocking;
  // stand in for it with a realm whose order stays pending this frame.
  struct Blocking : IButtonClickRealm {
    bool HasBlockingPendingOrder() const override { return Pending; }
    bool TutorialActive() const override { return false; }
    bool IsButtonDisabled(const engine::SceneObject&) const override { return false; }
    bool IsButtonPanelTransitioning(const engine::SceneObject&) const override { return false; }
    bool IsPanelButton(const engine::SceneObject&) const override { return true; }
    void OnPress(bool) override {}
    void OnEscapeHandled() override {}
    bool Pending = true;
  } blocking;
  // The pointer is static and now refers to a local, so the last line must point it back to the
  // manager before `blocking` goes away. The checks in between are EXPECTs for that reason to
  // hold: a failing ASSERT would return early and skip the reset.
  UIButtonClick::ButtonClickRealm = &blocking;
  // This frame runs with the order pending, which is what gives the button a time to remember.
  // Clearing `Pending` before it would leave nothing to delay the click.
  ui().frame();
  blocking.Pending = false;
  // Within 0.1 s of the last blocking frame: refused, also after a frame
  // without the order.
  world().frame(0.03);
  EXPECT_GT(Button("Accept").get_component<UIButtonClick>()->LastPendingMessageTime(), 0);
  // Called directly, without passing through input, so the refusal comes from the button itself.
  Button("Accept").get_component<UIButtonClick>()->OnClick();
  EXPECT_TRUE(clicks.empty());
  // Later frames without the order clear the time; the click goes through.
  world().frame(0.2);
  EXPECT_EQ(Button("Accept").get_component<UIButtonClick>()->LastPendingMessageTime(), 0);
  Button("Accept").get_component<UIButtonClick>()->OnClick();
  EXPECT_EQ(clicks, (std::vector<std::string>{"Accept"}));
  UIButtonClick::ButtonClickRealm = manager.get();
}

// With no realm set there is nothing to ask about pending orders, and the click goes straight to
// its handler. The manager is put back afterwards because the pointer is shared by all buttons.
TEST_F(ButtonsTest, OutsideTheRealmSceneNoClickIsDelayed) {
  UIButtonClick::ButtonClickRealm = nullptr;
  Button("Cancel").get_component<UIButtonClick>()->OnClick();
  EXPECT_EQ(clicks, (std::vector<std::string>{"Cancel"}));
  UIButtonClick::ButtonClickRealm = manager.get();
}

TEST_F(ButtonsTest, EscapeClicksBackAndCancelAndReturnClicksAccept) {
  // A "Back" button on the top bar beside the warning's "Cancel".
  manager->Available = {T::TopPanel};
  manager->GetPanel(T::TopPanel)->Show(false);
  // Made a child of the top bar, so the button belongs to a panel that is shown together with the
  // warning.
  engine::SceneObject& back = Node("Back", manager->FindCachedPanel(T::TopPanel)->Obzet());
  back.add_component<engine::ui::Sprite>();
  back.add_component<engine::ui::Button>();
  back.add_component<UIButtonClick>().OnClicked = [&](engine::SceneObject& b) { clicks.push_back(b.name()); };
  ui().frame();
  Key(engine::Key::Escape);
  // Both buttons answer the same key press. Sorting keeps the test independent of which of them is
  // updated first.
  std::sort(clicks.begin(), clicks.end());
  EXPECT_EQ(clicks, (std::vector<std::string>{"Back", "Cancel"}));

  // Escape has answered the first warning, so a new one is needed for Return. "Back" is still
  // there, and its absence from the list shows that Return leaves it alone.
  clicks.clear();
  ASSERT_TRUE(manager->TryShowWarningPanel(
      std::string("Again"), [this](engine::SceneObject& b) { clicks.push_back(b.name()); }, {}));
  ui().frame();
  Key(engine::Key::Return);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Accept"}));
}

// No frame passes between the start of the fade and the click, so the panel is still fading when
// the button is asked.
TEST_F(ButtonsTest, ButtonsOfAFadingPanelRefuseClicks) {
  manager->FindCachedPanel(T::WarningPanel)->Hide(true);
  Button("Accept").get_component<UIButtonClick>()->OnClick();
  EXPECT_TRUE(clicks.empty());
}

TEST_F(ButtonsTest, AnUnderbrightButtonThatIgnoresInputRefusesClicks) {
  engine::SceneObject& accept = Button("Accept");
  accept.get_component<engine::ui::Button>()->ignore_input_when_underbright = true;
  // The brightness is lowered on the panel, not on the button. The frame that follows runs before
  // the click so that the change can reach the button.
  manager->FindCachedPanel(T::WarningPanel)->Obzet()->get_component<engine::ui::Panel>()->set_overbright(-0.1f);
  ui().frame();
  accept.get_component<UIButtonClick>()->OnClick();
  EXPECT_TRUE(clicks.empty());
}

// The recorded name is "Accept" and not "icon": the proxy's own handler is passed over, and the
// parent's handler receives the parent as its button. Without a button above it, the proxy falls
// back to its own handler.
TEST_F(ButtonsTest, AProxyChildClicksItsParentUnlessThereIsNone) {
  engine::SceneObject& icon = Node("Icon", &Button("Accept"));
  auto& proxy = icon.add_component<UIButtonClick>();
  proxy.ParentProxy = true;
  proxy.OnClicked = [&](engine::SceneObject&) { clicks.push_back("icon"); };
  proxy.OnClick();
  EXPECT_EQ(clicks, (std::vector<std::string>{"Accept"}));
  engine::SceneObject& lonely = Node("Lonely");
  auto& own = lonely.add_component<UIButtonClick>();
  own.ParentProxy = true;
  own.OnClicked = [&](engine::SceneObject&) { clicks.push_back("lonely"); };
  own.OnClick();
  EXPECT_EQ(clicks.back(), "lonely");
}

TEST_F(ButtonsTest, ADisabledButtonRunsItsDisabledHandlerWithItsSoundOrStaysSilent) {
  test_support::RecordingSoundFacade sound;
  auto& slot = ZarizadirEzoder::ClientServices::Get().Sound;
  slot.Use(sound);
  // Takes the local sound double out of the shared service slot however the test ends. It is
  // declared after `sound`, so it is destroyed first and the slot does not outlive what it points
  // to.
  struct Uninstall {
    decltype(slot)& s;
    ~Uninstall() { s.Install(nullptr); }
  } uninstall{slot};

  engine::SceneObject& accept = Button("Accept");
  accept.get_component<engine::ui::Button>()->set_is_enabled(false);
  auto& click = *accept.get_component<UIButtonClick>();
  click.OnClickedDisabled = [this](engine::SceneObject&) { clicks.push_back("disabled"); };
  // The flag is static and may still be set from an earlier click, so it is cleared before each
  // run that matters.
  UIButtonClick::WasAnyButtonClicked = false;
  click.Execute();
  EXPECT_EQ(clicks, (std::vector<std::string>{"disabled"}));
  EXPECT_EQ(sound.Calls, (std::vector<std::string>{"ui realm_ui_action_disabled_button_clicked"}));

  click.OnClickedDisabled = nullptr;
  UIButtonClick::WasAnyButtonClicked = false;
  click.Execute();
  EXPECT_EQ(clicks.size(), 1u);
  EXPECT_EQ(sound.Calls.size(), 1u) << "no handler, no sound";
  // The flag is set even though nothing was run or played: a press on a disabled button counts as
  // a click on a button.
  EXPECT_TRUE(UIButtonClick::WasAnyButtonClicked);
}

TEST_F(ButtonsTest, ACustomPressButtonReportsPressAndReleaseAndStillShowsThem) {
  auto& button = ui().add_object("Held", &ui().camera_object()).add_component<UIButtonCustomOnPress>();
  std::vector<std::string> seen;
  button.on_press(true);  // no callback yet: only the look changes
  EXPECT_EQ(button.state(), engine::ui::ButtonState::pressed);
  button.Setup([&](bool down) {
    seen.push_back(std::string(down ? "down " : "up ") +
                   (button.state() == engine::ui::ButtonState::pressed ? "pressed" : "not pressed"));
  });
  // The first `on_press(true)` left the button pressed, so the release is heard as "up pressed".
  // By the next press the look has changed, which gives "down not pressed".
  button.on_press(false);
  button.on_press(true);
  // The callback hears each press before the button's own look follows it.
  EXPECT_EQ(seen, (std::vector<std::string>{"up pressed", "down not pressed"}));
  EXPECT_EQ(button.state(), engine::ui::ButtonState::pressed);
}

TEST_F(ButtonsTest, TheTutorialFlashFinishesThePulseThenCycles) {
  engine::SceneObject& node = Node("Charge");
  auto& background = Node("Background", &node).add_component<engine::ui::Sprite>();
  auto& flash = node.add_component<FlashingButton>();
  // The flash has its background sprite only after a frame has run, and the steps below read that
  // sprite's brightness.
  ui().frame();
  ASSERT_EQ(flash.BackgroundSprite(), &background);
  flash.StartFlash(false);
  flash.Update(0.1f);
  EXPECT_FLOAT_EQ(flash.FlashTime(), 0.1f);
  // The running pulse is not cut off. At 0.1 s into it, the matching point on the falling side of
  // a 0.5 s pulse is 0.5 - 0.1 = 0.4 s, so 0.1 s more finishes it.
  flash.StartTutorialFlash();
  EXPECT_FLOAT_EQ(flash.FlashTime(), 0.4f) << "mirrored within the shorter pulse";
  EXPECT_EQ(FlashingButton::TutorialFlashingButton, &flash);
  flash.Update(0.1f);  // the pulse ends and, being the last, stops
  EXPECT_FALSE(flash.Flashing());
  EXPECT_FLOAT_EQ(background.overbright(), 0);
  // The 0.1 s that ended the pulse counts towards the dark time: 0.1 + 0.6 = 0.7 s is still under
  // 0.75 s, and the next 0.1 s passes it.
  flash.Update(0.6f);  // dark for 0.75 s
  EXPECT_FALSE(flash.Flashing());
  flash.Update(0.1f);
  EXPECT_TRUE(flash.Flashing()) << "pulsing again for 1.5 s";
  // Half of a 0.5 s pulse, so the background is near its brightest.
  flash.Update(0.25f);
  EXPECT_GT(background.overbright(), 0.5f);
  flash.StopTutorialFlash();
  EXPECT_EQ(FlashingButton::TutorialFlashingButton, nullptr);
  // Stopping also gives back the usual duration, so a later plain flash does not keep the shorter
  // tutorial pulse.
  EXPECT_FLOAT_EQ(flash.FlashDuration(), FlashingButton::DefaultFlashDuration);
}

}  // namespace
}  // namespace panels_test
