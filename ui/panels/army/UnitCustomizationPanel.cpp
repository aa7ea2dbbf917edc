/*
 * Drives the screen on which a player inspects one army unit, spends its experience on rank, stats
 * and skills, and buys, equips or crafts its gear. The constructor binds the template's nodes by
 * name, and Setup then stores the unit's id and picks the starting tab, row and upgrade. Click
 * handlers for tabs, rows and upgrade buttons only change the current selection. The frame step
 * looks the unit up again by id and redraws everything from that selection, the realm state and
 * the battle tuning. Buying, upgrading and resetting are issued as requests to the realm state, so
 * their results show up through later frame steps.
 */
#include "ui/panels/army/UnitCustomizationPanel.h"

#include <algorithm>
#include <cmath>

#include "base/CompositeFormat.h"
#include "engine/core/time.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/widget.h"
#include "engine/ui/sprite.h"
#include "realm/client/ClientRealmState.h"
#include "realm/model/GatedContent.h"
#include "realm/rules/PlayerActionEvaluator.h"
#include "realm/rules/RealmTuningQueries.h"
#include "shell/UIButtonClick.h"
#include "text/LocalizedStringIDNames.h"
#include "tuning/EquipmentTypeInfo.h"
#include "tuning/GoldCostType.h"
#include "tuning/SkillTypeInfo.h"
#include "tuning/UnitTypeInfo.h"
#include "ui/framework/Localize.h"
#include "ui/framework/PanelNodes.h"
#include "ui/framework/UIGridExtended.h"
#include "ui/panels/GamePanelManager.h"
#include "ui/panels/UIArmyLayout.h"

