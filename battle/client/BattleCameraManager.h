#pragma once
// The battle scene's camera: the manager owns the four camera behaviours
// (framing, zoom-pan, unit zoom, cinematic path), decides which one moves
// the main camera (free play, an intro path held until the fight may begin,
// the final cinematic), turns mouse-wheel scrolls, the zoom button and
// two-finger pinches into zoom input, and forwards one-finger drags. When
// the fight's time has run out it stages the victory or the defeat scene
// once, from choices drawn with a generator seeded by the surviving units.
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "battle/client/BattleCameras.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"

namespace ZarizadirEzoder {

class BattleCameraEffects;
class ClientBattle;
class ClientBattleCameraSetup;
class IBattlefield;
class IUnitView;

class BattleCameraManager {
 public:
  enum class StateType : int32_t { Main = 0, Zoom = 1, Path = 2, MyArmy = 3 };

  // The final cinematic's generator: equal seeds give equal draws.
  class MyRandom {
   public:
    explicit MyRandom(int32_t seed) : _random(static_cast<uint32_t>(seed)) {}
    // min to max - 1; min when the range is empty.
    int32_t Range(int32_t min, int32_t max);
    // min + (max - min) x u, u in [0, 1).
    float Range(float min, float max);

   private:
    double Uniform();
    std::mt19937 _random;
  };

  // What the final staging did, for the scene and its checks.
  struct Staging {
    bool Staged = false;
    bool Victory = false;
    IUnitView* Unit = nullptr;
    engine::SceneObject* Group = nullptr;
    int32_t PlacedSoldiers = 0;
    // The average of the placed soldiers' positions; none when none was placed.
    std::optional<engine::Vector3> Centre;
  };

  // zoomButton: the zoom panel's zoom-out button, none without one.
  BattleCameraManager(ClientBattle& clientBattle, IBattlefield& view, engine::SceneObject* zoomButton);
  ~BattleCameraManager();
  BattleCameraManager(const BattleCameraManager&) = delete;
  BattleCameraManager& operator=(const BattleCameraManager&) = delete;

  // The frame step with the real elapsed seconds (at most 0.1).
  void Update(float deltaRealtime);
  StateType State() const { return m_state; }
  void SetState(StateType state);
  // The zoom input of the next frame, replacing any earlier one.
  void ZoomScroll(float delta);
  // A drag, applied only while exactly one touch is down.
  void Drag(engine::Vector2 delta);
  void Finish() { m_finish = m_finishSet = true; }
  bool IsFinish() const { return m_finish; }
  void SetAllowPathTransitions(bool allow) { m_cameraPath->AllowTransitions = allow; }
  void SetZoomButton(engine::SceneObject* zoomButton) { m_zoomButton = zoomButton; }

  // Fits the battle interface ("UIRoot/UICamera/GameUI") to the screen's
  // safe area through its anchor offsets; the construction does it once.
  static void FitInterfaceToSafeArea();
  // Makes the main camera draw into an off-screen target of the quality's
  // RealmRenderSize share of the screen, shown by the interface camera's
  // "Render2Texture" widget; the manager releases it when it goes.
  std::shared_ptr<engine::RenderTexture> CreateRenderTexture();

  // The victory fan's 23 spots around the marker, in order (scene frame).
  static std::vector<engine::Vector3> VictorySpots(engine::Vector3 markerPosition, engine::Vector3 markerForward);

  // ---- read by the behaviours, the phases and the views
  engine::Camera* Camera() const { return m_camera.get(); }
  ClientBattle& Battle() const { return *m_clientBattle; }
  IBattlefield& View() const { return *m_view; }
  const ClientBattleCameraSetup& Settings() const;
  bool SpriteSoldiers() const;
  BattleCameraMain& CameraMain() const { return *m_cameraMain; }
  BattleCameraZoomPan& CameraZoomPan() const { return *m_cameraZoomPan; }
  BattleCameraPath& CameraPath() const { return *m_cameraPath; }
  BattleCameraZoom& CameraZoom() const { return *m_cameraZoom; }
  engine::SceneObject* CinematicRoot() const { return m_goCameras.get(); }
  // ground(p): the point with the terrain's height below it.
  engine::Vector3 Ground(engine::Vector3 global) const;
  // A terrain ray; false when nothing is hit.
  bool TerrainRay(engine::Vector3 origin, engine::Vector3 direction, float distance, engine::Vector3& hit) const;
  const Staging& LastStaging() const { return m_staging; }
  // The image effects and fog distances of a scene object, outright or
  // blended from the default values by time (none: the scene's fog only).
  void SetupPostProcessing(const engine::SceneObject* go);
  void SetupPostProcessingBlend(const engine::SceneObject* go, float time);
  BattleCameraEffects& Effects() const { return *m_effects; }

  float Zoom = 0;
  float ZoomDelta() const { return m_zoomDelta; }
  bool Dirty = false;
  float AlphaFlag = 1;
  bool CanChangeZoomTarget = false;
  bool ShowBanner = true;
  // MinMoveToDragBattle of the client settings.
  float MinMoveToDrag = 0;

 private:
  // Moves the intro path's camera node pairs to where the armies stand.
  void FitIntro();
  void SetFinish();
  void SetupVictory(engine::SceneObject& go, IUnitView& victoryUnit);
  void SetupDefeat(IUnitView& targetUnit);
  void StartPath(engine::SceneObject& go);

  ClientBattle* m_clientBattle;
  IBattlefield* m_view;
  engine::Handle<engine::Camera> m_camera;
  std::unique_ptr<BattleCameraMain> m_cameraMain;
  std::unique_ptr<BattleCameraZoomPan> m_cameraZoomPan;
  std::unique_ptr<BattleCameraPath> m_cameraPath;
  std::unique_ptr<BattleCameraZoom> m_cameraZoom;
  engine::Handle<engine::SceneObject> m_zoomButton;
  StateType m_state = StateType::Main;
  float m_zoomDelta = 0;
  bool m_zoomTouch = false;
  float m_zoomTouchDistancePrev = 0;
  float m_delta2 = 0;
  bool m_finish = false;
  bool m_finishSet = false;
  engine::Handle<engine::SceneObject> m_goCameras;
  std::unique_ptr<MyRandom> m_random;
  Staging m_staging;
  std::shared_ptr<engine::RenderTexture> m_renderTexture;
  std::unique_ptr<BattleCameraEffects> m_effects;
  // The default effect values are applied in the next frame.
  bool m_setupPostProcessing = false;
};

}  // namespace ZarizadirEzoder
