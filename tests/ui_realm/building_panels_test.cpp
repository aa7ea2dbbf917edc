// The building upgrade and the masters assignment as the structure options
// open them: the next rank's name, benefits and requirements, the upgrade
// order once the player can pay; the masters a building may take, their
// rows, the assignment order and the reasons an assignment is refused.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/CompositeFormat.h"
#include "base/TextReader.h"
#include "realm/client/ClientTuningRecords.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/model/MasterRecords.h"
#include "realm/rules/StructureStates.h"
#include "shell/UIButtonClick.h"
#include "tests/ui_framework/golden_image.h"
#include "tests/ui_realm/realm_ui_fixture.h"
#include "tuning/BattleSystemSetup.h"
#include "ui/framework/Localize.h"
#include "ui/realm/MastersAssignmentPanel.h"
#include "ui/realm/StructureOptionsPanel.h"
#include "ui/realm/UpgradeBuildingPanel.h"

namespace realm_ui_test {
namespace {

using L = LocalizedStringID;
using M = ::MasterType;

// Upgrades: a farm 3 gold from rank 1, 8 gold from rank 2; a tavern 1 gold.
constexpr const char* kUpgradeTuning =
    "ConstructionCosts\n1\n1\n1\nFarm 10 0 30 0 50\n2\nFarm 3 0 0 0 0\nFarm 8 0 0 0 0\n"
    "Tavern 1 0 0 0 0\nTavern 6 0 0 0 0\n0\n"
    "ConstructionTimes\n2 Farm 60 60 60 60 120 120 120 120 180 180 180 180 "
    "Tavern 100 100 100 100 3601 3601 3601 3601 7200 7200 7200 7200 \n"
    "ClientTuningEnd\n";

// A building of a given rank.
class RankedStructure final : public VorudizovEdade::SharedStructure {
 public:
  using SharedStructure::SharedStructure;
  int32_t UpgradeSeconds(int32_t tier) const override { return 3600 * (tier + 1); }
  void InitialiseStates(VorudizovEdade::RealmState*, VorudizovEdade::GridCell*, TextReader&) override {}
  void MakeBuilding(int32_t tier) {
    m_constructableState = std::make_unique<VorudizovEdade::ConstructableState>();
    m_constructableState->Tier = tier;
  }
};

class BuildingPanelsTest : public RealmUiTest {
 protected:
  void SetUp() override {
    RealmUiTest::SetUp();
    StringTextReader reader(kUpgradeTuning);
    StructureCollectionRanges ranges;
    realm->Services.TuningTables.DeserializeTuningParameters(reader, &ranges);
  }
  void TearDown() override {
    Remove();
    RealmUiTest::TearDown();
  }
  void Remove() {
    for (auto& structure : placed) {
      structure->GridCell->Structure = nullptr;
      realm->State.OnStructureDestroyed(*structure);
    }
    placed.clear();
  }
  VorudizovEdade::GridCell* Place(int32_t x, int32_t y, C type, int32_t tier) {
    VorudizovEdade::GridCell* cell = realm->Cell(x, y);
    cell->CellType = type;
    placed.push_back(std::make_unique<RankedStructure>(&realm->State, cell));
    placed.back()->MakeBuilding(tier);
    cell->Structure = placed.back().get();
    realm->State.OnStructureCreated(*placed.back());
    return cell;
  }
  static engine::Transform* Node(GamePanel& panel, const std::string& name) {
    return TransformHelpers::FindIncludingInactive(panel.Transform(), name);
  }
  static engine::ui::Label* LabelAt(GamePanel& panel, const std::string& name) {
    engine::Transform* node = Node(panel, name);
    return node ? node->scene_object()->get_component<engine::ui::Label>() : nullptr;
  }
  static std::string Text(GamePanel& panel, const std::string& name) {
    auto* label = LabelAt(panel, name);
    return label ? label->text : "<no label " + name + ">";
  }
  static bool Shown(GamePanel& panel, const std::string& name) {
    engine::Transform* node = Node(panel, name);
    return node && node->scene_object()->active_in_tree();
  }
  static bool Enabled(GamePanel& panel, const std::string& name) {
    engine::Transform* node = Node(panel, name);
    auto* button = node ? node->scene_object()->get_component<engine::ui::Button>() : nullptr;
    return button && button->is_enabled();
  }
  static void Click(GamePanel& panel, const std::string& name) {
    engine::Transform* node = Node(panel, name);
    ASSERT_NE(node, nullptr) << name;
    node->scene_object()->get_component<UIButtonClick>()->Execute();
  }
  // The shown lines of a bullet grid, in order.
  static Strings ShownLines(GamePanel& panel, const std::string& grid) {
    Strings lines;
    engine::Transform* node = Node(panel, grid);
    for (int32_t i = 0; node && i < node->child_count(); ++i)
      if (node->get_child(i)->scene_object()->active_in_tree())
        lines.push_back(node->get_child(i)->scene_object()->get_component<engine::ui::Label>()->text);
    return lines;
  }
  std::vector<std::unique_ptr<RankedStructure>> placed;
};

// ---- the building upgrade ---------------------------------------------------------------------------

TEST_F(BuildingPanelsTest, TheUpgradeListsTheFilteredRequirementsAndUpgradesOnceTheGoldArrives) {
  Place(3, 3, C::Base, 1);
  VorudizovEdade::GridCell* farm = Place(8, 8, C::Farm, 0);
  ASSERT_TRUE(panels->TryShowUpgradeBuildingPanel(farm));
  Frames(8, 0.1);
  ASSERT_EQ(panels->ActivePanelType(), T::UpgradeBuildingPanel);
  auto* panel = panels->GetPanelAs<UpgradeBuildingPanel>(T::UpgradeBuildingPanel);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Text(*panel, "Header/Title"), Localize(L::Upgrade_Title));
  EXPECT_EQ(Text(*panel, "BuildingName"),
            Localize(ClientGridCell::GetLocalizedNameID(C::Farm, false, ResourceType::None)) + " <RANK0><RANK0>");
  EXPECT_EQ(Text(*panel, "Time"), UIManager::FormatTimePartial(3600, TimeHelpers::TimeFormat::Dynamic) + " <TIME>");
  EXPECT_TRUE(Shown(*panel, "BuildingDisplay/Backdrop"));
  EXPECT_TRUE(Shown(*panel, "BuildingDisplay/RE_celebration_glow"));