namespace ZarizadirEzoder {

namespace {

using L = LocalizedStringID;
using VorudizovEdade::PlayerActionEvaluator;
using VorudizovEdade::StructureCapability;
using Unit = ::MilitaryConfig::Unit;
using Answer = BattleSystemSetup::CanUpgradeMessageType;
using PanelNodes::ComponentAt;
using PanelNodes::Find;
using PanelNodes::SetText;
using PanelNodes::ShowNode;

const engine::Color kWhite{1, 1, 1, 1};
// Marks an icon or label whose upgrade is locked or at its maximum; kWhite restores the normal
// look.
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

// Looks a component up on the node's scene object and passes a null node through as null, so
// callers can chain it onto a Find that met nothing.
template <class C>
C* On(engine::Transform* node) {
  return node ? node->scene_object()->get_component<C>() : nullptr;
}
// Does nothing when the node is null or carries no UIButtonClick. The click handler is always
// replaced, which lets Setup hook the exit node again for each new unit. An omitted disabled
// handler leaves the one already installed in place.
void Hook(engine::Transform* node, UIButtonClick::Clicked clicked, UIButtonClick::Clicked disabled = nullptr) {
  if (auto* click = On<UIButtonClick>(node)) {
    click->OnClicked = std::move(clicked);
    if (disabled) click->OnClickedDisabled = std::move(disabled);
  }
}
// Writes only on a change, because the frame step calls this for the same buttons on every pass.
void Enable(engine::ui::Button* button, bool enable) {
  if (button && button->is_enabled() != enable) button->set_is_enabled(enable);
}
void Overbright(engine::ui::Widget* widget, float value) {
  if (widget) widget->set_overbright(value);
}
void Colour(engine::ui::Widget* widget, engine::Color colour) {
  if (widget) widget->set_color(colour);
}
// Skips the write when the sprite already bears the name, since the frame step repeats these
// calls. An empty name is written like any other, which is how unused tabs lose their icon.
void SetSprite(engine::ui::Sprite* sprite, const std::string& name) {
  if (sprite && sprite->sprite_name != name) sprite->set_sprite_name(name);
}
// Does nothing on a node without a UIGridExtended. Passing false for smooth switches the grid's
// animation flag off before the layout runs, and this helper never switches it back on.
void Reposition(engine::Transform* node, bool smooth = true) {
  if (auto* grid = On<UIGridExtended>(node)) {
    if (!smooth) grid->animateSmoothly = false;
    grid->Reposition();
  }
}
std::string Text(L id) { return Localize(id); }
// The text of the id of that name; empty when no id bears it.
std::string Named(const std::string& name) {
  const auto id = LocalizedStringIDFromName(name);
  return id ? Localize(*id) : std::string();
}
// Formats progress against a limit, so 2 and 5 become "2/5".
std::string Pair(int32_t a, int32_t b) { return std::to_string(a) + "/" + std::to_string(b); }
std::string GoldText(int32_t amount) { return std::to_string(amount) + " <Gold>"; }

// Reports whether the item belongs to the given tier, 1 to 3. Medals and None match no tier, which
// GetEquipmentTitle relies on to return an empty title for items that are neither medals nor
// tiered gear.
bool IsTier(::EquipmentItemType item, int32_t tier) {
  using E = ::EquipmentItemType;
  switch (item) {
    case E::T1SuperiorArmour: case E::T1SuperiorShield: case E::T1SuperiorWeapon: case E::T1SuperiorRangeWeapon:
      return tier == 1;
    case E::T2SuperiorArmour: case E::T2SuperiorShield: case E::T2SuperiorWeapon: case E::T2SuperiorRangeWeapon:
      return tier == 2;
    case E::T3SuperiorArmour: case E::T3SuperiorShield: case E::T3SuperiorWeapon: case E::T3SuperiorRangeWeapon:
      return tier == 3;
    default: return false;
  }
}

// Returns an empty string for anything but the four medals. UpdateCenterTabs reads that as a sign
// to fall back to the generic sprite of the tab's equipment type.
std::string MedalTabSprite(::EquipmentItemType item) {
  switch (item) {
    case ::EquipmentItemType::StDavidMedal: return "RE_crafting_medal_david_small";
    case ::EquipmentItemType::StGeorgeMedal: return "RE_crafting_medal_george_small";
    case ::EquipmentItemType::StAndrewMedal: return "RE_crafting_medal_andrew_small";
    case ::EquipmentItemType::StEustaceMedal: return "RE_crafting_medal_eustace_small";
    default: return {};
  }
}

std::string TabSprite(::EquipmentType type) {
  switch (type) {
    case ::EquipmentType::Weapon: return "RE_crafting_sword_small";
    case ::EquipmentType::Armour: return "RE_crafting_breastplate_small";
    case ::EquipmentType::Shield: return "RE_crafting_kiteshield_small";
    case ::EquipmentType::RangeWeapon: return "RE_crafting_arrows_small";
    case ::EquipmentType::Medal: return "RE_crafting_medal_generic_small";
    default: return {};
  }
}

L ContactWeaponName(::ContactWeaponType w) {
  using W = ::ContactWeaponType;
  switch (w) {
    case W::Dagger: return L::UnitCustomise_Equipment_Dagger;
    case W::ShortSword: return L::UnitCustomise_Equipment_ShortSword;
    case W::LongSword: return L::UnitCustomise_Equipment_LongSword;
    case W::Axe: return L::UnitCustomise_Equipment_Axe;
    case W::Mace: return L::UnitCustomise_Equipment_Mace;
    case W::Spear: return L::UnitCustomise_Equipment_Spear;
    case W::GreatAxe: return L::UnitCustomise_Equipment_GreatAxe;
    case W::GreatSword: return L::UnitCustomise_Equipment_GreatSword;
    default: return L::None;
  }
}
// Builds the text id from the enum member's name, so renaming a member changes which text is
// looked up. None, Count and names without a matching id all give L::None.
L ArmourName(::ArmourType a) {
  if (a == ::ArmourType::None || a == ::ArmourType::Count) return L::None;
  return LocalizedStringIDFromName("UnitCustomise_Equipment_" + std::string(engine::EnumNames<::ArmourType>::name(a)))
      .value_or(L::None);
}
L ShieldName(::ShieldType s) {
  switch (s) {
    case ::ShieldType::Small: return L::UnitCustomise_Equipment_SmallShield;
    case ::ShieldType::Medium: return L::UnitCustomise_Equipment_MediumShield;
    case ::ShieldType::Large: return L::UnitCustomise_Equipment_LargeShield;
    default: return L::None;
  }
}
L RangeWeaponName(::RangeWeaponType r) {
  switch (r) {
    case ::RangeWeaponType::LongBow: return L::UnitCustomise_Equipment_LongBow;
    case ::RangeWeaponType::CompositeBow: return L::UnitCustomise_Equipment_CompositeBow;
    case ::RangeWeaponType::Crossbow: return L::UnitCustomise_Equipment_Crossbow;
    case ::RangeWeaponType::Javelin: return L::UnitCustomise_Equipment_Javelin;
    default: return L::None;
  }
}

// Counts the upgrades bought for one stat, as shown on the left of the stat buttons'
// "bought/limit" label. A stat outside the four upgradable ones counts as 0.
int32_t StatUpgrades(const Unit& unit, ::StatType stat) {
  switch (stat) {
    case ::StatType::Attack: return unit.AttackBuffUpgrade();
    case ::StatType::Defence: return unit.DefenceBuffUpgrade();
    case ::StatType::Charge: return unit.ChargeBuffUpgrade();
    case ::StatType::RangeAttack: return unit.RangeAttackBuffUpgrade();
    default: return 0;
  }
}

// The skill of the unit setup's slot; none past its list.
::SkillType SkillOfSlot(const BattleSystemSetup::UnitSetup* setup, int32_t slot) {
  // An empty entry inside the list is treated like a slot outside it, so callers get None and
  // never have to test the pointer.
  if (!setup || !setup->Skills || slot < 0 || slot >= static_cast<int32_t>(setup->Skills->size())) return ::SkillType::None;
  const auto& skill = (*setup->Skills)[slot];
  return skill ? skill->Type : ::SkillType::None;
}

// The stat buttons 1..4 in node order: attack, defence, charge, range attack.
constexpr ::StatType kButtonStats[4] = {::StatType::Attack, ::StatType::Defence, ::StatType::Charge,
                                        ::StatType::RangeAttack};

}  // namespace

// ---- construction ------------------------------------------------------------------------------------

UnitCustomizationPanel::UnitCustomizationPanel(GamePanelManager& manager)
    : GamePanel(manager, GamePanelType::UnitCustomizationPanel), m_manager(manager) {
  // Without a root node nothing can be bound, so the constructor stops here. Past this point
  // single missing nodes are tolerated, because the helpers above accept null.
  engine::Transform* root = Transform();
  if (!root) return;
  auto label = [root](const char* name) { return ComponentAt<engine::ui::Label>(root, name); };
  m_nameLabel = label("LeftSectionTitleLabel");
  m_experienceLabel = label("MiddleTitleLabel");
  m_statusValue = label("StatusValue");
  m_soldiersValue = label("RankValue");
  m_attackValue = label("AttackValue");
  m_defenceValue = label("DefenceValue");
  m_chargeValue = label("ChargeValue");
  m_rangeAttackValue = label("RangeAttackValue");
  m_rangeAttackIcon = Find(root, "5RangeAttackIcon");
  m_thumbnail = ComponentAt<engine::ui::Sprite>(root, "Thumbnail");
  m_descriptionLabel = label("UnitDescriptionLabel");
  m_skillsTitle = label("SkillsTitleLabel");
  // These captions do not depend on the unit, so they are written once here and left alone by
  // Setup and the frame step.
  const std::pair<const char*, L> fixed[] = {{"RightSectionTitleLabel", L::UnitCustomise_Header_Equipment},
                                             {"0StatusLabel", L::UnitCustomise_SubHeader_Status},
                                             {"1RankLabel", L::UnitCustomise_SubHeader_Soldiers},
                                             {"NextSkillTitle", L::ArmySetup_Header_NextRank},
                                             {"StatsTitleLabel", L::UnitCustomise_SubHeader_Attributes},
                                             {"RankTitleLabel", L::UnitCustomise_SubHeader_Rank},
                                             {"0RowLabel", L::UnitCustomise_SubHeader_Equipped},
                                             {"1RowLabel", L::UnitCustomise_SubHeader_Equippable},
                                             {"2RowLabel", L::UnitCustomise_SubHeader_Purchasable},
                                             {"ResetSkillLabel", L::UnitCustomise_ResetSkill},
                                             {"4BuyButtonLabel", L::UI_Action_Buy},
                                             {"Title", L::UnitCustomise_Title}};
  for (const auto& [name, id] : fixed) SetText(label(name), Text(id));

  for (int32_t t = 0; t < 5; ++t) {
    const std::string d = std::to_string(t);
    engine::Transform* tab = Find(root, d + "Equipment");
    m_equipmentTabs[t].Background = On<engine::ui::Widget>(tab);
    m_equipmentTabs[t].Icon = ComponentAt<engine::ui::Sprite>(root, d + "EquipmentIcon");
    m_equipmentTabs[t].Pip = ComponentAt<engine::ui::Sprite>(root, d + "EquipmentPip");
    // One handler serves all five tabs and recovers the index from the node's name, so the names
    // "0Equipment" to "4Equipment" must stay as they are while the panel lives.
    Hook(tab, [this](engine::SceneObject& n) { OnEquipmentTabClicked(&n); });
  }
  for (int32_t r = 0; r < 4; ++r) {
    const std::string d = std::to_string(r);
    EquipmentRow& row = m_equipmentRows[r];
    row.Row = r;
    row.Transform = Find(root, d + "RowElement");
    row.Title = label((d + "RowTitle").c_str());
    row.UpgradeValue = label((d + "RowUpgradeValue").c_str());
    row.FlavorText = label((d + "RowFlavorText").c_str());
    engine::Transform* background = Find(root, d + "RowBackground");
    row.Background = On<engine::ui::Sprite>(background);
    // The map holds a copy of the row taken at this moment. OnSelectRow reads just its Row index,
    // which is already set; the item type changes later in m_equipmentRows and must be read from
    // there.
    if (background) m_rowDictionary[background] = row;
    Hook(background, [this](engine::SceneObject& n) { OnSelectRow(n); });
  }
  m_rowGrid = Find(root, "RowGrid");
  for (int32_t k = 0; k < 3; ++k) m_skillSeparator[k] = Find(root, std::to_string(k) + "Row");

  // Binds one upgrade button and its satellites, whose names all start with the button's own name:
  // "0StatButton" goes with "0StatButtonIcon" and "0StatButtonValue". The plate is the node's own
  // sprite or, failing that, a child named "Back".
  auto bind = [&](int32_t index, const std::string& name, bool padlock) {
    StatButton& button = m_statButtons[index];
    button.Node = Find(root, name);
    button.Button = On<engine::ui::Button>(button.Node);
    button.Icon = ComponentAt<engine::ui::Sprite>(root, name + "Icon");
    button.UpgradeLabel = label((name + "Value").c_str());
    button.Plate = On<engine::ui::Sprite>(button.Node);
    if (!button.Plate) button.Plate = ComponentAt<engine::ui::Sprite>(button.Node, "Back");
    if (padlock) button.PadLock = ComponentAt<engine::ui::Sprite>(root, name + "PadLock");
    Hook(button.Node, [this](engine::SceneObject& n) { OnUpgradeButtonClicked(n); });
  };
  // Fixes the layout of m_statButtons that the rest of the panel indexes by number: 0 is rank, 1
  // to 4 are the stats in kButtonStats order, and 5 to 7 are the skill slots. Skill slot 2 is
  // therefore entry 7. Only the skill buttons have a padlock.
  bind(0, "RankButton", false);
  for (int32_t i = 0; i < 4; ++i) bind(1 + i, std::to_string(i) + "StatButton", false);
  for (int32_t i = 0; i < 3; ++i) bind(5 + i, std::to_string(i) + "SkillButton", true);

  engine::Transform* reset = Find(root, "ResetSkillButton");
  m_resetButton = On<engine::ui::Button>(reset);
  m_resetIcon = ComponentAt<engine::ui::Sprite>(root, "ResetSkillIcon");
  m_resetValue = label("ResetSkillValue");
  Hook(reset, [this](engine::SceneObject& n) { OnResetSkillButtonClicked(n); },
       [this](engine::SceneObject& n) { OnResetSkillButtonClickedWhenDisabled(n); });

  m_upgradeTitle = label("UpgradeTitle");
  m_upgradeDescription = label("UpgradeDescriptionLabel");
  m_upgradeCost = label("UpgradeButtonExpValue");
  engine::Transform* upgrade = Find(root, "2UpgradeButton");
  m_upgradeButton = On<engine::ui::Button>(upgrade);
  SetText(ComponentAt<engine::ui::Label>(upgrade, "Label"), Text(L::UI_Action_Upgrade));
  Hook(upgrade, [this](engine::SceneObject& n) { OnUpgradeConfirmButtonClicked(n); },
       [this](engine::SceneObject& n) { OnUpgradeSkillClickedWhenDisabled(n); });

  engine::Transform* buy = Find(root, "4BuyButton");
  m_buyButton = On<engine::ui::Button>(buy);
  m_buyValue = label("4BuyButtonValue");
  m_buyStatus = label("4BuyButtonStatus");
  m_buyLabel = label("4BuyButtonLabel");
  m_buyIcon = ComponentAt<engine::ui::Sprite>(buy, "Icon");
  Hook(buy, [this](engine::SceneObject& n) { OnBuyClicked(n); },
       [this](engine::SceneObject& n) { OnBuyClickedWhenDisabled(n); });

  engine::Transform* craft = Find(root, "CraftButton");
  m_craftButton = On<engine::ui::Button>(craft);
  SetText(ComponentAt<engine::ui::Label>(craft, "Label"), Text(L::Crafting_Action_Craft));
  m_craftPadlock = ComponentAt<engine::ui::Sprite>(craft, "Padlock");
  Hook(craft, [this](engine::SceneObject& n) { OnCraftButtonClicked(n); },
       [this](engine::SceneObject& n) { OnCraftButtonClickedDisabled(n); });

  m_statsGrid = Find(root, "StatsGrid");
  m_skillsGrid = Find(root, "SkillsGrid");
  m_contentGrid = Find(root, "Content");
  m_buttonsGrid = Find(root, "Buttons");
  m_exitNode = Find(root, "BackOrExit");
  m_exitSprite = On<engine::ui::Sprite>(m_exitNode);
  m_nextSkillDesc = Find(root, "NextSkillDesc");
  m_nextSkillText = label("NextSkillText");
  // The first child is the part that slides in. Its x is recorded here, before any animation has
  // moved it, because HideAndRepositionSkillButtons measures the slide from that resting position.
  m_nextSkillSlide = m_nextSkillDesc && m_nextSkillDesc->child_count() > 0 ? m_nextSkillDesc->get_child(0) : nullptr;
  if (m_nextSkillSlide) m_nextSkillDescStart = m_nextSkillSlide->local_position().x;

  // The three tier texts are format strings that GetEquipmentTitle fills with the name of the
  // gear. They and the experience suffix are fetched once, since the frame step needs them
  // constantly.
  m_superiorText = Text(L::UnitCustomise_Equipment_Superior);
  m_epicText = Text(L::UnitCustomise_Equipment_Epic);
  m_legendaryText = Text(L::UnitCustomise_Equipment_Legendary);
  m_expPostFixString = " " + Text(L::ArmySetup_Header_EXP);
  // A negative time means the next-skill text is not showing; SetShowNextSkillDesc and
  // HideAndRepositionSkillButtons share this convention.
  m_showNextSkillDescTime = -1;
}

// ---- helpers -----------------------------------------------------------------------------------------

const BattleSystemSetup* UnitCustomizationPanel::Tuning() const {
  // The type is written with its full qualification because inside the class the plain name finds
  // the member function called on the same line. The result is null while there is no realm state,
  // and callers have to check for that.
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  return state ? state->BattleSystemSettings() : nullptr;
}

// Resolves the stored id against the current military configuration. Handlers call this instead of
// using m_unit, which is only as fresh as the last frame step. Null means there is no state, no
// configuration or no such unit.
const Unit* UnitCustomizationPanel::LookUpUnit() const {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  return state && state->MilitaryConfig ? state->MilitaryConfig->GetUnit(m_unitID) : nullptr;
}

bool UnitCustomizationPanel::TutorialRunning() const {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  return state && state->TutorialActive();
}

// Drops empty text, so a message id without any wording does not raise a blank message.
void UnitCustomizationPanel::Say(const std::string& text) const {
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState(); state && !text.empty())
    state->ShowMessage(text);
}

