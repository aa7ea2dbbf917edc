// The unit customisation panel, the unit selection panel and the army
// setup's requirements popup over a realm with a small tuning record: what
// the skill, rank and equipment sections show for a unit, the orders their
// buttons send, what the disabled buttons explain, and how the army setup,
// the structure options and a building's recruit reach the panels.
#include <gtest/gtest.h>

#include "shell/UIButtonClick.h"
#include "tests/ui_framework/golden_image.h"
#include "tests/ui_realm/realm_ui_fixture.h"
#include "tuning/BattleSystemSetup.h"
#include "tuning/MilitaryConfig.h"
#include "tuning/UnitTypeInfo.h"
#include "base/CompositeFormat.h"
#include "ui/realm/ShopPanels.h"
#include "ui/framework/Localize.h"
#include "ui/panels/army/ArmySetupPanel.h"
#include "ui/panels/army/UnitCustomizationPanel.h"
#include "ui/panels/army/UnitSelectionPanel.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/ui/widget.h"
#include "realm/client/ClientRealm.h"
#include "render/scene/ClientBaseLoad.h"
#include "ui/realm/UIBuildingLayout.h"

namespace realm_ui_test {
namespace {

using L = LocalizedStringID;
using Unit = ::MilitaryConfig::Unit;
using Upgradable = UnitCustomizationPanel::UpgradableType;

// Fixture that gives the panels a known tuning record and an empty army. A test adds units with
// Own or sets a cell's type, opens a panel with Customise or Recruit, and reads it by node name
// through Text, Shown and Enabled. Click and ClickDisabled call the button handlers directly; what
// they cause is read back from Services.Messages (explanations) and, through Orders, from the sent
// lines. Changes to a unit or to the realm's state reach an open panel when frames run, so run
// Frames after each change before checking.
class UnitPanelsTest : public RealmUiTest {
 protected:
  void SetUp() override {
    RealmUiTest::SetUp();
    auto settings = std::make_unique<BattleSystemSetup>();
    // Every type's setup at three tiers: attack 10, defence 5, charge 3, a
    // long sword, chain mail and a medium shield, three skills; the archers
    // also shoot, Macemen cost 250 gold and are unique, Knights cost 400.
    const int32_t types = static_cast<int32_t>(UnitType::Count);
    // One setup per unit type and tier. Every slot gets filled below, so a panel can ask for any
    // type at any tier.
    settings->Units = Array2D<std::unique_ptr<BattleSystemSetup::UnitSetup>>(types, 3);
    for (int32_t t = 0; t < types; ++t)
      for (int32_t tier = 0; tier < 3; ++tier) {
        auto setup = std::make_unique<BattleSystemSetup::UnitSetup>();
        setup->Attack = 10;
        setup->Defence = 5;
        setup->Charge = 3;
        setup->SoldierCountX = 4;
        setup->SoldierCountY = 2;
        setup->ContactWeapon = ContactWeaponType::LongSword;
        setup->Armour = ArmourType::ChainMail;
        setup->Shield = ShieldType::Medium;
        const auto type = static_cast<UnitType>(t);
        // The only type with a range attack; the others keep the default, which is why a
        // swordsman's panel hides the fourth stat button.
        if (type == UnitType::LongbowArchers) {
          setup->RangeAttack = 8;
          setup->RangeWeapon = RangeWeaponType::LongBow;
        }
        // A purchase cost makes a type a premium pick with a gold section and a Buy button; types
        // left at the default cost are free picks that are confirmed instead.
        if (type == UnitType::Macemen) {
          setup->PurchaseCost = 250;
          setup->Unique = true;
        }
        if (type == UnitType::KnightsCavalry) setup->PurchaseCost = 400;
        setup->Skills.emplace();
        // The order sets the skill slots: slot 0 is Rally, 1 Precision, 2 Enrage. The upgrade
        // order names both slot and skill, so reordering this list changes the expected lines.
        for (SkillType skill : {SkillType::Rally, SkillType::Precision, SkillType::Enrage}) {
          auto entry = std::make_unique<BattleSystemSetup::UnitSetup::SkillSetup>();
          entry->Type = skill;
          setup->Skills->push_back(std::move(entry));
        }
        (*settings->Units)(t, tier) = std::move(setup);
      }
    // Attack (base 10) may rise 2, 4, 6 times by rank; defence (base 5) not
    // at all; charge by 1, 2, 3.
    auto limit = [](int32_t max, std::vector<int32_t> values) {
      // One band of base stats: Max is the highest base value it covers, and RankValues holds the
      // allowed number of upgrades for rank index 0, 1 and 2.
      auto entry = std::make_unique<BattleSystemSetup::StatLimitSetup>();
      entry->Max = max;
      entry->RankValues = std::move(values);
      return entry;
    };
    // Bands go in rising order of Max. A base defence of 5 falls in the first band, its bound
    // included, and can never rise; a base attack of 10 falls in the second, so rank index 0
    // allows two upgrades.
    settings->NonchargeStatLimits.emplace();
    settings->NonchargeStatLimits->push_back(limit(5, {0, 0, 0}));
    settings->NonchargeStatLimits->push_back(limit(20, {2, 4, 6}));
    settings->ChargeStatLimits.emplace();
    settings->ChargeStatLimits->push_back(limit(20, {1, 2, 3}));
    // The price grows with the number already bought: the first upgrade of a stat costs 10
    // experience, the second 20.
    settings->StatExperienceCost = 10;
    // Indexed by the rank being reached: index 1 costs 100, index 2 costs 300, and the entry for
    // index 0 is never a rise.
    settings->RankExperienceCost = std::vector<int32_t>{0, 100, 300};
    settings->SkillExperienceCosts = std::vector<int32_t>{20, 40, 60, 80};
    settings->SkillValues = Array2D<int32_t>(static_cast<int32_t>(SkillType::Count), 3);
    settings->SkillDurations = Array2D<int32_t>(static_cast<int32_t>(SkillType::Count), 3);
    // All gold costs start at zero and only the skill reset gets a price, which the reset button
    // shows as "7 <Gold>".
    settings->GoldCosts = std::vector<int32_t>(static_cast<size_t>(GoldCostType::Count), 0);
    (*settings->GoldCosts)[static_cast<size_t>(GoldCostType::UnitSkillReset)] = 7;
    settings->Equipments.emplace();
    // Value equals the item's enum number and Cost is 100 more, so tests can work out the expected
    // bonus and price texts from the enum instead of fixed numbers.
    for (int32_t i = 0; i < static_cast<int32_t>(EquipmentItemType::Count); ++i) {
      auto item = std::make_unique<BattleSystemSetup::EquipmentSetup>();
      item->Value = i;
      item->Cost = 100 + i;
      settings->Equipments->push_back(std::move(item));
    }
    // The record is moved away here and the local pointer is null afterwards, so everything must
    // be filled in before this line.
    realm->Services.TuningTables.SetBattleSystemSettings(std::move(settings));
    // Config() dereferences this pointer without a check, so it has to exist before any test calls
    // Own.
    realm->State.MilitaryConfig = std::make_unique<::MilitaryConfig>();
  }
  // Adds a unit to the army and returns a reference for later changes. The reference is taken
  // before the move, because the pointer is null after it. It is good only while the config keeps
  // the unit: a test that replaces State.MilitaryConfig must not touch units made earlier.
  Unit& Own(int32_t id, UnitType type, int32_t rank = 0) {
    auto unit = std::make_unique<Unit>();
    unit->ID(id);
    unit->Type(type);
    unit->RankIndex(rank);
    Unit& made = *unit;
    Config().AddUnitToAvailableUnits(std::move(unit));
    return made;
  }
  ::MilitaryConfig& Config() { return *realm->State.MilitaryConfig; }
  // Puts the realm into the tutorial by reading a short serialised state. A failed ASSERT here
  // leaves only this helper, not the calling test, though the test is still marked as failed.
  void StartTutorial() {
    StringTextReader tutorial("7\n0 0 10 0\na\n");
    realm->State.DeserializeState(tutorial);
    ASSERT_TRUE(realm->State.TutorialActive());
  }

