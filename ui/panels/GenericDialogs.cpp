/*
 * Carries a request for a warning or a confirmation from its initialiser to the panel and the
 * player's answer back to the caller. Initialise checks that it was given the right class of panel
 * and passes the texts and handlers to Setup, which also decides which buttons show. The warning
 * copies the handlers into itself, while the confirmation keeps a pointer to its initialiser and
 * reads them at the click, so that initialiser must live as long as the panel can be clicked.
 */
#include "ui/panels/GenericDialogs.h"

#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "ui/framework/Localize.h"
#include "ui/framework/PanelManager.h"
#include "ui/framework/VistraHelpers.h"

namespace ZarizadirEzoder {

namespace {

void ShowButton(engine::ui::Button* button, bool show) {
  if (button) VistraHelpers::SetActive(*button->scene_object(), show);
}

// A missing button counts as standing at 0, the same place a lone button is given.
float ButtonX(const engine::ui::Button* button) {
  return button ? button->transform()->local_position().x : 0.0f;
}

// Only x changes; y and z are read back and kept, so the button stays on its row.
void PlaceButton(engine::ui::Button* button, float x) {
  if (!button) return;
  engine::Vector3 p = button->transform()->local_position();
  p.x = x;
  button->transform()->set_local_position(p);
}

}  // namespace

// ---- warning ----------------------------------------------------------------------------

WarningPanel::WarningPanel(::ZarizadirEzoder::PanelManager& manager) : GamePanel(manager, GamePanelType::WarningPanel) {
  SetTitle(LocalizedStringID::Warning_Title);
  m_textLabel = GetLabel("Info");
  m_acceptButton = InitialiseButton(
      "Accept", [this](engine::SceneObject& b) { OnAcceptClicked(b); }, {}, LocalizedStringID::Structure_Action_Accept);
  m_cancelButton = InitialiseButton(
      "Cancel", [this](engine::SceneObject& b) { OnCancelClicked(b); }, {},
      LocalizedStringID::Structure_Action_Cancel);
  // The side-by-side places are read once, before any Setup can move a button. Read later, they
  // could return the 0 of a button shown alone, and the original place would be lost.
  m_acceptX = ButtonX(m_acceptButton.get());
  m_cancelX = ButtonX(m_cancelButton.get());
}

void WarningPanel::Setup(const std::string& text, Clicked onAccept, Clicked onCancel, LocalizedStringID message) {
  m_onAccept = std::move(onAccept);
  m_onCancel = std::move(onCancel);
  std::string shown = text;
  if (message != LocalizedStringID::None) shown += "\n\n" + Localize(message);
  // The warning's texts come from the tables (formatted or not).
  if (engine::ui::Label* label = m_textLabel.get()) label->set_localised_text(shown);
  // With no handlers, or only a cancel handler, cancel stands alone; with only an accept handler,
  // accept does; with both, the two stand side by side. At least one button is thus asked to show,
  // which matters because the player must close this panel. If the stored places were -80 and 80,
  // an accept-only warning would put accept at 0, and a later one with both would restore -80 and
  // 80.
  const bool accept = static_cast<bool>(m_onAccept), cancel = !m_onAccept || m_onCancel;
  ShowButton(m_acceptButton.get(), accept);
  ShowButton(m_cancelButton.get(), cancel);
  PlaceButton(m_acceptButton.get(), cancel ? m_acceptX : 0.0f);
  PlaceButton(m_cancelButton.get(), accept ? m_cancelX : 0.0f);
}

void WarningPanel::Setup(LocalizedStringID text, Clicked onAccept, Clicked onCancel, LocalizedStringID message) {
  Setup(Localize(text), std::move(onAccept), std::move(onCancel), message);
}

void WarningPanel::OnAcceptClicked(engine::SceneObject& button) {
  // The handler may open a new warning, which replaces the handlers.
  Clicked handler = m_onAccept;
  PanelManager().HideCurrentPanel(false);
  if (handler) handler(button);
}

void WarningPanel::OnCancelClicked(engine::SceneObject& button) {
  // Copied before the panel is hidden for the same reason as in the accept case. A warning without
  // a cancel handler simply closes.
  Clicked handler = m_onCancel;
  PanelManager().HideCurrentPanel(false);
  if (handler) handler(button);
}

WarningPanelInitialiser::WarningPanelInitialiser(const std::string& text, Clicked onAccept, Clicked onCancel,
                                                 LocalizedStringID message)
    : m_message(message), m_translatedText(text), m_onAccept(std::move(onAccept)), m_onCancel(std::move(onCancel)) {}

WarningPanelInitialiser::WarningPanelInitialiser(LocalizedStringID text, Clicked onAccept, Clicked onCancel,
                                                 LocalizedStringID message)
    : m_message(message), m_text(text), m_onAccept(std::move(onAccept)), m_onCancel(std::move(onCancel)) {}

bool WarningPanelInitialiser::Initialise(GamePanel& panel) {
  auto* warning = dynamic_cast<WarningPanel*>(&panel);
  if (!warning) return DontShow;
  // A request built from an id has no ready text and takes the other branch. The handlers are
  // copied, not moved, so the initialiser keeps its own.
  if (m_translatedText && !m_translatedText->empty())
    warning->Setup(*m_translatedText, m_onAccept, m_onCancel, m_message);
  else
    warning->Setup(m_text, m_onAccept, m_onCancel, m_message);
  return DoShow;
}

// ---- simple confirmation -----------------------------------------------------------------------

SimpleConfirmationPanel::SimpleConfirmationPanel(::ZarizadirEzoder::PanelManager& manager)
    : GamePanel(manager, GamePanelType::SimpleConfirmationPanel) {}

void SimpleConfirmationPanel::Setup(SimpleConfirmationPanelInitialiser& initialiser) {
  // Kept by address and replaced at each Setup, so the clicks use the handlers of the latest
  // request.
  m_initialiser = &initialiser;
  SetLocalisedTitle(initialiser.Title);
  InitialiseLocalisedLabel("Message", initialiser.Message);
  engine::ui::Button* cancel = InitialiseButton(
      "Cancel", [this](engine::SceneObject& b) { OnCancelClicked(b); }, {},
      LocalizedStringID::Structure_Action_Cancel);
  // Unlike the warning, there is no fallback: each button shows only if its own handler was given.
  ShowButton(cancel, static_cast<bool>(initialiser.OnCancelled));
  engine::ui::Button* confirm = InitialiseButton(
      "Confirm", [this](engine::SceneObject& b) { OnConfirmClicked(b); }, {},
      LocalizedStringID::UI_Action_Confirm);
  ShowButton(confirm, static_cast<bool>(initialiser.OnConfirmed));
}

void SimpleConfirmationPanel::OnConfirmClicked(engine::SceneObject&) {
  // Copied first: the handler may open the next confirmation, whose
  // initialiser replaces this one.
  SimpleConfirmationPanelInitialiser::ConfirmDelegate handler = m_initialiser ? m_initialiser->OnConfirmed : nullptr;
  PanelManager().HideCurrentPanel(false);
  if (handler) handler();
}

void SimpleConfirmationPanel::OnCancelClicked(engine::SceneObject&) {
  SimpleConfirmationPanelInitialiser::CancelDelegate handler = m_initialiser ? m_initialiser->OnCancelled : nullptr;
  PanelManager().HideCurrentPanel(false);
  if (handler) handler();
}

bool SimpleConfirmationPanelInitialiser::Initialise(GamePanel& panel) {
  auto* confirmation = dynamic_cast<SimpleConfirmationPanel*>(&panel);
  // A panel of another class is refused before anything on it is touched.
  if (!confirmation) return DontShow;
  confirmation->Setup(*this);
  return DoShow;
}

}  // namespace ZarizadirEzoder
