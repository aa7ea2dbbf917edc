// The fight's contextual advice on the generated advisor panels: the
// clipped-order advice's three texts over a paused battle, the surrender
// advice's trigger, and the once-per-device preferences; and, in the scene's
// own fight, the clipped-order advice's arrow over the unit concerned.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/client/BattleContextualAdvice.h"
#include "battle/client/BattleInfoPanels.h"
#include "battle/client/BattleOrderInput.h"
#include "battle/client/ButtonsBattlePanel.h"
#include "battle/client/ClientBattlePhase.h"
#include "battle/client/UnitBattlePanels.h"
#include "battle/client/UnitIndicator.h"
#include "battle/sim/ArmyModel.h"
#include "battle/sim/BattlefieldModel.h"
#include "battle/sim/UnitModel.h"
#include "battle/view/BattlefieldView.h"
#include "battle/view/BattlefieldViewFactory.h"
#include "engine/core/layers.h"
#include "engine/core/preferences.h"
#include "engine/core/prefab.h"
#include "engine/core/project_settings.h"
#include "engine/core/resources.h"
#include "engine/core/screen.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/ui/label.h"
#include "tests/battle_client/battle_scene_fixture.h"
#include "tests/battle_client/battle_setup_payload.h"
#include "tests/battle_view/battle_view_fixture.h"
#include "tests/support/service_doubles.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/framework/VistraHelpers.h"

namespace battle_client_test {
namespace {

using L = LocalizedStringID;
using Advice = BattleContextualAdvice;

// Tests the advice at two levels. Here the advice object is built by hand over a mission and its
// methods are called directly; further down, server messages and a touch bring it up inside a
// running fight. Both look at what the player would notice, such as the panel's text and the
// pause, and at the stored preference that stops an advice from coming again. The panels are put
// into the scene before the battle starts, and an advice must be due before it can be shown.
class ContextualAdviceTest : public BattleSceneTest {
 protected:
  void SetUp() override {
    BattleSceneTest::SetUp();
    engine::ProjectSettings::load(HEXMARCH_SOURCE_DIR "/content/settings/project.json");
    Instantiate("PlayersInfoPanel", NonModal);
    Actions = &Instantiate("UnitActionsPanel", NonModal);
    Instantiate("TutorialAdvisorBig", Modal);
    Instantiate("TutorialAdvisorSmall", Modal);
    Battle = &Start();
    Battle->UseSimulation(battle_view_test::MakeMission());
    Battle->IsPvP = false;
    View = battle_view_test::MakeView(*Battle->Simulation());
    ActionsPanel = std::make_unique<UnitActionsBattlePanel>(*Actions, *Battle);
  }
  void TearDown() override {
    // A test that stops early can leave the advice up and the battle paused, so the pause is
    // lifted while the panels and the view still exist.
    if (Battle->Paused()) Battle->Pause(false);
    // The panel wrapper refers to the battle and the view to its simulation, so both go before the
    // base class clears the scene.
    ActionsPanel.reset();
    View.reset();
    BattleSceneTest::TearDown();
  }
  engine::SceneObject& Instantiate(const char* name, engine::SceneObject* parent) {
    auto prefab = engine::Resources::load<engine::Prefab>(std::string("Battle/Panels/") + name);
    EXPECT_NE(prefab, nullptr) << name;
    engine::SceneObject* made = engine::instantiate(*prefab, &parent->transform());
    // BigMessage finds the advisor panel by name, so the copy must carry exactly the name passed
    // in.
    made->set_name(name);
    return *made;
  }
  // The big advisor panel's shown message, empty while it is hidden.
  std::string BigMessage() const {
    // The search takes in inactive objects because the panel may be hidden. A missing or hidden
    // panel gives an empty text, while a shown panel without its label gives a text of its own, so
    // that a failure tells the two apart.
    engine::Transform* big = TransformHelpers::FindIncludingInactive(&Modal->transform(), "TutorialAdvisorBig");
    if (!big || !big->scene_object()->active_in_tree()) return "";
    engine::Transform* label = TransformHelpers::FindIncludingInactive(big, "Message");
    return label ? label->scene_object()->get_component<engine::ui::Label>()->text : "<no label>";
  }
  // Expected texts come from the same language manager as the battle's, so the tests don't depend
  // on the wording or the language.
  static std::string Localized(L id) { return std::string(ClientBattle::LanguageManager().GetLocalizedString(id)); }

