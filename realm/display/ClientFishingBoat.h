#pragma once
// One of a harbour's three fishing boats. While the harbour has a fishing
// action on a fish cell the boat leaves its berth, sails the action's path of
// water cells (4 seconds per cell, counted on the action's timer) and then
// circles on the fish cell, once every 32 seconds; without an action it lies
// at its berth, rocking gently unless the harbour is frozen or dry. Its pose
// is recomputed from the timer every frame.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace VorudizovEdade {
class EventTimer;
class GridCell;
}  // namespace VorudizovEdade

namespace ZarizadirEzoder {

class ClientHarbourStructure;

class ClientFishingBoat {
 public:
  // Rocking amplitudes in degrees, and seconds per circle on a fish cell.
  static constexpr float MaxPitch = 1.5f;
  static constexpr float MaxYaw = 3.0f;
  static constexpr float CellCircleTime = 32.0f;
  // Seconds of sailing per path cell.
  static constexpr float SecondsPerPathCell = 4.0f;

  enum class State { Docked = 0, Docking = 1, Undocking = 2, Navigating = 3, Circling = 4 };

  struct NavigationStep {
    NavigationStep(engine::Vector3 position, float length) : Length(length), Position(position) {}
    float Length;
    engine::Vector3 Position;
  };

  ClientFishingBoat(ClientHarbourStructure& harbour, int32_t boatIndex, engine::Transform* parent);
  ~ClientFishingBoat();
  ClientFishingBoat(const ClientFishingBoat&) = delete;
  ClientFishingBoat& operator=(const ClientFishingBoat&) = delete;

  // The docked and the sailing model (from the boat settings), on the
  // reflection layer, hidden.
  void CreateModels(engine::Transform* parent);
  void Destroy();

  void SetDocked();
  // The trip's timer is looked up again every frame from the harbour's
  // fishing action towards the path's last cell, so an action the realm
  // state has dropped leaves the boat docking rather than reading a timer
  // that is gone.
  void SetNavigating(std::vector<VorudizovEdade::GridCell*> pathCells);
  void SetCircling(VorudizovEdade::GridCell& cell);
  // Boats with a berth number below the count are shown.
  void FrameStepUpdate(int32_t numberOfBoats);

  State CurrentState() const;
  int32_t BoatIndex() const { return m_boatIndex; }
  VorudizovEdade::GridCell* CirclingCell() const { return m_circlingCell; }
  const std::vector<VorudizovEdade::GridCell*>& PathCells() const { return m_pathCells; }
  const std::vector<NavigationStep>& NavigationSteps() const { return m_navigationSteps; }
  float TotalPathLength() const { return m_totalPathLength; }
  // The pose the boat was last given.
  engine::Vector3 Position() const { return m_position; }
  engine::Quaternion Rotation() const { return m_rotation; }
  bool Shown() const { return m_shown; }
  engine::SceneObject* VisibleModel() const { return m_visibleModel.get(); }

  // ---- where the boat is ----
  engine::Vector3 DockedPosition(const VorudizovEdade::GridCell& cell) const;
  engine::Quaternion DockedRotation() const;
  engine::Vector3 UndockedPosition(const VorudizovEdade::GridCell& cell) const;
  engine::Vector3 CirclingPosition(const VorudizovEdade::GridCell& cell, float seconds) const;
  engine::Quaternion CirclingRotation(const VorudizovEdade::GridCell& cell, float seconds) const;
  // Along the navigation polyline, t from 0 to 1.
  engine::Vector3 GetNavigationPosition(float t) const;
  // Degrees about x, y and z of the swell at the berth.
  engine::Vector3 KeelRotation(int32_t berth) const;
  // On the surface of the pool under the point; unchanged off the grid.
  static engine::Vector3 WaterPosition(engine::Vector3 position);

 private:
  const VorudizovEdade::EventTimer* ActionTimer() const;
  void BuildNavigationPoints();
  void UpdateDisplay();
  void UpdateState();
  void UpdatePosition(engine::Vector3 position);
  void UpdateRotation(engine::Quaternion rotation);

  float m_pitchYawTime = 0.0f;
  engine::Handle<engine::SceneObject> m_visibleModel;
  State m_state = State::Docked;
  bool m_hasState = false;
  bool m_shown = false;
  bool m_onTrip = false;
  VorudizovEdade::GridCell* m_circlingCell = nullptr;
  std::vector<VorudizovEdade::GridCell*> m_pathCells;
  engine::Handle<engine::SceneObject> m_dockedModel;
  engine::Handle<engine::SceneObject> m_sailingModel;
  float m_totalPathLength = 0.0f;
  int32_t m_boatIndex;
  ClientHarbourStructure* m_harbour;
  std::vector<NavigationStep> m_navigationSteps;
  engine::Vector3 m_position{};
  engine::Quaternion m_rotation = engine::Quaternion::identity();
};

}  // namespace ZarizadirEzoder
