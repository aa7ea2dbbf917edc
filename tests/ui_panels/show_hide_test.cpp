// Showing and hiding through the realm's panel manager: the two layer slots,
// the refusals of an undismissable panel, the overlay rules, the queue of
// modal requests that found no panel, and the camera layers that follow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui_panels/panels_fixture.h"
#include "ui/framework/UICameraLayers.h"
#include "ui/panels/GenericDialogs.h"

namespace panels_test {
namespace {

// Counts its runs and answers as told.
class CountingInitialiser : public GamePanelInitialiser {
 public:
  explicit CountingInitialiser(bool answer = DoShow) : m_answer(answer) {}
  // The run is counted before the answer is given, so a refused request still shows up in Runs.
  bool Initialise(GamePanel&) override {
    ++Runs;
    return m_answer;
  }
  int Runs = 0;

 private:
  bool m_answer;
};

class ShowHideTest : public PanelsTest {
 protected:
  void SetUp() override {
    PanelsTest::SetUp();
    // The warning and confirmation panels are not listed, so they are the real classes. MustClose
    // stays empty, which makes each plain panel here one that can be dismissed.
    manager->Available = {T::GameMenuPanel,   T::DisconnectPanel, T::TermsOfServicePanel, T::BattleTypePanel,
                          T::PostBattlePanel, T::ChurchPanel,     T::GameOptionsPanel};
  }
  bool Warn() { return manager->TryShowWarningPanel(std::string("Careful"), {}, {}); }
};

TEST_F(ShowHideTest, AWarningRefusesNormalPanelsButNotTheGameMenuDisconnectOrTerms) {
  ASSERT_TRUE(Warn());
  EXPECT_EQ(manager->ActivePanelType(), T::WarningPanel);
  EXPECT_TRUE(manager->HasActiveModalPanel());
  EXPECT_FALSE(manager->CanAutoDismissPanel());

  EXPECT_FALSE(manager->TryShowPanel(T::BattleTypePanel));
  // The result is not looked at; the refusal shows in the slot still holding the warning and in
  // the empty queue. A request is queued when its panel can't be made, not when another panel
  // blocks it.
  manager->TryShowSimpleConfirmationPanel("t", "m", [] {}, nullptr);
  EXPECT_EQ(manager->ActivePanelType(), T::WarningPanel);
  EXPECT_TRUE(manager->PendingModalPanels().empty()) << "a refusal is not queued";

  // The game menu opens over it; the warning stays the normal panel.
  ASSERT_TRUE(manager->TryShowPanel(T::GameMenuPanel));
  // With both slots filled, ActivePanelType() reports the overlay and ActiveNonOverlayPanelType()
  // the panel beneath it.
  EXPECT_EQ(manager->ActivePanelType(), T::GameMenuPanel);
  EXPECT_EQ(manager->ActiveNonOverlayPanelType(), T::WarningPanel);
  EXPECT_TRUE(manager->AreOptionsPanelsVisible());
  // The menu itself can be dismissed, so the options replace it.
  EXPECT_TRUE(manager->TryShowPanel(T::GameOptionsPanel));
  EXPECT_FALSE(Up(T::GameMenuPanel)) << "one overlay replaces the other";
  EXPECT_EQ(manager->ActiveNonOverlayPanelType(), T::WarningPanel);
  // The disconnect and terms panels pass regardless.
  EXPECT_TRUE(manager->TryShowPanel(T::DisconnectPanel));
  EXPECT_EQ(manager->ActivePanelType(), T::DisconnectPanel);
  EXPECT_TRUE(Up(T::WarningPanel));
  EXPECT_TRUE(manager->TryShowPanel(T::TermsOfServicePanel));
  EXPECT_EQ(manager->ActivePanelType(), T::TermsOfServicePanel);
}

TEST_F(ShowHideTest, RequestingTheNormalPanelUnderAnOverlayUncoversIt) {
  auto first = std::make_shared<CountingInitialiser>();
  ASSERT_TRUE(manager->TryShowPanel(T::BattleTypePanel, first));
  ASSERT_TRUE(manager->TryShowPanel(T::GameMenuPanel));
  // The masks are compared whole, so this also proves that the normal layer's bit is gone from
  // drawing and, below, from input.
  EXPECT_EQ(Visible(), Bit("Vistra2")) << "the menu hides the normal layer";
  EXPECT_EQ(Input(), Bit("Vistra2"));

  auto again = std::make_shared<CountingInitialiser>();
  // True, because the request changed something: the overlay closed and the panel beneath became
  // active. The same request made once more finds the panel already on top and returns false.
  EXPECT_TRUE(manager->TryShowPanel(T::BattleTypePanel, again));
  EXPECT_EQ(again->Runs, 0) << "the normal panel is not initialised again";
  EXPECT_EQ(manager->ActivePanelType(), T::BattleTypePanel);
  EXPECT_FALSE(manager->ActivePanelIsOverlay());
  EXPECT_FALSE(Up(T::GameMenuPanel));
  EXPECT_EQ(Visible(), Bit("Vistra"));
  EXPECT_EQ(Input(), Bit("Vistra"));
  // Asking for the active type again: false; a plain panel ignores the initialiser.
  EXPECT_FALSE(manager->TryShowPanel(T::BattleTypePanel, again));
  EXPECT_EQ(again->Runs, 0);
}

TEST_F(ShowHideTest, TheCameraAndRenderTextureFollowTheLayers) {
  ASSERT_TRUE(manager->TryShowPanel(T::BattleTypePanel));
  EXPECT_EQ(render2->layer, engine::Layers::index("Vistra"));
  // An overlay whose panel keeps the normal layer drawn would add it; the
  // game menu hides it.
  ASSERT_TRUE(manager->TryShowPanel(T::GameMenuPanel));
  EXPECT_EQ(render2->layer, engine::Layers::index("Vistra2"));
  // Hides the overlay and leaves the normal slot alone, so both masks and the render texture's
  // layer fall back to the normal layer.
  manager->HideCurrentPanel(false);
  EXPECT_EQ(Visible(), Bit("Vistra"));
  EXPECT_EQ(Input(), Bit("Vistra"));
  EXPECT_EQ(render2->layer, engine::Layers::index("Vistra"));
  EXPECT_EQ(manager->ActivePanelType(), T::BattleTypePanel);
}

TEST_F(ShowHideTest, CameraLayerOperationsCombine) {
  // The first call sets the drawn layers to one, the next adds a second, and the removal leaves
  // that second one. Input has a mask of its own, set separately.
  UICameraLayers::VisibleLayer("Vistra");
  UICameraLayers::AddVisibleLayer("Vistra2");
  EXPECT_EQ(Visible(), Bit("Vistra") | Bit("Vistra2"));
  UICameraLayers::RemoveVisibleLayer("Vistra");
  EXPECT_EQ(Visible(), Bit("Vistra2"));
  UICameraLayers::InputLayer("Vistra2");
  EXPECT_EQ(Input(), Bit("Vistra2"));
}

TEST_F(ShowHideTest, AnInitialiserThatSaysNoChangesNothing) {
  ASSERT_TRUE(manager->TryShowPanel(T::BattleTypePanel));
  auto no = std::make_shared<CountingInitialiser>(GamePanelInitialiser::DontShow);
  // Asking the initialiser must not cost the active panel its place: after the refusal the battle
  // type panel is still in the slot and still up.
  EXPECT_FALSE(manager->TryShowPanel(T::PostBattlePanel, no));
  EXPECT_EQ(no->Runs, 1);
  EXPECT_EQ(manager->ActivePanelType(), T::BattleTypePanel);
  EXPECT_TRUE(Up(T::BattleTypePanel));
  EXPECT_FALSE(Up(T::PostBattlePanel));
}

TEST_F(ShowHideTest, ANormalPanelReplacesTheActiveOneAndThePreviousComesBack) {
  ASSERT_TRUE(manager->TryShowPanel(T::BattleTypePanel));
  ASSERT_TRUE(manager->TryShowPanel(T::ChurchPanel));
  EXPECT_FALSE(Up(T::BattleTypePanel));
  // The replaced type is remembered on the switch, and ShowPreviousPanel() requests it again,
  // which in turn replaces the church.
  EXPECT_EQ(manager->PreviousPanelType(), T::BattleTypePanel);
  manager->ShowPreviousPanel();
  EXPECT_EQ(manager->ActivePanelType(), T::BattleTypePanel);
  EXPECT_FALSE(Up(T::ChurchPanel));
}

TEST_F(ShowHideTest, HideAllPanelsHidesTheOverlayAndTheNormalPanel) {
  ASSERT_TRUE(manager->TryShowPanel(T::BattleTypePanel));
  ASSERT_TRUE(manager->TryShowPanel(T::GameMenuPanel));
  manager->HideAllPanels();
  EXPECT_EQ(manager->ActivePanelType(), T::None);
  EXPECT_FALSE(Up(T::BattleTypePanel));
  EXPECT_FALSE(Up(T::GameMenuPanel));
  EXPECT_FALSE(manager->HasActiveModalPanel());
}

TEST_F(ShowHideTest, ClosingThePanelTellsTheRealmState) {
  ASSERT_TRUE(manager->TryShowPanel(T::BattleTypePanel));
  // A panel whose changes were marked loses its marks when it shows.
  manager->HideCurrentPanel(true);
  EXPECT_EQ(manager->ActivePanelType(), T::None);
  EXPECT_TRUE(manager->CanAutoDismissPanel());
  EXPECT_FALSE(manager->HasActiveModalPanel()) << "hidden without fade: done at once";
}

TEST_F(ShowHideTest, PendingModalRequestsAreRetriedOnePerFrameWithoutAModalPanelUp) {
  // Without an entry in Available these types go to the real manager's creation, which yields no
  // panel in this set-up. That is what sends the requests to the queue.
  manager->Available.erase(T::BattleTypePanel);
  manager->Available.erase(T::ChurchPanel);
  auto battle = std::make_shared<CountingInitialiser>();
  EXPECT_FALSE(manager->TryShowPanel(T::BattleTypePanel, battle));
  EXPECT_FALSE(manager->TryShowPanel(T::ChurchPanel));
  // This second request carries no initialiser and does not overwrite the queued entry, which is
  // why the battle initialiser still runs later.
  EXPECT_FALSE(manager->TryShowPanel(T::BattleTypePanel)) << "one entry per type";
  EXPECT_EQ(manager->PendingModalPanels(), (std::vector<T>{T::BattleTypePanel, T::ChurchPanel}));

  // Nothing can be made yet: the first request is tried and stays.
  manager->FrameStepUpdate(0.02f);
  EXPECT_EQ(manager->PendingModalPanels().size(), 2u);

  // Creation is tried again on each retry, so listing the types now is enough. The queue then goes
  // from {battle, church} to {church} in one frame, since the battle panel that opens blocks the
  // next request.
  manager->Available.insert(T::BattleTypePanel);
  manager->Available.insert(T::ChurchPanel);
  manager->FrameStepUpdate(0.02f);
  EXPECT_EQ(manager->ActivePanelType(), T::BattleTypePanel);
  EXPECT_EQ(battle->Runs, 1) << "with the initialiser it was queued with";
  EXPECT_EQ(manager->PendingModalPanels(), (std::vector<T>{T::ChurchPanel}));

  // While the battle panel is up the church waits.
  manager->FrameStepUpdate(0.02f);
  EXPECT_EQ(manager->ActivePanelType(), T::BattleTypePanel);
  // Hiding alone does not open the church; the retry happens in the following frame step.
  manager->HideCurrentPanel(false);
  manager->FrameStepUpdate(0.02f);
  EXPECT_EQ(manager->ActivePanelType(), T::ChurchPanel);
  EXPECT_TRUE(manager->PendingModalPanels().empty());
}

TEST_F(ShowHideTest, ButtonsOfAFadingPanelAreTransitioningAndPanelButtonsAreKnown) {
  ASSERT_TRUE(Warn());
  GamePanel* warning = manager->FindCachedPanel(T::WarningPanel);
  engine::Transform* cancel = TransformHelpers::FindIncludingInactive(warning->Transform(), "Cancel");
  ASSERT_NE(cancel, nullptr);
  EXPECT_TRUE(manager->IsPanelButton(*cancel->scene_object()));
  EXPECT_FALSE(manager->IsButtonPanelTransitioning(*cancel->scene_object())) << "shown without fade";
  // Called on the panel itself with a fade, so it stays in transition until world time has passed.
  // The ten frames below give it one second, and the manager's step then follows before the state
  // is read.
  warning->Hide(true);
  EXPECT_TRUE(manager->IsButtonPanelTransitioning(*cancel->scene_object()));
  world().frames(10, 0.1);
  manager->FrameStepUpdate(0.1f);
  EXPECT_FALSE(manager->IsButtonPanelTransitioning(*cancel->scene_object()));
  EXPECT_FALSE(manager->HasActiveModalPanel());
  // A node under no panel, to show that a button is recognised by the panel it belongs to.
  engine::SceneObject& stranger = Node("Stranger");
  EXPECT_FALSE(manager->IsPanelButton(stranger));
}

TEST_F(ShowHideTest, ASelectionAttemptDismissesADismissablePanelOnly) {
  // With no panel open the attempt succeeds. With a dismissable one it succeeds and closes the
  // panel; with the warning up it fails and the warning stays.
  EXPECT_TRUE(manager->OnAttemptedCellSelection());
  ASSERT_TRUE(manager->TryShowPanel(T::BattleTypePanel));
  EXPECT_TRUE(manager->OnAttemptedCellSelection());
  EXPECT_EQ(manager->ActivePanelType(), T::None);
  ASSERT_TRUE(Warn());
  EXPECT_FALSE(manager->OnAttemptedCellSelection());
  EXPECT_EQ(manager->ActivePanelType(), T::WarningPanel);
}

}  // namespace
}  // namespace panels_test
