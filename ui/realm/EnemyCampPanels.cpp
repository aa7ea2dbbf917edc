/*
 * Fills and runs two panels of the realm map, one for a raider or invader camp and one for an
 * enemy tower. Each constructor looks up its widgets by node name and binds the clicks; SetupFrom
 * accepts only its own initialiser with a cell and hands over to Setup, which fills in the texts
 * and pictures. From then on the frame step reads the realm state again, sets which buttons are
 * enabled and closes the panel once its camp or tower no longer qualifies. The order buttons pass
 * their order to ClientRealmState first and then hide the panel.
 */
#include "ui/realm/EnemyCampPanels.h"

#include <cstdio>

#include "base/CompositeFormat.h"
#include "engine/physics/collider.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "realm/client/ClientRealmState.h"
#include "realm/display/ClientStructureDisplays.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/model/GatedContent.h"
#include "realm/model/GridCell.h"
#include "realm/model/HexGrid.h"
#include "realm/rules/RealmTuningQueries.h"
#include "text/LocalizedStringIDNames.h"
#include "tuning/BattleType.h"
#include "tuning/UnitTypeInfo.h"
#include "ui/framework/Localize.h"
#include "ui/framework/PanelNodes.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/framework/UIGridExtended.h"
#include "ui/panels/GamePanelManager.h"
#include "ui/panels/UIArmyLayout.h"
#include "ui/realm/UIManager.h"