  // Closes whatever is open and lets two frames pass first, so each call goes through a real
  // opening even if the same panel was up before. The unit is passed by address and must outlive
  // the panel's use of it. The result can be null, so callers assert on it.
  UnitCustomizationPanel* Customise(const Unit& unit, bool fromArmy = false) {
    panels->HideAllPanels();
    Frames(2);
    EXPECT_TRUE(panels->TryShowUnitCustomizationPanel(&unit, fromArmy));
    Frames(2);
    return panels->GetPanelAs<UnitCustomizationPanel>(T::UnitCustomizationPanel);
  }
  // The same close, wait and open sequence as Customise, for the recruit panel of a building cell.
  // The cell's CellType must be set beforehand, since it decides the title and the list of units.
  UnitSelectionPanel* Recruit(GridCell* cell) {
    panels->HideAllPanels();
    Frames(2);
    EXPECT_TRUE(panels->TryShowUnitSelectionPanel(*cell));
    Frames(2);
    return panels->GetPanelAs<UnitSelectionPanel>(T::UnitSelectionPanel);
  }
  // Searches inactive nodes too, so hidden parts can be inspected. A name may also be a path such
  // as "Unit3/GoldCostSection/GoldCostValue", which picks one of several nodes with the same name.
  // A null panel or an unknown name gives null.
  static engine::SceneObject* Node(GamePanel* panel, const std::string& name) {
    engine::Transform* node = panel ? TransformHelpers::FindIncludingInactive(panel->Transform(), name) : nullptr;
    return node ? node->scene_object() : nullptr;
  }
  static std::string Text(GamePanel* panel, const std::string& name) {
    engine::SceneObject* node = Node(panel, name);
    auto* label = node ? node->get_component<engine::ui::Label>() : nullptr;
    return label ? label->text : "<none>";
  }
  // Reads the node's own active flag, not that of its parents: a node switched on under a hidden
  // parent still counts as shown.
  static bool Shown(GamePanel* panel, const std::string& name) {
    engine::SceneObject* node = Node(panel, name);
    return node && node->self_active();
  }
  // A missing node or button reads as disabled, so where a test expects false, a check with Shown
  // beside it proves that the button is there.
  static bool Enabled(GamePanel* panel, const std::string& name) {
    engine::SceneObject* node = Node(panel, name);
    auto* button = node ? node->get_component<engine::ui::Button>() : nullptr;
    return button && button->is_enabled();
  }
  // Runs the button's action directly, without a pointer position or a hit test, so it reaches
  // hidden nodes as well. The frame afterwards lets the panel redraw its state before the next
  // check.
  void Click(GamePanel* panel, const std::string& name) {
    engine::SceneObject* node = Node(panel, name);
    ASSERT_NE(node, nullptr) << name;
    node->get_component<UIButtonClick>()->Execute();
    Frames();
  }
  // Calls the handler for a click on a disabled button whatever the button's current state, so
  // check Enabled separately. No frame runs here; the explanations are expected in
  // Services.Messages at once.
  void ClickDisabled(GamePanel* panel, const std::string& name) {
    engine::SceneObject* node = Node(panel, name);
    ASSERT_NE(node, nullptr) << name;
    node->get_component<UIButtonClick>()->OnClickedDisabled(*node);
  }
  // Keeps the sent lines that start with the prefix, in order. Tests clear Services.Lines first
  // and compare the whole list, so a second order with the same prefix fails too: "UpgradeUnit"
  // matches both the stat and the skill orders.
  Strings Orders(const std::string& prefix) const {
    Strings out;
    for (const std::string& line : Lines())
      if (line.starts_with(prefix)) out.push_back(line);
    return out;
  }
};

// ---- the customisation panel -----------------------------------------------------------------------

TEST_F(UnitPanelsTest, SkillSlotsAreAllOfferedUntilTheFirstPointThenOnlyTheChosenOne) {
  Unit& unit = Own(3, UnitType::Swordsmen, 1);
  // More than the highest single cost in the tuning record (300), so a refusal further down cannot
  // come from a lack of experience.
  unit.Experience(500);
  UnitCustomizationPanel* panel = Customise(unit);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panels->ActivePanelType(), T::UnitCustomizationPanel);
  for (const char* slot : {"0SkillButton", "1SkillButton", "2SkillButton"}) EXPECT_TRUE(Shown(panel, slot)) << slot;
  EXPECT_EQ(Text(panel, "SkillsTitleLabel"), Localize(L::UnitCustomise_SubHeader_ChooseSkill));
  EXPECT_FALSE(Shown(panel, "ResetSkillButton"));
  EXPECT_FALSE(Shown(panel, "0SkillButtonPadLock"));

