// The manager's advisor modes: which advisor panel shows a tutorial
// instruction, a story page or a registration prompt, the switch between the
// two strips, and the dismissal of the large advisor.
#include "realm/client/ClientRealmState.h"
#include "realm/client/IRealmInterfaceManager.h"
#include "shell/Client.h"
#include "tutorial/client/ClientRealmTutorial.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/panels/AdvisorPanels.h"
#include "ui/panels/GamePanelManager.h"

namespace ZarizadirEzoder {

namespace {

using T = GamePanelType;

// Asks for one of the two strips and adjusts its size once: the scale is set only when GetPanel
// reports through made that this call created the panel, and only on a small screen. The node to
// scale is looked up by the enum value's own name, so renaming the value or the node silently
// skips the scaling. The result may be null.
GamePanel* StripPanel(GamePanelManager& manager, T type) {
  bool made = false;
  GamePanel* panel = manager.GetPanel(type, made);
  if (panel && made && Client::IsSmallScreen()) {
    const std::string nodeName(engine::EnumNames<GamePanelType>::name(type));
    if (engine::Transform* node = TransformHelpers::FindIncludingInactive(panel->Transform(), nodeName)) {
      const ClientDisplaySetup* display = Client::DisplaySettings();
      // Without display settings the scale comes from a default-constructed SmallScreenSettings.
      const float scale = display ? display->SmallScreenSettings.AdditionalAdvisorScale
                                  : SmallScreenSettings().AdditionalAdvisorScale;
      node->set_local_scale({scale, scale, scale});
    }
  }
  return panel;
}

// Accepts null, so callers can pass a getter's result unchecked. A panel still on its way up
// counts as shown and is hidden too.
void HideNow(GamePanel* panel) {
  if (panel && (panel->IsBeingShown() || panel->IsVisible())) panel->Hide(false);
}

}  // namespace

GamePanel* GamePanelManager::AdvisorSmallPanel() { return StripPanel(*this, T::AdvisorSmallPanel); }

GamePanel* GamePanelManager::AdvisorVerySmallPanel() { return StripPanel(*this, T::AdvisorVerySmallPanel); }

// The very small strip is chosen while the setups group is visible or one of three panels is
// active; otherwise the small one. The choice can change from frame to frame, so
// UpdateAdvisorPanel asks again.
GamePanel* GamePanelManager::TutorialAdvisorPanelToUse() {
  const GamePanel* group = GetPanel(T::SetupsPanelGroupPanel);
  const T active = ActivePanelType();
  if ((group && group->IsVisible()) || active == T::UnitCustomizationPanel || active == T::ChurchPanel ||
      active == T::UnitSelectionPanel)
    return AdvisorVerySmallPanel();
  return AdvisorSmallPanel();
}

bool GamePanelManager::TryShowTutorialAdvisor(AdvisorPanelMode mode, const std::string& message, bool hideDismiss,
                                              bool showCancel) {
  return TryShowTutorialAdvisor(mode, message, hideDismiss, showCancel, {});
}

bool GamePanelManager::TryShowTutorialAdvisor(AdvisorPanelMode mode, const std::string& message, bool hideDismiss,
                                              bool /*showCancel*/, std::vector<QuestReward> questRewards) {
  // Stored before anything is shown and kept even when the request is refused; HideAdvisor sets it
  // back to None.
  m_advisorPanelMode = mode;
  switch (mode) {
    case AdvisorPanelMode::Quest: {
      const bool shown = TryShowPanel(
          T::CelebrationPanel, std::make_shared<CelebrationPanelInitialiser>(message, std::move(questRewards)));
      TryShowUserInfoPanel();
      return shown;
    }
    case AdvisorPanelMode::Instruction: {
      // Both strips go down first, because the strip chosen now may differ from the one that is
      // up. An empty message therefore just clears the instruction.
      HideNow(AdvisorSmallPanel());
      HideNow(AdvisorVerySmallPanel());
      GamePanel* strip = TutorialAdvisorPanelToUse();
      if (message.empty() || !strip) return false;
      if (auto* advisor = dynamic_cast<IAdvisorPanel*>(strip)) advisor->Setup(message, false, false, nullptr);
      strip->Show(false);
      HideNow(FindCachedPanel(T::TopPanel));
      // False even with the strip up: it was shown directly, not through TryShowPanel, so the
      // result does not tell whether the instruction appeared.
      return false;
    }
    case AdvisorPanelMode::Story:
    case AdvisorPanelMode::Registration: {
      HideNow(AdvisorSmallPanel());
      HideNow(AdvisorVerySmallPanel());
      if (TryShowPanel(T::AdvisorPanel, std::make_shared<AdvisorPanelInitialiser>(message, hideDismiss))) {
        // An instruction hides the top panel, so it is brought back here unless it is already up
        // or coming up.
        if (GamePanel* top = GetPanel(T::TopPanel); top && !top->IsBeingShown() && !top->IsVisible())
          top->Show(false);
        TryShowUserInfoPanel();
        return true;
      }
      break;
    }
    default:
      break;
  }
  TryShowUserInfoPanel();
  return false;
}

// The argument, not the stored mode, picks what is hidden. The stored mode becomes None in every
// case, which stops the work of UpdateAdvisorPanel.
void GamePanelManager::HideAdvisor(AdvisorPanelMode mode) {
  switch (mode) {
    case AdvisorPanelMode::Instruction:
      HideNow(AdvisorSmallPanel());
      HideNow(AdvisorVerySmallPanel());
      break;
    case AdvisorPanelMode::Story:
    case AdvisorPanelMode::Quest:
    case AdvisorPanelMode::Registration:
      // Hidden directly: the panel keeps its slot until the next request
      // that hides the current panel.
      if (GamePanel* advisor = FindCachedPanel(T::AdvisorPanel)) advisor->Hide(false);
      break;
    default:
      break;
  }
  m_advisorPanelMode = AdvisorPanelMode::None;
}

void GamePanelManager::UpdateAdvisorPanel() {
  if (m_advisorPanelMode != AdvisorPanelMode::Instruction) return;
  GamePanel* small = AdvisorSmallPanel();
  GamePanel* verySmall = AdvisorVerySmallPanel();
  // Swaps one way only, from small to very small. For example, when ChurchPanel becomes active
  // under a visible small strip, that strip is hidden and its text moves to the very small one.
  // The null checks matter: two null strips would otherwise compare equal.
  if (small && verySmall && small->IsVisible() && TutorialAdvisorPanelToUse() == verySmall) {
    small->Hide(false);
    const std::string text = static_cast<::ZarizadirEzoder::AdvisorSmallPanel*>(small)->Text();
    if (auto* advisor = dynamic_cast<IAdvisorPanel*>(verySmall)) advisor->Setup(text, false, false, nullptr);
    verySmall->Show(false);
  }
  // The class name is qualified because the method of the same name hides it inside this class.
  if (small && small->Transform() && small->Transform()->scene_object()->active_in_tree())
    static_cast<::ZarizadirEzoder::AdvisorSmallPanel*>(small)->UpdateFocus();
}

void GamePanelManager::OnAdvicePanelDismissed(GamePanel& panel) { OnAdvicePanelDismissed(&panel); }

void GamePanelManager::OnAdvicePanelDismissed(GamePanel* panel) {
  const ClientRealmTutorial* tutorial = m_clientRealmState ? m_clientRealmState->RealmTutorial() : nullptr;
  const bool flowing = TutorialActive() && tutorial && tutorial->NextAdvisorPanelIsFlowing();
  // When the tutorial's next advice flows on from this one, the panels stay up for it. A null
  // panel means there is only the strips to hide.
  if (!flowing) {
    HideNow(AdvisorSmallPanel());
    HideNow(AdvisorVerySmallPanel());
    if (panel) HidePanel(*panel);
  }
  // Told last and in both cases, so a panel opened in response is not taken down by the hiding
  // above.
  if (m_clientRealmState) m_clientRealmState->OnAdvicePanelDismissed();
}

void GamePanelManager::OnAdvisorSmallFocus() {
  if (m_uiManager) m_uiManager->OnAdvicePanelFocus();
}

}  // namespace ZarizadirEzoder