namespace ZarizadirEzoder {

namespace {

using L = LocalizedStringID;
using PanelNodes::Find;
using PanelNodes::ShowNode;
using PanelNodes::SetText;

// The camp's figures from its structure display: the mission of its army,
// its tribute in silver and the share it loots.
struct CampFigures {
  bool Raider = false;
  std::string Mission;
  int32_t TributeCost = 0;
  int32_t Percentage = 0;
};

// Reads the camp's figures from whichever camp class the cell's structure has. A null cell or
// structure fails both casts and falls through, so the caller always gets a usable value: for a
// null cell, no raider, an empty mission and zeros.
CampFigures FiguresOf(const VorudizovEdade::GridCell* cell) {
  CampFigures figures;
  const auto* structure = cell ? dynamic_cast<const ClientStructure*>(cell->Structure) : nullptr;
  if (const auto* invaders = dynamic_cast<const ClientInvaderCampStructure*>(structure)) {
    // The values go in by position, in the order of the fields of CampFigures. The last two are
    // both integers, so swapping them would still compile and show the tribute as the percentage.
    figures = {false, invaders->Mission(), invaders->TributeCost(), invaders->Percentage()};
  } else if (const auto* raiders = dynamic_cast<const ClientRaiderCampStructure*>(structure)) {
    figures = {true, raiders->Mission(), raiders->TributeCost(), raiders->Percentage()};
  } else if (cell) {
    // Without a camp structure the cell itself still tells raiders from invaders, so the title,
    // description and portrait fit the camp even though the mission and amounts stay empty.
    figures.Raider = cell->IsRaiderCamp();
  }
  return figures;
}

}  // namespace

// ---- the raider and invader camp -------------------------------------------------------------------

EnemyInvaderPanel::EnemyInvaderPanel(GamePanelManager& manager)
    : GamePanel(manager, GamePanelType::EnemyInvaderPanel), m_manager(manager) {
  InitialiseLabel("RightTitle", L::Missions_OpposingArmy);
  InitialiseLabel("TimeLabel", L::Battle_Consumable_TimeLeft);
  InitialiseLabel("DifficultyLabel", L::Missions_Difficulty);
  InitialiseLabel("RewardLabel", L::Missions_Reward);
  m_unitTitle = GetLabel("UnitTitle");
  // No caption is given here because Setup writes the button's label and amount for each camp.
  m_tributeButton = InitialiseButton(
      "Tribute", [this](engine::SceneObject& b) { OnTributeClicked(b); },
      [this](engine::SceneObject& b) { OnTributeClickedDisabled(b); }, std::nullopt);
  m_battleButton = InitialiseButton(
      "Battle", [this](engine::SceneObject& b) { OnBattleClicked(b); },
      [this](engine::SceneObject& b) { OnBattleClickedDisabled(b); }, Localize(L::UI_Action_Battle));
  InitialiseButton("EnemyTowerExit", [this](engine::SceneObject& b) { OnExitClicked(b); }, nullptr, std::nullopt);
  engine::Transform* root = Transform();
  // Binds the nine card slots by the digit in their node names: slot 4 takes "card4" with its
  // "icon4" and "highlight4". A missing card is skipped and leaves its slot as it was, so a slot's
  // Button and UnitIcon must be tested before they are dereferenced.
  for (int32_t d = 0; d < 9; ++d) {
    engine::Transform* card = Find(root, "card" + std::to_string(d));
    if (!card) continue;
    auto& slot = m_unitSlots[static_cast<size_t>(d)];
    slot.Button = card->scene_object()->get_component<engine::ui::Button>();
    if (engine::Transform* icon = Find(card, "icon" + std::to_string(d)))
      slot.UnitIcon = icon->scene_object()->get_component<engine::ui::Sprite>();
    if (engine::Transform* highlight = Find(card, "highlight" + std::to_string(d)))
      slot.Highlight = highlight->scene_object()->get_component<engine::ui::Sprite>();
  }
}

// Returns false, with the panel untouched, for another panel's initialiser or for one without a
// cell.
bool EnemyInvaderPanel::SetupFrom(const GamePanelInitialiser& initialiser) {
  const auto* own = dynamic_cast<const EnemyInvaderPanelInitialiser*>(&initialiser);
  if (!own || !own->m_invaderCell) return false;
  Setup(own->m_invaderCell);
  return true;
}

std::string EnemyInvaderPanel::TributeAmountText(int32_t amount) {
  char digits[16];
  // Two digits are a minimum and not a limit: 5 gives "05" and 1250 gives "1250". The longest
  // 32-bit value takes 11 characters, which fits the buffer with its terminator.
  std::snprintf(digits, sizeof digits, "%02d", amount);
  return std::string(digits) + " <" + std::string(engine::EnumNames<ResourceType>::name(TributeResource)) + ">";
}

UnitType EnemyInvaderPanel::CardUnit(int32_t card, int32_t* tier) const {
  if (!m_mission || card < 0 || card > 8 || !m_mission->UnitTypes) return UnitType::None;
  const int32_t line = card / 3, lane = 2 - card % 3;
  if (!m_mission->UnitTypes->InRange(line, lane)) return UnitType::None;
  // The tiers have a grid of their own, which may be absent or smaller than the grid of types; the
  // tier is then 0.
  if (tier)
    *tier = m_mission->UnitTiers && m_mission->UnitTiers->InRange(line, lane) ? (*m_mission->UnitTiers)(line, lane) : 0;
  const UnitType type = (*m_mission->UnitTypes)(line, lane);
  // Count is turned into None so that callers have a single value to test for an empty card.
  return type == UnitType::Count ? UnitType::None : type;
}

// Can run again for another camp on the same panel. The order matters: m_mission has to be set
// before the card loop, SelectCard and UpdateRewards, which all read it, and m_tributeAmount
// before the frame step at the end, which compares it with the player's silver.
void EnemyInvaderPanel::Setup(VorudizovEdade::GridCell* campCell) {
  // The callback asks for the realm state when the icon is clicked, so it holds no pointer to a
  // state from the time of the setup.
  UIArmyLayout::SetReinforcementIconCallbacks(Transform(), [this] {
    if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState())
      state->ShowMessage(Localize(L::EnemyArmy_Message_Reinforcements), false, 0.0f, true);
  });
  m_cell = campCell;
  const CampFigures camp = FiguresOf(campCell);
  m_raider = camp.Raider;
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const BattleSystemSetup* settings = state ? state->BattleSystemSettings() : nullptr;
  // Stays null without settings, and may be null for an unknown mission. The cards then count as
  // empty, the army's title is blank and no reinforcement icon is shown.
  m_mission = settings ? settings->GetMission(camp.Mission) : nullptr;
  SetText(m_unitTitle, "");

