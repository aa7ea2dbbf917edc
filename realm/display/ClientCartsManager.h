#pragma once
// Horse-drawn carts travelling the roads between castles and towns: every
// 10 seconds a cart starts at the next castle in turn, bound for a castle or
// town no other cart's route touches; carts are rerouted when their road
// breaks and removed when they arrive. Road walkers step aside for them.
#include <memory>
#include <string>
#include <vector>

#include <tsl/ordered_set.h>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace VorudizovEdade {
class GridCell;
}

namespace ZarizadirEzoder {

class ClientGridCell;
class ClientStructure;
class IRealmCreatureSprites;

using CellPath = std::vector<ClientGridCell*>;
using CellSet = tsl::ordered_set<const ClientGridCell*>;

class Cart {
 public:
  static constexpr const char* kHorse = "RE_horse01";

  // A cart on the route, 70 % into its first leg; without a cart template
  // the cart has no model (the horse is still drawn).
  Cart(CellPath path, IRealmCreatureSprites* sprites);
  ~Cart();
  void SetPath(CellPath path);
  void NextPath();
  // True while the cart stays.
  bool Update(float delta);
  bool IsOnPath() const;
  bool GetOffset(const ClientGridCell& cell, engine::Vector3 position, float& offset) const;
  void Destroy();

  ClientGridCell* ActualCell() const { return m_actualCell; }
  const CellPath& Path() const { return m_path; }
  int32_t PathIndex() const { return m_pathIndex; }
  float Angle() const { return m_ang; }
  float TargetAngle() const { return m_ang2; }
  float TimeCurrent() const { return m_timeCurrent; }
  engine::Vector3 Position() const { return m_position; }
  engine::SceneObject* Model() const { return m_model.get(); }

 private:
  ClientGridCell* m_actualCell = nullptr;
  int32_t m_pathIndex = 0;
  CellPath m_path;
  engine::Handle<engine::SceneObject> m_model;
  float m_timeTotal = 1;
  float m_timeCurrent = 0;
  engine::Vector3 m_fromPos, m_toPos, m_position;
  float m_ang = 0;
  float m_ang2 = 0;
  IRealmCreatureSprites* m_clientSprites;
  std::string m_ani;
  engine::Color m_color = engine::Color::white();
  float m_wheellAng = 0;
  engine::Quaternion m_rotations[2];
  float m_noise = 0;
};

class ClientCartsManager {
 public:
  static constexpr float m_timeCreate = 10;

  explicit ClientCartsManager(IRealmCreatureSprites* sprites = nullptr);
  ~ClientCartsManager();

  // Once per frame.
  void Update(float delta);
  // A castle not yet listed joins, and the list is shuffled.
  void CastleAdd(ClientStructure* castle);
  void Destroy();
  float GetOffset(const ClientGridCell& cell, engine::Vector3 position) const;
  // The offset from the carts of the realm's manager (0 without one).
  static float GetOffsetFor(const ClientGridCell& cell, engine::Vector3 position);
  static void SetCurrent(ClientCartsManager* manager);
  static ClientCartsManager* Current();

  void Create(ClientStructure* castle);
  void SetSprites(IRealmCreatureSprites* sprites) { m_sprites = sprites; }
  const std::vector<std::unique_ptr<Cart>>& Carts() const { return m_carts; }
  size_t CastleCount() const { return m_castles.size(); }
  float Time() const { return m_time; }

  // ---- routes ----
  static void GetCellsRange(ClientGridCell& cell, int32_t range, tsl::ordered_set<ClientGridCell*>& set);
  static ClientGridCell* GetPrevCell(const ClientGridCell& road);
  CellPath PathRandomToCastle(ClientGridCell& entrance) const;
  std::vector<CellPath> PathsToCastle(ClientGridCell& entrance) const;
  static bool PathToCastle(ClientGridCell& cell, const CellSet& blocked, CellPath& route);
  CellSet GetTakenCells(const Cart* excluded) const;

 private:
  void Shuffle();
  void DropDestroyedCastles();

  std::vector<std::unique_ptr<Cart>> m_carts;
  // The cell of each listed castle: a display no longer on its cell was
  // destroyed and leaves the list before it is used.
  std::vector<ClientGridCell*> m_castleCells;
  std::vector<ClientStructure*> m_castles;
  int32_t m_indexCastleCreate = 0;
  float m_time = 0;
  IRealmCreatureSprites* m_sprites;
};

}  // namespace ZarizadirEzoder