  // The server's next state: one point in the second skill.
  unit.SetSkillRank(1, 1);
  // The panel is not reopened: running frames is enough for it to pick up the unit's new skill
  // points.
  Frames();
  EXPECT_FALSE(Shown(panel, "0SkillButton"));
  EXPECT_TRUE(Shown(panel, "1SkillButton"));
  EXPECT_FALSE(Shown(panel, "2SkillButton"));
  EXPECT_EQ(Text(panel, "SkillsTitleLabel"), Localize(L::UnitCustomise_SubHeader_Skills));
  EXPECT_TRUE(Shown(panel, "ResetSkillButton"));
  EXPECT_EQ(Text(panel, "ResetSkillValue"), "7 <Gold>");
  // One point bought of the two that rank index 1 allows.
  EXPECT_EQ(Text(panel, "1SkillButtonValue"), "1/2");
  // A hidden slot is locked behind the chosen one: picking it explains why.
  Click(panel, "0SkillButton");
  // The slot is hidden at this point, yet it can still be selected because Click bypasses
  // visibility; its upgrade button then stays disabled and gives the reason.
  EXPECT_EQ(panel->SelectedUpgradable(), Upgradable::Skill);
  EXPECT_FALSE(Enabled(panel, "2UpgradeButton"));
  realm->Services.Messages.clear();
  ClickDisabled(panel, "2UpgradeButton");
  EXPECT_EQ(realm->Services.Messages, Strings{Localize(L::UnitCustomise_Message_SkillAlreadyChosen)});
  // The chosen skill at rank 1 slides in what its next rank gives; the rank
  // hides that at once.
  Click(panel, "1SkillButton");
  EXPECT_TRUE(panel->ShowNextSkillDesc());
  EXPECT_TRUE(Shown(panel, "NextSkillDesc"));
  Click(panel, "RankButton");
  EXPECT_FALSE(panel->ShowNextSkillDesc());
  EXPECT_FALSE(Shown(panel, "NextSkillDesc"));

  // After a reset the server's state has no points: every slot again.
  unit.ResetSkills();
  Frames();
  for (const char* slot : {"0SkillButton", "1SkillButton", "2SkillButton"}) EXPECT_TRUE(Shown(panel, slot)) << slot;
  EXPECT_FALSE(Shown(panel, "ResetSkillButton"));
}

TEST_F(UnitPanelsTest, RankButtonShowsTheRankOfThreeAndAMaxedRankHasNoUpgrade) {
  struct Case {
    int32_t Rank;
    const char* Shown;
    bool UpgradeShown;
    int32_t Cost;  // -1: "-"
  };
  // The rise to rank index 1 costs 100, to 2 costs 300; none beyond.
  const Case cases[] = {{0, "1/3", true, 100}, {1, "2/3", true, 300}, {2, "3/3", false, -1}};
  for (const Case& c : cases) {
    // A fresh config per case leaves exactly one unit with ID 1; without it the units of earlier
    // cases would pile up under the same ID.
    realm->State.MilitaryConfig = std::make_unique<::MilitaryConfig>();
    Unit& unit = Own(1, UnitType::Spearmen, c.Rank);
    UnitCustomizationPanel* panel = Customise(unit);
    ASSERT_NE(panel, nullptr);
    // Nothing has been clicked yet: the rank section is the one selected when the panel opens.
    EXPECT_EQ(panel->SelectedUpgradable(), Upgradable::Rank) << c.Rank;
    EXPECT_EQ(Text(panel, "RankButtonValue"), c.Shown) << c.Rank;
    EXPECT_EQ(Shown(panel, "2UpgradeButton"), c.UpgradeShown) << c.Rank;
    EXPECT_EQ(Text(panel, "UpgradeButtonExpValue"),
              c.Cost < 0 ? "-" : std::to_string(c.Cost) + " " + Localize(L::ArmySetup_Header_EXP))
        << c.Rank;
    auto* icon = Node(panel, "RankButtonIcon")->get_component<engine::ui::Sprite>();
    // Sprite names count ranks from one, so rank index 0 uses "RE_panel_rank1_icon".
    EXPECT_EQ(icon->sprite_name, "RE_panel_rank" + std::to_string(c.Rank + 1) + "_icon") << c.Rank;
  }
}

// Attribute buttons: bought/limit at the current rank, "-" for an attribute
// that never rises (and no upgrade for it), the order of a possible upgrade
// and the refusals of impossible ones.
TEST_F(UnitPanelsTest, AttributeButtonsShowTheirLimitsAndSendTheUpgradeOrder) {
  Unit& unit = Own(8, UnitType::Swordsmen, 0);
  // One attack upgrade is already bought. At rank index 0 the limits are 2 for attack, 0 for
  // defence and 1 for charge, which gives "1/2", "-" and "0/1".
  unit.AttackBuffUpgrade(1);
  // Enough for a first upgrade at 10 but not for the second at 20, so the attack button must
  // refuse for lack of experience.
  unit.Experience(15);
  UnitCustomizationPanel* panel = Customise(unit);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Text(panel, "0StatButtonValue"), "1/2");
  EXPECT_EQ(Text(panel, "1StatButtonValue"), "-");
  EXPECT_EQ(Text(panel, "2StatButtonValue"), "0/1");
  EXPECT_FALSE(Shown(panel, "3StatButton")) << "no range attack for a footman";