  // The castle's rank is enough (a tick, white), the gold is not (a bullet,
  // grey); the flooding and pickup conditions the evaluator also checks are
  // no requirement lines.
  const Strings requirements = ShownLines(*panel, "RequirementBulletPoints");
  ASSERT_EQ(requirements.size(), 2u);
  EXPECT_TRUE(requirements[0].starts_with("<Tick>  ")) << requirements[0];
  EXPECT_TRUE(requirements[1].starts_with("<BULLET>  ")) << requirements[1];
  EXPECT_EQ(LabelAt(*panel, "RequirementBulletPoints/Line0")->color, engine::Color::white());
  EXPECT_LT(LabelAt(*panel, "RequirementBulletPoints/Line1")->color.r, 0.9f);
  // The farm's first benefit: fields harvested at once at the next rank.
  const Strings benefits = ShownLines(*panel, "EffectBulletPoints");
  ASSERT_FALSE(benefits.empty());
  EXPECT_EQ(benefits[0], "<BULLET>  " + StringFormat(Localize(L::Upgrade_Farm_Benefit1), 2));
  if (ui().can_render()) framework_test::ExpectMatchesKeptPicture(ui().render(), "upgrade_building_farm");

  // Refused while short of gold: nothing is sent.
  EXPECT_FALSE(Enabled(*panel, "UpgradeButton"));
  Click(*panel, "UpgradeButton");
  EXPECT_TRUE(Lines().empty());
  // The button follows the evaluator every frame.
  realm->Stock(5, 0, 0, 0, 0);
  Frames(1, 0.1);
  EXPECT_TRUE(Enabled(*panel, "UpgradeButton"));
  Click(*panel, "UpgradeButton");
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_EQ(Lines()[0], "UpgradeStructure;8;8");
  Frames(4, 0.1);
  EXPECT_NE(panels->ActivePanelType(), T::UpgradeBuildingPanel);
}

TEST_F(BuildingPanelsTest, TheStarsShowTheNextRankUpToThree) {
  for (const auto& [tier, stars] : {std::pair{0, "<RANK0><RANK0>"}, {1, "<RANK0><RANK0><RANK0>"},
                                    {2, "<RANK0><RANK0><RANK0>"}}) {
    VorudizovEdade::GridCell* castle = Place(3, 3, C::Base, tier);
    EXPECT_EQ(UpgradeBuildingPanel::BuildingNameText(*castle),
              Localize(ClientGridCell::GetLocalizedNameID(C::Base, false, ResourceType::None)) + " " + stars)
        << "tier " << tier;
    Remove();
  }
}

TEST_F(BuildingPanelsTest, BenefitLinesFollowTheirRuleOrHide) {
  VorudizovEdade::GridCell* castle = Place(3, 3, C::Base, 0);
  VorudizovEdade::GridCell* tavern = Place(5, 5, C::Tavern, 1);
  VorudizovEdade::GridCell* barracks = Place(7, 7, C::Barracks, 0);
  const std::string text = "Rank {0}";
  struct Case {
    VorudizovEdade::GridCell* cell;
    std::string name, templateText, expected;
  };
  const std::vector<Case> cases = {
      {castle, "Upgrade_Base_Benefit1", text, "Rank 2"},  // no other castle yet
      {castle, "Upgrade_Base_Benefit2", text, "Rank 2"},
      {tavern, "Upgrade_Tavern_Benefit2", text, "Rank 3"},
      {tavern, "Upgrade_Farm_Benefit1", text, "Rank 3"},  // the rule of the name: next + 1
      {tavern, "Upgrade_Tavern_Benefit2", "", ""},         // an empty text stays hidden
      {tavern, "Upgrade_Tavern_Benefit7", text, ""},       // no rule
      {barracks, "Upgrade_Barracks_Benefit1", "{0} {1}", ""},  // no resident unit
  };
  for (const Case& c : cases)
    EXPECT_EQ(UpgradeBuildingPanel::BenefitText(realm->State, *c.cell, c.name, c.templateText), c.expected)
        << c.name;
  EXPECT_EQ(UpgradeBuildingPanel::BenefitTextName(C::Farm, 1), "Upgrade_Farm_Benefit2");

  // A second castle already at rank 2: the first castle's militia line hides.
  Place(10, 10, C::Base, 1);
  EXPECT_EQ(UpgradeBuildingPanel::BenefitText(realm->State, *castle, "Upgrade_Base_Benefit1", text), "");
}

TEST_F(BuildingPanelsTest, TheUpgradeClosesWhenItsBuildingGoes) {
  VorudizovEdade::GridCell* farm = Place(8, 8, C::Farm, 0);
  ASSERT_TRUE(panels->TryShowUpgradeBuildingPanel(farm));
  Frames(8, 0.1);
  ASSERT_EQ(panels->ActivePanelType(), T::UpgradeBuildingPanel);
  auto* panel = panels->GetPanelAs<UpgradeBuildingPanel>(T::UpgradeBuildingPanel);
  panel->PostRealmDeserialization(0);
  Frames(1, 0.1);
  EXPECT_EQ(panels->ActivePanelType(), T::UpgradeBuildingPanel);
  Remove();
  panel->PostRealmDeserialization(0);
  Frames(4, 0.1);
  EXPECT_NE(panels->ActivePanelType(), T::UpgradeBuildingPanel);
}

TEST_F(BuildingPanelsTest, TheFarmsUpgradeButtonOpensTheUpgrade) {
  Place(3, 3, C::Base, 1);
  Place(8, 8, C::Farm, 0);
  ASSERT_TRUE(Select(8, 8));
  Frames(8, 0.1);
  auto* options = panels->GetPanelAs<StructureOptionsPanel>(T::StructureOptionsPanel);
  ASSERT_NE(options, nullptr);
  const SelectedCellOptionsButton* upgrade = nullptr;
  for (const auto& button : options->OptionsButtons())
    if (button.Active() && static_cast<VorudizovEdade::StructureCapability>(button.Capability) ==
                               VorudizovEdade::StructureCapability::UpgradeBuildingMenu)
      upgrade = &button;
  ASSERT_NE(upgrade, nullptr);
  upgrade->Obzet()->get_component<UIButtonClick>()->Execute();
  Frames(8, 0.1);
  EXPECT_EQ(panels->ActivePanelType(), T::UpgradeBuildingPanel);
  auto* panel = panels->GetPanelAs<UpgradeBuildingPanel>(T::UpgradeBuildingPanel);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Cell(), realm->Cell(8, 8));
}

