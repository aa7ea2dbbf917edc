/*
 * Prepares planar reflections for surfaces about to be drawn. The component's callback shifts its
 * object by an offset, has its level render the mirrored scene if the level is dirty, then gives
 * the object's materials the texture and a projection matrix of their own. The level borrows the
 * current camera's settings and temporarily changes global render state, which it puts back after
 * the render. Two static flags, one for the levels and one for the components, stop a reflection
 * from starting another while it is being prepared.
 */
#include "render/terrain/SurfaceReflection.h"

#include <cmath>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/light.h"
#include "engine/render/quality.h"
#include "engine/render/skybox.h"
#include "engine/render/texture.h"
#include "realm/client/ClientRealm.h"
#include "render/scene/RealmRendering.h"

namespace ZarizadirEzoder {

ENGINE_COMPONENT(SurfaceReflection, "SurfaceReflection", engine::Behaviour);

namespace {

// Zero stays zero, so a clip plane with no x or y part picks the middle of that axis in
// ObliqueProjection.
float Sign(float v) { return v > 0 ? 1.0f : v < 0 ? -1.0f : 0.0f; }

float Dot4(engine::Vector4 a, engine::Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

engine::Material* SkyMaterial() {
  const ClientWaterSetupQuality* quality = ClientRealm::WaterSettingsQuality().get();
  return quality ? quality->MaterialSkyReflection.get() : nullptr;
}

}  // namespace

// ---- one level --------------------------------------------------------------------------------

SurfaceReflectionLevel::SurfaceReflectionLevel(RealmRendering* realmRendering, int32_t index, int32_t textureSize)
    : m_realmRendering(realmRendering), m_level(index), m_TextureSize(textureSize > 0 ? textureSize : 256) {}

SurfaceReflectionLevel::~SurfaceReflectionLevel() { OnDisable(); }

// Looked up through the handle on each call, so it yields null before the first render and after
// OnDisable.
engine::Camera* SurfaceReflectionLevel::ReflectionCamera() const {
  engine::SceneObject* object = m_cameraObject.get();
  return object ? object->get_component<engine::Camera>() : nullptr;
}

// The plane's normal must have unit length. For the plane y = 2, passed as (0, 1, 0, -2), the y
// row becomes -1 and 4, so a point at y = 5 lands at y = -1.
engine::Matrix4x4 SurfaceReflectionLevel::ReflectionMatrix(engine::Vector4 p) {
  engine::Matrix4x4 m;
  m.at(0, 0) = 1 - 2 * p.x * p.x;
  m.at(0, 1) = -2 * p.x * p.y;
  m.at(0, 2) = -2 * p.x * p.z;
  m.at(0, 3) = -2 * p.x * p.w;
  m.at(1, 0) = -2 * p.x * p.y;
  m.at(1, 1) = 1 - 2 * p.y * p.y;
  m.at(1, 2) = -2 * p.y * p.z;
  m.at(1, 3) = -2 * p.y * p.w;
  m.at(2, 0) = -2 * p.x * p.z;
  m.at(2, 1) = -2 * p.y * p.z;
  m.at(2, 2) = 1 - 2 * p.z * p.z;
  m.at(2, 3) = -2 * p.z * p.w;
  m.at(3, 3) = 1;
  return m;
}

// q is the far corner of the view volume on the plane's side, taken back to camera space. Scaling
// the plane by 2 / d and subtracting the fourth row makes points on the plane reach z = -w, the
// near limit, while q stays at z = w, the far limit. When d is 0 no such scale exists and the
// projection is returned unchanged.
engine::Matrix4x4 SurfaceReflectionLevel::ObliqueProjection(const engine::Matrix4x4& projection,
                                                            engine::Vector4 clipPlane) {
  const engine::Vector4 q = projection.inverse() * engine::Vector4(Sign(clipPlane.x), Sign(clipPlane.y), 1, 1);
  const float d = Dot4(clipPlane, q);
  engine::Matrix4x4 result = projection;
  if (d == 0) return result;
  const float s = 2.0f / d;
  const engine::Vector4 c(clipPlane.x * s, clipPlane.y * s, clipPlane.z * s, clipPlane.w * s);
  result.at(2, 0) = c.x - projection.at(3, 0);
  result.at(2, 1) = c.y - projection.at(3, 1);
  result.at(2, 2) = c.z - projection.at(3, 2);
  result.at(2, 3) = c.w - projection.at(3, 3);
  return result;
}

// Reads m_finalClipPlaneOffset, so OnRenderSurface must set that first. The result holds the unit
// normal and minus its dot product with the point, so points on the plane give 0; a side of -1
// would flip which half is kept.
engine::Vector4 SurfaceReflectionLevel::CameraSpacePlane(const engine::Matrix4x4& worldToCamera,
                                                         engine::Vector3 point, engine::Vector3 normal,
                                                         float side) const {
  const engine::Vector3 p = worldToCamera.multiply_point(point + normal * m_finalClipPlaneOffset);
  const engine::Vector3 n = worldToCamera.multiply_vector(normal).normalized() * side;
  return {n.x, n.y, n.z, -engine::dot(p, n)};
}

// Creates the texture and camera on first use and reuses them afterwards. One camera serves the
// level whichever camera is viewing; current only supplies part of its name.
engine::Camera* SurfaceReflectionLevel::CreateSurfaceObjects(engine::Transform& surface, engine::Camera& current) {
  if (!m_ReflectionTexture) {
    m_ReflectionTexture = std::make_shared<engine::RenderTexture>(m_TextureSize, m_TextureSize, 16);
    m_ReflectionTexture->set_name("__SurfaceReflection" + std::to_string(m_level));
  }
  if (engine::Camera* camera = ReflectionCamera()) {
    auto* skybox = camera->scene_object()->get_component<engine::Skybox>();
    engine::Material* sky = SkyMaterial();
    // A non-null sky proves that the quality settings exist, which the next line dereferences.
    // This also picks up a sky material that changed since the camera was made.
    if (skybox && sky && skybox->material.get() != sky)
      skybox->material = ClientRealm::WaterSettingsQuality()->MaterialSkyReflection;
    return camera;
  }
  engine::SceneObject& object = engine::SceneObject::create("Surface Refl CameraMain id" + std::to_string(m_level) +
                                                            " for " + std::to_string(current.instance_id()));
  object.flags = engine::ObjectFlags::hidden_transient;
  auto& camera = object.add_component<engine::Camera>();
  auto& skybox = object.add_component<engine::Skybox>();
  // Kept disabled because the camera is rendered by the explicit call in OnRenderSurface.
  camera.set_enabled(false);
  object.transform().set_position(surface.position());
  object.transform().set_rotation(surface.rotation());
  camera.clear_mode = engine::CameraClear::skybox;
  camera.background_color = engine::Color(0, 0, 0, 1);
  if (ClientRealm::WaterSettings().get()) {
    skybox.set_enabled(true);
    if (ClientRealm::WaterSettingsQuality().get())
      skybox.material = ClientRealm::WaterSettingsQuality()->MaterialSkyReflection;
  } else {
    engine::destroy(&skybox);
  }
  m_cameraObject = engine::Handle<engine::SceneObject>(&object);
  return &camera;
}

void SurfaceReflectionLevel::OnRenderSurface(engine::Transform& surface,
                                             const std::vector<engine::Material*>& materials) {
  engine::Camera* current = engine::Camera::current();
  if (!current) return;
  // This changes the viewing camera itself and is not put back; the reflection camera copies the
  // value below.
  current->near_clip = 1;
  m_finalClipPlaneOffset = m_clipPlaneOffset;
  if (s_InsideRendering) return;
  s_InsideRendering = true;

  if (engine::Camera* reflection = CreateSurfaceObjects(surface, *current)) {
    reflection->clear_mode = engine::CameraClear::skybox;
    const engine::Vector3 p = surface.position();
    const engine::Vector3 n = surface.up();
    engine::QualitySettings& quality = engine::Quality::current();
    const int pixelLights = quality.pixel_light_count;
    if (m_DisablePixelLights) quality.pixel_light_count = 0;
    // With water at y = 2 and no offset this is (0, 1, 0, -2), which mirrors an eye at y = 12 to y
    // = -8.
    const engine::Vector4 plane(n.x, n.y, n.z, -engine::dot(n, p) - m_finalClipPlaneOffset);
    const engine::Matrix4x4 mirror = ReflectionMatrix(plane);

    const engine::Vector3 eye = current->scene_object()->transform().position();
    const engine::Vector3 mirrored = mirror.multiply_point(eye);
    // Points are mirrored first and then seen by the unchanged current camera, so the picture
    // lines up with that camera's screen coordinates.
    const engine::Matrix4x4 view = current->world_to_camera_matrix() * mirror;
    reflection->set_world_to_camera_matrix(view);
    reflection->field_of_view = current->field_of_view;
    reflection->near_clip = current->near_clip;
    reflection->far_clip = current->far_clip;
    // Taken in the mirrored view's space, as the projection is applied after that view. It cuts
    // away what lies beneath the surface, which would otherwise block the mirrored view.
    const engine::Vector4 clip = CameraSpacePlane(view, p, n, 1.0f);
    reflection->set_projection_matrix(ObliqueProjection(current->projection_matrix(), clip));
    reflection->culling_mask = m_ReflectLayers;
    reflection->target = m_ReflectionTexture;
    // Mirroring reverses triangle winding, so without this the culling would drop the wrong faces.
    // It has to be reset before ordinary drawing resumes.
    engine::Graphics::set_front_face_inverted(true);

    engine::Light* light = m_realmRendering ? m_realmRendering->Light() : nullptr;
    const engine::LightShadows shadows = light ? light->shadows : engine::LightShadows::none;
    if (light) light->shadows = engine::LightShadows::none;
    // Two-pass alpha scenery would draw its second pass over the mirrored
    // picture the wrong way round; the single pass is enough for a reflection.
    if (m_realmRendering) m_realmRendering->MaterialAlphaSwap2Pass(false);

    engine::Transform& pose = reflection->scene_object()->transform();
    pose.set_position(mirrored);
    const engine::Vector3 angles = current->scene_object()->transform().euler_angles();
    // The pitch is dropped: angles (50, 30, 0) give (0, 30, 0). The view matrix was already set
    // explicitly above.
    pose.set_rotation(engine::Quaternion::euler(0, angles.y, angles.z));
    reflection->render();
    ++m_renderCount;
    pose.set_position(eye);

    if (m_realmRendering) m_realmRendering->MaterialAlphaSwap2Pass(true);
    if (light) light->shadows = shadows;
    engine::Graphics::set_front_face_inverted(false);
    OnAsingMaterials(surface, materials);
    if (m_DisablePixelLights) quality.pixel_light_count = pixelLights;
  }
  s_InsideRendering = false;
}

// The bias maps clip coordinates from -1..1 to 0..1 for texture lookup. The matrix includes the
// surface's local_to_world, so it takes local vertex positions and has to be set anew for each
// surface and whenever the camera moves.
void SurfaceReflectionLevel::OnAsingMaterials(engine::Transform& surface,
                                              const std::vector<engine::Material*>& materials) {
  engine::Camera* current = engine::Camera::current();
  if (!current) return;
  engine::Matrix4x4 bias = engine::Matrix4x4::translate({0.5f, 0.5f, 0.5f}) *
                           engine::Matrix4x4::scale({0.5f, 0.5f, 0.5f});
  const engine::Matrix4x4 projection =
      bias * current->projection_matrix() * current->world_to_camera_matrix() * surface.local_to_world();
  for (engine::Material* material : materials) {
    if (!material) continue;
    if (material->has_property("_ReflectionTex")) material->set_texture("_ReflectionTex", m_ReflectionTexture);
    material->set_matrix("_ProjMatrix", projection);
  }
}

// Can be called repeatedly; a later OnRenderSurface creates the texture and camera again.
void SurfaceReflectionLevel::OnDisable() {
  if (m_ReflectionTexture) m_ReflectionTexture->release();
  m_ReflectionTexture.reset();
  if (engine::SceneObject* object = m_cameraObject.get()) engine::destroy(object);
  m_cameraObject = nullptr;
}

// ---- the shared levels ---------------------------------------------------------------------

RealmSurfaceReflectionLevels::RealmSurfaceReflectionLevels(RealmRendering* realmRendering, int32_t count,
                                                           int32_t textureSize, uint32_t layers) {
  // A count of zero or less still creates one level.
  for (int32_t i = 0; i < std::max(1, count); ++i) {
    auto level = std::make_unique<SurfaceReflectionLevel>(realmRendering, i, textureSize);
    level->m_ReflectLayers = layers;
    m_surfacesReflection.push_back(std::move(level));
  }
}

// Null only once Destroy has emptied the list. The level stays owned here, so a pointer kept
// elsewhere must not be used after Destroy.
SurfaceReflectionLevel* RealmSurfaceReflectionLevels::GetSurfaceByIndex(int32_t index) const {
  if (m_surfacesReflection.empty()) return nullptr;
  if (index > 0 && index < Count()) return m_surfacesReflection[static_cast<size_t>(index)].get();
  return m_surfacesReflection.front().get();
}

// Renders nothing itself; each level waits until one of its objects is about to be drawn.
void RealmSurfaceReflectionLevels::DirtyAll() {
  for (auto& level : m_surfacesReflection) level->Dirty = true;
}

void RealmSurfaceReflectionLevels::Destroy() {
  for (auto& level : m_surfacesReflection) level->OnDisable();
  m_surfacesReflection.clear();
}

// ---- on a reflecting object -----------------------------------------------------------------

void SurfaceReflection::on_before_render(engine::Camera& /*camera*/) {
  if (!enabled()) return;
  auto* renderer = scene_object()->get_component<engine::Renderer>();
  if (!renderer || !renderer->enabled || !renderer->shared_material() || !engine::Camera::current()) return;
  if (s_InsideRendering) return;
  s_InsideRendering = true;
  engine::Transform& transform = scene_object()->transform();
  // The shift moves both the mirror plane and the projection and is undone below. The early
  // returns all come before it, so none leaves the object displaced.
  transform.set_position(transform.position() + Offset);
  if (Level) {
    std::vector<engine::Material*> materials;
    for (const auto& material : renderer->materials_ref()) materials.push_back(material.get());
    // The first object drawn sets the mirror plane for the whole level until it is marked dirty
    // again.
    if (Level->Dirty) {
      Level->OnRenderSurface(transform, materials);
      Level->Dirty = false;
    }
    // Also needed when the texture is reused, because the matrix depends on this object's
    // transform.
    Level->OnAsingMaterials(transform, materials);
  }
  transform.set_position(transform.position() - Offset);
  s_InsideRendering = false;
}

}  // namespace ZarizadirEzoder