  // Belongs to the fixture and is passed to each advice made here, so a mark set in one test
  // doesn't reach another. The scene tests below read the shared preferences instead.
  engine::Preferences Preferences{std::filesystem::path{}};
  TestBattle* Battle = nullptr;
  engine::SceneObject* Actions = nullptr;
  std::unique_ptr<UnitActionsBattlePanel> ActionsPanel;
  std::unique_ptr<BattlefieldView> View;
};

TEST_F(ContextualAdviceTest, TheClippedOrderAdvicePausesTheFightForItsThreeTextsOnce) {
  Advice advice(*Battle, Preferences, nullptr, ActionsPanel.get());
  ASSERT_TRUE(advice.ClippedOrderAdviceDue());
  // The actions panel and the surrender button are shown first, so that the advice has something
  // to hide and the last click something to bring back.
  ActionsPanel->Show(true);
  Battle->ShowSurrenderButton(true);
  UnitView& target = *View->LeftArmy()->Units().front();

  advice.ShowClippedOrderAdvice(target);
  EXPECT_TRUE(Battle->Paused());
  // The pause has to reach the simulation as well as the battle, or the fight would go on behind
  // the text.
  EXPECT_TRUE(Battle->Simulation()->Paused());
  EXPECT_FALSE(ActionsPanel->IsVisible());
  EXPECT_FALSE(Battle->IsSurrenderButtonVisible());
  EXPECT_TRUE(advice.IsVisible());
  EXPECT_EQ(BigMessage(), Localized(L::ContextualAdvisor_Clipped1));
  // The mark is written as soon as the first text appears, not after the last one is read. The
  // advice is therefore no longer due while it is still on the screen.
  EXPECT_EQ(Preferences.get_string(Advice::ShownAdvisorForClippedOrderKey), "Yes");
  EXPECT_FALSE(advice.ClippedOrderAdviceDue());

  // Three clicks in all: the first moves from text 1 to text 2, the second to text 3, and the
  // third closes the advice, lifts the pause and restores the controls.
  advice.OnContextualAdvisorButtonClicked(false);
  EXPECT_EQ(BigMessage(), Localized(L::ContextualAdvisor_Clipped2));
  advice.OnContextualAdvisorButtonClicked(false);
  EXPECT_EQ(BigMessage(), Localized(L::ContextualAdvisor_Clipped3));
  EXPECT_TRUE(Battle->Paused());
  advice.OnContextualAdvisorButtonClicked(false);
  EXPECT_FALSE(advice.IsVisible());
  EXPECT_FALSE(Battle->Paused());
  EXPECT_TRUE(ActionsPanel->IsVisible());
  EXPECT_TRUE(Battle->IsSurrenderButtonVisible());

  // The same advice object is asked again, with the stored mark now set, and must do nothing.
  advice.ShowClippedOrderAdvice(target);
  EXPECT_FALSE(advice.IsVisible()) << "shown once per device";
}

TEST_F(ContextualAdviceTest, TheSurrenderAdviceComesWhenTheLastUnitFacesSeveral) {
  VozazaradAderaz::BattlefieldModel& field = Battle->Simulation()->Battlefield();
  struct Case {
    std::size_t local, enemy;
    bool shown;
  };
  // Two units against three is not a last stand, and one against one is not a superior enemy; one
  // against two meets both conditions. The shown case must stay last, because it stores the mark
  // and the check that the advice is due would fail in a round after it.
  for (const Case& c : {Case{2, 3, false}, Case{1, 1, false}, Case{1, 2, true}}) {
    SCOPED_TRACE(std::to_string(c.local) + " against " + std::to_string(c.enemy));
    Advice advice(*Battle, Preferences, nullptr, ActionsPanel.get());
    ASSERT_TRUE(advice.SurrenderAdviceDue());
    VozazaradAderaz::ArmyModel& local = *field.LeftArmy;
    VozazaradAderaz::ArmyModel& enemy = *field.RightArmy;
    // These are copies of the lists, taken so that the armies can be put back as they were after
    // being cut down for the check.
    const auto localAlive = local.AliveUnits, enemyAlive = enemy.AliveUnits;
    // The lists may be shortened but not lengthened: resizing beyond the present count would add
    // empty entries.
    ASSERT_GE(localAlive.size(), c.local);
    ASSERT_GE(enemyAlive.size(), c.enemy);
    local.AliveUnits.resize(c.local);
    enemy.AliveUnits.resize(c.enemy);
    advice.CheckSurrenderAdvice(local, enemy);
    // Put back before the results are checked, so the next case starts from full armies whatever
    // the outcome here.
    local.AliveUnits = localAlive;
    enemy.AliveUnits = enemyAlive;
    EXPECT_EQ(advice.IsVisible(), c.shown);
    // The advice stops being due exactly in the case where it was shown; a check that shows
    // nothing must leave it available for later.
    EXPECT_EQ(advice.SurrenderAdviceDue(), !c.shown);
    if (!c.shown) continue;
    EXPECT_EQ(BigMessage(), Localized(L::ContextualAdvisor_Surrender1));
    EXPECT_TRUE(Battle->Paused());
    EXPECT_EQ(Preferences.get_string(Advice::ShownAdvisorForSurrenderKey), "Yes");
    // The end of the fight takes the advice away without bringing the panels back.
    advice.HideContextualAdvisor(false);
    EXPECT_FALSE(advice.IsVisible());
    EXPECT_FALSE(Battle->Paused());
    EXPECT_FALSE(ActionsPanel->IsVisible());
  }
}

TEST_F(ContextualAdviceTest, DuelsAndDevicesThatHaveSeenAnAdviceGetNone) {
  // Marks the surrender advice alone, to show that the two advices are remembered under separate
  // keys: the clipped-order advice is still due.
  Preferences.set_string(Advice::ShownAdvisorForSurrenderKey, "Yes");
  Advice seen(*Battle, Preferences, nullptr, nullptr);
  EXPECT_TRUE(seen.ClippedOrderAdviceDue());
  EXPECT_FALSE(seen.SurrenderAdviceDue());
  Battle->IsPvP = true;
  // With the marks cleared, the duel is the one remaining reason for both advices not to be due.
  Preferences.delete_all();
  Advice duel(*Battle, Preferences, nullptr, nullptr);
  EXPECT_FALSE(duel.ClippedOrderAdviceDue());
  EXPECT_FALSE(duel.SurrenderAdviceDue());
}

// ---- the scene's own fight ------------------------------------------------------------------------

// A mission set up by the server's message and drawn by the real battlefield
// view, with the scene's panels and pointer arrow, over a flat ground under a
// camera that looks straight down: a screen point picks the unit drawn there.
class SceneAdviceTest : public BattleSceneTest {
 protected:
  void SetUp() override {
    BattleSceneTest::SetUp();
    engine::ProjectSettings::load(HEXMARCH_SOURCE_DIR "/content/settings/project.json");
    // Puts the real view factory in place of the battle scene's view service. This has to happen
    // before a battle starts, so that its view is the drawn one that touches can pick units in.
    BattleSceneServices::Get().View.Use(drawn);
    ClientServices::Get().Toolkit.Use(toolkit);
    auto& ground = engine::SceneObject::create("Ground");
    ground.layer = engine::Layers::index("Terrain");
    auto& box = ground.add_component<engine::BoxCollider>();
    box.size = {400, 1, 400};
    box.center = {0, -0.5f, 0};
    auto& eye = engine::SceneObject::create("Main Camera");
    eye.tag = "MainCamera";
    Camera = &eye.add_component<engine::Camera>();
    // The target has the screen's size, so points projected by this camera can be used directly as
    // touch positions.
    Camera->target = std::make_shared<engine::RenderTexture>(engine::Screen::width(), engine::Screen::height(), 0);
    eye.transform().set_position({0, 150, 0});
    eye.transform().set_euler_angles({90, 0, 0});
    for (const char* name : {"ButtonsPanel", "UnitActionsPanel", "UnitInfoPanel", "PowerInfoPanel", "PlayersInfoPanel"})
      Instantiate(name, NonModal);
    for (const char* name : {"SurrenderPanel", "OutcomePanel", "TutorialAdvisorBig", "TutorialAdvisorSmall"})
      Instantiate(name, Modal);
    Arrow = &Instantiate("TutorialIndicatorArrow", GameUI);
    // Starts hidden, so that an active arrow later on can be put down to the advice.
    Arrow->set_active(false);
  }
  engine::SceneObject& Instantiate(const char* name, engine::SceneObject* parent) {
    auto prefab = engine::Resources::load<engine::Prefab>(std::string("Battle/Panels/") + name);
    EXPECT_NE(prefab, nullptr) << name;
    engine::SceneObject* made = engine::instantiate(*prefab, &parent->transform());
    made->set_name(name);
    return *made;
  }

