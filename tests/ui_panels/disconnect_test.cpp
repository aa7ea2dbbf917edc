// The disconnect panel opened through the realm's panel manager: its count
// as an exclusive panel, the stopped game time while it is up, and the
// reconnect that its button starts two frames after the press.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/image_effects.h"
#include "engine/render/quality.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/IRealmInterfaceManager.h"
#include "shell/Client.h"
#include "shell/LanguageManager.h"
#include "tests/support/null_realm_scene.h"
#include "tests/ui_framework/golden_image.h"
#include "tests/ui_panels/panels_fixture.h"
#include "ui/framework/Localize.h"
#include "ui/framework/VistraHelpers.h"
#include "ui/panels/DisconnectPanel.h"

namespace panels_test {
namespace {

// Counts the hidings of the selection highlight.
struct HighlightInterface : test_support::NullRealmInterfaceManager {
  void HideSelectionHighlight() override { ++Hides; }
  int Hides = 0;
};

// The tests drive time by hand through Frames and look nodes up afresh through Panel and Find, so
// the lookups stay right after a test replaces manager. Find dereferences Panel unchecked, so the
// panel must have been shown, and so cached, before Find or Shown is called.
class DisconnectTest : public PanelsTest {
 protected:
  void SetUp() override {
    PanelsTest::SetUp();
    // The scene controller only as the panel's target: on an inactive
    // object it never starts.
    controllerObject = &engine::SceneObject::create("Realm");
    // Switched off before ClientRealm is added, so the component is attached to an object that is
    // already inactive.
    controllerObject->set_active(false);
    controller = &controllerObject->add_component<::ZarizadirEzoder::ClientRealm>();
    manager = std::make_unique<TestManager>(&interface, controller, &realm->State);
  }
  void TearDown() override {
    // manager is a member of the base fixture, so left alone it would be destroyed after
    // interface, a member of this class that it points to. Resetting it here ends it while
    // everything it was given still exists.
    manager.reset();
    // The time scale is global and a visible panel holds it at 0, so a test that ends with the
    // panel up would otherwise leave later tests with stopped time.
    engine::Time::set_time_scale(1);
    // Also global: a picture left from one reconnect would let a later check for a non-null
    // texture pass without a new one.
    Client::TextureReconnect = nullptr;
    PanelsTest::TearDown();
  }
  // Frames of the world, each followed by the manager's frame step.
  void Frames(int count, double seconds) {
    // The manager gets the same step as the world, not multiplied by the time scale here, so its
    // fades can go on while game time is stopped.
    for (int i = 0; i < count; ++i) {
      world().frame(seconds);
      manager->FrameStepUpdate(static_cast<float>(seconds));
    }
  }
  DisconnectPanel* Panel() { return manager->FindCachedPanelAs<DisconnectPanel>(T::DisconnectPanel); }
  engine::SceneObject* Find(const char* path) {
    engine::Transform* node = TransformHelpers::FindIncludingInactive(Panel()->Transform(), path);
    return node ? node->scene_object() : nullptr;
  }
  // False both for a hidden node and for a path that does not exist, so a check that something is
  // gone needs an earlier check that it was there.
  bool Shown(const char* path) {
    engine::SceneObject* o = Find(path);
    return o && VistraHelpers::GetActive(*o);
  }

