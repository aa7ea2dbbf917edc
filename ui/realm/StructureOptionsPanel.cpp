/*
 * Drives the action buttons for a selected map cell, from choosing which ones appear to sending
 * the chosen action to the server. The rules evaluator gives two answers per capability: Capable
 * decides whether a button is shown, CanPerform whether it can be used. A click then opens another
 * panel, sends an order at once, or enters a target mode where the player picks a second cell.
 * Orders with a cost first pass through a confirmation popup. The panel state, the active
 * capability and the awaited acknowledgement number are shared by these steps, and each realm
 * update decides whether target mode goes on.
 */
#include "ui/realm/StructureOptionsPanel.h"

#include "ui/realm/BuildingPanels.h"

#include <algorithm>
#include <functional>

#include "audio/SoundEngine.h"
#include "base/CompositeFormat.h"
#include "engine/ui/tween.h"
#include "engine/ui/widget.h"
#include "net/AckSendReceive.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmServices.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/RealmClientOrderType.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/model/GatedContent.h"
#include "realm/model/GridCell.h"
#include "realm/rules/CellQueries.h"
#include "realm/rules/CellWork.h"
#include "realm/rules/CraftingRules.h"
#include "realm/rules/PlayerActionEvaluator.h"
#include "realm/rules/RealmTuningQueries.h"
#include "realm/rules/SharedStructure.h"
#include "realm/rules/StructureSetup.h"
#include "realm/rules/StructureStates.h"
#include "shell/Client.h"
#include "shell/ClientDisplaySetup.h"
#include "shell/UIButtonClick.h"
#include "tutorial/client/ClientContextualAdvisor.h"
#include "ui/framework/Localize.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/framework/UIGridExtended.h"
#include "ui/framework/VistraHelpers.h"
#include "ui/panels/GamePanelManager.h"
#include "ui/realm/ConstructionPopupPanel.h"
#include "ui/realm/RealmInterfaceFactory.h"
#include "ui/realm/UIManager.h"