  Click(panel, "1StatButton");
  EXPECT_EQ(panel->SelectedStat(), StatType::Defence);
  EXPECT_FALSE(Shown(panel, "2UpgradeButton"));
  EXPECT_EQ(Text(panel, "UpgradeButtonExpValue"), "-");

  // The second attack upgrade costs 20 experience; the unit has 15.
  Click(panel, "0StatButton");
  EXPECT_EQ(panel->SelectedStat(), StatType::Attack);
  EXPECT_TRUE(Shown(panel, "2UpgradeButton"));
  EXPECT_FALSE(Enabled(panel, "2UpgradeButton"));
  realm->Services.Messages.clear();
  ClickDisabled(panel, "2UpgradeButton");
  EXPECT_EQ(realm->Services.Messages, Strings{Localize(L::UnitCustomise_Message_InsufficientEXP)});

  // 25 covers the 20 that the second attack upgrade costs; the selection is still on attack from
  // the click above.
  unit.Experience(25);
  Frames();
  ASSERT_TRUE(Enabled(panel, "2UpgradeButton"));
  realm->Services.Lines.clear();
  Click(panel, "2UpgradeButton");
  // The order carries the unit's ID and the stat's name. The unit itself does not change here: the
  // test sets the new count by hand below, as the server's answer would.
  EXPECT_EQ(Orders("UpgradeUnit"), Strings{"UpgradeUnitStat;8;Attack"});

  // Both bought: this rank's limit is reached and the next rank is asked for.
  unit.AttackBuffUpgrade(2);
  Frames();
  realm->Services.Messages.clear();
  ClickDisabled(panel, "2UpgradeButton");
  // Exactly one message is expected: the rank limit is the only reason given.
  ASSERT_EQ(realm->Services.Messages.size(), 1u);
  // The message names the rank as the player sees it, counted from one: rank index 0 is rank 1, so
  // rank 2 is asked for.
  EXPECT_EQ(realm->Services.Messages[0], StringFormat(Localize(L::UnitCustomise_Message_IncreaseRank), 2));

  // A skill slot's upgrade names the slot and its skill.
  realm->Services.Lines.clear();
  Click(panel, "0SkillButton");
  // The remaining 25 experience pays for a first skill point at 20.
  ASSERT_TRUE(Enabled(panel, "2UpgradeButton"));
  Click(panel, "2UpgradeButton");
  EXPECT_EQ(Orders("UpgradeUnit"), Strings{"UpgradeUnitSkill;8;0;Rally"});
}

TEST_F(UnitPanelsTest, WeaponTabHidesWorseItemsAndOffersBetterOnesForGold) {
  Unit& unit = Own(4, UnitType::Swordsmen, 1);
  // Slot 0 is the weapon, the same number as the equipment tab that is open at first.
  unit.EquipItemInSlot(0, EquipmentItemType::T2SuperiorWeapon);
  realm->Stock(500, 0, 0, 0, 0);
  UnitCustomizationPanel* panel = Customise(unit);
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->SelectedEquipmentTab(), 0);
  EXPECT_EQ(panel->SelectedEquipmentRow(), 1) << "the worn item's row";
  EXPECT_FALSE(panel->Row(0).Transform->scene_object()->self_active()) << "T1 is worse than the worn T2";
  // The number in front tells the item's state: 0 for worn, 1 for paid for but not worn, 2 for
  // sale. The number at the end is the row's own index and does not change.
  EXPECT_EQ(panel->Row(1).Transform->scene_object()->name(), "0RowElement1");
  EXPECT_EQ(panel->Row(2).Transform->scene_object()->name(), "2RowElement2");
  EXPECT_TRUE(panel->Row(2).Transform->scene_object()->self_active());
  EXPECT_FALSE(panel->Row(3).Transform->scene_object()->self_active()) << "the weapon tab's last row is empty";
  // These nodes belong to the same three states: one item is worn, none is paid for and waiting,
  // and one is for sale, so only the middle one is hidden.
  EXPECT_TRUE(Shown(panel, "0Row"));
  EXPECT_FALSE(Shown(panel, "1Row"));
  EXPECT_TRUE(Shown(panel, "2Row"));
  EXPECT_FALSE(Shown(panel, "4BuyButton")) << "the worn item is not for sale";
  EXPECT_EQ(Text(panel, "2RowUpgradeValue"), "<Attack> +" + std::to_string(int(EquipmentItemType::T3SuperiorWeapon)));

  // Row backgrounds are named by row index, not by state, so this is Row(2), the T3 weapon.
  Click(panel, "2RowBackground");
  EXPECT_EQ(panel->SelectedEquipmentRow(), 2);
  EXPECT_TRUE(Shown(panel, "4BuyButton"));
  EXPECT_TRUE(Enabled(panel, "4BuyButton"));
  EXPECT_EQ(Text(panel, "4BuyButtonValue"), std::to_string(100 + int(EquipmentItemType::T3SuperiorWeapon)) + " <Gold>");
  realm->Services.Lines.clear();
  Click(panel, "4BuyButton");
  // The order holds the unit's ID, the slot and the item's name.
  EXPECT_EQ(Orders("BuyUnitEquipment"), Strings{"BuyUnitEquipment;4;0;T3SuperiorWeapon"});
}

