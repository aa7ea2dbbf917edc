// The missions panel over the realm interface: which difficulty the first
// opening picks and which the later ones keep, where the missions sit on
// the map, the orders its buttons send and what it says when a button is
// disabled; and its picture.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "base/CompositeFormat.h"
#include "shell/UIButtonClick.h"
#include "quests/client/ClientRealmMissions.h"
#include "tests/ui_framework/golden_image.h"
#include "tests/ui_realm/realm_ui_fixture.h"
#include "ui/framework/Localize.h"
#include "ui/realm/BattlePip.h"
#include "ui/realm/BattleTypePanel.h"
#include "ui/realm/MissionsBattlePanel.h"
#include "ui/realm/RealmMenuPanel.h"
#include "ui/realm/UIManager.h"

namespace realm_ui_test {
namespace {

using MT = ::MissionType;

class MissionsPanelTest : public RealmUiTest {
 protected:
  void SetUp() override {
    RealmUiTest::SetUp();
    realm->State.MilitaryConfig = std::make_unique<::MilitaryConfig>();
  }

  // Missions named "M<i>" by the text name given, on land or beach, with a
  // swordsman in line 0 lane 1.
  void Missions(const std::vector<std::pair<std::string, BattlefieldType>>& missions) {
    auto tuning = std::make_unique<BattleSystemSetup>();
    tuning->Missions.emplace();
    for (size_t i = 0; i < missions.size(); ++i) {
      auto m = std::make_unique<BattleSystemSetup::MissionSetup>();
      m->Name = std::string("M").append(std::to_string(i));
      m->NameStringID = missions[i].first;
      m->Battlefield = missions[i].second;
      m->ResourceReward = ResourceType::Silver;
      (*m->UnitTypes)(0, 1) = UnitType::Swordsmen;
      tuning->Missions->push_back(std::move(m));
    }
    realm->Services.TuningTables.SetBattleSystemSettings(std::move(tuning));
  }
  // The realm's mission index of each difficulty (-1: none).
  void Slots(int32_t normal, int32_t challenging, int32_t brutal) {
    realm->State.Missions()->SetMissionIndex(MT::Normal, normal);
    realm->State.Missions()->SetMissionIndex(MT::Challenging, challenging);
    realm->State.Missions()->SetMissionIndex(MT::Brutal, brutal);
  }
  MissionsBattlePanel* Open() {
    panels->ShowMissionsBattlePanel(false);
    Frames(2, 0.1);
    return panels->GetPanelAs<MissionsBattlePanel>(T::MissionsBattlePanel);
  }
  static void Click(engine::Transform* node) {
    ASSERT_NE(node, nullptr);
    node->scene_object()->get_component<UIButtonClick>()->Execute();
  }
  engine::Transform* Node(MissionsBattlePanel* panel, const std::string& name) {
    return TransformHelpers::FindIncludingInactive(panel->Transform(), name);
  }
  static bool OnList(const std::vector<MissionsBattlePanel::BattlePipItem>& list, engine::Transform* pip) {
    for (const auto& item : list)
      if (item.Transform == pip) return true;
    return false;
  }
};

TEST_F(MissionsPanelTest, TheFirstOpeningSelectsTheEasiestDifficultyWithAMissionAndLaterOnesKeepTheChoice) {
  Missions({{"a", BattlefieldType::Grassland}, {"b", BattlefieldType::Forest}, {"c", BattlefieldType::Village}});
  struct Case {
    int32_t Normal, Challenging, Brutal;
    MT Expected;
  };
  for (const Case& c : {Case{0, 1, 2, MT::Normal}, Case{-1, 1, 2, MT::Challenging}, Case{-1, -1, 2, MT::Brutal},
                        Case{-1, -1, -1, MT::None}}) {
    SCOPED_TRACE(std::to_string(c.Normal) + " " + std::to_string(c.Challenging) + " " + std::to_string(c.Brutal));
    MakeInterface();
    realm->State.MilitaryConfig = std::make_unique<::MilitaryConfig>();
    Missions({{"a", BattlefieldType::Grassland}, {"b", BattlefieldType::Forest}, {"c", BattlefieldType::Village}});
    Slots(c.Normal, c.Challenging, c.Brutal);
    MissionsBattlePanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->SelectedMissionType(), c.Expected);
    // Without a mission the change button is hidden and nothing is sent.
    if (c.Expected == MT::None) {
      EXPECT_FALSE(Node(panel, "ChangeButton")->scene_object()->self_active());
      panel->OnBattleClicked(*Node(panel, "BattleButton")->scene_object());
      EXPECT_TRUE(Lines().empty());
    }
  }

