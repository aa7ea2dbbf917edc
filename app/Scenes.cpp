#include "app/Scenes.h"

#include <optional>
#include <string>
#include <vector>

#include "battle/client/BattleCameraManager.h"
#include "battle/client/ClientBattle.h"
#include "battle/view/BattlefieldScenery.h"
#include "engine/core/layers.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/ui/atlas.h"
#include "engine/ui/events.h"
#include "engine/ui/font.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"
#include "realm/client/ClientRealm.h"
#include "render/terrain/RealmSceneRendering.h"
#include "render/scene/RealmSeasonScene.h"
#include "shell/Client.h"
#include "shell/PlatformQualitySettings.h"
#include "shell/UIButtonClick.h"
#include "tuning/BattlefieldTypeInfo.h"
#include "tuning/SeasonTypeInfo.h"

namespace ZarizadirEzoder {

void CreateMessageBarNode(engine::Transform& uiRoot, const char* name, float y) {
  const int layer = engine::Layers::index("Vistra");
  auto make = [layer](const char* nodeName, engine::Transform* parent) -> engine::SceneObject& {
    engine::SceneObject& made = engine::SceneObject::create(nodeName, parent);
    if (layer >= 0) made.layer = layer;
    return made;
  };
  engine::SceneObject& node = make(name, &uiRoot);
  node.transform().set_local_position({0, y, 0});
  node.add_component<engine::ui::Panel>().depth = 40;
  // The strip behind the text; a click on it hides the bar.
  engine::SceneObject& strip = make("MessageBarPanel", &node.transform());
  auto& sprite = strip.add_component<engine::ui::Sprite>();
  sprite.set_atlas(engine::Resources::load<engine::ui::Atlas>("AtlasAndFontMoldexs/UI_Atlas"));
  sprite.set_sprite_name("UI_header");
  sprite.set_type(engine::ui::SpriteType::sliced);
  sprite.set_dimensions(1400, 60);
  sprite.set_depth(1);
  strip.add_component<engine::BoxCollider>().size = {1400, 60, 0};
  strip.add_component<UIButtonClick>();
  engine::SceneObject& text = make("MessageLabel", &node.transform());
  auto& label = text.add_component<engine::ui::Label>();
  label.set_font(engine::Resources::load<engine::ui::Font>("Fonts/Main"));
  label.set_font_size(24);
  label.set_dimensions(1300, 44);
  label.set_depth(2);
  label.set_overflow(engine::ui::Overflow::shrink);
  label.set_effect(engine::ui::Effect::shadow);
  label.set_effect_color({0, 0, 0, 0.6f});
  label.effect_distance = {1, 1};
  label.set_color({0.92f, 0.92f, 0.95f, 1});
  // Hidden until a message comes.
  node.set_active(false);
}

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
  // The widgets lie in the camera's own plane: the clip range spans it.
  view.near_clip = -10;
  view.far_clip = 10;
  view.clear_mode = engine::CameraClear::depth_only;
  view.depth = 10;
  if (layer >= 0) view.culling_mask = engine::LayerMask(1u << layer);
  auto& events = camera.add_component<engine::ui::EventCamera>();
  if (layer >= 0) events.event_receiver_mask = engine::LayerMask(1u << layer);
  engine::SceneObject::create("ModalPanels", &camera.transform());
  engine::SceneObject::create("NonModalPanels", &camera.transform());
}

// Every name a battle scene is loaded by: each battlefield in each season at
// each battlefield quality, and the low-memory grassland of each season.
std::vector<std::string> BattleSceneNames() {
  std::vector<std::string> names;
  for (const auto& season : engine::EnumNames<SeasonType>::entries()) {
    const std::optional<std::string> seasonWord = SeasonTypeInfo::SeasonName(season.value);
    if (!seasonWord) continue;
    names.push_back("BA_grassland_" + *seasonWord + "_LQ");
    for (const auto& field : engine::EnumNames<BattlefieldType>::entries()) {
      const std::optional<std::string> fieldWord = BattlefieldTypeInfo::SceneName(field.value);
      if (!fieldWord) continue;
      for (const auto& quality : engine::EnumNames<PlatformQualitySettings::EBattlefieldQuality>::entries())
        names.push_back("BA_" + *fieldWord + "_" + *seasonWord + std::string(quality.name));
    }
  }
  return names;
}