TEST_F(UnitPanelsTest, MedalTabOpensOnTheWornMedalAndHidesMedalsWornElsewhere) {
  Unit& unit = Own(6, UnitType::Swordsmen, 0);
  // The tabs are weapon, armour, shield and two medal slots (3 and 4).
  unit.EquipItemInSlot(3, EquipmentItemType::StGeorgeMedal);
  unit.EquipItemInSlot(4, EquipmentItemType::StDavidMedal);
  // Medal states are numbered David 0, George 1, Andrew 2, Eustace 3, while the rows run Andrew,
  // George, David, Eustace. Keep the two orders apart when changing a case.
  unit.SetMedalEquippedState(0, true);  // David
  unit.SetMedalEquippedState(1, true);  // George
  unit.SetMedalEquippedState(3, true);  // Eustace, paid for, not worn
  UnitCustomizationPanel* panel = Customise(unit);
  ASSERT_NE(panel, nullptr);
  auto* tabIcon = Node(panel, "4EquipmentIcon")->get_component<engine::ui::Sprite>();
  EXPECT_EQ(tabIcon->sprite_name, "RE_crafting_medal_david_small");
  Click(panel, "4Equipment");
  EXPECT_EQ(panel->SelectedEquipmentTab(), 4);
  // Rows: Andrew, George, David, Eustace.
  EXPECT_EQ(panel->SelectedEquipmentRow(), 2);
  // The worn medal is selected on opening, so there is nothing to buy or put on yet.
  EXPECT_FALSE(Shown(panel, "4BuyButton"));
  EXPECT_FALSE(panel->Row(1).Transform->scene_object()->self_active()) << "George is worn in slot 3";
  EXPECT_EQ(panel->Row(2).Transform->scene_object()->name(), "0RowElement2");
  EXPECT_EQ(panel->Row(3).Transform->scene_object()->name(), "1RowElement3");
  EXPECT_EQ(panel->Row(0).Transform->scene_object()->name(), "2RowElement0");
  // A paid-for medal is put on without gold.
  Click(panel, "3RowBackground");
  EXPECT_TRUE(Shown(panel, "4BuyButton"));
  // For a paid-for item the button shows a status text in place of the price; the two labels are
  // never shown together here.
  EXPECT_TRUE(Shown(panel, "4BuyButtonStatus"));
  EXPECT_FALSE(Shown(panel, "4BuyButtonValue"));
  EXPECT_EQ(Text(panel, "4BuyButtonStatus"), Localize(L::UnitCustomise_Equipment_Equip));
  realm->Services.Lines.clear();
  Click(panel, "4BuyButton");
  // Putting on a paid-for medal uses the same order as buying, with the open tab as the slot.
  EXPECT_EQ(Orders("BuyUnitEquipment"), Strings{"BuyUnitEquipment;6;4;StEustaceMedal"});
}

TEST_F(UnitPanelsTest, DuringTheTutorialItemsCanBeNeitherBoughtNorPutOn) {
  Unit& unit = Own(2, UnitType::Swordsmen, 0);
  unit.SetMedalEquippedState(2, true);  // Andrew, paid for
  // Plenty of gold, so that the disabled button can only be due to the tutorial.
  realm->Stock(5000, 0, 0, 0, 0);
  StartTutorial();
  UnitCustomizationPanel* panel = Customise(unit);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(Shown(panel, "4BuyButton"));
  EXPECT_FALSE(Enabled(panel, "4BuyButton")) << "buy";
  // Tab 3 is the first medal slot and row 0 is Andrew, already paid for, so this covers putting on
  // as well as buying.
  Click(panel, "3Equipment");
  Click(panel, "0RowBackground");
  ASSERT_TRUE(Shown(panel, "4BuyButtonStatus"));
  EXPECT_FALSE(Enabled(panel, "4BuyButton")) << "equip";
}

TEST_F(UnitPanelsTest, ExitGoesBackToTheArmySetupOnlyWhenOpenedFromIt) {
  Unit& unit = Own(5, UnitType::Swordsmen, 0);
  UnitCustomizationPanel* panel = Customise(unit, false);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Node(panel, "BackOrExit")->get_component<engine::ui::Sprite>()->sprite_name, "RE_panel_cancel_button");
  Click(panel, "BackOrExit");
  Frames(3);
  EXPECT_EQ(panels->ActivePanelType(), T::None);

  // The army setup's Customise button opens it with the way back.
  ASSERT_TRUE(panels->TryShowSetupsPanelGroupPanel(::SetupsPanelGroupTabType::Army, nullptr));
  Frames(3);
  auto* army = panels->GetPanelAs<ArmySetupPanel>(T::ArmySetupPanel);
  ASSERT_NE(army, nullptr);
  // The unit must be selected before OnUpgradeClicked, which is called directly with the details
  // node and opens the customisation for the selected unit.
  army->SetSelectedUnit(5);
  army->OnUpgradeClicked(*Node(army, "0Details"));
  Frames(3);
  EXPECT_EQ(panels->ActivePanelType(), T::UnitCustomizationPanel);
  // The pointer from the first opening is still used here: the panel object stays the same through
  // closing and reopening, and only its contents and its way back change.
  EXPECT_TRUE(panel->ReturnsToArmySetup());
  EXPECT_EQ(panel->UnitID(), 5);
  EXPECT_EQ(Node(panel, "BackOrExit")->get_component<engine::ui::Sprite>()->sprite_name, "RE_menu_button_back");
  Click(panel, "BackOrExit");
  Frames(3);
  // Back in the setups group, on its army tab.
  EXPECT_EQ(panels->ActivePanelType(), T::SetupsPanelGroupPanel);
  EXPECT_EQ(panels->CurrentSetupsPanelGroupTab(), ::SetupsPanelGroupTabType::Army);
}