// Records the start time only on the change from hidden to shown. The frame step asks for true
// again on each pass, and restamping the time then would hold the slide at its first position.
void UnitCustomizationPanel::SetShowNextSkillDesc(bool show) {
  if (!show)
    m_showNextSkillDescTime = -1;
  else if (m_showNextSkillDescTime < 0)
    m_showNextSkillDescTime = static_cast<float>(engine::Time::real_time());
}

// Maps the zero-based rank index to sprites numbered from one, so index 0 gives the rank1 icon. An
// index beyond 2 gives an empty name.
std::string UnitCustomizationPanel::GetRankIconSprite(int32_t rankIndex) {
  switch (rankIndex) {
    case 0: return "RE_panel_rank1_icon";
    case 1: return "RE_panel_rank2_icon";
    case 2: return "RE_panel_rank3_icon";
    default: return {};
  }
}

// ---- setup -------------------------------------------------------------------------------------------

bool UnitCustomizationPanel::SetupFrom(const GamePanelInitialiser& initialiser) {
  // Accepts just this panel's own kind of initialiser. Any other kind returns false before a
  // single field is touched, so the unit shown so far stays set up.
  const auto* init = dynamic_cast<const UnitCustomizationPanelInitialiser*>(&initialiser);
  if (!init) return false;
  Setup(init->m_unit, init->m_returnToArmySetup);
  return true;
}

// Prepares the panel for one unit. The id is kept rather than the caller's pointer, with -1
// standing for no unit, and the unit and its setup are resolved before the steps below that read
// them. The unit's setup is fetched here alone, so the frame step goes on using it for as long as
// this unit is shown.
void UnitCustomizationPanel::Setup(const Unit* unit, bool returnToArmySetupScreen) {
  m_unitID = unit ? unit->ID() : -1;
  m_unit = LookUpUnit();
  const BattleSystemSetup* tuning = Tuning();
  m_unitSetup = m_unit && tuning ? tuning->GetUnitSetup(m_unit->Type(), 0) : nullptr;
  m_returnToArmySetupScreen = returnToArmySetupScreen;

  SetSprite(m_exitSprite, returnToArmySetupScreen ? "RE_menu_button_back" : "RE_panel_cancel_button");
  // The same exit node serves both ways out. Hook replaces the earlier click handler, so a panel
  // reused for another unit follows the current flag and not the previous one.
  if (returnToArmySetupScreen)
    Hook(m_exitNode, [this](engine::SceneObject& n) { OnBackToArmyClicked(n); });
  else
    Hook(m_exitNode, [this](engine::SceneObject& n) { OnBackToRealmClicked(n); });

  const ::UnitType type = m_unit ? m_unit->Type() : ::UnitType::None;
  SetSprite(m_thumbnail, UnitTypeInfo::GetPortraitSpriteName(type, false).value_or(""));
  SetSprite(m_statButtons[0].Icon, GetRankIconSprite(m_unit ? m_unit->RankIndex() : 0));
  HideAndRepositionSkillButtons();
  SetText(m_descriptionLabel, Text(UnitTypeInfo::GetDescriptionLocalizedStringID(type)));
  // The button stays off until UpdateSelectedUpgradable finds that the selected upgrade is
  // possible.
  Enable(m_upgradeButton, false);

  for (int32_t r = 0; r < 4; ++r) m_equipmentRows[r].Row = r;
  m_selectedStatButtonTransform = m_statButtons[0].Node;
  m_selectedUpgradableType = UpgradableType::Rank;
  m_selectedStatType = ::StatType::None;

  const std::vector<::EquipmentType> tabs = tuning && m_unit ? tuning->GetEquipmentTabs(type)
                                                              : std::vector<::EquipmentType>{};
  // The unit type can have fewer than five equipment tabs. With three tabs, indexes 3 and 4
  // receive an empty sprite name.
  for (int32_t t = 0; t < 5; ++t)
    SetSprite(m_equipmentTabs[t].Icon, t < static_cast<int32_t>(tabs.size()) ? TabSprite(tabs[t]) : "");

  // Entry 4 of m_statButtons is the range attack button. It is hidden together with the matching
  // value and icon for units that do not shoot, and the grids are laid out after these visibility
  // changes.
  const bool ranged = UnitTypeInfo::IsRangedUnit(type);
  ShowNode(m_rangeAttackIcon, ranged);
  ShowNode(m_statButtons[4].Node, ranged);
  ShowNode(m_rangeAttackValue, ranged);
  Reposition(m_contentGrid);
  Reposition(m_statsGrid);

  m_selectedEquipmentTab = 0;
  m_selectedEquipmentRow = 0;
  // A null node keeps the tab index set just above and still loads the four rows' items, picks the
  // worn item's row and selects the rank upgrade. The tab index and m_unit must therefore be set
  // before this call.
  OnEquipmentTabClicked(nullptr);
  // Fills the whole panel at once, so the previous unit's values are not left standing until the
  // next frame.
  PanelFrameStepUpdate(0);
}

// ---- frame step --------------------------------------------------------------------------------------

