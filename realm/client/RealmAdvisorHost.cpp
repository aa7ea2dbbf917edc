/*
 * Calls about panels, widgets and cell positions look their scene part up through the realm
 * state's services each time and forward to it, so no part pointer is kept between calls. Two null
 * checks guard a lookup: first the services, then the part they hand out. Selection, the framerate
 * timer and texts go straight to the realm state, while options and scene reload go through the
 * Client singleton. The realm state is held by reference and must outlive the host.
 */
#include "realm/client/RealmAdvisorHost.h"

#include <utility>

#include "realm/client/ClientRealmState.h"
#include "realm/client/IRealmDisplays.h"
#include "realm/client/IRealmInterfaceManager.h"
#include "realm/client/IRealmPanelManager.h"
#include "realm/client/SelectionItem.h"
#include "shell/Client.h"
#include "shell/ClientComponent.h"

namespace ZarizadirEzoder {

IRealmPanelManager* RealmAdvisorHost::Panels() const {
  return m_state.Services() ? m_state.Services()->PanelManager() : nullptr;
}

IRealmInterfaceManager* RealmAdvisorHost::Interface() const {
  return m_state.Services() ? m_state.Services()->InterfaceManager() : nullptr;
}

bool RealmAdvisorHost::HasModalPanel() const {
  const IRealmPanelManager* panels = Panels();
  return panels && panels->HasActiveModalPanel();
}

::GamePanelType RealmAdvisorHost::ActivePanelType() const {
  const IRealmPanelManager* panels = Panels();
  return panels ? panels->ActivePanelType() : ::GamePanelType::None;
}

// False covers both a missing panel manager and a panel that did not show; the caller cannot tell
// them apart.
bool RealmAdvisorHost::TryShowContextualAdvisor(const std::string& text) {
  IRealmPanelManager* panels = Panels();
  return panels && panels->TryShowTutorialAdvisor(AdvisorPanelMode::Story, text, false, false);
}

bool RealmAdvisorHost::TryShowConfirmLowerQualityPanel() {
  IRealmPanelManager* panels = Panels();
  return panels && panels->TryShowConfirmLowerQualityPanel();
}

void RealmAdvisorHost::HideCurrentPanelWithoutFade() {
  if (IRealmPanelManager* panels = Panels()) panels->HideCurrentPanel(false);
}

void RealmAdvisorHost::ShowConstructionPopup(bool show) {
  if (IRealmPanelManager* panels = Panels()) panels->ShowConstructionPopup(show);
}

void RealmAdvisorHost::ShowBattleQuestsPage() {
  if (IRealmPanelManager* panels = Panels()) panels->ShowBattleQuestsPage();
}

engine::Transform* RealmAdvisorHost::FindTransformInHierachicalPosition(std::string_view path) const {
  const IRealmInterfaceManager* ui = Interface();
  return ui ? ui->FindTransformInHierachicalPosition(path) : nullptr;
}

// The interface manager takes a scene object by reference, so a null transform or one without a
// scene object is dropped here. A failed FindTransformInHierachicalPosition result can therefore
// be passed straight in.
void RealmAdvisorHost::HighlightWidget(engine::Transform* item, bool highlight, float lifetime, float startTime,
                                       float cycleSeconds) {
  IRealmInterfaceManager* ui = Interface();
  if (ui && item && item->scene_object())
    ui->HighlightWidget(*item->scene_object(), highlight, lifetime, startTime, cycleSeconds);
}

VorudizovEdade::GridCell* RealmAdvisorHost::SelectedCell() const { return m_state.SelectedCell(); }

bool RealmAdvisorHost::TryChangeSelection(VorudizovEdade::GridCell& cell) {
  return m_state.TryChangeSelection(SelectionItem::CellSelection(cell));
}

VorudizovEdade::GridCell* RealmAdvisorHost::FindTier3Church() const { return m_state.FindTier3Church(); }

// The displays turn the cell into the position the camera pans to. Without them the result is
// false and onComplete is discarded uncalled, so a caller must not wait for it in that case.
bool RealmAdvisorHost::TryPanCamera(VorudizovEdade::GridCell& cell, float seconds, float zoom,
                                    std::function<void()> onComplete) {
  const IRealmDisplays* displays = m_state.Services() ? m_state.Services()->Displays() : nullptr;
  return displays && m_state.TryPanCamera(displays->CellPosition(cell), seconds, zoom, std::move(onComplete));
}

void RealmAdvisorHost::MoveCamera(VorudizovEdade::GridCell& cell) {
  if (const IRealmDisplays* displays = m_state.Services() ? m_state.Services()->Displays() : nullptr)
    m_state.MoveCamera(displays->CellPosition(cell));
}

OptionsSettings RealmAdvisorHost::CurrentOptions() const { return Client::Instance().OptionsSettings(); }

// The options are only stored beside a raised flag; nothing is applied within this call.
void RealmAdvisorHost::SetPendingOptions(const OptionsSettings& options) {
  Client& client = Client::Instance();
  client.OptionsSettingsNew = options;
  client.OptionsSettingsPendient = true;
}

// This only raises a flag on the active component, so the call returns before any reload; with no
// active component the request is lost.
void RealmAdvisorHost::ReloadScene() {
  if (ClientComponent* controller = Client::Instance().ActiveComponent.get()) controller->ReloadScene = true;
}

void RealmAdvisorHost::ResetAndroidFramerateTimer() { m_state.ResetAndroidFramerateTimer(); }

std::string RealmAdvisorHost::LocalizedText(LocalizedStringID id) const { return m_state.Text(id); }

}  // namespace ZarizadirEzoder