// ---- the masters assignment -------------------------------------------------------------------------

class MastersPanelTest : public BuildingPanelsTest {
 protected:
  void SetUp() override {
    BuildingPanelsTest::SetUp();
    auto tuning = std::make_unique<BattleSystemSetup>();
    tuning->MasterTypeDetails = std::vector<std::unique_ptr<BattleSystemSetup::MasterDetails>>();
    auto add = [&](M type, int32_t value, std::vector<C> legal) {
      tuning->MasterTypeDetails->push_back(std::make_unique<BattleSystemSetup::MasterDetails>(
          type, nullptr, MasterEffectType{}, value, std::move(legal)));
    };
    add(M::Hunter, 20, {C::Farm, C::WoodCutter});
    add(M::Overseer, 15, {C::Farm, C::Quarry});
    add(M::Priest, 10, {C::Farm, C::Church});
    add(M::Shepherd, 30, {C::Farm});
    add(M::Bishop, 5, {C::Church});
    realm->Services.TuningTables.SetBattleSystemSettings(std::move(tuning));
  }
  void Assignable(M type, float cooldown = 0) {
    std::optional<VorudizovEdade::EventTimer> timer;
    if (cooldown > 0) timer = VorudizovEdade::EventTimer(cooldown);
    realm->State.AssignableMasters.insert_or_assign(
        type, VorudizovEdade::MakeRecordPtr(std::make_unique<VorudizovEdade::AssignableMasterDetails>(type, timer)));
  }
  void Assigned(M type, VorudizovEdade::GridCell& cell) {
    realm->State.AssignedMasters.insert_or_assign(
        type, VorudizovEdade::MakeRecordPtr(std::make_unique<VorudizovEdade::AssignedMasterDetails>(cell, type)));
  }
  MastersAssignmentPanel* Open(VorudizovEdade::GridCell* cell) {
    EXPECT_TRUE(panels->TryShowMastersAssignmentPanel(cell));
    Frames(8, 0.1);
    EXPECT_EQ(panels->ActivePanelType(), T::MastersAssignmentPanel);
    return panels->GetPanelAs<MastersAssignmentPanel>(T::MastersAssignmentPanel);
  }
  Strings ShownRows(MastersAssignmentPanel& panel) {
    Strings names;
    for (const auto& row : panel.Rows())
      if (row && row->active_in_tree()) names.push_back(row->name());
    return names;
  }
  engine::SceneObject* Row(MastersAssignmentPanel& panel, const std::string& name) {
    for (const auto& row : panel.Rows())
      if (row && row->active_in_tree() && row->name() == name) return row.get();
    return nullptr;
  }
  std::string RowText(MastersAssignmentPanel& panel, const std::string& row, const std::string& child) {
    engine::SceneObject* node = Row(panel, row);
    return node ? Text(panel, std::string("Grid/") + row + "/" + child) : "<no row " + row + ">";
  }
};