// A battle scene: its battlefield (ground, sky, sun, the main camera's pose
// and the camera rig whose name carries the season the wind reads), the
// interface root with the battle interface's nodes and message bars, and the
// battle controller.
void BuildBattleScene(engine::Scene& scene) {
  if (!BattlefieldScenery::Build(scene.name())) {
    // A missing battlefield (a content error the content check reports)
    // still leaves a camera to fight under.
    engine::SceneObject& main = engine::SceneObject::create("Main Camera");
    main.tag = "MainCamera";
    main.add_component<engine::Camera>();
  }
  CreateInterfaceRoot();
  if (engine::SceneObject* root = engine::find("UIRoot")) {
    const int layer = engine::Layers::index("Vistra");
    auto make = [layer](const char* name, engine::Transform* parent) -> engine::SceneObject& {
      engine::SceneObject& made = engine::SceneObject::create(name, parent);
      if (layer >= 0) made.layer = layer;
      return made;
    };
    // The battle's message bar and live-operations bar, as the realm's.
    CreateMessageBarNode(root->transform(), "MessageBarNode", 470);
    CreateMessageBarNode(root->transform(), "LiveOpsMessageBarNode", 400);
    if (engine::Transform* camera = root->transform().find("UICamera")) {
      engine::SceneObject& gameUI = make("GameUI", camera);
      // The battle interface's frame: its left and right edges hang on the
      // screen's left edge, its bottom and top on the top edge; the battle
      // cameras fit it to the safe area through the anchors' offsets.
      auto& frame = gameUI.add_component<engine::ui::Widget>();
      frame.right_anchor.relative = 0;
      frame.bottom_anchor.relative = 1;
      frame.top_anchor.relative = 1;
      frame.anchor_refresh = engine::ui::AnchorRefresh::on_enable;
      BattleCameraManager::FitInterfaceToSafeArea();
      engine::SceneObject& modal = make("Modal", &gameUI.transform());
      engine::SceneObject& nonModal = make("NonModal", &gameUI.transform());
      if (auto panel = engine::Resources::load<engine::Prefab>("Battle/Panels/ConsumablesPanel"))
        if (engine::SceneObject* made = engine::instantiate(*panel, &nonModal.transform()))
          made->set_name("ConsumablesPanel");
      // The fight's panels: the heads-up ones under "NonModal" (hidden with
      // it while the surrender question is open), the dialogs under "Modal".
      for (const char* name : {"ButtonsPanel", "UnitActionsPanel", "UnitInfoPanel", "PowerInfoPanel", "ZoomPanel",
                               "PlayersInfoPanel"})
        if (auto panel = engine::Resources::load<engine::Prefab>(std::string("Battle/Panels/") + name))
          if (engine::SceneObject* made = engine::instantiate(*panel, &nonModal.transform())) made->set_name(name);
      for (const char* name : {"SurrenderPanel", "OutcomePanel", "StatisticsPanel", "TutorialAdvisorBig",
                               "TutorialAdvisorSmall"})
        if (auto panel = engine::Resources::load<engine::Prefab>(std::string("Battle/Panels/") + name))
          if (engine::SceneObject* made = engine::instantiate(*panel, &modal.transform())) made->set_name(name);
      // The icons rising over soldiers and banners, placed in interface
      // units from the screen's centre, and the tutorial's pointer arrow.
      if (auto icons = engine::Resources::load<engine::Prefab>("Battle/Panels/PipIcons"))
        if (engine::SceneObject* made = engine::instantiate(*icons, camera)) made->set_name("PipIcons");
      if (auto arrow = engine::Resources::load<engine::Prefab>("Battle/Panels/TutorialIndicatorArrow"))
        if (engine::SceneObject* made = engine::instantiate(*arrow, &gameUI.transform()))
          made->set_name("TutorialIndicatorArrow");
    }
  }
  engine::SceneObject::create("Battle").add_component<ClientBattle>();
}

}  // namespace

void RegisterScenes() {
  for (const std::string& name : BattleSceneNames())
    if (!engine::Scenes::exists(name)) engine::Scenes::register_scene(name, BuildBattleScene);
  const std::string realm = Client::Instance().RealmSceneName();
  if (engine::Scenes::exists(realm)) return;
  engine::Scenes::register_scene(realm, [](engine::Scene&) {
    RealmSceneRendering::CreateMainCamera();
    CreateInterfaceRoot();
    // The realm's message bar (the player's notices, refused actions) and,
    // below it, the bar of the server's live-operations broadcasts; the
    // realm controller finds both under the interface root when it starts.
    if (engine::SceneObject* root = engine::find("UIRoot")) {
      CreateMessageBarNode(root->transform(), "MessageBarNode", 470);
      CreateMessageBarNode(root->transform(), "LiveOpsMessageBarNode", 400);
    }
    // The season lights, season cameras, cliffs and weather of the realm.
    CreateSeasonSceneObjects();
    // The screenshot a season change fades away, and the realm picture drawn into a texture.
    CreateScreenTextureWidgets();
    engine::SceneObject::create("Realm").add_component<ClientRealm>();
  });
}

}  // namespace ZarizadirEzoder
