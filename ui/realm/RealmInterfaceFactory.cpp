/*
 * Builds the realm scene's interface objects and routes requests to the realm's panels.
 * CreateSceneParts makes the interface manager and the panel manager, links them to each other and
 * hands over their ownership. From then on CreatePanel turns a panel type into a new panel object,
 * and the TryShow methods wrap a grid cell in the matching initialiser and pass it to the base
 * class's TryShowPanel. The remaining methods push data into one particular panel or query the
 * active one.
 */
#include "ui/realm/RealmInterfaceFactory.h"

#include "realm/grid/ClientGridCell.h"
#include "realm/display/ClientStructureDisplays.h"
#include "ui/realm/BattleTypePanel.h"
#include "ui/realm/BuildingPanels.h"
#include "ui/realm/CelebrationPanel.h"
#include "ui/realm/CellInfoPanel.h"
#include "ui/realm/ConstructionOptionsPanel.h"
#include "ui/realm/ConstructionPopupPanel.h"
#include "ui/realm/DailyRewardPanel.h"
#include "ui/realm/FriendsSetupPanel.h"
#include "ui/realm/HeroesPanel.h"
#include "ui/realm/PledgeAdvisorsPanels.h"
#include "ui/realm/CraftingPanels.h"
#include "ui/realm/DuelBattlePanel.h"
#include "ui/realm/EnemyCampPanels.h"
#include "ui/realm/FinancesPanelGroup.h"
#include "ui/realm/DecadeEndPanel.h"
#include "ui/realm/MastersSetupPanel.h"
#include "ui/realm/RecordsPanelGroup.h"
#include "ui/realm/SeasonsPanelGroup.h"
#include "ui/realm/ResourceExchange.h"
#include "ui/realm/ShopPanels.h"
#include "ui/realm/FriendlyDuelPanels.h"
#include "ui/realm/GrazerOptionsPanel.h"
#include "ui/realm/KingsPathPanel.h"
#include "ui/realm/MissionsBattlePanel.h"
#include "ui/realm/OutpostPanels.h"
#include "ui/realm/UserInfoPanel.h"
#include "ui/realm/PostBattlePanel.h"
#include "ui/realm/QuestBattlePanel.h"
#include "ui/realm/QuestDetailsPanel.h"
#include "ui/realm/QuestsInfoPanel.h"
#include "ui/realm/RaidersInvadersPanel.h"
#include "ui/realm/RealmMenuPanel.h"
#include "ui/realm/RegistrationPanels.h"
#include "ui/realm/TopPanel.h"
#include "ui/realm/StructureOptionsPanel.h"
#include "ui/realm/MastersAssignmentPanel.h"
#include "ui/realm/SeasonPanels.h"
#include "ui/realm/UpgradeBuildingPanel.h"
#include "ui/realm/UIManager.h"
#include "ui/realm/UIBuildingLayout.h"
#include "ui/panels/GameMenuPanel.h"
#include "ui/panels/GameOptionsPanel.h"
#include "ui/panels/GameCreditsPanel.h"
#include "ui/panels/SystemDialogs.h"
#include "shell/Client.h"
#include "realm/client/RealmSceneContext.h"
#include "realm/client/RealmTutorialRunner.h"

