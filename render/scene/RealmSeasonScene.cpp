#include "render/scene/RealmSeasonScene.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/render/camera.h"
#include "engine/render/image_effects.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/particles.h"
#include "engine/render/shader.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"
#include "realm/client/settings/CameraInfo.h"
#include "render/scene/RealmRendering.h"
#include "render/scene/ScreenOverlayFakeFog.h"
#include "tuning/SeasonType.h"
#include "tuning/SeasonTypeInfo.h"

namespace ZarizadirEzoder {

namespace {

struct SeasonLook {
  SeasonType Season;
  engine::Vector3 LightAngles;
  engine::Color LightColour;
  float Intensity;
  engine::Color Background;
  // The fog when fully zoomed in.
  float FogNear;
  float FogFar;
};

constexpr SeasonLook kLooks[] = {
    {SeasonType::Summer, {50, -30, 0}, {1.0f, 0.96f, 0.88f, 1}, 1.0f, {0.62f, 0.74f, 0.86f, 1}, 200, 1400},
    {SeasonType::Autumn, {42, -40, 0}, {1.0f, 0.86f, 0.70f, 1}, 0.9f, {0.70f, 0.66f, 0.58f, 1}, 160, 1100},
    {SeasonType::Winter, {38, -25, 0}, {0.86f, 0.92f, 1.0f, 1}, 0.85f, {0.82f, 0.86f, 0.92f, 1}, 120, 900},
    {SeasonType::Spring, {55, -35, 0}, {1.0f, 1.0f, 0.92f, 1}, 1.0f, {0.66f, 0.80f, 0.88f, 1}, 200, 1300},
};

// The fake fog's overlay strength, and its offset fully zoomed in: the
// ramp is pushed up the screen, so little haze shows close to the ground.
constexpr float kFakeFogIntensity = 0.7f;
constexpr float kFakeFogOffsetNear = -0.35f;

// A wide sheet of weather around its holder, which travels with the camera.
// Each flake or leaf is a small textured billboard (`material` names the
// shaped, clear-edged picture): the camera flies through the sheet, so a
// particle may pass a few units before the lens and must stay small there.
void MakeWeather(engine::SceneObject& object, const char* material, engine::Color a, engine::Color b, float size,
                 float fall) {
  auto& system = object.add_component<engine::ParticleSystem>();
  system.auto_play = false;
  system.duration = 10;
  system.lifetime = {8, 12};
  system.start_speed = {0, 0.5f};
  system.start_size = {size * 0.6f, size};
  system.start_rotation = {0, 360};
  system.start_color = a;
  system.start_color_2 = b;
  system.gravity = fall;
  system.space = engine::ParticleSpace::world;
  system.max_count = 600;
  system.emission.rate = 50;
  system.shape.shape = engine::ParticleShape::box;
  system.shape.box = {900, 60, 700};
  auto& renderer = object.add_component<engine::ParticleRenderer>();
  if (auto shaped = engine::Resources::load<engine::Material>(material))
    renderer.set_shared_material(std::move(shaped));
  else if (auto shader = engine::Shader::find("Engine/Particles/Alpha"))
    renderer.set_shared_material(std::make_shared<engine::Material>(shader));
  object.layer = RealmRendering::ParticlesLayer();
  system.stop();
}

// Above the cell icons (which belong to the view), below the realm's panels.
constexpr int kCrossDissolveDepth = -5;
// Below everything the interface draws: it stands in for the realm view.
constexpr int kRender2TextureDepth = -20;

// A panel of that depth on the holder (a child of the interface camera) and
// one full-screen texture widget, on a child of that name or, without one,
// on the holder itself; the widget's object starts inactive and is returned.
engine::SceneObject& FullScreenTexture(engine::Transform& camera, engine::SceneObject& holder, const char* widgetName,
                                       int depth) {
  holder.layer = camera.scene_object()->layer;
  holder.add_component<engine::ui::Panel>().set_depth(depth);
  engine::SceneObject& object =
      widgetName ? engine::SceneObject::create(widgetName, &holder.transform()) : holder;
  object.layer = holder.layer;
  auto& widget = object.add_component<engine::ui::TextureWidget>();
  for (engine::ui::Anchor* anchor : {&widget.left_anchor, &widget.bottom_anchor}) anchor->relative = 0;
  for (engine::ui::Anchor* anchor : {&widget.right_anchor, &widget.top_anchor}) anchor->relative = 1;
  // The screen may turn or change size while it is shown.
  widget.anchor_refresh = engine::ui::AnchorRefresh::every_frame;
  object.set_active(false);
  return object;
}

}  // namespace

void CreateScreenTextureWidgets() {
  engine::SceneObject* cameraObject = engine::find("UIRoot/UICamera");
  if (!cameraObject) return;
  engine::Transform& camera = cameraObject->transform();
  engine::SceneObject& dissolve = engine::SceneObject::create("CrossDissolve", &camera);
  FullScreenTexture(camera, dissolve, "Texture", kCrossDissolveDepth);
  engine::SceneObject& render = engine::SceneObject::create("Render2Texture", &camera);
  FullScreenTexture(camera, render, nullptr, kRender2TextureDepth);
}

void CreateSeasonSceneObjects() {
  for (const SeasonLook& look : kLooks) {
    const std::string lower = SeasonTypeInfo::SeasonName(look.Season).value_or("");
    engine::SceneObject& lightObject = engine::SceneObject::create("Directional light " + lower);
    lightObject.transform().set_local_euler_angles(look.LightAngles);
    auto& light = lightObject.add_component<engine::Light>();
    light.type = engine::LightType::directional;
    light.color = look.LightColour;
    light.intensity = look.Intensity;
    auto& info = lightObject.add_component<CameraInfo>();
    info.FogNear = look.FogNear;
    info.FogFar = look.FogFar;
    info.Curve = Easing::Equation::QuadraticIn;

    const std::string upper(engine::EnumNames<SeasonType>::name(look.Season));
    engine::SceneObject& cameraObject = engine::SceneObject::create("Main Camera " + upper);
    auto& camera = cameraObject.add_component<engine::Camera>();
    camera.background_color = look.Background;
    camera.set_enabled(false);
    if (look.Season == SeasonType::Summer || look.Season == SeasonType::Spring) {
      auto& bloom = cameraObject.add_component<engine::BloomFast>();
      bloom.threshold = 0.85f;
      bloom.intensity = 0.35f;
    } else {
      cameraObject.add_component<engine::ContrastBoost>();
    }
    // The haze at the top of the screen thickens as the camera pulls back.
    auto& fakeFog = cameraObject.add_component<ScreenOverlayFakeFog>();
    fakeFog.texture = engine::Resources::load<engine::Texture2D>("Realm/Textures/Sky/FakeFog" + upper);
    fakeFog.blendMode = ScreenOverlayFakeFog::OverlayBlendMode::Overlay;
    fakeFog.intensity = kFakeFogIntensity;
    fakeFog.offsetMin = kFakeFogOffsetNear;
    fakeFog.offsetMax = 0;
  }

  engine::SceneObject& season = engine::SceneObject::create("XSeason");
  engine::SceneObject& cliff = engine::SceneObject::create("RE_cliff_large_top_02_LQ", &season.transform());
  cliff.set_active(false);
  engine::SceneObject& cliffs = engine::SceneObject::create("Cliffs", &season.transform());
  for (const char* top : {"Cliffs_top_01", "Cliffs_top_02", "Cliffs_top_03"}) {
    engine::SceneObject& cliffTop = engine::SceneObject::create(top, &cliffs.transform());
    engine::SceneObject::create("Waterfall_Particles", &cliffTop.transform());
  }
  MakeWeather(engine::SceneObject::create("Particles Autumn", &season.transform()),
              "Realm/Materials/Sky/WeatherLeaf", {0.86f, 0.46f, 0.16f, 1}, {0.70f, 0.56f, 0.20f, 1}, 0.35f, 0.05f);
  MakeWeather(engine::SceneObject::create("Particles Winter", &season.transform()),
              "Realm/Materials/Sky/WeatherSnowflake", {1, 1, 1, 0.95f}, {0.92f, 0.95f, 1, 0.8f}, 0.25f, 0.08f);
}

}  // namespace ZarizadirEzoder