  // Setup, consumables declined, and the fight: the player's two swordsmen
  // units with War Cry against two of the computer's.
  ClientBattleBattlePhase& Fight(TestBattle& b) {
    SetupOptions o;
    o.LeftArmy = battle_test::ArmyText({{UnitType::Swordsmen, 0, 0}, {UnitType::Swordsmen, 0, 2}},
                                       {{PowerType::WarCry, 1}});
    o.RightArmy = battle_test::ArmyText({{UnitType::Swordsmen, 0, 0}, {UnitType::Swordsmen, 0, 2}});
    // Each message has its name on the first line and its content after it. The three must come in
    // this order, as they take the battle through setup and consumables into the fight.
    b.ProcessServerMessage("SetupBattle\n" + SetupPayload(o));
    b.ProcessServerMessage("StartConsumables\n20 True");
    world().frame();
    b.ProcessServerMessage("StartBattle\n\n");
    // The cast gives null if the battle has not reached its fight phase, which the next line
    // reports.
    auto* fight = dynamic_cast<ClientBattleBattlePhase*>(b.CurrentPhase());
    EXPECT_NE(fight, nullptr);
    return *fight;
  }

  // War Cry armed from its button while the unit's Shield Wall still runs,
  // then a tap on the unit.
  void GiveWarCryDuringShieldWall(TestBattle& b, ClientBattleBattlePhase& fight, VozazaradAderaz::UnitModel& unit) {
    // Clears the recharge time so that War Cry can be used at once; the frame after it runs before
    // the button is pressed.
    b.Simulation()->Battlefield().LeftArmy->GetPower(PowerType::WarCry)->CurrentState.RechargeTimeLeft = Fixed32::Zero;
    world().frame();
    ASSERT_NE(fight.ButtonsPanel(), nullptr);
    fight.ButtonsPanel()->ToggleButton(0);
    world().frame();
    // The tap below counts as choosing War Cry's target only in this state. A failed assertion
    // here leaves just this helper, so the caller checks for itself that the advice has appeared.
    ASSERT_EQ(fight.Orders()->CurrentInteraction(), ClientBattlePhaseInteractionType::SelectingPowerTarget);
    // Written straight into the unit's state after the last frame and right before the tap, so no
    // simulation step can end or replace it in between.
    unit.CurrentState.ActivePowerType = PowerType::ShieldWall;
    const engine::Vector2 at = Screen(b, unit);
    // The recorded pointer and the finger events must name the same point, since the toolkit
    // stands in for the real pointer.
    toolkit.Pointer.LastPosition = at;
    b.OnFingerDown(at, 0);
    b.OnFingerUp(at, 0, false);
  }

