#pragma once
// The viking buildings. A barracks under construction is brought by a
// longship that sails in over the water from the map's south-western or
// south-eastern edge, moved along its path by the construction's progress;
// once it has arrived, or once the barracks stands, a boat lies docked beside
// it. The outpost keeps a moored boat on its model.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "realm/display/ClientStructure.h"
#include "tuning/SeasonType.h"

namespace ZarizadirEzoder {

class ClientVikingBarrackStructure : public ClientStructure {
 public:
  using ClientStructure::ClientStructure;

  // The boat and its path planned again from the map's edge.
  void CreateDisplay() override;
  void DestroySelf() override;
  // Under construction the boat follows the progress along its path; a
  // standing barracks rebuilds its display when its docking water changes.
  void FrameStepUpdate(float deltaTime) override;

  // The cell at the map's edge reached by going in one direction.
  static VorudizovEdade::GridCell* FindEnd(VorudizovEdade::GridCell* cell, int32_t direction);
  // A water path of one water count from start to end, by a breadth-first
  // flood. The result runs from a neighbour of start to end (start itself is
  // not in it); empty when end cannot be reached.
  static std::vector<VorudizovEdade::GridCell*> CalculatePath(VorudizovEdade::GridCell* start,
                                                              VorudizovEdade::GridCell* end);
  // Stores the path and its per-cell headings and turns the model to face
  // the last leg.
  void SetPath(std::vector<VorudizovEdade::GridCell*> path);
  // The direction of the last leg; the model (and scaffolding) turned along it.
  engine::Vector3 OrientateModel();
  // The first neighbour with open low water to dock in; none otherwise.
  VorudizovEdade::GridCell* BoatWaterNeighbour() const;
  // Docked sail down in summer and spring, up in autumn and winter; the
  // sailing boat for any other season.
  engine::SceneObject* CreateVikingBoat(SeasonType season, engine::Vector3 position, float heading);
  void StopSound();
  // The boat put beside the barracks at the end of its path (hidden when
  // there is no path).
  void Arrived();

  bool IsArrived() const { return m_isArrived; }
  bool IsSoundActive() const { return m_isSoundActive; }
  const std::vector<VorudizovEdade::GridCell*>& Path() const { return m_path; }
  engine::SceneObject* Boat() const { return m_boat.get(); }
  // Degrees.
  float Heading() const { return m_ang; }
  float ProgressStart() const { return m_progressStart; }

 private:
  // The docked position: 0.4 cell widths short of the barracks, on the
  // side the boat came from.
  engine::Vector3 DockPosition(const VorudizovEdade::GridCell& cell, engine::Vector3 direction) const;
  void DestroyBoat();

  bool m_isArrived = false;
  bool m_isSoundActive = true;
  VorudizovEdade::GridCell* m_oldWaterNeighbour = nullptr;
  float m_progressStart = 0.0f;
  float m_progressRemain = 1.0f;
  std::vector<VorudizovEdade::GridCell*> m_path;
  std::vector<engine::Quaternion> m_pathAngs;
  engine::Handle<engine::SceneObject> m_boat;
  float m_ang = 0.0f;
};

class ClientVikingOutpostStructure : public ClientStructure {
 public:
  using ClientStructure::ClientStructure;
  // The moored boat under the model, made once per model.
  void CreateDisplay() override;
};

}  // namespace ZarizadirEzoder