namespace ZarizadirEzoder {

// The interface manager goes to the base class and is also kept in m_ui under its concrete type,
// which TryShowShopShortcutsPanel needs. The pointer is not owned; the scene parts own the
// interface manager.
RealmGamePanelManager::RealmGamePanelManager(::ZarizadirEzoder::UIManager* uiManager,
                                             ::ZarizadirEzoder::ClientRealm* realm,
                                             ::ZarizadirEzoder::ClientRealmState* state)
    : GamePanelManager(uiManager, realm, state), m_ui(uiManager) {}

// Each call makes a new layout for the given panel, and the caller owns it.
std::unique_ptr<IBuildingLayout> RealmGamePanelManager::CreateBuildingLayout(GamePanel& owner) {
  return std::make_unique<UIBuildingLayout>(owner);
}

// Each call constructs a fresh panel and gives it to the caller; nothing is remembered here, so
// reuse of panels has to happen in the calling code. The panels receive this manager by reference,
// and QuestsInfoPanel for one keeps that reference, so the manager must outlive them. A new realm
// panel type needs its own case here, or it falls through to the base class.
std::unique_ptr<GamePanel> RealmGamePanelManager::CreatePanel(GamePanelType type) {
  switch (type) {
    case GamePanelType::ConstructionOptionsPanel:
      return std::make_unique<ConstructionOptionsPanel>(*this);
    case GamePanelType::ConstructionPopupPanel:
      return std::make_unique<ConstructionPopupPanel>(*this);
    case GamePanelType::GrazerOptionsPanel:
      return std::make_unique<GrazerOptionsPanel>(*this);
    case GamePanelType::TopPanel:
      return std::make_unique<TopPanel>(*this);
    case GamePanelType::RealmMenuPanel:
      return std::make_unique<RealmMenuPanel>(*this);
    case GamePanelType::StructureOptionsPanel:
      return std::make_unique<StructureOptionsPanel>(*this);
    case GamePanelType::CellInfoPanel:
      return std::make_unique<CellInfoPanel>(*this);
    case GamePanelType::TrainWorkersPanel:
      return std::make_unique<TrainWorkersPanel>(*this);
    case GamePanelType::ChurchPanel:
      return std::make_unique<ChurchPanel>(*this);
    case GamePanelType::DemolishPanel:
      return std::make_unique<DemolishPanel>(*this);
    case GamePanelType::BattleTypePanel:
      return std::make_unique<BattleTypePanel>(*this);
    case GamePanelType::PostBattlePanel:
      return std::make_unique<PostBattlePanel>(*this);
    case GamePanelType::FriendlyDuelConfirmPanel:
      return std::make_unique<FriendlyDuelConfirmPanel>(*this);
    case GamePanelType::FriendlyDuelRequestPanel:
      return std::make_unique<FriendlyDuelRequestPanel>(*this);
    case GamePanelType::QuestsInfoPanel:
      return std::make_unique<QuestsInfoPanel>(*this);
    case GamePanelType::QuestDetailsPanel:
      return std::make_unique<QuestDetailsPanel>(*this);
    case GamePanelType::KingsPathPanel:
      return std::make_unique<KingsPathPanel>(*this);
    case GamePanelType::CelebrationPanel:
      return std::make_unique<CelebrationPanel>(*this);
    case GamePanelType::MissionsBattlePanel:
      return std::make_unique<MissionsBattlePanel>(*this);
    case GamePanelType::RaidersInvadersPanel:
      return std::make_unique<RaidersInvadersPanel>(*this);
    case GamePanelType::EnemyInvaderPanel:
      return std::make_unique<EnemyInvaderPanel>(*this);
    case GamePanelType::EnemyTowerPanel:
      return std::make_unique<EnemyTowerPanel>(*this);
    case GamePanelType::QuestBattlePanel:
      return std::make_unique<QuestBattlePanel>(*this);
    case GamePanelType::DuelBattlePanel:
      return std::make_unique<DuelBattlePanel>(*this);
    case GamePanelType::GameMenuPanel:
      return std::make_unique<GameMenuPanel>(*this);
    case GamePanelType::GameOptionsPanel:
      return std::make_unique<GameOptionsPanel>(*this);
    case GamePanelType::ConfirmResolutionPanel:
      return std::make_unique<ConfirmResolutionPanel>(*this);
    // Unlike most panels this one also takes the client's crest textures, as a pointer, so the
    // Client instance must exist when the panel is made. DecadeEndPanel below has the same need.
    case GamePanelType::GameCreditsPanel:
      return std::make_unique<GameCreditsPanel>(*this, &Client::Instance().CrestTextures());
    case GamePanelType::RateUsPanel:
      return std::make_unique<RateUsPanel>(*this);
    case GamePanelType::MotdPanel:
      return std::make_unique<MotdPanel>(*this);
    case GamePanelType::ConfirmLowerQualityPanel:
      return std::make_unique<ConfirmLowerQualityPanel>(*this);
    case GamePanelType::SplashScreenPanel:
      return std::make_unique<SplashScreenPanel>(*this);
    case GamePanelType::CraftingMenuPanel:
      return std::make_unique<CraftingMenuPanel>(*this);
    case GamePanelType::CraftingItemPanel:
      return std::make_unique<CraftingItemPanel>(*this);
    case GamePanelType::CraftingFailedPanel:
      return std::make_unique<CraftingFailedPanel>(*this);
    case GamePanelType::CraftingResultPanel:
      return std::make_unique<CraftingResultPanel>(*this);
    case GamePanelType::EquipmentCraftingResultPanel:
      return std::make_unique<EquipmentCraftingResultPanel>(*this);
    case GamePanelType::SellCraftingItemPanel:
      return std::make_unique<SellCraftingItemPanel>(*this);
    // For the group panels the enumerator ends in a second "Panel" that the class name lacks:
    // FinancesPanelGroupPanel makes a FinancesPanelGroup. The records and seasons groups follow
    // the same pattern.
    case GamePanelType::FinancesPanelGroupPanel:
      return std::make_unique<FinancesPanelGroup>(*this);
    case GamePanelType::ShopPanel:
      return std::make_unique<ShopPanel>(*this);
    case GamePanelType::ShopVoucherPanel:
      return std::make_unique<ShopVoucherPanel>(*this);
    case GamePanelType::GoldExchangePanel:
      return std::make_unique<GoldExchangePanel>(*this);
    case GamePanelType::MarketExchangePanel:
      return std::make_unique<MarketExchangePanel>(*this);
    case GamePanelType::UpgradeBuildingPanel:
      return std::make_unique<UpgradeBuildingPanel>(*this);
    case GamePanelType::MastersAssignmentPanel:
      return std::make_unique<MastersAssignmentPanel>(*this);
    case GamePanelType::SeasonInfoPanel:
      return std::make_unique<SeasonInfoPanel>(*this);
    case GamePanelType::SetSeasonPanel:
      return std::make_unique<SetSeasonPanel>(*this);
    case GamePanelType::UserInfoPanel:
      return std::make_unique<UserInfoPanel>(*this);
    case GamePanelType::VikingOutpostsPanel:
      return std::make_unique<VikingOutpostsPanel>(*this);
    case GamePanelType::JoinOutpostPanel:
      return std::make_unique<JoinOutpostPanel>(*this);
    case GamePanelType::OutpostCargoPanel:
      return std::make_unique<OutpostCargoPanel>(*this);
    case GamePanelType::OutpostDiscoveredPanel:
      return std::make_unique<OutpostDiscoveredPanel>(*this);
    case GamePanelType::OutpostCompletePanel:
      return std::make_unique<OutpostCompletePanel>(*this);
    case GamePanelType::OutpostUserInfoPanel:
      return std::make_unique<OutpostUserInfoPanel>(*this);
    case GamePanelType::OutpostLeaderboardPanel:
      return std::make_unique<OutpostLeaderboardPanel>(*this);
    case GamePanelType::RecordsPanelGroupPanel:
      return std::make_unique<RecordsPanelGroup>(*this);
    case GamePanelType::SeasonsPanelGroupPanel:
      return std::make_unique<SeasonsPanelGroup>(*this);
    case GamePanelType::DecadeEndPanel:
      return std::make_unique<DecadeEndPanel>(*this, &Client::Instance().CrestTextures());
    case GamePanelType::MastersSetupPanel:
      return std::make_unique<MastersSetupPanel>(*this);
    case GamePanelType::NewRegistrationPanel:
      return std::make_unique<NewRegistrationPanel>(*this);
    case GamePanelType::RegistrationSuccessfulPanel:
      return std::make_unique<RegistrationSuccessfulPanel>(*this);
    case GamePanelType::FriendsSetupPanel:
      return std::make_unique<FriendsSetupPanel>(*this);
    case GamePanelType::HeroesPanel:
      return std::make_unique<HeroesPanel>(*this);
    case GamePanelType::ChurchPledgePanel:
      return std::make_unique<ChurchPledgePanel>(*this);
    case GamePanelType::CourtAdvisorsPanel:
      return std::make_unique<CourtAdvisorsPanel>(*this);
    case GamePanelType::DailyRewardPanel:
      return std::make_unique<DailyRewardPanel>(*this);
    // Types without a case above are left to the base class, whose result is returned unchanged.
    default:
      return GamePanelManager::CreatePanel(type);
  }
}

// Without an interface manager the answer is false, the same as when the popup was not shown.
bool RealmGamePanelManager::TryShowShopShortcutsPanel(engine::SceneObject* button,
                                                      const VorudizovEdade::ConstructionCost& shortage) {
  return m_ui && m_ui->TryShowShopShortcutsPanel(button, shortage);
}

// The caller vouches for the cell: it comes as a reference and its structure is not tested here,
// unlike in the market and pledge versions below. The initialiser gets the cell's address, not a
// copy.
bool RealmGamePanelManager::TryShowChurchPanel(VorudizovEdade::GridCell& church) {
  return TryShowPanel(GamePanelType::ChurchPanel, std::make_shared<ChurchPanelInitialiser>(&church));
}

namespace {

// True when the client's structure on the cell is a Structure or derives from it. A cell without a
// client counterpart or without a structure gives false, because dynamic_cast of a null pointer is
// null.
template <class Structure>
bool HoldsStructure(const VorudizovEdade::GridCell* cell) {
  const auto* client = ClientGridCell::Of(cell);
  return client && dynamic_cast<const Structure*>(client->GetClientStructure());
}

}  // namespace

// The structure is tested before an initialiser is made, so a wrong cell leaves the panels
// untouched. Even for a market the result can be false, as TryShowPanel has the last word.
bool RealmGamePanelManager::TryShowMarketExchangePanel(VorudizovEdade::GridCell* cell) {
  if (!HoldsStructure<ClientMarketStructure>(cell)) return false;
  return TryShowPanel(GamePanelType::MarketExchangePanel, std::make_shared<MarketExchangePanelInitialiser>(cell));
}

// Works like the market version, but asks for a church. A true result therefore means both that
// the cell holds one and that TryShowPanel accepted the request.
bool RealmGamePanelManager::TryShowChurchPledgePanel(VorudizovEdade::GridCell* church) {
  if (!HoldsStructure<ClientChurchStructure>(church)) return false;
  return TryShowPanel(GamePanelType::ChurchPledgePanel, std::make_shared<ChurchPledgePanelInitialiser>(church));
}

void RealmGamePanelManager::OnAddFriendStatusChanged(const std::string& playerName, const std::string& status) {
  // The status is text, either a name in any letter case or a number. A number that matches no
  // enumerator is refused, so the later code sees only defined values.
  const std::optional<AddFriendStatus> answer = engine::EnumNames<AddFriendStatus>::parse(
      status, {.ignore_case = true, .accept_numbers = true, .allow_undefined = false});
  // Unreadable and None answers are dropped before the friends panel is requested, so they cannot
  // cause it to be made.
  if (!answer || *answer == AddFriendStatus::None) return;
  if (auto* friends = GetPanelAs<FriendsSetupPanel>(GamePanelType::FriendsSetupPanel))
    friends->SetupForFriendResponse(playerName, *answer);
}

// The result of TryShowPanel is discarded, so the caller does not learn whether the panel was
// shown.
void RealmGamePanelManager::TryShowTrainWorkersPanel(VorudizovEdade::GridCell* castleCell) {
  TryShowPanel(GamePanelType::TrainWorkersPanel, std::make_shared<TrainWorkersPanelInitialiser>(castleCell));
}

// The caller prepares the initialiser, and its share of the ownership is moved on to TryShowPanel.
bool RealmGamePanelManager::TryShowDemolishPanel(std::shared_ptr<GamePanelInitialiser> initialiser) {
  return TryShowPanel(GamePanelType::DemolishPanel, std::move(initialiser));
}

// The type is compared first, so any other active panel ends the query at once. The cast is still
// needed to reach IsStartingCraft, and a null active panel gives false.
bool RealmGamePanelManager::IsCraftingItemPanelStartingCraft() const {
  if (ActivePanelType() != GamePanelType::CraftingItemPanel) return false;
  const auto* panel = dynamic_cast<const CraftingItemPanel*>(ActivePanel());
  return panel && panel->IsStartingCraft();
}

// The portrait is passed on only if the panel can be had; otherwise the update is dropped without
// an error.
void RealmGamePanelManager::UpdateUserAvatar(const PortraitConfig& portrait) {
  if (auto* user = GetPanelAs<UserInfoPanel>(GamePanelType::UserInfoPanel)) user->UpdateAvatar(portrait);
}

// The two directions fetch the popup differently. Showing uses GetPanel, while hiding asks only
// for a cached panel, so a request to hide does not build a popup just to close it.
void RealmGamePanelManager::ShowConstructionPopup(bool show) {
  if (show) {
    // A popup that is already visible is left alone, so repeated show requests do not restart it.
    // The false asks for no fade.
    if (GamePanel* popup = GetPanel(GamePanelType::ConstructionPopupPanel); popup && !popup->IsVisible())
      popup->Show(false);
    return;
  }
  // A popup still on its way in counts as well; testing visibility alone could let a hide request
  // that follows closely on a show be lost.
  if (GamePanel* popup = FindCachedPanel(GamePanelType::ConstructionPopupPanel);
      popup && (popup->IsVisible() || popup->IsBeingShown()))
    popup->Hide(false);
}

// Changes one resource per call and leaves the others as they are, so a full refresh takes one
// call for each resource.
void RealmGamePanelManager::SetTopPanelResource(ResourceType type, int32_t amount) {
  if (auto* top = GetPanelAs<TopPanel>(GamePanelType::TopPanel)) top->SetResourceAmount(type, amount);
}

// Neither manager can be complete on its own, so the order matters: the interface manager comes
// first, the panel manager is built with a pointer to it, and SetPanelManager then closes the
// loop.
ClientRealmSceneParts RealmInterfaceFactory::CreateSceneParts(RealmSceneContext& context,
                                                              ClientRealmState& state) {
  ClientRealmSceneParts parts;
  auto ui = std::make_unique<UIManager>(&state);
  auto panels = std::make_unique<RealmGamePanelManager>(ui.get(), &context.Realm(), &state);
  // The link is set before the moves below, while both local pointers are still filled. Moving a
  // unique_ptr transfers ownership but leaves the object where it is, so the raw pointers that the
  // managers were given stay valid.
  ui->SetPanelManager(panels.get());
  // The returned parts now own both managers. Since each was given a raw pointer to the other,
  // neither should be used once its partner has been destroyed.
  parts.InterfaceManager = std::move(ui);
  parts.PanelManager = std::move(panels);
  // The tutorial runner is given just the realm state, so it does not depend on the order of the
  // steps above.
  parts.TutorialRunner = std::make_unique<RealmTutorialRunner>(state);
  return parts;
}

}  // namespace ZarizadirEzoder
