/*
 * Blocks the game after a lost connection and starts the reconnect when the player continues.
 * Showing it saves the realm camera and, from the first frame step, raises the manager's exclusive
 * panel count; hiding lowers it again. A click greys the button and starts a short countdown in
 * the frame step, at whose end the screenshot is taken and the realm is told to reconnect.
 */
#include "ui/panels/DisconnectPanel.h"

#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/image_effects.h"
#include "engine/render/quality.h"
#include "engine/ui/controls.h"
#include "engine/ui/sprite.h"
#include "realm/client/ClientRealm.h"
#include "shell/Client.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/IRealmInterfaceManager.h"
#include "ui/framework/TransformHelpers.h"
#include "ui/framework/VistraHelpers.h"
#include "ui/panels/GamePanelManager.h"

namespace ZarizadirEzoder {

namespace {

constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

// Without anti-aliasing the reloading realm is drawn without bloom and
// colour correction on the main camera.
void DisableMainCameraEffects() {
  if (engine::Quality::current().msaa_samples > 0) return;
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  engine::SceneObject* object = camera->scene_object();
  if (!object) return;
  // Every component of each type is switched off, as an object can hold several; nothing in this
  // panel switches them on again.
  for (auto* effect : object->get_components<engine::Bloom>()) effect->set_enabled(false);
  for (auto* effect : object->get_components<engine::ColorCurves>()) effect->set_enabled(false);
  for (auto* effect : object->get_components<engine::ColorLookup>()) effect->set_enabled(false);
}

}  // namespace

DisconnectPanel::DisconnectPanel(::ZarizadirEzoder::PanelManager& manager)
    : GamePanel(manager, GamePanelType::DisconnectPanel) {
  SetTitle(LocalizedStringID::Disconnect_Title);
  InitialiseLabel("Info", LocalizedStringID::Disconnect_Info);
  m_button = InitialiseButton(
      "ConfirmReconnect", [this](engine::SceneObject& b) { OnContinueClicked(b); }, {},
      LocalizedStringID::Continue_Action_Realm);
}

// The fade argument is ignored: the panel always fades in.
void DisconnectPanel::Show(bool) {
  // The reload after the reconnect opens the realm where the player left it.
  if (::ZarizadirEzoder::ClientRealmState* state = ClientRealmState()) state->SaveRealmCamera();
  GamePanel::Show(true);
}

void DisconnectPanel::Hide(bool fade) {
  GamePanel::Hide(fade);
  // A fading hide leaves the count to the Hiding state in the frame step. An immediate one settles
  // it here, and m_show ensures that each raise is matched by one lowering.
  if (fade || !m_show) return;
  m_show = false;
  if (auto* manager = dynamic_cast<GamePanelManager*>(&PanelManager()))
    manager->SetExclusivePanel(manager->ExclusivePanel() - 1);
}

void DisconnectPanel::PanelFrameStepUpdate(float) {
  auto* manager = dynamic_cast<GamePanelManager*>(&PanelManager());
  switch (State()) {
    case StateType::Showing:
      // Showing lasts several steps, but the count may rise only once. It is a count and not a
      // flag because other panels can hold it too: from 1 it goes to 2 here and back to 1 on
      // hiding.
      if (!m_show) {
        m_show = true;
        if (manager) {
          if (IRealmInterfaceManager* ui = manager->InterfaceManager()) ui->HideSelectionHighlight();
          manager->SetExclusivePanel(manager->ExclusivePanel() + 1);
        }
      }
      break;
    case StateType::Hiding:
      if (m_show) {
        m_show = false;
        if (manager) manager->SetExclusivePanel(manager->ExclusivePanel() - 1);
      }
      break;
    case StateType::Visible:
      engine::Time::set_time_scale(0);
      break;
    default:
      break;
  }
  // Kept outside the switch, so the countdown runs in any state. Set to 2 by a click, it drops to
  // 1 on the first step and to 0 on the second, which starts the reconnect exactly once; at 0 it
  // rests.
  if (m_updatingTimesBeforeUpdate > 0) {
    --m_updatingTimesBeforeUpdate;
    if (m_updatingTimesBeforeUpdate == 0) StartReconnect();
  }
}

void DisconnectPanel::StartReconnect() {
  if (::ZarizadirEzoder::ClientRealm* realm = ClientRealm()) {
    // The reloaded realm fades from this picture instead of starting black.
    Client::TextureReconnect = realm->TakeScreenShot(true);
    realm->TryReconnectRealm = true;
  }
  // Hidden only after the screenshot has been taken, and also when there is no realm.
  if (engine::Transform* background = TransformHelpers::FindIncludingInactive(Transform(), "Background"))
    VistraHelpers::SetActive(*background->scene_object(), false);
}

void DisconnectPanel::OnContinueClicked(engine::SceneObject&) {
  if (engine::ui::Button* button = m_button.get()) {
    // The button's own colour is the one its hover and press tints return to.
    button->default_color = kGrey;
    if (auto* sprite = button->scene_object()->get_component<engine::ui::Sprite>()) sprite->set_color(kGrey);
    SetButtonlabel(button, LocalizedStringID::Updating_Realm);
  }
  // Waiting two steps gives the grey button and its new label a chance to be drawn before the
  // reconnect begins. Another click before then starts the count afresh.
  m_updatingTimesBeforeUpdate = 2;
  DisableMainCameraEffects();
  engine::Time::set_time_scale(1);
}

}  // namespace ZarizadirEzoder