TEST_F(UnitPanelsTest, CustomisationPicture) {
  Unit& unit = Own(9, UnitType::LongbowArchers, 1);
  unit.Experience(140);
  unit.AttackBuffUpgrade(2);
  unit.SetSkillRank(0, 1);
  unit.EquipItemInSlot(0, EquipmentItemType::T1SuperiorWeapon);
  realm->Stock(300, 0, 0, 0, 0);
  UnitCustomizationPanel* panel = Customise(unit, true);
  ASSERT_NE(panel, nullptr);
  // Twenty steps of 0.1 let the panel come to rest; the kept picture shows this moment, so a
  // different number of steps may no longer match it.
  Frames(20, 0.1);
  // Without a rendering context only the comparison is left out; the test still passes on its
  // other checks.
  if (ui().can_render()) framework_test::ExpectMatchesKeptPicture(ui().render(), "unit_customization_panel");
}

// ---- the selection panel ---------------------------------------------------------------------------

TEST_F(UnitPanelsTest, SelectionListsTheBuildingsTypesAndForgetsThePickOnReopening) {
  GridCell* barracks = realm->Cell(3, 3);
  barracks->CellType = C::Barracks;
  GridCell* workshop = realm->Cell(6, 6);
  workshop->CellType = C::Workshop;
  UnitSelectionPanel* panel = Recruit(barracks);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panels->ActivePanelType(), T::UnitSelectionPanel);
  EXPECT_EQ(Text(panel, "HeaderTitle"), Localize(L::Barracks_Name));
  // The list comes from the building: four types for the barracks with Macemen last, three for the
  // workshop starting with the ballista.
  ASSERT_EQ(panel->Items().size(), 4u);
  EXPECT_EQ(panel->Items()[3].UnitType, UnitType::Macemen);
  EXPECT_EQ(panel->Items()[3].Transform->scene_object()->name(), "Unit3");
  EXPECT_TRUE(panel->Items()[3].GoldCostSection->scene_object()->self_active());
  EXPECT_EQ(Text(panel, "Unit3/GoldCostSection/GoldCostValue"), "250");
  // The first item costs nothing, so its gold section is hidden.
  EXPECT_FALSE(panel->Items()[0].GoldCostSection->scene_object()->self_active());

  Click(panel, "Unit3");
  EXPECT_EQ(panel->SelectedUnitType(), UnitType::Macemen);
  EXPECT_EQ(Text(panel, "UnitNameLabel"), realm->State.GetUnitNameString(UnitType::Macemen));
  EXPECT_TRUE(Shown(panel, "UniqueLabel"));

  // The result is not needed, since the same panel object is shown again, now filled for the
  // workshop.
  Recruit(workshop);
  EXPECT_EQ(Text(panel, "HeaderTitle"), Localize(L::Workshop_Name));
  ASSERT_EQ(panel->Items().size(), 3u);
  EXPECT_EQ(panel->Items()[0].UnitType, UnitType::Ballista);
  EXPECT_EQ(panel->SelectedUnitType(), UnitType::None);
  EXPECT_EQ(Text(panel, "UnitNameLabel"), Localize(L::UnitSelection_UnitRecruitment));
  // With nothing picked, the panel offers a disabled Confirm rather than Buy, and clicking it
  // tells the player to choose a unit with the same text as the label.
  EXPECT_FALSE(Shown(panel, "Buy"));
  EXPECT_TRUE(Shown(panel, "Confirm"));
  EXPECT_FALSE(Enabled(panel, "Confirm"));
  EXPECT_FALSE(Shown(panel, "UniqueLabel"));
  realm->Services.Messages.clear();
  ClickDisabled(panel, "Confirm");
  EXPECT_EQ(realm->Services.Messages, Strings{Localize(L::UnitSelection_UnitRecruitment)});
}