TEST_F(MastersPanelTest, TheListHoldsTheFreeMastersTheBuildingAcceptsInTheServersOrder) {
  VorudizovEdade::GridCell* farm = Place(8, 8, C::Farm, 0);
  VorudizovEdade::GridCell* church = Place(4, 4, C::Church, 0);
  Assignable(M::Shepherd);
  Assignable(M::Bishop);          // not for farms
  Assignable(M::Priest, 5400);    // cooling down: listed
  Assignable(M::Overseer);
  Assignable(M::Hunter);
  Assigned(M::Hunter, *church);   // placed elsewhere: not listed
  auto* panel = Open(farm);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(ShownRows(*panel), (Strings{"Shepherd", "Priest", "Overseer"}));
  EXPECT_EQ(MastersAssignmentPanel::GetAvailableMasters(realm->State, *farm),
            (std::vector<M>{M::Shepherd, M::Priest, M::Overseer}));
  // The first listed master is selected.
  EXPECT_EQ(panel->SelectedMaster(), M::Shepherd);
  EXPECT_EQ(Text(*panel, "Title"), Localize(L::Masters_Title));
  EXPECT_EQ(RowText(*panel, "Shepherd", "Name"), Localize(L::Masters_Shepherd_Title));
  EXPECT_EQ(RowText(*panel, "Shepherd", "Status"), Localize(L::Masters_Status_Unassigned));
  EXPECT_EQ(RowText(*panel, "Priest", "Status"), Localize(L::Masters_Status_AvailableIn) + "\n" +
                                                     UIManager::FormatTimePartial(5400, TimeHelpers::TimeFormat::Dynamic));
  // Colours: the selection highlighted, the cooling master used, the free one
  // unused with its dimmed picture and grey text.
  const ClientRealmUISetup& settings = *ClientRealm::RealmUISettings();
  auto colour = [&](const std::string& row, const std::string& child) {
    return Node(*panel, "Grid/" + row + "/" + child)->scene_object()->get_component<engine::ui::Sprite>()->color;
  };
  EXPECT_EQ(colour("Shepherd", "Color"), settings.ArmySetupPanelListHighlightColor);
  EXPECT_EQ(colour("Priest", "Color"), settings.ArmySetupPanelListUsedColor);
  EXPECT_EQ(colour("Overseer", "Color"), settings.ArmySetupPanelListUnusedColor);
  EXPECT_EQ(colour("Overseer", "Image"), (engine::Color{0.25f, 0.25f, 0.25f, 1}));
  EXPECT_EQ(colour("Priest", "Image"), engine::Color::white());
  EXPECT_EQ(LabelAt(*panel, "Grid/Overseer/Name")->color, settings.ArmySetupPanelListUsedFontColor);
  EXPECT_EQ(LabelAt(*panel, "Grid/Priest/Name")->color, engine::Color::white());
  if (ui().can_render()) framework_test::ExpectMatchesKeptPicture(ui().render(), "masters_assignment_farm");

  // The list follows the server: the shepherd assigned here leaves it.
  Assigned(M::Shepherd, *farm);
  panel->PostRealmDeserialization(0);
  EXPECT_EQ(ShownRows(*panel), (Strings{"Priest", "Overseer"}));
}

