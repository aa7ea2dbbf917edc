/*
 * Builds the models for roads, bridges and the towers between neighbouring bridge cells. A road's
 * connection mask is reduced to one of a few base shapes plus a rotation, which names the prefab
 * section to draw from. A bridge cell chooses its piece from the two neighbours along its axis and
 * may be turned in the process, so its direction is read again afterwards. Each bridge rebuild
 * also updates BridgeTowers, a registry shared by the cells of one realm that stores each tower
 * under both orders of its cell pair.
 */
#include "realm/display/ClientPathDisplays.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "battle/sim/MathHelpers.h"
#include "engine/core/prefab.h"
#include "engine/core/random.h"
#include "engine/render/renderer.h"
#include "realm/client/ClientRealm.h"
#include "realm/display/ClientCreatureBehaviour.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/grid/ClientHexGrid.h"
#include "realm/model/HexDirection.h"
#include "render/scene/RealmRendering.h"
#include "render/scene/SeededRandom.h"
#include "shell/Client.h"
#include "ui/framework/ObzetHelpers.h"
#include "ui/framework/TransformHelpers.h"

namespace ZarizadirEzoder {

using T = ::GridCellType;
using VorudizovEdade::HexDirection;

namespace {

bool HighQuality() {
  const PlatformQualitySettings* quality = Client::PlatformQualitySettings();
  return quality ? quality->HighQuality : PlatformQualitySettings().HighQuality;
}

// Walks the whole subtree, since child objects carry renderers of their own. With high quality on,
// it leaves the shadow settings alone.
void ShadowsOffUnlessHighQuality(engine::SceneObject& object) {
  if (HighQuality()) return;
  if (auto* renderer = object.get_component<engine::MeshRenderer>()) renderer->cast_shadows = engine::ShadowCasting::off;
  engine::Transform& t = object.transform();
  for (int i = 0; i < t.child_count(); ++i) ShadowsOffUnlessHighQuality(*t.get_child(i)->scene_object());
}

// Reads the text with the highest bit first: "001110" becomes 14.
uint8_t Parse(const char* bits) {
  uint8_t v = 0;
  for (const char* c = bits; *c; ++c) v = static_cast<uint8_t>((v << 1) | (*c == '1' ? 1 : 0));
  return v;
}

const VorudizovEdade::StructureStateView* PathStateOf(const ClientGridCell& cell) {
  const VorudizovEdade::StructureStateView* s = cell.StructureState();
  return s && s->HasPathState() ? s : nullptr;
}

// Directions outside 0 to 5 give null, so callers can pass a cell's path direction unchecked. The
// list that includes hard-locked cells may itself be absent.
ClientGridCell* NeighbourOf(const ClientGridCell& cell, int32_t direction, bool includeHardLocked) {
  if (direction < 0 || direction > 5) return nullptr;
  if (includeHardLocked) {
    const auto* all = cell.NeighboursIncludingHardLocked();
    return all ? static_cast<ClientGridCell*>((*all)[direction]) : nullptr;
  }
  return static_cast<ClientGridCell*>(cell.Neighbours()[direction]);
}

// A bridge with a path state lined up with the direction (either way).
bool AlignedBridge(const ClientGridCell* cell, int32_t direction) {
  // Null is accepted, so the result of NeighbourOf can be passed straight in.
  if (!cell || !cell->IsType(T::Bridge) || !PathStateOf(*cell)) return false;
  const int32_t d = cell->PathDirection();
  return d == direction || d == HexDirection::Opposite(direction);
}

// (yaw of the direction - 90) with the remainder keeping the dividend's sign.
float BridgeYaw(int32_t direction) {
  return std::fmod(static_cast<float>(HexDirection::ToVantorDegrees(direction)) - 90.0f, 360.0f);
}

void SetPathDirection(ClientGridCell& cell, int32_t direction) {
  const VorudizovEdade::StructureStateView* s = cell.StructureState();
  if (cell.Structure && s && s->HasCommonState()) cell.Structure->Common().SetDirection(direction);
}

}  // namespace

// ---- road shapes --------------------------------------------------------------------------

const std::array<uint8_t, PathEvaluator::ShapeCount>& PathEvaluator::ShapeLayouts() {
  static const std::array<uint8_t, ShapeCount> layouts = [] {
    // One representative for each class of six-bit masks that rotation makes equal, so rotating
    // these 14 reaches all 64 masks. 001011 and 101001 are mirror images that no rotation turns
    // into each other, hence both are listed.
    const char* texts[ShapeCount] = {"000000", "000001", "011000", "001001", "101000", "001110", "001011",
                                     "101001", "101010", "001111", "011011", "101011", "011111", "111111"};
    std::array<uint8_t, ShapeCount> parsed{};
    for (int32_t i = 0; i < ShapeCount; ++i) parsed[static_cast<size_t>(i)] = Parse(texts[i]);
    return parsed;
  }();
  return layouts;
}

const std::map<uint8_t, PathShapeDesc>& PathEvaluator::PathShapeDescs() {
  static const std::map<uint8_t, PathShapeDesc> descs = [] {
    std::map<uint8_t, PathShapeDesc> made;
    for (uint8_t layout : ShapeLayouts())
      for (int32_t k = 0; k < 6; ++k) {
        const uint8_t key = k == 0 ? layout : MathHelpers::RotateLeft(layout, k, 6);
        // Symmetric shapes repeat before a full turn: 001001 returns to itself at k = 3. The entry
        // with the smallest k is kept.
        if (made.count(key)) continue;
        // Each step of the mask to the left is a turn of -60 degrees: 001001 at k = 1 is 010010
        // with -60. The single-connection shape gets a further half turn, so 000010 has 120.
        const float rotation = layout == 1 ? 180.0f - 60.0f * static_cast<float>(k) : -60.0f * static_cast<float>(k);
        made.emplace(key, PathShapeDesc(rotation, layout));
      }
    return made;
  }();
  return descs;
}

uint8_t PathEvaluator::GetPathShapeDesc(uint8_t mask, int32_t pathDirection, float& rotation) {
  const auto& descs = PathShapeDescs();
  const auto found = descs.find(mask);
  // The table covers the masks 0 to 63, so only larger values end here. The rotation is set on
  // this path too.
  if (found == descs.end()) {
    rotation = 0.0f;
    return 0;
  }
  // A road without connections has no side to align with, so its own direction decides: direction
  // 2 gives -120.
  rotation = mask == 0 ? static_cast<float>(pathDirection) * -60.0f : found->second.Rotation;
  return found->second.ShapeMask;
}

uint8_t PathEvaluator::GetPathShapeDesc(const ClientGridCell& cell, float& rotation) {
  const VorudizovEdade::StructureStateView* s = PathStateOf(cell);
  return GetPathShapeDesc(s ? s->ExplicitConnectionMask() : 0, cell.PathDirection(), rotation);
}

// Writes bit 5 first, so shape 14 becomes "Paths001110". The result must equal a section's Name
// exactly.
std::string PathEvaluator::MoldexNameFromShape(uint8_t shape) {
  std::string name = "Paths";
  for (int bit = 5; bit >= 0; --bit) name += ((shape >> bit) & 1) ? '1' : '0';
  return name;
}

engine::Prefab* PathEvaluator::CellPathsMoldex(const ClientGridCell& cell, bool connected, float& rotation,
                                               const ClientPathSetup* settings) {
  // Seeding with the cell key makes a cell pick the same variant whenever it is rebuilt.
  SeededRandom random(cell.Key());
  // Also sets the caller's rotation, which is therefore filled in even when no prefab is found.
  const std::string name = MoldexNameFromShape(GetPathShapeDesc(cell, rotation));
  if (!settings) settings = ClientRealm::PathSettings().get();
  if (!settings) return nullptr;
  const std::vector<PathSection>& sections = connected ? settings->ConnectedPathSections : settings->DisconnectedPathSections;
  const PathSection* last = nullptr;
  // If several sections share the name, the last one wins.
  for (const PathSection& section : sections)
    if (section.Name == name) last = &section;
  if (!last) return nullptr;
  const int32_t variant = random.Next(static_cast<int32_t>(last->Moldexs.size()));
  if (last->Moldexs.empty()) return nullptr;
  return last->Moldexs[static_cast<size_t>(variant)].get();
}

// Sets bit i for a neighbour in direction i that is a road, a town or a bridge running along the
// line to this cell. Roads at directions 0 and 3 give binary 001001. Hard-locked neighbours are
// not seen.
uint8_t PathEvaluator::CellPathsShape(const ClientGridCell& cell) {
  uint8_t mask = 0;
  for (int32_t i = 0; i < 6; ++i) {
    const ClientGridCell* n = NeighbourOf(cell, i, false);
    if (!n) continue;
    const int32_t toCell = cell.DirectionFrom(n);
    const bool bridge = n->IsBridge() && (n->PathDirection() == toCell || n->PathDirection() == HexDirection::Opposite(toCell));
    if (n->IsPath() || n->IsTown() || bridge) mask = static_cast<uint8_t>(mask | (1u << i));
  }
  return mask;
}

// ---- road display -------------------------------------------------------------------------

void ClientPathStructure::CreateDisplay() {
  // 1.
  ClientStructure::CreateDisplay();
  ClientGridCell* cell = GetClientGridCell();
  if (!cell) return;
  // 2.
  const VorudizovEdade::StructureStateView* s = PathStateOf(*cell);
  float rotation = 0.0f;
  engine::Prefab* moldex = PathEvaluator::CellPathsMoldex(*cell, s && s->PathConnected(), rotation);
  // Without a prefab the previous model is dropped rather than left standing with an outdated
  // shape.
  if (!moldex) {
    ChangeModel(nullptr);
    return;
  }
  // 3.
  engine::SceneObject* model = engine::instantiate(*moldex, cell->GroupNode());
  ChangeModel(model);
  model->transform().set_local_euler_angles({0.0f, rotation, 0.0f});
  // 4. The direct children are crossroad markers; some get a decoration.
  // A model file's own meshes also hang under the model's root: a child
  // that draws is the road itself, not a marker.
  const ClientCreaturesMiscSetup* misc = ClientRealm::ClientCreaturesMiscSettings().get();
  // Collected before decorating, because the copies are added under the same parent and would
  // change the child list during the loop.
  std::vector<engine::SceneObject*> markers;
  for (int i = 0; i < model->transform().child_count(); ++i) {
    engine::SceneObject* child = model->transform().get_child(i)->scene_object();
    if (!child->get_component<engine::MeshRenderer>()) markers.push_back(child);
  }
  for (engine::SceneObject* marker : markers) {
    // The draw runs from 0 to 99, so a percentage of 30 accepts 30 of the 100 values.
    if (misc && !misc->Crossroads.empty() && engine::Random::range(0, 100) < misc->CrossroadsPercentage) {
      const auto& decoration = misc->Crossroads[static_cast<size_t>(
          engine::Random::range(0, static_cast<int>(misc->Crossroads.size())))];
      if (decoration) {
        engine::SceneObject* copy = engine::instantiate(*decoration, marker->transform().parent());
        ShadowsOffUnlessHighQuality(*copy);
        copy->transform().set_local_position(marker->transform().local_position());
        copy->transform().set_local_rotation(marker->transform().local_rotation());
        copy->transform().set_local_scale(marker->transform().local_scale());
      }
    }
    // Markers are hidden whether or not they received a decoration.
    marker->set_active(false);
  }
  // 5.
  if (cell->IsBeingConstructed()) SetDarkenedLook(true);
  // 6.
  m_modelOffset = engine::Vector3(0.0f, 0.1f, 0.3f);
  PositionModel();
}

// ---- bridge display -----------------------------------------------------------------------

int32_t ClientBridgeStructure::PathDirectionOf() const {
  ClientGridCell* cell = GetClientGridCell();
  return cell ? cell->PathDirection() : HexDirection::None;
}

// Classifies the piece by the neighbours a, along direction, and b, opposite to it, each being a
// bridge on the same axis, land, or neither. It can also change the cell's path direction, so
// callers must read that again afterwards.
BridgePieceType ClientBridgeStructure::DetermineBridgePieceType(ClientGridCell& cell, int32_t direction) {
  ClientGridCell* a = NeighbourOf(cell, direction, true);
  ClientGridCell* b = NeighbourOf(cell, HexDirection::Opposite(direction), true);
  // 1.
  const bool bridgeA = AlignedBridge(a, direction);
  const bool bridgeB = AlignedBridge(b, direction);
  // 2.
  auto land = [](const ClientGridCell* n, bool bridge) {
    // A missing neighbour counts as land, as do level 2 cells and towns; an aligned bridge never
    // does.
    return !bridge && (!n || n->Level() == 2 || n->IsTown());
  };
  const bool landA = land(a, bridgeA);
  const bool landB = land(b, bridgeB);
  // 3. The bridge points from the land (or the bridge) it joins.
  if (cell.IsPathType()) {
    // Land takes precedence over a bridge, and b over a. The null checks matter because land is
    // also true for a missing neighbour. The new direction is the given one or its opposite, so
    // the axis and the flags above still hold.
    if (b && landB) SetPathDirection(cell, cell.DirectionFrom(b));
    else if (a && landA) SetPathDirection(cell, cell.DirectionFrom(a));
    else if (bridgeB && !bridgeA) SetPathDirection(cell, cell.DirectionFrom(b));
    else if (bridgeA && !bridgeB) SetPathDirection(cell, cell.DirectionFrom(a));
  }
  // 4.
  if ((bridgeB && !bridgeA && landA) || (bridgeA && !bridgeB && landB)) return BridgePieceType::Start;
  // One neighbour is a bridge and the far side is not land, since the case with land returned
  // above.
  if (bridgeA != bridgeB) return BridgePieceType::MiddleDisconnected;
  if (bridgeA && bridgeB) return BridgePieceType::Middle;
  // No bridge is next to the cell from here on, so only the number of land ends decides: two, none
  // or one.
  if (landA && landB) return BridgePieceType::OnePiece;
  if (!landA && !landB) return BridgePieceType::DoubleDisconnected;
  return BridgePieceType::StartDisconnected;
}

void ClientBridgeStructure::CreateDisplay() {
  ClientStructure::CreateDisplay();
  SetModel(PathDirectionOf());
}

void ClientBridgeStructure::SetModel(int32_t direction) {
  ClientGridCell* cell = GetClientGridCell();
  if (!cell) return;
  // 1.
  const BridgePieceType piece = DetermineBridgePieceType(*cell, direction);
  // Read only after the piece type is determined, because that call may have turned the cell.
  const int32_t pathDirection = cell->PathDirection();
  // Skips the rebuild when piece and direction match what was last built, provided a model still
  // exists.
  if (piece == m_currentBridgePiece && pathDirection == m_currentModelRotation && Model()) return;
  // 2.
  BridgeTowers& towers = BridgeTowers::For(RealmState);
  const ClientPathSetupQuality* settings =
      towers.Settings ? towers.Settings : ClientRealm::PathSettingsQuality().get();
  engine::Prefab* moldex = settings ? settings->GetBridgeMoldex(piece) : nullptr;
  // Returns before the piece and rotation are recorded, so the old model stays and the next call
  // tries again.
  if (!moldex) return;
  // 3.
  engine::SceneObject* model = engine::instantiate(*moldex, cell->GroupNode());
  ChangeModel(model);
  ShadowsOffUnlessHighQuality(*model);
  // 4.
  const float yaw = BridgeYaw(pathDirection);
  model->transform().set_local_euler_angles({0.0f, yaw, 0.0f});
  if (engine::SceneObject* scaffolding = Scaffolding()) scaffolding->transform().set_local_euler_angles({0.0f, yaw, 0.0f});
  // 5.
  PositionModel();
  // 6.
  if (cell->IsBeingConstructed()) SetDarkenedLook(true);
  // 7.
  towers.UpdateBridgeTowers(*cell, model);
  // 8.
  m_currentBridgePiece = piece;
  m_currentModelRotation = pathDirection;
  // 9. The same model keeps its creatures, re-anchored; another makes them anew.
  if (m_modelName == model->name()) cell->Creatures()->CreatureActualize(*cell);
  else cell->Creatures()->CreatureInit(*cell, true);
  // Stored after the comparison above, which needs the name of the previous model.
  m_modelName = model->name();
}

void ClientBridgeStructure::PositionModel() {
  ClientGridCell* cell = GetClientGridCell();
  if (!Model() || !cell) return;
  // At the height of level 1 whatever the cell's level.
  const float level = cell->Grid().TerrainSetup().CellLevelHeight;
  Model()->transform().set_position(engine::Vector3(cell->Position.x, level, cell->Position.z) + m_modelOffset);
}

void ClientBridgeStructure::DestroySelf() {
  // Must come before the base teardown, because removing the towers needs the structure still on
  // the cell and its path direction.
  if (ClientGridCell* cell = GetClientGridCell()) BridgeTowers::For(RealmState).RemoveAllBridgeConnection(*cell);
  // Clearing the remembered piece and rotation keeps SetModel from treating a later display as
  // unchanged.
  m_currentBridgePiece = BridgePieceType::None;
  m_currentModelRotation = -1;
  ClientStructure::DestroySelf();
}

// ---- bridge towers ------------------------------------------------------------------------

BridgeTowers& BridgeTowers::For(const void* realmState) {
  // One registry serves one realm at a time. A different realm pointer replaces it with an empty
  // one, which resets Settings too; the returned reference stays the same object.
  static const void* owner = nullptr;
  static BridgeTowers towers;
  if (owner != realmState) {
    owner = realmState;
    towers = BridgeTowers();
  }
  return towers;
}

// Packs the low 8 bits of each coordinate, so coordinates must fit in a byte to stay distinct.
// Cells (1, 2) and (3, 4) give 0x04030201, and in the other order 0x02010403.
uint32_t BridgeTowers::Key(const ClientGridCell& a, const ClientGridCell& b) {
  return (static_cast<uint32_t>(a.X) & 0xffu) | (static_cast<uint32_t>(a.Y) & 0xffu) << 8 |
         (static_cast<uint32_t>(b.X) & 0xffu) << 16 | (static_cast<uint32_t>(b.Y) & 0xffu) << 24;
}

const ClientPathSetupQuality* BridgeTowers::CurrentSettings() const {
  return Settings ? Settings : ClientRealm::PathSettingsQuality().get();
}

// Looks at the keys alone and is true even when the tower object is gone; the Model variant below
// requires a live object.
bool BridgeTowers::BridgeTowerConnectionAlreadyExists(const ClientGridCell& a, const ClientGridCell& b) const {
  return m_bridgeTowers.count(Key(a, b)) || m_bridgeTowers.count(Key(b, a));
}

bool BridgeTowers::BridgeTowerConnectionAlreadyExistsModel(const ClientGridCell& a, const ClientGridCell& b) const {
  return Tower(a, b) != nullptr;
}

engine::SceneObject* BridgeTowers::Tower(const ClientGridCell& a, const ClientGridCell& b) const {
  // A handle can yield null while its key remains, so the search goes on to the reversed pair.
  for (uint32_t key : {Key(a, b), Key(b, a)})
    if (auto found = m_bridgeTowers.find(key); found != m_bridgeTowers.end())
      if (engine::SceneObject* object = found->second.get()) return object;
  return nullptr;
}

void BridgeTowers::UpdateBridgeTowers(ClientGridCell& cell, engine::SceneObject* model) {
  if (!cell.IsBridge() || !cell.Structure) return;
  const int32_t d = cell.PathDirection();
  const ClientPathSetupQuality* settings = CurrentSettings();
  // Adds plain towers towards both neighbours on the axis. AlignedBridge is false for a missing
  // neighbour, which protects the dereference of n. The final call then chooses arch or plain for
  // the whole span.
  for (int32_t direction : {d, HexDirection::Opposite(d)}) {
    ClientGridCell* n = NeighbourOf(cell, direction, false);
    if (AlignedBridge(n, d) && !BridgeTowerConnectionAlreadyExists(cell, *n))
      CreateBridgeConnection(cell, *n, settings ? settings->BridgeTower.get() : nullptr, model);
  }
  TowersBridgeConnection(cell);
}

void BridgeTowers::CreateBridgeConnection(ClientGridCell& a, ClientGridCell& b, const engine::Prefab* moldex,
                                          engine::SceneObject* parent) {
  if (m_bridgeTowers.count(Key(a, b)) && m_bridgeTowers.count(Key(b, a))) return;
  if (!moldex) return;
  engine::SceneObject* tower = engine::instantiate(*moldex, parent ? &parent->transform() : nullptr);
  ShadowsOffUnlessHighQuality(*tower);
  ObzetHelpers::SetLayerRecursively(*tower, RealmRendering::ReflectionLayer());
  const engine::Vector3 mid = (a.Position + b.Position) * 0.5f;
  tower->transform().set_position(engine::Vector3(mid.x, a.Grid().TerrainSetup().CellLevelHeight, mid.z));
  tower->transform().set_rotation(engine::Quaternion::euler(0.0f, BridgeYaw(a.DirectionTo(&b, true)), 0.0f));
  // Both orders point to the same object, so either cell finds the tower whichever side asks.
  m_bridgeTowers[Key(a, b)] = engine::Handle<engine::SceneObject>(tower);
  m_bridgeTowers[Key(b, a)] = engine::Handle<engine::SceneObject>(tower);
}

void BridgeTowers::TowersBridgeConnection(ClientGridCell& cell) {
  const int32_t d = cell.PathDirection();
  const int32_t back = HexDirection::Opposite(d);
  // 1. Forward to the span's end.
  ClientGridCell* p = &cell;
  // Follows live towers until a pair has none, leaving p on the last cell. The walk back from
  // there then covers the entire span, wherever the given cell lies in it.
  ClientGridCell* q = NeighbourOf(*p, d, false);
  while (q && BridgeTowerConnectionAlreadyExistsModel(*p, *q)) {
    p = q;
    q = NeighbourOf(*q, d, false);
  }
  // 2. Back along it, recording each pair.
  std::vector<std::pair<ClientGridCell*, ClientGridCell*>> pairs;
  ClientGridCell* r = NeighbourOf(*p, back, false);
  while (r && BridgeTowerConnectionAlreadyExistsModel(*p, *r)) {
    pairs.emplace_back(p, r);
    p = r;
    r = NeighbourOf(*r, back, false);
  }
  // 3. Arches at both ends, alternating towards a mirror-symmetric middle.
  const ClientPathSetupQuality* settings = CurrentSettings();
  const engine::Prefab* arch = settings ? settings->BridgeTowerArch.get() : nullptr;
  const engine::Prefab* plain = settings ? settings->BridgeTower.get() : nullptr;
  const size_t n = pairs.size();
  for (size_t i = 0; i < n; ++i) {
    // Counts from the nearer end: 5 pairs give 0, 1, 2, 1, 0, so arch, plain, arch, plain, arch; 4
    // pairs give arch, plain, plain, arch. With no pairs the loop does not run, so n - 1 cannot
    // wrap around.
    const size_t fromEnd = std::min(i, n - 1 - i);
    const engine::Prefab* moldex = n >= 3 && fromEnd % 2 == 1 ? plain : arch;
    ReplaceBridgeConnection(*pairs[i].first, *pairs[i].second, moldex);
  }
}

void BridgeTowers::ReplaceBridgeConnection(ClientGridCell& a, ClientGridCell& b, const engine::Prefab* moldex) {
  // 1.
  uint32_t keys[2] = {Key(a, b), Key(b, a)};
  engine::SceneObject* old = nullptr;
  for (uint32_t key : keys)
    if (auto found = m_bridgeTowers.find(key); found != m_bridgeTowers.end()) {
      old = found->second.get();
      break;
    }
  // The old tower supplies parent, position and rotation, so without it, or without a prefab,
  // nothing is replaced.
  if (!old || !moldex) return;
  // 2.
  engine::SceneObject* copy = engine::instantiate(*moldex);
  ShadowsOffUnlessHighQuality(*copy);
  ObzetHelpers::SetLayerRecursively(*copy, RealmRendering::ReflectionLayer());
  // 3.
  for (ClientGridCell* cell : {&a, &b})
    if (cell->IsBeingConstructed())
      if (ClientStructure* structure = cell->GetClientStructure(); structure && !structure->Model())
        structure->CreateDisplay();
  // 4.
  engine::Transform* parent = old->transform().parent();
  auto modelOf = [](ClientGridCell& cell) -> engine::Transform* {
    ClientStructure* structure = cell.GetClientStructure();
    return structure && structure->Model() ? &structure->Model()->transform() : nullptr;
  };
  // Darkens the copy only when it will hang under the model of a cell still being built. Testing
  // parent first matters: a null parent would otherwise equal the null that modelOf returns for a
  // cell without a model.
  if ((a.IsBeingConstructed() && parent && parent == modelOf(a)) ||
      (b.IsBeingConstructed() && parent && parent == modelOf(b)))
    TransformHelpers::MultiplyMeshMaterialMainColour(&copy->transform(), ClientStructure::ConstructionDarkenFactor);
  // 5.
  copy->transform().set_parent(parent);
  // Taken from the old tower before it is destroyed, and set after the new parent so that the
  // world placement holds.
  copy->transform().set_position(old->transform().position());
  copy->transform().set_rotation(old->transform().rotation());
  engine::destroy(old);
  // Writes both keys even if only one was found, restoring the paired entries.
  for (uint32_t key : keys) m_bridgeTowers[key] = engine::Handle<engine::SceneObject>(copy);
}

void BridgeTowers::RemoveAllBridgeConnection(ClientGridCell& cell) {
  if (!cell.IsBridge() || !cell.Structure) return;
  const int32_t d = cell.PathDirection();
  // Checks only that the neighbour's bridge is parallel, not that it lies on this cell's axis. For
  // one without a tower to this cell, RemoveBridgeConnection finds no key and does nothing.
  for (int32_t direction = 0; direction < 6; ++direction)
    if (ClientGridCell* n = NeighbourOf(cell, direction, false); AlignedBridge(n, d)) RemoveBridgeConnection(cell, *n);
}

void BridgeTowers::RemoveBridgeConnection(ClientGridCell& a, ClientGridCell& b) {
  engine::SceneObject* destroyed = nullptr;
  for (uint32_t key : {Key(a, b), Key(b, a)})
    if (auto found = m_bridgeTowers.find(key); found != m_bridgeTowers.end()) {
      // Both keys usually name the same tower.
      if (engine::SceneObject* object = found->second.get(); object && object != destroyed) {
        engine::destroy(object);
        destroyed = object;
      }
      // The entry goes even when its object no longer exists, so a tower can be created for this
      // pair again.
      m_bridgeTowers.erase(found);
    }
}

}  // namespace ZarizadirEzoder
