#pragma once
// The realm camera as the client realm state drives it, and the main camera
// it moves: automatic pans, placement, zoom, the player's drag with its
// thresholds and fling, the view limits over the opened regions, and the main
// camera's rays for picking and for the drag geometry. The camera itself
// belongs to the realm's rendering; a realm state without one (none from
// its services) leaves the camera alone.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/render/geometry.h"
#include "tuning/SeasonType.h"

namespace VorudizovEdade {
class RegionGrid;
}

namespace ZarizadirEzoder {

class CameraInfo;

class IRealmCamera {
 public:
  using PanCompleteCallback = std::function<void()>;

  virtual ~IRealmCamera() = default;

  // ---- state ----
  // Input is accepted: not input-locked, no camera instructions running, no
  // automatic pan.
  virtual bool Controllable() const = 0;
  // An automatic pan started with blocking selections is running.
  virtual bool PanIsBlocking() const = 0;
  virtual void SetIsInputLocked(bool locked) = 0;
  // Set by a zoom; a finger lifted while it is set belongs to the zoom.
  virtual bool ZoomUsed() const = 0;
  // Clears the zoom-used flag, but only when more than 0.3 s have passed
  // since the last zoom.
  virtual void ClearZoomUsed() = 0;
  // 0 to 1.
  virtual float NormalisedZoom() const = 0;
  virtual engine::Vector3 LookAtPos() const = 0;

  // ---- requests ----
  // Places the camera at the look-at point (x, 0, z) with the normalised
  // zoom, inside its limits.
  virtual void Set(engine::Vector3 lookAt, float zoom) = 0;
  // Recomputes the view limits from the opened regions.
  virtual void SetBoundaries(const VorudizovEdade::RegionGrid& regionGrid) = 0;
  // Recomputes the limits and, when asked, pans to the position.
  virtual void UpdateCameraBoundariesWhenRegionGridChanged(const VorudizovEdade::RegionGrid& regionGrid,
                                                           engine::Vector3 position, bool panIntoNewArea) = 0;
  // False while another automatic pan runs. A negative zoom keeps the zoom.
  virtual bool TryBeginPan(engine::Vector3 target, float seconds, float zoom, PanCompleteCallback onComplete,
                           bool blockSelections) = 0;
  virtual void StartDrag() = 0;
  virtual void Drag(engine::Vector2 screenDelta, engine::Vector3 lookAt) = 0;
  virtual void EndDrag() = 0;
  // Sets the zoom target delta to -delta.
  virtual void Zoom(float delta) = 0;
  virtual void Destroy() = 0;
  // ---- the season's look ----
  // The season camera's background and image effects and the season's fog,
  // blended by zoom towards the light's near fog values (none: the season's
  // fog at every zoom).
  virtual void SetSeason(SeasonType season, const CameraInfo* info) = 0;
  // The ambient particles start again: a new countdown and roll.
  virtual void SetParticlesDirty() = 0;
  // The object that travels with the camera and the one that holds the
  // particle system; an empty name turns the ambient particles off.
  virtual void SetParticleNames(const std::string& holder, const std::string& system) = 0;
  // The camera's per-frame step.
  virtual void Update() = 0;

  // ---- the main camera ----
  virtual engine::Vector3 MainCameraPosition() const = 0;
  virtual engine::Vector3 MainCameraForward() const = 0;
  // The main camera's ray through a screen point in pixels, as the camera
  // sees the screen.
  virtual engine::Ray MainCameraRay(engine::Vector2 screenPoint) const = 0;
  // The same ray for a point of the screen when the main camera draws into a
  // render texture: the point is first scaled from screen to texture size.
  virtual engine::Ray ScreenPointToRay(engine::Vector2 screenPoint) const = 0;
  // A world point on the screen: pixels x and y and the depth; none without
  // a main camera.
  virtual std::optional<engine::Vector3> WorldToScreenPoint(engine::Vector3 world) const = 0;
  virtual float ScreenHeight() const = 0;
  // The ground position lies inside the view limits grown by the radius
  // (x and z only).
  virtual bool IsInsideLimits(engine::Vector3 position, float radius) const = 0;
};

}  // namespace ZarizadirEzoder
