/*
 * Puts wall models on the borders between neighbouring hex cells and joint models at the corners
 * where three cells meet. UpdatePerimeters visits changed cells or the whole grid; for each border
 * the rules derive a type and level, compare them with the stored entry and rebuild the wall only
 * on a difference, then look at the joints at its two ends. Two maps keyed by the cells hold the
 * models and serve as the memory for that comparison. Update is separate and only advances the
 * guards on walls within the camera's limits.
 */
#include "render/scene/ClientPerimeterWalls.h"

#include <algorithm>
#include <cmath>

#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmState.h"
#include "realm/grid/ClientGridHooks.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/grid/ClientHexGrid.h"
#include "render/scene/ClientBaseLoad.h"
#include "render/scene/ModelNodeNames.h"
#include "render/scene/RealmCamera.h"
#include "render/scene/RealmRendering.h"
#include "render/scene/ReferencePositions.h"
#include "shell/Client.h"
#include "ui/framework/ObzetHelpers.h"

namespace ZarizadirEzoder {

using VorudizovEdade::GridCell;

namespace {

bool WaterReflectionOn() {
  const auto* quality = Client::PlatformQualitySettings();
  return quality && quality->WaterReflection;
}

engine::SceneObject* FindDescendant(engine::SceneObject& object, std::string_view name) {
  if (object.name() == name) return &object;
  engine::Transform& t = object.transform();
  for (int i = 0; i < t.child_count(); ++i)
    if (engine::SceneObject* found = FindDescendant(*t.get_child(i)->scene_object(), name)) return found;
  return nullptr;
}

// The root's layer stands for the whole model: when it already matches, the children aren't
// walked.
void SetLayer(engine::SceneObject& object, int32_t layer) {
  if (object.layer != layer) ObzetHelpers::SetLayerRecursively(object, layer);
}

// The neighbour in a direction, hard-locked ones included.
ClientGridCell* Neighbour(const GridCell* cell, int32_t direction) {
  const auto* neighbours = cell ? cell->NeighboursIncludingHardLocked() : nullptr;
  // Wraps any direction into 0..5; the added 6 is needed because % keeps the sign. 7 becomes 1 and
  // -1 becomes 5.
  return neighbours ? ClientGridCell::Of((*neighbours)[((direction % 6) + 6) % 6]) : nullptr;
}

float TerrainCellTotalWidth() {
  const ClientTerrainSetup* terrain = ClientRealm::TerrainSettings().get();
  return terrain ? terrain->CellTotalWidth : ClientTerrainSetup().CellTotalWidth;
}
float TerrainCellRadius() {
  const ClientTerrainSetup* terrain = ClientRealm::TerrainSettings().get();
  return terrain ? terrain->CellRadius() : ClientTerrainSetup().CellRadius();
}

}  // namespace

ClientPerimeterWalls::ClientPerimeterWalls(ClientHexGrid& grid) : m_hexGrid(grid) {}

ClientPerimeterWalls::~ClientPerimeterWalls() { DestroyAllPerimeters(); }

const RealmCamera* ClientPerimeterWalls::Camera() const {
  auto* state = m_hexGrid.ClientState();
  return state ? RealmCamera::Of(state->RealmCamera()) : nullptr;
}

// ---- rules ----

PerimeterType ClientPerimeterWalls::GetPerimeterType(const GridCell* a, const GridCell* b) {
  if (!a || !b) return PerimeterType::None;
  // A border between an invaded cell and one that isn't is settled before the town rules: it gets
  // a barricade or, between two water cells, nothing. A camp on either side leaves the border to
  // the rules below.
  if (a->IsBeingInvaded() != b->IsBeingInvaded() && !a->IsInvaderCamp() && !b->IsInvaderCamp())
    return a->HasWater() && b->HasWater() ? PerimeterType::None : PerimeterType::BarricadeWall;
  if (!a->IsTown() && !b->IsTown()) return PerimeterType::None;
  const GridCell* T = a->IsTown() ? a : b;
  const GridCell* N = T == a ? b : a;
  // A town wall decides the type before levels or water are looked at. A path beyond it gets a
  // gatehouse only if it is explicitly connected to the town.
  if (T->HasTownWall(N)) {
    if (N->IsTown()) return PerimeterType::InnerWall;
    if (N->IsPathType()) return N->HasExplicitConnection(T) ? PerimeterType::GatehouseWall : PerimeterType::OuterWall;
    return PerimeterType::OuterWall;
  }
  if (T->HasWater() && N->HasWater()) return PerimeterType::None;
  if (T->Level() == N->Level()) return PerimeterType::None;
  // Slope walls belong to the town side of a drop: a town at level 2 above a field at 1 goes on, a
  // town at 1 below a field at 2 gets none. Between two towns either may be the higher.
  if (N->Level() > T->Level() && !N->IsTown()) return PerimeterType::None;
  const auto* clientN = ClientGridCell::Of(N);
  if (clientN && clientN->IsRiver) return PerimeterType::None;
  if (T->IsCastle() || N->IsCastle()) return PerimeterType::SlopeWallCastle;
  if ((T->IsHarbour() && N->DirectionTo(T, true) == T->StructureOrientation()) ||
      (N->IsHarbour() && T->DirectionTo(N, true) == N->StructureOrientation()))
    return PerimeterType::SlopeWallHarbour;
  if (N->IsBridge() && N->HasExplicitConnection(T)) return PerimeterType::SlopeWallBridge;
  if (T->HasWater() || N->HasWater()) {
    // d + 1 and d + 5, which is d - 1 round the hexagon, lead to the two cells that touch both T
    // and N, one at either end of the border.
    const int32_t d = T->DirectionTo(N, true);
    for (int32_t side : {d + 1, d + 5}) {
      const ClientGridCell* n = Neighbour(T, side);
      if (n && n->IsRiver) return PerimeterType::SlopeWallRiver;
    }
  }
  if (T->IsHarbour() && (N->IsHarbour() || !N->IsTown())) return PerimeterType::None;
  return PerimeterType::SlopeWallGeneric;
}

// Slope walls count from the lower cell and other types from the higher one, the same choice
// CreatePerimeterWallModel makes for the height.
int32_t ClientPerimeterWalls::GetPerimeterLevel(PerimeterType type, const GridCell* a, const GridCell* b) {
  return PerimeterTypeInfo::IsSlopeWall(type) ? std::min(a->Level(), b->Level()) : std::max(a->Level(), b->Level());
}

// The numeric order of PerimeterJointType matters, since ResolveJointType takes the largest of
// three results. Slope borders all give SlopeOutsideAngle here, because choosing between inside
// and outside needs the third cell.
PerimeterJointType ClientPerimeterWalls::GetJointType(const GridCell* a, const GridCell* b) {
  const PerimeterType type = GetPerimeterType(a, b);
  switch (type) {
    case PerimeterType::InnerWall: return PerimeterJointType::TownWallInner;
    case PerimeterType::OuterWall:
    case PerimeterType::GatehouseWall: return PerimeterJointType::TownWallOuter;
    case PerimeterType::BarricadeWall: return PerimeterJointType::BarricadeFlag;
    case PerimeterType::None: return PerimeterJointType::None;
    default: return PerimeterJointType::SlopeOutsideAngle;
  }
}

int32_t ClientPerimeterWalls::GetPerimeterJointLevel(PerimeterJointType type, const GridCell* a, const GridCell* b,
                                                     const GridCell* c) {
  return PerimeterJointTypeInfo::IsSlopeWallJoint(type) ? std::min({a->Level(), b->Level(), c->Level()})
                                                        : std::max({a->Level(), b->Level(), c->Level()});
}

PerimeterJointType ClientPerimeterWalls::ResolveJointType(const GridCell* a, const GridCell* b, const GridCell* c) {
  PerimeterJointType type = std::max({GetJointType(a, b), GetJointType(a, c), GetJointType(b, c)});
  if (PerimeterJointTypeInfo::IsTownWallJoint(type) && (a->IsCastle() || b->IsCastle() || c->IsCastle()))
    type = PerimeterJointType::None;
  if (PerimeterJointTypeInfo::IsSlopeWallJoint(type)) {
    const int32_t high = std::max({a->Level(), b->Level(), c->Level()});
    // Counts the cells under the highest. Levels 2, 2, 1 give 1 and an inside angle; levels 2, 1,
    // 1 give 2 and an outside angle.
    const int32_t below = (a->Level() < high) + (b->Level() < high) + (c->Level() < high);
    type = below == 1 ? PerimeterJointType::SlopeInsideAngle : PerimeterJointType::SlopeOutsideAngle;
  }
  return type;
}

// ---- updates ----

void ClientPerimeterWalls::UpdatePerimeters(const tsl::ordered_set<GridCell*>* changedCells) {
  if (changedCells) {
    // A border between two changed cells comes up twice, once in each order, so the lookup relies
    // on GetCellsKey giving the same key for both.
    for (GridCell* cell : *changedCells)
      for (GridCell* n : cell->NeighboursListIncludingHardLocked()) UpdatePerimeter(cell, n);
    return;
  }
  for (int32_t x = 0; x < m_hexGrid.CellCountX; ++x)
    for (int32_t y = 0; y < m_hexGrid.CellCountY; ++y) {
      ClientGridCell* cell = m_hexGrid.Cell(x, y);
      if (!cell) continue;
      // Directions 3 to 5 are covered from the other side, where they are 0 to 2, so a full pass
      // meets each border once.
      for (int32_t d : {0, 1, 2})
        if (ClientGridCell* n = Neighbour(cell, d)) UpdatePerimeter(cell, n);
    }
}

void ClientPerimeterWalls::UpdatePerimeter(GridCell* aCell, GridCell* bCell) {
  auto* a = ClientGridCell::Of(aCell);
  auto* b = ClientGridCell::Of(bCell);
  if (!a || !b) return;
  const uint32_t key = ClientHexGrid::GetCellsKey(a, b);
  PerimeterType storedType = PerimeterType::None;
  int32_t storedLevel = -1;
  if (auto it = m_wallModels.find(key); it != m_wallModels.end()) {
    storedType = it->second.Type;
    storedLevel = it->second.Level;
  }
  const PerimeterType type = GetPerimeterType(a, b);
  const int32_t level = GetPerimeterLevel(type, a, b);
  if (type != storedType || level != storedLevel) {
    // The old wall goes first because both use one key: creating first would overwrite the entry
    // and lose track of the old model.
    if (storedType != PerimeterType::None) DestroyPerimeterWallModel(a, b);
    if (type != PerimeterType::None) CreatePerimeterWallModel(type, a, b);
    const int32_t d = a->DirectionTo(b, true);
    // The third cell has to lie one direction past the second as seen from the first, since
    // CreatePerimeterJointModel places the corner by it. For c2 the pair is swapped to keep that
    // true: b sees a at d + 3 and c2 at d + 4.
    if (ClientGridCell* c1 = Neighbour(a, d + 1)) UpdatePerimeterJoint(a, b, c1);
    if (ClientGridCell* c2 = Neighbour(a, d + 5)) UpdatePerimeterJoint(b, a, c2);
  } else if (storedType != PerimeterType::None) {
    // Type and level are unchanged, but water or the reflection setting may not be, and those
    // affect the layer.
    UpdatePerimeterLayer(key, a, b);
  }
}

void ClientPerimeterWalls::UpdatePerimeterLayer(uint32_t key, ClientGridCell* a, ClientGridCell* b) {
  SetPerimeterWallModelLayer(key, a, b);
  const int32_t d = a->DirectionTo(b, true);
  if (ClientGridCell* c1 = Neighbour(a, d + 1)) SetPerimeterJointModelLayer(a, b, c1);
  if (ClientGridCell* c2 = Neighbour(a, d + 5)) SetPerimeterJointModelLayer(b, a, c2);
}

void ClientPerimeterWalls::UpdatePerimeterJoint(ClientGridCell* a, ClientGridCell* b, ClientGridCell* c) {
  const PerimeterJointType type = ResolveJointType(a, b, c);
  const int32_t level = GetPerimeterJointLevel(std::max({GetJointType(a, b), GetJointType(a, c), GetJointType(b, c)}),
                                               a, b, c);
  const uint64_t key = ClientHexGrid::GetCellsKey(a, b, c);
  PerimeterJointType storedType = PerimeterJointType::None;
  int32_t storedLevel = -1;
  if (auto it = m_jointModels.find(key); it != m_jointModels.end()) {
    storedType = it->second.Type;
    storedLevel = it->second.Level;
  }
  if (type == storedType && level == storedLevel) return;
  if (storedType != PerimeterJointType::None) DestroyPerimeterJointModel(key);
  if (type != PerimeterJointType::None) CreatePerimeterJointModel(type, a, b, c, key);
}

void ClientPerimeterWalls::CreatePerimeterWallModel(PerimeterType type, ClientGridCell* a, ClientGridCell* b) {
  bool ownerIsA = false;
  const int32_t t = static_cast<int32_t>(type);
  // Types 1 to 3 are picked by number, so reordering PerimeterType would change which cell owns
  // the wall. The owner decides position and facing; when no test picks a, it is b.
  if (t >= 1 && t <= 3) ownerIsA = a->IsTown();
  else if (type == PerimeterType::BarricadeWall) ownerIsA = a->HasInvaderLock();
  else if (PerimeterTypeInfo::IsSlopeWall(type)) ownerIsA = a->Level() > b->Level();
  ClientGridCell* O = ownerIsA ? a : b;
  ClientGridCell* N = ownerIsA ? b : a;
  const int32_t direction = O->DirectionTo(N, true);
  const uint32_t key = ClientHexGrid::GetCellsKey(a, b);
  auto* loader = dynamic_cast<ClientPerimetersLoad*>(ClientRealm::PerimeterSettings().get());
  engine::SceneObject* model = loader ? loader->GetPerimeterModel(type, direction, key, true) : nullptr;
  // Nothing is stored without a model, so UpdatePerimeter still sees the border as empty and tries
  // again on its next visit.
  if (!model) return;
  const engine::Vector3 v = ClientHexDirection::HexDirectionVector(direction) * (TerrainCellTotalWidth() * 0.5f);
  const float h = PerimeterTypeInfo::IsSlopeWall(type) ? std::min(a->Height(), b->Height())
                                                       : std::max(a->Height(), b->Height());
  if (engine::Transform* group = a->GroupNode()) model->transform().set_parent(group, true);
  model->transform().set_position(O->Position2D + engine::Vector3(v.x, h, v.z));
  model->set_name(model->name() + std::to_string(key));
  if (type == PerimeterType::GatehouseWall) {
    // Both parts are hidden when the levels are equal. An owner below its neighbour shows the low
    // part, one above it the high part, except towards a bridge.
    if (engine::SceneObject* low = FindDescendant(*model, ModelNodes::WallGatehouseLow))
      low->set_active(O->Level() < N->Level());
    if (engine::SceneObject* high = FindDescendant(*model, ModelNodes::WallGatehouseHigh))
      high->set_active(O->Level() > N->Level() && !N->IsBridge());
  }
  WallModelInfo info;
  info.Type = type;
  info.Model = engine::Handle<engine::SceneObject>(model);
  info.Level = GetPerimeterLevel(type, a, b);
  if (!a->HasInvaderLock() && !b->HasInvaderLock()) info.Creature = CreatureInit(*model);
  // Has to be stored before the layer call, which finds the model through the map.
  m_wallModels[key] = std::move(info);
  SetPerimeterWallModelLayer(key, a, b);
}

void ClientPerimeterWalls::DestroyPerimeterWallModel(ClientGridCell* a, ClientGridCell* b) {
  const uint32_t key = ClientHexGrid::GetCellsKey(a, b);
  auto it = m_wallModels.find(key);
  if (it == m_wallModels.end()) return;
  if (engine::SceneObject* model = it->second.Model.get()) engine::destroy(model);
  m_wallModels.erase(it);
}

void ClientPerimeterWalls::CreatePerimeterJointModel(PerimeterJointType type, ClientGridCell* a, ClientGridCell* b,
                                                     ClientGridCell* c, uint64_t key) {
  const int32_t d = a->DirectionTo(b, true);
  const engine::Vector3 dir = ClientHexDirection::HexDirectionVector(d);
  // Turned by 30 degrees towards direction d + 1 (directions turn
  // anticlockwise seen from above, towards +z).
  const float cos30 = 0.8660254f, sin30 = 0.5f;
  // Gives the corner shared by the three cells: 30 degrees is halfway between directions d and d +
  // 1, and the corner lies one cell radius out. A dir of (1, 0, 0) becomes about (0.866, 0, 0.5)
  // times the radius.
  const engine::Vector3 o =
      engine::Vector3(dir.x * cos30 - dir.z * sin30, 0, dir.x * sin30 + dir.z * cos30) * TerrainCellRadius();
  const int32_t La = a->Level(), Lb = b->Level(), Lc = c->Level();
  ClientGridCell *P = nullptr, *Q = nullptr, *R = nullptr;
  // P and Q are two cells on one level and R is the third. The pairs keep the cyclic order a, b,
  // c, a, which fixes the side that F falls on below.
  if (La == Lb) P = a, Q = b, R = c;
  else if (La == Lc) P = c, Q = a, R = b;
  else if (Lb == Lc) P = b, Q = c, R = a;
  float h = 0;
  engine::Vector3 F;
  if (P) {
    const engine::Vector3 f = (P->Position2D - Q->Position2D).normalized();
    // F is f turned a quarter from +x towards +z, which points away from R; it is reversed when P
    // isn't below R, so the joint faces the lower side. With a at the origin, b along +x and c
    // towards +z, f is -x and F starts as -z; levels 2, 2, 1 turn it to +z, towards c.
    F = engine::Vector3(-f.z, 0, f.x);
    if (P->Level() >= R->Level()) F = F * -1.0f;
    const bool slope = PerimeterJointTypeInfo::IsSlopeWallJoint(type);
    const ClientGridCell* lower = P->Level() <= R->Level() ? P : R;
    const ClientGridCell* higher = lower == P ? R : P;
    h = slope ? lower->Height() : higher->Height();
  }
  auto* loader = dynamic_cast<ClientPerimetersLoad*>(ClientRealm::PerimeterSettings().get());
  // A sum doesn't depend on the order of the cells, so a rebuilt joint passes the same seed
  // whichever border caused it.
  const uint32_t seed = a->Key() + b->Key() + c->Key();
  engine::Prefab* moldex = loader ? loader->GetPerimeterJointMoldex(type, seed) : nullptr;
  engine::Transform* group = a->GroupNode();
  // Without a prefab an empty object is stored instead, so the corner counts as done until its
  // type or level changes.
  engine::SceneObject* model = moldex ? engine::instantiate(*moldex, group)
                                      : &engine::SceneObject::create("Joint", group);
  model->transform().set_position(a->Position2D + engine::Vector3(o.x, h, o.z));
  if (type != PerimeterJointType::BarricadeFlag && F.sqr_magnitude() > 0)
    model->transform().set_rotation(engine::Quaternion::look_rotation(F));
  const bool water = a->HasWater() || b->HasWater() || c->HasWater();
  if (water && (a->CanReflection(1) || b->CanReflection(1) || c->CanReflection(1)))
    ObzetHelpers::SetLayerRecursively(*model, RealmRendering::ReflectionLayer());
  JointModelInfo info;
  info.Type = type;
  info.Model = engine::Handle<engine::SceneObject>(model);
  info.Level = GetPerimeterJointLevel(type, a, b, c);
  m_jointModels[key] = std::move(info);
  // Looks the joint up by key, so it has to follow the store above; it also has the last word on
  // the layer.
  SetPerimeterJointModelLayer(a, b, c);
}

void ClientPerimeterWalls::DestroyPerimeterJointModel(uint64_t key) {
  auto it = m_jointModels.find(key);
  if (it == m_jointModels.end()) return;
  if (engine::SceneObject* model = it->second.Model.get()) engine::destroy(model);
  m_jointModels.erase(it);
}

void ClientPerimeterWalls::SetPerimeterWallModelLayer(uint32_t key, ClientGridCell* a, ClientGridCell* b) {
  auto it = m_wallModels.find(key);
  if (it == m_wallModels.end()) return;
  engine::SceneObject* model = it->second.Model.get();
  if (!model) return;
  // Water mirrors a wall only if the cell across has the same or a larger Y. With water at Y 3, a
  // dry neighbour at 5 gives the reflection layer and one at 2 the default.
  const bool reflect = WaterReflectionOn() && ((a->HasWater() && b->Y >= a->Y) || (b->HasWater() && a->Y >= b->Y));
  SetLayer(*model, reflect ? RealmRendering::ReflectionLayer() : RealmRendering::DefaultLayer());
}

void ClientPerimeterWalls::SetPerimeterJointModelLayer(ClientGridCell* a, ClientGridCell* b, ClientGridCell* c) {
  auto it = m_jointModels.find(ClientHexGrid::GetCellsKey(a, b, c));
  if (it == m_jointModels.end()) return;
  engine::SceneObject* model = it->second.Model.get();
  if (!model) return;
  bool reflect = false;
  if (WaterReflectionOn()) {
    const ClientGridCell* cells[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
      if (!cells[i]->HasWater()) continue;
      // The same rule as for walls; one fitting pair among the three cells is enough.
      for (int j = 0; j < 3; ++j)
        if (j != i && cells[j]->Y >= cells[i]->Y) reflect = true;
    }
  }
  SetLayer(*model, reflect ? RealmRendering::ReflectionLayer() : RealmRendering::DefaultLayer());
}

void ClientPerimeterWalls::DestroyAllPerimeters() {
  for (auto& [key, info] : m_wallModels)
    if (engine::SceneObject* model = info.Model.get()) engine::destroy(model);
  m_wallModels.clear();
  for (auto& [key, info] : m_jointModels)
    if (engine::SceneObject* model = info.Model.get()) engine::destroy(model);
  m_jointModels.clear();
}

engine::SceneObject* ClientPerimeterWalls::GetWallModel(uint32_t wallKey) const {
  auto it = m_wallModels.find(wallKey);
  return it == m_wallModels.end() ? nullptr : it->second.Model.get();
}

engine::SceneObject* ClientPerimeterWalls::GetJointModel(uint64_t jointKey) const {
  auto it = m_jointModels.find(jointKey);
  return it == m_jointModels.end() ? nullptr : it->second.Model.get();
}

// The pointer leads into the map, so it shouldn't be kept across updates that add or remove walls.
const ClientPerimeterWalls::WallModelInfo* ClientPerimeterWalls::Wall(uint32_t wallKey) const {
  auto it = m_wallModels.find(wallKey);
  return it == m_wallModels.end() ? nullptr : &it->second;
}

const ClientPerimeterWalls::JointModelInfo* ClientPerimeterWalls::Joint(uint64_t jointKey) const {
  auto it = m_jointModels.find(jointKey);
  return it == m_jointModels.end() ? nullptr : &it->second;
}

void ClientPerimeterWalls::WallResetCreature(uint32_t wallKey, bool create) {
  auto it = m_wallModels.find(wallKey);
  if (it == m_wallModels.end()) return;
  WallModelInfo& info = it.value();
  // The old guard is released before a new one is made for the same model. With create false the
  // wall stays bare and Update skips it.
  info.Creature.reset();
  if (create)
    if (engine::SceneObject* model = info.Model.get()) info.Creature = CreatureInit(*model);
}

std::unique_ptr<IAmbientCreature> ClientPerimeterWalls::CreatureInit(engine::SceneObject& wallModel) {
  return m_hexGrid.DisplayFactory().CreateWallGuard(wallModel);
}

void ClientPerimeterWalls::Update() {
  const RealmCamera* camera = Camera();
  for (auto& [key, info] : m_wallModels) {
    if (!info.Creature) continue;
    engine::SceneObject* model = info.Model.get();
    if (!model) continue;
    // Guards outside the limits stand still, as they get no Update; without a camera no guard is
    // left out for its position.
    if (camera && !camera->IsInsideLimits(model->transform().position(), 30)) continue;
    info.Creature->Update(1.0f);
  }
}

}  // namespace ZarizadirEzoder