  engine::Vector3 Ground(TestBattle& b, const VozazaradAderaz::UnitModel& unit) const {
    const Vector2D c = unit.AliveCentrePosition();
    // The simulation's plane has x and y, while the view's ground has x and z, so the unit's y
    // goes into the third coordinate and the height is 0. The view then turns this into a world
    // position.
    return b.BattlefieldView()->View()->GlobalPosition({static_cast<float>(c.x), 0, static_cast<float>(c.y)});
  }
  engine::Vector2 Screen(TestBattle& b, const VozazaradAderaz::UnitModel& unit) const {
    const engine::Vector3 s = Camera->world_to_screen(Ground(b, unit));
    return {s.x, s.y};
  }
  // Where the arrow stands over the unit's centre, in the interface's units
  // from the screen's centre: x the unit's, y its height above the unit.
  engine::Vector2 ArrowOver(TestBattle& b, const VozazaradAderaz::UnitModel& unit) const {
    const float aspect = b.GetBattlePanelManager().ScaleAspect();
    // The screen position is divided by the panels' scale to match the arrow's local units: at a
    // scale of 2, for instance, 300 across the screen would be 150 here. Without this the two
    // could not be subtracted.
    const engine::Vector3 under = VistraHelpers::WorldToScreenPosition(Ground(b, unit)) / aspect;
    const engine::Vector3 arrow = Arrow->transform().local_position();
    return {arrow.x - under.x, arrow.y - under.y};
  }

