// The battle's panels on their generated templates over a drawn battle: the
// power and artillery row and its selection, the unit orders and their
// refusal texts, the unit and power cards, the commanders' rank pips, the
// experience report, the advisor's delay, the tutorial's first step and its
// button gating, and pictures of the fight's interface and of the outcome.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/client/BattleInfoPanels.h"
#include "battle/client/BattleTutorial.h"
#include "battle/client/ButtonsBattlePanel.h"
#include "battle/client/UnitBattlePanels.h"
#include "battle/sim/ArmyModel.h"
#include "battle/sim/BattlefieldModel.h"
#include "battle/sim/UnitModel.h"
#include "battle/view/BattlefieldView.h"
#include "engine/physics/collider.h"
#include "engine/core/prefab.h"
#include "engine/core/resources.h"
#include "engine/render/shader.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/test_driver.h"
#include "tests/battle_client/battle_scene_fixture.h"
#include "tests/battle_client/battle_setup_payload.h"
#include "tests/ui_framework/golden_image.h"
#include "tuning/ArmyExperience.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/framework/VistraHelpers.h"

namespace battle_client_test {
namespace {

using battle_test::ArmyText;
using L = LocalizedStringID;

// The left army: swordsmen, hunters and a ballista with War Cry (rank 1)
// and Take Aim (rank 2); 8 x 5 soldiers a unit.
std::unique_ptr<VozazaradAderaz::BattleSimulation> Mission(bool tutorial = false) {
  battle_test::SimulationOptions s;
  s.left = ArmyText({{UnitType::Swordsmen, 0, 1}, {UnitType::Hunters, 1, 2}, {UnitType::Ballista, 2, 1}},
                    {{PowerType::WarCry, 1}, {PowerType::TakeAim, 2}});
  s.right = ArmyText({{UnitType::Swordsmen, 0, 1}});
  s.isTutorial = tutorial;
  // 8 x 5 gives each unit 40 soldiers. The unit card test asserts that number before it cuts the
  // living to 37, so changing the size here changes the "37/40" expected there.
  s.tuning = battle_test::BattleTuning(8, 5);
  s.animations = battle_test::AnimTable();
  return battle_test::MakeSimulation(s);
}

// Fixture that keeps a simulation, a view drawn over it and the panels under test. Nothing steps
// the simulation by itself: tests write straight into the models and then ask a panel to refresh.
// References handed out by Make and Stats stay valid until TearDown, because the panels live on
// the heap and the list holds only their owners.
class HudPanelsTest : public BattleSceneTest {
 protected:
  void SetUp() override {
    BattleSceneTest::SetUp();
    engine::Shader::reload();
    // The driver has to exist before the first Instantiate call, which hangs a template under the
    // driver's camera when no parent is given.
    driver_ = std::make_unique<engine::ui::UiTestDriver>(1280, 720, [this] { world().frame(); });
    battle = &Start();
    // This simulation belongs to the fixture and is not handed to the battle. A test that needs
    // the battle itself to run one, such as the tutorial test, passes its own through
    // UseSimulation.
    simulation = Mission();
    // The view is built over the simulation's battlefield, so the simulation is made first and
    // released after it.
    view = std::make_unique<BattlefieldView>(false, SeasonType::Summer, simulation->Battlefield(),
                                             VozazaradAderaz::SideType::Left, nullptr, nullptr,
                                             engine::Color(0.8f, 0.1f, 0.1f, 1), engine::Color(0.8f, 0.1f, 0.1f, 1),
                                             engine::Color(0.1f, 0.2f, 0.8f, 1), engine::Color(0.1f, 0.2f, 0.8f, 1),
                                             ClientBattle::Instance() ? &ClientBattle::Instance()->Scene() : nullptr,
                                             &ClientBattle::SceneRecord);
  }
  void TearDown() override {
    // Teardown runs against the order of construction. Panels go first, since some were built with
    // a reference to the view's left army; then the view, which was built over the simulation's
    // battlefield; then the simulation. The driver whose camera parents most panels follows, and
    // the base fixture comes last.
    panels.clear();
    view.reset();
    simulation.reset();
    driver_.reset();
    BattleSceneTest::TearDown();
  }

