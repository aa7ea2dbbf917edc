#pragma once
// The realm's panel manager as the client realm state and the realm scene
// controller use it: the entry points that open panels, the advisor, and the
// queries about the active panel. Until the panel manager is built the
// services hand out none and the realm runs headless.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/framework/GamePanelType.h"
#include "quests/shared/QuestReward.h"
#include "text/LocalizedStringID.h"
#include "tuning/CraftingItemType.h"
#include "tuning/ResourceType.h"
#include "tuning/SeasonType.h"
#include "tutorial/shared/AdvisorPanelMode.h"
#include "tutorial/shared/SetupsPanelGroupTabType.h"

struct PortraitConfig;
class MilitaryConfig;

namespace engine {
class SceneObject;
}
namespace VorudizovEdade {
class GridCell;
}

namespace ZarizadirEzoder {

class IRealmPanelManager {
 public:
  using ButtonHandler = std::function<void(engine::SceneObject* sender)>;

  virtual ~IRealmPanelManager() = default;
  // The disconnect panel (it offers the reconnect).
  virtual void ShowDisconnectPanel() = 0;
  // The warning panel with the text.
  virtual void ShowWarningPanel(LocalizedStringID text) = 0;

  // ---- the active panel ----
  // The overlay panel, else the normal panel; None when neither is up.
  virtual GamePanelType ActivePanelType() const = 0;
  virtual bool ActivePanelIsOverlay() const = 0;
  virtual bool HasActiveModalPanel() const = 0;
  virtual void HideCurrentPanel(bool fade) = 0;
  virtual bool IsPanelVisible(GamePanelType type) const = 0;
  // The seasons panel after a season change; false when it was not shown.
  virtual bool TryShowSeasonChangePanel(SeasonType season) = 0;
  // The records group shows its friends panel (the player sees the friend list).
  virtual bool IsRecordsGroupShowingFriends() const { return false; }

  // ---- entry points ----
  virtual bool TryShowMotdMessage(const std::string& text, ButtonHandler onAccept) = 0;
  virtual void TryShowFriendlyDuelRequest(int32_t friendId, int32_t timeoutSeconds) = 0;
  virtual void TryShowFriendlyDuelConfirm(int32_t friendId, int32_t timeoutSeconds) = 0;
  // The end of an opponent search for the duel panel; the opponent's name,
  // portrait and army come only with a found opponent (null otherwise).
  virtual void OnMatchmakingEnded(bool opponentFound, bool failed, const std::string& opponentName,
                                  const PortraitConfig* portrait, const MilitaryConfig* army) = 0;
  // The friend request status by its wire word.
  virtual void OnAddFriendStatusChanged(const std::string& playerName, const std::string& status) = 0;
  virtual bool TryShowConfirmResolutionPanel() = 0;
  virtual bool TryShowConfirmLowerQualityPanel() = 0;
  // The construction popup is shown or hidden without a fade; it keeps the
  // cell type it was last set up with.
  virtual void ShowConstructionPopup(bool show) = 0;
  // The quests information panel switches to its battle page.
  virtual void ShowBattleQuestsPage() = 0;
  virtual bool TryShowMarketExchangePanel(VorudizovEdade::GridCell* cell) = 0;
  virtual bool TryShowChurchPledgePanel(VorudizovEdade::GridCell* church) = 0;
  virtual void UpdateUserAvatar(const PortraitConfig& portrait) = 0;
  // The status bar's counter of a resource shows the amount.
  virtual void SetTopPanelResource(ResourceType type, int32_t amount) = 0;

  // ---- panels of selection and touches ----
  virtual bool TryShowChurchPanel(VorudizovEdade::GridCell& church) = 0;
  virtual bool TryShowUnitSelectionPanel(VorudizovEdade::GridCell& cell) = 0;
  // The crafting item menu for the cell.
  virtual bool TryShowCraftingItemMenuPanel(VorudizovEdade::GridCell& cell, bool craftStart,
                                            CraftingItemType itemType, int32_t itemIndex,
                                            VorudizovEdade::GridCell* unitCell) = 0;
  virtual void TryShowCraftingResultPanel(VorudizovEdade::GridCell& cell) = 0;
  virtual void TryShowEquipmentCraftingResultPanel(VorudizovEdade::GridCell& cell) = 0;
  virtual void TryShowCraftingFailedPanel(VorudizovEdade::GridCell& cell) = 0;
  // The crafting item panel is the active panel and was opened to start a
  // craft: the item it shows must outlive the next crafting section.
  virtual bool IsCraftingItemPanelStartingCraft() const = 0;

  // ---- the advisor ----
  virtual bool TryShowTutorialAdvisor(AdvisorPanelMode mode, const std::string& message, bool hideDismiss,
                                      bool showCancel) = 0;
  virtual void HideAdvisor(AdvisorPanelMode mode) = 0;
  // The reward celebration of a completed quest; false when it did not show.
  virtual bool TryShowQuestAdvisor(const std::string& questKey, const std::vector<QuestReward>& rewards) {
    return TryShowTutorialAdvisor(AdvisorPanelMode::Quest, questKey, false, false);
  }

  // ---- the setups panel group, as the tutorial leads into it ----
  // None while the group is not visible.
  virtual ::SetupsPanelGroupTabType CurrentSetupsPanelGroupTab() const = 0;
  // The node name of the army setup panel's swordsmen item while the group
  // is active; empty otherwise.
  virtual std::string ArmySetupPanelSwordsmenItemName() const = 0;
  virtual bool TryShowSetupsPanelGroupPanel(::SetupsPanelGroupTabType tab) = 0;

  // ---- the rewards a treasure pickup waits for ----
  // The daily-reward panel for the login reward of the day waiting on the
  // cell; false when it was not shown.
  virtual bool TryShowDailyRewardPanel(VorudizovEdade::GridCell& cell, int32_t day) = 0;
  // The celebration of a daily reward of units of the resource (by its
  // name) waiting on the cell; false when it was not shown.
  virtual bool TryShowCelebrationDailyRewardPanel(const std::string& resource, int32_t units,
                                                  VorudizovEdade::GridCell& cell) = 0;
};

}  // namespace ZarizadirEzoder