TEST_F(UnitPanelsTest, APremiumPickIsBoughtAndAFreePickConfirmed) {
  GridCell* barracks = realm->Cell(3, 3);
  barracks->CellType = C::Barracks;
  struct Case {
    const char* Item;
    int32_t Gold;
    bool BuyShown, BuyEnabled, ConfirmShown, ConfirmEnabled;
    const char* Price;
  };
  // The three cases are a free unit, a premium unit at 250 with 300 gold, and the same unit with
  // 100 gold. Buy and Confirm exclude each other: the cost decides which is shown, the gold only
  // whether Buy is enabled.
  const Case cases[] = {{"Unit0", 0, false, false, true, true, nullptr},
                        {"Unit3", 300, true, true, false, false, "250 <Gold>"},
                        {"Unit3", 100, true, false, false, false, "250 <Gold>"}};
  for (const Case& c : cases) {
    // The gold is set before the panel opens and the pick is made, so the buttons are worked out
    // from the case's amount.
    realm->State.SetPlayerResource(ResourceType::Gold, c.Gold);
    UnitSelectionPanel* panel = Recruit(barracks);
    ASSERT_NE(panel, nullptr);
    Click(panel, c.Item);
    const std::string note = std::string(c.Item) + " with " + std::to_string(c.Gold);
    EXPECT_EQ(Shown(panel, "Buy"), c.BuyShown) << note;
    if (c.BuyShown) {
      EXPECT_EQ(Enabled(panel, "Buy"), c.BuyEnabled) << note;
    }
    EXPECT_EQ(Shown(panel, "Confirm"), c.ConfirmShown) << note;
    if (c.ConfirmShown) {
      EXPECT_EQ(Enabled(panel, "Confirm"), c.ConfirmEnabled) << note;
    }
    if (c.Price) {
      EXPECT_EQ(Text(panel, "BuyValueLabel"), c.Price) << note;
    }
  }
  // Too little gold: the shortage is offered, nothing is collected.
  UnitSelectionPanel* panel = panels->GetPanelAs<UnitSelectionPanel>(T::UnitSelectionPanel);
  // This part relies on the loop's last case, which leaves Unit3 picked with 100 gold, 150 short
  // of its price. Adding or reordering cases changes what is tested here.
  realm->Services.Messages.clear();
  ClickDisabled(panel, "Buy");
  ShopShortcutsPopup* popup = realmUi->ShopShortcuts();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->IsVisible());
  // The popup is hidden again before the next clicks; the selection panel has stayed active
  // underneath all along.
  popup->Hide();
  EXPECT_EQ(panels->ActivePanelType(), T::UnitSelectionPanel);
  // A free pick confirmed closes the panel.
  Click(panel, "Unit1");
  Click(panel, "Confirm");
  Frames(3);
  EXPECT_NE(panels->ActivePanelType(), T::UnitSelectionPanel);
}

TEST_F(UnitPanelsTest, OnlyTheFirstItemDuringTheTutorialAndNoSecondUniqueUnit) {
  GridCell* barracks = realm->Cell(3, 3);
  barracks->CellType = C::Barracks;
  // Owning one unit of a unique type is enough to block a second one; no gold is involved in this
  // refusal.
  Own(1, UnitType::Macemen);
  UnitSelectionPanel* panel = Recruit(barracks);
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->Items().size(), 4u);
  const std::vector<bool> normal{true, true, true, false};  // Macemen are unique and owned
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(panel->Items()[i].Button->is_enabled(), normal[i]) << i;
  realm->Services.Messages.clear();
  ClickDisabled(panel, "Unit3");
  EXPECT_EQ(realm->Services.Messages, Strings{Localize(L::UnitSelection_Description_Unique)});

  StartTutorial();
  // The panel is still open from above: the next frame alone narrows the choice to the first item.
  Frames();
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(panel->Items()[i].Button->is_enabled(), i == 0) << i;
}

TEST_F(UnitPanelsTest, SelectionPicture) {
  GridCell* barracks = realm->Cell(3, 3);
  barracks->CellType = C::Barracks;
  // Enough for the 250 gold of the Macemen, so the picture has an enabled Buy button.
  realm->Stock(300, 0, 0, 0, 0);
  UnitSelectionPanel* panel = Recruit(barracks);
  ASSERT_NE(panel, nullptr);
  Click(panel, "Unit3");
  Frames(20, 0.1);
  if (ui().can_render()) framework_test::ExpectMatchesKeptPicture(ui().render(), "unit_selection_panel");
}

// ---- the requirements popup ------------------------------------------------------------------------

TEST_F(UnitPanelsTest, ArmySetupShowsTheRequirementsOfATypeNotRecruited) {
  // With only swordsmen in the army, every type in the table below counts as not recruited, and
  // clicking its row opens the popup.
  Own(1, UnitType::Swordsmen);
  ASSERT_TRUE(panels->TryShowSetupsPanelGroupPanel(::SetupsPanelGroupTabType::Army, nullptr));
  Frames(3);
  auto* army = panels->GetPanelAs<ArmySetupPanel>(T::ArmySetupPanel);
  ASSERT_NE(army, nullptr);
  engine::SceneObject* popup = Node(army, "UnitRequirementsPopup");
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->self_active());
  EXPECT_EQ(Node(army, "PREVIEW_SCENE"), nullptr) << "the placeholder goes at construction";

  struct Case {
    UnitType Type;
    bool Gold, Unique, Stats;
    bool PremiumPortrait;
  };
  // Gold and unique follow from the cost and flag in SetUp. The ballista hides its stats although
  // SetUp gives it the same values as the other types, so the type decides that section.
  const Case cases[] = {{UnitType::Macemen, true, true, true, true},
                        {UnitType::Spearmen, false, false, true, false},
                        {UnitType::Ballista, false, false, false, false}};
  for (const Case& c : cases) {
    const std::string name = std::string(engine::EnumNames<UnitType>::name(c.Type));
    const int32_t number = static_cast<int32_t>(c.Type);
    // Row names are "3", the type's number padded to two digits, a space and the type's name; a
    // type numbered 5 would start with "305 ". The padding must match or the row is not found.
    engine::SceneObject* row = Node(army, "3" + std::string(number < 10 ? "0" : "") + std::to_string(number) + " " + name);
    ASSERT_NE(row, nullptr) << name;
    row->get_component<UIButtonClick>()->Execute();
    Frames();
    EXPECT_TRUE(popup->self_active()) << name;
    EXPECT_TRUE(army->PopupActive()) << name;
    EXPECT_EQ(Text(army, "UnitRequirementsPopup/UnitName/NameLabel"),
              Localize(UnitTypeInfo::GetNameLocalizedStringID(c.Type))) << name;
    EXPECT_EQ(Shown(army, "UnitRequirementsPopup/GoldCostSection"), c.Gold) << name;
    EXPECT_EQ(Shown(army, "UnitRequirementsPopup/UniqueLabel"), c.Unique) << name;
    EXPECT_EQ(Shown(army, "UnitRequirementsPopup/Stats"), c.Stats) << name;
    auto* portrait = Node(army, "UnitRequirementsPopup/Unit/Portrait")->get_component<engine::ui::Sprite>();
    EXPECT_EQ(portrait->sprite_name, UnitTypeInfo::GetPortraitSpriteName(c.Type, c.PremiumPortrait).value_or(""))
        << name;
    // Confirm only closes the popup, so each case starts from a closed one.
    Click(army, "UnitRequirementsPopup/Confirm");
    EXPECT_FALSE(popup->self_active()) << name;
  }
}