namespace ZarizadirEzoder {

using C = VorudizovEdade::StructureCapability;
using BT = SelectionOptionsButtonType;
using L = LocalizedStringID;
using PS = ::ZarizadirEzoder::PanelState;
using VorudizovEdade::PlayerActionEvaluator;
using VorudizovEdade::PlayerActionEvaluatorResult;

namespace {

PlayerActionEvaluatorResult Evaluate(VorudizovEdade::RealmState* realm, VorudizovEdade::GridCell* cell, C capability) {
  return PlayerActionEvaluator::EvaluateStructureAction(realm, cell, capability, false);
}

// Counts as unlocked when there is no realm or the realm has no gates, so content is held back
// only where a gate table exists and says so.
bool Unlocked(const VorudizovEdade::RealmState* realm, GatedContentType content) {
  const VorudizovEdade::GatedContent* gates = realm ? realm->GatedContent() : nullptr;
  return !gates || gates->IsUnlocked(content);
}

}  // namespace

// ---- the tables ----------------------------------------------------------------------------------------

const std::map<C, StructureOptionsPanel::StructureButtonDetails>& StructureOptionsPanel::CapabilityButtonDetails() {
  // Built once on first use and shared by all panels, so it holds only the fixed part of a button.
  // Counts, costs, locks and sounds depend on the realm and are added to a copy in
  // GetCapabilityButtonDetails. A capability without a row here gets no label and
  // IssueServerStructureOrder sends nothing for it.
  static const std::map<C, StructureButtonDetails> details = [] {
    std::map<C, StructureButtonDetails> d;
    auto row = [&](C c, BT type, L label, L confirm = L::None) {
      StructureButtonDetails r;
      r.ButtonType = type;
      r.ButtonLabel = label;
      r.PopupConfirmLabel = confirm;
      d[c] = r;
    };
    row(C::AdvisorsMenu, BT::Advisors, L::Advisors_Title);
    row(C::TrainWorkersMenu, BT::TrainWorkers, L::TrainPeasants_Title);
    row(C::PowersSetupMenu, BT::Power, L::Structure_Action_OrderSetup);
    row(C::CustomiseUnitMenu, BT::CustomiseUnit, L::UnitCustomise_Title);
    row(C::Battle, BT::Battle, L::Structure_Action_Battle);
    row(C::BuySheep, BT::BuySheep, L::Structure_Action_BuySheep);
    row(C::BuyCattle, BT::BuyCattle, L::Structure_Action_BuyCattle);
    row(C::ShearSheep, BT::Shear, L::Structure_Action_Shear);
    row(C::ButcherSheep, BT::Butcher, L::Structure_Action_Butcher);
    row(C::TradeCattle, BT::Trade, L::Structure_Action_Trade);
    row(C::SkinCattle, BT::Skin, L::Structure_Action_Skin);
    row(C::AssignSkilledWorker, BT::AddSkilledWorker, L::Structure_Action_Add_Skilled_Worker);
    row(C::ReplaceSkilledWorker, BT::ReplaceSkilledWorker, L::ReplaceWorker_Action_Craftsmen);
    row(C::AssignWorker, BT::AddWorker, L::Structure_Action_Add_Worker);
    row(C::ReplaceWorker, BT::ReplaceWorker, L::ReplaceWorker_Action_Peasant);
    row(C::ExchangeMenu, BT::Exchange, L::Structure_Action_Exchange);
    row(C::Complete, BT::Complete, L::Structure_Action_SpeedupConstruction);
    row(C::CraftMenu, BT::CraftingMenu, L::Crafting_Action_Craft);
    row(C::PledgeMenu, BT::PledgingMenu, L::Structure_Action_Pledge);
    row(C::Harvest, BT::Harvest, L::Structure_Action_HarvestFood);
    row(C::RushedHarvest, BT::RushedHarvest, L::Structure_Action_Rushed_Harvest);
    row(C::Fell, BT::Fell, L::Structure_Action_HarvestWood);
    row(C::RushedFell, BT::RushedFelling, L::Structure_Action_Rushed_ChopDown);
    row(C::Mine, BT::Mine, L::Structure_Action_HarvestStone);
    row(C::Dig, BT::Dig, L::Structure_Action_Dig);
    row(C::Prospect, BT::Prospect, L::Structure_Action_Prospect);
    row(C::Track, BT::Track, L::Structure_Action_Track);
    row(C::UpgradeBuildingMenu, BT::Upgrade, L::Structure_Action_Upgrade);
    row(C::Upgrade, BT::Upgrade, L::Structure_Action_Upgrade);
    row(C::Hunt, BT::Hunt, L::Structure_Action_Hunt);
    row(C::FillDam, BT::FillDam, L::Structure_Action_FillDam, L::Structure_Build);
    row(C::ExtractFish, BT::Fish, L::Structure_Action_Fishing);
    row(C::ExtractTombTreasure, BT::ExploreTomb, L::Structure_Action_Explore);
    row(C::ExtractNaturalFood, BT::CollectAllNaturalFood, L::Structure_Action_Hunt);
    row(C::ExtractNaturalWood, BT::CollectAllNaturalWood, L::Structure_Action_Gather);
    row(C::ExtractNaturalStone, BT::CollectAllNaturalStone, L::Structure_Action_Gather);
    row(C::ExtractNaturalSilver, BT::CollectAllNaturalSilver, L::Structure_Action_Collect);
    row(C::ConnectPath, BT::Connect, L::Structure_Action_Extend);
    row(C::Clear, BT::Clear, L::Structure_Action_Clear);
    for (C cancel : {C::CancelBuySheep, C::CancelBuyCattle, C::CancelDemolish, C::CancelConstruction, C::CancelFillDam,
                     C::CancelClear, C::CancelUpgrade, C::CancelCollect, C::CancelExtract, C::CancelDigging,
                     C::CancelTracking, C::CancelHunting})
      row(cancel, BT::Cancel, L::Structure_Action_Cancel);
    row(C::AssignMasterMenu, BT::Masters, L::Masters_Title);
    row(C::UnassignMaster, BT::Masters, L::Masters_Action_Unassign);
    // BuildWall and DestroyWall never appear as buttons, yet they need rows: a click on a target
    // cell turns ModifyWalls into one of them, and IssueServerStructureOrder looks that one up
    // before it sends anything.
    row(C::BuildWall, BT::BuildWall, L::Structure_Action_BuildWall, L::Structure_Build);
    row(C::DestroyWall, BT::DestroyWall, L::Structure_Action_DestroyWall);
    row(C::ModifyWalls, BT::BuildWall, L::Structure_Action_BuildWall, L::Structure_Build);
    row(C::CancelAllHarvesting, BT::Cancel, L::Structure_Action_CancelAll);
    row(C::CancelAllFelling, BT::Cancel, L::Structure_Action_CancelAll);
    row(C::Demolish, BT::Demolish, L::Structure_Action_Demolish);
    row(C::OutpostCargoMenu, BT::Cargo, L::Outpost_Action_Shipments);
    row(C::OutpostLeaderboardMenu, BT::Leaderboard, L::Outpost_Action_Leaderboard);
    return d;
  }();
  return details;
}

// Main is the answer for actions that need no second cell, and OnButtonClicked then issues the
// order directly. Any other state means the player must first pick a target, so a new capability
// with targets needs an entry here and one in CapabilityTargetIcon.
PS StructureOptionsPanel::CapabilitiesActivePanelState(C capability) {
  switch (capability) {
    case C::ShearSheep: return PS::ShearSheep;
    case C::ButcherSheep: return PS::ButcherSheep;
    case C::TradeCattle: return PS::TradeCattle;
    case C::SkinCattle: return PS::SkinCattle;
    case C::Harvest: return PS::Harvest;
    case C::Fell: return PS::Fell;
    case C::Mine: return PS::Mine;
    case C::Prospect: return PS::Prospect;
    case C::Track: return PS::Track;
    case C::ConnectPath: return PS::PathExtension;
    case C::ModifyWalls: return PS::ModifyWalls;
    default: return PS::Main;
  }
}

::IconType StructureOptionsPanel::CapabilityTargetIcon(C capability) {
  switch (capability) {
    case C::ShearSheep: return ::IconType::Shearing;
    case C::ButcherSheep: return ::IconType::Butchering;
    case C::TradeCattle: return ::IconType::Trading;
    case C::SkinCattle: return ::IconType::Skinning;
    case C::Harvest: return ::IconType::Harvesting;
    case C::Fell: return ::IconType::Felling;
    case C::Mine: return ::IconType::Mining;
    case C::Prospect: return ::IconType::Prospect;
    case C::Track: return ::IconType::Tracking;
    case C::ConnectPath: return ::IconType::ConnectPath;
    case C::ModifyWalls: return ::IconType::WallBuild;
    default: return ::IconType::None;
  }
}

// Names the panel that stands open on behalf of a capability, so that it can be closed once the
// action is no longer possible. A menu that maps to None here is left open by both closing
// methods.
GamePanelType StructureOptionsPanel::GetCapabilityMenuPanelType(C capability) {
  switch (capability) {
    case C::TrainWorkersMenu: return GamePanelType::TrainWorkersPanel;
    case C::ExchangeMenu: return GamePanelType::MarketExchangePanel;
    case C::CraftMenu:
    case C::UnitCraftMenu: return GamePanelType::CraftingMenuPanel;
    case C::PledgeMenu: return GamePanelType::ChurchPledgePanel;
    case C::UpgradeBuildingMenu: return GamePanelType::UpgradeBuildingPanel;
    case C::AssignMasterMenu: return GamePanelType::MastersAssignmentPanel;
    case C::Demolish: return GamePanelType::DemolishPanel;
    default: return GamePanelType::None;
  }
}

// These capabilities stay out of the button row even when the cell is capable of them. The two
// wall actions are reached through ModifyWalls, which picks between them for each target cell.
bool StructureOptionsPanel::ShowButtonForCapability(C capability) {
  return capability != C::Upgrade && capability != C::BuildWall && capability != C::UnitCraftMenu &&
         capability != C::DestroyWall;
}

std::string StructureOptionsPanel::StructureOrderLine(C capability, const VorudizovEdade::GridCell& primaryCell,
                                                      const VorudizovEdade::GridCell* secondaryCell) {
  // Uses the same order type and the same field builder as IssueOrderActual. The action travels as
  // the name of its enumerator, so renaming one changes the text of the order.
  return ::ZarizadirEzoder::ClientRealmState::OrderLine(
      VorudizovEdade::RealmClientOrderType::StructureAction,
      CellOrderFields(engine::EnumNames<C>::name(capability), primaryCell, secondaryCell));
}

// ---- construction ----------------------------------------------------------------------------------------

StructureOptionsPanel::StructureOptionsPanel(GamePanelManager& manager)
    : SelectionOptionsPanel(manager, GamePanelType::StructureOptionsPanel) {
  BuildOptionsButtons(
      "StructureOptionsPanel", [this](engine::SceneObject& node) { OnButtonClicked(node); },
      [this](engine::SceneObject& node) { OnButtonClickedDisabled(node); });
}

// ---- small helpers ----------------------------------------------------------------------------------------

bool StructureOptionsPanel::IsRealmButtonDisabled(const engine::SceneObject& node) const {
  const ::ZarizadirEzoder::UIManager* ui = UIManager();
  return ui && ui->IsRealmButtonDisabled(node);
}

bool StructureOptionsPanel::CanPerform(C capability) const {
  return m_selectedCell && Evaluate(ClientRealmState(), m_selectedCell, capability).CanPerform;
}

bool StructureOptionsPanel::PopupVisible() const {
  const GamePanel* popup = Manager().FindCachedPanel(GamePanelType::ConstructionPopupPanel);
  return popup && popup->IsVisible();
}

const ::AckSendReceive* StructureOptionsPanel::Channel() const {
  const ::ZarizadirEzoder::ClientRealm* realm = ClientRealm();
  return realm ? realm->MessageLayer() : nullptr;
}

// Removes colour animations left from a button's earlier use, which could otherwise go on
// recolouring it after it has been set up for another capability. The tweens of the node and those
// below it are gathered first, skipping repeats, because destroying the same tween twice would
// touch freed memory.
void StructureOptionsPanel::RemoveColorTweensRecursive(engine::SceneObject& node) {
  std::vector<engine::ui::ColorTween*> tweens = node.get_components<engine::ui::ColorTween>();
  for (engine::ui::ColorTween* tween : node.find_components_below<engine::ui::ColorTween>(true))
    if (std::find(tweens.begin(), tweens.end(), tween) == tweens.end()) tweens.push_back(tween);
  for (engine::ui::ColorTween* tween : tweens) engine::destroy_now(tween);
}

// Switches the first child rather than the panel's own node, so the content can vanish while the
// panel itself stays shown and keeps its state. Does nothing before the node or its child exists.
void StructureOptionsPanel::SetContentActive(bool active) {
  engine::Transform* node = Transform();
  if (!node || node->child_count() == 0) return;
  VistraHelpers::SetActive(*node->get_child(0)->scene_object(), active);
}

// Inactive buttons are passed over because they keep the capability they last had; without the
// Active test a hidden button could be returned for an action the cell no longer offers.
const SelectedCellOptionsButton* StructureOptionsPanel::ButtonFor(C capability) const {
  for (const SelectedCellOptionsButton& button : m_optionsButtons)
    if (button.Active() && button.Capability == static_cast<int32_t>(capability)) return &button;
  return nullptr;
}

SelectedCellOptionsButton* StructureOptionsPanel::FindOptionsButton(const engine::SceneObject& buttonObject) {
  for (SelectedCellOptionsButton& button : m_optionsButtons)
    if (button.Obzet() == &buttonObject) return &button;
  return nullptr;
}

// ---- the buttons -----------------------------------------------------------------------------------------

bool StructureOptionsPanel::CanHandle(VorudizovEdade::GridCell& cell) {
  // Asks with None, that is for no particular capability, so the answer is about the cell as a
  // whole and not about one button.
  return Evaluate(ClientRealmState(), &cell, C::None).Capable;
}

std::vector<C> StructureOptionsPanel::ButtonCapabilities(const std::function<bool(Capability)>& capable) {
  std::vector<C> capabilities;
  // None closes the range, so an enumerator placed after it would never get a button. The enum's
  // order is also the order of the buttons on screen.
  for (int32_t value = 0; value < static_cast<int32_t>(C::None); ++value) {
    const auto capability = static_cast<C>(value);
    if (ShowButtonForCapability(capability) && capable(capability)) capabilities.push_back(capability);
  }
  return capabilities;
}

std::vector<C> StructureOptionsPanel::GetButtonCapabilities() const {
  if (!m_selectedCell) return {};
  // Tests Capable and not CanPerform: an action that is possible here but blocked for now keeps
  // its button, and a click on it can then explain the blocker.
  return ButtonCapabilities(
      [this](C capability) { return Evaluate(ClientRealmState(), m_selectedCell, capability).Capable; });
}

void StructureOptionsPanel::ShowButtons(const std::vector<Capability>& capabilities) {
  // Pairs buttons and capabilities by position. With eight buttons and five capabilities the first
  // five are filled and the last three switched off; capabilities beyond the number of buttons are
  // not shown.
  for (size_t i = 0; i < m_optionsButtons.size(); ++i) {
    if (i < capabilities.size())
      InitialiseButton(m_optionsButtons[i], capabilities[i]);
    else
      m_optionsButtons[i].SetActive(false);
  }
  // The grid is laid out after the loop, when it is settled which buttons are active.
  if (UIGridExtended* grid = m_buttonGrid.get()) grid->Reposition();
  SetDarkBackground();
}

void StructureOptionsPanel::SetupButtons() { ShowButtons(GetButtonCapabilities()); }

int32_t StructureOptionsPanel::GetCapabilityActionCount(C capability) const {
  VorudizovEdade::RealmState* realm = ClientRealmState();
  switch (capability) {
    case C::BuyCattle: return realm ? realm->AvailableCattleCount() : 0;
    case C::AssignSkilledWorker:
    case C::ReplaceSkilledWorker:
    case C::AssignWorker:
    case C::ReplaceWorker: {
      // Workers are counted on the castle of the town, not on the selected cell, so a building
      // that is not connected to a town, or whose town has no castle cell, shows 0.
      if (!m_selectedCell || !m_selectedCell->IsConnectedTown()) return 0;
      const VorudizovEdade::GridCell* castle = m_selectedCell->TownCastleCell();
      if (!castle) return 0;
      const bool skilled = capability == C::AssignSkilledWorker || capability == C::ReplaceSkilledWorker;
      return skilled ? VorudizovEdade::CellWork::SkilledWorkersAssigned(*castle)
                     : VorudizovEdade::CellWork::WorkersAssigned(*castle);
    }
    case C::Harvest:
    case C::Fell:
    case C::Mine: {
      const auto* structure = m_selectedCell ? m_selectedCell->Structure : nullptr;
      return structure ? structure->AvailableCollectionCount() : 0;
    }
    case C::ModifyWalls: return realm && m_selectedCell ? realm->TownCastlesRemainingWallCount(m_selectedCell) : 0;
    default: return 0;
  }
}

// Yields only the lock mark on the button. Whether the button can be pressed comes from the
// evaluator in InitialiseButton, so a change here does not by itself block or permit an action.
bool StructureOptionsPanel::IsCapabilityLocked(C capability) const {
  VorudizovEdade::RealmState* realm = ClientRealmState();
  switch (capability) {
    case C::CraftMenu:
    case C::UnitCraftMenu: return !Unlocked(realm, GatedContentType::Crafting);
    case C::RushedHarvest: return !Unlocked(realm, GatedContentType::HarvestAll);
    case C::RushedFell: return !Unlocked(realm, GatedContentType::FellAll);
    case C::Track: return !Unlocked(realm, GatedContentType::Tracking);
    case C::AssignMasterMenu: {
      // A missing realm or cell counts as not locked, and so does a realm whose UnlockContent is
      // set, whatever the lord's level.
      if (!realm || !m_selectedCell || realm->UnlockContent()) return false;
      ::MasterType master = ::MasterType::None;
      // Locked while the lord is below the level of the first master for this kind of building. If
      // that level is 5, a lord of level 4 sees the lock and one of level 5 does not.
      return realm->LordLevel() < realm->HonorLevelForStructuresFirstMaster(m_selectedCell->CellType, master);
    }
    case C::Demolish:
      // Only the castle has a gate on demolition; for other buildings this is false and the button
      // carries no lock.
      return m_selectedCell && m_selectedCell->IsCastle() && !Unlocked(realm, GatedContentType::Castle);
    default: return false;
  }
}

// The result also steers the order flow: with a cost that is not zero, IssueServerStructureOrder
// asks for confirmation first, and with none it sends at once. Giving a capability a cost here
// therefore also gives it a popup, except for Complete.
std::optional<VorudizovEdade::ConstructionCost> StructureOptionsPanel::GetCapabilityActionCost(C capability) const {
  VorudizovEdade::RealmState* realm = ClientRealmState();
  if (!realm) return std::nullopt;
  auto copy = [](const VorudizovEdade::ConstructionCost* cost) -> std::optional<VorudizovEdade::ConstructionCost> {
    if (!cost) return std::nullopt;
    return *cost;
  };
  switch (capability) {
    case C::BuySheep: return copy(realm->GetConstructionCost(VorudizovEdade::MobileType::Sheep));
    case C::BuyCattle: return copy(realm->GetConstructionCost(VorudizovEdade::MobileType::Cattle));
    case C::Complete: {
      if (!m_selectedCell) return std::nullopt;
      ResourceType resource = ResourceType::None;
      // The call fills in the resource as well as returning the amount. If the resource is still
      // None afterwards, the cell has no speed-up price and the action counts as having no cost.
      const int32_t amount = VorudizovEdade::CellWork::GetSpeedupCost(*m_selectedCell, resource);
      if (resource == ResourceType::None) return std::nullopt;
      return VorudizovEdade::ConstructionCost(resource, amount);
    }
    case C::FillDam:
      if (const VorudizovEdade::StructureSetup* dam = realm->GetStructureSetup(::GridCellType::Dam))
        return dam->FillDamCost();
      return std::nullopt;
    case C::ConnectPath:
      if (const VorudizovEdade::StructureSetup* path = realm->GetStructureSetup(::GridCellType::Path))
        return path->PathConnectionCost();
      return std::nullopt;
    // The price belongs to BuildWall and not to ModifyWalls, so the ModifyWalls button shows no
    // cost and the popup appears only after a cell without a wall has been picked. DestroyWall has
    // no cost here and is sent directly.
    case C::BuildWall: return copy(realm->GetConstructionCost(::GridCellType::TownWall));
    default: return std::nullopt;
  }
}

int32_t StructureOptionsPanel::GetCapabilityActionSeconds(C capability) const {
  if (capability != C::FillDam) return 0;
  const VorudizovEdade::RealmState* realm = ClientRealmState();
  const VorudizovEdade::StructureSetup* dam = realm ? realm->GetStructureSetup(::GridCellType::Dam) : nullptr;
  return dam ? dam->FillDamSeconds() : 0;
}

std::optional<StructureOptionsPanel::StructureButtonDetails> StructureOptionsPanel::GetCapabilityButtonDetails(
    C capability) const {
  const auto& table = CapabilityButtonDetails();
  auto it = table.find(capability);
  if (it == table.end()) return std::nullopt;
  // A copy, because the row belongs to the table shared by all callers and the fields set below
  // hold only for this cell at this moment.
  StructureButtonDetails details = it->second;
  details.ButtonCount = GetCapabilityActionCount(capability);
  details.Locked = IsCapabilityLocked(capability);
  details.ActionCost = GetCapabilityActionCost(capability);
  details.ActionSeconds = GetCapabilityActionSeconds(capability);
  std::string name(engine::EnumNames<C>::name(capability));
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  // In winter fishing looks up its sounds under a different key, the enumerator's name with
  // "FromHut" added. Both lookups below use the changed name, while the order sent to the server
  // keeps the plain one.
  if (capability == C::ExtractFish && state && state->Season == SeasonType::Winter) name += "FromHut";
  details.ButtonSound = SoundEngine::GetStructureActionButtonSound(name);
  details.DeferredSound = SoundEngine::GetStructureActionDeferredSound(name);
  return details;
}

void StructureOptionsPanel::InitialiseButton(SelectedCellOptionsButton& button, C capability) {
  if (engine::SceneObject* node = button.Obzet()) RemoveColorTweensRecursive(*node);
  // Disabled first, so that the early returns below leave a button that cannot be pressed instead
  // of one still enabled for its previous capability.
  button.SetEnabled(false);
  button.Capability = static_cast<int32_t>(capability);
  const PlayerActionEvaluatorResult result = Evaluate(ClientRealmState(), m_selectedCell, capability);
  // Outside the Main state buttons stay hidden even if the cell is capable. This lets
  // PostRealmDeserialization call SetupButtons after every update without bringing the buttons
  // back over the target cells.
  const bool active = result.Capable && PanelState() == PS::Main;
  button.SetActive(active);
  if (!active) return;
  const std::optional<StructureButtonDetails> details = GetCapabilityButtonDetails(capability);
  if (!details) return;
  if (engine::SceneObject* node = button.Obzet()) node->set_name(std::string(engine::EnumNames<C>::name(capability)));
  // Clearing is one capability with two labels: on breakable ice it reads as breaking the ice,
  // unless the cell is a fishing hut, which keeps the usual clear label.
  LocalizedStringID label = details->ButtonLabel;
  if (label == L::Structure_Action_Clear && m_selectedCell && m_selectedCell->IsBreakableIce() &&
      !m_selectedCell->IsFishingHut())
    label = L::Structure_Action_BreakIce;
  // Only costs in the cell's speed-up resource show on a structure button.
  ResourceType resource = ResourceType::None;
  // Called only for the resource it writes; the returned speed-up amount is dropped. If the
  // resource stays None, or the action has no cost, the button is given an amount of 0.
  if (m_selectedCell) VorudizovEdade::CellWork::GetSpeedupCost(*m_selectedCell, resource);
  const int32_t amount = details->ActionCost && resource != ResourceType::None ? details->ActionCost->Amount(resource) : 0;
  button.SetCost(amount, resource, SmallScreen());
  button.SetName(Localize(label));
  button.SetButtonType(details->ButtonType);
  button.SetCount(details->ButtonCount);
  button.SetLocked(details->Locked);
  const engine::SceneObject* node = button.Obzet();
  button.SetEnabled(node && !IsRealmButtonDisabled(*node) && result.CanPerform);
}

// A light refresh that leaves labels, costs and counts alone. It matches button and capability by
// position, so it relies on the list being the same as when ShowButtons last filled the row; after
// a change in what the cell offers, SetupButtons is the one to call.
void StructureOptionsPanel::UpdateButtonStates() {
  const std::vector<C> capabilities = GetButtonCapabilities();
  for (size_t i = 0; i < m_optionsButtons.size(); ++i) {
    SelectedCellOptionsButton& button = m_optionsButtons[i];
    if (i >= capabilities.size()) {
      button.SetActive(false);
      continue;
    }
    const bool canPerform = CanPerform(capabilities[i]);
    // An open menu whose action has just become impossible is closed here, so the player cannot go
    // on working in it.
    if (!canPerform) CloseCapabilityMenuPanel(capabilities[i]);
    const engine::SceneObject* node = button.Obzet();
    button.SetEnabled(canPerform && node && !IsRealmButtonDisabled(*node));
  }
}

void StructureOptionsPanel::DisableOptionsButtons() {
  for (SelectedCellOptionsButton& button : m_optionsButtons) button.SetEnabled(false);
}

void StructureOptionsPanel::HideOptionsButtons() {
  for (SelectedCellOptionsButton& button : m_optionsButtons) button.SetActive(false);
}

// ---- clicks -------------------------------------------------------------------------------------------------

void StructureOptionsPanel::OnButtonClicked(engine::SceneObject& buttonObject) {
  SelectedCellOptionsButton* button = FindOptionsButton(buttonObject);
  if (!button || !m_selectedCell) return;
  const auto capability = static_cast<C>(button->Capability);
  // Evaluated again at the click, because the realm may have changed since the button was enabled.
  const PlayerActionEvaluatorResult result = Evaluate(ClientRealmState(), m_selectedCell, capability);
  if (!result.CanPerform) return;
  if (result.ForcePickup) {
    ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
    // Some actions require pickups to be collected first. If that cannot be done the click ends
    // here, before any sound is played or order sent.
    if (!state || !state->TryTakePickups(*result.ForcePickup)) return;
  }
  if (const auto details = GetCapabilityButtonDetails(capability); details && details->ButtonSound &&
                                                                   !details->ButtonSound->empty())
    SoundEngine::TriggerUISound(std::string_view(*details->ButtonSound));
  // Actions that merely open a panel end here. What remains is either sent to the server or needs
  // a target cell.
  if (ProcessCapabilityLocalAction(capability)) return;
  // Closes a popup left from an earlier action before the new one starts. It has to come before
  // the order is issued, since issuing may open the same popup for the new action.
  HideConstructionPopup();
  const PS state = CapabilitiesActivePanelState(capability);
  if (state == PS::Main) {
    IssueServerStructureOrder(capability, m_selectedCell, m_secondaryCell);
    return;
  }
  SetPanelStateDirect(state);
  SetActiveCapabilityShowingCells(capability);
}

// Turns a click on a blocked button into help: it shows the reason, marks the cells in the way,
// and may move the camera or the selection to the place the evaluator names. Nothing is sent to
// the server.
void StructureOptionsPanel::OnButtonClickedDisabled(engine::SceneObject& buttonObject) {
  SelectedCellOptionsButton* button = FindOptionsButton(buttonObject);
  if (!button || !m_selectedCell) return;
  const PlayerActionEvaluatorResult result =
      Evaluate(ClientRealmState(), m_selectedCell, static_cast<C>(button->Capability));
  ShowPlayerActionEvaluatorBlocker(&buttonObject, result, false, false);
  MarkTerrainBlockingCells(result, result.BlockingLower, true);
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (!state) return;
  if (result.PanToOnFail)
    if (const auto* cell = ClientGridCell::Of(result.PanToOnFail))
      state->TryPanCamera(cell->Position, 1.0f, -1.0f, {});
  if (result.SelectOnFail) state->TryChangeSelection(SelectionItem::CellSelection(*result.SelectOnFail));
}

// True means the click is dealt with, even when the panel could not be opened. TrainWorkersMenu
// and Demolish need a RealmGamePanelManager; with another manager they do nothing and still return
// true, so no order goes out by mistake.
bool StructureOptionsPanel::ProcessCapabilityLocalAction(C capability) {
  GamePanelManager& panels = Manager();
  auto* realmPanels = dynamic_cast<RealmGamePanelManager*>(&panels);
  VorudizovEdade::GridCell* cell = m_selectedCell;
  switch (capability) {
    case C::AdvisorsMenu: panels.TryShowCourtAdvisorsPanel(); return true;
    case C::TrainWorkersMenu:
      if (realmPanels) realmPanels->TryShowTrainWorkersPanel(cell);
      return true;
    case C::PowersSetupMenu: panels.TryShowSetupsPanelGroupPanel(::SetupsPanelGroupTabType::Power, cell); return true;
    case C::CustomiseUnitMenu:
      panels.TryShowUnitCustomizationPanel(cell ? cell->ResidentUnit() : nullptr, false);
      return true;
    case C::ExchangeMenu: panels.TryShowMarketExchangePanel(cell); return true;
    case C::CraftMenu:
    case C::UnitCraftMenu: {
      const VorudizovEdade::RealmState* model = panels.RealmModel();
      // If crafting is already under way in this very cell, the panel for the running item opens;
      // otherwise the menu for choosing one does, also when the active crafting belongs to another
      // cell.
      if (cell && model && VorudizovEdade::RealmTuningQueries::ActiveCraftingCell(*model) == cell)
        panels.TryShowCraftingItemMenuPanel(cell, false, CraftingItemType::None, 0, nullptr, nullptr);
      else
        panels.TryShowCraftingMenuPanel(cell);
      return true;
    }
    case C::PledgeMenu: panels.TryShowChurchPledgePanel(cell); return true;
    case C::UpgradeBuildingMenu: panels.TryShowUpgradeBuildingPanel(cell); return true;
    case C::AssignMasterMenu: panels.TryShowMastersAssignmentPanel(cell); return true;
    case C::Demolish:
      // Only opens the question. The demolish order is sent from OnDemolishConfirmed, and
      // cancelling sends none. Both callbacks hold this panel by raw pointer, so it must outlive
      // the dialog.
      if (realmPanels)
        realmPanels->TryShowDemolishPanel(std::make_shared<DemolishPanelInitialiser>(
            cell, [this](engine::SceneObject&) { OnDemolishConfirmed(); },
            [this](engine::SceneObject&) { OnDemolishCancelled(); }));
      return true;
    case C::OutpostCargoMenu: panels.TryShowOutpostCargoPanel(); return true;
    case C::OutpostLeaderboardMenu: panels.TryShowOutpostLeaderboardPanel(false, false); return true;
    default: return false;
  }
}

void StructureOptionsPanel::CloseCapabilityMenuPanel(C capability) {
  const GamePanelType type = GetCapabilityMenuPanelType(capability);
  if (type == GamePanelType::None) return;
  if (Manager().IsPanelVisible(type)) Manager().HidePanel(type);
}

// Judges open menus against the cell passed in and not against m_selectedCell, so the result does
// not depend on whether the new selection has been recorded yet.
void StructureOptionsPanel::CloseInvalidCapabilityMenuPanels(VorudizovEdade::GridCell& selectedCell) {
  for (int32_t value = 0; value < static_cast<int32_t>(C::None); ++value) {
    const auto capability = static_cast<C>(value);
    const GamePanelType type = GetCapabilityMenuPanelType(capability);
    if (type == GamePanelType::None || !Manager().IsPanelVisible(type)) continue;
    const PlayerActionEvaluatorResult result = Evaluate(ClientRealmState(), &selectedCell, capability);
    if (!result.Capable || !result.CanPerform) Manager().HidePanel(type);
  }
}

void StructureOptionsPanel::OnDemolishConfirmed() {
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState())
    if (ClientRealmServices* services = state->Services())
      if (ClientContextualAdvisor* advisor = services->ContextualAdvisor()) advisor->TerminateAdvice();
  // Works on the last selected cell, so the order does not depend on the selection still being
  // held when the player answers. If there is none, the call returns without sending. Demolish has
  // no cost here, so no second confirmation follows.
  IssueServerStructureOrder(C::Demolish, m_lastSelectedCell, nullptr);
}