TEST_F(MastersPanelTest, AssignSendsTheSelectedMasterAndRefusesWithTheReason) {
  VorudizovEdade::GridCell* farm = Place(8, 8, C::Farm, 2);
  Assignable(M::Shepherd);
  Assignable(M::Priest, 90);
  Assignable(M::Overseer);
  auto* panel = Open(farm);
  ASSERT_NE(panel, nullptr);
  struct Case {
    M master;
    std::string message;  // empty: assigned
  };
  const Case cases[] = {
      {M::Overseer, Localize(L::Master_Overseer_Message_MaxRank)},  // a rank 3 building
      {M::Priest, Localize(L::Masters_Status_AvailableIn) + " " +
                      UIManager::FormatTimePartial(90, TimeHelpers::TimeFormat::Dynamic)},
      {M::Shepherd, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(engine::EnumNames<M>::name(c.master)));
    Row(*panel, std::string(engine::EnumNames<M>::name(c.master)))->get_component<UIButtonClick>()->Execute();
    EXPECT_EQ(panel->SelectedMaster(), c.master);
    Frames(1, 0.1);
    EXPECT_EQ(Enabled(*panel, "Assign"), c.message.empty());
    Click(*panel, "Assign");
    if (c.message.empty()) {
      ASSERT_EQ(Lines().size(), 1u);
      EXPECT_EQ(Lines()[0], "AssignMaster;8;8;Shepherd");
    } else {
      EXPECT_TRUE(Lines().empty());
      ASSERT_FALSE(realm->Services.Messages.empty());
      EXPECT_EQ(realm->Services.Messages.back(), c.message);
    }
  }
  // Confirm closes and forgets the selection.
  Click(*panel, "Confirm");
  EXPECT_EQ(panel->SelectedMaster(), M::None);
}

// With no master for the building there is nothing to assign: the list is
// empty, Assign stays off and says so, and no order carries "None".
TEST_F(MastersPanelTest, ABuildingNoMasterFitsCannotAssignNone) {
  VorudizovEdade::GridCell* woodcutter = Place(8, 8, C::WoodCutter, 0);
  Assignable(M::Shepherd);
  Assignable(M::Priest);
  auto* panel = Open(woodcutter);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(ShownRows(*panel).empty());
  EXPECT_EQ(panel->SelectedMaster(), M::None);
  Frames(1, 0.1);
  EXPECT_FALSE(Enabled(*panel, "Assign"));
  Click(*panel, "Assign");
  EXPECT_TRUE(Lines().empty());
  ASSERT_FALSE(realm->Services.Messages.empty());
  EXPECT_EQ(realm->Services.Messages.back(), Localize(L::AssignMaster_Message_NoMaster));
}

}  // namespace
}  // namespace realm_ui_test
