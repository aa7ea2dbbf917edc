/*
 * Builds the realm screen's button bar, hands its clicks to the panel manager and decides anew on
 * each frame step which icons and highlights show. The constructor fixes the layout once from the
 * realm mode; the frame step then leaves an outpost bar as it was built and updates the home bar
 * from the client realm state. Highlights change through SetHighlight, and both the frame step and
 * ClearHighlight hold back while the tutorial runs. The setups and options clicks first ask
 * whether their panel can be made and otherwise end in NotBuiltYet, which logs the gap and shows a
 * notice.
 */
#include "ui/realm/RealmMenuPanel.h"

#include "engine/core/log.h"
#include "engine/ui/controls.h"
#include "engine/ui/sprite.h"
#include "realm/client/ClientRealmServices.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/IRealmInterfaceManager.h"
#include "realm/client/IRealmTutorialRunner.h"
#include "realm/model/GatedContent.h"
#include "shell/Client.h"
#include "shell/LanguageManager.h"
#include "tutorial/client/ClientContextualAdvisor.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/framework/VistraHelpers.h"
#include "ui/panels/GamePanelManager.h"

namespace ZarizadirEzoder {

namespace {

engine::SceneObject* ObjectOf(const engine::Component* component) {
  // Passes null through, so SetShown can be given a handle's get() for a widget the layout lacks
  // and then does nothing.
  return component ? component->scene_object() : nullptr;
}

void SetShown(const engine::Component* component, bool shown) {
  if (engine::SceneObject* object = ObjectOf(component)) VistraHelpers::SetActive(*object, shown);
}

}  // namespace

RealmMenuPanel::RealmMenuPanel(GamePanelManager& manager)
    : GamePanel(manager, GamePanelType::RealmMenuPanel), m_manager(manager) {
  // Read once for the whole layout: if the realm state is not there yet, Outpost() is false and
  // the bar is built as a home bar.
  const bool outpost = Outpost();
  m_battlesButton = InitialiseButton(
      "BattlesButton", [this](engine::SceneObject& b) { OnBattlesButtonClicked(b); }, {}, std::nullopt);
  m_backToRealmButton = InitialiseButton(
      "BackToRealmButton", [this](engine::SceneObject& b) { OnBackToRealmButtonClicked(b); }, {}, std::nullopt);
  SetShown(m_battlesButton.get(), !outpost);
  SetShown(m_backToRealmButton.get(), outpost);

  m_setupsButton = InitialiseButton(
      "SetupsButton", [this](engine::SceneObject& b) { OnSetupsButtonClicked(b); }, {}, std::nullopt);
  m_recordsButton = InitialiseButton(
      "RecordsButton", [this](engine::SceneObject& b) { OnRecordsButtonClicked(b); }, {}, std::nullopt);
  m_financesButton = InitialiseButton(
      "FinancesButton", [this](engine::SceneObject& b) { OnFinancesButtonClicked(b); }, {}, std::nullopt);
  m_battleXPx3Icon = GetSprite("BattleXPx3Icon");
  m_battleXPx2Icon = GetSprite("BattleXPx2Icon");
  // The options button is kept in a local, not a member, because it is moved here and not touched
  // again by the later updates.
  engine::ui::Button* options = InitialiseButton(
      "OptionsButton", [this](engine::SceneObject& b) { OnOptionsButtonClicked(b); }, {}, std::nullopt);
  engine::Transform* crossPromote = TransformHelpers::FindIncludingInactive(Transform(), "CrossPromoteButtonNode");

  if (outpost) {
    // An outpost has no setups, records or finances of its own, and no
    // battle bonus; the cross-promotion and, on a small screen, the options
    // button move up into the gap the records button leaves.
    const engine::Component* hidden[] = {m_setupsButton.get(), m_recordsButton.get(), m_financesButton.get(),
                                         m_battleXPx3Icon.get(), m_battleXPx2Icon.get()};
    for (const engine::Component* part : hidden)
      SetShown(part, false);
    if (engine::ui::Button* records = m_recordsButton.get()) {
      // The records button was hidden just above, but it still has its transform, so its place can
      // be read and given away.
      const engine::Vector3 at = records->transform()->local_position();
      if (crossPromote) {
        engine::Vector3 p = crossPromote->local_position();
        // Takes over the x alone, so the node stays at its own height: records at (120, -40) and
        // the node at (300, -35) put the node at (120, -35).
        crossPromote->set_local_position({at.x, p.y, p.z});
      }
      if (options && Client::IsSmallScreen()) {
        engine::Vector3 p = options->transform()->local_position();
        // Takes over the y alone, the opposite of the move above: options at (500, -90) with
        // records at (120, -40) ends at (500, -40).
        options->transform()->set_local_position({p.x, at.y, p.z});
      }
    }
  }

  if (engine::SceneObject* node = Obzet()) node->set_active(true);
}

bool RealmMenuPanel::Outpost() const {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  return state && state->RealmMode() == RealmModeType::Outpost;
}

// ---- highlights -----------------------------------------------------------------------------

void RealmMenuPanel::SetHighlight(engine::ui::Button* button, bool on) {
  IRealmInterfaceManager* ui = m_manager.InterfaceManager();
  if (!ui || !button) return;
  ui->HighlightWidget(*button->scene_object(), on, -1.0f, 0.0f, 1.0f);
}

// A missing realm state counts as no tutorial, so the highlight is still cleared then. Asking
// IsWidgetHighlighted first keeps a click on a plain button from sending a needless change.
void RealmMenuPanel::ClearHighlight(engine::ui::Button* button) {
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  if (!button || (state && state->TutorialActive())) return;
  IRealmInterfaceManager* ui = m_manager.InterfaceManager();
  if (ui && ui->IsWidgetHighlighted(*button->scene_object())) SetHighlight(button, false);
}

// ---- the frame step ---------------------------------------------------------------------------

void RealmMenuPanel::PanelFrameStepUpdate(float deltaTime) {
  // The base step comes before the early return, so it also runs in an outpost and while there is
  // no realm state.
  GamePanel::PanelFrameStepUpdate(deltaTime);
  const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState();
  // Leaving here for an outpost matters: the lines below would show the battles button and the
  // bonus icons again, which the constructor has hidden.
  if (!state || Outpost()) return;

  // Exactly one multiplier icon for a bonus of 2 or 3; none otherwise.
  const int32_t multiplier = state->BattleXPMultiplier;
  SetShown(m_battleXPx3Icon.get(), multiplier == 3);
  SetShown(m_battleXPx2Icon.get(), multiplier == 2);

  // Battles need missions or duels to choose from.
  const VorudizovEdade::GatedContent* gates = state->GatedContent();
  // One unlocked gate of the two is enough. Without gate data the button is hidden, not shown by
  // default.
  const bool battles =
      gates && (gates->IsUnlocked(GatedContentType::Missions) || gates->IsUnlocked(GatedContentType::Dueling));
  SetShown(m_battlesButton.get(), battles);

  // The icons and the battles button above are kept up to date during the tutorial too; just the
  // highlights below are left as they stand.
  if (state->TutorialActive()) return;

  // Set on every frame to the current answer, so the highlight goes out as soon as the group is
  // visible, even while the changed flag is still up.
  SetHighlight(m_setupsButton.get(), state->HaveSetupsGroupPanelsChanged() && !m_manager.IsSetupsPanelGroupVisible());

  if (state->HaveRecordsGroupPanelsChanged() && !m_manager.IsRecordsPanelGroupVisible()) {
    SetHighlight(m_recordsButton.get(), true);
  } else if (engine::ui::Button* records = m_recordsButton.get()) {
    // The advisor may be pointing at the records button: its highlight stays.
    const ClientContextualAdvisor* advisor = state->Services() ? state->Services()->ContextualAdvisor() : nullptr;
    if (advisor && !advisor->IsHighlighting(records->transform())) SetHighlight(records, false);
  }

  SetHighlight(m_battlesButton.get(), state->HaveBattlePanelsChanged() && !m_manager.IsBattlePanelVisible());
}

// ---- clicks -------------------------------------------------------------------------------------

std::string RealmMenuPanel::NotBuiltYetText(ClientNotice part) {
  // The language is read at each call, so a notice shown after a language change comes in the new
  // language.
  return std::string(ClientNotices::Text(part, static_cast<int>(Client::Instance().LanguageManager().GetLanguage())));
}

// The two names go to the log alone; what the player reads depends on the notice part.
void RealmMenuPanel::NotBuiltYet(const char* button, const char* panel, ClientNotice part) {
  engine::log::info("Realm menu: the {} button's {} is not part of this interface yet; a notice says so", button,
                    panel);
  // Only an OK: the notice closes and the realm goes on.
  m_manager.TryShowWarningPanel(NotBuiltYetText(part), [](engine::SceneObject&) {}, nullptr);
}

void RealmMenuPanel::OnBattlesButtonClicked(engine::SceneObject&) {
  ClearHighlight(m_battlesButton.get());
  m_manager.TryShowBattleTypePanel();
}

// No ClearHighlight here, unlike the other bar buttons that open realm panels: this file does not
// highlight the back-to-realm button.
void RealmMenuPanel::OnBackToRealmButtonClicked(engine::SceneObject&) {
  // The return-home question: its answers close it.
  m_manager.TryShowPanel(GamePanelType::ReturnToRealmPanel);
}

void RealmMenuPanel::OnSetupsButtonClicked(engine::SceneObject&) {
  ClearHighlight(m_setupsButton.get());
  // The running tutorial picks the tab it leads the player to.
  ::SetupsPanelGroupTabType tab = ::SetupsPanelGroupTabType::Army;
  // The army tab stays the choice when no tutorial runs, and also when one runs but the services
  // or its runner are missing.
  if (const ::ZarizadirEzoder::ClientRealmState* state = ClientRealmState(); state && state->TutorialActive())
    if (const IRealmTutorialRunner* runner = state->Services() ? state->Services()->TutorialRunner() : nullptr)
      tab = runner->SetupsPanelGroupStartPanel();
  // Either panel type will do: the notice appears only when neither the group nor the army setup
  // panel can be made.
  if (m_manager.CanMakePanel(GamePanelType::SetupsPanelGroupPanel) || m_manager.CanMakePanel(GamePanelType::ArmySetupPanel))
    m_manager.TryShowSetupsPanelGroupPanel(tab, nullptr);
  else
    NotBuiltYet("setups", "setups panel group", ClientNotice::ArmySetupsMissing);
}

void RealmMenuPanel::OnRecordsButtonClicked(engine::SceneObject&) {
  ClearHighlight(m_recordsButton.get());
  m_manager.TryShowRecordsPanelGroupPanel();
}

void RealmMenuPanel::OnFinancesButtonClicked(engine::SceneObject&) {
  // The frame step sets no highlight on this button, so this can only clear one that was put there
  // from elsewhere.
  ClearHighlight(m_financesButton.get());
  m_manager.TryShowFinancesPanelGroupPanel(FinancesPanelGroupTabType::Shop);
}

void RealmMenuPanel::OnOptionsButtonClicked(engine::SceneObject&) {
  if (m_manager.CanMakePanel(GamePanelType::GameMenuPanel))
    m_manager.ShowGameMenuPanel();
  else
    NotBuiltYet("options", "game menu", ClientNotice::GameMenuMissing);
}

void RealmMenuPanel::OnEscape() { NotBuiltYet("escape key", "game menu", ClientNotice::GameMenuMissing); }

}  // namespace ZarizadirEzoder