// ---- target cells ----------------------------------------------------------------------------------------------

void StructureOptionsPanel::SetActiveCapabilityShowingCells(C capability) {
  // Set before any icons are shown, because ShowActionIcons reads it to tell wall targets from
  // others.
  m_activeCapability = capability;
  // None is the way to leave target mode: the shown cells are dropped. A cell that has lost its
  // structure is treated the same, as there is nothing left to ask for targets.
  if (capability == C::None || !m_selectedCell || !m_selectedCell->Structure) {
    ShowActionCells(false, ::IconType::None, nullptr);
    return;
  }
  const auto cells = m_selectedCell->Structure->CapabilityActionCells(capability);
  // Building a set removes repeats, so each target is counted once when LeavesTargetMode later
  // looks at how many were shown.
  const std::set<VorudizovEdade::GridCell*> set(cells.begin(), cells.end());
  ShowActionCells(true, CapabilityTargetIcon(capability), &set);
  HideOptionsButtons();
}

void StructureOptionsPanel::ShowActionIcons() {
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  ::ZarizadirEzoder::UIManager* ui = UIManager();
  const bool canBuildWall = CanPerform(C::BuildWall);
  for (VorudizovEdade::GridCell* cell : m_activeActionCells) {
    // Path targets get an arrow from the selected cell to the target, drawn by the realm state,
    // and not an icon on the target cell, so they skip the rest of the loop.
    if (m_actionCellsIconType == ::IconType::ConnectPath) {
      if (state)
        state->ShowArrowIcon(m_selectedCell, cell,
                             ::ZarizadirEzoder::UIManager::IconSpriteName(::IconType::ConnectPath));
      continue;
    }
    if (!ui) continue;
    ::IconType type = m_actionCellsIconType;
    // While walls are modified the icon differs per cell: destroy where a wall to that neighbour
    // stands, build where none does. m_actionCellsIconType stays WallBuild for the whole set,
    // which ClearActionIcons and OnGridCellClicked depend on.
    if (m_activeCapability == C::ModifyWalls)
      type = m_selectedCell && m_selectedCell->HasTownWall(cell) ? ::IconType::WallDestroy : ::IconType::WallBuild;
    ui->ShowCellActionIcon(*cell, type);
    if (type == ::IconType::WallBuild) ui->SetCellActionIconEnabled(*cell, type, canBuildWall);
  }
}