  // A pip picked by the player survives closing and reopening.
  Slots(0, 1, 2);
  MissionsBattlePanel* panel = Open();
  ASSERT_EQ(panel->SelectedMissionType(), MT::Normal);
  Click(panel->PipOf(MT::Brutal));
  EXPECT_EQ(panel->SelectedMissionType(), MT::Brutal);
  EXPECT_TRUE(Node(panel, "BattleTitle")->scene_object()->active_in_tree());
  EXPECT_EQ(Node(panel, "BattleTitle")->scene_object()->get_component<engine::ui::Label>()->text, "c");
  panels->HideCurrentPanel(false);
  Frames(6, 0.1);
  panel = Open();
  EXPECT_EQ(panel->SelectedMissionType(), MT::Brutal);
  // Only the selected difficulty's pip wears the ring.
  for (MT type : {MT::Normal, MT::Challenging, MT::Brutal})
    EXPECT_EQ(Node(panel, panel->PipOf(type)->scene_object()->name())->find("Highlight")->scene_object()->self_active(),
              type == MT::Brutal);
}

TEST_F(MissionsPanelTest, BeachMissionsSitOnBeachPipsLandMissionsOnInlandPipsAndNoTwoShareAPip) {
  Missions({{"Coast_Raid", BattlefieldType::Beach}, {"Hill_Fort", BattlefieldType::Grassland},
            {"Cove_Landing", BattlefieldType::Beach}});
  Slots(0, 1, 2);
  MissionsBattlePanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  ASSERT_FALSE(panel->LandPips().empty());
  ASSERT_FALSE(panel->BeachPips().empty());
  engine::Transform* normal = panel->PipOf(MT::Normal);
  engine::Transform* challenging = panel->PipOf(MT::Challenging);
  engine::Transform* brutal = panel->PipOf(MT::Brutal);
  EXPECT_TRUE(OnList(panel->BeachPips(), normal));
  EXPECT_TRUE(OnList(panel->LandPips(), challenging));
  EXPECT_TRUE(OnList(panel->BeachPips(), brutal));
  EXPECT_NE(normal, brutal);
  for (engine::Transform* pip : {normal, challenging, brutal}) EXPECT_TRUE(pip->scene_object()->self_active());
  EXPECT_EQ(normal->scene_object()->get_component<BattlePip>()->MissionType, MT::Normal);
  const std::string normalName = normal->scene_object()->name();
  const std::string brutalName = brutal->scene_object()->name();

  // The same missions land on the same pips in a panel made anew.
  MakeInterface();
  realm->State.MilitaryConfig = std::make_unique<::MilitaryConfig>();
  Missions({{"Coast_Raid", BattlefieldType::Beach}, {"Hill_Fort", BattlefieldType::Grassland},
            {"Cove_Landing", BattlefieldType::Beach}});
  Slots(0, 1, 2);
  MissionsBattlePanel* again = Open();
  EXPECT_EQ(again->PipOf(MT::Normal)->scene_object()->name(), normalName);
  EXPECT_EQ(again->PipOf(MT::Brutal)->scene_object()->name(), brutalName);
}

// The first pip tried may be any pip, the last included, and the search goes
// on from the first pip: two missions that both start at the last pip take
// the last and the first.
TEST_F(MissionsPanelTest, ThePipSearchStartsAnywhereAndWrapsToTheFirstPip) {
  EXPECT_EQ(MissionsBattlePanel::PipSearchStart("anything", 1), 0);
  std::set<int32_t> starts;
  for (int i = 0; i < 200; ++i) starts.insert(MissionsBattlePanel::PipSearchStart(std::string("n").append(std::to_string(i)), 4));
  EXPECT_EQ(starts, (std::set<int32_t>{0, 1, 2, 3}));

  const int32_t beaches = 3;
  std::vector<std::string> atLast;
  for (int i = 0; atLast.size() < 2 && i < 1000; ++i)
    if (MissionsBattlePanel::PipSearchStart(std::string("B").append(std::to_string(i)), beaches) == beaches - 1)
      atLast.push_back(std::string("B").append(std::to_string(i)));
  ASSERT_EQ(atLast.size(), 2u);
  Missions({{atLast[0], BattlefieldType::Beach}, {atLast[1], BattlefieldType::Beach}});
  Slots(0, 1, -1);
  MissionsBattlePanel* panel = Open();
  ASSERT_EQ(static_cast<int32_t>(panel->BeachPips().size()), beaches);
  EXPECT_EQ(panel->PipOf(MT::Normal), panel->BeachPips().back().Transform);
  EXPECT_EQ(panel->PipOf(MT::Challenging), panel->BeachPips().front().Transform);
}

TEST_F(MissionsPanelTest, AChangedMissionMovesToANewPipAndTheSelectionStays) {
  Missions({{"a", BattlefieldType::Grassland}, {"b", BattlefieldType::Grassland}, {"c", BattlefieldType::Beach},
            {"d", BattlefieldType::Beach}});
  Slots(0, 1, -1);
  MissionsBattlePanel* panel = Open();
  Click(panel->PipOf(MT::Challenging));
  // The server's answer to ChangeMission: the challenging slot holds a beach mission.
  realm->State.Missions()->SetMissionIndex(MT::Challenging, 3);
  Frames(1, 0.1);
  EXPECT_EQ(panel->SelectedMissionType(), MT::Challenging);
  EXPECT_TRUE(OnList(panel->BeachPips(), panel->PipOf(MT::Challenging)));
  EXPECT_EQ(Node(panel, "BattleTitle")->scene_object()->get_component<engine::ui::Label>()->text, "d");
  // A slot emptied loses its pip.
  engine::Transform* normal = panel->PipOf(MT::Normal);
  realm->State.Missions()->SetMissionIndex(MT::Normal, -1);
  Frames(1, 0.1);
  EXPECT_EQ(panel->PipOf(MT::Normal), nullptr);
  EXPECT_FALSE(normal->scene_object()->self_active());
}

TEST_F(MissionsPanelTest, StartingAMissionCancelsARunningOpponentSearchFirstAndClosesThePanel) {
  Missions({{"a", BattlefieldType::Grassland}, {"b", BattlefieldType::Grassland}});
  Slots(-1, 1, 0);
  MissionsBattlePanel* panel = Open();
  realm->State.HasActiveOpponentSearch = true;
  panel->OnBattleClicked(*Node(panel, "BattleButton")->scene_object());
  EXPECT_EQ(Lines(), (Strings{"DuelRequestCancel", "StartMission;1"}));
  EXPECT_FALSE(realm->State.HasActiveOpponentSearch);
  Frames(6, 0.1);
  EXPECT_EQ(panels->ActivePanelType(), T::None);

  // Without a search only the mission starts; Change asks for another one.
  panel = Open();
  Click(panel->PipOf(MT::Brutal));
  panel->OnChangeClicked(*Node(panel, "ChangeButton")->scene_object());
  panel->OnBattleClicked(*Node(panel, "BattleButton")->scene_object());
  EXPECT_EQ(Lines(), (Strings{"DuelRequestCancel", "StartMission;1", "ChangeMission;2", "StartMission;2"}));
}

TEST_F(MissionsPanelTest, DisabledButtonsSayWhy) {
  Missions({{"a", BattlefieldType::Grassland}});
  Slots(0, -1, -1);
  realm->State.Missions()->SetTimer(MT::Normal, VorudizovEdade::EventTimer(90.0f));
  MissionsBattlePanel* panel = Open();
  auto* change = Node(panel, "ChangeButton")->scene_object()->get_component<engine::ui::Button>();
  auto* battle = Node(panel, "BattleButton")->scene_object()->get_component<engine::ui::Button>();
  EXPECT_FALSE(change->is_enabled());
  // No army: the battle button is disabled and names the army's problem.
  EXPECT_FALSE(battle->is_enabled());
  const float left = realm->State.Missions()->GetMissionTimeLeftSeconds(MT::Normal);
  Click(change->transform());
  ASSERT_FALSE(realm->Services.Messages.empty());
  EXPECT_EQ(realm->Services.Messages.back(),
            StringFormat(Localize(LocalizedStringID::Missions_Message_ChangeMission),
                         UIManager::FormatTimePartial(left, TimeHelpers::TimeFormat::Dynamic)));
  Click(battle->transform());
  EXPECT_EQ(realm->Services.Messages.back(), StringFormat(Localize(LocalizedStringID::ArmySetup_Message_EmptyArmy), 5));
  EXPECT_TRUE(Lines().empty());
  // A timer run out enables the change.
  realm->State.Missions()->SetTimer(MT::Normal, std::nullopt);
  Frames(1, 0.1);
  EXPECT_TRUE(change->is_enabled());
}

TEST_F(MissionsPanelTest, OnlyTheNineCardNamesSelectAnEnemyCard) {
  Missions({{"a", BattlefieldType::Grassland}});
  Slots(0, -1, -1);
  MissionsBattlePanel* panel = Open();
  // The first filled card is picked at the opening: line 0, lane 1.
  EXPECT_EQ(panel->SelectedEnemyUnitIndex(), 1);
  EXPECT_TRUE(Node(panel, "card1")->find("icon")->scene_object()->self_active());
  EXPECT_FALSE(Node(panel, "card0")->find("icon")->scene_object()->self_active());
  const std::map<std::string, int32_t> cases = {{"card0", 0}, {"card8", 8}, {"card9", -1}, {"card", -1},
                                                {"card10", -1}, {"Card3", -1}, {"cardx", -1}};
  for (const auto& [name, expected] : cases) {
    engine::SceneObject& node = engine::SceneObject::create(name);
    panel->OnEnemyCardClicked(node);
    EXPECT_EQ(panel->SelectedEnemyUnitIndex(), expected) << name;
    engine::destroy_now(&node);
  }
}

TEST_F(MissionsPanelTest, PictureOfThreeMissions) {
  Missions({{"Coast_Raid", BattlefieldType::Beach}, {"Hill_Fort", BattlefieldType::Grassland},
            {"Old_Mill", BattlefieldType::Forest}});
  Slots(0, 1, 2);
  MissionsBattlePanel* panel = Open();
  Frames(6, 0.1);
  ASSERT_TRUE(panel->IsVisible());
  if (ui().can_render()) framework_test::ExpectMatchesKeptPicture(ui().render(), "missions_battle_panel");
}

}  // namespace
}  // namespace realm_ui_test

