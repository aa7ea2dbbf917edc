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
#include "tutorial/shared/AdvisorPanelMode.h"
#include "ui/framework/GamePanelInitialiser.h"
#include "ui/framework/PanelManager.h"
#include "ui/framework/PanelRealm.h"

namespace ZarizadirEzoder {

class IRealmInterfaceManager;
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

  // ---- the advisor panels
  AdvisorPanelMode CurrentAdvisorPanelMode() const { return m_advisorPanelMode; }
  GamePanel* AdvisorSmallPanel();
  GamePanel* AdvisorVerySmallPanel();
  GamePanel* TutorialAdvisorPanelToUse();
  bool TryShowTutorialAdvisor(AdvisorPanelMode mode, const std::string& message, bool hideDismiss,
                              bool showCancel) override;
  void HideAdvisor(AdvisorPanelMode mode) override;
  void UpdateAdvisorPanel();
  void OnAdvicePanelDismissed(GamePanel& panel);
  // The same without a panel of its own (the tutorial dismissing the advice).
  void OnAdvicePanelDismissed(GamePanel* panel);
  void OnAdvisorSmallFocus();

  // ---- IRealmPanelManager
  void ShowDisconnectPanel() override;
  void ShowWarningPanel(LocalizedStringID text) override;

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
  bool SmallScreen() const;
  void SetModalPanelsOffset(float y);
  void MoveRenderTexture(const char* layerName);
  void UpdateActivePanels(float deltaTime);
  void ApplyStatusPanels();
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
  std::map<const GamePanel*, std::shared_ptr<GamePanelInitialiser>> m_keptInitialisers;
};

}  // namespace ZarizadirEzoder
