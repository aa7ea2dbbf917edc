// The manager's entry points for the realm's status, army, economy and
// account panels, the celebrations, and the panel groups. Each builds its
// panel's initialiser from its arguments and hands both to TryShowPanel.
#include <array>
#include <string_view>

#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmState.h"
#include "realm/model/AvatarSettings.h"
#include "realm/model/RealmState.h"
#include "shell/Client.h"
#include "tuning/PowerTypeInfo.h"
#include "ui/framework/Localize.h"
#include "ui/panels/GamePanelManager.h"
#include "ui/panels/army/ArmySetupPanel.h"

namespace ZarizadirEzoder {

namespace {

using T = GamePanelType;
using VorudizovEdade::GridCell;

// Builds the concrete initialiser and returns it as the base pointer that TryShowPanel takes.
// Arguments are forwarded, so a moved string, handler or shared pointer ends up in the record
// without a copy. The constructor is picked by the argument types, which matters for records with
// several constructors, such as the celebration's.
template <class Initialiser, class... Args>
std::shared_ptr<GamePanelInitialiser> Make(Args&&... args) {
  return std::make_shared<Initialiser>(std::forward<Args>(args)...);
}

}  // namespace

// ---- plain entry points -------------------------------------------------------------------------

bool GamePanelManager::TryShowMotdMessage(const std::string& text, ButtonHandler onAccept) {
  // The record keeps its own copy of the text and takes over the handler, so neither depends on
  // the caller's variables once this returns.
  return TryShowPanel(T::MotdPanel, Make<MotdPanelInitialiser>(text, std::move(onAccept)));
}
bool GamePanelManager::TryShowConfirmLowerQualityPanel() { return TryShowPanel(T::ConfirmLowerQualityPanel); }
bool GamePanelManager::TryShowConfirmResolutionPanel() {
  // The record carries no arguments, but handing one over means its Initialise can reach the
  // panel's SetupFrom, which may cancel the show by answering false. Entry points that pass a
  // panel type alone have no such step of their own.
  return TryShowPanel(T::ConfirmResolutionPanel, Make<ConfirmResolutionPanelInitialiser>());
}
bool GamePanelManager::TryShowOutpostCargoPanel() { return TryShowPanel(T::OutpostCargoPanel); }
bool GamePanelManager::TryShowOutpostLeaderboardPanel(bool previousOutpost, bool fromOutpostsPanel) {
  return TryShowPanel(T::OutpostLeaderboardPanel,
                      Make<OutpostLeaderboardPanelInitialiser>(previousOutpost, fromOutpostsPanel));
}
// The result of TryShowPanel is dropped here, so a caller cannot tell a refused panel from a shown
// one. The same holds for the other entry points that return void.
void GamePanelManager::TryShowJoinOutpostPanel() { TryShowPanel(T::JoinOutpostPanel); }
bool GamePanelManager::TryShowDailyRewardPanel(std::shared_ptr<GamePanelInitialiser> initialiser) {
  return TryShowPanel(T::DailyRewardPanel, std::move(initialiser));
}
// Wraps the cell and day in a record and goes through the overload above. The record holds the
// cell's address, not a copy, so the cell must outlive the record; this is true of the other entry
// points that take a cell too.
bool GamePanelManager::TryShowDailyRewardPanel(GridCell& cell, int32_t day) {
  return TryShowDailyRewardPanel(Make<DailyRewardPanelInitialiser>(&cell, day));
}
// The request and the confirm panel carry the same two numbers. They differ in panel type and in
// record type, and the panel reads the record of its own type, so the two must be kept matched.
void GamePanelManager::TryShowFriendlyDuelRequest(int32_t friendId, int32_t timeoutSeconds) {
  TryShowPanel(T::FriendlyDuelRequestPanel, Make<FriendlyDuelRequestPanelnitialiser>(friendId, timeoutSeconds));
}
void GamePanelManager::TryShowFriendlyDuelConfirm(int32_t friendId, int32_t timeoutSeconds) {
  TryShowPanel(T::FriendlyDuelConfirmPanel, Make<FriendlyDuelConfirmPanelnitialiser>(friendId, timeoutSeconds));
}
bool GamePanelManager::TryShowCraftingMenuPanel(GridCell* cell) {
  return TryShowPanel(T::CraftingMenuPanel, Make<CraftingMenuPanelInitialiser>(cell));
}
// The full form: the cell, unit and unit cell are stored as plain pointers, so the caller keeps
// ownership of all three.
bool GamePanelManager::TryShowCraftingItemMenuPanel(GridCell* cell, bool craftStart, CraftingItemType itemType,
                                                    int32_t itemIndex, const MilitaryConfigUnit* unit,
                                                    GridCell* unitCell) {
  return TryShowPanel(T::CraftingItemPanel,
                      Make<CraftingItemPanelInitialiser>(cell, craftStart, itemType, itemIndex, unit, unitCell));
}
// For callers without a unit: it passes null as the unit, so the panel's setup finds m_unit null,
// while the unit cell is still handed on.
bool GamePanelManager::TryShowCraftingItemMenuPanel(GridCell& cell, bool craftStart, CraftingItemType itemType,
                                                    int32_t itemIndex, GridCell* unitCell) {
  return TryShowCraftingItemMenuPanel(&cell, craftStart, itemType, itemIndex, nullptr, unitCell);
}
void GamePanelManager::TryShowCraftingResultPanel(GridCell& cell) {
  TryShowPanel(T::CraftingResultPanel, Make<CraftingResultPanelInitialiser>(&cell));
}
void GamePanelManager::TryShowEquipmentCraftingResultPanel(GridCell& cell) {
  TryShowPanel(T::EquipmentCraftingResultPanel, Make<EquipmentCraftingResultPanelInitialiser>(&cell));
}
void GamePanelManager::TryShowSellCraftingItemPanel(GridCell& cell) {
  TryShowPanel(T::SellCraftingItemPanel, Make<SellCraftingItemPanelInitialiser>(&cell));
}
void GamePanelManager::TryShowCraftingFailedPanel(GridCell& cell) {
  TryShowPanel(T::CraftingFailedPanel, Make<CraftingFailedPanelInitialiser>(&cell));
}
bool GamePanelManager::TryShowKingsPathPanel(int32_t stage) {
  return TryShowPanel(T::KingsPathPanel, Make<KingsPathPanelInitialiser>(stage));
}
void GamePanelManager::TryShowCourtAdvisorsPanel() {
  TryShowPanel(T::CourtAdvisorsPanel, Make<CourtAdvisorsPanelInitialiser>());
}
bool GamePanelManager::TryShowMastersAssignmentPanel(GridCell* cell) {
  return TryShowPanel(T::MastersAssignmentPanel, Make<MastersAssignmentPanelInitialiser>(cell));
}
// Shares ownership of the quest set, unlike the entry points that store plain pointers, so the
// record stays valid even if the caller lets go of its own reference.
void GamePanelManager::TryShowQuestDetailsPanel(std::shared_ptr<VorudizovEdade::ActiveQuestObjectivesSet> set) {
  TryShowPanel(T::QuestDetailsPanel, Make<QuestDetailsPanelInitialiser>(std::move(set)));
}
bool GamePanelManager::TryShowNameSetupPanel() {
  return TryShowPanel(T::NameSetupPanel, Make<NameSetupPanelInitialiser>());
}
// The battle is stored by address and not copied, so it has to stay alive for as long as the
// record may be read.
bool GamePanelManager::TryShowPostBattlePanel(const ::CompletedBattleInfo* battle) {
  return TryShowPanel(T::PostBattlePanel, Make<PostBattlePanelInitialiser>(battle));
}
bool GamePanelManager::TryShowUnitSelectionPanel(GridCell& cell) {
  return TryShowPanel(T::UnitSelectionPanel, Make<UnitSelectionPanelInitialiser>(&cell));
}
bool GamePanelManager::TryShowEnemyTowerPanel(GridCell* towerCell, int32_t towerIndex) {
  return TryShowPanel(T::EnemyTowerPanel, Make<EnemyTowerPanelInitialiser>(towerCell, towerIndex));
}
bool GamePanelManager::TryShowEnemyInvaderPanel(GridCell* invaderCell) {
  return TryShowPanel(T::EnemyInvaderPanel, Make<EnemyInvaderPanelInitialiser>(invaderCell));
}
bool GamePanelManager::TryShowUnitCustomizationPanel(const MilitaryConfigUnit* unit, bool returnToArmySetup) {
  return TryShowPanel(T::UnitCustomizationPanel, Make<UnitCustomizationPanelInitialiser>(unit, returnToArmySetup));
}
bool GamePanelManager::TryShowUpgradeBuildingPanel(GridCell* cell) {
  return TryShowPanel(T::UpgradeBuildingPanel, Make<UpgradeBuildingPanelInitialiser>(cell));
}
bool GamePanelManager::TryShowDecadeEndPanel() { return TryShowPanel(T::DecadeEndPanel); }
// The flag is carried in the record for the panel to read; nothing here acts on it. The quest and
// duel entry points below work the same way.
void GamePanelManager::ShowMissionsBattlePanel(bool returnToBattleGrounds) {
  TryShowPanel(T::MissionsBattlePanel, Make<MissionsBattlePanelInitialiser>(returnToBattleGrounds));
}
void GamePanelManager::ShowQuestBattlePanel(bool returnToBattleGrounds) {
  TryShowPanel(T::QuestBattlePanel, Make<QuestBattlePanelInitialiser>(returnToBattleGrounds));
}
void GamePanelManager::TryShowDuelBattlePanel(bool returnToBattleGrounds) {
  TryShowPanel(T::DuelBattlePanel, Make<DuelBattlePanelInitialiser>(returnToBattleGrounds));
}
bool GamePanelManager::TryShowBattleTypePanel() {
  return TryShowPanel(T::BattleTypePanel, Make<BattleTypePanelInitialiser>());
}
bool GamePanelManager::TryShowRegistrationPanel() { return TryShowPanel(T::NewRegistrationPanel); }

// ---- celebrations ---------------------------------------------------------------------------------

bool GamePanelManager::TryShowMastersCompletePanel(MasterType masterType) {
  // The argument's type selects the constructor that sets the celebration type to MasterComplete.
  // The unlocked-content overload below lands on Gated in the same way, so neither names its
  // celebration type here.
  return TryShowPanel(T::CelebrationPanel, Make<CelebrationPanelInitialiser>(masterType));
}
bool GamePanelManager::TryShowCelebrationPanel(GatedContentType unlockedContent) {
  return TryShowPanel(T::CelebrationPanel, Make<CelebrationPanelInitialiser>(unlockedContent));
}
bool GamePanelManager::TryShowCelebrationPanel(CelebrationType type) {
  // The zero and the null pick the constructor that takes an amount and a pickup cell, giving a
  // celebration with no amount and no cell to collect from.
  return TryShowPanel(T::CelebrationPanel, Make<CelebrationPanelInitialiser>(type, 0, nullptr));
}

bool GamePanelManager::TryShowRateUsPanel(bool fromGameOptions) {
  // On these two platforms the answer is true although no panel opens, so a true result does not
  // prove that a panel is showing.
  if (Client::IsWebGL || Client::IsFacebookArcade) return true;
  return TryShowPanel(T::RateUsPanel, Make<RateUsPanelInitialiser>(fromGameOptions));
}

bool GamePanelManager::TryShowRaidersInvadersPanel(const ::RaiderInvaderEvent* event) {
  // Gives way to an open modal panel: the request is refused and not kept here, so a caller that
  // still wants the panel has to ask again.
  if (HasActiveModalPanel()) return false;
  return TryShowPanel(T::RaidersInvadersPanel, Make<RaidersInvadersPanelInitialiser>(event));
}

bool GamePanelManager::TryShowTransactionCelebrationPanel(const ShopTransactionResult& result) {
  if (HasActiveModalPanel()) return false;
  // The record copies the amount and the item index out of the result, so the result itself may be
  // a temporary of the caller's.
  return TryShowPanel(T::CelebrationPanel, Make<CelebrationPanelInitialiser>(CelebrationType::GoldPurchased, result));
}

// Maps a reward's name to its celebration by exact, case-sensitive comparison. Anything unknown,
// including an empty name, counts as gold: "Silver" gives RewardDailySilver, but "silver" gives
// RewardDailyGold.
CelebrationType GamePanelManager::DailyRewardCelebration(const std::string& reward) {
  if (reward == "Honour") return CelebrationType::RewardDailyHonour;
  if (reward == "SkilledWorker") return CelebrationType::RewardDailySkilledWorker;
  if (reward == "Silver") return CelebrationType::RewardDailySilver;
  return CelebrationType::RewardDailyGold;
}

// The amount travels in the record's m_goldAmount whatever the reward is. With "Honour" and 50,
// the record holds RewardDailyHonour and an m_goldAmount of 50, so the panel must read the number
// together with the type.
bool GamePanelManager::TryShowCelebrationDailyRewardPanel(const std::string& reward, int32_t amount, GridCell& cell) {
  if (HasActiveModalPanel()) return false;
  return TryShowPanel(T::CelebrationPanel,
                      Make<CelebrationPanelInitialiser>(DailyRewardCelebration(reward), amount, &cell));
}

// Picks the celebration from the giver's name in three steps: no name means a voucher, the name of
// one of five listed celebration types means that type, and any other name means a player. A giver
// called "CrossPlatformGift" therefore yields CrossPlatformGift.
CelebrationType GamePanelManager::GiftCelebration(const ::Gift& gift) {
  // The name may be missing altogether. A null pointer becomes an empty view, so a missing and an
  // empty name take the same branch below.
  const std::string_view giver = gift.GifterName ? std::string_view(*gift.GifterName) : std::string_view();
  if (giver.empty()) return CelebrationType::VoucherGift;
  // Only these types can be named by a giver. The name of a celebration type outside the list
  // falls through to PlayerGift, so a new kind of system gift must be added here to be recognised.
  for (CelebrationType named : {CelebrationType::RegistrationGift, CelebrationType::CrossPlatformGift,
                                CelebrationType::RealmResetCompensationGift, CelebrationType::ZEVAGift,
                                CelebrationType::OutpostResults})
    if (giver == engine::EnumNames<CelebrationType>::name(named)) return named;
  return CelebrationType::PlayerGift;
}

bool GamePanelManager::TryShowGiftCelebrationPanel(const ::Gift& gift) {
  // An open modal panel blocks the celebration, except while the finances group shows its voucher
  // tab. The tab reads as None when that group is not made or shows no page, so the exception
  // cannot apply then.
  if (HasActiveModalPanel() && CurrentFinancePanelGroupTab() != FinancesPanelGroupTabType::Voucher) return false;
  return TryShowPanel(T::CelebrationPanel, Make<CelebrationPanelInitialiser>(GiftCelebration(gift), gift));
}

// Handles three outcomes. A found opponent starts the duel timer and shows the panel, a failed
// search shows the panel without the timer, and a search that ended with neither does nothing. A
// found opponent takes precedence if both flags are set.
void GamePanelManager::OnMatchmakingEnded(bool opponentFound, bool failed, const std::string& opponentName,
                                          const PortraitConfig* portrait, const MilitaryConfig* army) {
  if (opponentFound) ClientRealmState::StartDuelTimer(5);
  else if (!failed) return;
  TryShowPanel(T::DuelBattlePanel, Make<DuelBattlePanelInitialiser>(false));
  // The outcome goes to whichever panel is active now, not by way of TryShowPanel's result, so a
  // duel panel that was already open receives it too. If the active panel is of another kind, the
  // cast gives null and the outcome is not delivered.
  if (auto* duel = dynamic_cast<IDuelBattlePanel*>(ActivePanel()))
    duel->OnMatchmakingEnded(opponentFound, opponentName, portrait, army);
}

// ---- the panel groups -----------------------------------------------------------------------------

ISetupsPanelGroup* GamePanelManager::CachedSetupsGroup() const {
  // Looks only among the panels already made and gives null when the group is not there. The const
  // queries below rely on this, so asking for the current tab does not create a group.
  return FindCachedPanelAs<ISetupsPanelGroup>(T::SetupsPanelGroupPanel);
}
IRecordsPanelGroup* GamePanelManager::CachedRecordsGroup() const {
  return FindCachedPanelAs<IRecordsPanelGroup>(T::RecordsPanelGroupPanel);
}
IFinancesPanelGroup* GamePanelManager::CachedFinancesGroup() const {
  return FindCachedPanelAs<IFinancesPanelGroup>(T::FinancesPanelGroupPanel);
}

// Opens the setups group on a tab, or the tab's standalone panel while the group cannot be made.
// The check for dismissing the current panel comes first, since later steps may hide it.
bool GamePanelManager::TryShowSetupsPanelGroupPanel(::SetupsPanelGroupTabType tab, GridCell* cell) {
  if (!CanAutoDismissPanel()) return false;
  // Until the setups group exists, its army tab is the army setup panel on its own.
  if (tab == ::SetupsPanelGroupTabType::Army && !CanMakePanel(T::SetupsPanelGroupPanel)) return TryShowArmySetupPanel();
  // Its masters tab likewise is the masters panel on its own.
  if (tab == ::SetupsPanelGroupTabType::Masters && !CanMakePanel(T::SetupsPanelGroupPanel)) {
    // The army fallback makes this check inside its own method; the masters fallback has no such
    // method, so an already open masters panel is refused here.
    if (ActivePanelType() == T::MastersSetupPanel) return false;
    return TryShowPanel(T::MastersSetupPanel);
  }
  if (ActivePanelType() == T::SetupsPanelGroupPanel) {
    // Asking for the tab already in view changes nothing and answers false. For another tab the
    // group is hidden first, then prepared again and reopened below.
    if (CurrentSetupsPanelGroupTab() == tab) return false;
    HideCurrentPanel(false);
  }
  // Stays false when the realm model or its avatar settings are missing, and for tabs other than
  // crest and portrait.
  bool initialSelection = false;
  if (const VorudizovEdade::RealmState* model = RealmModel())
    if (const VorudizovEdade::AvatarSettings* avatar = model->AvatarSettings()) {
      if (tab == ::SetupsPanelGroupTabType::Crest) initialSelection = avatar->InitialCrestSelection();
      if (tab == ::SetupsPanelGroupTabType::Portrait) initialSelection = avatar->InitialPortraitSelection();
    }
  // The group is made here when it is needed for the first time.
  if (auto* group = GetPanelAs<ISetupsPanelGroup>(T::SetupsPanelGroupPanel)) {
    // The page's setup follows the panel type the group answers, not the tab that was asked for.
    // The cell reaches the power page alone, so callers wanting other tabs may pass null.
    switch (group->Setup(tab, initialSelection)) {
      case T::ArmySetupPanel: group->SetupArmySetupPanel(); break;
      case T::PowerSetupPanel: group->SetupPowerSetupPanel(cell); break;
      case T::PortraitSetupPanel: group->SetupPortraitSetupPanel(); break;
      case T::CrestSetupPanel: group->SetupCrestSetupPanel(); break;
      case T::MastersSetupPanel: group->SetupMastersSetupPanel(); break;
      default: break;
    }
  }
  // No initialiser is passed, because the group was prepared above through its own interface.
  return TryShowPanel(T::SetupsPanelGroupPanel);
}

bool GamePanelManager::TryShowArmySetupPanel() {
  if (ActivePanelType() == T::ArmySetupPanel || !CanAutoDismissPanel()) return false;
  // The panel is fetched and set up before it is shown, so its contents are ready when it appears.
  // Without a panel there is nothing to set up and the request fails.
  auto* panel = GetPanelAs<ArmySetupPanel>(T::ArmySetupPanel);
  if (!panel) return false;
  panel->Setup();
  return TryShowPanel(T::ArmySetupPanel);
}

void GamePanelManager::ShowMastersSetupPanel() { TryShowSetupsPanelGroupPanel(::SetupsPanelGroupTabType::Masters, nullptr); }

bool GamePanelManager::TryShowRecordsPanelGroupPanel() {
  if (!CanAutoDismissPanel()) return false;
  // There is no tab argument to compare, so a group already in view is hidden and opened afresh
  // instead of being refused.
  if (ActivePanelType() == T::RecordsPanelGroupPanel) HideCurrentPanel(false);
  return TryShowPanel(T::RecordsPanelGroupPanel, Make<RecordsPanelGroupInitialiser>());
}

bool GamePanelManager::TryShowFinancesPanelGroupPanel(FinancesPanelGroupTabType tab) {
  if (!CanAutoDismissPanel()) return false;
  if (ActivePanelType() == T::FinancesPanelGroupPanel) {
    // Same rule as for the setups group: the tab in view is refused, while another tab hides the
    // group so that it can be set up and shown again.
    if (CurrentFinancePanelGroupTab() == tab) return false;
    HideCurrentPanel(false);
  }
  if (auto* group = GetPanelAs<IFinancesPanelGroup>(T::FinancesPanelGroupPanel)) group->Setup(tab, false);
  return TryShowPanel(T::FinancesPanelGroupPanel);
}

void GamePanelManager::ShowSetupsPanelGroupTabs(bool show) {
  // Uses the lookup that can make the group, not the cached one, so even a call to hide the tabs
  // may create it.
  if (auto* group = GetPanelAs<ISetupsPanelGroup>(T::SetupsPanelGroupPanel)) group->ShowTabs(show);
}
void GamePanelManager::ShowRecordsPanelGroupTabs(bool show) {
  if (auto* group = GetPanelAs<IRecordsPanelGroup>(T::RecordsPanelGroupPanel)) group->ShowTabs(show);
}
// Sets up the portrait page again inside the group without showing the group or changing its tab.
void GamePanelManager::RecreatePortrait() {
  if (auto* group = GetPanelAs<ISetupsPanelGroup>(T::SetupsPanelGroupPanel))
    group->SetupPortraitSetupPanel();
}

::SetupsPanelGroupTabType GamePanelManager::CurrentSetupsPanelGroupTab() const {
  const ISetupsPanelGroup* group = CachedSetupsGroup();
  // The group's own tab counts only while it has a visible panel. Otherwise None is returned, so a
  // hidden group that last stood on the crest tab does not make a new request for crest look like
  // a repeat.
  return group && group->HasVisiblePanel() ? group->CurrentTab() : ::SetupsPanelGroupTabType::None;
}
RecordsPanelGroupTabType GamePanelManager::CurrentRecordsPanelGroupTab() const {
  const IRecordsPanelGroup* group = CachedRecordsGroup();
  return group && group->HasVisiblePanel() ? group->CurrentTab() : RecordsPanelGroupTabType::None;
}
FinancesPanelGroupTabType GamePanelManager::CurrentFinancePanelGroupTab() const {
  const IFinancesPanelGroup* group = CachedFinancesGroup();
  return group && group->HasVisiblePanel() ? group->CurrentTab() : FinancesPanelGroupTabType::None;
}
bool GamePanelManager::IsFinancePanelGroupVisible() const {
  const IFinancesPanelGroup* group = CachedFinancesGroup();
  return group && group->HasVisiblePanel();
}

std::string GamePanelManager::ArmySetupPanelSwordsmenItemName() const {
  // The panel is needed under two types: as a GamePanel for its transform and as the group for the
  // item name. Casting a null panel gives null, so the single check on the group also covers a
  // panel that was never made.
  const GamePanel* panel = FindCachedPanel(T::SetupsPanelGroupPanel);
  const auto* group = dynamic_cast<const ISetupsPanelGroup*>(panel);
  // The name is given only while the group's scene object is active in the tree; in every other
  // case the result is an empty string.
  if (!group || !panel->Transform() || !panel->Transform()->scene_object()->active_in_tree()) return {};
  return group->ArmySetupPanelSwordsmenItemName();
}

std::string GamePanelManager::GetPowerName(PowerType power) {
  return Localize(PowerTypeInfo::GetNameLocalizedStringID(power));
}
std::string GamePanelManager::GetPowerDescriptionText(PowerType power) {
  return Localize(PowerTypeInfo::GetDescriptionLocalizedStringID(power));
}

}  // namespace ZarizadirEzoder