void StructureOptionsPanel::ClearActionIcons() {
  if (::ZarizadirEzoder::UIManager* ui = UIManager())
    for (VorudizovEdade::GridCell* cell : m_activeActionCells) {
      // WallBuild as the set's icon type covers cells showing either wall icon, and a wall may
      // have been built or removed since they were drawn. Both are therefore removed from each
      // cell; taking only the build icon would leave destroy icons behind on the map.
      if (m_actionCellsIconType == ::IconType::WallBuild) {
        ui->TryRemoveGridCellIcon(*cell, ::ZarizadirEzoder::UIManager::IconSpriteName(::IconType::WallBuild));
        ui->TryRemoveGridCellIcon(*cell, ::ZarizadirEzoder::UIManager::IconSpriteName(::IconType::WallDestroy));
      } else {
        ui->TryRemoveGridCellIcon(*cell, ::ZarizadirEzoder::UIManager::IconSpriteName(m_actionCellsIconType));
      }
    }
  // Emptied even without a UI manager, so no cell pointers are kept for targets that are no longer
  // offered.
  m_activeActionCells.clear();
}

void StructureOptionsPanel::PanelFrameStepUpdate(float) { UpdateWallActionIcons(); }

// Runs every frame while walls are being modified, so icons turn on or off as soon as the
// evaluator's answer changes and not only when the targets are next drawn. It goes by the icon
// each neighbour really has, and skips neighbours that are null.
void StructureOptionsPanel::UpdateWallActionIcons() {
  if (m_activeCapability != C::ModifyWalls || !m_selectedCell) return;
  ::ZarizadirEzoder::UIManager* ui = UIManager();
  const VorudizovEdade::GridCellNeighbours* neighbours = m_selectedCell->NeighboursIncludingHardLocked();
  if (!ui || !neighbours) return;
  const bool canBuild = CanPerform(C::BuildWall);
  const bool canDestroy = CanPerform(C::DestroyWall);
  for (VorudizovEdade::GridCell* cell : *neighbours) {
    if (!cell) continue;
    if (ui->CellHasActionIcon(*cell, ::ZarizadirEzoder::UIManager::IconSpriteName(::IconType::WallBuild)))
      ui->SetCellActionIconEnabled(*cell, ::IconType::WallBuild, canBuild);
    else if (ui->CellHasActionIcon(*cell, ::ZarizadirEzoder::UIManager::IconSpriteName(::IconType::WallDestroy)))
      ui->SetCellActionIconEnabled(*cell, ::IconType::WallDestroy, canDestroy);
  }
}

