/*
 * Fills the advisor panels with text and passes their button clicks on to the panel manager. The
 * large panel remembers the initialiser that set it up and notifies it when hidden, which in turn
 * runs the dismissed handler. The two strips write their text straight into a label found at
 * construction; one also keeps its focus button in step with the tutorial, the other shifts its
 * position on small screens.
 */
#include "ui/panels/AdvisorPanels.h"

#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "realm/client/ClientRealmState.h"
#include "shell/Client.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/framework/VistraHelpers.h"
#include "ui/panels/GamePanelManager.h"

namespace ZarizadirEzoder {

// ---- large advisor -----------------------------------------------------------------------

AdvisorPanel::AdvisorPanel(GamePanelManager& manager)
    : GamePanel(manager, GamePanelType::AdvisorPanel), m_manager(manager) {
  m_dismissButton = InitialiseButton(
      "Confirm", [this](engine::SceneObject& b) { OnConfirmClicked(b); }, {}, std::optional<std::string>());
}

void AdvisorPanel::Hide(bool fade) {
  // Read before the base class hides the panel, since that changes the state. A second Hide on a
  // panel already hiding or hidden therefore does not notify again.
  const bool wasUp = State() != StateType::Hidden && State() != StateType::Hiding;
  GamePanel::Hide(fade);
  if (wasUp && m_initialiser) m_initialiser->OnClosed();
}

void AdvisorPanel::Setup(const std::string& text, bool hideDismiss, bool, GamePanelInitialiser* initialiser) {
  // Hide notifies whichever initialiser was stored last, so a Setup on a panel that is already up
  // redirects the notification to the new one.
  m_initialiser = initialiser;
  // The advisor's texts come from the tables.
  InitialiseLocalisedLabel("Label", text);
  if (engine::ui::Button* dismiss = m_dismissButton.get())
    VistraHelpers::SetActive(*dismiss->scene_object(), !hideDismiss);
}

void AdvisorPanel::OnConfirmClicked(engine::SceneObject&) { m_manager.OnAdvicePanelDismissed(*this); }

bool AdvisorPanelInitialiser::Initialise(GamePanel& panel) {
  // A panel without the advisor interface is left as it is but still shown.
  if (auto* advisor = dynamic_cast<IAdvisorPanel*>(&panel))
    advisor->Setup(m_textOrQuestNameLabel, m_hideDismiss, false, this);
  return DoShow;
}

void AdvisorPanelInitialiser::OnClosed() {
  // The handler may open the next page, whose initialiser replaces this one.
  OnDismissedDelegate dismissed = m_dismissedDelegate;
  // Only the local copy is used from here on, so the call does not depend on this object's member
  // staying alive.
  if (dismissed) dismissed();
}

// ---- small advisor --------------------------------------------------------------------------

AdvisorSmallPanel::AdvisorSmallPanel(GamePanelManager& manager)
    : GamePanel(manager, GamePanelType::AdvisorSmallPanel), m_manager(manager) {
  m_label = GetLabel("Label");
  m_focusButton = InitialiseButton(
      "AdvisorPanelFocus", [this](engine::SceneObject& b) { OnAdvicePanelFocus(b); }, {}, std::optional<std::string>());
}

std::string AdvisorSmallPanel::Text() const {
  const engine::ui::Label* label = m_label.get();
  return label ? label->text : std::string();
}

void AdvisorSmallPanel::Setup(const std::string& text, bool, bool, GamePanelInitialiser*) {
  if (engine::ui::Label* label = m_label.get()) label->set_localised_text(text);
  // The button starts out shown; UpdateFocus narrows that down while the tutorial is active.
  if (engine::ui::Button* focus = m_focusButton.get()) VistraHelpers::SetActive(*focus->scene_object(), true);
}

void AdvisorSmallPanel::OnAdvicePanelFocus(engine::SceneObject&) { m_manager.OnAdvisorSmallFocus(); }

void AdvisorSmallPanel::UpdateFocus() {
  const ::ZarizadirEzoder::ClientRealmState* state = m_manager.ClientRealmState();
  // Outside the tutorial the button keeps the state that Setup gave it.
  if (!state || !state->TutorialActive()) return;
  engine::ui::Button* focus = m_focusButton.get();
  if (!focus) return;
  const bool show = state->TutorialWaitsForWorldSelection() && state->TutorialFocusCell() != nullptr;
  VistraHelpers::SetActive(*focus->scene_object(), show);
}

// ---- very small advisor --------------------------------------------------------------------------

AdvisorVerySmallPanel::AdvisorVerySmallPanel(GamePanelManager& manager)
    : GamePanel(manager, GamePanelType::AdvisorVerySmallPanel), m_manager(manager) {
  m_label = GetLabel("Label");
}

void AdvisorVerySmallPanel::Setup(const std::string& text, bool, bool, GamePanelInitialiser*) {
  if (engine::ui::Label* label = m_label.get()) label->set_localised_text(text);
  if (!Client::IsSmallScreen()) return;
  engine::Transform* node = TransformHelpers::FindIncludingInactive(Transform(), "AdvisorVerySmallPanel");
  if (!node) return;
  const ClientDisplaySetup* display = Client::DisplaySettings();
  const SmallScreenSettings defaults;
  // Without display settings the offsets come from a default-constructed SmallScreenSettings.
  const auto offset = display ? display->SmallScreenSettings.VerySmallAdvisorOffset : defaults.VerySmallAdvisorOffset;
  // The position is set, not added to, so repeated Setups do not drift. The x offset applies only
  // while the setups group is visible: an offset of (40, 10) gives (40, 10) then and (0, 10)
  // otherwise. Visibility is sampled here, at Setup.
  node->set_local_position({m_manager.IsSetupsPanelGroupVisible() ? offset.x : 0.0f, offset.y, 0.0f});
}

}  // namespace ZarizadirEzoder