  // Loads the template from Battle/Panels by name and gives the instance that same name. Without a
  // parent it lands under the driver's camera.
  engine::SceneObject& Instantiate(const char* name, engine::Transform* parent = nullptr) {
    auto prefab = engine::Resources::load<engine::Prefab>(std::string("Battle/Panels/") + name);
    // An ASSERT macro returns without a value and so does not compile in a function that returns a
    // reference; EXPECT records the template's name instead.
    EXPECT_NE(prefab, nullptr) << name;
    engine::SceneObject* made = engine::instantiate(*prefab, parent ? parent : &driver_->camera_object().transform());
    made->set_name(name);
    return *made;
  }
  // Builds a panel on a fresh instance of its template and passes the remaining arguments on after
  // the scene object. The panel is added to the list, which both owns it and lets the picture
  // tests step it.
  template <class T, class... Args>
  T& Make(const char* name, Args&&... args) {
    auto panel = std::make_unique<T>(Instantiate(name), std::forward<Args>(args)...);
    T& made = *panel;
    panels.push_back(std::move(panel));
    return made;
  }
  // Searches inactive objects too, since many checks are about nodes that a panel has hidden.
  // Gives null when there is no such node.
  static engine::SceneObject* Node(engine::SceneObject& under, std::string_view name) {
    engine::Transform* found = TransformHelpers::FindIncludingInactive(&under.transform(), name);
    return found ? found->scene_object() : nullptr;
  }
  // Null covers two cases: the node is missing, or it is there without a component of this type.
  template <class C>
  static C* Get(engine::SceneObject& under, std::string_view name) {
    engine::SceneObject* found = Node(under, name);
    return found ? found->get_component<C>() : nullptr;
  }
  static std::string Text(engine::SceneObject& under, std::string_view name) {
    auto* label = Get<engine::ui::Label>(under, name);
    return label ? label->text : "<none>";
  }
  // Expected texts come from the same language manager as the battle's, so these comparisons do
  // not depend on the wording.
  static std::string Localized(LocalizedStringID id) {
    return std::string(ClientBattle::LanguageManager().GetLocalizedString(id));
  }
  // Does the work of Make for the one panel here whose constructor takes its scene object second,
  // after a pointer.
  StatisticsBattlePanel& Stats() {
    auto panel = std::make_unique<StatisticsBattlePanel>(nullptr, Instantiate("StatisticsPanel"));
    StatisticsBattlePanel& made = *panel;
    panels.push_back(std::move(panel));
    return made;
  }
  ArmyView& Left() { return *view->LeftArmy(); }
  // Gives the first left unit of the type. The ballista is not found here, because tests reach it
  // through Artilleries(). The exception fails the running test, as GoogleTest catches it.
  UnitView& LeftUnit(UnitType type) {
    for (const auto& unit : Left().Units())
      if (unit->Type() == type) return *unit;
    throw std::runtime_error("no such unit");
  }