void UnitCustomizationPanel::PanelFrameStepUpdate(float deltaTime) {
  // The lookup comes first so that everything below, the guard included, works on the unit as it
  // is in this frame and not on a pointer from an earlier one.
  m_unit = LookUpUnit();
  GamePanel::PanelFrameStepUpdate(deltaTime);
  // The unit left the army (disbanded in another window, or the server said
  // so): nothing of it remains to show or buy.
  if (!m_unit || !Tuning() || !m_unitSetup) {
    Enable(m_upgradeButton, false);
    ShowNode(m_buyButton, false);
    return;
  }
  // These steps dereference m_unit and Tuning() without testing them and rely on the guard above.
  // The button grid is laid out after the upgrade and equipment sections, because both of those
  // show or hide buttons.
  UpdateCenterTabs();
  UpdateUnitInfoSection();
  UpdateUpgradablesSection();
  UpdateEquipmentSection();
  UpdateMainButtons();
  UpdateCraftButton();
}

void UnitCustomizationPanel::UpdateMainButtons() { Reposition(m_buttonsGrid); }

// Highlights the selected upgrade and the selected equipment tab, and refreshes the icons that can
// change while the panel is open. Selection is judged by node for the upgrade buttons and by index
// for the tabs.
void UnitCustomizationPanel::UpdateCenterTabs() {
  for (const StatButton& button : m_statButtons) {
    // The test for a node keeps an unbound button from counting as selected when the stored
    // selection is null as well.
    const float value = button.Node && button.Node == m_selectedStatButtonTransform ? 1.0f : 0.0f;
    Overbright(button.Plate, value);
  }
  for (int32_t i = 5; i < 8; ++i)
    Overbright(m_statButtons[i].Icon, m_statButtons[i].Node == m_selectedStatButtonTransform ? 1.0f : 0.0f);
  SetSprite(m_statButtons[0].Icon, GetRankIconSprite(m_unit->RankIndex()));

  const std::vector<::EquipmentType> tabs = Tuning()->GetEquipmentTabs(m_unit->Type());
  for (int32_t t = 0; t < 5; ++t) {
    EquipmentTab& tab = m_equipmentTabs[t];
    // A medal worn in the slot replaces the tab's generic icon. With the St George medal in slot
    // 1, tab 1 shows the george sprite; after a change to a non-medal item it returns to the
    // sprite of its equipment type, or to an empty one past the type's tab list.
    const std::string medal = MedalTabSprite(m_unit->GetEquipmentItemTypeForSlot(t));
    SetSprite(tab.Icon, !medal.empty() ? medal : t < static_cast<int32_t>(tabs.size()) ? TabSprite(tabs[t]) : "");
    const bool selected = t == m_selectedEquipmentTab;
    Overbright(tab.Icon, selected ? 1.0f : 0.0f);
    Overbright(tab.Background, selected ? 1.0f : 0.0f);
    ShowNode(tab.Pip, selected);
  }
}

// Shows the final values computed by the tuning from the whole unit, not just the upgrades bought,
// so they can change when rank, stats or equipment do.
void UnitCustomizationPanel::UpdateUnitInfoSection() {
  const BattleSystemSetup& tuning = *Tuning();
  const Unit& unit = *m_unit;
  SetText(m_nameLabel, Text(UnitTypeInfo::GetNameLocalizedStringID(unit.Type())) + " " +
                           UIArmyLayout::GetRankString(unit.Type(), unit.RankIndex(), "<RANK0>"));
  if (const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState())
    SetText(m_statusValue, Text(state->GetUnitStatusStringID(unit, true)));
  SetText(m_attackValue, std::to_string(tuning.GetFinalAttackValue(unit)));
  SetText(m_defenceValue, std::to_string(tuning.GetFinalDefenceValue(unit)));
  SetText(m_chargeValue, std::to_string(tuning.GetFinalChargeValue(unit)));
  const int32_t range = tuning.GetFinalRangeAttackValue(unit);
  // A range attack below 1 is shown as a dash instead of a zero or negative number.
  SetText(m_rangeAttackValue, range < 1 ? "-" : std::to_string(range));
  int32_t width = 0, depth = 0;
  tuning.GetUnitSoldierCount(unit.Type(), unit.RankIndex(), width, depth);
  // Soldiers are shown as a formation, so width 6 and depth 4 read "6x4".
  SetText(m_soldiersValue, std::to_string(width) + "x" + std::to_string(depth));
}

// Refreshes the numbers, locks and colours of all eight upgrade buttons, then the reset button and
// the details of the selected upgrade. The stat limits are asked for anew on each pass because
// they depend on the unit's rank, which can rise while the panel is open.
void UnitCustomizationPanel::UpdateUpgradablesSection() {
  const BattleSystemSetup& tuning = *Tuning();
  const Unit& unit = *m_unit;
  const int32_t rank = unit.RankIndex();
  auto limit = [&](::StatType stat) { return tuning.GetStatLimit(unit.Type(), unit.TierIndex(), rank, stat); };
  m_maxAttackUpgradeLevel = limit(::StatType::Attack);
  m_maxDefenceUpgradeLevel = limit(::StatType::Defence);
  m_maxChargeUpgradeLevel = limit(::StatType::Charge);
  m_maxRangeAttackUpgradeLevel = limit(::StatType::RangeAttack);

  // The index counts from zero and the label from one, so a fresh unit with index 0 reads "1/3".
  SetText(m_statButtons[0].UpgradeLabel, Pair(rank + 1, 3));
  const int32_t limits[4] = {m_maxAttackUpgradeLevel, m_maxDefenceUpgradeLevel, m_maxChargeUpgradeLevel,
                             m_maxRangeAttackUpgradeLevel};
  // A limit of 0 means the stat offers nothing to buy, and the label shows a dash. Otherwise two
  // upgrades out of a limit of five read "2/5".
  for (int32_t i = 0; i < 4; ++i)
    SetText(m_statButtons[1 + i].UpgradeLabel,
            limits[i] == 0 ? "-" : Pair(StatUpgrades(unit, kButtonStats[i]), limits[i]));
  // A skill's rank is set against the unit's own rank: skill rank 1 on a unit with rank index 1
  // reads "1/2".
  for (int32_t s = 0; s < 3; ++s) SetText(m_statButtons[5 + s].UpgradeLabel, Pair(unit.GetSkillRank(s), rank + 1));

  for (int32_t s = 0; s < 3; ++s) {
    const StatButton& button = m_statButtons[5 + s];
    const bool locked = tuning.CanUnitUpgradeSkill(unit, s) == Answer::AlreadySpentPointsOnAnotherSkill;
    ShowNode(button.PadLock, locked);
    Colour(button.Icon, locked ? kGrey : kWhite);
    Colour(button.UpgradeLabel, locked ? kGrey : kWhite);
  }

  // Without a realm state the unit is treated as unskilled, which hides the reset button. A lack
  // of gold disables the button but keeps it visible, so that a click can still reach
  // OnResetSkillButtonClickedWhenDisabled and explain the cost.
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const CanResetUnitSkillMessageType reset =
      state ? state->CanResetUnitSkills(unit) : CanResetUnitSkillMessageType::Unskilled;
  ShowNode(m_resetButton, reset != CanResetUnitSkillMessageType::Unskilled);
  if (reset != CanResetUnitSkillMessageType::Unskilled) {
    Enable(m_resetButton, reset != CanResetUnitSkillMessageType::InsufficientGold);
    SetText(m_resetValue, GoldText(tuning.GetGoldCost(GoldCostType::UnitSkillReset)));
    SetSprite(m_resetIcon, SkillTypeInfo::RealmSpriteName(unit.GetActiveSkillType(tuning), false).value_or(""));
  }
  // The heading asks the player to choose a skill while the unit has none, and turns into a plain
  // title once there is something to reset.
  SetText(m_skillsTitle, Text(reset == CanResetUnitSkillMessageType::Unskilled
                                  ? L::UnitCustomise_SubHeader_ChooseSkill
                                  : L::UnitCustomise_SubHeader_Skills));
  SetText(m_experienceLabel, std::to_string(unit.Experience()) + m_expPostFixString);

  UpdateSelectedUpgradable(tuning, unit);

  Colour(m_statButtons[0].Icon, kWhite);
  Colour(m_statButtons[0].UpgradeLabel, kWhite);
  for (int32_t i = 0; i < 4; ++i) {
    // Grey here means the stat has reached its limit. Other refusals, such as too little
    // experience, leave the button white because the player can still get past them.
    const bool maxed = tuning.CanUnitUpgradeStat(unit, kButtonStats[i]) == Answer::MaxedOut;
    Colour(m_statButtons[1 + i].Icon, maxed ? kGrey : kWhite);
    Colour(m_statButtons[1 + i].UpgradeLabel, maxed ? kGrey : kWhite);
  }
  const int32_t skills = m_unitSetup->Skills ? static_cast<int32_t>(m_unitSetup->Skills->size()) : 0;
  // The panel has three skill buttons, so a longer skill list is cut off at three and a shorter
  // one leaves the remaining buttons alone.
  for (int32_t s = 0; s < std::min(skills, 3); ++s) {
    const bool maxed = tuning.CanUnitUpgradeSkill(unit, s) == Answer::MaxedOut;
    Colour(m_statButtons[5 + s].Icon, maxed ? kGrey : kWhite);
    Colour(m_statButtons[5 + s].UpgradeLabel, maxed ? kGrey : kWhite);
  }
  // Runs after UpdateSelectedUpgradable because that call decides whether the next-skill text is
  // showing, and this one displays and animates it accordingly.
  HideAndRepositionSkillButtons();
}

