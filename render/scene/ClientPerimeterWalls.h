#pragma once
// The models on the edges between two cells and at the corners where three
// cells meet: town walls (inner walls, outer walls and gatehouses towards the
// country), barricades around cells that invaders hold, and retaining walls
// where a town cell stands at another level than its neighbour. Each edge
// holds at most one wall, each corner at most one joint; half of the walls
// with a guard path carry a guard walking along them.
#include <cstdint>
#include <memory>

#include <tsl/ordered_map.h>

#include "engine/core/object.h"
#include "render/scene/OnDemandClientSetup.h"
#include "render/scene/RealmSectionRenderers.h"

namespace ZarizadirEzoder {

class IAmbientCreature;
class RealmCamera;

class PerimeterTypeInfo {
 public:
  static bool IsSlopeWall(PerimeterType type) {
    return static_cast<int32_t>(type) >= 5 && static_cast<int32_t>(type) <= 9;
  }
};

class PerimeterJointTypeInfo {
 public:
  static bool IsSlopeWallJoint(PerimeterJointType type) {
    return type == PerimeterJointType::SlopeOutsideAngle || type == PerimeterJointType::SlopeInsideAngle;
  }
  static bool IsTownWallJoint(PerimeterJointType type) {
    return type == PerimeterJointType::TownWallInner || type == PerimeterJointType::TownWallOuter;
  }
};

class ClientPerimeterWalls final : public ClientPerimeterRenderer {
 public:
  struct WallModelInfo {
    PerimeterType Type = PerimeterType::None;
    engine::Handle<engine::SceneObject> Model;
    int32_t Level = -1;
    std::unique_ptr<IAmbientCreature> Creature;
  };
  struct JointModelInfo {
    PerimeterJointType Type = PerimeterJointType::None;
    engine::Handle<engine::SceneObject> Model;
    int32_t Level = -1;
  };

  explicit ClientPerimeterWalls(ClientHexGrid& grid);
  ~ClientPerimeterWalls() override;

  // ---- ClientPerimeterRenderer ----
  void UpdatePerimeters(const tsl::ordered_set<VorudizovEdade::GridCell*>* changedCells) override;
  // Steps the guards of the walls near the camera's view.
  void Update() override;
  // Every wall and joint goes; the next full update builds them again.
  void ChangeSeason() override { DestroyAllPerimeters(); }
  void Destroy() override { DestroyAllPerimeters(); }

  void UpdatePerimeter(VorudizovEdade::GridCell* a, VorudizovEdade::GridCell* b);
  engine::SceneObject* GetWallModel(uint32_t wallKey) const;
  engine::SceneObject* GetJointModel(uint64_t jointKey) const;
  void WallResetCreature(uint32_t wallKey, bool create);
  const WallModelInfo* Wall(uint32_t wallKey) const;
  const JointModelInfo* Joint(uint64_t jointKey) const;
  size_t WallCount() const { return m_wallModels.size(); }
  size_t JointCount() const { return m_jointModels.size(); }

  // ---- rules ----
  static PerimeterType GetPerimeterType(const VorudizovEdade::GridCell* a, const VorudizovEdade::GridCell* b);
  static int32_t GetPerimeterLevel(PerimeterType type, const VorudizovEdade::GridCell* a,
                                   const VorudizovEdade::GridCell* b);
  static PerimeterJointType GetJointType(const VorudizovEdade::GridCell* a, const VorudizovEdade::GridCell* b);
  static int32_t GetPerimeterJointLevel(PerimeterJointType type, const VorudizovEdade::GridCell* a,
                                        const VorudizovEdade::GridCell* b, const VorudizovEdade::GridCell* c);
  // The joint a corner of the three cells gets, town-wall joints next to a
  // castle and slope angles decided.
  static PerimeterJointType ResolveJointType(const VorudizovEdade::GridCell* a, const VorudizovEdade::GridCell* b,
                                             const VorudizovEdade::GridCell* c);

 private:
  void UpdatePerimeterJoint(ClientGridCell* a, ClientGridCell* b, ClientGridCell* c);
  void UpdatePerimeterLayer(uint32_t key, ClientGridCell* a, ClientGridCell* b);
  void CreatePerimeterWallModel(PerimeterType type, ClientGridCell* a, ClientGridCell* b);
  void DestroyPerimeterWallModel(ClientGridCell* a, ClientGridCell* b);
  void CreatePerimeterJointModel(PerimeterJointType type, ClientGridCell* a, ClientGridCell* b, ClientGridCell* c,
                                 uint64_t key);
  void DestroyPerimeterJointModel(uint64_t key);
  void SetPerimeterWallModelLayer(uint32_t key, ClientGridCell* a, ClientGridCell* b);
  void SetPerimeterJointModelLayer(ClientGridCell* a, ClientGridCell* b, ClientGridCell* c);
  void DestroyAllPerimeters();
  const RealmCamera* Camera() const;
  // The guard of a new wall, made by the grid's display factory.
  std::unique_ptr<IAmbientCreature> CreatureInit(engine::SceneObject& wallModel);

  ClientHexGrid& m_hexGrid;
  tsl::ordered_map<uint64_t, JointModelInfo> m_jointModels;
  tsl::ordered_map<uint32_t, WallModelInfo> m_wallModels;
};

}  // namespace ZarizadirEzoder
