// The realm camera's look of the season: the season camera's background and
// image effects, fog that follows the zoom, depth of field that follows the
// zoom, the ambient particles that travel with the camera and the plane
// below the ground drawn with the cloud material.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/image_effect.h"
#include "engine/render/image_effects.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "engine/ui/sprite.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/settings/CameraInfo.h"
#include "realm/grid/ClientRegionGrid.h"
#include "render/scene/RealmCamera.h"
#include "render/scene/ScreenOverlayFakeFog.h"
#include "shell/Client.h"
#include "shell/EngineRenderTexture.h"
#include "ui/framework/TransformHelpers.h"

namespace ZarizadirEzoder {

namespace {

constexpr const char* kGroundDepthShader = "Tarvo/CloudSlidersZWriteShader";
// Seconds of simulation a freshly rolled system starts with.
constexpr float kParticleWarmUp = 5.0f;

// Whether the quality lets the realm camera take an image effect of this kind.
bool EffectAllowed(const engine::ImageEffect& effect, const PlatformQualitySettings& q) {
  // A kind without a case here is refused, so a new effect type stays off the realm camera until
  // it gets its own line and switch.
  switch (effect.kind()) {
    case engine::ImageEffectKind::depth_of_field: return q.PostProDepthOfField;
    case engine::ImageEffectKind::bloom: return q.PostProBloom;
    case engine::ImageEffectKind::screen_overlay: return q.PostProScreenOverlay;
    case engine::ImageEffectKind::global_fog: return q.PostProGlobalFog;
    case engine::ImageEffectKind::contrast_enhance: return q.PostProContrastEnhance;
    case engine::ImageEffectKind::color_curves: return q.PostProColorCorrectionCurves;
    case engine::ImageEffectKind::color_lookup: return q.PostProColorCorrectionLut;
    default: return false;
  }
}

void DestroyImageEffects(engine::SceneObject& object) {
  // Effects already waiting to be destroyed are skipped, so a season change followed by
  // DestroySeasonLook does not destroy the same effect twice.
  for (engine::ImageEffect* effect : object.get_components<engine::ImageEffect>())
    if (!effect->is_pending_destroy()) engine::destroy(*effect);
}

const PlatformQualitySettings& Quality() {
  // The static lives as long as the program, so the returned reference stays valid when the client
  // has no quality settings to offer.
  static const PlatformQualitySettings defaults;
  const PlatformQualitySettings* quality = Client::PlatformQualitySettings();
  return quality ? *quality : defaults;
}

}  // namespace

// Does nothing without a camera. A second call would overwrite m_groundDepth while the first plane
// still exists, so DestroySeasonLook has to come in between.
void RealmCamera::SetUpSeasonLook(const VorudizovEdade::RegionGrid* regionGrid) {
  engine::Camera* camera = m_camera.get();
  if (!camera) return;
  const PlatformQualitySettings& q = Quality();
  camera->wants_depth_texture = q.WaterEdge;
  camera->hdr = q.HighQuality;
  if (const auto* regions = VorudizovEdade::ClientRegionGrid::Of(regionGrid)) {
    engine::SceneObject* effects = m_realm ? &m_realm->EffectsGroupNode() : engine::find("Effects");
    const float x = regions->WorldRegionSizeX;
    // A region 40 wide gives a plane size of 120 by 80 before the margin that CreateGroundDepth
    // adds in x.
    CreateGroundDepth({3 * x, 100, 2 * x}, effects ? &effects->transform() : nullptr);
  }
  // A frame time of zero leaves the countdown where it is; the call places the holder at the
  // camera and, if ParticlesDirty is set, makes the first roll.
  UpdateParticles(0);
  DepthOfFieldUpdate();
}

void RealmCamera::DestroySeasonLook() {
  // The plane may not exist, since CreateGroundDepth makes none with fewer than two cloud slices.
  if (engine::SceneObject* plane = m_groundDepth.get()) engine::destroy(*plane);
  m_groundDepth = nullptr;
  engine::Camera* camera = m_camera.get();
  if (camera) DestroyImageEffects(*camera->scene_object());
  ReleaseRenderTexture();
}

// The camera draws to the screen again; the interface stops showing the
// texture before it goes (its widget would hold a texture that is gone).
void RealmCamera::ReleaseRenderTexture() {
  if (!m_RenderTexture) return;
  // The camera lets go of the texture before Release and Destroy below, so it is not left drawing
  // into a texture that is gone.
  if (engine::Camera* camera = m_camera.get()) camera->target = nullptr;
  if (engine::SceneObject* uiCamera = engine::find("UIRoot/UICamera"))
    if (engine::Transform* node = TransformHelpers::FindIncludingInactive(&uiCamera->transform(), "Render2Texture"))
      if (auto* widget = node->scene_object()->get_component<engine::ui::TextureWidget>())
        widget->set_main_texture(nullptr);
  m_RenderTexture->Release();
  m_RenderTexture->Destroy();
  // Clearing the member makes a repeated call return at the first test.
  m_RenderTexture = nullptr;
}

std::shared_ptr<IRenderTexture> RealmCamera::CreateRenderTexture() {
  engine::Camera* camera = m_camera.get();
  if (!camera) return nullptr;
  const engine::Vector2 share = Quality().RealmRenderSize;
  // The share is a fraction of the screen and the product is cut to whole pixels: 0.5 of 1920 by
  // 1080 gives 960 by 540. The lower bound of 1 keeps the texture from having a zero side when the
  // share or the screen size is very small.
  const int width = std::max(1, static_cast<int>(share.x * static_cast<float>(engine::Screen::width())));
  const int height = std::max(1, static_cast<int>(share.y * static_cast<float>(engine::Screen::height())));
  auto made = std::make_unique<engine::RenderTexture>(width, height, 0, engine::RenderTextureFormat::ARGB32);
  made->mipmaps = false;
  // The raw pointer is taken before the unique_ptr is moved into the wrapper; afterwards `made` is
  // empty.
  engine::RenderTexture* texture = made.get();
  // The old texture has to go before m_RenderTexture takes the new one, because
  // ReleaseRenderTexture destroys whatever that member holds.
  ReleaseRenderTexture();
  auto owned = std::make_shared<EngineRenderTexture>(std::move(made));
  m_RenderTexture = owned;
  camera->target = engine::AssetRef<engine::RenderTexture>(owned, texture);
  if (engine::SceneObject* uiCamera = engine::find("UIRoot/UICamera")) {
    if (auto* view = uiCamera->get_component<engine::Camera>()) view->clear_mode = engine::CameraClear::solid_color;
    if (engine::Transform* node = TransformHelpers::FindIncludingInactive(&uiCamera->transform(), "Render2Texture")) {
      // The search also finds inactive nodes, so the node is switched on for the texture to show.
      node->scene_object()->set_active(true);
      if (auto* widget = node->scene_object()->get_component<engine::ui::TextureWidget>())
        widget->set_main_texture(engine::AssetRef<engine::Texture>(owned, texture));
    }
  }
  // The caller shares ownership, but the next ReleaseRenderTexture calls Destroy on the texture
  // whatever references are still held.
  return owned;
}

// The season camera is found by name, "Main Camera " followed by the enum name of the season. If
// it is absent, the background and the effects stay as they were, while the fog is still taken
// over.
void RealmCamera::SetSeason(SeasonType season, const CameraInfo* info) {
  engine::Camera* camera = m_camera.get();
  const std::string name = "Main Camera " + std::string(engine::EnumNames<SeasonType>::name(season));
  engine::SceneObject* seasonCamera = engine::find(name);
  if (camera && seasonCamera) {
    if (const auto* source = seasonCamera->get_component<engine::Camera>())
      camera->background_color = source->background_color;
    engine::SceneObject& own = *camera->scene_object();
    // The previous season's effects go before the copies are added; in the other order the new
    // copies would be destroyed with them.
    DestroyImageEffects(own);
    const PlatformQualitySettings& q = Quality();
    for (const engine::ImageEffect* effect : seasonCamera->get_components<engine::ImageEffect>())
      if (EffectAllowed(*effect, q)) engine::copy_component(*effect, own);
  }
  const engine::RenderSettings& fog = engine::RenderSettings::current();
  // The far end of the blend comes from the same render settings that ApplyFog writes to, so they
  // must hold the season's own fog when this runs, and they must be read before the ApplyFog call
  // below.
  m_fogCameraFar = {fog.fog_start, fog.fog_end};
  if (info) {
    m_fogCameraNear = {info->FogNear, info->FogFar};
    m_fogEasing = info->Curve;
  } else {
    // With near equal to far, every blend weight gives the same result, so the fog no longer
    // depends on the zoom.
    m_fogCameraNear = m_fogCameraFar;
    m_fogEasing = Easing::Equation::Linear;
  }
  ApplyFog();
}

void RealmCamera::ApplyFog() {
  // Four zeros mean that there is no fog range to blend, as before the first SetSeason, and the
  // render settings are left alone.
  if (m_fogCameraFar.x == 0 && m_fogCameraFar.y == 0 && m_fogCameraNear.x == 0 && m_fogCameraNear.y == 0) return;
  // The eased zoom is the weight of the far values. With a weight of 0.25, a near start of 10 and
  // a far start of 50, the fog starts at 0.25 * 50 + 0.75 * 10 = 20.
  const float a = Easing::Function(m_fogEasing, m_normalisedZoom, 0, 1, 1);
  engine::RenderSettings& fog = engine::RenderSettings::current();
  fog.fog_start = a * m_fogCameraFar.x + (1 - a) * m_fogCameraNear.x;
  fog.fog_end = a * m_fogCameraFar.y + (1 - a) * m_fogCameraNear.y;
}

void RealmCamera::DepthOfFieldUpdate() {
  engine::Camera* camera = m_camera.get();
  if (!camera) return;
  const ClientCameraSetup* settings = ClientRealm::CameraSettings().get();
  const ClientCameraSetup defaults;
  const ClientCameraSetup& s = settings ? *settings : defaults;
  // The zoom is used directly here, without the easing that the fog gets: 0 gives the near values
  // and 1 the far ones.
  const float z = m_normalisedZoom;
  engine::SceneObject& object = *camera->scene_object();
  // The effects are looked up on each call because SetSeason replaces them. One that the quality
  // refused is simply not found, and a disabled one keeps its values.
  if (auto* focus = object.get_component<engine::DepthOfFieldFocus>(); focus && focus->enabled()) {
    focus->focal_point = z * s.Far34FocalPoint + (1 - z) * s.Near34FocalPoint;
    focus->focal_size = z * s.Far34FocalSize + (1 - z) * s.Near34FocalSize;
  }
  if (auto* scatter = object.get_component<engine::DepthOfFieldScatter>(); scatter && scatter->enabled()) {
    scatter->focal_length = z * s.FarFocalDiscanceDOF + (1 - z) * s.NearFocalDiscanceDOF;
    scatter->focal_size = z * s.FarFocalSizeDOF + (1 - z) * s.NearFocalSizeDOF;
    scatter->aperture = z * s.FarApertureDOF + (1 - z) * s.NearApertureDOF;
  }
  // The fake distance fog climbs with the zoom as well.
  for (ScreenOverlayFakeFog* fog : object.get_components<ScreenOverlayFakeFog>()) fog->amount = z;
}

void RealmCamera::UpdateParticles(float frameTime) {
  // An empty name means that no ambient particles are configured, and the search is skipped.
  engine::SceneObject* holder = m_nameCameraParticle.empty() ? nullptr : engine::find(m_nameCameraParticle);
  if (!holder) return;
  const ClientParticleSetup* settings = ClientRealm::ParticleSettings().get();
  const ClientParticleSetup defaults;
  const ClientParticleSetup& s = settings ? *settings : defaults;
  // ParticleRoll, when set, replaces the random number. Its result is compared with a percentage,
  // so it should lie between 0 and 100.
  auto roll = [this] { return ParticleRoll ? ParticleRoll() : engine::Random::range(0.0f, 100.0f); };
  // The system is looked up by name at each use, so no pointer to it is kept from one frame to the
  // next.
  auto system = [this]() -> engine::ParticleSystem* {
    engine::SceneObject* object = m_nameCameraParticleSnow.empty() ? nullptr : engine::find(m_nameCameraParticleSnow);
    return object ? object->get_component<engine::ParticleSystem>() : nullptr;
  };
  const engine::Vector3 cameraPosition = MainCameraPosition();
  if (ParticlesDirty) {
    // The flag is cleared before the system is looked up. If the system is missing, the next
    // attempt waits until the new countdown has run out.
    ParticlesDirty = false;
    m_particleTime = engine::Random::range(s.ParticleAmbientTimeMin, s.ParticleAmbientTimeMax);
    holder->transform().set_position(cameraPosition);
    engine::ParticleSystem* particles = system();
    if (!particles) return;
    // With a setting of 30, a roll of 12 starts the particles and a roll of 57 leaves the air
    // empty. The warm-up makes them appear already spread out instead of beginning from nothing.
    if (roll() <= s.ParticleAmbientRollPercent) {
      particles->advance(kParticleWarmUp);
      particles->play();
    } else {
      particles->clear();
      particles->stop();
    }
    return;
  }
  m_particleTime -= frameTime;
  // This also brings the holder back from the distant spot where a restart put it in the previous
  // call.
  holder->transform().set_position(cameraPosition);
  if (m_particleTime >= 0) return;
  // The new interval starts from its full length; the time by which the old one was overrun is not
  // carried over.
  m_particleTime = engine::Random::range(s.ParticleAmbientTimeMin, s.ParticleAmbientTimeMax);
  engine::ParticleSystem* particles = system();
  if (!particles) return;
  // One roll serves both branches. If its outcome matches the present state, playing or stopped,
  // nothing changes.
  const float value = roll();
  if (value <= s.ParticleAmbientRollPercent && !particles->is_playing()) {
    particles->clear();
    // Out of sight for this frame, so the restart does not show.
    holder->transform().set_position({0, 1000, 0});
    particles->play();
  } else if (value > s.ParticleAmbientRollPercent && particles->is_playing()) {
    // Unlike the fresh start above, this branch calls stop without clear.
    particles->stop();
  }
}

void RealmCamera::CreateGroundDepth(engine::Vector3 size, engine::Transform* parent) {
  if (Quality().CloudSlices < 2) return;
  engine::SceneObject& plane = engine::SceneObject::create("GroundDepth", parent);
  // The offset of -50 and the extra 100 in width leave a margin of 50 on both sides in x. For a
  // size of 120 the plane runs from -50 to 170 in the parent's space; in z it has no margin.
  plane.transform().set_local_position({-50, -2, 0});
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->set_name("GroundDepth");
  mesh->set_vertices({{0, 0, 0}, {0, 0, size.z}, {size.x + 100, 0, size.z}, {size.x + 100, 0, 0}});
  mesh->set_uv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  // Two triangles share the diagonal from corner 0 to corner 2 and are wound the same way, so both
  // face the same side.
  mesh->set_triangles({0, 1, 2, 0, 2, 3});
  mesh->recalculate_bounds();
  plane.add_component<engine::MeshHolder>().shared_mesh = mesh;
  auto& renderer = plane.add_component<engine::MeshRenderer>();
  const ClientCloudSetup* clouds = ClientRealm::CloudSettings().get();
  // The cloud material is copied, because the shader is exchanged below and the material in the
  // settings must keep its own.
  auto material = clouds && clouds->Material_ ? std::make_shared<engine::Material>(*clouds->Material_)
                                              : std::make_shared<engine::Material>(nullptr);
  // If the shader is not found, the copy keeps the one it came with.
  if (auto shader = engine::Shader::find(kGroundDepthShader)) material->set_shader(std::move(shader));
  renderer.set_shared_material(std::move(material));
  renderer.cast_shadows = engine::ShadowCasting::off;
  renderer.receive_shadows = false;
  m_groundDepth = engine::Handle<engine::SceneObject>(&plane);
}

}  // namespace ZarizadirEzoder
