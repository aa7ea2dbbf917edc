/*
 * Builds two dialogs, one inviting the player to rate the game and one showing a text with an
 * Accept button. Each constructor fixes the title and the buttons; SetupFrom later reads the
 * values of one opening from the initialiser, passes them to Setup and answers whether the panel
 * is to be shown. Closing hides the panel first and then goes on, to the game menu or to the
 * caller's handler.
 */
#include "ui/panels/SystemDialogs.h"

#include "engine/core/log.h"
#include "engine/services/url_opener.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "shell/Client.h"
#include "ui/framework/PanelManager.h"

namespace ZarizadirEzoder {

namespace {
using L = LocalizedStringID;
}  // namespace

std::string RateUsLinks::ForThisPlatform() {
  if (Client::IsIos) return AppStore;
  if (Client::IsAndroid) return std::string("market://details?id=") + AndroidApplicationId;
  return DesktopStore;
}

RateUsPanel::RateUsPanel(::ZarizadirEzoder::PanelManager& manager) : GamePanel(manager, GamePanelType::RateUsPanel) {
  SetTitle(L::RateTheGame_Title);
  InitialiseLabel("Info", L::RateTheGame_Description);
  InitialiseButton("Stars", [this](engine::SceneObject& b) { OnRateClicked(&b); }, nullptr, std::nullopt);
  InitialiseButton("Rate", [this](engine::SceneObject& b) { OnRateClicked(&b); }, nullptr, L::RateTheGame_Action);
  InitialiseButton("Cancel", [this](engine::SceneObject& b) { OnCancelClicked(&b); }, nullptr, std::nullopt);
}

bool RateUsPanel::SetupFrom(const GamePanelInitialiser& initialiser) {
  // An initialiser of another type gives null here, which counts as not opened from the game menu;
  // the panel is shown all the same.
  const auto* request = dynamic_cast<const RateUsPanelInitialiser*>(&initialiser);
  Setup(request && request->m_fromGameOptions);
  return GamePanelInitialiser::DoShow;
}

void RateUsPanel::Setup(bool fromOptionsPanel) {
  m_openedFromGameOptions = fromOptionsPanel;
  // Both cases assign a sprite, so a panel set up again from the other place does not keep the
  // earlier picture.
  if (engine::ui::Sprite* cancel = GetSprite("Cancel")) cancel->set_sprite_name(fromOptionsPanel ? BackSprite : CancelSprite);
}

void RateUsPanel::OnRateClicked(engine::SceneObject*) {
  const std::string address = RateUsLinks::ForThisPlatform();
  // A failed opening is only logged: the panel closes either way, and goes back to the menu if it
  // came from there.
  if (!engine::open_url(address)) engine::log::info("Rate us: nothing opened {}", address);
  OnCancelClicked(nullptr);
}

void RateUsPanel::OnCancelClicked(engine::SceneObject*) {
  HideCurrentPanel();
  if (m_openedFromGameOptions) PanelManager().ShowGameMenuPanel();
}

MotdPanel::MotdPanel(::ZarizadirEzoder::PanelManager& manager) : GamePanel(manager, GamePanelType::MotdPanel) {
  SetTitle(L::VellmoorNews_Title);
  InitialiseButton("Accept", [this](engine::SceneObject& b) { OnAcceptClicked(b); }, nullptr,
                   L::Structure_Action_Accept);
  m_textLabel = GetLabel("Info");
}

bool MotdPanel::SetupFrom(const GamePanelInitialiser& initialiser) {
  const auto* request = dynamic_cast<const MotdPanelInitialiser*>(&initialiser);
  // Without its own initialiser there is no text or handler to take over, so the panel declines to
  // show.
  if (!request) return GamePanelInitialiser::DontShow;
  Setup(request->m_text, request->m_onAccept);
  return GamePanelInitialiser::DoShow;
}

void MotdPanel::Setup(const std::string& text, IRealmPanelManager::ButtonHandler onAccept) {
  if (engine::ui::Label* label = m_textLabel.get()) label->set_text(text);
  m_onAccept = std::move(onAccept);
}

void MotdPanel::OnAcceptClicked(engine::SceneObject& button) {
  // Hiding comes before the handler, so a panel the handler opens comes after this one is
  // dismissed. The handler may be empty.
  HideCurrentPanel();
  if (m_onAccept) m_onAccept(&button);
}

}  // namespace ZarizadirEzoder