  std::unique_ptr<engine::ui::UiTestDriver> driver_;
  TestBattle* battle = nullptr;
  std::unique_ptr<VozazaradAderaz::BattleSimulation> simulation;
  std::unique_ptr<BattlefieldView> view;
  // Owner of the panels from Make and Stats. TearDown clears it before the view goes.
  std::vector<std::unique_ptr<BattlePanel>> panels;
};

TEST_F(HudPanelsTest, TwoPowersAndOneArtilleryPieceMakeThreeButtonsPowersFirstFromTheLeft150Apart) {
  auto& panel = Make<ButtonsBattlePanel>("ButtonsPanel", Left());
  ASSERT_EQ(panel.Buttons().size(), 3u);
  std::vector<ButtonsBattlePanelButton*> row;
  for (const auto& b : panel.Buttons()) row.push_back(b.get());
  // Buttons() does not run from left to right, as the next test finds War Cry at index 2 although
  // it stands leftmost. Sorting by local x gives the order the player sees.
  std::sort(row.begin(), row.end(), [](auto* a, auto* b) {
    return a->scene_object()->transform().local_position().x < b->scene_object()->transform().local_position().x;
  });
  EXPECT_EQ(row[0]->PowerType(), PowerType::WarCry);
  EXPECT_EQ(row[1]->PowerType(), PowerType::TakeAim);
  ASSERT_NE(row[2]->Artillery(), nullptr);
  EXPECT_EQ(row[2]->Artillery()->Type(), UnitType::Ballista);
  EXPECT_EQ(row[0]->scene_object()->name(), "PowerButton WarCry");
  EXPECT_EQ(row[2]->scene_object()->name(), "UnitButton Ballista " + std::to_string(row[2]->Artillery()->ID()));
  // Compares neighbours, first with second and second with third, so the spacing is checked
  // without fixing where the row begins.
  for (int i = 0; i < 2; ++i)
    EXPECT_FLOAT_EQ(row[i + 1]->scene_object()->transform().local_position().x -
                        row[i]->scene_object()->transform().local_position().x,
                    150);
  // The tutorial finds Take Aim by its click id; the icons show the emblems.
  EXPECT_EQ(row[1]->ID, ClientBattle::TakeAimPowerButtonID);
  EXPECT_EQ(Get<engine::ui::Sprite>(*row[0]->scene_object(), "Icon")->sprite_name, "BA_power_warcry");
  EXPECT_EQ(Get<engine::ui::Sprite>(*row[2]->scene_object(), "Icon")->sprite_name, "BA_siege_ballista");

  // Showing one power hides the buttons of the other powers only: War Cry goes, Take Aim stays,
  // and the ballista's button is not touched.
  panel.ShowPower(PowerType::TakeAim);
  EXPECT_FALSE(row[0]->scene_object()->self_active());
  EXPECT_TRUE(row[1]->scene_object()->self_active());
  EXPECT_TRUE(row[2]->scene_object()->self_active()) << "artillery is left as it is";
  // Count names no power and serves as the value for showing them all, which brings War Cry back.
  panel.ShowPower(PowerType::Count);
  EXPECT_TRUE(row[0]->scene_object()->self_active());
}

TEST_F(HudPanelsTest, ClickingSelectsAndClickingAgainUnselectsDisabledOrRechargingButtonsNeverSelect) {
  auto& panel = Make<ButtonsBattlePanel>("ButtonsPanel", Left());
  std::vector<std::pair<ButtonsBattlePanelButton*, bool>> reported;
  // Stores Selected() as it stands during the callback, so the list proves that the selection has
  // already changed when listeners hear of the click.
  panel.OnButtonClicked.add([&](ButtonsBattlePanelButton& b) { reported.emplace_back(&b, b.Selected()); });
  // War Cry sits at index 2 of the list although it is the leftmost button on screen; the
  // assertion below guards that index.
  ButtonsBattlePanelButton& warCry = *panel.Buttons()[2];
  ButtonsBattlePanelButton& takeAim = *panel.Buttons()[1];
  ASSERT_EQ(warCry.PowerType(), PowerType::WarCry);

  warCry.Execute();
  EXPECT_TRUE(warCry.Selected());
  EXPECT_EQ(panel.SelectedButton(), &warCry);
  EXPECT_TRUE(warCry.Flashing());
  // Another button takes the selection from the first.
  takeAim.Execute();
  EXPECT_FALSE(warCry.Selected());
  EXPECT_EQ(panel.SelectedButton(), &takeAim);
  // The selected one again: unselected, reported so, nothing selected.
  takeAim.Execute();
  // Three clicks gave three reports. War Cry losing its selection to Take Aim sent none of its
  // own, so a listener learns of that only through the new button's report.
  ASSERT_EQ(reported.size(), 3u);
  EXPECT_EQ(reported.back(), std::make_pair(&takeAim, false));
  EXPECT_EQ(panel.SelectedButton(), nullptr);

  // A recharge that starts unselects even while targeting; a recharging
  // button is reported but not selected.
  warCry.Execute();
  // Progress is a fraction, where values below 1 mean still recharging and 1 means ready. At 0.5
  // the button drops its selection at once.
  warCry.RechargeProgress(0.5f);
  EXPECT_FALSE(warCry.Selected());
  warCry.Execute();
  EXPECT_FALSE(warCry.Selected());
  EXPECT_EQ(panel.SelectedButton(), nullptr);
  EXPECT_EQ(reported.back(), std::make_pair(&warCry, false));
  warCry.RechargeProgress(1);
  EXPECT_TRUE(warCry.Flashing()) << "a finished recharge flashes once";

  // A disabled button: reported, never selected, the selection cleared.
  takeAim.Execute();
  // Take Aim was selected just before, so there is a selection for the refused click to clear.
  // Execute still reaches the button while its Button component is disabled, which is how the
  // refusal gets reported.
  warCry.scene_object()->get_component<engine::ui::Button>()->set_is_enabled(false);
  const size_t before = reported.size();
  warCry.Execute();
  EXPECT_EQ(reported.size(), before + 1);
  EXPECT_FALSE(warCry.Selected());
  EXPECT_EQ(panel.SelectedButton(), nullptr);
}

TEST_F(HudPanelsTest, ASwarmedUnitsDisabledTauntTellsItIsSwarmed) {
  auto& panel = Make<UnitActionsBattlePanel>("UnitActionsPanel", *battle);
  UnitView& swordsmen = LeftUnit(UnitType::Swordsmen);
  // The state is written directly into the model. No simulation step follows, so nothing can end
  // the power before the panel reads it.
  swordsmen.Model().CurrentState.ActivePowerType = PowerType::Swarm;
  panel.FramestepUpdate(&swordsmen);
  engine::SceneObject& root = *panel.Obzet();
  engine::SceneObject* taunt = Node(root, "Taunt");
  ASSERT_NE(taunt, nullptr);
  EXPECT_TRUE(taunt->self_active()) << "a melee unit offers taunt";
  EXPECT_FALSE(Node(root, "StartRange")->self_active());
  EXPECT_FALSE(taunt->get_component<engine::ui::Button>()->is_enabled());
  const size_t shown = bars().Shown.size();
  // The click component is executed although the Button is disabled, because a refused order has
  // to tell the player why. Exactly one message bar is expected.
  taunt->get_component<UIButtonClick>()->Execute();
  ASSERT_EQ(bars().Shown.size(), shown + 1);
  EXPECT_EQ(bars().Shown.back(), "bar: " + Localized(L::Battle_Message_Swarmed) + " +0");
  EXPECT_EQ(panel.TauntDisabledError(), L::Battle_Message_Swarmed);
  // Either answer is accepted for the slot change: no refusal at all, or the same swarmed text.
  // The test only rules out a different reason.
  EXPECT_EQ(panel.ChangeSlotDisabledError() == L::None || panel.ChangeSlotDisabledError() == L::Battle_Message_Swarmed,
            true);

  // A ranged unit offers start and stop instead of taunt; artillery nothing.
  panel.FramestepUpdate(&LeftUnit(UnitType::Hunters));
  EXPECT_FALSE(taunt->self_active());
  EXPECT_TRUE(Node(root, "StartRange")->self_active());
  EXPECT_TRUE(Node(root, "StopRange")->self_active());
  // For an artillery piece the panel itself stays visible while its five order buttons are hidden.
  // Passing null below is what hides the whole panel.
  panel.FramestepUpdate(Left().Artilleries().front().get());
  EXPECT_TRUE(panel.IsVisible());
  for (const char* name : {"ChangeSlot", "StartRange", "StopRange", "Taunt", "ActiveSkill"})
    EXPECT_FALSE(Node(root, name)->self_active()) << name;
  panel.FramestepUpdate(nullptr);
  EXPECT_FALSE(panel.IsVisible());
}

TEST_F(HudPanelsTest, AnOrderClickStartsItsInteractionAndACoolingDownOrderDoesNothing) {
  auto& panel = Make<UnitActionsBattlePanel>("UnitActionsPanel", *battle);
  std::vector<UnitActionsBattlePanel::Interaction> started;
  panel.OnStartInteraction.add([&](UnitActionsBattlePanel::Interaction i) { started.push_back(i); });
  UnitView& swordsmen = LeftUnit(UnitType::Swordsmen);
  panel.FramestepUpdate(&swordsmen);
  engine::SceneObject& change = *Node(*panel.Obzet(), "ChangeSlot");
  auto* button = change.get_component<engine::ui::Button>();
  // Enabled by hand, so that the click does not depend on whether this unit could change its slot
  // at this moment.
  button->set_is_enabled(true);
  panel.OnChangeSlotClicked(change);
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0], UnitActionsBattlePanel::Interaction::SelectingSwapSlot);
  EXPECT_EQ(panel.SelectedButton(), button);
  panel.Deselect();
  EXPECT_EQ(panel.SelectedButton(), nullptr);
  // 0.3 is below 1, so the button counts as cooling down and shows its overlay.
  change.get_component<UnitActionBattleButton>()->RechargeProgress(0.3f);
  EXPECT_TRUE(Node(change, "Recharge")->self_active());
  const size_t shown = bars().Shown.size();
  panel.OnChangeSlotClicked(change);
  EXPECT_EQ(started.size(), 1u);
  // A cooling order is silent: it starts no interaction and shows no message bar. That sets it
  // apart from a disabled order, which explains itself.
  EXPECT_EQ(bars().Shown.size(), shown);
}