// Works out title, description, cost and permission for the selected rank, stat or skill, and
// writes them to the shared detail area in one place at the end. The starting values, cost -1 and
// CantUpgrade, hide the button when no case fills them in.
void UnitCustomizationPanel::UpdateSelectedUpgradable(const BattleSystemSetup& tuning, const Unit& unit) {
  if (!m_selectedStatButtonTransform) {
    SetText(m_upgradeDescription, "");
    ShowNode(m_upgradeButton, false);
    SetText(m_upgradeCost, "-");
    SetShowNextSkillDesc(false);
    return;
  }
  std::string title, description;
  int32_t cost = -1;
  Answer answer = Answer::CantUpgrade;
  bool showNext = false;
  switch (m_selectedUpgradableType) {
    case UpgradableType::Skill: {
      const int32_t s = m_selectedSkillIndex;
      const ::SkillType skill = SkillOfSlot(m_unitSetup, s);
      const int32_t r = unit.GetSkillRank(s);
      title = GetSkillTitleText(skill);
      // Columns count from zero while skill ranks count from one, and rank 0 also shows column 0.
      // An unlearned skill thus previews its first rank, and a skill at rank 2 describes column 1.
      description = GetSkillFlavorText(tuning, skill, std::min(std::max(r - 1, 0), 3));
      cost = tuning.GetUpgradeSkillExperienceCost(unit);
      answer = tuning.CanUnitUpgradeSkill(unit, s);
      // The current rank r is also the column of the next rank, so rank 1 previews column 1 and
      // rank 2 previews column 2. Rank 0 needs no preview, as the main description already shows
      // the first rank, and rank 3 has none to show.
      if (r == 1 || r == 2) {
        SetText(m_nextSkillText, GetSkillFlavorText(tuning, skill, r));
        showNext = true;
      }
      break;
    }
    case UpgradableType::Stat:
      title = GetStatTitleText(m_selectedStatType);
      description = GetStatFlavorText(m_selectedStatType);
      cost = tuning.GetUpgradeStatExperienceCost(unit, m_selectedStatType);
      answer = tuning.CanUnitUpgradeStat(unit, m_selectedStatType);
      break;
    case UpgradableType::Rank: {
      title = Text(L::UnitCustomise_Rank);
      // These two types get a fixed text for the rank's effect instead of a count of added
      // soldiers.
      if (unit.Type() == ::UnitType::Levies || unit.Type() == ::UnitType::Hunters) {
        description = Text(L::UnitCustomise_Rank_MilitiaEffect);
      } else {
        int32_t w0 = 0, d0 = 0, w1 = 0, d1 = 0;
        tuning.GetUnitSoldierCount(unit.Type(), unit.RankIndex(), w0, d0);
        tuning.GetUnitSoldierCount(unit.Type(), unit.RankIndex() + 1, w1, d1);
        // The text is given the soldiers gained by the next rank. Going from 5x4 to 6x5 gives 30 -
        // 20 = 10.
        description = StringFormat(Text(L::UnitCustomise_Rank_Effect), w1 * d1 - w0 * d0);
      }
      const auto& table = tuning.RankExperienceCost;
      // The cost table is indexed by the rank to be reached, so a unit at index 0 pays entry 1.
      // Past the end of the table the cost stays -1, which prints as a dash.
      const size_t next = static_cast<size_t>(std::max(unit.RankIndex() + 1, 0));
      cost = table && next < table->size() ? (*table)[next] : -1;
      if (const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState())
        answer = state->CanUnitUpgradeRank(unit);
      break;
    }
    case UpgradableType::None: break;
  }
  SetText(m_upgradeTitle, title);
  SetText(m_upgradeDescription, description);
  // The button can be visible yet disabled. CantUpgrade and MaxedOut hide it, while refusals the
  // player can act on keep it on screen so that a click leads to OnUpgradeSkillClickedWhenDisabled
  // and its explanation.
  Enable(m_upgradeButton, answer == Answer::Possible);
  if (answer == Answer::CantUpgrade || answer == Answer::MaxedOut) {
    ShowNode(m_upgradeButton, false);
    SetText(m_upgradeCost, "-");
  } else {
    ShowNode(m_upgradeButton, true);
    SetText(m_upgradeCost, cost < 1 ? "-" : std::to_string(cost) + m_expPostFixString);
  }
  SetShowNextSkillDesc(showNext);
}

// Shows the skill buttons that can still be used and moves the next-skill text through its
// entrance. It is called from Setup as well as the frame step, so it has to cope with a missing
// unit or unit setup.
void UnitCustomizationPanel::HideAndRepositionSkillButtons() {
  const Unit* unit = m_unit;
  const int32_t skills =
      m_unitSetup && m_unitSetup->Skills ? static_cast<int32_t>(m_unitSetup->Skills->size()) : 0;
  // Until a skill has been learned, all of the type's skills are on offer; after that just the
  // learned ones remain. Ranks 0, 2, 0 leave only the middle button visible.
  const bool noneChosen = !unit || (unit->GetSkillRank(0) == 0 && unit->GetSkillRank(1) == 0 &&
                                    unit->GetSkillRank(2) == 0);
  for (int32_t s = 0; s < 3; ++s) {
    const StatButton& button = m_statButtons[5 + s];
    const bool shown = unit && s < skills && (unit->GetSkillRank(s) > 0 || noneChosen);
    ShowNode(button.Node, shown);
    if (shown) SetSprite(button.Icon, SkillTypeInfo::RealmSpriteName(SkillOfSlot(m_unitSetup, s), false).value_or(""));
  }
  Reposition(m_skillsGrid);

  const bool active = m_showNextSkillDescTime >= 0;
  ShowNode(m_nextSkillDesc, active);
  if (!active || !m_nextSkillSlide) return;
  const float now = static_cast<float>(engine::Time::real_time());
  const float t = std::clamp((now - m_showNextSkillDescTime) / ShowNextSkillDescTime, 0.0f, 1.0f) * 1.5707964f;
  const auto* widget = On<engine::ui::Widget>(m_nextSkillSlide);
  const float width = widget ? static_cast<float>(widget->width()) : 0.0f;
  // The slide travels half its own width to the right and ends at the resting x stored by the
  // constructor. With a resting x of 100 and a width of 60 it starts at 70 and ends at 100.
  const float from = m_nextSkillDescStart - width / 2, eased = std::min(t, 1.0f);
  engine::Vector3 position = m_nextSkillSlide->local_position();
  position.x = from + (m_nextSkillDescStart - from) * eased;
  m_nextSkillSlide->set_local_position(position);
  // The text fades in together with the slide.
  if (auto* panel = On<engine::ui::Panel>(m_nextSkillDesc)) panel->set_alpha(std::min(t, 1.0f));
}

// ---- equipment ---------------------------------------------------------------------------------------

int32_t UnitCustomizationPanel::GetSelectedDefaultRow() const {
  // Finds the row whose item the unit wears in the current tab, so that a newly opened tab starts
  // on the equipped item. An empty slot, or a worn item that none of the four rows offers, falls
  // back to row 0.
  const BattleSystemSetup* tuning = Tuning();
  if (!m_unit || !tuning) return 0;
  const ::EquipmentItemType worn = m_unit->GetEquipmentItemTypeForSlot(m_selectedEquipmentTab);
  for (int32_t r = 0; r < 4; ++r)
    if (worn != ::EquipmentItemType::None && tuning->GetEquipmentItemType(m_unit->Type(), m_selectedEquipmentTab, r) == worn)
      return r;
  return 0;
}

// Switches the equipment tab, or reloads the current one when the node is null. The tab index has
// to be settled first, since both the rows' items and the default row are looked up with it. The
// upgrade selection goes back to rank as well. Nothing is drawn here; the next frame step does
// that.
void UnitCustomizationPanel::OnEquipmentTabClicked(engine::SceneObject* node) {
  if (node)
    for (int32_t t = 0; t < 5; ++t)
      if (node->name() == std::to_string(t) + "Equipment") m_selectedEquipmentTab = t;
  const BattleSystemSetup* tuning = Tuning();
  for (EquipmentRow& row : m_equipmentRows)
    row.EquipmentItemType = tuning && m_unit ? tuning->GetEquipmentItemType(m_unit->Type(), m_selectedEquipmentTab, row.Row)
                                             : ::EquipmentItemType::None;
  m_selectedEquipmentRow = GetSelectedDefaultRow();
  m_selectedUpgradableType = UpgradableType::Rank;
  m_selectedStatType = ::StatType::None;
  m_selectedStatButtonTransform = m_statButtons[0].Node;
}