  m_tributeAmount = camp.TributeCost;
  if (m_tributeButton) {
    // Both nodes are searched for below the button and set only if the button has them.
    engine::Transform* tribute = m_tributeButton->transform();
    if (Find(tribute, "Label")) InitialiseLabel("Label", L::Structure_Action_Tribute, tribute);
    if (Find(tribute, "Amount")) InitialiseLabel("Amount", TributeAmountText(m_tributeAmount), tribute);
  }
  InitialiseLabel("LeftTitle", m_mission ? UIArmyLayout::TextNamed(m_mission->NameStringID.value_or(""))
                                         : std::string());
  InitialiseLabel("Title", m_raider ? L::Raiders_Title : L::Invaders_Title);
  InitialiseLabel("Text", StringFormat(Localize(m_raider ? L::Raiders_Description : L::Invaders_Description),
                                       camp.Percentage));
  InitialiseSprite("Portrait", m_raider ? "RE_enemy_raiders" : "RE_enemy_invaders");

  for (int32_t lane = 0; lane < 3; ++lane)
    ShowNode(Find(Transform(), "Reinforcements" + std::to_string(lane)),
             m_mission && UIArmyLayout::RowHasReinforcements(*m_mission, lane));
  // Cleared directly and not through SelectCard, as the loop below turns off all nine highlights
  // itself. SelectCard then finds no earlier card to unlight.
  m_selectedUnit = -1;
  int32_t first = -1;
  for (int32_t d = 0; d < 9; ++d) {
    auto& slot = m_unitSlots[static_cast<size_t>(d)];
    const UnitType type = CardUnit(d, nullptr);
    const bool unit = type != UnitType::None;
    ShowNode(slot.Highlight, false);
    if (slot.Button) {
      // The collider is on only for a card that holds a unit, which keeps empty cards from being
      // clicked.
      if (auto* collider = slot.Button->scene_object()->get_component<engine::Collider>()) collider->enabled = unit;
      // The handler is assigned and not added, so setting up the panel repeatedly leaves one
      // handler on each card.
      if (auto* click = slot.Button->scene_object()->get_component<UIButtonClick>())
        click->OnClicked = [this](engine::SceneObject& b) { OnCardClicked(b); };
    }
    ShowNode(slot.UnitIcon, unit);
    if (unit && slot.UnitIcon)
      if (auto sprite = UnitTypeInfo::GetPortraitSpriteName(type, false)) slot.UnitIcon->set_sprite_name(*sprite);
    // Keeps the lowest occupied card. If cards 0 and 1 are empty and 2 holds a unit, 2 is
    // selected; with no units at all it stays -1, and SelectCard clears the title.
    if (unit && first < 0) first = d;
  }
  SelectCard(first);
  UpdateRewards();
  // A step of zero seconds fills in the time left and the button states at once, without waiting
  // for the next frame.
  PanelFrameStepUpdate(0.0f);
}

// Moves the highlight and the title to one card. An index outside 0 to 8 selects nothing: it is
// stored all the same, which is why the old index is checked against the range before its
// highlight is turned off.
void EnemyInvaderPanel::SelectCard(int32_t index) {
  if (m_selectedUnit >= 0 && m_selectedUnit < 9) ShowNode(m_unitSlots[static_cast<size_t>(m_selectedUnit)].Highlight, false);
  m_selectedUnit = index;
  if (index < 0 || index > 8) {
    SetText(m_unitTitle, "");
    return;
  }
  ShowNode(m_unitSlots[static_cast<size_t>(index)].Highlight, true);
  int32_t tier = 0;
  const UnitType type = CardUnit(index, &tier);
  if (type == UnitType::None) return;
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  SetText(m_unitTitle, (state ? state->GetUnitNameString(type) : std::string()) + " " +
                           UIArmyLayout::GetRankString(type, tier, "<RANK0>"));
}

