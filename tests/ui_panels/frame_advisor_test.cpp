// The manager's frame step (the status panels each situation allows, the
// per-frame work of every panel) and the advisor modes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "tests/ui_framework/golden_image.h"
#include "tests/ui_panels/panels_fixture.h"
#include "ui/framework/VistraHelpers.h"
#include "ui/panels/AdvisorPanels.h"

namespace panels_test {
namespace {

// Fixture shared by the frame and advisor tests. A test opens panels on the manager, runs Step()
// for a frame, then reads the outcome through Status() or Up(). Status panels are judged after a
// Step(), because taking them away and bringing them back is the work of the frame step.
class FrameTest : public PanelsTest {
 protected:
  void SetUp() override {
    PanelsTest::SetUp();
    Offer();
  }
  // Has to be called again after Make(), which builds a new manager whose two sets start empty.
  // Types left out of the list, such as the advisor panels, are created by the real manager, so
  // the tests can read their own labels and buttons.
  void Offer() {
    manager->Available = {T::UserInfoPanel,   T::OutpostUserInfoPanel, T::TopPanel,           T::RealmMenuPanel,
                          T::QuestsInfoPanel, T::CellInfoPanel,        T::BattleTypePanel,    T::PostBattlePanel,
                          T::DisconnectPanel, T::DailyRewardPanel,     T::SetupsPanelGroupPanel, T::ChurchPanel,
                          T::ConstructionPopupPanel};
    // Plain panels keep a reference to this set rather than a copy, so an assignment here also
    // changes the answer of panels already made.
    manager->MustClose = {T::PostBattlePanel};
  }
  // One frame for these tests is both calls in this order. The advisor update is a call of its
  // own, so stepping the manager alone would leave it out.
  void Step() {
    manager->FrameStepUpdate(0.02f);
    manager->UpdateAdvisorPanel();
  }
  // The four status panels the situation may take away, and the top bar.
  std::string Status() {
    // One digit per type in the order of the list below, not in enum order: "101101" means top
    // bar, realm menu, quests and outpost user info are up. A panel never created reads 0, and one
    // still being shown reads 1.
    std::string s;
    for (T type : {T::TopPanel, T::UserInfoPanel, T::RealmMenuPanel, T::QuestsInfoPanel, T::CellInfoPanel,
                   T::OutpostUserInfoPanel})
      s += Up(type) ? "1" : "0";
    return s;
  }
};

TEST_F(FrameTest, StatusPanelsOnALargeScreen) {
  manager->PostRealmDeserialization(1, true);
  Step();
  // Top bar, user info and realm menu; no quests and no selection here.
  EXPECT_EQ(Status(), "111000");
  // A panel that is not big leaves them; a must-close panel takes the realm menu.
  ASSERT_TRUE(manager->TryShowPanel(T::PostBattlePanel));
  // The post-battle panel is the one type in MustClose, so "111000" loses its third digit and
  // becomes "110000".
  Step();
  EXPECT_EQ(Status(), "110000");
  manager->HideAllPanels();
  Step();
  EXPECT_EQ(Status(), "111000");
  // The disconnect panel claims the screen: only the top bar stays.
  manager->SetExclusivePanel(1);
  Step();
  EXPECT_EQ(Status(), "100000");
  manager->SetExclusivePanel(0);
  // The exclusive claim was released above, so this panel reaches "100000" through an ordinary
  // request, taking the user info as well as the realm menu.
  ASSERT_TRUE(manager->TryShowPanel(T::DailyRewardPanel));
  Step();
  EXPECT_EQ(Status(), "100000");
}

TEST_F(FrameTest, OnASmallScreenAnyPanelButTheLargeAdvisorCovers) {
  SmallScreen();
  ASSERT_TRUE(Client::IsSmallScreen());
  // The manager is rebuilt after the screen change, so that nothing made under the large screen
  // carries over; that empties its lists, hence the second Offer().
  Make();
  Offer();
  manager->PostRealmDeserialization(1, true);
  Step();
  EXPECT_EQ(Status(), "111000");
  ASSERT_TRUE(manager->TryShowPanel(T::BattleTypePanel));
  Step();
  EXPECT_EQ(Status(), "100000");
  manager->HideAllPanels();
  // The story advisor is a slot panel too, yet it leaves "111000" where the battle type panel on
  // the same screen gave "100000".
  ASSERT_TRUE(manager->TryShowTutorialAdvisor(AdvisorPanelMode::Story, "Hail!", false, false));
  Step();
  EXPECT_EQ(Status(), "111000");
}

TEST_F(FrameTest, AnOutpostShowsItsOwnUserInfo) {
  Make(::RealmModeType::Outpost);
  Offer();
  manager->PostRealmDeserialization(1, true);
  Step();
  // Top bar, realm menu, quests (always in an outpost) and the outpost's user info.
  EXPECT_EQ(Status(), "101101");
}

TEST_F(FrameTest, PanelsAreAdvancedOncePerFrameModalOnesWhileTheyAreUp) {
  manager->PostRealmDeserialization(1, true);
  ASSERT_TRUE(manager->TryShowPanel(T::BattleTypePanel));
  Step();
  Step();
  // One panel sits in a slot and the other is a status panel. Two steps must give 2 for both; a
  // panel reached by two update paths in one frame would count 4.
  EXPECT_EQ(manager->Plain(T::BattleTypePanel)->Frames, 2);
  EXPECT_EQ(manager->Plain(T::TopPanel)->Frames, 2);
  // Plain() looks in the cache, so the hidden panel must already exist for its counter to be read.
  EXPECT_EQ(manager->Plain(T::CellInfoPanel)->Frames, 0) << "hidden panels do no per-frame work";
  manager->HideCurrentPanel(false);
  Step();
  // Hiding keeps the panel object in the cache, so its old count can still be read and must not
  // have moved.
  EXPECT_EQ(manager->Plain(T::BattleTypePanel)->Frames, 2);
}

// ---- advisor modes ---------------------------------------------------------------------

using AdvisorTest = FrameTest;

// Inactive nodes are searched too, so the text of a hidden panel can be read. The panel, its
// "Label" node and the label component must exist; nothing here checks for null.
std::string LabelOf(GamePanel* panel) {
  engine::Transform* node = TransformHelpers::FindIncludingInactive(panel->Transform(), "Label");
  return node->scene_object()->get_component<engine::ui::Label>()->text;
}

TEST_F(AdvisorTest, AnInstructionGoesToTheSmallStripAndTakesTheTopBar) {
  manager->PostRealmDeserialization(1, true);
  Step();
  // The result is false although the strip appears, so a caller can't take false to mean that the
  // text was not shown.
  EXPECT_FALSE(manager->TryShowTutorialAdvisor(AdvisorPanelMode::Instruction, "Build a farm.", false, false));
  EXPECT_EQ(manager->CurrentAdvisorPanelMode(), AdvisorPanelMode::Instruction);
  EXPECT_TRUE(Up(T::AdvisorSmallPanel));
  EXPECT_FALSE(Up(T::TopPanel));
  EXPECT_EQ(LabelOf(manager->AdvisorSmallPanel()), "Build a farm.");
  EXPECT_EQ(manager->ActivePanelType(), T::None) << "the strips take no slot";
  Step();
  EXPECT_FALSE(Up(T::TopPanel)) << "the top bar stays away while a strip shows";

  // An empty instruction hides both strips and shows nothing; the mode stays.
  EXPECT_FALSE(manager->TryShowTutorialAdvisor(AdvisorPanelMode::Instruction, "", false, false));
  EXPECT_FALSE(Up(T::AdvisorSmallPanel));
  EXPECT_FALSE(Up(T::AdvisorVerySmallPanel));
  EXPECT_EQ(manager->CurrentAdvisorPanelMode(), AdvisorPanelMode::Instruction);
  // The top bar is given back by the frame step, so its return is checked after one more Step().
  Step();
  EXPECT_TRUE(Up(T::TopPanel));
}

// The check covers the parents as well, so a button inside a hidden strip counts as down. A
// missing node counts as down too.
bool FocusButtonUp(GamePanel* panel) {
  engine::Transform* node = TransformHelpers::FindIncludingInactive(panel->Transform(), "AdvisorPanelFocus");
  return node && node->scene_object()->active_in_tree();
}

TEST_F(AdvisorTest, TheSmallAdvisorsFocusButtonFollowsTheTutorialsWorldWait) {
  // Outside the tutorial the focus button stays as the set-up left it.
  manager->TryShowTutorialAdvisor(AdvisorPanelMode::Instruction, "Build a farm.", false, false);
  ASSERT_TRUE(FocusButtonUp(manager->AdvisorSmallPanel()));
  Step();
  EXPECT_TRUE(FocusButtonUp(manager->AdvisorSmallPanel()));
  manager.reset();

  realm_client_testing::SceneRealm scene;
  scene.StartTutorial();
  ASSERT_TRUE(scene.State.TutorialActive());
  // This manager works on the local scene's state instead of the fixture's realm, and its lists
  // are empty until Offer() fills them.
  manager = std::make_unique<TestManager>(nullptr, nullptr, &scene.State);
  Offer();
  manager->TryShowTutorialAdvisor(AdvisorPanelMode::Instruction, "Tap the meadow.", false, false);
  GamePanel* small = manager->AdvisorSmallPanel();
  realm_client_testing::RecordingTutorialRunner& runner = scene.Services.Tutorial;
  struct Case {
    bool waiting;
    bool hasFocus;
    bool shown;
  };
  // The button needs both conditions: waiting alone or a focus cell alone leaves it down. The
  // fifth case repeats the third after the button has been up, which proves that it is taken down
  // again and not just left off at the start.
  for (const Case c : {Case{false, false, false}, Case{true, false, false}, Case{false, true, false},
                       Case{true, true, true}, Case{false, true, false}}) {
    runner.WaitingWorldSelection = c.waiting;
    runner.Focus = c.hasFocus ? scene.Cell(3, 4) : nullptr;
    Step();
    EXPECT_EQ(FocusButtonUp(small), c.shown) << "waiting " << c.waiting << ", focus cell " << c.hasFocus;
  }
  // The manager holds a pointer to the state inside the local scene, so it must go before the
  // scene leaves scope; TearDown() would be too late.
  manager.reset();
}

TEST_F(AdvisorTest, ABigPanelMovesTheInstructionToTheVerySmallStrip) {
  manager->TryShowTutorialAdvisor(AdvisorPanelMode::Instruction, "Pick the swordsmen.", false, false);
  ASSERT_TRUE(Up(T::AdvisorSmallPanel));
  ASSERT_TRUE(manager->TryShowPanel(T::ChurchPanel));
  // Opening the church alone is not relied on to move the text; the step swaps the strips and
  // carries the current instruction over.
  Step();
  EXPECT_FALSE(Up(T::AdvisorSmallPanel));
  EXPECT_TRUE(Up(T::AdvisorVerySmallPanel));
  EXPECT_EQ(LabelOf(manager->AdvisorVerySmallPanel()), "Pick the swordsmen.");
  // A new instruction while the church is up goes straight there.
  manager->TryShowTutorialAdvisor(AdvisorPanelMode::Instruction, "Now pledge.", false, false);
  EXPECT_TRUE(Up(T::AdvisorVerySmallPanel));
  EXPECT_EQ(LabelOf(manager->AdvisorVerySmallPanel()), "Now pledge.");
  manager->HideAdvisor(AdvisorPanelMode::Instruction);
  EXPECT_FALSE(Up(T::AdvisorVerySmallPanel));
  // Hiding by mode resets the mode to None, unlike an empty instruction, which hides the strips
  // but keeps the mode.
  EXPECT_EQ(manager->CurrentAdvisorPanelMode(), AdvisorPanelMode::None);
}

TEST_F(AdvisorTest, ASecondStoryRequestReinitialisesTheLargeAdvisorAndReturnsFalse) {
  ASSERT_TRUE(manager->TryShowTutorialAdvisor(AdvisorPanelMode::Story, "First page.", false, false));
  GamePanel* advisor = manager->FindCachedPanel(T::AdvisorPanel);
  EXPECT_EQ(LabelOf(advisor), "First page.");
  EXPECT_TRUE(VistraHelpers::GetActive(
      *TransformHelpers::FindIncludingInactive(advisor->Transform(), "Confirm")->scene_object()));
  // False here means that the advisor already held the slot, not that the page was refused: the
  // same panel object takes the new text and button setting.
  EXPECT_FALSE(manager->TryShowTutorialAdvisor(AdvisorPanelMode::Story, "Second page.", true, false));
  EXPECT_EQ(LabelOf(advisor), "Second page.");
  EXPECT_FALSE(VistraHelpers::GetActive(
      *TransformHelpers::FindIncludingInactive(advisor->Transform(), "Confirm")->scene_object()))
      << "the new page hides the dismiss button";
  EXPECT_EQ(manager->ActivePanelType(), T::AdvisorPanel);
}

TEST_F(AdvisorTest, DismissingTheLargeAdvisorHidesItAndTellsTheClosedHandlerOnce) {
  int closed = 0;
  ASSERT_TRUE(manager->TryShowPanel(T::AdvisorPanel,
                                    std::make_shared<AdvisorPanelInitialiser>("Page", false, [&] { ++closed; })));
  GamePanel* advisor = manager->FindCachedPanel(T::AdvisorPanel);
  // The click handler is called directly, so no pointer input or camera mask takes part.
  TransformHelpers::FindIncludingInactive(advisor->Transform(), "Confirm")
      ->scene_object()
      ->get_component<UIButtonClick>()
      ->OnClick();
  EXPECT_EQ(manager->ActivePanelType(), T::None);
  EXPECT_EQ(closed, 1);
  // Hiding an advisor that is already hidden does not tell it again.
  advisor->Hide(false);
  EXPECT_EQ(closed, 1);
}

TEST_F(AdvisorTest, HidingAStoryLeavesTheHiddenAdvisorInItsSlot) {
  int closed = 0;
  ASSERT_TRUE(manager->TryShowPanel(T::AdvisorPanel,
                                    std::make_shared<AdvisorPanelInitialiser>("Page", false, [&] { ++closed; })));
  // This hides the panel without clearing the slot, so Up() and ActivePanelType() disagree until
  // another request hides the slot's occupant.
  manager->HideAdvisor(AdvisorPanelMode::Story);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(Up(T::AdvisorPanel));
  EXPECT_EQ(manager->ActivePanelType(), T::AdvisorPanel) << "its slot is cleared by the next hide";
  ASSERT_TRUE(manager->TryShowPanel(T::BattleTypePanel));
  EXPECT_EQ(closed, 1) << "the next request's hide does not close it twice";
}

// ---- pictures --------------------------------------------------------------------------

// The advisor's portrait frame holds the advisor's face: a sprite its atlas has.
void ExpectAFace(GamePanel* panel) {
  ASSERT_NE(panel, nullptr);
  engine::Transform* portrait = TransformHelpers::FindIncludingInactive(panel->Transform(), "Portrait");
  // A failed ASSERT returns from this helper only; the calling test goes on to its picture
  // comparison.
  ASSERT_NE(portrait, nullptr);
  engine::Transform* face = TransformHelpers::FindIncludingInactive(portrait, "Face");
  ASSERT_NE(face, nullptr) << "an empty portrait frame";
  EXPECT_TRUE(face->scene_object()->active_in_tree());
  const auto* sprite = face->scene_object()->get_component<engine::ui::Sprite>();
  ASSERT_NE(sprite, nullptr);
  EXPECT_NE(sprite->sprite_data(), nullptr) << sprite->sprite_name;
}

TEST_F(AdvisorTest, PictureOfTheLargeAdvisor) {
  ASSERT_TRUE(manager->TryShowTutorialAdvisor(
      AdvisorPanelMode::Story, "Welcome, my liege. The harvest is in and the people await your word.", false, false));
  // Half a second of world time passes before the picture is taken. The face is checked before the
  // skip, so that part also runs where nothing can be rendered.
  world().frames(5, 0.1);
  ExpectAFace(manager->GetPanel(T::AdvisorPanel));
  if (!ui().can_render()) GTEST_SKIP() << "no GL ES 3.0 context";
  framework_test::ExpectMatchesKeptPicture(ui().render(), "advisor_large");
}

TEST_F(AdvisorTest, PictureOfTheSmallAdvisorStrip) {
  manager->TryShowTutorialAdvisor(AdvisorPanelMode::Instruction, "Tap the meadow by the river to build a farm.",
                                  false, false);
  world().frames(5, 0.1);
  ExpectAFace(manager->GetPanel(T::AdvisorSmallPanel));
  if (!ui().can_render()) GTEST_SKIP() << "no GL ES 3.0 context";
  framework_test::ExpectMatchesKeptPicture(ui().render(), "advisor_small");
}

}  // namespace
}  // namespace panels_test