TEST_F(HudPanelsTest, UnitCardCountsAliveSoldiersAndPowerCardShowsRankSpriteOfRankMinusOne) {
  auto& info = Make<UnitInfoBattlePanel>("UnitInfoPanel");
  UnitView& swordsmen = LeftUnit(UnitType::Swordsmen);
  auto& alive = swordsmen.Model().AliveSoldiers;
  ASSERT_EQ(swordsmen.Model().SoldierCount, 40);
  // Only the list of the living shrinks, while SoldierCount stays 40. The card therefore has to
  // take its two numbers from different places to show 37/40.
  alive.resize(37);
  info.FrameStepUpdate(&swordsmen);
  engine::SceneObject& card = *info.Obzet();
  EXPECT_TRUE(info.IsVisible());
  EXPECT_EQ(Text(card, "Count"), "37/40");
  EXPECT_EQ(Text(card, "Name"), Localized(UnitTypeInfo::GetNameLocalizedStringID(UnitType::Swordsmen)));
  EXPECT_EQ(Get<engine::ui::Sprite>(card, "Icon")->sprite_name, "BA_panel_unit_portrait_swordsman");
  // Without an active power the base behind the power icon is fully transparent.
  EXPECT_EQ(Get<engine::ui::Sprite>(card, "PowerBase")->color, engine::Color::clear());
  // A frightened unit shows the War Cry emblem although no ActivePowerType was set on it.
  swordsmen.Model().CurrentState.Frightened = true;
  info.FrameStepUpdate(&swordsmen);
  EXPECT_EQ(Get<engine::ui::Sprite>(card, "Power")->sprite_name, "BA_power_warcry");
  info.FrameStepUpdate(Left().Artilleries().front().get());
  EXPECT_EQ(Text(card, "Count"), "1/1");
  // Starts as a real unit, so the null expected below can come only from the callback having run.
  IUnitView* clicked = &swordsmen;
  info.OnPowerIconClicked.add([&](IUnitView* unit) { clicked = unit; });
  Node(card, "Power")->get_component<UIButtonClick>()->Execute();
  EXPECT_EQ(clicked, nullptr) << "an artillery piece is reported as no unit";

  auto& power = Make<PowerInfoBattlePanel>("PowerInfoPanel");
  const VozazaradAderaz::Power* warCry = Left().Model().GetPower(PowerType::WarCry);
  ASSERT_NE(warCry, nullptr);
  ASSERT_EQ(warCry->Rank(), 1);
  power.FrameStepUpdate(warCry, &Left());
  // Ranks count from 1 and the sprite names from 0, so War Cry at rank 1 uses name 0.
  EXPECT_EQ(Get<engine::ui::Sprite>(*power.Obzet(), "Rank")->sprite_name, *ClientBattle::GetRankSpriteName(0));
  EXPECT_EQ(Get<engine::ui::Sprite>(*power.Obzet(), "Icon")->sprite_name, "BA_power_warcry");
  power.FrameStepUpdate(nullptr, nullptr);
  EXPECT_FALSE(power.IsVisible());
}