void EnemyInvaderPanel::OnCardClicked(engine::SceneObject& card) {
  const std::string& name = card.name();
  // The card's number is the last character of its node name, so "card7" selects 7. One digit is
  // enough for cards 0 to 8. An empty name, or one that doesn't end in a digit, selects card 0.
  const char last = name.empty() ? '\0' : name.back();
  SelectCard(last >= '0' && last <= '9' ? last - '0' : 0);
}

void EnemyInvaderPanel::UpdateRewards() {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (!m_mission) return;
  // Worked out once and used for the difficulty's text and colour, the reward and the experience,
  // so the four agree.
  const DifficultyType difficulty = UIArmyLayout::MissionDifficulty(state, *m_mission);
  if (engine::ui::Label* value = GetLabel("DifficultyValue")) {
    value->set_text(UIArmyLayout::GetLabelForDifficulty(difficulty));
    value->set_color(UIArmyLayout::GetColorForDifficulty(difficulty));
  }
  SetText(GetLabel("RewardValue"), UIArmyLayout::RewardText(state, difficulty, *m_mission));
  // Raider camps count as invader battles for the experience.
  SetText(GetLabel("RewardExpValue"),
          UIArmyLayout::ExperienceText(state, difficulty, static_cast<int32_t>(BattleType::Invaders)));
}

// The panel lives as long as the camp's timer: once the cell has neither a looting nor a raiding
// timer, the panel closes.
void EnemyInvaderPanel::PanelFrameStepUpdate(float deltaTime) {
  GamePanel::PanelFrameStepUpdate(deltaTime);
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (!state || !m_cell) return;
  VorudizovEdade::EventTimer* timer = state->GetCellActionTimer(m_cell, ::CellActionType::Looting);
  // Looting comes first; a raiding timer counts only when there is no looting timer.
  if (!timer) timer = state->GetCellActionTimer(m_cell, ::CellActionType::Raiding);
  if (!timer) {
    // Setup runs this step too, possibly before the panel is up, so the hide is requested only
    // while the panel is visible or on its way in.
    if (IsVisible() || IsBeingShown()) HideCurrentPanel();
    return;
  }
  SetText(GetLabel("TimeValue"), UIManager::FormatTimePartial(timer->Seconds, TimeHelpers::TimeFormat::Dynamic));
  // Holding exactly the amount is enough: 50 silver pays a tribute of 50.
  if (m_tributeButton)
    m_tributeButton->set_is_enabled(state->GetResourceAmount(TributeResource) >= m_tributeAmount);
  // Two conditions must hold: the panel manager has not disabled this button, and the army is able
  // to go to battle.
  if (m_battleButton)
    m_battleButton->set_is_enabled(!m_manager.IsButtonDisabled(*m_battleButton->scene_object()) &&
                                   state->ArmyCanGoToBattle());
}

void EnemyInvaderPanel::Hide(bool fade) {
  GamePanel::Hide(fade);
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState()) state->ClearSelection();
}

void EnemyInvaderPanel::OnTributeClicked(engine::SceneObject&) {
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState()) state->IssueTryTributeInvader(m_cell);
  HideCurrentPanel();
}

void EnemyInvaderPanel::OnTributeClickedDisabled(engine::SceneObject& button) {
  ShowInsufficientResourcesMessage(&button, VorudizovEdade::ConstructionCost(TributeResource, m_tributeAmount), false,
                                   false);
}

void EnemyInvaderPanel::OnBattleClicked(engine::SceneObject&) {
  // Unlike the tribute order, this call passes no cell. Keep it ahead of the hide, because Hide
  // clears the realm's selection.
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState()) state->IssueBattleOrder();
  HideCurrentPanel();
}

