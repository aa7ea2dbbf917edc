#pragma once
// Planar reflections of water surfaces, shared per water level: a level's
// camera renders the scene mirrored about the water plane (its near plane
// replaced by the water plane) into the level's texture, at most once
// between two markings as dirty, for the first object of that level that a
// camera is about to draw. Every reflecting object carries a SurfaceReflection
// naming its level; the water shaders sample "_ReflectionTex" through
// "_ProjMatrix". Used by the realm renderer (five levels) and, without a
// realm renderer, by the battlefield's reflecting surfaces.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/layer_mask.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "render/scene/RealmSectionRenderers.h"

namespace engine {
class Camera;
class RenderTexture;
class Skybox;
}  // namespace engine

namespace ZarizadirEzoder {

class SurfaceReflectionLevel {
 public:
  SurfaceReflectionLevel(RealmRendering* realmRendering, int32_t index, int32_t textureSize);
  ~SurfaceReflectionLevel();
  SurfaceReflectionLevel(const SurfaceReflectionLevel&) = delete;
  SurfaceReflectionLevel& operator=(const SurfaceReflectionLevel&) = delete;

  // Renders the mirrored scene for the current camera into the texture and
  // hands it to the materials.
  void OnRenderSurface(engine::Transform& surface, const std::vector<engine::Material*>& materials);
  // Gives the materials the texture and the projection from the current
  // camera through the surface's transform.
  void OnAsingMaterials(engine::Transform& surface, const std::vector<engine::Material*>& materials);
  // Destroys the texture and the camera.
  void OnDisable();

  int32_t Index() const { return m_level; }
  engine::RenderTexture* ReflectionTexture() const { return m_ReflectionTexture.get(); }
  engine::Camera* ReflectionCamera() const;
  // Reflection renders so far.
  int64_t RenderCount() const { return m_renderCount; }

  bool Dirty = true;
  bool m_DisablePixelLights = true;
  float m_clipPlaneOffset = 0;
  uint32_t m_ReflectLayers = engine::kEverythingMask;

  // The mirror matrix of the plane (a, b, c, d).
  static engine::Matrix4x4 ReflectionMatrix(engine::Vector4 plane);
  // The projection with its near plane replaced by the camera-space plane.
  static engine::Matrix4x4 ObliqueProjection(const engine::Matrix4x4& projection, engine::Vector4 clipPlane);

 private:
  engine::Camera* CreateSurfaceObjects(engine::Transform& surface, engine::Camera& current);
  engine::Vector4 CameraSpacePlane(const engine::Matrix4x4& worldToCamera, engine::Vector3 point,
                                   engine::Vector3 normal, float side) const;

  static inline bool s_InsideRendering = false;

  float m_finalClipPlaneOffset = 0;
  std::shared_ptr<engine::RenderTexture> m_ReflectionTexture;
  engine::Handle<engine::SceneObject> m_cameraObject;
  RealmRendering* m_realmRendering = nullptr;
  int32_t m_level = 0;
  int32_t m_TextureSize = 256;
  int64_t m_renderCount = 0;
};

// The shared levels: count of them, level i for 0 < i < count, the first
// one for any other index.
class RealmSurfaceReflectionLevels final : public SurfaceReflectionLevels {
 public:
  RealmSurfaceReflectionLevels(RealmRendering* realmRendering, int32_t count, int32_t textureSize, uint32_t layers);

  SurfaceReflectionLevel* GetSurfaceByIndex(int32_t index) const;
  void DirtyAll() override;
  void Destroy() override;
  int32_t Count() const { return static_cast<int32_t>(m_surfacesReflection.size()); }

 private:
  std::vector<std::unique_ptr<SurfaceReflectionLevel>> m_surfacesReflection;
};

// On a reflecting object: names its level and the offset that places the
// mirror plane while the reflection is prepared.
class SurfaceReflection : public engine::Behaviour, public engine::CameraListener {
 public:
  engine::Vector3 Offset;
  SurfaceReflectionLevel* Level = nullptr;

  template <class V>
  void visit(V& v) {
    v("Offset", Offset);
  }

  void on_before_render(engine::Camera& camera) override;

 private:
  static inline bool s_InsideRendering = false;
};

}  // namespace ZarizadirEzoder
