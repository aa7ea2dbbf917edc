#pragma once
// The runner of the realm tutorial: it takes the command at the position the
// server sent (ClientRealmTutorial), carries it out when it is one of the
// client's kinds, waits for whatever the command asks of the player, then
// tells the server to move on ("TutorialAdvance"). The server's kinds of
// command send nothing: the server carries them out and sends the next
// position. While it runs it decides which buttons and cells the player may
// use and keeps the cells it waits for marked. One per realm scene, made
// with the scene's parts; it reaches the camera, the interface and the
// panels only through the realm state.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "realm/client/IRealmTutorialRunner.h"
#include "tutorial/client/ClientRealmTutorial.h"

namespace ZarizadirEzoder {

class AnimatedIcon2D;
class ClientRealmState;

class RealmTutorialRunner final : public IRealmTutorialRunner {
 public:
  explicit RealmTutorialRunner(ClientRealmState& state);
  ~RealmTutorialRunner() override;

  // ---- driven by the realm state ----
  void FrameStepUpdate(float deltaGameTime) override;
  void OnButtonClicked(engine::SceneObject* button) override;
  void OnAdvicePanelDismissed() override;
  void OnCelebrationPanelDismissed() override;
  bool IsWaitingForIcon() const override { return m_iconWait; }
  void OnWaitingIconClicked(VorudizovEdade::GridCell& cell, const std::string& iconType) override;
  // No wait depends on the registration panel.
  void ClearWaitForAccountPanel() override {}
  void ClearWaitForAvatarSetup() override { m_waitingAvatarSetup = false; }
  bool IsButtonEnabled(engine::SceneObject& button) const override;
  void OnFingerDownOnCell(VorudizovEdade::GridCell& cell) override;
  bool IsSelectionAllowed(const VorudizovEdade::GridCell& cell) const override;
  void OnItemSelected(const SelectionItem& item) override;
  void OnPickupCollected(VorudizovEdade::GridCell& cell) override;
  bool IsWaitingFingerHeld() const override { return m_waitHeldCell != nullptr; }
  engine::Vector3 FirstCameraPosition() const override;
  void OnCellHeldCompleted(VorudizovEdade::GridCell& cell) override;
  VorudizovEdade::GridCell* FocusCell() const override;
  bool IsWaitingForWorldSelection() const override;
  bool IsWaitingForUISelection() const override;
  ::SetupsPanelGroupTabType SetupsPanelGroupStartPanel() const override { return m_setupsPanelGroupPanelTab; }

  // ---- queries ----
  // Any wait is open.
  bool IsWaiting() const;
  float NextCommandDelay() const { return m_nextCommandDelay; }
  bool ShowsHighlightedCell() const { return m_showHighlightedCell; }
  VorudizovEdade::GridCell* HighlightedIconsCell() const { return m_highlightedIconsCell; }
  const std::string& HighlightedButtonName() const { return m_highlightedButtonName; }
  // The cells marked now, each with its marker (none without displays).
  const std::map<VorudizovEdade::GridCell*, std::shared_ptr<AnimatedIcon2D>>& Highlights() const {
    return m_highlights;
  }

 private:
  enum class ButtonWait { None, HighlightedButton, AdvisorProxy };

  ClientRealmTutorial* Tutorial() const;
  VorudizovEdade::GridCell* Cell(int32_t x, int32_t y) const;
  engine::Vector3 WorldPosition(const VorudizovEdade::GridCell& cell) const;
  float Now() const;
  // A position in a later section ends every player wait.
  void FollowTutorial();
  void ResetAll();
  void DropPlayerWaits();

  // Runs the command; false (doing nothing) for the server's kinds.
  bool TryProcessPendingCommand(const VorudizovEdade::TutorialCommand& command);
  void WaitAdvisorDismissed(bool forRegistration, const std::string& proxyButtonName);
  void ShowBattleResults();
  void TryHighlightButton(const std::string& buttonName, const std::string& advisorText);
  void ShowAdvisorStory(const std::string& textID, bool hideDismiss);
  void ShowAdvisorInstruction(const std::string& messageID);
  // The text of a name ("<"-prefixed texts as they are); stopNarration stops
  // the advisor's voice when the text was looked up.
  std::string AdvisorText(const std::string& textID, bool stopNarration) const;
  void StartCameraPan(int32_t x, int32_t y, float zoom, float time);
  void OnCameraPanComplete();
  void OnWaitHighlightedButtonSelected(engine::SceneObject* button);
  void OnAdvisorProxyButtonSelected();
  void CloseSelectionWait();
  void CloseHoldWait();

  void UpdateHighlights();
  void TryHighlightTargetCell(VorudizovEdade::GridCell& cell, bool holdRequired);
  void TryRemoveTargetCellHighlight(VorudizovEdade::GridCell& cell);
  void RemoveAllTargetCellHighlights();

  ClientRealmState& m_state;
  // The position object followed, and its later-section count then.
  const ClientRealmTutorial* m_followed = nullptr;
  uint32_t m_laterSectionsSeen = 0;

  ::SetupsPanelGroupTabType m_setupsPanelGroupPanelTab = ::SetupsPanelGroupTabType::Army;
  VorudizovEdade::GridCell* m_previousHighlightedCell = nullptr;
  VorudizovEdade::GridCell* m_highlightedIconsCell = nullptr;
  std::string m_highlightedIconsType;
  std::string m_highlightedButtonName;
  ButtonWait m_buttonWait = ButtonWait::None;
  bool m_iconWait = false;
  bool m_pickupWait = false;
  float m_nextCommandDelay = 0.0f;
  bool m_showHighlightedCell = false;
  bool m_advicePanelStoryShown = false;
  int32_t m_fingerDownCount = 0;
  bool m_waitCameraPan = false;
  bool m_waitAdvicePanelStory = false;
  bool m_waitingBattleResults = false;
  bool m_waitingAvatarSetup = false;
  VorudizovEdade::GridCell* m_waitSelectedCell = nullptr;
  VorudizovEdade::GridCell* m_waitHeldCell = nullptr;
  VorudizovEdade::GridCell* m_waitHighlightedPickupCell = nullptr;
  std::map<VorudizovEdade::GridCell*, std::shared_ptr<AnimatedIcon2D>> m_highlights;
  // Pan-complete callbacks hold it weakly, so a pan that ends after the
  // runner is gone calls nothing.
  std::shared_ptr<RealmTutorialRunner*> m_self;
};

}  // namespace ZarizadirEzoder