// Turns the general wall mode into the order for one side of the selected cell: with a wall
// towards the clicked cell it becomes DestroyWall, without one BuildWall. Other capabilities pass
// through unchanged.
C StructureOptionsPanel::RefinedActiveCapability(C capability, VorudizovEdade::GridCell& cell) const {
  if (capability != C::ModifyWalls) return capability;
  return m_selectedCell && m_selectedCell->HasTownWall(&cell) ? C::DestroyWall : C::BuildWall;
}

// Returns true only when the click was on a target and was handed on as an order, which may still
// be waiting in the popup. A click on the selected cell itself changes nothing.
bool StructureOptionsPanel::OnGridCellClicked(VorudizovEdade::GridCell& cell, engine::SceneObject* button) {
  if (&cell == m_selectedCell) return false;
  m_secondaryCell = &cell;
  ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  // A click on a cell that is not a target cancels target mode and brings the buttons back.
  // ReturnToMainState also clears the secondary cell set just above.
  if (!IsShowingActionIconOnCell(cell)) {
    ReturnToMainState();
    if (state) state->DismissNextFingerUp = false;
    return false;
  }
  const C refined = RefinedActiveCapability(m_activeCapability, cell);
  // This icon type means wall mode. Its targets stay clickable while their icon is disabled, so
  // the action is evaluated again and a blocked click shows the reason and leaves the mode as it
  // is.
  if (m_actionCellsIconType == ::IconType::WallBuild) {
    const PlayerActionEvaluatorResult result = Evaluate(state, m_selectedCell, refined);
    if (!result.CanPerform) {
      ShowPlayerActionEvaluatorBlocker(button, result, false, false);
      return false;
    }
  }
  IssueServerStructureOrder(refined, m_selectedCell, &cell);
  const auto* structure = m_selectedCell ? m_selectedCell->Structure : nullptr;
  const int32_t running = structure ? static_cast<int32_t>(structure->GetCellActiveCapabilityActions(false).size()) : 0;
  const int32_t limit = m_selectedCell ? VorudizovEdade::CellWork::ActiveActionsLimit(*m_selectedCell) : 1;
  const bool popup = PopupVisible();
  // Checked after the order is issued, because that call may have opened the popup. With the popup
  // open the mode is kept and the targets are not redrawn; returning to the main state now would
  // hide the popup before the player could answer.
  if (LeavesTargetMode(m_activeCapability, running, limit, m_activeActionCells.size(), popup) ||
      !ShouldContinuePanelState(m_selectedCell, false))
    ReturnToMainState();
  else if (!popup)
    SetActiveCapabilityShowingCells(m_activeCapability);
  if (state) state->DismissNextFingerUp = false;
  return true;
}