TEST_F(UnitPanelsTest, TheRequirementsPopupStandsTheTrainingBuildingOnItsBackdropUntilItCloses) {
  // Declared before the popup opens and kept to the end of the test, as the expected building is
  // looked up through the same object's loader.
  StructureModels models(SeasonType::Summer);
  Own(1, UnitType::Swordsmen);
  ASSERT_TRUE(panels->TryShowSetupsPanelGroupPanel(::SetupsPanelGroupTabType::Army, nullptr));
  Frames(3);
  auto* army = panels->GetPanelAs<ArmySetupPanel>(T::ArmySetupPanel);
  ASSERT_NE(army, nullptr);
  engine::SceneObject* scene = Node(army, "UnitRequirementsPopup/BuildingScene");
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->transform().child_count(), 0);

  struct Case {
    UnitType Type;
    SeasonType Season;
    C Building;
  };
  const Case cases[] = {{UnitType::Macemen, SeasonType::Summer, C::Barracks},
                        {UnitType::Ballista, SeasonType::Summer, C::Workshop},
                        {UnitType::LightCavalry, SeasonType::Winter, C::Stables}};
  // Handles instead of plain pointers, since they read as null once their object is destroyed. In
  // the first pass they are still empty, so the two checks below start to matter from the second
  // case.
  engine::Handle<engine::SceneObject> lastBackdrop, lastBuilding;
  for (const Case& c : cases) {
    const std::string name = std::string(engine::EnumNames<UnitType>::name(c.Type));
    // The season has to be set before the click, because the scene is built when the popup opens.
    // The last case switches to winter and so expects another backdrop and building model.
    realm->State.Season = c.Season;
    const int32_t number = static_cast<int32_t>(c.Type);
    engine::SceneObject* row = Node(army, "3" + std::string(number < 10 ? "0" : "") + std::to_string(number) + " " + name);
    ASSERT_NE(row, nullptr) << name;
    row->get_component<UIButtonClick>()->Execute();
    Frames();
    // The previous scene went when this one came: one backdrop at a time.
    EXPECT_EQ(lastBackdrop.get(), nullptr) << name;
    EXPECT_EQ(lastBuilding.get(), nullptr) << name;
    ASSERT_EQ(scene->transform().child_count(), 1) << name;
    engine::SceneObject* backdrop = scene->transform().get_child(0)->scene_object();
    EXPECT_EQ(backdrop->name(), UIBuildingLayout::BackdropName(c.Building, 0, c.Season)) << name;
    EXPECT_TRUE(backdrop->active_in_tree()) << name;
    // Where the template's placeholder stood, at its size.
    EXPECT_NEAR(backdrop->transform().local_scale().x, 4.8f, 1e-4) << name;
    EXPECT_NEAR(backdrop->transform().local_position().y, -28.0f, 1e-4) << name;
    // The building of the first rank for the season, standing in the
    // backdrop's middle on the interface's layer.
    engine::Prefab* moldex = models.Loader().GetStructureModel(0, 0, c.Building, 0, c.Season, false);
    ASSERT_NE(moldex, nullptr) << name;
    // The building is looked up by the name of its model's root, directly under the backdrop, so
    // it goes away together with the backdrop.
    engine::Transform* building = backdrop->transform().find(moldex->root()->name());
    ASSERT_NE(building, nullptr) << name;
    EXPECT_EQ(building->local_position(), (engine::Vector3{0, 0, 0})) << name;
    EXPECT_EQ(building->local_scale(), (engine::Vector3{1, 1, 1})) << name;
    EXPECT_EQ(building->scene_object()->layer, UIManager::UIBaseLayer()) << name;
    Frames(2);
    // Over the popup's frame and slot, inside the popup.
    EXPECT_TRUE(DrawsInsideItsPanel(
        *backdrop, *Node(army, "UnitRequirementsPopup")->get_component<engine::ui::Panel>()))
        << name;
    // One kept picture stands for all cases, so only the first case is compared; another type
    // would show a different building.
    if (c.Type == UnitType::Macemen && ui().can_render())
      framework_test::ExpectMatchesKeptPicture(ui().render(), "unit_requirements_popup");
    // Remembered for the next pass. The popup is not closed between the cases, so the next row's
    // click itself has to replace this scene.
    lastBackdrop = engine::Handle<engine::SceneObject>(backdrop);
    lastBuilding = engine::Handle<engine::SceneObject>(building->scene_object());
  }
  // Closing destroys the scene.
  Click(army, "UnitRequirementsPopup/Confirm");
  EXPECT_EQ(lastBackdrop.get(), nullptr);
  EXPECT_EQ(lastBuilding.get(), nullptr);
  EXPECT_EQ(scene->transform().child_count(), 0);
}

}  // namespace
}  // namespace realm_ui_test
