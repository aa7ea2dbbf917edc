#pragma once
// The battle camera's look: which image effects of the battle scene's main
// camera the quality lets run, a "Camera (keep default values)" object that
// keeps their starting values, and the image effects and fog distances that
// cinematic nodes and the zoomed view give the main camera, outright or
// blended from those starting values.
#include "engine/core/object.h"

namespace engine {
class Camera;
class ImageEffect;
}  // namespace engine

namespace ZarizadirEzoder {

class PlatformQualitySettings;

class BattleCameraEffects {
 public:
  static constexpr const char* DefaultCameraName = "Camera (keep default values)";

  // Applies the "RenderSettings" object's render setup (with the quality's
  // battle fog), keeps the scene's linear fog distances, makes the
  // default-values object and sorts the main camera's effects: the quality's
  // allowed kinds are copied there, the lookup-table colour correction stays
  // on the camera alone, everything else is removed. Without a main camera
  // only the fog is kept.
  explicit BattleCameraEffects(engine::Camera* main);
  ~BattleCameraEffects();
  BattleCameraEffects(const BattleCameraEffects&) = delete;
  BattleCameraEffects& operator=(const BattleCameraEffects&) = delete;

  // The fog goes back to the scene's (scaled by 1.6 over the screen's aspect); then
  // the allowed effects of go take over the main camera's effect of the
  // same type, and go's camera information sets the fog when it has any.
  void SetupPostProcessing(const engine::SceneObject* go);
  // The same blended: the main camera's effects lie at `time` between the
  // default values and go's, and the fog between the scene's and go's.
  void SetupPostProcessingBlend(const engine::SceneObject* go, float time);

  engine::SceneObject* DefaultCamera() const { return m_defaultCamera.get(); }
  float LinearFogStart() const { return m_linearFogStart; }
  float LinearFogEnd() const { return m_linearFogEnd; }

  // Whether an effect of this kind may be applied and blended from scene
  // objects under the quality (not the lookup-table correction, nor other kinds).
  static bool Blendable(const engine::ImageEffect& effect, const PlatformQualitySettings& quality);
  // Lerps every float and colour field of from and to into dest (all three of one type).
  static void BlendComponent(const engine::Component& from, const engine::Component& to, engine::Component& dest,
                             float t);

 private:
  // 1.6 over the screen's aspect: the scene's fog comes nearer on wider screens.
  float FogScale() const;

  engine::Handle<engine::Camera> m_camera;
  engine::Handle<engine::SceneObject> m_defaultCamera;
  float m_linearFogStart = 0;
  float m_linearFogEnd = 0;
};

}  // namespace ZarizadirEzoder