void UnitCustomizationPanel::OnSelectRow(engine::SceneObject& node) {
  // A node that is not a known row background deselects with -1, and SelectedRowItem then reports
  // None.
  auto it = m_rowDictionary.find(&node.transform());
  m_selectedEquipmentRow = it == m_rowDictionary.end() ? -1 : it->second.Row;
}

::EquipmentItemType UnitCustomizationPanel::SelectedRowItem() const {
  // The bounds test covers the -1 left by OnSelectRow. Buying, pricing and crafting all ask for
  // the item through here, so they agree on what is selected.
  return m_selectedEquipmentRow >= 0 && m_selectedEquipmentRow < 4
             ? m_equipmentRows[m_selectedEquipmentRow].EquipmentItemType
             : ::EquipmentItemType::None;
}

void UnitCustomizationPanel::UpdateEquipmentSection() {
  // UpdateRow counts each visible row into one of these three groups, so they must start from zero
  // on each pass. A group's separator is shown only when at least one row was counted into it.
  m_equipmentsInUse = m_equipmentsAvailable = m_equipmentsPurchasable = 0;
  // With no visible selected row no buy button belongs to anything.
  const ::EquipmentItemType selected = SelectedRowItem();
  if (selected == ::EquipmentItemType::None) ShowNode(m_buyButton, false);
  for (EquipmentRow& row : m_equipmentRows) UpdateRow(row);
  ShowNode(m_skillSeparator[0], m_equipmentsInUse > 0);
  ShowNode(m_skillSeparator[1], m_equipmentsAvailable > 0);
  ShowNode(m_skillSeparator[2], m_equipmentsPurchasable > 0);
  // Laid out without animation, so rows that change group or disappear take their new places at
  // once.
  Reposition(m_rowGrid, false);
}

// Decides whether a row is visible, fills in its texts and sorts it into the equipped, equippable
// or purchasable group. The selected row also sets the state of the shared buy button.
void UnitCustomizationPanel::UpdateRow(EquipmentRow& row) {
  const BattleSystemSetup& tuning = *Tuning();
  const Unit& unit = *m_unit;
  const ::EquipmentItemType worn = unit.GetEquipmentItemTypeForSlot(m_selectedEquipmentTab);
  const ::EquipmentItemType item = row.EquipmentItemType;
  const bool medal = EquipmentItemTypeInfo::IsMedal(item);
  bool hidden = item == ::EquipmentItemType::None;
  // Ordinary gear ranked below what the unit already wears is not offered again. Medals are exempt
  // from this test and have their own below.
  if (!hidden && !medal && BattleSystemSetup::IsEquipmentABetterThanB(worn, item)) hidden = true;
  // A medal worn in another slot is left out of this tab's list, while the one worn in this very
  // slot stays visible as the equipped item.
  if (!hidden && medal && item != worn && BattleSystemSetup::IsMedalInUse(unit, item)) hidden = true;
  ShowNode(row.Transform, !hidden);
  if (hidden) {
    // The buy button acts on the selected row, so it must not remain when that row is hidden.
    if (row.Row == m_selectedEquipmentRow) ShowNode(m_buyButton, false);
    return;
  }
  SetText(row.Title, GetEquipmentTitle(m_selectedEquipmentTab, row.Row));
  ShowNode(row.FlavorText, medal);
  ShowNode(row.UpgradeValue, !medal);
  if (medal) {
    SetText(row.FlavorText, GetEquipmentDescriptionText(m_selectedEquipmentTab, row.Row));
  } else {
    const ::EquipmentType type = BattleSystemSetup::GetEquipmentTypeFromItem(item);
    // Armour and shields share the defence tag. A weapon worth 5 reads "<Attack> +5".
    const char* tag = type == ::EquipmentType::Weapon        ? "<Attack>"
                      : type == ::EquipmentType::RangeWeapon ? "<Ranged>"
                                                             : "<Defence>";
    SetText(row.UpgradeValue, std::string(tag) + " +" + std::to_string(tuning.GetEquipmentValue(item)));
  }
  const bool selected = row.Row == m_selectedEquipmentRow;
  Overbright(row.Background, selected ? 1.0f : 0.0f);
  // The price belongs to the selected row, not the row being updated, because there is one price
  // label for the whole list. Each visible row writes the same text to it.
  const int32_t price = tuning.GetEquipmentCost(SelectedRowItem());
  SetText(m_buyValue, GoldText(price));

  L kind = L::UI_Action_Buy;
  // The leading digit is the group and matches the captions "0RowLabel" to "2RowLabel": 0
  // equipped, 1 equippable, 2 purchasable. Purchasable is the default when neither test below
  // applies.
  std::string group = "2";
  if (item == worn) {
    kind = L::UnitCustomise_Equipment_Equipped;
    group = "0";
    ++m_equipmentsInUse;
  } else if (BattleSystemSetup::IsMedalPaidFor(unit, item)) {
    kind = L::UnitCustomise_Equipment_Equip;
    group = "1";
    ++m_equipmentsAvailable;
  } else {
    ++m_equipmentsPurchasable;
  }
  // Puts the group ahead of the row number in the node's name, so row 2 becomes "0RowElement2"
  // when worn and "2RowElement2" when for sale. The node can no longer be found under its template
  // name afterwards, so the code has to go through row.Transform.
  if (row.Transform) row.Transform->scene_object()->set_name(group + "RowElement" + std::to_string(row.Row));
  if (selected) {
    const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
    // Without a realm state the gold counts as insufficient, which leaves a purchase disabled.
    UpdateBuyButton(kind, state && state->GetResourceAmount(ResourceType::Gold) >= price);
  }
}

// Gives the one shared button its form for the selected row: a purchase with a price, a free equip
// without one, or hidden for an item already worn. Lack of gold matters for a purchase alone,
// while a running tutorial disables both active forms.
void UnitCustomizationPanel::UpdateBuyButton(L kind, bool affordable) {
  const bool tutorial = TutorialRunning();
  if (kind == L::UI_Action_Buy) {
    Enable(m_buyButton, affordable && !tutorial);
    SetSprite(m_buyIcon, "RE_icon_buy");
    ShowNode(m_buyStatus, false);
    ShowNode(m_buyLabel, true);
    ShowNode(m_buyValue, true);
    ShowNode(m_buyButton, true);
  } else if (kind == L::UnitCustomise_Equipment_Equip) {
    SetText(m_buyStatus, Text(L::UnitCustomise_Equipment_Equip));
    ShowNode(m_buyStatus, true);
    SetSprite(m_buyIcon, "RE_icon_soldier");
    Enable(m_buyButton, !tutorial);
    ShowNode(m_buyLabel, false);
    ShowNode(m_buyValue, false);
    ShowNode(m_buyButton, true);
  } else {
    ShowNode(m_buyButton, false);
  }
}

// Titles a medal by its own name and other gear by tier plus the unit's own equipment. A tier 2
// weapon on a unit whose setup has a long sword gives the epic text filled with the long sword's
// name. The base name comes from the unit setup because the item itself records just tier and
// kind.
std::string UnitCustomizationPanel::GetEquipmentTitle(int32_t tab, int32_t row) const {
  const BattleSystemSetup* tuning = Tuning();
  if (!tuning || !m_unit || !m_unitSetup) return {};
  const ::EquipmentItemType item = tuning->GetEquipmentItemType(m_unit->Type(), tab, row);
  if (EquipmentItemTypeInfo::IsMedal(item)) return Text(EquipmentItemTypeInfo::GetMedalNameID(item));
  const std::string* tier = IsTier(item, 1)   ? &m_superiorText
                            : IsTier(item, 2) ? &m_epicText
                            : IsTier(item, 3) ? &m_legendaryText
                                              : nullptr;
  if (!tier) return {};
  L base = L::None;
  switch (BattleSystemSetup::GetEquipmentTypeFromItem(item)) {
    case ::EquipmentType::Armour: base = ArmourName(m_unitSetup->Armour); break;
    case ::EquipmentType::Shield: base = ShieldName(m_unitSetup->Shield); break;
    case ::EquipmentType::Weapon: base = ContactWeaponName(m_unitSetup->ContactWeapon); break;
    case ::EquipmentType::RangeWeapon: base = RangeWeaponName(m_unitSetup->RangeWeapon); break;
    default: break;
  }
  return StringFormat(*tier, Text(base));
}

