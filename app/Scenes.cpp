#include "app/Scenes.h"

#include "engine/core/layers.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/events.h"
#include "engine/ui/widget.h"
#include "realm/client/ClientRealm.h"
#include "shell/Client.h"

namespace ZarizadirEzoder {

namespace {

// The interface root of a scene: "UIRoot" with its camera first.
void CreateInterfaceRoot() {
  const int layer = engine::Layers::index("Vistra");
  engine::SceneObject& root = engine::SceneObject::create("UIRoot");
  if (layer >= 0) root.layer = layer;
  root.add_component<engine::ui::Root>();
  engine::SceneObject& camera = engine::SceneObject::create("UICamera", &root.transform());
  if (layer >= 0) camera.layer = layer;
  auto& view = camera.add_component<engine::Camera>();
  view.orthographic = true;
  view.ortho_size = 1;
  view.clear_mode = engine::CameraClear::depth_only;
  view.depth = 10;
  if (layer >= 0) view.culling_mask = engine::LayerMask(1u << layer);
  auto& events = camera.add_component<engine::ui::EventCamera>();
  if (layer >= 0) events.event_receiver_mask = engine::LayerMask(1u << layer);
  engine::SceneObject::create("ModalPanels", &camera.transform());
  engine::SceneObject::create("NonModalPanels", &camera.transform());
}

}  // namespace

void RegisterScenes() {
  const std::string realm = Client::Instance().RealmSceneName();
  if (engine::Scenes::exists(realm)) return;
  engine::Scenes::register_scene(realm, [](engine::Scene&) {
    engine::SceneObject& main = engine::SceneObject::create("Main Camera");
    main.tag = "MainCamera";
    main.add_component<engine::Camera>();
    CreateInterfaceRoot();
    engine::SceneObject::create("Realm").add_component<ClientRealm>();
  });
}

}  // namespace ZarizadirEzoder