void EnemyInvaderPanel::OnBattleClickedDisabled(engine::SceneObject&) {
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState()) state->ShowCannotGoToBattleMessage();
}

void EnemyInvaderPanel::OnExitClicked(engine::SceneObject&) { HideCurrentPanel(); }

// ---- the enemy tower ----------------------------------------------------------------------------------

namespace {

struct TowerLord {
  L Region;
  const char* Portrait;
  L Name;
  L Speech;
};

// The position in the table is the tower index, so the order of the rows matters: index 0 is the
// lord of Region2_Name and index 4, the last, that of Region6_Name.
constexpr TowerLord kLords[] = {
    {L::Region2_Name, "RE_npc_portrait_01", L::Watchtower_Grasswell_Name, L::Realm_EnemyTower1},
    {L::Region3_Name, "RE_npc_portrait_fem_01", L::Watchtower_Wedgeford_Name, L::Realm_EnemyTower2},
    {L::Region4_Name, "RE_npc_portrait_02", L::Watchtower_Brookshire_Name, L::Realm_EnemyTower3},
    {L::Region5_Name, "RE_npc_portrait_03", L::Watchtower_Leythorpe_Name, L::Realm_EnemyTower4},
    {L::Region6_Name, "RE_npc_portrait_04", L::Watchtower_Avamore_Name, L::Realm_EnemyTower5},
};

}  // namespace

EnemyTowerPanel::EnemyTowerPanel(GamePanelManager& manager) : GamePanel(manager, GamePanelType::EnemyTowerPanel) {
  InitialiseLabel("TributeSectionTitleLabel", L::Watchtower_Header_PayTribute);
  InitialiseLabel("RenownSectionTitleLabel", L::Watchtower_Header_UseRenown);
  InitialiseLabel("OrLabel", L::Watchtower_Header_Or);
  m_tributeButton = InitialiseButton(
      "1 TributeButton", [this](engine::SceneObject& b) { OnTributeClicked(b); },
      [this](engine::SceneObject& b) { OnTributeClickedDisabled(b); }, Localize(L::Watchtower_Action_PayTribute));
  m_renownButton = InitialiseButton(
      "2 RenownButton", [this](engine::SceneObject& b) { OnRenownClicked(b); },
      [this](engine::SceneObject& b) { OnRenownClickedDisabled(b); }, Localize(L::Watchtower_Action_UseRenown));
  InitialiseButton("Exit", [this](engine::SceneObject& b) { OnExitClicked(b); }, nullptr, std::nullopt);
  m_renownSection = Find(Transform(), "RenownSection");
  m_renownText = GetLabel("RenownSectionTextLabel");
  InitialiseConstructionCostLabels();
}

bool EnemyTowerPanel::SetupFrom(const GamePanelInitialiser& initialiser) {
  const auto* own = dynamic_cast<const EnemyTowerPanelInitialiser*>(&initialiser);
  if (!own || !own->m_towerCell) return false;
  Setup(own->m_towerCell, own->m_towerIndex);
  return true;
}

// Serves both the renown section and the message of the disabled button, so the two give the same
// requirement. Empty without a state, without gates or when there is no requirement text.
std::string EnemyTowerPanel::RenownRequirementText() const {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const VorudizovEdade::GatedContent* gates = state ? state->GatedContent() : nullptr;
  if (!gates) return "";
  return gates->UnlockRequirementsText(state->RequiredRenownToOpenNextRegion()).value_or("");
}