TEST_F(HudPanelsTest, MedalIndexDarkensThePipsAboveIt) {
  auto& players = Make<PlayersInfoPanel>("PlayersInfoPanel", nullptr);
  PlayersInfoPanel::PVPFlag flag = players.LeftFlag();
  ASSERT_EQ(flag.Pips.size(), 3u);
  struct Case {
    int32_t medal;
    std::vector<std::string> pips;
  };
  // Pip i is lit when i is not above the medal index: -1 lights none, 0 lights the first, 2 lights
  // all three. Index 0 follows 2, so pips lit earlier have to turn dark again, and its repetition
  // shows that a second update with the same value changes nothing.
  for (const Case& c : std::vector<Case>{{-1, {"BA_pvp_pip_dark", "BA_pvp_pip_dark", "BA_pvp_pip_dark"}},
                                         {2, {"BA_pvp_pip", "BA_pvp_pip", "BA_pvp_pip"}},
                                         {0, {"BA_pvp_pip", "BA_pvp_pip_dark", "BA_pvp_pip_dark"}},
                                         {0, {"BA_pvp_pip", "BA_pvp_pip_dark", "BA_pvp_pip_dark"}}}) {
    // The number 7 goes to the flag's label as it is and does not affect the pips.
    PlayersInfoPanel::UpdateRank(flag, 7, c.medal);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(flag.Pips[i]->sprite_name, c.pips[i]) << c.medal << " pip " << i;
    EXPECT_EQ(flag.Value->text, "7");
  }
}