// Picks the effect text for the item and fills in its tuning value. Medals have texts of their
// own; other gear borrows the effect text of the stat it raises, with armour and shield sharing
// defence. An item of no known kind gives an empty string.
std::string UnitCustomizationPanel::GetEquipmentDescriptionText(int32_t tab, int32_t row) const {
  const BattleSystemSetup* tuning = Tuning();
  if (!tuning || !m_unit) return {};
  const ::EquipmentItemType item = tuning->GetEquipmentItemType(m_unit->Type(), tab, row);
  const int32_t value = tuning->GetEquipmentValue(item);
  L id = L::None;
  switch (item) {
    case ::EquipmentItemType::StDavidMedal: id = L::UnitCustomise_Equipment_StDavidMedal_Effect; break;
    case ::EquipmentItemType::StGeorgeMedal: id = L::UnitCustomise_Equipment_StGeorgeMedal_Effect; break;
    case ::EquipmentItemType::StAndrewMedal: id = L::UnitCustomise_Equipment_StAndrewMedal_Effect; break;
    case ::EquipmentItemType::StEustaceMedal: id = L::UnitCustomise_Equipment_StEustaceMedal_Effect; break;
    default:
      switch (BattleSystemSetup::GetEquipmentTypeFromItem(item)) {
        case ::EquipmentType::Armour:
        case ::EquipmentType::Shield: id = L::UnitCustomise_Stats_Defence_Effect; break;
        case ::EquipmentType::Weapon: id = L::UnitCustomise_Stats_Attack_Effect; break;
        case ::EquipmentType::RangeWeapon: id = L::UnitCustomise_Stats_Ranged_Effect; break;
        default: return {};
      }
  }
  return StringFormat(Text(id), value);
}

// ---- texts -------------------------------------------------------------------------------------------

std::string UnitCustomizationPanel::GetStatTitleText(::StatType stat) {
  switch (stat) {
    case ::StatType::Attack: return Text(L::UnitCustomise_Stats_Attack);
    case ::StatType::Defence: return Text(L::UnitCustomise_Stats_Defence);
    case ::StatType::RangeAttack: return Text(L::UnitCustomise_Stats_Ranged);
    case ::StatType::Charge: return Text(L::UnitCustomise_Stats_Charge);
    default: return {};
  }
}

std::string UnitCustomizationPanel::GetStatFlavorText(::StatType stat) {
  switch (stat) {
    case ::StatType::Attack: return Text(L::UnitCustomise_Stats_Attack_Effect);
    case ::StatType::Defence: return Text(L::UnitCustomise_Stats_Defence_Effect);
    case ::StatType::RangeAttack: return Text(L::UnitCustomise_Stats_Ranged_Effect);
    case ::StatType::Charge: return Text(L::UnitCustomise_Stats_Charge_Effect);
    default: return {};
  }
}

std::string UnitCustomizationPanel::GetSkillTitleText(::SkillType skill) {
  // The range test relies on the enum's order from Rally to Saviors. The text id is made from the
  // member's name, so the names of both have to stay in step.
  if (skill < ::SkillType::Rally || skill > ::SkillType::Saviors) return {};
  return Named("UnitCustomise_Skill_" + std::string(engine::EnumNames<::SkillType>::name(skill)));
}

// Looks up a skill's numbers by skill and rank column and puts them into the text for that skill.
// Values and durations come from two tables of the same shape, and a cell missing from either
// counts as 0 instead of failing.
std::string UnitCustomizationPanel::GetSkillFlavorText(const BattleSystemSetup& tuning, ::SkillType skill,
                                                       int32_t column) {
  if (skill < ::SkillType::Rally || skill > ::SkillType::Saviors) return {};
  const auto& values = tuning.SkillValues;
  const auto& durations = tuning.SkillDurations;
  const int32_t columns = values ? values->Cols : 0;
  // A column past the table uses the last one, so column 3 of a three-column table reads column 2.
  // The limit comes from the values table and is applied to the durations as well.
  if (columns > 0 && column >= columns) column = columns - 1;
  const int32_t row = static_cast<int32_t>(skill);
  const int32_t v = values && values->InRange(row, column) ? (*values)(row, column) : 0;
  const int32_t d = durations && durations->InRange(row, column) ? (*durations)(row, column) : 0;
  const std::string stem = "UnitCustomise_Skill_" + std::string(engine::EnumNames<::SkillType>::name(skill));
  // Text names count ranks from one and stop at three: column 0 gives "_Rank1", and column 2 or
  // above gives "_Rank3".
  const std::string byRank = stem + "_Rank" + std::to_string(std::min(column, 2) + 1);
  // The grouping follows what each text needs: an effect value, a duration, both in that order, or
  // a separate text per rank with no number at all. A new skill has to be added to the right
  // group, or its description stays empty.
  switch (skill) {
    case ::SkillType::Rally:
    case ::SkillType::BattleCry: return StringFormat(Named(stem + "_Rank"), v);
    case ::SkillType::RiderBrotherhood:
    case ::SkillType::FeatherBrotherhood:
    case ::SkillType::Flurry: return Named(byRank);
    case ::SkillType::Precision:
    case ::SkillType::WildShot:
    case ::SkillType::CriticalStrike:
    case ::SkillType::Invictus:
    case ::SkillType::SpearWall: return StringFormat(Named(stem + "_Rank"), d);
    case ::SkillType::Enrage:
    case ::SkillType::Saviors: return StringFormat(Named(stem + "_Rank"), v, d);
    default: return {};
  }
}

// ---- upgradables -------------------------------------------------------------------------------------

void UnitCustomizationPanel::OnUpgradeButtonClicked(engine::SceneObject& node) {
  const std::string& name = node.name();
  if (name == "RankButton") {
    m_selectedUpgradableType = UpgradableType::Rank;
    m_selectedStatType = ::StatType::None;
  } else if (name.size() == std::string_view("0StatButton").size() && name.ends_with("StatButton") &&
             name[0] >= '0' && name[0] <= '3') {
    m_selectedUpgradableType = UpgradableType::Stat;
    // The digit indexes kButtonStats, so "2StatButton" selects Charge.
    m_selectedStatType = kButtonStats[name[0] - '0'];
  } else if (name.size() == std::string_view("0SkillButton").size() && name.ends_with("SkillButton") &&
             name[0] >= '0' && name[0] <= '2') {
    m_selectedUpgradableType = UpgradableType::Skill;
    m_selectedSkillIndex = name[0] - '0';
  } else {
    // An unknown name leaves the earlier selection complete; type, index and highlighted node
    // change together or not at all.
    return;
  }
  m_selectedStatButtonTransform = &node.transform();
}

// Sends the request that matches the current selection. The unit is looked up again because it may
// have left the army since the last frame, and in that case the click does nothing.
void UnitCustomizationPanel::OnUpgradeConfirmButtonClicked(engine::SceneObject&) {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const Unit* unit = LookUpUnit();
  if (!state || !unit) return;
  switch (m_selectedUpgradableType) {
    case UpgradableType::Rank: state->IssueUpgradeRank(unit->ID()); break;
    case UpgradableType::Stat: state->IssueUpgradeStat(unit->ID(), m_selectedStatType); break;
    case UpgradableType::Skill: {
      state->IssueUpgradeSkill(unit->ID(), m_selectedSkillIndex, SkillOfSlot(m_unitSetup, m_selectedSkillIndex));
      break;
    }
    case UpgradableType::None: break;
  }
}

// Asks the same question that disabled the button, so the message gives the reason that holds at
// the moment of the click. Rank is judged by the realm state, stats and skills by the tuning.
void UnitCustomizationPanel::OnUpgradeSkillClickedWhenDisabled(engine::SceneObject&) {
  const BattleSystemSetup* tuning = Tuning();
  const Unit* unit = LookUpUnit();
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (!tuning || !unit || !state) return;
  switch (m_selectedUpgradableType) {
    case UpgradableType::Skill: ShowUpgradeRefusal(tuning->CanUnitUpgradeSkill(*unit, m_selectedSkillIndex)); break;
    case UpgradableType::Stat: ShowUpgradeRefusal(tuning->CanUnitUpgradeStat(*unit, m_selectedStatType)); break;
    case UpgradableType::Rank: ShowUpgradeRefusal(state->CanUnitUpgradeRank(*unit)); break;
    case UpgradableType::None: break;
  }
}

