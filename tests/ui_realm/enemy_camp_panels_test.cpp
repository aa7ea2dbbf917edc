// The panels of a selected enemy: a raider or invader camp (its army with
// the lanes mirrored, its tribute, its timer, the orders to pay or fight)
// and the enemy tower (the tribute and renown routes to the next region).
#include <gtest/gtest.h>

#include "base/CompositeFormat.h"
#include "realm/display/ClientStructureDisplays.h"
#include "shell/UIButtonClick.h"
#include "tests/ui_framework/golden_image.h"
#include "tests/ui_realm/realm_ui_fixture.h"
#include "ui/framework/Localize.h"
#include "ui/realm/EnemyCampPanels.h"

namespace realm_ui_test {
namespace {

using L = LocalizedStringID;

class EnemyCampTest : public RealmUiTest {
 protected:
  // A raider camp on (9, 9) whose army is mission "Raider3": a swordsman
  // in line 0, lane 0 and a reinforcement in lane 1; tribute and share as given.
  void Camp(int32_t tribute, int32_t percent, bool raider = true) {
    auto tuning = std::make_unique<BattleSystemSetup>();
    tuning->Missions.emplace();
    auto m = std::make_unique<BattleSystemSetup::MissionSetup>();
    m->Name = raider ? "Raider3" : "Invader3";
    m->NameStringID = "Infopanel_BanditCamp";
    (*m->UnitTypes)(0, 0) = UnitType::Swordsmen;
    (*m->UnitTiers)(0, 0) = 1;
    (*m->UnitTypes)(3, 1) = UnitType::Levies;
    tuning->Missions->push_back(std::move(m));
    realm->Services.TuningTables.SetBattleSystemSettings(std::move(tuning));
    VorudizovEdade::GridCell* cell = realm->Cell(9, 9);
    cell->CellType = raider ? C::RaiderCamp : C::InvaderCamp;
    cell->Invader = (uint64_t{3} << 24) | (uint64_t(percent) << 16) | uint64_t(tribute);
    if (raider)
      camp = std::make_unique<ClientRaiderCampStructure>(&realm->State, cell);
    else
      camp = std::make_unique<ClientInvaderCampStructure>(&realm->State, cell);
    cell->Structure = camp.get();
  }
  void TearDown() override {
    if (realm) realm->Cell(9, 9)->Structure = nullptr;
    RealmUiTest::TearDown();
  }
  // The camp's looting timer, as the realm state's stream gives it.
  void Looting(int32_t seconds) {
    StringTextReader reader("2\n1\n19 1 0 9 9 -1 -1 0 0 0 0 1 " + std::to_string(seconds) + " 0 0 0 \na\n");
    realm->State.DeserializeState(reader);
  }
  EnemyInvaderPanel* Panel() { return panels->GetPanelAs<EnemyInvaderPanel>(T::EnemyInvaderPanel); }
  std::string Text(GamePanel* panel, const std::string& name) {
    engine::Transform* node = TransformHelpers::FindIncludingInactive(panel->Transform(), name);
    return node ? node->scene_object()->get_component<engine::ui::Label>()->text : "<no " + name + ">";
  }
  bool Shown(GamePanel* panel, const std::string& name) {
    engine::Transform* node = TransformHelpers::FindIncludingInactive(panel->Transform(), name);
    return node && node->scene_object()->self_active();
  }
  static void Click(GamePanel* panel, const std::string& name) {
    engine::Transform* node = TransformHelpers::FindIncludingInactive(panel->Transform(), name);
    ASSERT_NE(node, nullptr) << name;
    node->scene_object()->get_component<UIButtonClick>()->Execute();
  }
  std::unique_ptr<ClientStructure> camp;
};

TEST_F(EnemyCampTest, TheTributeAmountHasAtLeastTwoDigits) {
  for (const auto& [amount, text] : std::vector<std::pair<int32_t, std::string>>{
           {7, "07 <Silver>"}, {0, "00 <Silver>"}, {42, "42 <Silver>"}, {1250, "1250 <Silver>"}})
    EXPECT_EQ(EnemyInvaderPanel::TributeAmountText(amount), text);
}

// Selecting the camp opens its panel: the army with its lanes mirrored,
// the share it loots, the timer, and the tribute the player can pay.
TEST_F(EnemyCampTest, ACampsPanelShowsItsArmyMirroredAndPaysOrFights) {
  Camp(7, 30);
  Looting(600);
  realm->Stock(0, 10, 0, 0, 0);
  ASSERT_TRUE(Select(9, 9));
  Frames(3, 0.1);
  ASSERT_EQ(panels->ActivePanelType(), T::EnemyInvaderPanel);
  EnemyInvaderPanel* panel = Panel();
  // Line 0, lane 0 sits on card 2 here (card 0 on the missions panel).
  EXPECT_EQ(panel->SelectedUnit(), 2);
  EXPECT_TRUE(Shown(panel, "icon2"));
  EXPECT_FALSE(Shown(panel, "icon0"));
  EXPECT_TRUE(Shown(panel, "highlight2"));
  EXPECT_TRUE(Shown(panel, "Reinforcements1"));
  EXPECT_FALSE(Shown(panel, "Reinforcements0"));
  EXPECT_EQ(Text(panel, "UnitTitle"), realm->State.GetUnitNameString(UnitType::Swordsmen) + " <RANK0><RANK0>");
  EXPECT_EQ(Text(panel, "Amount"), "07 <Silver>");
  EXPECT_EQ(Text(panel, "Title"), Localize(L::Raiders_Title));
  EXPECT_EQ(Text(panel, "Text"), StringFormat(Localize(L::Raiders_Description), 30));
  EXPECT_EQ(Text(panel, "LeftTitle"), Localize(L::Infopanel_BanditCamp));
  EXPECT_FALSE(Text(panel, "TimeValue").empty());
  // A card's number is the last character of its name; a card without a
  // unit keeps the title.
  panel->OnCardClicked(*TransformHelpers::FindIncludingInactive(panel->Transform(), "card5")->scene_object());
  EXPECT_EQ(panel->SelectedUnit(), 5);
  EXPECT_EQ(Text(panel, "UnitTitle"), realm->State.GetUnitNameString(UnitType::Swordsmen) + " <RANK0><RANK0>");

  // Ten silver pay the tribute of seven.
  Click(panel, "Tribute");
  EXPECT_EQ(Lines().back(), "TributeInvader;9;9");
  Frames(6, 0.1);
  EXPECT_NE(panels->ActivePanelType(), T::EnemyInvaderPanel);
  EXPECT_EQ(realm->State.SelectedCell(), nullptr);
}

TEST_F(EnemyCampTest, WithoutSilverTheTributeSaysWhatIsMissing) {
  Camp(1250, 20, false);
  Looting(600);
  ASSERT_TRUE(Select(9, 9));
  Frames(3, 0.1);
  EnemyInvaderPanel* panel = Panel();
  ASSERT_EQ(panels->ActivePanelType(), T::EnemyInvaderPanel);
  EXPECT_EQ(Text(panel, "Title"), Localize(L::Invaders_Title));
  EXPECT_EQ(Text(panel, "Amount"), "1250 <Silver>");
  auto* tribute = TransformHelpers::FindIncludingInactive(panel->Transform(), "Tribute");
  EXPECT_FALSE(tribute->scene_object()->get_component<engine::ui::Button>()->is_enabled());
  const size_t before = realm->Services.Messages.size();
  Click(panel, "Tribute");
  EXPECT_GT(realm->Services.Messages.size(), before);
  EXPECT_TRUE(Lines().empty());
  // No army: the battle is refused with the army's problem.
  Click(panel, "Battle");
  EXPECT_TRUE(Lines().empty());
  if (ui().can_render()) framework_test::ExpectMatchesKeptPicture(ui().render(), "enemy_invader_panel");
}

// A camp whose looting is over (no timer left) closes its panel at once.
TEST_F(EnemyCampTest, ACampWithoutItsLootingTimerClosesItsPanel) {
  Camp(7, 30);
  ASSERT_TRUE(panels->TryShowEnemyInvaderPanel(realm->Cell(9, 9)));
  Frames(6, 0.1);
  EXPECT_NE(panels->ActivePanelType(), T::EnemyInvaderPanel);
}

TEST_F(EnemyCampTest, WithSixRegionsOpenOnlyTheTributeRouteShows) {
  VorudizovEdade::GridCell* tower = realm->Cell(6, 6);
  tower->CellType = C::EnemyTower;
  struct Case {
    int32_t ProgressIndex;
    bool RenownRoute;
  };
  for (const Case& c : {Case{5, false}, Case{1, true}}) {
    SCOPED_TRACE(c.ProgressIndex);
    realm->Regions.ProgressIndex = c.ProgressIndex;
    ASSERT_TRUE(panels->TryShowPanel(T::EnemyTowerPanel, std::make_shared<EnemyTowerPanelInitialiser>(tower, 1)));
    auto* panel = panels->GetPanelAs<EnemyTowerPanel>(T::EnemyTowerPanel);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Shown(panel, "2 RenownButton"), c.RenownRoute);
    EXPECT_EQ(Shown(panel, "RenownSection"), c.RenownRoute);
    EXPECT_TRUE(Shown(panel, "1 TributeButton"));
    EXPECT_EQ(Text(panel, "LordSectionTitleLabel"), Localize(L::Watchtower_Wedgeford_Name));
    EXPECT_EQ(Text(panel, "Title"), Localize(L::Region3_Name));
    panels->HideCurrentPanel(false);
    Frames(6, 0.1);
  }
}

}  // namespace
}  // namespace realm_ui_test