bool StructureOptionsPanel::LeavesTargetMode(C capability, int32_t runningActions, int32_t cellLimit,
                                             size_t targetCellsShown, bool popupVisible) {
  // Tracking runs one search at a time, whatever the building's limit.
  const int32_t limit = capability == C::Track ? 1 : cellLimit;
  // The order just sent is not yet in the running count, hence the plus one. With a limit of 3 and
  // four targets shown, one running action gives 2 and the mode stays; two give 3 and it ends. It
  // also ends when the target just used was the last one. For Track the limit of 1 is met at once.
  return (runningActions + 1 >= limit || targetCellsShown <= 1) && !popupVisible;
}

// The state must be Main before SetupButtons runs, since InitialiseButton hides every button in
// any other state. Dropping the active capability clears the target icons.
void StructureOptionsPanel::ReturnToMainState() {
  m_secondaryCell = nullptr;
  SetPanelStateDirect(PS::Main);
  SetActiveCapabilityShowingCells(C::None);
  HideConstructionPopup();
  SetupButtons();
}

bool StructureOptionsPanel::ShouldContinuePanelState(VorudizovEdade::GridCell* currentSelectedCell,
                                                     bool forOrderResponse) const {
  if (!currentSelectedCell || !currentSelectedCell->Structure) return false;
  // After a server answer wall and path modes end, even if more targets remain; the other modes
  // may go on for further orders.
  if (forOrderResponse && (m_activeCapability == C::ModifyWalls || m_activeCapability == C::ConnectPath)) return false;
  if (m_activeCapability == C::None || currentSelectedCell->Structure->CapabilityActionCells(m_activeCapability).empty())
    return false;
  if (!IsVisible() && !IsBeingShown()) return false;
  // Target mode belongs to the cell it was started on. SetupAndShow relies on this by passing the
  // new cell while m_selectedCell still holds the previous one, so selecting another cell ends the
  // mode.
  if (currentSelectedCell != m_selectedCell) return false;
  // An open confirmation keeps the mode alive without asking the evaluator, so an update that
  // arrives meanwhile does not take the popup away from the player.
  if (PopupVisible()) return true;
  return CanPerform(m_activeCapability);
}