TEST_F(HudPanelsTest, ExperienceReportOfAnEasyBattleSaysOnlyThatNoExperienceIsGained) {
  auto& stats = Stats();
  ArmyExperience easy;
  easy.Difficulty = DifficultyType::Easy;
  (*easy.ExperiencePoints)[0] = 50;
  // The army carries 50 points, so the empty item list below results from the difficulty and not
  // from a lack of points.
  stats.Show(true, easy, 10);
  engine::SceneObject& root = *stats.Obzet();
  EXPECT_TRUE(stats.IsVisible());
  EXPECT_EQ(Text(root, "CenterLabel"), "You gain no experience from 'Easy' battles.");
  EXPECT_TRUE(Node(root, "CenterLabel")->self_active());
  EXPECT_TRUE(stats.Items().empty());
  for (const char* hidden : {"Total", "TotalLeftLabel", "TotalRightLabel"})
    EXPECT_FALSE(Node(root, hidden)->self_active()) << hidden;

  // A normal battle: victories without points are left out, the counted
  // kills show even at 0 (greyed), then the advisor's line and the total.
  ArmyExperience normal;
  normal.Difficulty = DifficultyType::Brutal;
  (*normal.ExperiencePoints)[ArmyExperience::WonBrutalOrHarder] = 30;
  (*normal.ExperienceCounts)[ArmyExperience::EnemyUnitsKilled] = 0;
  // The same panel is shown a second time, so it has to undo the easy report: the centre text goes
  // and the items appear.
  stats.Show(true, normal, 10);
  EXPECT_FALSE(Node(root, "CenterLabel")->self_active());
  // Only the first two items are pinned, so at least two is enough; further lines may follow them.
  ASSERT_GE(stats.Items().size(), 2u);
  EXPECT_EQ(stats.Items()[0].Left->text, Localized(L::Experience_Victory_Brutal));
  EXPECT_EQ(stats.Items()[0].Right->text, "30 " + Localized(L::ArmySetup_Header_EXP));
  // The count is recorded as 0, and the line still appears with "0×", in grey.
  EXPECT_EQ(stats.Items()[1].Left->text, "0× " + Localized(L::Experience_EnemyUnitsKilled));
  EXPECT_EQ(stats.Items()[1].Left->color, engine::Color(0.5f, 0.5f, 0.5f, 1));
  // One victory type covers more than one difficulty, so the label is chosen by the difficulty
  // passed beside it, here Insane.
  EXPECT_EQ(StatisticsBattlePanel::GetStringFromExperienceType(StatisticsBattlePanel::ExperienceType::HardVictory,
                                                               DifficultyType::Insane),
            L::Experience_Victory_Insane);
}