  BattlefieldViewFactory drawn;
  test_support::RecordingToolkit toolkit;
  engine::Camera* Camera = nullptr;
  engine::SceneObject* Arrow = nullptr;
};

TEST_F(SceneAdviceTest, TheClippedOrderAdvicePointsTheArrowAtTheUnitWhoseShieldWallItCutsUntilItIsRead) {
  TestBattle& b = Start();
  ClientBattleBattlePhase& fight = Fight(b);
  ASSERT_NE(fight.Orders(), nullptr) << "the drawn fight takes touches";
  BattleContextualAdvice& advice = *fight.ContextualAdvice();
  // The fight makes its own advice on the shared preferences, so the test needs them without a
  // mark from an earlier showing.
  ASSERT_TRUE(advice.ClippedOrderAdviceDue());
  VozazaradAderaz::ArmyModel& local = *b.Simulation()->Battlefield().LeftArmy;
  VozazaradAderaz::UnitModel& target = *local.Units[1];
  VozazaradAderaz::UnitModel& other = *local.Units[0];
  const engine::Vector2 a = Screen(b, target), c = Screen(b, other);
  // Adds the horizontal and vertical distances. If the units were drawn close together, a tap
  // could pick the wrong one and the last position check would prove nothing.
  ASSERT_GT(std::abs(a.x - c.x) + std::abs(a.y - c.y), 40) << "the two units stand apart on the screen";

  GiveWarCryDuringShieldWall(b, fight, target);
  ASSERT_TRUE(advice.IsVisible());
  EXPECT_EQ(engine::Preferences::shared().get_string(Advice::ShownAdvisorForClippedOrderKey), "Yes");
  ASSERT_NE(advice.Indicator(), nullptr);
  // The indicator follows the drawn unit, not the model, so the two are matched through the unit's
  // unique ID.
  EXPECT_EQ(advice.Indicator()->FocusUnit, b.BattlefieldView()->View()->GetUnit(target.UniqueID));
  EXPECT_TRUE(Arrow->active_in_tree());
  const engine::SceneObject* marker = advice.Indicator()->Marker();
  // Either no marker was made or it is inactive; both count as not shown.
  EXPECT_TRUE(!marker || !marker->active_in_tree()) << "the arrow alone: no ground marker";

  // The scene's frames place the arrow over the unit and bob it, the battle
  // paused behind the advice.
  std::vector<float> heights;
  // Twelve frames of 0.05 cover 0.6 seconds of bobbing. The sideways offset must stay near 0
  // throughout while the height may move within its band.
  for (int i = 0; i < 12; ++i) {
    world().frame(0.05);
    const engine::Vector2 over = ArrowOver(b, target);
    EXPECT_NEAR(over.x, 0, 1.5f) << "frame " << i;
    EXPECT_GE(over.y, 9.5f);
    EXPECT_LE(over.y, 70.5f);
    heights.push_back(over.y);
  }
  EXPECT_TRUE(b.Paused());
  // A still arrow would pass the band checks above, so the highest and lowest samples must also
  // differ by more than 1. This also shows that the arrow moves although the battle is paused.
  EXPECT_GT(*std::max_element(heights.begin(), heights.end()) - *std::min_element(heights.begin(), heights.end()), 1)
      << "the arrow bobs";
  const engine::Vector2 overOther = ArrowOver(b, other);
  // The arrow counts as over a unit when all three conditions hold, so it is enough for one of
  // them to fail for the other unit.
  EXPECT_FALSE(std::abs(overOther.x) < 1.5f && overOther.y >= 9.5f && overOther.y <= 70.5f)
      << "not over the other unit";

  // Read to its last text: the arrow goes with the advice.
  for (int i = 0; i < 3; ++i) advice.OnContextualAdvisorButtonClicked(false);
  EXPECT_FALSE(advice.IsVisible());
  EXPECT_FALSE(Arrow->active_in_tree());
  EXPECT_FALSE(b.Paused());
  // One more frame after closing, to show that the indicator's updates don't switch the arrow on
  // again.
  world().frame(0.05);
  EXPECT_FALSE(Arrow->active_in_tree());
  b.Destroy();
}

}  // namespace
}  // namespace battle_client_test