// ---- orders ------------------------------------------------------------------------------------------------------

void StructureOptionsPanel::IssueServerStructureOrder(C capability, VorudizovEdade::GridCell* primaryCell,
                                                      VorudizovEdade::GridCell* secondaryCell) {
  // Sends at once or asks first, depending on the cost. Complete goes straight out although it has
  // a price. A missing cell or a capability without a table row ends the call with nothing sent.
  if (!primaryCell) return;
  const std::optional<StructureButtonDetails> details = GetCapabilityButtonDetails(capability);
  if (!details) return;
  const std::optional<std::string> deferred = details->DeferredSound;
  if (!details->ActionCost || details->ActionCost->IsZero() || capability == C::Complete) {
    IssueOrderActual(capability, primaryCell, secondaryCell, deferred);
    return;
  }
  // The target icons are taken away before the popup opens, so no second target can be picked
  // while the first waits for an answer. m_activeCapability is kept, which allows the mode to
  // resume later.
  ShowActionCells(false, ::IconType::None, nullptr);
  auto* popup = Manager().GetPanelAs<ConstructionPopupPanel>(GamePanelType::ConstructionPopupPanel);
  if (!popup) return;
  // Runs only once the player confirms, long after this call has returned. The sound name is
  // therefore copied, but the panel and both cells are held by raw pointer and must still exist
  // then. The number the popup passes in is ignored.
  auto confirmed = [this, capability, primaryCell, secondaryCell, deferred](int32_t) {
    IssueOrderActual(capability, primaryCell, secondaryCell, deferred);
  };
  // Animals are shown in the popup by their kind, which takes no cost or label from the table. The
  // other priced actions use ShowBetween with the row's label, cost and duration.
  if (capability == C::BuySheep || capability == C::BuyCattle) {
    popup->Show(primaryCell,
                capability == C::BuySheep ? VorudizovEdade::MobileType::Sheep : VorudizovEdade::MobileType::Cattle,
                confirmed);
    return;
  }
  SoundEngine::TriggerUISound(std::string_view("realm_ui_generic_click"));
  // A row without its own confirm label falls back to the general one: FillDam and BuildWall name
  // theirs, ConnectPath does not.
  const LocalizedStringID confirm =
      details->PopupConfirmLabel == L::None ? L::Action_Confirmation : details->PopupConfirmLabel;
  popup->ShowBetween(primaryCell, secondaryCell, details->ButtonLabel, *details->ActionCost, details->ActionSeconds,
                     confirm, [] { return true; }, confirmed);
}