// Translates a refusal into a message for the player. Answers without a case here stay silent,
// among them Possible and MaxedOut.
void UnitCustomizationPanel::ShowUpgradeRefusal(Answer answer) const {
  const Unit* unit = LookUpUnit();
  if (!unit) return;
  // The index counts from zero and the player sees ranks from one, so the next rank is the index
  // plus two: a unit at index 0 is told about rank 2.
  const int32_t nextRank = unit->RankIndex() + 2;
  switch (answer) {
    case Answer::InsufficientExperience: Say(Text(L::UnitCustomise_Message_InsufficientEXP)); break;
    case Answer::NeedToUpgradeRank: Say(StringFormat(Text(L::UnitCustomise_Message_IncreaseRank), nextRank)); break;
    case Answer::Detached:
    case Answer::NeedToLevelUpBuilding: {
      L id = L::None;
      // Militia are tied to the castle, while other units are sent to the building that belongs to
      // their type. A type without a listed building leaves the id at None.
      if (unit->IsMilitia()) {
        id = L::UnitCustomise_UpgradeCondition_Castle;
      } else {
        switch (UnitTypeInfo::GetCellTypeFromUnitType(unit->Type())) {
          case ::GridCellType::Barracks: id = L::UnitCustomise_UpgradeCondition_Barracks; break;
          case ::GridCellType::ArcheryRange: id = L::UnitCustomise_UpgradeCondition_ArcheryRange; break;
          case ::GridCellType::Stables: id = L::UnitCustomise_UpgradeCondition_Stables; break;
          case ::GridCellType::KnightsQuarters: id = L::UnitCustomise_UpgradeCondition_KnightsManor; break;
          case ::GridCellType::VikingBarracks: id = L::UnitCustomise_UpgradeCondition_VikingBarracks; break;
          default: break;
        }
      }
      Say(id == L::None ? Text(L::None) : StringFormat(Text(id), nextRank));
      break;
    }
    case Answer::NeedToCompleteUpgradesBeforeUpgradingDifferentSKill: Say(Text(L::UnitCustomise_Message_Upgrade)); break;
    case Answer::NeedToReachMinimumStatUpgrades:
      Say(StringFormat(Text(L::UnitCustomise_Message_UpgradeStats), BattleSystemSetup::MinimumStatBeforeUpgradingRank(*unit)));
      break;
    case Answer::AlreadySpentPointsOnAnotherSkill: Say(Text(L::UnitCustomise_Message_SkillAlreadyChosen)); break;
    default: break;
  }
}

// ---- buy, craft, reset, exit ------------------------------------------------------------------------

void UnitCustomizationPanel::OnBuyClicked(engine::SceneObject&) {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  // Serves both buying and equipping a medal already paid for, since the same request is issued
  // either way. An empty selection or a vanished unit sends nothing.
  const ::EquipmentItemType item = SelectedRowItem();
  if (state && LookUpUnit() && item != ::EquipmentItemType::None)
    state->IssueBuyEquipment(m_unitID, m_selectedEquipmentTab, item);
}

void UnitCustomizationPanel::OnBuyClickedWhenDisabled(engine::SceneObject& node) {
  const BattleSystemSetup* tuning = Tuning();
  // Stays silent during the tutorial, because the button is then disabled whatever gold the player
  // has and a message about missing gold would mislead.
  if (!tuning || TutorialRunning()) return;
  ShowInsufficientResourcesMessage(&node, tuning->GetEquipmentCost(SelectedRowItem()), false);
}

// Enables crafting when a blacksmith can be used and no other cell is busy crafting; an active
// crafting cell that is also the selected one does not block it. The padlock follows the unlock
// state of crafting alone and is independent of whether the button is enabled.
void UnitCustomizationPanel::UpdateCraftButton() {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (!state) return;
  auto* realm = const_cast<::ZarizadirEzoder::ClientRealmState*>(state);
  VorudizovEdade::GridCell* active = VorudizovEdade::RealmTuningQueries::ActiveCraftingCell(*state);
  VorudizovEdade::GridCell* blacksmith = VorudizovEdade::RealmTuningQueries::GetBestCraftingBlacksmith(*state);
  bool enabled = false;
  if ((!active || active == state->SelectedCell()) && blacksmith)
    enabled = PlayerActionEvaluator::EvaluateStructureAction(realm, blacksmith, StructureCapability::UnitCraftMenu,
                                                             false)
                  .Capable;
  Enable(m_craftButton, enabled);
  const VorudizovEdade::GatedContent* gates = state->GatedContent();
  ShowNode(m_craftPadlock, gates && !gates->IsUnlocked(GatedContentType::Crafting));
}

void UnitCustomizationPanel::OnCraftButtonClicked(engine::SceneObject&) {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (!state || VorudizovEdade::RealmTuningQueries::ActiveCraftingCell(*state)) return;
  VorudizovEdade::GridCell* blacksmith = VorudizovEdade::RealmTuningQueries::GetBestCraftingBlacksmith(*state);
  if (!blacksmith) return;
  const auto result =
      PlayerActionEvaluator::EvaluateStructureAction(state, blacksmith, StructureCapability::CraftMenu, false);
  if (!result.Capable) return;
  // Pickups that the evaluation says must be collected first are taken before the crafting menu
  // opens.
  if (result.ForcePickup) state->TryTakePickups(*result.ForcePickup);
  // The item and unit are read before this panel is hidden, and the crafting menu opens on the
  // type and section that suit the selected row.
  const ::EquipmentItemType item = SelectedRowItem();
  const Unit* unit = LookUpUnit();
  HideCurrentPanel();
  m_manager.TryShowCraftingItemMenuPanel(blacksmith, true, EquipmentItemTypeInfo::GetEquipmentCraftItemType(item),
                                         EquipmentItemTypeInfo::GetEquipmentCraftSectionIndex(item), unit, nullptr);
}

// Explains a disabled craft button with the first reason that applies: crafting under way in
// another cell, then whatever blocks the best blacksmith, and last the lack of any blacksmith.
void UnitCustomizationPanel::OnCraftButtonClickedDisabled(engine::SceneObject& node) {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (!state) return;
  VorudizovEdade::GridCell* active = VorudizovEdade::RealmTuningQueries::ActiveCraftingCell(*state);
  if (active && active != state->SelectedCell()) {
    Say(Text(L::Crafting_Message_AlreadyCrafting));
  } else if (VorudizovEdade::GridCell* blacksmith = VorudizovEdade::RealmTuningQueries::GetBestCraftingBlacksmith(*state)) {
    ShowPlayerActionEvaluatorBlocker(
        &node, PlayerActionEvaluator::EvaluateStructureAction(state, blacksmith, StructureCapability::UnitCraftMenu, false),
        false, false);
  } else {
    Say(Text(L::Crafting_Message_NoActiveBlacksmith));
  }
}

// Asks before resetting. Both answers lead back to this panel through
// OnResetSkillConfirmationClosed, and just the confirmed one issues the reset first.
void UnitCustomizationPanel::OnResetSkillButtonClicked(engine::SceneObject&) {
  m_manager.TryShowSimpleConfirmationPanel(Text(L::UnitCustomise_ResetSkill_Confirm_Title),
                                           Text(L::UnitCustomise_ResetSkill_Confirm_Description),
                                           [this] { OnResetSkillConfirmed(); },
                                           [this] { OnResetSkillConfirmationClosed(); });
}

void UnitCustomizationPanel::OnResetSkillButtonClickedWhenDisabled(engine::SceneObject& node) {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const BattleSystemSetup* tuning = Tuning();
  const Unit* unit = LookUpUnit();
  // The reason is checked again at the click, and a message appears only when gold is what is
  // missing.
  if (state && tuning && unit && state->CanResetUnitSkills(*unit) == CanResetUnitSkillMessageType::InsufficientGold)
    ShowInsufficientResourcesMessage(&node, tuning->GetGoldCost(GoldCostType::UnitSkillReset), false);
}

void UnitCustomizationPanel::OnResetSkillConfirmed() {
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState()) state->IssueResetSkills(m_unitID);
  OnResetSkillConfirmationClosed();
}

void UnitCustomizationPanel::OnResetSkillConfirmationClosed() {
  // Reopens the panel for the same unit with the same way back, so the exit button still returns
  // to the army setup if the player came from there.
  m_manager.TryShowUnitCustomizationPanel(LookUpUnit(), m_returnToArmySetupScreen);
}

void UnitCustomizationPanel::OnBackToArmyClicked(engine::SceneObject&) {
  HideCurrentPanel();
  m_manager.TryShowSetupsPanelGroupPanel(::SetupsPanelGroupTabType::Army, nullptr);
}

void UnitCustomizationPanel::OnBackToRealmClicked(engine::SceneObject&) { HideCurrentPanel(); }

}  // namespace ZarizadirEzoder