TEST_F(HudPanelsTest, AdvisorWithHalfASecondDelayAppearsInTheSecondFrameOfThreeTenths) {
  engine::SceneObject& root = *ClientBattle::UIRoot->scene_object();
  // The advisor is not handed its panels, so both templates are placed under the interface root
  // before it is constructed.
  Instantiate("TutorialAdvisorBig", &root.transform());
  Instantiate("TutorialAdvisorSmall", &root.transform());
  std::vector<bool> clicks;
  // The flag passed to the callback tells which panel was clicked: false for the big one, true for
  // the small one. The list at the end checks both in order.
  BattleAdvisor advisor([&](bool small) { clicks.push_back(small); }, true);
  ASSERT_NE(advisor.BigPanel(), nullptr);
  advisor.Show(BattleAdvisor::ShowType::Big, L::Battle_Advisor1, 0.5f);
  // After this step 0.2 s of the 0.5 s delay remain. The second step of 0.3 s brings the total to
  // 0.6 s and the panel appears.
  advisor.Update(0.3f);
  EXPECT_FALSE(advisor.IsVisible());
  advisor.Update(0.3f);
  EXPECT_TRUE(advisor.BigPanel()->IsVisible());
  EXPECT_EQ(Text(*advisor.BigPanel()->Obzet(), "Message"), Localized(L::Battle_Advisor1));
  advisor.OnPanelButtonClicked();
  // With no delay the small panel shows inside the call, without an Update, and takes the place of
  // the big one.
  advisor.Show(BattleAdvisor::ShowType::Small, L::Battle_Advisor6, 0);
  EXPECT_TRUE(advisor.SmallPanel()->IsVisible());
  EXPECT_FALSE(advisor.BigPanel()->IsVisible());
  EXPECT_FALSE(Node(*advisor.SmallPanel()->Obzet(), "Confirm")->self_active());
  advisor.OnPanelButtonClicked();
  EXPECT_EQ(clicks, (std::vector<bool>{false, true}));
}

TEST_F(HudPanelsTest, TutorialStepOneStopsTheArmiesAndTheComputerAndGatesEveryButton) {
  // The battle gets a simulation flagged as a tutorial, separate from the fixture's own one that
  // the view draws.
  battle->UseSimulation(Mission(true));
  engine::SceneObject& root = *ClientBattle::UIRoot->scene_object();
  Instantiate("TutorialAdvisorBig", &root.transform());
  Instantiate("TutorialAdvisorSmall", &root.transform());
  // A battle button registered before the tutorial starts.
  auto& zoom = Make<ZoomBattlePanel>("ZoomPanel", nullptr);
  BattleTutorial tutorial(*battle, nullptr);
  tutorial.Update(0.1f);
  EXPECT_EQ(tutorial.CurrentStep(), 1);
  std::vector<std::string> orders;
  TextViewReader lines(battle->WaitingClientMessage());
  // Goes through the message queued for the server and keeps what follows ",Order,". That marker
  // is 7 characters long, hence the offset.
  while (auto line = lines.ReadLine())
    if (line->find(",Order,") != std::string::npos) orders.push_back(line->substr(line->find(",Order,") + 7));
  // 2147483647 is the largest 32-bit signed integer, so the armies' wait is as long as the type
  // allows. The comparison fixes the order of the two orders as well.
  EXPECT_EQ(orders, (std::vector<std::string>{"ArmiesWaitTime 2147483647", "EnableAIPlayers False"}));
  EXPECT_FALSE(battle->PlayerZoomEnabled);
  // Gating works through the button's box collider: with the collider off, a touch cannot hit the
  // button. The Button component's enabled state is a separate matter and is not looked at here.
  auto clicks = [](UIButtonClick& b) { return b.scene_object()->get_component<engine::BoxCollider>()->enabled; };
  EXPECT_FALSE(clicks(*zoom.ZoomButton()));

  // A button registered while highlighting is on refuses clicks at once,
  // unless it is the highlighted one.
  auto& actions = Make<UnitActionsBattlePanel>("UnitActionsPanel", *battle);
  auto* change = Node(*actions.Obzet(), "ChangeSlot")->get_component<UnitActionBattleButton>();
  auto* taunt = Node(*actions.Obzet(), "Taunt")->get_component<UnitActionBattleButton>();
  EXPECT_FALSE(clicks(*change));
  EXPECT_FALSE(clicks(*taunt));
  // Waiting for a button highlights it by its click id. The slot button becomes clickable while
  // taunt stays blocked.
  tutorial.WaitForClickedButton(ClientBattle::UnitOptionsChangeSlotButtonID);
  EXPECT_TRUE(clicks(*change));
  EXPECT_FALSE(clicks(*taunt));
  EXPECT_EQ(battle->TutorialGetButton(ClientBattle::UnitOptionsChangeSlotButtonID), change);
  // Only the awaited button moves the script on.
  const int32_t step = tutorial.CurrentStep();
  tutorial.OnButtonClicked(ClientBattle::UnitOptionsTauntButtonID);
  EXPECT_EQ(tutorial.CurrentStep(), step);
  tutorial.OnButtonClicked(ClientBattle::UnitOptionsChangeSlotButtonID);
  EXPECT_EQ(tutorial.CurrentStep(), step + 1);
  EXPECT_FALSE(clicks(*change)) << "no button is highlighted after the awaited click";

  // Ending the highlighting gives clicks back to the buttons registered before the tutorial as
  // well as to those registered during it.
  battle->TutorialFinishHighlighting();
  EXPECT_TRUE(clicks(*change));
  EXPECT_TRUE(clicks(*zoom.ZoomButton()));
}

