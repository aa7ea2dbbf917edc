/*
 * Builds the consent scene and runs its flow from start to login. The scene builder sets up one
 * interface layer, its camera and the background, then adds the BootGameLegals component, whose
 * start begins the check. Each path through the check ends in FinishLegalCheck, which saves the
 * preferences and loads the login scene. The session flag passes the outcome on through the
 * preferences.
 */
#include "account/legal/BootGameLegals.h"

#include "account/legal/LegalConstants.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/preferences.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/events.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"
#include "shell/Client.h"
#include "shell/ClientDisplaySetup.h"
#include "shell/ClientProfile.h"

namespace ZarizadirEzoder {

ENGINE_COMPONENT(BootGameLegals, "BootGameLegals", engine::Behaviour);
ENGINE_COMPONENT(BootGameLegalBackground, "BootGameLegalBackground", engine::Behaviour);

namespace {
constexpr const char* kBackgroundPath = "Legal/BootGameLegalBackground";
constexpr const char* kUILayer = "Vistra";
}  // namespace

void BootGameLegals::on_start() {
  // Cleared before the check is triggered, because the check may finish at once and save whatever
  // value is there.
  engine::Preferences::shared().set_int(LegalConstants::c_acceptedLegalServicesThisSession, 0);
  TriggerLegalScreen();
}

void BootGameLegals::TriggerLegalScreen() {
  // A remembered user skips the device check; the session flag then stays 0, since nobody
  // consented in this run.
  if (!ClientProfile::RegisteredUserName().empty()) {
    FinishLegalCheck();
    return;
  }
  auto prefab = engine::Resources::load<engine::Prefab>(LegalConstants::c_legalServicesCheckDevicePath);
  engine::SceneObject* copy = prefab ? engine::instantiate(*prefab) : nullptr;
  // A missing prefab, a failed copy and a copy without the component all end up as null here, so
  // one test covers the three.
  LegalServicesCheckDevice* check = copy ? copy->get_component<LegalServicesCheckDevice>() : nullptr;
  if (!check) {
    // Without the check nobody can consent here; the login scene asks again.
    engine::log::error("The device consent check \"{}\" is missing", LegalConstants::c_legalServicesCheckDevicePath);
    FinishLegalCheck();
    return;
  }
  m_legalServiceCheck = check;
  // The first result is ignored: login follows whether or not consent was given, and only an
  // acceptance made in this run sets the flag. The callback holds a plain pointer to this
  // component, which must still exist when it runs.
  check->TriggerFlow(false, [this](bool, bool acceptedThisRun) {
    if (acceptedThisRun) engine::Preferences::shared().set_int(LegalConstants::c_acceptedLegalServicesThisSession, 1);
    FinishLegalCheck();
  });
}

void BootGameLegals::FinishLegalCheck() {
  // Saved before the scene change, so the flag is stored by the time login starts.
  engine::Preferences::shared().save();
  engine::Scenes::load(Client::LoginSceneName);
}

engine::Task BootGameLegals::DelayedLegalScreen() {
  co_await engine::seconds(1);
  TriggerLegalScreen();
}

void BootGameLegalBackground::on_create() {
  if (!Client::IsSmallScreen()) return;
  ClientDisplaySetup* display = engine::find_first<ClientDisplaySetup>();
  engine::ui::Sprite* title = m_title.get();
  // Without display settings or a title sprite the logo keeps the scale it was authored with.
  if (!display || !title) return;
  const float scale = display->SmallScreenSettings.LoginTitleLogoScale;
  title->transform()->set_local_scale({scale, scale, scale});
}

void RegisterLegalScenes() {
  if (engine::Scenes::exists(Client::GDPRCheckScene)) return;
  engine::Scenes::register_scene(Client::GDPRCheckScene, [](engine::Scene&) {
    int layer = engine::Layers::index(kUILayer);
    if (layer < 0) {
      engine::log::error("The project names no layer \"{}\": the consent scene draws on the default layer", kUILayer);
      layer = 0;
    }
    engine::SceneObject& root = engine::SceneObject::create("UIRoot");
    root.layer = layer;
    root.add_component<engine::ui::Root>();
    engine::SceneObject& cameraObject = engine::SceneObject::create("UICamera", &root.transform());
    cameraObject.layer = layer;
    auto& camera = cameraObject.add_component<engine::Camera>();
    camera.orthographic = true;
    camera.ortho_size = 1;
    camera.near_clip = -10;
    camera.far_clip = 10;
    camera.clear_mode = engine::CameraClear::solid_color;
    camera.background_color = engine::Color{0, 0, 0, 1};
    // The mask has just the bit of the interface layer set: layer 5 gives 1 << 5 = 32. Root,
    // camera and both masks must use the same layer, or the window is neither drawn nor clickable.
    camera.culling_mask = 1u << static_cast<unsigned>(layer);
    camera.depth = 10;
    cameraObject.add_component<engine::ui::EventCamera>().event_receiver_mask = 1u << static_cast<unsigned>(layer);
    if (auto background = engine::Resources::load<engine::Prefab>(kBackgroundPath))
      engine::instantiate(*background, &root.transform());
    else
      engine::log::error("The consent scene's background \"{}\" is missing", kBackgroundPath);
    // Added last, so the root, the camera and the background exist before the flow starts.
    engine::SceneObject::create("BootGameLegals").add_component<BootGameLegals>();
  });
}

}  // namespace ZarizadirEzoder
