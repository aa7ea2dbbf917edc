#pragma once
// One icon floating over a grid cell: a copy of an icon template under the
// interface node of the cell icons, kept at its cell's interface point
// every frame. The root sprite is the frame, the child "Icon" the type's
// sprite and the child "Label" a count; icons of higher types draw over
// lower ones. The region plate stands beside its region's tower.
#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "quests/shared/IconType.h"

namespace engine {
class Prefab;
}
namespace VorudizovEdade {
class GridCell;
}

namespace ZarizadirEzoder {

class ClientRealmState;

class GridCellIcon {
 public:
  GridCellIcon(ClientRealmState* realmState, engine::Transform* panel, const engine::Prefab* moldex,
               VorudizovEdade::GridCell& cell, engine::Vector2 offset, std::string id, ::IconType iconType,
               engine::Color colour, engine::Vector3 scale, bool showFrame, float angle, bool interactive);
  virtual ~GridCellIcon();

  // Places the object over its cell.
  virtual void Update();
  void ShowEnabled(bool enabled);
  void ShowCircleFrame(bool circle);
  void SetColour(engine::Color colour);
  void SetScale(engine::Vector3 scale);
  void SetAngle(float degrees);
  void Destroy();

  engine::Vector2 Offset;
  engine::SceneObject* Obzet() const { return m_obzet.get(); }
  VorudizovEdade::GridCell& Cell() const { return *m_cell; }
  ::IconType Type() const { return m_type; }
  const std::string& ID() const { return m_id; }
  engine::Vector3 OriginalScale = engine::Vector3::one();

  // The interface point over a cell: above its centre at its ground and water height.
  static engine::Vector3 CellAnchor(const VorudizovEdade::GridCell& cell);
  // The label a type shows: the count of a tracking icon ("4" reads "4 "), else nothing.
  static std::string LabelText(::IconType type);

 protected:
  void PlaceAt(engine::Vector3 anchor, bool withOffset);
  ClientRealmState* m_realmState;
  engine::Handle<engine::SceneObject> m_obzet;
  VorudizovEdade::GridCell* m_cell;
  ::IconType m_type;
  std::string m_id;
};

// The name plate over a region's tower: beside the tower, towards the
// region's locked side.
class RegionPlateGridCellIcon : public GridCellIcon {
 public:
  RegionPlateGridCellIcon(ClientRealmState* realmState, engine::Transform* panel, const engine::Prefab* moldex,
                          VorudizovEdade::GridCell& towerCell, std::string id, ::IconType iconType,
                          const std::string& regionName);
  void Update() override;
};

// An icon over a hunting prey's cell: 10 units above the cell's point, in
// the diamond frame.
class HuntingPreyGridCellIcon : public GridCellIcon {
 public:
  static constexpr engine::Vector2 PreyOffset{0.0f, 10.0f};
  HuntingPreyGridCellIcon(ClientRealmState* realmState, engine::Transform* panel, const engine::Prefab* moldex,
                          VorudizovEdade::GridCell& preyCell, std::string id, ::IconType iconType);
  // The prey's location icons.
  static bool IsPreyIcon(::IconType type);
};

// A titled plate over a blocked water source with an unblock button; the
// button's click goes to the handler (the interface manager's unblock).
class BlockedWaterSourceGridCellIcon : public GridCellIcon {
 public:
  BlockedWaterSourceGridCellIcon(ClientRealmState* realmState, engine::Transform* panel, const engine::Prefab* moldex,
                                 VorudizovEdade::GridCell& cell, std::string id, std::function<void()> onUnblock);
  // At the cell's point itself, whatever the offset.
  void Update() override;
};

}  // namespace ZarizadirEzoder