void StructureOptionsPanel::IssueOrderActual(C capability, VorudizovEdade::GridCell* primaryCell,
                                             VorudizovEdade::GridCell* secondaryCell,
                                             const std::optional<std::string>& soundName) {
  if (!primaryCell) return;
  // Stays at NotWaitingAck when there is no realm state or no number comes back, and the panel
  // then has nothing to wait for.
  int32_t id = NotWaitingAck;
  // A realm state without its scene controller (headless use) hands the line
  // to its services; no number comes back to wait for then.
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState())
    id = state->SendOrder(VorudizovEdade::RealmClientOrderType::StructureAction,
                          CellOrderFields(engine::EnumNames<C>::name(capability), *primaryCell, secondaryCell))
             .value_or(NotWaitingAck);
  // Follows the send because the number to wait for is only known then. For Demolish the content
  // is hidden as well, so the options of a building about to go are not offered meanwhile.
  BeginWaitingForServerUpdate(id, capability == C::Demolish);
  if (soundName && !soundName->empty()) SoundEngine::TriggerUISound(std::string_view(*soundName));
  UpdateButtonStates();
}

void StructureOptionsPanel::BeginWaitingForServerUpdate(int32_t ackIDToWaitFor, bool hideOptions) {
  m_wait.Begin(ackIDToWaitFor, Channel());
  m_waitingAckID = ackIDToWaitFor;
  DisableOptionsButtons();
  // Content is hidden only while a number to wait for exists.
  if (!hideOptions || !m_wait.Waiting()) return;
  SetContentActive(false);
  // Tracked apart from m_wait, which a later order overwrites and which SetupAndShow clears on a
  // change of cell. Hidden content thus still comes back on the answer to its own order.
  m_hiddenUntil.Begin(ackIDToWaitFor, Channel());
  HiddenUntilAckID = ackIDToWaitFor;
}

// Handles a realm update in two independent steps: first it may bring back hidden content, then it
// may end the wait for the last order. An update that releases neither leaves both waits in place.
void StructureOptionsPanel::PostRealmDeserialization(int32_t messageID) {
  const ::AckSendReceive* channel = Channel();
  if (m_hiddenUntil.ReleasedBy(messageID, channel)) {
    m_hiddenUntil.Clear();
    HiddenUntilAckID = NotWaitingAck;
    SetContentActive(true);
  }
  if (m_wait.ReleasedBy(messageID, channel)) {
    ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
    // Compares the cell now selected in the realm state with the one this panel was set up for.
    // Target mode resumes with fresh targets only if they agree and the action is still possible;
    // otherwise the buttons return.
    if (ShouldContinuePanelState(state ? state->SelectedCell() : nullptr, true))
      SetActiveCapabilityShowingCells(m_activeCapability);
    else
      ReturnToMainState();
    m_wait.Clear();
    m_waitingAckID = NotWaitingAck;
  } else if (IsShowingActionIcons()) {
    // An update unrelated to the awaited order may still have changed which cells are valid, so
    // the targets on show are worked out again.
    SetActiveCapabilityShowingCells(m_activeCapability);
  }
  // Done on every update, as costs, counts and blockers may all have changed. In target mode this
  // leaves the buttons hidden.
  SetupButtons();
}

void StructureOptionsPanel::SetupAndShow(VorudizovEdade::GridCell& selectedCell) {
  // Must be worked out before RecordSelectedCell, because it compares the new cell with the old
  // m_selectedCell. Recorded first, the two would match and the old cell's target mode could carry
  // over to the new one.
  const bool continues = ShouldContinuePanelState(&selectedCell, false);
  if (continues)
    SetActiveCapabilityShowingCells(m_activeCapability);
  else
    ReturnToMainState();
  Show(false);
  // Selecting another cell gives up the wait for the earlier order, so its answer does not reset
  // the new cell's options. This too needs the old m_selectedCell and has to precede the
  // recording.
  if (&selectedCell != m_selectedCell) {
    m_wait.Clear();
    m_waitingAckID = NotWaitingAck;
  }
  RecordSelectedCell(selectedCell);
  // ReturnToMainState has already filled the buttons, but from the previous cell, so they are
  // filled again now that the new one is recorded. When target mode continues the cell is the same
  // and the buttons stay hidden.
  if (!continues) SetupButtons();
}

}  // namespace ZarizadirEzoder