void EnemyTowerPanel::Setup(VorudizovEdade::GridCell* towerCell, int32_t towerIndex) {
  m_towerCell = towerCell;
  // With five rows, 0 to 4 are known. An index such as -1 or 5 gets None for its texts, and the
  // portrait is left alone, since there is no sprite name to set.
  const bool known = towerIndex >= 0 && towerIndex < static_cast<int32_t>(std::size(kLords));
  const TowerLord lord = known ? kLords[towerIndex] : TowerLord{L::None, "", L::None, L::None};
  SetTitle(lord.Region);
  if (known) InitialiseSprite("Portrait", lord.Portrait);
  InitialiseLabel("LordSectionTitleLabel", lord.Name);
  InitialiseLabel("LordSectionTextLabel", lord.Speech);

  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  const GatedContentType renown = state ? state->RequiredRenownToOpenNextRegion() : GatedContentType::None;
  // None means that renown cannot open the next region, or that there is no realm state. The
  // renown button and section are then hidden and the tribute button stays.
  const bool route = renown != GatedContentType::None;
  if (m_renownButton) ShowNode(m_renownButton, route);
  ShowNode(m_renownSection, route);
  if (route) {
    // The state needs no null check here: route can be true only if a state supplied the renown
    // type.
    const bool held = state->HasRequiredRenownToOpenNextRegion();
    if (m_renownButton) m_renownButton->set_is_enabled(held);
    if (m_renownText) {
      m_renownText->set_text("<BULLET> " + RenownRequirementText());
      m_renownText->set_color(held ? engine::Color::white() : engine::Color{0.5f, 0.5f, 0.5f, 1.0f});
    }
  }
  // Has to come after the renown button and section are shown or hidden, so that the grids are
  // laid out for what is now visible.
  Reposition("CenterButtons");
  Reposition("OpenOptions");
}

void EnemyTowerPanel::Reposition(const char* gridName) {
  engine::Transform* node = Find(Transform(), gridName);
  if (auto* grid = node ? node->scene_object()->get_component<UIGridExtended>() : nullptr) grid->Reposition();
}

// Closes the panel once the tower's cell is no longer connected to the castle, or when there is no
// state or cell. Otherwise the tribute's cost is worked out anew each time, so the price shown and
// the button's state follow it.
void EnemyTowerPanel::PanelFrameStepUpdate(float deltaTime) {
  GamePanel::PanelFrameStepUpdate(deltaTime);
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (!state || !m_towerCell || !m_towerCell->IsPathOrEnemyTowerConnectedToCastle()) {
    if (IsVisible() || IsBeingShown()) HideCurrentPanel();
    return;
  }
  const VorudizovEdade::ConstructionCost cost = VorudizovEdade::RealmTuningQueries::GetEnemyTowerTributeCost(*state);
  if (m_tributeButton) m_tributeButton->set_is_enabled(state->CanAfford(&cost));
  ShowConstructionCost(cost);
  if (m_renownButton) m_renownButton->set_is_enabled(state->HasRequiredRenownToOpenNextRegion());
}

void EnemyTowerPanel::Hide(bool fade) {
  GamePanel::Hide(fade);
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState()) state->ClearSelection();
}

void EnemyTowerPanel::OnTributeClicked(engine::SceneObject&) {
  // The flag picks the way of paying: true for the tribute, false for renown.
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState()) state->IssueTryOpenRegion(true);
  HideCurrentPanel();
}

void EnemyTowerPanel::OnRenownClicked(engine::SceneObject&) {
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState()) state->IssueTryOpenRegion(false);
  HideCurrentPanel();
}

void EnemyTowerPanel::OnTributeClickedDisabled(engine::SceneObject& button) {
  if (const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState())
    ShowInsufficientResourcesMessage(&button, VorudizovEdade::RealmTuningQueries::GetEnemyTowerTributeCost(*state), false, false);
}

void EnemyTowerPanel::OnRenownClickedDisabled(engine::SceneObject&) {
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState())
    state->ShowMessage(RenownRequirementText(), false, 0.0f, true);
}

void EnemyTowerPanel::OnExitClicked(engine::SceneObject&) { HideCurrentPanel(); }

}  // namespace ZarizadirEzoder