TEST_F(HudPanelsTest, PictureOfTheBattleInterface) {
  auto& players = Make<PlayersInfoPanel>("PlayersInfoPanel", nullptr);
  players.ShowPvPPortraits("Hild of Marrow", "Osric the Grey", nullptr, nullptr, 12, 9, 1,
                           engine::Color(0.8f, 0.1f, 0.1f, 1), engine::Color(0.1f, 0.2f, 0.8f, 1), 2);
  players.ShowConsumable(ConsumableType::FlamingArrows);
  players.ShowSurrenderButton(true);
  auto& buttons = Make<ButtonsBattlePanel>("ButtonsPanel", Left());
  buttons.Show(true);
  // Index 0 is shown part way through a recharge and index 2, War Cry, is selected, so the picture
  // covers both looks of a button.
  buttons.Buttons()[0]->RechargeProgress(0.35f);
  buttons.Buttons()[2]->Execute();
  auto& actions = Make<UnitActionsBattlePanel>("UnitActionsPanel", *battle);
  auto& info = Make<UnitInfoBattlePanel>("UnitInfoPanel");
  auto& power = Make<PowerInfoBattlePanel>("PowerInfoPanel");
  auto& zoom = Make<ZoomBattlePanel>("ZoomPanel", nullptr);
  zoom.Show(true);
  UnitView& hunters = LeftUnit(UnitType::Hunters);
  hunters.Model().AliveSoldiers.resize(37);
  // Six frames of 0.1 s let 0.6 s of animation pass before the picture is taken. The unit and
  // power cards are refreshed with their subject in each frame, and then every panel is stepped.
  for (int i = 0; i < 6; ++i) {
    world().frame(0.1);
    actions.FramestepUpdate(&hunters);
    info.FrameStepUpdate(&hunters);
    power.FrameStepUpdate(Left().Model().GetPower(PowerType::TakeAim), &Left());
    for (auto& panel : panels) panel->FramestepUpdate(0.1f);
  }
  // The skip stands after the whole set-up, so a machine without graphics still runs the panel
  // code above.
  if (!driver_->can_render()) GTEST_SKIP() << "no GL ES 3.0 context";
  framework_test::ExpectMatchesKeptPicture(driver_->render(), "battle_interface");
}

TEST_F(HudPanelsTest, PictureOfTheOutcomeAndTheExperienceReport) {
  auto& outcome = Make<OutcomeBattlePanel>("OutcomePanel");
  outcome.ShowOutcome(true);
  auto& stats = Stats();
  // The report is hidden for the first picture, which shows the outcome title alone.
  stats.Hide();
  ArmyExperience won;
  won.Difficulty = DifficultyType::Challenging;
  (*won.ExperiencePoints)[ArmyExperience::WonChallenging] = 40;
  (*won.ExperienceCounts)[ArmyExperience::EnemyUnitsKilled] = 4;
  (*won.ExperiencePoints)[ArmyExperience::EnemyUnitsKilled] = 20;
  won.HasAssociatedMilitaryAdvisor = true;
  won.MilitaryAdvisorBonusPercent = 10;
  auto settle = [&] {
    for (int i = 0; i < 6; ++i) {
      world().frame(0.1);
      for (auto& panel : panels) panel->FramestepUpdate(0.1f);
    }
  };
  settle();
  // Remembered instead of skipping here, so that without graphics the change from title to report
  // is still run. The skip follows at the very end.
  const bool canRender = driver_->can_render();
  if (canRender) framework_test::ExpectMatchesKeptPicture(driver_->render(), "battle_outcome");
  // The report follows the title, which it replaces.
  outcome.Hide();
  stats.Show(true, won, 10);
  settle();
  if (!canRender) GTEST_SKIP() << "no GL ES 3.0 context";
  framework_test::ExpectMatchesKeptPicture(driver_->render(), "battle_experience");
}

}  // namespace
}  // namespace battle_client_test
