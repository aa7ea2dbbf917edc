#pragma once
// The realm scene's panel manager. At most one panel is active on the
// normal interface layer ("Vistra") and one on the overlay layer
// ("Vistra2"); a show request either fills a slot (hiding what has to go),
// is refused while an undismissable panel is up, or, for a modal panel that
// cannot be made yet, waits in a queue that the frame step retries one entry
// per frame. The frame step also decides which of the six status panels may
// show and advances every panel's fade and per-frame work. Every panel of
// the realm is opened through TryShowPanel or an entry point built on it.
//
// The manager is the realm's side of its panels (IPanelRealm) and the realm
// scene's panel manager (IRealmPanelManager). Panel classes of the realm's
// other interface parts plug in through CreatePanel.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "engine/core/object.h"
#include "realm/client/IRealmPanelManager.h"
#include "shell/UIButtonClick.h"
#include "quests/shared/Gift.h"
#include "quests/shared/QuestReward.h"
#include "tuning/PowerType.h"
#include "tutorial/shared/AdvisorPanelMode.h"
#include "ui/panels/PanelInitialisers.h"
#include "ui/framework/GamePanelInitialiser.h"
#include "ui/framework/PanelManager.h"
#include "ui/framework/PanelRealm.h"

namespace ZarizadirEzoder {

class IRealmInterfaceManager;
class IFinancesPanelGroup;
class IRecordsPanelGroup;
class ISetupsPanelGroup;
class ConfirmDisbandUnitPanelInitialiser;
class ConfirmDestroyCraftingItemPanelInitialiser;

class GamePanelManager : public PanelManager,
                         public IPanelRealm,
                         public IRealmPanelManager,
                         public IButtonClickRealm {
 public:
  using Clicked = GamePanel::Clicked;
  static constexpr const char* NormalLayerName = "Vistra";
  static constexpr const char* OverlayLayerName = "Vistra2";

  // Any of the three may be none (a manager without a realm shows and hides
  // panels and answers "no realm" to its panels).
  GamePanelManager(IRealmInterfaceManager* uiManager, ::ZarizadirEzoder::ClientRealm* realm,
                   ::ZarizadirEzoder::ClientRealmState* state,
                   DynamicTextureManager* dynamicTextureManager = nullptr);
  ~GamePanelManager() override;

  // ---- showing and hiding
  // True when the panel of the type is now the active panel on its layer
  // (or, with an overlay over the requested normal panel, when the overlay
  // was hidden to uncover it). The initialiser is used during the call only,
  // except for a panel that keeps it (the large advisor); pass it shared.
  bool TryShowPanel(GamePanelType type, std::shared_ptr<GamePanelInitialiser> initialiser = nullptr);
  void HideCurrentPanel(bool toOpenAnother) override;
  void HidePanel(GamePanel& panel);
  void HidePanel(GamePanelType type);
  void HideAllPanels() override;
  void ShowPreviousPanel() override;

  // ---- the frame step and realm updates
  void FrameStepUpdate(float deltaTime);
  void PostRealmDeserialization(int32_t ackID, bool first);
  void TryShowUserInfoPanel();
  void ShowOutpostUserInfoPanel();
  // True when the selection may change: no modal panel is up, or the
  // current one could be dismissed (and was).
  bool OnAttemptedCellSelection();
  void HideSelectedCellOptionsPanel();

  // ---- queries
  GamePanel* ActivePanel() const;
  GamePanelType ActivePanelType() const override;
  GamePanelType ActiveNonOverlayPanelType() const;
  bool ActivePanelIsOverlay() const override { return m_activeOverlayPanel != nullptr; }
  bool HasActiveModalPanel() const override { return !m_modalUpdatables.empty(); }
  bool CanAutoDismissPanel() const;
  bool IsPanelVisible(GamePanelType type) const override;
  // Whether a panel of the type can be made: its class and its template
  // exist. A failed attempt is remembered and logged once, so the panels
  // asked for every frame are not looked for again.
  bool CanMakePanel(GamePanelType type);
  // Whether quest rewards or newly unlocked content wait for their
  // celebration, which then keeps the cell information and the options
  // panel hidden. A client without the celebration panel cannot present
  // them, so they hide nothing there.
  bool WaitingForCelebration();
  // The seasons panel group (whatever the season): refused when the current
  // panel cannot be dismissed; a seasons panel already up is hidden first.
  bool TryShowSeasonsPanelGroupPanel();
  bool TryShowSeasonChangePanel(SeasonType season) override;
  // The button lies below the node of a panel that is fading in or out.
  bool IsButtonPanelTransitioning(const engine::SceneObject& button) const override;
  // The object lies below the node of a cached panel.
  bool IsPanelButton(const engine::SceneObject& object) const override;
  bool AreOptionsPanelsVisible() const override;
  bool IsSetupsPanelGroupVisible() const;
  bool IsRecordsPanelGroupVisible() const;
  // The battle type, missions or quest battle panel is the active panel.
  bool IsBattlePanelVisible() const;
  bool ConstructionPopupActive() const;

  GamePanel* ActiveOptionsPanel() const { return m_activeOptionsPanel; }
  void SetActiveOptionsPanel(GamePanel* panel) { m_activeOptionsPanel = panel; }
  int32_t ExclusivePanel() const { return m_exclusivePanel; }
  void SetExclusivePanel(int32_t count) { m_exclusivePanel = count; }
  IRealmInterfaceManager* InterfaceManager() const { return m_uiManager; }
  // Whether a status panel is allowed and wanted this frame (the filters
  // and states of the frame step).
  bool NonModalPanelShowFilter(GamePanelType type) const;
  bool NonModalPanelShowState(GamePanelType type) const;
  // The modal requests waiting for their panel, oldest first.
  std::vector<GamePanelType> PendingModalPanels() const;

  // ---- entry points of the generic dialogs
  void TryShowSimpleConfirmationPanel(const std::string& title, const std::string& message,
                                      std::function<void()> onConfirmed, std::function<void()> onCancelled);
  bool TryShowWarningPanel(LocalizedStringID text, Clicked onAccept, Clicked onCancel,
                           LocalizedStringID message = LocalizedStringID::None);
  bool TryShowWarningPanel(const std::string& text, Clicked onAccept, Clicked onCancel,
                           LocalizedStringID message = LocalizedStringID::None);
  bool TryShowConfirmDisbandUnitPanel(std::shared_ptr<ConfirmDisbandUnitPanelInitialiser> initialiser);
  bool TryShowConfirmDestroyCraftItemPanel(std::shared_ptr<ConfirmDestroyCraftingItemPanelInitialiser> initialiser);

  // ---- entry points of the realm's other panels: each opens its panel type
  // with an initialiser made from its arguments. A type whose panel class is
  // not installed is refused (a modal one waits in the queue).
  bool TryShowMotdMessage(const std::string& text, ButtonHandler onAccept) override;
  bool TryShowConfirmLowerQualityPanel() override;
  bool TryShowConfirmResolutionPanel() override;
  bool TryShowOutpostCargoPanel();
  bool TryShowOutpostLeaderboardPanel(bool previousOutpost, bool fromOutpostsPanel);
  void TryShowJoinOutpostPanel();
  bool TryShowDailyRewardPanel(std::shared_ptr<GamePanelInitialiser> initialiser);
  bool TryShowDailyRewardPanel(VorudizovEdade::GridCell& cell, int32_t day) override;
  void TryShowFriendlyDuelRequest(int32_t friendId, int32_t timeoutSeconds) override;
  void TryShowFriendlyDuelConfirm(int32_t friendId, int32_t timeoutSeconds) override;
  bool TryShowCraftingMenuPanel(VorudizovEdade::GridCell* cell);
  bool TryShowCraftingItemMenuPanel(VorudizovEdade::GridCell* cell, bool craftStart, CraftingItemType itemType,
                                    int32_t itemIndex, const MilitaryConfigUnit* unit,
                                    VorudizovEdade::GridCell* unitCell);
  bool TryShowCraftingItemMenuPanel(VorudizovEdade::GridCell& cell, bool craftStart, CraftingItemType itemType,
                                    int32_t itemIndex, VorudizovEdade::GridCell* unitCell) override;
  void TryShowCraftingResultPanel(VorudizovEdade::GridCell& cell) override;
  void TryShowEquipmentCraftingResultPanel(VorudizovEdade::GridCell& cell) override;
  void TryShowSellCraftingItemPanel(VorudizovEdade::GridCell& cell);
  void TryShowCraftingFailedPanel(VorudizovEdade::GridCell& cell) override;
  bool TryShowKingsPathPanel(int32_t stage);
  void TryShowCourtAdvisorsPanel();
  bool TryShowMastersAssignmentPanel(VorudizovEdade::GridCell* cell);
  void TryShowQuestDetailsPanel(std::shared_ptr<VorudizovEdade::ActiveQuestObjectivesSet> set);
  bool TryShowNameSetupPanel();
  bool TryShowPostBattlePanel(const ::CompletedBattleInfo* battle);
  bool TryShowUnitSelectionPanel(VorudizovEdade::GridCell& cell) override;
  bool TryShowEnemyTowerPanel(VorudizovEdade::GridCell* towerCell, int32_t towerIndex);
  bool TryShowEnemyInvaderPanel(VorudizovEdade::GridCell* invaderCell);
  bool TryShowUnitCustomizationPanel(const MilitaryConfigUnit* unit, bool returnToArmySetup);
  bool TryShowUpgradeBuildingPanel(VorudizovEdade::GridCell* cell);
  bool TryShowDecadeEndPanel();
  void ShowMissionsBattlePanel(bool returnToBattleGrounds);
  void ShowQuestBattlePanel(bool returnToBattleGrounds);
  void TryShowDuelBattlePanel(bool returnToBattleGrounds);
  bool TryShowBattleTypePanel();
  bool TryShowRegistrationPanel();
  bool TryShowMastersCompletePanel(MasterType masterType);
  bool TryShowCelebrationPanel(GatedContentType unlockedContent);
  bool TryShowCelebrationPanel(CelebrationType type);
  // On the web build there is no store to rate in: true, nothing shown.
  bool TryShowRateUsPanel(bool fromGameOptions);
  // Refused while a modal panel is up.
  bool TryShowRaidersInvadersPanel(const ::RaiderInvaderEvent* event);
  bool TryShowTransactionCelebrationPanel(const ShopTransactionResult& result);
  // The reward name picks the celebration: "Gold", "Honour", "SkilledWorker",
  // "Silver"; any other name celebrates gold.
  bool TryShowCelebrationDailyRewardPanel(const std::string& reward, int32_t amount,
                                          VorudizovEdade::GridCell& cell) override;
  static CelebrationType DailyRewardCelebration(const std::string& reward);
  // Refused while a modal panel is up, unless the shop's voucher tab shows.
  bool TryShowGiftCelebrationPanel(const ::Gift& gift);
  static CelebrationType GiftCelebration(const ::Gift& gift);
  void OnMatchmakingEnded(bool opponentFound, bool failed, const std::string& opponentName,
                          const PortraitConfig* portrait, const MilitaryConfig* army) override;

  // ---- the panel groups
  bool TryShowSetupsPanelGroupPanel(::SetupsPanelGroupTabType tab, VorudizovEdade::GridCell* cell);
  bool TryShowSetupsPanelGroupPanel(::SetupsPanelGroupTabType tab) override {
    return TryShowSetupsPanelGroupPanel(tab, nullptr);
  }
  void ShowMastersSetupPanel();
  // The army setup panel on its own, set up afresh (the setups group's army tab).
  bool TryShowArmySetupPanel();
  bool TryShowRecordsPanelGroupPanel();
  bool TryShowFinancesPanelGroupPanel(FinancesPanelGroupTabType tab);
  void ShowSetupsPanelGroupTabs(bool show);
  void ShowRecordsPanelGroupTabs(bool show);
  void RecreatePortrait();
  ::SetupsPanelGroupTabType CurrentSetupsPanelGroupTab() const override;
  RecordsPanelGroupTabType CurrentRecordsPanelGroupTab() const;
  bool IsRecordsGroupShowingFriends() const override {
    return CurrentRecordsPanelGroupTab() == RecordsPanelGroupTabType::Friends;
  }
  FinancesPanelGroupTabType CurrentFinancePanelGroupTab() const;
  bool IsFinancePanelGroupVisible() const;
  std::string ArmySetupPanelSwordsmenItemName() const override;
  bool IsSeasonPanelVisible() const { return ActivePanelType() == GamePanelType::SeasonInfoPanel; }
  static std::string GetPowerName(PowerType power);
  static std::string GetPowerDescriptionText(PowerType power);

  // ---- the advisor panels
  AdvisorPanelMode CurrentAdvisorPanelMode() const { return m_advisorPanelMode; }
  GamePanel* AdvisorSmallPanel();
  GamePanel* AdvisorVerySmallPanel();
  GamePanel* TutorialAdvisorPanelToUse();
  bool TryShowTutorialAdvisor(AdvisorPanelMode mode, const std::string& message, bool hideDismiss,
                              bool showCancel) override;
  // The quest mode celebrates the quest (named by the message) with its rewards.
  bool TryShowTutorialAdvisor(AdvisorPanelMode mode, const std::string& message, bool hideDismiss,
                              bool showCancel, std::vector<QuestReward> questRewards);
  void HideAdvisor(AdvisorPanelMode mode) override;
  bool TryShowQuestAdvisor(const std::string& questKey, const std::vector<QuestReward>& rewards) override {
    return TryShowTutorialAdvisor(AdvisorPanelMode::Quest, questKey, false, false, rewards);
  }
  void UpdateAdvisorPanel();
  void OnAdvicePanelDismissed(GamePanel& panel);
  // The same without a panel of its own (the tutorial dismissing the advice).
  void OnAdvicePanelDismissed(GamePanel* panel);
  void OnAdvisorSmallFocus();

  // ---- IRealmPanelManager
  void ShowDisconnectPanel() override;
  void ShowWarningPanel(LocalizedStringID text) override;
  // The construction popup, the church's panels, the market exchange and the
  // status bar are panels of the realm interface (RealmGamePanelManager); a
  // manager without them shows none of them.
  void ShowConstructionPopup(bool show) override;
  bool TryShowChurchPanel(VorudizovEdade::GridCell& church) override;
  bool TryShowMarketExchangePanel(VorudizovEdade::GridCell* cell) override;
  bool TryShowChurchPledgePanel(VorudizovEdade::GridCell* church) override;
  void SetTopPanelResource(ResourceType type, int32_t amount) override;
  // Not built yet: the friends panel that shows a friend request's answer,
  // the quests information panel, the user information panel that shows
  // the avatar, and the crafting item panel.
  void OnAddFriendStatusChanged(const std::string& playerName, const std::string& status) override;
  void ShowBattleQuestsPage() override;
  void UpdateUserAvatar(const PortraitConfig& portrait) override;
  bool IsCraftingItemPanelStartingCraft() const override;

  // ---- PanelManager
  std::unique_ptr<GamePanel> CreatePanel(GamePanelType type) override;
  void ShowGameOptionsPanel() override;
  void ShowTermsOfServicePanel(const std::vector<TermsOfServiceSelectionType>& documents) override;
  void ShowGameMenuPanel() override;
  void ShowCreditsPanel() override;
  IPanelRealm* PanelRealm() override { return this; }

  // ---- IPanelRealm
  ::ZarizadirEzoder::ClientRealmState* ClientRealmState() const override { return m_clientRealmState; }
  ::ZarizadirEzoder::UIManager* UIManager() const override { return nullptr; }
  ::ZarizadirEzoder::ClientRealm* ClientRealm() const override { return m_clientRealm; }
  VorudizovEdade::RealmState* RealmModel() const override;
  void OnPanelStartShowing(GamePanel& panel) override;
  void OnPanelFinishedShowing(GamePanel& panel) override;
  void OnPanelStartHiding(GamePanel& panel) override;
  void OnPanelFinishedHiding(GamePanel& panel) override;
  void ShowMessage(const std::string& message, bool showInTutorial, float extraTime,
                   bool truncateNumbers) override;
  bool TryShowShopShortcutsPanel(engine::SceneObject* button,
                                 const VorudizovEdade::ConstructionCost& shortage) override;
  void HighlightWidget(engine::SceneObject& widget, bool highlight, float lifetime, float startTime,
                       float cycleTime) override;
  bool TutorialAllowsButton(engine::SceneObject& button) const override;

  // ---- IButtonClickRealm (installed while the manager lives)
  bool HasBlockingPendingOrder() const override;
  bool TutorialActive() const override;
  bool IsButtonDisabled(const engine::SceneObject& button) const override;
  void OnPress(bool down) override;
  void OnEscapeHandled() override;

 private:
  // A panel may keep a pointer to the initialiser that set it up (the large
  // advisor tells it when it closes); the manager keeps each panel's last one.
  void KeepInitialiser(GamePanel& panel, std::shared_ptr<GamePanelInitialiser> initialiser);
  // The group panels as made (null when never made or not a group).
  ISetupsPanelGroup* CachedSetupsGroup() const;
  IRecordsPanelGroup* CachedRecordsGroup() const;
  IFinancesPanelGroup* CachedFinancesGroup() const;
  bool SmallScreen() const;
  void SetModalPanelsOffset(float y);
  void MoveRenderTexture(const char* layerName);
  void UpdateActivePanels(float deltaTime);
  void ApplyStatusPanels();
  // Remembers that the type's panel cannot be made in this scene and says so
  // once; a panel of a group is left to be asked again, as its node may come
  // with its group.
  void NoteUnmakeable(GamePanelType type);
  void UpdateOptionsPanel();
  // Shows or hides a panel without fade unless it already is (or goes) so.
  static void ShowWithoutFade(GamePanel* panel);
  static void HideWithoutFade(GamePanel* panel);
  static bool IsUp(const GamePanel* panel);

  GamePanel* m_activeOptionsPanel = nullptr;
  int32_t m_exclusivePanel = 0;
  IRealmInterfaceManager* m_uiManager;
  ::ZarizadirEzoder::ClientRealm* m_clientRealm;
  ::ZarizadirEzoder::ClientRealmState* m_clientRealmState;
  GamePanel* m_activeNormalPanel = nullptr;
  GamePanel* m_activeOverlayPanel = nullptr;
  bool m_breakModalUpdates = false;
  AdvisorPanelMode m_advisorPanelMode = AdvisorPanelMode::None;
  // Kept in the order the panels started showing, so the frame step
  // advances them in a fixed order.
  std::vector<GamePanel*> m_modalUpdatables;
  std::vector<GamePanel*> m_transitioningPanels;
  tsl::ordered_map<GamePanelType, std::shared_ptr<GamePanelInitialiser>> m_pendingModalPanels;
  engine::Handle<engine::SceneObject> m_goRender2Texture;
  tsl::ordered_map<GamePanelType, bool> m_nonModalPanelShowFilters;
  tsl::ordered_map<GamePanelType, bool> m_nonModalPanelShowStates;
  std::set<GamePanelType> m_unmakeablePanels;
  std::map<const GamePanel*, std::shared_ptr<GamePanelInitialiser>> m_keptInitialisers;
};

}  // namespace ZarizadirEzoder
