// The blacksmith's panels over the realm interface: the crafting manager's
// texts and pictures, the menu, the workbench with its stage orders and
// quality bar, and the outcome panels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/CompositeFormat.h"
#include "base/TextReader.h"
#include "engine/ui/controls.h"
#include "realm/client/ClientCraftingManager.h"
#include "shell/Client.h"
#include "tests/support/test_crafting_manager.h"
#include "tests/ui_framework/golden_image.h"
#include "tests/ui_realm/realm_ui_fixture.h"
#include "tuning/MilitaryConfig.h"
#include "ui/realm/CraftingPanels.h"

namespace realm_ui_test {
namespace {

using VorudizovEdade::CraftingItem;
using Q = CraftingQualityType;
using CIT = CraftingItemType;
using L = LocalizedStringID;

// Unit types the tests craft for and fit: all with a contact weapon and
// armour but no shield; Swordsmen and Macemen cost gold, the rest none.
constexpr UnitType kSwordsmen = UnitType::Swordsmen;
constexpr UnitType kMacemen = UnitType::Macemen;

// Builds a new tuning on each call and hands ownership to the caller, so a test can alter its copy
// before installing it. It starts from the shared crafting tuning and replaces the unit, equipment
// and master tables.
std::unique_ptr<BattleSystemSetup> Tuning() {
  auto tuning = testing_realm::CraftingTuning();
  // The table is indexed by unit type with a single column; the loop fills each slot, so a lookup
  // by any type below Count finds a setup and not a null pointer.
  tuning->Units = Array2D<std::unique_ptr<BattleSystemSetup::UnitSetup>>(static_cast<int32_t>(UnitType::Count), 1);
  for (int32_t t = 0; t < static_cast<int32_t>(UnitType::Count); ++t) {
    auto u = std::make_unique<BattleSystemSetup::UnitSetup>();
    u->Type = static_cast<UnitType>(t);
    u->ContactWeapon = ContactWeaponType::ShortSword;
    u->Armour = ArmourType::Cloth;
    const auto type = static_cast<UnitType>(t);
    // The crafting menu lists a unit type by its gold price, so these two prices of 100 decide
    // that its units section starts with two entries.
    u->PurchaseCost = type == kSwordsmen || type == kMacemen ? 100 : 0;
    (*tuning->Units)(t, 0) = std::move(u);
  }
  std::vector<std::unique_ptr<BattleSystemSetup::EquipmentSetup>> equipment;
  // Entries 1 to 16 run through 1, 2, 3, 4 again and again: index 4 gives 3 % 4 + 1 = 4 and index
  // 5 gives 4 % 4 + 1 = 1. The 7 from index 17 on is the digit the menu test looks for in a
  // medal's description.
  for (int32_t i = 0; i < static_cast<int32_t>(EquipmentItemType::Count); ++i) {
    equipment.push_back(std::make_unique<BattleSystemSetup::EquipmentSetup>());
    // T0..T3 items 1..4; every medal 7.
    equipment.back()->Value = i == 0 ? 0 : i < 17 ? (i - 1) % 4 + 1 : 7;
    equipment.back()->Cost = 10;
  }
  tuning->Equipments = std::move(equipment);
  // The blacksmith's options ask for the masters' details when they show.
  std::vector<std::unique_ptr<BattleSystemSetup::MasterDetails>> masters;
  // One record for each named master type, with nothing but the type set.
  for (const auto& entry : engine::EnumNames<MasterType>::entries()) {
    masters.push_back(std::make_unique<BattleSystemSetup::MasterDetails>());
    masters.back()->MasterType = entry.value;
  }
  tuning->MasterTypeDetails = std::move(masters);
  return tuning;
}

// Shared setup for the tests below: one blacksmith on cell 5;5, which is why the expected orders
// carry "5;5", plus helpers that place items and units directly in the client state and read or
// click panel nodes by path.
class CraftingPanelsTest : public RealmUiTest {
 protected:
  // The base goes first because PrepareRealm works on the realm member inherited from it.
  void SetUp() override {
    RealmUiTest::SetUp();
    PrepareRealm();
  }
  void PrepareRealm() {
    smith = realm->Cell(5, 5);
    realm->Build(smith, C::Blacksmith);
    // The crafting manager is handed its settings separately from the tuning tables, so a test
    // that swaps the tuning has to repeat both steps in this order, as the unique-unit test does.
    realm->Services.TuningTables.SetBattleSystemSettings(Tuning());
    Crafting()->SetBattleSystemSettings(realm->State.BattleSystemSettings());
    // Stock to pay for the craft orders; the double-tap test asserts that the craft button is
    // enabled before it clicks.
    realm->State.AddResources(VorudizovEdade::ConstructionCost(500, 500, 500, 500, 500, 50, 0));
    // The outcome orders name the selected cell.
    realm->State.SetCurrentSelection(SelectionItem::CellSelection(*smith));
  }
  ClientCraftingManager* Crafting() { return realm->State.ClientCraftingManagerRecord(); }
  // Places an item at a chosen stage with chosen scores without sending any order. The reference
  // returned is the manager's own entry and not the local copy, so later edits to BonusLeft,
  // StageResults or HasSeenResult are what the panels read. Scores left out are zero.
  CraftingItem& Put(CIT type, int32_t index, int32_t stage, std::array<float, 5> scores = {}) {
    CraftingItem item(type, index);
    item.CurrentStageIndex = stage;
    item.StageResults = scores;
    Crafting()->RegisterCraftingItemInGame(smith, item);
    return Crafting()->ActiveCraftingItems.find(smith).value();
  }
  // Creates the army on first use and adds a unit to it. The reference is taken before the move
  // and stays valid afterwards, because moving a unique_ptr passes on ownership without moving the
  // unit; it ends when the test replaces MilitaryConfig.
  MilitaryConfigUnit& AddUnit(int32_t id, UnitType type) {
    if (!realm->State.MilitaryConfig) realm->State.MilitaryConfig = std::make_unique<MilitaryConfig>();
    auto unit = std::make_unique<MilitaryConfigUnit>();
    unit->ID(id);
    unit->Type(type);
    MilitaryConfigUnit& kept = *unit;
    realm->State.MilitaryConfig->AddUnitToAvailableUnits(std::move(unit));
    return kept;
  }
  // Looks a panel up in the cache without opening it. The result can be null, so tests put it
  // through Up() before they dereference it.
  template <class P>
  P* Panel(T type) {
    return panels->FindCachedPanelAs<P>(type);
  }
  // Opens the workbench for the item already on the cell, which the test must have placed first
  // with Put or SetCraftingItemToCell; the item arguments here are just None and 0. Pass true for
  // a choice that has not been ordered yet, false for a craft under way.
  CraftingItemPanel* OpenItemPanel(bool craftStart) {
    EXPECT_TRUE(panels->TryShowCraftingItemMenuPanel(smith, craftStart, CIT::None, 0, nullptr, nullptr));
    Frames(8);
    return Panel<CraftingItemPanel>(T::CraftingItemPanel);
  }
  // Inactive nodes are searched too, so a hidden node can still be found, inspected and clicked.
  engine::Transform* Node(GamePanel& panel, const std::string& path) {
    return TransformHelpers::FindIncludingInactive(panel.Transform(), path);
  }
  // When the label is not found the result is a marker holding the path, so a comparison with an
  // empty string fails and names the node instead of passing by accident.
  std::string Text(GamePanel& panel, const std::string& path) {
    engine::Transform* found = Node(panel, path);
    const auto* label = found ? found->scene_object()->get_component<engine::ui::Label>() : nullptr;
    return label ? label->text : "<no label " + path + ">";
  }
  // Reads the node's own active flag and not that of its parents. A path that finds nothing also
  // counts as not shown, so an expectation of false depends on the path being spelled right.
  bool Shown(GamePanel& panel, const std::string& path) {
    engine::Transform* found = Node(panel, path);
    return found && found->scene_object()->self_active();
  }
  bool Enabled(GamePanel& panel, const std::string& path) {
    engine::Transform* found = Node(panel, path);
    auto* button = found ? found->scene_object()->get_component<engine::ui::Button>() : nullptr;
    return button && button->is_enabled();
  }
  // Runs the click component directly instead of going through pointer input. A failed ASSERT_NE
  // leaves this helper but not the test that called it.
  void Click(GamePanel& panel, const std::string& path) {
    engine::Transform* found = Node(panel, path);
    ASSERT_NE(found, nullptr) << path;
    found->scene_object()->get_component<UIButtonClick>()->Execute();
  }
  static void Click(engine::SceneObject& button) { button.get_component<UIButtonClick>()->Execute(); }
  // rfind with position 0 matches at the start of a line and nowhere else, so "StartCraftStage;"
  // does not count "StartMasterCraftStage;". The counts cover all lines recorded so far, not those
  // since the last check.
  int Count(const std::string& prefix) const {
    return static_cast<int>(std::count_if(Lines().begin(), Lines().end(),
                                          [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
  }
  std::string AllLines() const {
    std::string all;
    for (const auto& line : Lines()) all += line + " | ";
    return all;
  }
  // Expected texts are looked up in the active language, so the tests hold no wording of their
  // own.
  static std::string Tr(L id) { return std::string(Client::Instance().LanguageManager().GetLocalizedString(id)); }

  // Borrowed from the realm and set in PrepareRealm.
  VorudizovEdade::GridCell* smith = nullptr;
};

// ---- the crafting manager's texts and pictures ----

TEST_F(CraftingPanelsTest, BonusTextsColourTheGradeAndTagTheStat) {
  const auto& language = Client::Instance().LanguageManager();
  // The realm's settings draw the Normal grade white.
  EXPECT_EQ(ClientCraftingManager::StartUIColor(ClientCraftingManager::GetCraftingQualityColor(Q::Normal)),
            "[FFFFFF]");
  // The form that takes the language closes the grade colour after the number and then adds the
  // stat tag. Troop equipment gets a plus sign, while the unit and amulet cases below do not.
  EXPECT_EQ(ClientCraftingManager::GetEquipmentBonusStringForQualityItem(CIT::Troopsequipments, 0, Q::Normal, 3,
                                                                         language),
            "[FFFFFF]+3[-] <Attack>[-]");
  // The form without the language opens the grade colour a second time after the tag, before the
  // last closing mark.
  EXPECT_EQ(ClientCraftingManager::GetEquipmentBonusStringForQuality(CIT::Troopsequipments, 0, Q::Normal, 3),
            "[FFFFFF]+3[-] <Attack>[FFFFFF][-]");
  EXPECT_EQ(ClientCraftingManager::GetEquipmentBonusStringForQualityItem(CIT::MilitaryUnit, 7, Q::Normal, 250,
                                                                         language),
            "[FFFFFF]250 " + Tr(L::ArmySetup_Header_EXP) + "[-][-]");
  // With no language to look up the experience header, this form leaves out the number as well,
  // and just the colour marks remain.
  EXPECT_EQ(ClientCraftingManager::GetEquipmentBonusStringForQuality(CIT::MilitaryUnit, 7, Q::Normal, 250),
            "[FFFFFF][-]");
  EXPECT_EQ(ClientCraftingManager::GetEquipmentBonusStringForQualityItem(CIT::BattleConsumable, 0, Q::Normal, 4,
                                                                         language),
            "[FFFFFF]4[-]");
  EXPECT_EQ(ClientCraftingManager::GetEquipmentBonusStringForQuality(CIT::Medals, 2, Q::Normal, 2), "[FFFFFF]2[-][-]");
  // Stat tags by item index; none outside the four items.
  const std::vector<std::string> tags{" <Attack>", " <Defence>", " <Defence>", " <Ranged>", ""};
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(ClientCraftingManager::GetWeaponString(i), tags[i]) << i;

  // A quality outside the four grades is magenta; channels are written as
  // truncated upper-case hex, alpha left out.
  EXPECT_EQ(ClientCraftingManager::GetCraftingQualityColor(static_cast<Q>(4)), engine::Color(1, 0, 1, 1));
  EXPECT_EQ(ClientCraftingManager::StartUIColor(ClientCraftingManager::GetCraftingQualityColor(static_cast<Q>(4))),
            "[FF00FF]");
  // Each channel is multiplied by 255 and cut, not rounded: 0.5 gives 127.5, so 7F; 0.1 gives
  // 25.5, so 19; 0.999 gives 254.7, so FE. The alpha of 0.2 leaves no trace.
  EXPECT_EQ(ClientCraftingManager::StartUIColor(engine::Color(0.5f, 0.1f, 0.999f, 0.2f)), "[7F19FE]");
}

TEST_F(CraftingPanelsTest, CraftedSpritesAndTitlesByGradeAndItem) {
  using E = EquipmentType;
  // The grade picks the metal in the name (Normal iron, Good steel, Perfect silver) and the
  // equipment type picks the object.
  EXPECT_EQ(ClientCraftingManager::GetEquipmentItemSpriteName(E::Shield, Q::Perfect), "RE_crafting_kiteshield_silver");
  EXPECT_EQ(ClientCraftingManager::GetEquipmentItemSpriteName(E::Weapon, Q::Normal), "RE_crafting_sword_iron");
  EXPECT_EQ(ClientCraftingManager::GetEquipmentItemSpriteName(E::Armour, Q::Good), "RE_crafting_breastplate_steel");
  EXPECT_EQ(ClientCraftingManager::GetEquipmentItemSpriteName(E::RangeWeapon, Q::Good), "RE_crafting_arrows_steel");
  // A failed craft, a medal and an unknown grade give no name at all rather than a default
  // picture, so callers have to handle the empty optional.
  EXPECT_EQ(ClientCraftingManager::GetEquipmentItemSpriteName(E::Weapon, Q::Failed), std::nullopt);
  EXPECT_EQ(ClientCraftingManager::GetEquipmentItemSpriteName(E::Medal, Q::Good), std::nullopt);
  EXPECT_EQ(ClientCraftingManager::GetEquipmentItemSpriteName(E::Weapon, static_cast<Q>(4)), std::nullopt);

  struct Row {
    CIT type;
    int32_t index;
    L crafted, quality;
  };
  // Troop equipment is told apart by its item index, so index 4, one past the last of the four,
  // gets None for both titles, just as the type None does.
  const Row rows[] = {
      {CIT::Troopsequipments, 0, L::Crafting_Title_WeaponCrafted, L::Crafting_WeaponQuality},
      {CIT::Troopsequipments, 1, L::Crafting_Title_ShieldCrafted, L::Crafting_ShieldQuality},
      {CIT::Troopsequipments, 2, L::Crafting_Title_ArmourCrafted, L::Crafting_ArmourQuality},
      {CIT::Troopsequipments, 3, L::Crafting_Title_RangedWeaponCrafted, L::Crafting_RangedWeaponQuality},
      {CIT::Troopsequipments, 4, L::None, L::None},
      {CIT::Medals, 3, L::Crafting_Title_MedalCrafted, L::Crafting_MedalQuantity},
      {CIT::MilitaryUnit, 12, L::Crafting_Title_UnitBannerCrafted, L::Crafting_UnitBannerQuality},
      {CIT::BattleConsumable, 0, L::Crafting_Title_AmuletCrafted, L::Crafting_AmuletQuality},
      {CIT::None, 0, L::None, L::None},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(ClientCraftingManager::GetCraftedHeaderTitle(row.type, row.index), row.crafted) << row.index;
    EXPECT_EQ(ClientCraftingManager::GetQualityTitle(row.type, row.index), row.quality) << row.index;
  }
}

// The bonus of a grade and the uses still left are separate numbers: GetCraftingQualityBonus goes
// on returning 33 while the displayed text takes BonusLeft, here 2.
TEST_F(CraftingPanelsTest, AFinishedMedalShowsItsUsesLeftNotItsQualityBonus) {
  CraftingItem& medal = Put(CIT::Medals, 3, 5, {10, 10, 10, 0, 0});  // Perfect: the craft record's 33
  medal.BonusLeft = 2;
  EXPECT_EQ(Crafting()->GetCraftingQualityBonus(medal), 33);
  // The colour still follows the grade, so a partly used medal keeps the Perfect colour.
  const std::string perfect = ClientCraftingManager::StartUIColor(ClientCraftingManager::GetCraftingQualityColor(Q::Perfect));
  EXPECT_EQ(Crafting()->GetBonusStringForQuality(medal), perfect + "2[-][-]");
  // Troop equipment shows the tuning's value of the crafted item (T3 weapon: 4).
  Put(CIT::Troopsequipments, 0, 5, {10, 10, 10, 0, 0});
  // The item is fetched again by cell because the second Put registered a weapon on the cell where
  // the medal was.
  EXPECT_EQ(Crafting()->GetBonusStringForQuality(*Crafting()->GetCraftingItem(smith)),
            perfect + "+4[-] <Attack>" + perfect + "[-]");
}

// ---- the crafting menu ----

TEST_F(CraftingPanelsTest, TheMenuListsWhatCanBeCraftedAndStartsTheChosenItemLocally) {
  // The test's blacksmith stands outside any town: selected, its options
  // would close its crafting menu.
  realm->State.ClearSelection();
  ASSERT_TRUE(panels->TryShowCraftingMenuPanel(smith));
  Frames(3);
  auto* menu = Panel<CraftingMenuPanel>(T::CraftingMenuPanel);
  ASSERT_TRUE(Up(menu)) << (menu ? static_cast<int>(menu->State()) : -1) << " active "
                        << static_cast<int>(panels->ActivePanelType());
  // Collects the entry names in list order, so the comparison below checks the order as well as
  // the content.
  const auto names = [&](CIT type) {
    std::vector<std::string> out;
    for (const auto& item : menu->Section(type)->Items) out.push_back(item.Transform->name());
    return out;
  };
  // Each name is the two-digit item index followed by the localized title.
  EXPECT_EQ(names(CIT::Troopsequipments),
            (Strings{"00 " + Tr(L::Crafting_ChooseItem_Weapon), "01 " + Tr(L::Crafting_ChooseItem_Shield),
                     "02 " + Tr(L::Crafting_ChooseItem_Armour), "03 " + Tr(L::Crafting_ChooseItem_RangedWeapon)}));
  EXPECT_EQ(names(CIT::Medals).size(), 4u);
  EXPECT_EQ(names(CIT::BattleConsumable).size(), 1u);
  // Only the unit types with a gold price are craftable.
  ASSERT_EQ(menu->Section(CIT::MilitaryUnit)->Items.size(), 2u);
  EXPECT_EQ(menu->Section(CIT::MilitaryUnit)->Items[0].ItemIndex, static_cast<int32_t>(kSwordsmen));

  // A unit type another blacksmith crafts has no entry; with none left the
  // units section shows no header.
  VorudizovEdade::GridCell* other = realm->Cell(9, 9);
  realm->Build(other, C::Blacksmith);
  Crafting()->SetCraftingItemToCell(other, CIT::MilitaryUnit, static_cast<int32_t>(kSwordsmen));
  // The test calls Setup after each change to the manager, because that is what rebuilds the list;
  // here it drops from two unit types to one.
  menu->Setup(smith);
  ASSERT_EQ(menu->Section(CIT::MilitaryUnit)->Items.size(), 1u);
  EXPECT_EQ(menu->Section(CIT::MilitaryUnit)->Items[0].ItemIndex, static_cast<int32_t>(kMacemen));
  EXPECT_TRUE(Shown(*menu, "4Units"));
  VorudizovEdade::GridCell* third = realm->Cell(11, 11);
  realm->Build(third, C::Blacksmith);
  Crafting()->SetCraftingItemToCell(third, CIT::MilitaryUnit, static_cast<int32_t>(kMacemen));
  menu->Setup(smith);
  EXPECT_TRUE(menu->Section(CIT::MilitaryUnit)->Items.empty());
  EXPECT_FALSE(Shown(*menu, "4Units"));
  EXPECT_FALSE(Shown(*menu, "5UnitsOptions"));
  // Both unit types become craftable again. Without this the units section would still be empty at
  // the next Setup, and its hidden options would say nothing about whether a closed section stays
  // closed.
  Crafting()->ClearCraftingItemFromCell(other);
  Crafting()->ClearCraftingItemFromCell(third);

  // A medal's description takes the medal's value from the tuning; the
  // background clears the choice.
  Click(*menu->Section(CIT::Medals)->Items[3].Transform);
  ASSERT_NE(menu->SelectedItem(), nullptr);
  EXPECT_EQ(Text(*menu, "SelectionTitleLabel"), Tr(L::UnitCustomise_Equipment_StGeorgeMedal));
  EXPECT_NE(Text(*menu, "SelectionDescriptionLabel").find("7"), std::string::npos)
      << Text(*menu, "SelectionDescriptionLabel");
  EXPECT_TRUE(Shown(*menu, "SelectionNameBackground"));
  // The labels and the background are checked straight after the click, the Start button after a
  // frame has run. The same order is kept when the choice is cleared.
  Frames();
  EXPECT_TRUE(Shown(*menu, "Start"));
  // The node named like the panel itself is the background that takes the tap.
  Click(*menu, "CraftingMenuPanel");
  EXPECT_EQ(menu->SelectedItem(), nullptr);
  EXPECT_EQ(Text(*menu, "SelectionTitleLabel"), "");
  EXPECT_EQ(Text(*menu, "SelectionDescriptionLabel"), "");
  EXPECT_FALSE(Shown(*menu, "SelectionNameBackground"));
  Frames();
  EXPECT_FALSE(Shown(*menu, "Start"));

  // A closed section stays closed when the menu opens again.
  Click(*menu, "4Units");
  EXPECT_FALSE(menu->IsSectionOpen(CIT::MilitaryUnit));
  menu->Setup(smith);
  // Setup has just rebuilt the entries, so the open or closed state is kept apart from them. The
  // equipment section, never tapped, still shows its options.
  EXPECT_FALSE(menu->IsSectionOpen(CIT::MilitaryUnit));
  EXPECT_FALSE(Shown(*menu, "5UnitsOptions"));
  EXPECT_TRUE(Shown(*menu, "1EquipmentOptions"));

  // Start chooses the shield on the cell without an order and opens the
  // workbench to start it.
  Click(*menu->Section(CIT::Troopsequipments)->Items[1].Transform);
  Frames();
  // The number of lines before the click is the baseline: an equal number afterwards proves that
  // Start sent nothing. The choice is first sent along with the first stage order, as the
  // double-tap test shows.
  const size_t sent = Lines().size();
  Click(*menu, "Start");
  Frames(8);
  EXPECT_EQ(Lines().size(), sent) << AllLines();
  const CraftingItem* chosen = Crafting()->GetCraftingItem(smith);
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->Type, CIT::Troopsequipments);
  EXPECT_EQ(chosen->ItemIndex, 1);
  auto* bench = Panel<CraftingItemPanel>(T::CraftingItemPanel);
  ASSERT_TRUE(Up(bench));
  // The workbench is open in its starting mode, in which the choice exists on the client alone.
  EXPECT_TRUE(bench->IsStartingCraft());
  EXPECT_EQ(panels->ActivePanelType(), T::CraftingItemPanel);
}

// A unique unit type the army holds already is listed grey: tapping it says
// why and selects nothing, so Start cannot craft a second one. The same type
// without the unique mark, or a unique type the army lacks, is chosen freely.
TEST_F(CraftingPanelsTest, AUniqueUnitTheArmyHoldsIsGreyAndCannotBeChosen) {
  realm->State.ClearSelection();
  struct Case {
    const char* what;
    bool unique, owned, refused;
  };
  const Case cases[] = {
      {"unique and in the army", true, true, true},
      {"unique, not in the army", true, false, false},
      {"in the army, not unique", false, true, false},
  };
  // The three cases share one fixture, so each pass installs its own tuning, army and message
  // list; otherwise the unit or the message of the first case would leak into the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto tuning = Tuning();
    (*tuning->Units)(static_cast<int32_t>(kMacemen), 0)->Unique = c.unique;
    realm->Services.TuningTables.SetBattleSystemSettings(std::move(tuning));
    Crafting()->SetBattleSystemSettings(realm->State.BattleSystemSettings());
    // A new army drops the units of the previous pass, and AddUnit then adds to this one instead
    // of creating another.
    realm->State.MilitaryConfig = std::make_unique<MilitaryConfig>();
    if (c.owned) AddUnit(1, kMacemen);
    realm->Services.Messages.clear();

    ASSERT_TRUE(panels->TryShowCraftingMenuPanel(smith));
    Frames(3);
    auto* menu = Panel<CraftingMenuPanel>(T::CraftingMenuPanel);
    ASSERT_TRUE(Up(menu));
    const auto& units = menu->Section(CIT::MilitaryUnit)->Items;
    // The entry is found by item index and not by position, so the test does not depend on where
    // the list puts it.
    const auto macemen = std::find_if(units.begin(), units.end(), [](const auto& item) {
      return item.ItemIndex == static_cast<int32_t>(kMacemen);
    });
    ASSERT_NE(macemen, units.end()) << "a unique unit the army holds is still listed";
    ASSERT_NE(macemen->Icon.get(), nullptr);
    // Both sides are booleans, so this checks two ways: a refused entry must not be white and a
    // permitted one must be.
    EXPECT_EQ(macemen->Icon->color == engine::Color::white(), !c.refused);

    Click(*macemen->Transform);
    Frames();
    if (c.refused) {
      EXPECT_EQ(menu->SelectedItem(), nullptr);
      EXPECT_FALSE(Shown(*menu, "Start"));
      // The whole list is compared, so the tap must give exactly one message.
      EXPECT_EQ(realm->Services.Messages, Strings{Tr(L::UnitSelection_Description_Unique)});
    } else {
      ASSERT_NE(menu->SelectedItem(), nullptr);
      EXPECT_EQ(menu->SelectedItem()->ItemIndex, static_cast<int32_t>(kMacemen));
      EXPECT_TRUE(menu->CanCraftSelectedItem());
      EXPECT_TRUE(Enabled(*menu, "Start"));
      EXPECT_TRUE(realm->Services.Messages.empty());
    }
    // The panel is closed so that the next pass opens it again and builds its list from the new
    // tuning and army.
    panels->HideCurrentPanel(false);
    Frames(3);
  }
}

// ---- the crafting item panel ----

TEST_F(CraftingPanelsTest, AStateReadWhileACraftStartsKeepsTheLocalItems) {
  Crafting()->SetCraftingItemToCell(smith, CIT::Medals, 2);
  CraftingItemPanel* bench = OpenItemPanel(true);
  ASSERT_TRUE(Up(bench));
  EXPECT_TRUE(panels->IsCraftingItemPanelStartingCraft());
  StringTextReader empty("0 ");
  // The choice has not been sent yet, so a state read now cannot contain it. If the read replaced
  // the map in starting mode, the medal would vanish from under the open panel.
  Crafting()->DeserializeCraftingManager(&realm->State, empty);
  ASSERT_NE(Crafting()->GetCraftingItem(smith), nullptr);
  EXPECT_EQ(Crafting()->GetCraftingItem(smith)->Type, CIT::Medals);

  // Once ordered, the panel no longer starts a craft: the read replaces the map.
  bench->OnCraftClicked(*Node(*bench, "CraftButton")->scene_object());
  EXPECT_FALSE(panels->IsCraftingItemPanelStartingCraft());
  // The first reader has already been read from, so the same text gets a new one.
  StringTextReader again("0 ");
  Crafting()->DeserializeCraftingManager(&realm->State, again);
  // The same text that left the medal alone above now empties the map, because the panel has left
  // its starting mode.
  EXPECT_EQ(Crafting()->GetCraftingItem(smith), nullptr);
}

TEST_F(CraftingPanelsTest, ADoubleCraftTapSendsTheChoiceAndTheStageOnce) {
  Crafting()->SetCraftingItemToCell(smith, CIT::Troopsequipments, 0);
  CraftingItemPanel* bench = OpenItemPanel(true);
  ASSERT_TRUE(Up(bench));
  ASSERT_TRUE(Enabled(*bench, "CraftButton")) << Text(*bench, "CraftButtonValueLabel");
  // Back and Destroy take turns: before the first order the player can still go back to the menu,
  // and once a stage has been confirmed the item can only be destroyed.
  EXPECT_TRUE(Shown(*bench, "Back"));
  EXPECT_FALSE(Shown(*bench, "DestroyButton"));
  EXPECT_EQ(Text(*bench, "StageLabel"),
            StringFormat(Tr(L::Crafting_CraftingStage), 0, 5));
  Click(*bench, "CraftButton");
  // The second tap and the master tap both arrive before any answer to the first order, so the
  // panel has to swallow them itself.
  Click(*bench, "CraftButton");
  Click(*bench, "MasterCraftButton");
  // The first order sends two lines, the choice (cell, type, index) and the stage; each may appear
  // once, or the server would get a second craft.
  EXPECT_EQ(Count("SetCraftingItemToCell;5;5;Troopsequipments;0"), 1) << AllLines();
  EXPECT_EQ(Count("StartCraftStage;"), 1) << AllLines();
  EXPECT_EQ(Count("StartMasterCraftStage;"), 0) << AllLines();
  EXPECT_FALSE(Enabled(*bench, "CraftButton"));

  // The server's answer (its state) lets the next stage be ordered; the
  // choice is not sent again.
  Crafting()->ActiveCraftingItems.find(smith).value().CurrentStageIndex = 1;
  // The item was moved to stage 1 by hand; this call tells the panel that a new state has been
  // read, which is what unlocks its buttons.
  bench->PostRealmDeserialization(1);
  EXPECT_TRUE(Enabled(*bench, "CraftButton"));
  EXPECT_FALSE(Shown(*bench, "Back"));
  EXPECT_TRUE(Shown(*bench, "DestroyButton"));
  Click(*bench, "MasterCraftButton");
  // The count covers the whole test, so 1 here means that the second order did not repeat the
  // choice.
  EXPECT_EQ(Count("SetCraftingItemToCell;"), 1) << AllLines();
  EXPECT_EQ(Count("StartMasterCraftStage;5;5;Troopsequipments;0"), 1) << AllLines();
}

TEST_F(CraftingPanelsTest, ClosingAnUnorderedChoiceClearsItAndConfirmDestroysIt) {
  Crafting()->SetCraftingItemToCell(smith, CIT::BattleConsumable, 0);
  CraftingItemPanel* bench = OpenItemPanel(true);
  ASSERT_TRUE(Up(bench));
  // Confirm both clears the choice and sends the destroy order, and the local entry is gone at
  // once without waiting for an answer.
  Click(*bench, "Confirm");
  EXPECT_EQ(Count("ClearCraftingItemFromCell;5;5"), 1) << AllLines();
  EXPECT_EQ(Count("CraftingDestroy;5;5"), 1) << AllLines();
  EXPECT_EQ(Crafting()->GetCraftingItem(smith), nullptr);
}

TEST_F(CraftingPanelsTest, FinishedStagesFillTheQualityBarAgainstTheScale) {
  Put(CIT::Troopsequipments, 0, 3, {8, 15, 25, 0, 0});
  CraftingItemPanel* bench = OpenItemPanel(false);
  ASSERT_TRUE(Up(bench));
  auto* frame = Node(*bench, "QualityFrame")->scene_object()->get_component<engine::ui::Widget>();
  // Asserted first because the expected widths and offsets below are worked out for a frame of
  // 300.
  ASSERT_EQ(frame->width(), 300);
  struct Segment {
    int width;
    float x;
    const char* sprite;
  };
  // 300 units for 150 points make 2 units a point: scores 8, 15 and 25 give widths 16, 30 and 50.
  // Each segment starts where the one before ends, at 0, 16 and 16 + 30 = 46. The sprite follows
  // the score of the stage, not the running total.
  const Segment expected[] = {{16, 0, "RE_crafting_bar_segment_min"},
                              {30, 16, "RE_crafting_bar_segment_normal"},
                              {50, 46, "RE_crafting_bar_segment_max"}};
  for (int j = 0; j < 3; ++j) {
    engine::Transform* node = Node(*bench, "QualityBar" + std::to_string(j));
    ASSERT_TRUE(node && node->scene_object()->self_active()) << j;
    auto* sprite = node->scene_object()->get_component<engine::ui::Sprite>();
    EXPECT_EQ(sprite->width(), expected[j].width) << j;
    EXPECT_EQ(node->local_position().x, expected[j].x) << j;
    EXPECT_EQ(sprite->sprite_name, expected[j].sprite) << j;
  }
  // Three stages are finished, so the fourth has no segment.
  EXPECT_FALSE(Shown(*bench, "QualityBar3"));
  // Boundaries 10, 20, 30 of the 150-point scale on 300 units.
  EXPECT_EQ(Node(*bench, "QualityDivider0")->local_position().x, 20.0f);
  // The third boundary, 30 points, lies at 30 * 2 = 60.
  EXPECT_EQ(Node(*bench, "QualityDivider2")->local_position().x, 60.0f);
  // With stage index 3 the label shows the fourth stage as the one being worked on. In starting
  // mode it shows 0 instead, as the double-tap test expects.
  EXPECT_EQ(Text(*bench, "StageLabel"), StringFormat(Tr(L::Crafting_CraftingStage), 4, 5));
  // A stage that scored nothing shows no segment.
  Crafting()->ActiveCraftingItems.find(smith).value().StageResults[1] = 0;
  // The bar follows the live item as frames run; no Setup is needed after the score has changed.
  Frames();
  EXPECT_FALSE(Shown(*bench, "QualityBar1"));
  // The empty second stage takes no room, so the third segment moves up to the end of the first, 8
  // * 2 = 16.
  EXPECT_EQ(Node(*bench, "QualityBar2")->local_position().x, 16.0f);
  // Pictures are compared only where a renderer exists; the numeric checks above hold without one.
  if (ui().can_render()) framework_test::ExpectMatchesKeptPicture(ui().render(), "crafting_item_stage_4");
}

// Every tag of the bench's grade and material texts, and of the result rows'
// stats and ranks, is drawn as an inline picture: no label keeps a raw "<...>".
TEST_F(CraftingPanelsTest, BonusStatAndRankTagsDrawAsPicturesNotText) {
  // The labels under a panel whose text holds a tag, laid out.
  const auto tagged = [](GamePanel& panel) {
    // Walks the tree with its own stack instead of recursion, so the labels do not come out in
    // tree order and the checks below look them up by name or text.
    std::vector<engine::ui::Label*> found;
    std::vector<engine::Transform*> open{panel.Transform()};
    while (!open.empty()) {
      engine::Transform* node = open.back();
      open.pop_back();
      for (int i = 0; i < node->child_count(); ++i) open.push_back(node->get_child(i));
      auto* label = node->scene_object()->get_component<engine::ui::Label>();
      // Labels under a hidden parent are skipped, because active_in_tree looks beyond the node's
      // own flag.
      if (label && node->scene_object()->active_in_tree() && label->text.find('<') != std::string::npos)
        found.push_back(label);
    }
    return found;
  };
  const auto expectDrawn = [](engine::ui::Label& label) {
    SCOPED_TRACE(label.scene_object()->name() + ": " + label.text);
    // The text is processed first so that lines() reflects the current string.
    label.process_text();
    for (const std::u32string& line : label.lines()) EXPECT_EQ(line.find(U'<'), std::u32string::npos);
    size_t symbols = 0;
    for (const auto& item : engine::ui::parse_text(label.text, label.font.get(), label.supports_markup, true,
                                                   label.localised))
      symbols += item.kind == engine::ui::TextItem::Kind::symbol;
    // The absence of '<' alone would also hold if the tag were simply dropped; at least one symbol
    // shows that it became a picture.
    EXPECT_GE(symbols, 1u);
  };

  // Weapon, shield, armour and ranged weapon: attack, defence and ranged tags;
  // the material's tag on every bench.
  for (int32_t index = 0; index < 4; ++index) {
    SCOPED_TRACE(index);
    Put(CIT::Troopsequipments, index, 0);
    CraftingItemPanel* bench = OpenItemPanel(false);
    ASSERT_TRUE(Up(bench));
    const auto labels = tagged(*bench);
    std::vector<std::string> names;
    for (engine::ui::Label* label : labels) names.push_back(label->scene_object()->name());
    // These names must be among the labels found. Without this check an empty list would pass the
    // loop below with nothing tested.
    for (const char* name : {"QualityName1", "QualityName2", "QualityName3", "CraftingMaterialValueLabel"})
      EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    for (engine::ui::Label* label : labels) expectDrawn(*label);
    panels->HideCurrentPanel(false);
    Frames(2);
  }

  // A crafted weapon's result rows: a unit's stats and its rank stars, some
  // not reached yet.
  AddUnit(1, kSwordsmen);
  // HasSeenResult is set by hand so that TryShowPostCraftingPanel leads to the rows of units,
  // which is the panel under test.
  Put(CIT::Troopsequipments, 0, 5, {10, 10, 10, 0, 0}).HasSeenResult = true;
  realm->State.TryShowPostCraftingPanel(*smith);
  Frames(3);
  auto* result = Panel<EquipmentCraftingResultPanel>(T::EquipmentCraftingResultPanel);
  ASSERT_TRUE(Up(result));
  ASSERT_EQ(result->Rows().size(), 1u);
  const auto labels = tagged(*result);
  std::vector<std::string> texts;
  for (engine::ui::Label* label : labels) texts.push_back(label->text);
  const auto holds = [&](const std::string& tag) {
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(tag) != std::string::npos; });
  };
  for (const char* tag : {"<Attack>", "<Defence>", "<Charge>", "<Star>"}) EXPECT_TRUE(holds(tag)) << tag;
  for (engine::ui::Label* label : labels) expectDrawn(*label);
  // Every tag these texts use, the star of a rank not reached among them, is
  // one picture in the labels' font.
  ASSERT_FALSE(labels.empty());
  for (const char* tag : {"<Attack>", "<Defence>", "<Ranged>", "<Charge>", "<Craft>", "<Star>", "<StarDisabled>"}) {
    // The tag stands between two plain characters, so a known tag gives exactly three items with
    // the picture in the middle. An unknown one would be read as single characters and give more.
    const auto items = engine::ui::parse_text(std::string("5") + tag + "!", labels[0]->font.get(), true, true);
    ASSERT_EQ(items.size(), 3u) << tag;
    EXPECT_EQ(items[1].kind, engine::ui::TextItem::Kind::symbol) << tag;
  }
}

// ---- the outcome panels ----

TEST_F(CraftingPanelsTest, APerfectMedalWithThreeUsesFitsThreeUnitsAndTheFourthReplacesTheThird) {
  for (int32_t id = 1; id <= 4; ++id) AddUnit(id, kSwordsmen);
  AddUnit(9, UnitType::Trebuchet);  // artillery: never listed
  AddUnit(5, kMacemen).SetMedalEquippedState(1, true);  // already carries St George's medal
  CraftingItem& medal = Put(CIT::Medals, 3, 5, {10, 10, 10, 0, 0});
  // Three uses left set the limit on selected units that the clicks below run into.
  medal.BonusLeft = 3;
  medal.HasSeenResult = true;
  realm->State.TryShowPostCraftingPanel(*smith);
  Frames(8);
  auto* result = Panel<EquipmentCraftingResultPanel>(T::EquipmentCraftingResultPanel);
  ASSERT_TRUE(Up(result));
  // Opening the panel reports the reward as seen and marks the local item too; eight frames later
  // the order has still gone out just once.
  EXPECT_EQ(Count("CraftingSeenReward;5;5"), 1) << AllLines();
  EXPECT_TRUE(medal.HasSeenReward);
  EXPECT_TRUE(result->MultipleSelectionsAllowed());
  const auto rows = result->Rows();
  ASSERT_GE(rows.size(), 4u);
  for (engine::SceneObject* row : rows) EXPECT_EQ(row->name().find("Trebuchet"), std::string::npos);
  EXPECT_FALSE(Shown(*result, "NoValidUnitsLabel"));
  Frames();
  EXPECT_TRUE(Shown(*result, "Equip"));
  // With nothing selected the Equip button is visible but disabled.
  EXPECT_FALSE(Enabled(*result, "Equip"));
  // Rows 0, 1 and 2 use up the three selections; the click on row 3 then takes the place of the
  // latest one, row 2, which leaves 0, 1, 3.
  for (int i = 0; i < 4; ++i) Click(*rows[i]);
  EXPECT_EQ(result->SelectedRows(), (std::vector<engine::SceneObject*>{rows[0], rows[1], rows[3]}));
  Click(*rows[1]);  // a selected row is unselected
  EXPECT_EQ(result->SelectedRows(), (std::vector<engine::SceneObject*>{rows[0], rows[3]}));
  // Row 2 joins at the end, so the selection is now 0, 3, 2.
  Click(*rows[2]);
  Frames();
  EXPECT_TRUE(Enabled(*result, "Equip"));
  if (ui().can_render()) framework_test::ExpectMatchesKeptPicture(ui().render(), "crafting_medal_result");
  Click(*result, "Equip");
  // The order ends with the unit ids 1, 4, 3, which belong to rows 0, 3, 2: units are sent in the
  // order they were selected, not in list order.
  EXPECT_EQ(Count("EquipCraftedItem;5;5;3;1;4;3"), 1) << AllLines();
}

TEST_F(CraftingPanelsTest, CraftedEquipmentIsOfferedOnlyToUnitsItWouldImprove) {
  AddUnit(1, kSwordsmen);
  // This unit already carries a T2 weapon. A Good one is its equal and not an improvement, so the
  // first list leaves the unit out.
  AddUnit(2, kSwordsmen).EquipItemInSlot(0, EquipmentItemType::T2SuperiorWeapon);
  // A Good weapon (T2): only the first; a Perfect one (T3): both.
  CraftingItem& weapon = Put(CIT::Troopsequipments, 0, 5, {10, 10, 0, 0, 0});
  weapon.HasSeenResult = true;
  realm->State.TryShowPostCraftingPanel(*smith);
  Frames(3);
  auto* result = Panel<EquipmentCraftingResultPanel>(T::EquipmentCraftingResultPanel);
  ASSERT_TRUE(Up(result));
  EXPECT_FALSE(result->MultipleSelectionsAllowed());
  ASSERT_EQ(result->Rows().size(), 1u);
  EXPECT_EQ(result->Rows()[0]->name(), "000 Swordsmen");
  // Raising the total from 20 to 30 turns the same weapon from Good to Perfect. The edit goes to
  // the live entry, and Setup then builds the rows anew.
  weapon.StageResults = {10, 10, 10, 0, 0};
  result->Setup(smith);
  EXPECT_EQ(result->Rows().size(), 2u);
  // No unit has a shield tab: a crafted shield finds nobody, Equip hides.
  Put(CIT::Troopsequipments, 1, 5, {10, 10, 10, 0, 0}).HasSeenResult = true;
  result->Setup(smith);
  Frames();
  EXPECT_TRUE(result->Rows().empty());
  EXPECT_TRUE(Shown(*result, "NoValidUnitsLabel"));
  EXPECT_FALSE(Shown(*result, "Equip"));
  // Selling stays possible when no unit can use the item.
  EXPECT_TRUE(Shown(*result, "Sell"));
}

TEST_F(CraftingPanelsTest, TheSellPanelPricesByGradeAndCancelReturnsToTheResult) {
  AddUnit(1, kSwordsmen);
  // 10 + 10 = 20 reaches the second boundary but not the third, hence Good.
  Put(CIT::Troopsequipments, 0, 5, {10, 10, 0, 0, 0}).HasSeenResult = true;  // Good
  realm->State.TryShowPostCraftingPanel(*smith);
  Frames(3);
  auto* result = Panel<EquipmentCraftingResultPanel>(T::EquipmentCraftingResultPanel);
  ASSERT_TRUE(Up(result));
  Click(*result, "Sell");
  Frames(8);
  auto* sell = Panel<SellCraftingItemPanel>(T::SellCraftingItemPanel);
  ASSERT_TRUE(Up(sell));
  EXPECT_EQ(sell->SellPrice(), 80);  // selling gold 40, twice for Good
  EXPECT_EQ(Text(*sell, "Value"), "80 <Gold>");
  if (ui().can_render()) framework_test::ExpectMatchesKeptPicture(ui().render(), "crafting_sell");
  Click(*sell, "Cancel");
  Frames(8);
  EXPECT_EQ(panels->ActivePanelType(), T::EquipmentCraftingResultPanel);
  EXPECT_TRUE(Up(result));
  EXPECT_EQ(result->Rows().size(), 1u);
  // Opening the sell panel and cancelling must leave the item unsold, so no order may have been
  // sent up to here.
  EXPECT_EQ(Count("SellCraftedItem"), 0) << AllLines();

  // A medal is priced by its uses left; a count the price rule does not
  // know shows no price instead of failing.
  CraftingItem& medal = Put(CIT::Medals, 0, 5, {10, 10, 10, 0, 0});
  medal.HasSeenResult = true;
  medal.HasSeenReward = true;
  // A medal brings 40 for each use left: 1 gives 40 and 3 give 120. The counts 0 and 4 lie outside
  // the rule and give no price.
  const std::pair<int32_t, std::optional<int32_t>> uses[] = {{1, 40}, {3, 120}, {0, std::nullopt}, {4, std::nullopt}};
  for (const auto& [left, price] : uses) {
    medal.BonusLeft = left;
    // Setup is called in each pass so that the panel prices the changed count.
    sell->Setup(smith);
    EXPECT_EQ(sell->SellPrice(), price) << left;
    EXPECT_EQ(Text(*sell, "Value"), price ? std::to_string(*price) + " <Gold>" : "") << left;
  }
  // The result panel is the active one since Cancel; the sell panel is reached through the cached
  // pointer and its click handler is run directly.
  Click(*sell, "Confirm");
  EXPECT_EQ(Count("SellCraftedItem;5;5"), 1) << AllLines();
}

TEST_F(CraftingPanelsTest, ScrapIsDestroyedAndACraftedUnitCollected) {
  // The total is 1 + 1 + 1 = 3, under the boundary of 10. HasSeenResult is left alone here, and
  // the failure panel comes up.
  Put(CIT::Troopsequipments, 2, 5, {1, 1, 1, 0, 0});  // below the first boundary: scrap
  realm->State.TryShowPostCraftingPanel(*smith);
  Frames(3);
  auto* failed = Panel<CraftingFailedPanel>(T::CraftingFailedPanel);
  ASSERT_TRUE(Up(failed));
  EXPECT_EQ(Text(*failed, "CraftingType"), Tr(L::Crafting_ChooseItem_Armour));
  Click(*failed, "Confirm");
  EXPECT_EQ(Count("CraftingDestroy;5;5"), 1) << AllLines();

  // This replaces the scrap on the same cell, since the destroy order has only been sent and
  // nothing answers it here. The scores total 20, so the unit is Good.
  CraftingItem& unit = Put(CIT::MilitaryUnit, static_cast<int32_t>(kMacemen), 5, {10, 10, 0, 0, 0});
  unit.HasSeenResult = true;
  Frames(8);
  realm->State.TryShowPostCraftingPanel(*smith);
  Frames(8);
  auto* result = Panel<CraftingResultPanel>(T::CraftingResultPanel);
  ASSERT_TRUE(Up(result));
  EXPECT_EQ(Text(*result, "InfoText"), Tr(L::Crafting_Crafted_Macemen));
  // One panel serves units and amulets: the portrait belongs to the unit and the bracelet picture
  // has to stay hidden for it.
  EXPECT_TRUE(Shown(*result, "UnitPortrait"));
  EXPECT_FALSE(Shown(*result, "BraceletIcon"));
  // The expected text has the Good colour, the number without a plus sign, and the experience
  // header.
  EXPECT_EQ(Text(*result, "BonusAmount"),
            ClientCraftingManager::StartUIColor(ClientCraftingManager::GetCraftingQualityColor(Q::Good)) + "22 " +
                Tr(L::ArmySetup_Header_EXP) + "[-][-]");
  Click(*result, "Confirm");
  EXPECT_EQ(Count("PickupCraftedUnit;5;5"), 1) << AllLines();
}

// Compares the drawn menu with a kept picture, and is skipped as a whole without a renderer
// because it has little else to check.
TEST_F(CraftingPanelsTest, PictureOfTheCraftingMenu) {
  if (!ui().can_render()) GTEST_SKIP() << "no renderer";
  realm->State.ClearSelection();
  ASSERT_TRUE(panels->TryShowCraftingMenuPanel(smith));
  // The picture needs a settled panel, so more frames run here than in the other tests, and two
  // more after the click so that the chosen medal is drawn.
  Frames(12);
  auto* menu = Panel<CraftingMenuPanel>(T::CraftingMenuPanel);
  ASSERT_TRUE(Up(menu));
  Click(*menu->Section(CIT::Medals)->Items[1].Transform);
  Frames(2);
  framework_test::ExpectMatchesKeptPicture(ui().render(), "crafting_menu");
}

}  // namespace
}  // namespace realm_ui_test