namespace realm_ui_test {
namespace {

// The realm menu bar's battles button is the player's way in: it opens the
// battle type menu, whose missions button opens the missions with the way
// back to that menu.
TEST_F(MissionsPanelTest, TheMenuBarsBattlesButtonOpensTheMissionsThroughTheBattleMenu) {
  Missions({{"a", BattlefieldType::Grassland}});
  Slots(0, -1, -1);
  Frames(2, 0.1);
  auto* menu = panels->GetPanelAs<RealmMenuPanel>(T::RealmMenuPanel);
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(menu->BattlesButton(), nullptr);
  menu->BattlesButton()->scene_object()->get_component<UIButtonClick>()->Execute();
  Frames(4, 0.1);
  ASSERT_EQ(panels->ActivePanelType(), T::BattleTypePanel);
  auto* battleTypes = panels->GetPanelAs<BattleTypePanel>(T::BattleTypePanel);
  ASSERT_NE(battleTypes, nullptr);
  Click(&battleTypes->ButtonAt(0).UIButton->scene_object()->transform());
  Frames(4, 0.1);
  EXPECT_EQ(panels->ActivePanelType(), T::MissionsBattlePanel);
  auto* panel = panels->GetPanelAs<MissionsBattlePanel>(T::MissionsBattlePanel);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(Up(panel));
  EXPECT_EQ(panel->SelectedMissionType(), MT::Normal);
  // Its exit goes back to the battle type menu.
  Click(TransformHelpers::FindIncludingInactive(panel->Transform(), "Exit"));
  Frames(6, 0.1);
  EXPECT_EQ(panels->ActivePanelType(), T::BattleTypePanel);
}

}  // namespace
}  // namespace realm_ui_test