  HighlightInterface interface;
  engine::SceneObject* controllerObject = nullptr;
  ::ZarizadirEzoder::ClientRealm* controller = nullptr;
};

TEST_F(DisconnectTest, TheManagerShowsTheRealPanelOnTheOverlayLayerWithItsButtonLabel) {
  manager->ShowDisconnectPanel();
  ASSERT_NE(Panel(), nullptr);
  EXPECT_EQ(manager->ActivePanel(), Panel());
  EXPECT_TRUE(Panel()->IsOverlay());
  EXPECT_TRUE(Panel()->UserMustClose());
  // Always with a fade, even when asked for none.
  EXPECT_TRUE(Panel()->IsBeingShown());
  EXPECT_EQ(Find("ConfirmReconnect/Label")->get_component<engine::ui::Label>()->text,
            Localize(LocalizedStringID::Continue_Action_Realm));
}

// The title and the line come from the tables, in the player's language.
TEST_F(DisconnectTest, ItsTitleAndLineAreThePlayersLanguage) {
  LanguageManager& texts = Client::Instance().LanguageManager();
  for (Language language : {Language::English, Language::French, Language::German, Language::Spanish}) {
    SCOPED_TRACE(engine::EnumNames<Language>::name(language));
    texts.SetLanguage(language);
    // The old manager goes before the new one is built, and the language is set before both, so
    // the panel is created anew in that language instead of coming from the old manager's cache.
    manager.reset();
    manager = std::make_unique<TestManager>(&interface, controller, &realm->State);
    manager->ShowDisconnectPanel();
    ASSERT_NE(Panel(), nullptr);
    engine::ui::Label* title = Find("Header/Title")->get_component<engine::ui::Label>();
    engine::ui::Label* line = Find("Info")->get_component<engine::ui::Label>();
    EXPECT_EQ(title->text, texts.GetLocalizedString(LocalizedStringID::Disconnect_Title));
    EXPECT_EQ(line->text, texts.GetLocalizedString(LocalizedStringID::Disconnect_Info));
    EXPECT_TRUE(title->localised && line->localised);
    // The comparisons above would also pass if the tables gave the English text for all four
    // languages; the literal title rules that out.
    if (language != Language::English) {
      EXPECT_NE(title->text, "Connection lost");
    }
  }
  // The language manager belongs to the Client singleton, so the choice would carry over into
  // other tests.
  texts.SetLanguage(Language::English);
}

TEST_F(DisconnectTest, CountedOnceWhileUpWithTimeStoppedAndUncountedOnceWhenFadingOut) {
  manager->ShowDisconnectPanel();
  // 0.05 s falls inside the fade-in: the count is already 1 while the time scale is still 1.
  Frames(1, 0.05);
  ASSERT_TRUE(Panel()->IsBeingShown());
  EXPECT_EQ(manager->ExclusivePanel(), 1);
  EXPECT_EQ(interface.Hides, 1);
  EXPECT_EQ(engine::Time::time_scale(), 1) << "time runs while the panel fades in";
  // Six steps of 0.1 s bring the total to 0.65 s, past the end of the fade, and only then does
  // time stop.
  Frames(6, 0.1);
  ASSERT_TRUE(Panel()->IsVisible());
  EXPECT_EQ(manager->ExclusivePanel(), 1) << "raised once per showing";
  EXPECT_EQ(interface.Hides, 1);
  EXPECT_EQ(engine::Time::time_scale(), 0);
  // A second request while it is up changes nothing.
  manager->ShowDisconnectPanel();
  Frames(2, 0.05);
  EXPECT_EQ(manager->ExclusivePanel(), 1);

  Panel()->Hide(true);
  Frames(1, 0.05);
  ASSERT_TRUE(Panel()->IsHiding());
  // The count drops as the fade-out begins, not when it ends. The next 0.6 s finish the fade and
  // must not lower it again to -1.
  EXPECT_EQ(manager->ExclusivePanel(), 0);
  Frames(6, 0.1);
  EXPECT_FALSE(Panel()->Active());
  EXPECT_EQ(manager->ExclusivePanel(), 0) << "lowered once per hiding";

}

TEST_F(DisconnectTest, HiddenAtOnceByTheManagerItIsUncountedAllTheSame) {
  manager->ShowDisconnectPanel();
  Frames(6, 0.1);
  ASSERT_TRUE(Panel()->IsVisible());
  EXPECT_EQ(manager->ExclusivePanel(), 1);
  // This way out does not go through the panel's own Hide(true) as in the test above, yet the
  // count has to come back from 1 to 0.
  manager->HideAllPanels();
  Frames(2, 0.05);
  EXPECT_FALSE(Panel()->Active());
  EXPECT_EQ(manager->ExclusivePanel(), 0);
}

TEST_F(DisconnectTest, TheButtonGreysReadsUpdatingRunsTimeAndReconnectsTwoFramesLater) {
  manager->ShowDisconnectPanel();
  Frames(6, 0.1);
  ASSERT_TRUE(Panel()->IsVisible());
  ASSERT_EQ(engine::Time::time_scale(), 0);
  // Proves that the backdrop exists and is active, which gives the later check that it is not
  // shown its meaning.
  ASSERT_TRUE(Shown("Background"));

  Find("ConfirmReconnect")->get_component<UIButtonClick>()->OnClick();
  // Checked before any frame is stepped: the click itself restarts time, changes the label and
  // greys the sprite, while the reconnect waits for the frame steps.
  EXPECT_EQ(engine::Time::time_scale(), 1);
  EXPECT_EQ(Find("ConfirmReconnect/Label")->get_component<engine::ui::Label>()->text,
            Localize(LocalizedStringID::Updating_Realm));
  const engine::Color grey = Find("ConfirmReconnect")->get_component<engine::ui::Sprite>()->color;
  EXPECT_FLOAT_EQ(grey.r, 0.5f);
  EXPECT_FLOAT_EQ(grey.g, 0.5f);
  EXPECT_FLOAT_EQ(grey.b, 0.5f);
  EXPECT_FALSE(controller->TryReconnectRealm);

  // The first frame draws the changed button.
  Frames(1, 0.05);
  EXPECT_FALSE(controller->TryReconnectRealm);
  EXPECT_TRUE(Shown("Background"));
  // The second starts the reconnect and takes the backdrop away.
  Frames(1, 0.05);
  EXPECT_TRUE(controller->TryReconnectRealm);
  EXPECT_NE(Client::TextureReconnect, nullptr) << "the picture the reloaded realm fades from";
  EXPECT_FALSE(Shown("Background"));
  EXPECT_TRUE(Panel()->IsVisible()) << "the panel stays up until the realm reloads";
  EXPECT_EQ(Panel()->FramesBeforeReconnect(), 0);
  // Later frames do not start it again.
  controller->TryReconnectRealm = false;
  // The flag was cleared by hand, so it could be true again only if the finished countdown fired
  // once more.
  Frames(3, 0.05);
  EXPECT_FALSE(controller->TryReconnectRealm);
}

TEST_F(DisconnectTest, WithoutAntiAliasingTheButtonSwitchesOffTheMainCamerasBloomAndColourEffects) {
  const int samplesBefore = engine::Quality::current().msaa_samples;
  // With 0 samples the click must disable both effects; with 4 it must leave them enabled.
  for (const int samples : {0, 4}) {
    engine::Quality::current().msaa_samples = samples;
    engine::SceneObject& cameraObject = engine::SceneObject::create("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.add_component<engine::Camera>();
    auto& bloom = cameraObject.add_component<engine::BloomQuality>();
    auto& curves = cameraObject.add_component<engine::ColorCurves>();
    ASSERT_EQ(engine::Camera::main(), cameraObject.get_component<engine::Camera>());
    manager->ShowDisconnectPanel();
    Frames(6, 0.1);
    Find("ConfirmReconnect")->get_component<UIButtonClick>()->OnClick();
    EXPECT_EQ(bloom.enabled(), samples > 0) << samples << " samples";
    EXPECT_EQ(curves.enabled(), samples > 0) << samples << " samples";
    // Destroyed at once, so that Camera::main() finds the next round's camera and not this one.
    engine::destroy_now(&cameraObject);
    manager->HideAllPanels();
    Make();
    manager = std::make_unique<TestManager>(&interface, controller, &realm->State);
  }
  engine::Quality::current().msaa_samples = samplesBefore;
}

TEST_F(DisconnectTest, WhileTheSeasonChangeBlendsTheSideBarsStayAway) {
  // The baseline: with no blend running, both side bars pass the filter, so the later refusals
  // come from the season change.
  manager->FrameStepUpdate(0.02f);
  EXPECT_TRUE(manager->NonModalPanelShowFilter(T::RealmMenuPanel));
  EXPECT_TRUE(manager->NonModalPanelShowFilter(T::UserInfoPanel));
  // The season change's screenshot starts the blend.
  controller->TakeScreenShot(false);
  ASSERT_TRUE(controller->IsFadingSeason());
  manager->FrameStepUpdate(0.02f);
  EXPECT_FALSE(manager->NonModalPanelShowFilter(T::RealmMenuPanel));
  EXPECT_FALSE(manager->NonModalPanelShowFilter(T::UserInfoPanel));
  EXPECT_FALSE(manager->NonModalPanelShowFilter(T::OutpostUserInfoPanel));
  // The top panel still passes, so the blend does not simply block all non-modal panels.
  EXPECT_TRUE(manager->NonModalPanelShowFilter(T::TopPanel));
}

TEST_F(DisconnectTest, AnOrderLeftWithoutAnswerByTheLostConnectionDoesNotHoldTheButtonBack) {
  realm->Services.BlockingOrder = true;
  manager->ShowDisconnectPanel();
  Frames(6, 0.1);
  ASSERT_TRUE(Panel()->IsVisible());
  Find("ConfirmReconnect")->get_component<UIButtonClick>()->OnClick();
  EXPECT_EQ(Find("ConfirmReconnect/Label")->get_component<engine::ui::Label>()->text,
            Localize(LocalizedStringID::Updating_Realm));
  Frames(2, 0.05);
  EXPECT_TRUE(controller->TryReconnectRealm);
  // Other panels still wait for the answer.
  manager->HideAllPanels();
  // The order still blocks after the reconnect has begun, so the button got past it without
  // clearing it.
  EXPECT_TRUE(manager->HasBlockingPendingOrder());
}

TEST_F(DisconnectTest, PictureOfTheDisconnectPanel) {
  manager->ShowDisconnectPanel();
  Frames(6, 0.1);
  if (!ui().can_render()) GTEST_SKIP() << "no GL ES 3.0 context";
  framework_test::ExpectMatchesKeptPicture(ui().render(), "disconnect");
}

}  // namespace
}  // namespace panels_test
