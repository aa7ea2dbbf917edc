#pragma once
// The realm's panel manager as the client realm state and the realm scene
// controller use it: the entry points that open panels, the advisor, and the
// queries about the active panel. Every operation has an inert default (no
// panel is shown, the queries answer "nothing up"), so the realm runs
// headless until the panel manager is built.
#include <cstdint>
#include <functional>
#include <string>

#include "ui/framework/GamePanelType.h"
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
  virtual void ShowDisconnectPanel() {}
  // The warning panel with the text.
  virtual void ShowWarningPanel(LocalizedStringID /*text*/) {}

  // ---- the active panel ----
  // The overlay panel, else the normal panel; None when neither is up.
  virtual GamePanelType ActivePanelType() const { return GamePanelType::None; }
  virtual bool ActivePanelIsOverlay() const { return false; }
  virtual bool HasActiveModalPanel() const { return false; }
  virtual void HideCurrentPanel(bool /*fade*/) {}
  virtual bool IsPanelVisible(GamePanelType /*type*/) const { return false; }
  // The seasons panel after a season change; false when it was not shown.
  virtual bool TryShowSeasonChangePanel(SeasonType /*season*/) { return false; }

  // ---- entry points ----
  virtual bool TryShowMotdMessage(const std::string& /*text*/, ButtonHandler /*onAccept*/) { return false; }
  virtual void TryShowFriendlyDuelRequest(int32_t /*friendId*/, int32_t /*timeoutSeconds*/) {}
  virtual void TryShowFriendlyDuelConfirm(int32_t /*friendId*/, int32_t /*timeoutSeconds*/) {}
  // The end of an opponent search for the duel panel; the opponent's name,
  // portrait and army come only with a found opponent (null otherwise).
  virtual void OnMatchmakingEnded(bool /*opponentFound*/, bool /*failed*/,
                                  const std::string& /*opponentName*/, const PortraitConfig* /*portrait*/,
                                  const MilitaryConfig* /*army*/) {}
  // The friend request status by its wire word.
  virtual void OnAddFriendStatusChanged(const std::string& /*playerName*/, const std::string& /*status*/) {}
  virtual bool TryShowConfirmResolutionPanel() { return false; }
  virtual bool TryShowConfirmLowerQualityPanel() { return false; }
  // The construction popup is shown or hidden without a fade; it keeps the
  // cell type it was last set up with.
  virtual void ShowConstructionPopup(bool /*show*/) {}
  // The quests information panel switches to its battle page.
  virtual void ShowBattleQuestsPage() {}
  virtual bool TryShowMarketExchangePanel(VorudizovEdade::GridCell* /*cell*/) { return false; }
  virtual bool TryShowChurchPledgePanel(VorudizovEdade::GridCell* /*church*/) { return false; }
  virtual void UpdateUserAvatar(const PortraitConfig& /*portrait*/) {}
  // The status bar's counter of a resource shows the amount.
  virtual void SetTopPanelResource(ResourceType /*type*/, int32_t /*amount*/) {}

  // ---- panels of selection and touches ----
  virtual bool TryShowChurchPanel(VorudizovEdade::GridCell& /*church*/) { return false; }
  virtual bool TryShowUnitSelectionPanel(VorudizovEdade::GridCell& /*cell*/) { return false; }
  // The crafting item menu for the cell.
  virtual bool TryShowCraftingItemMenuPanel(VorudizovEdade::GridCell& /*cell*/, bool /*craftStart*/,
                                            CraftingItemType /*itemType*/, int32_t /*itemIndex*/,
                                            VorudizovEdade::GridCell* /*unitCell*/) {
    return false;
  }
  virtual void TryShowCraftingResultPanel(VorudizovEdade::GridCell& /*cell*/) {}
  virtual void TryShowEquipmentCraftingResultPanel(VorudizovEdade::GridCell& /*cell*/) {}
  virtual void TryShowCraftingFailedPanel(VorudizovEdade::GridCell& /*cell*/) {}
  // The crafting item panel is the active panel and was opened to start a
  // craft: the item it shows must outlive the next crafting section.
  virtual bool IsCraftingItemPanelStartingCraft() const { return false; }

  // ---- the advisor ----
  virtual bool TryShowTutorialAdvisor(AdvisorPanelMode /*mode*/, const std::string& /*message*/,
                                      bool /*hideDismiss*/, bool /*showCancel*/) {
    return false;
  }
  virtual void HideAdvisor(AdvisorPanelMode /*mode*/) {}

  // ---- the setups panel group, as the tutorial leads into it ----
  // None while the group is not visible.
  virtual ::SetupsPanelGroupTabType CurrentSetupsPanelGroupTab() const { return ::SetupsPanelGroupTabType::None; }
  // The node name of the army setup panel's swordsmen item while the group
  // is active; empty otherwise.
  virtual std::string ArmySetupPanelSwordsmenItemName() const { return {}; }
  virtual bool TryShowSetupsPanelGroupPanel(::SetupsPanelGroupTabType /*tab*/) { return false; }

  // ---- the rewards a treasure pickup waits for ----
  // The daily-reward panel for the login reward of the day waiting on the
  // cell; false when it was not shown.
  virtual bool TryShowDailyRewardPanel(VorudizovEdade::GridCell& /*cell*/, int32_t /*day*/) { return false; }
  // The celebration of a daily reward of units of the resource (by its
  // name) waiting on the cell; false when it was not shown.
  virtual bool TryShowCelebrationDailyRewardPanel(const std::string& /*resource*/, int32_t /*units*/,
                                                  VorudizovEdade::GridCell& /*cell*/) {
    return false;
  }
};

}  // namespace ZarizadirEzoder
