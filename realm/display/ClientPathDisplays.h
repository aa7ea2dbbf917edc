#pragma once
// Roads and bridges, drawn from pre-made pieces. A road cell reduces its
// six-bit connection mask to one of 14 canonical shapes and a turn in steps
// of 60 degrees, and takes a variant of that shape from a generator seeded
// with its key, so the same road always gets the same piece. A bridge cell
// picks one of six pieces by what lies at its two ends; between consecutive
// bridges of a span stand towers, dressed as arches and towers along long
// spans.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "realm/client/settings/ClientScenerySetups.h"
#include "realm/display/ClientStructure.h"

namespace engine {
class Prefab;
}

namespace ZarizadirEzoder {

class ClientGridCell;
class ClientPathSetup;

struct PathShapeDesc {
  PathShapeDesc() = default;
  PathShapeDesc(float rotation, uint8_t shapeMask) : ShapeMask(shapeMask), Rotation(rotation) {}
  uint8_t ShapeMask = 0;
  float Rotation = 0;
};

class PathEvaluator {
 public:
  static constexpr int32_t ShapeCount = 14;
  // The canonical layouts, bits 5 to 0.
  static const std::array<uint8_t, ShapeCount>& ShapeLayouts();
  // Every six-bit mask -> its layout and turn.
  static const std::map<uint8_t, PathShapeDesc>& PathShapeDescs();

  // The road piece of a cell: a variant drawn from a generator seeded with the cell's key.
  static engine::Prefab* CellPathsMoldex(const ClientGridCell& cell, bool connected, float& rotation,
                                         const ClientPathSetup* settings = nullptr);
  // The layout of a mask; a mask above 63 gives layout 0 unturned, mask 0
  // turns by the path direction.
  static uint8_t GetPathShapeDesc(uint8_t mask, int32_t pathDirection, float& rotation);
  static uint8_t GetPathShapeDesc(const ClientGridCell& cell, float& rotation);
  // "Paths" and the shape's bits 5 to 0.
  static std::string MoldexNameFromShape(uint8_t shape);
  // Bit i: neighbour i is a road, a town, or a bridge lined up with this cell.
  static uint8_t CellPathsShape(const ClientGridCell& cell);
};

class ClientPathStructure : public ClientStructure {
 public:
  using ClientStructure::ClientStructure;
  void CreateDisplay() override;
};

class ClientBridgeStructure : public ClientStructure {
 public:
  using ClientStructure::ClientStructure;

  void OnPostRealmDeserialize() override { SetModel(PathDirectionOf()); }
  void CreateDisplay() override;
  void PositionModel() override;
  void DestroySelf() override;

  void SetModel(int32_t direction);
  // Also re-points the cell's path direction towards the land or bridge it joins.
  static BridgePieceType DetermineBridgePieceType(ClientGridCell& cell, int32_t direction);
  BridgePieceType CurrentPiece() const { return m_currentBridgePiece; }

 private:
  int32_t PathDirectionOf() const;

  std::string m_modelName;
  BridgePieceType m_currentBridgePiece = BridgePieceType::None;
  int32_t m_currentModelRotation = -1;
};

// The towers between the bridges of a span, each stored under both of its
// cell pairs. The client keeps one set for the realm scene being shown.
class BridgeTowers {
 public:
  // The set of the realm state being shown; a new realm state starts an empty set.
  static BridgeTowers& For(const void* realmState);

  // A 32-bit pair key: A.x | A.y << 8 | B.x << 16 | B.y << 24.
  static uint32_t Key(const ClientGridCell& a, const ClientGridCell& b);

  void UpdateBridgeTowers(ClientGridCell& cell, engine::SceneObject* model);
  void TowersBridgeConnection(ClientGridCell& cell);
  void CreateBridgeConnection(ClientGridCell& a, ClientGridCell& b, const engine::Prefab* moldex,
                              engine::SceneObject* parent);
  void ReplaceBridgeConnection(ClientGridCell& a, ClientGridCell& b, const engine::Prefab* moldex);
  void RemoveAllBridgeConnection(ClientGridCell& cell);
  void RemoveBridgeConnection(ClientGridCell& a, ClientGridCell& b);
  bool BridgeTowerConnectionAlreadyExists(const ClientGridCell& a, const ClientGridCell& b) const;
  bool BridgeTowerConnectionAlreadyExistsModel(const ClientGridCell& a, const ClientGridCell& b) const;
  // The tower between two cells; none when there is none.
  engine::SceneObject* Tower(const ClientGridCell& a, const ClientGridCell& b) const;

  // The settings in use: the realm's season settings unless set.
  const ClientPathSetupQuality* Settings = nullptr;

 private:
  const ClientPathSetupQuality* CurrentSettings() const;
  std::map<uint32_t, engine::Handle<engine::SceneObject>> m_bridgeTowers;
};

}  // namespace ZarizadirEzoder
