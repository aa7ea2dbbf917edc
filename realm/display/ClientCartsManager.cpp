/*
 * Keeps a list of castles, sends carts out from them in turn and moves each cart leg by leg along
 * a route of grid cells. Update drops stale castles first, then launches a cart through Create,
 * then advances the carts; a cart whose Update returns false is either given a new route from its
 * current road cell or removed. Routes come from a depth-first search over connected road cells
 * that avoids the cells on other carts' routes. The two castle vectors run in parallel and must
 * change together. Walkers reach the carts through the static current manager, which SetCurrent
 * has to register beforehand.
 */
#include "realm/display/ClientCartsManager.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/RealmSceneParts.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/grid/ClientHexGrid.h"
#include "realm/display/ClientStructure.h"
#include "render/scene/ReferencePositions.h"
#include "render/scene/SeededRandom.h"
#include "shell/Client.h"
#include "shell/Easing.h"
#include "ui/framework/ObzetHelpers.h"

namespace ZarizadirEzoder {

namespace {

ClientCartsManager*& CurrentManager() {
  static ClientCartsManager* manager = nullptr;
  return manager;
}

bool IsCastleOrTown(const VorudizovEdade::GridCell* cell) { return cell && (cell->IsCastle() || cell->IsTown()); }

// Without position settings the plain cell position serves, so carts still move, just not at the
// height of the cell's model.
engine::Vector3 CellHighPosition(const ClientGridCell& cell) {
  const ClientStructure* structure = cell.GetClientStructure();
  const engine::SceneObject* model = structure ? structure->Model() : nullptr;
  if (const ClientPositionSetup* positions = ClientRealm::PositionSettings().get())
    return HighPosition(*positions, cell, model, cell.Position);
  return cell.Position;
}

// The heading in degrees, measured from +z towards +x: (1, 0, 0) gives 90 and (0, 0, -1) gives
// 180. A purely vertical direction has no heading and yields 0.
float Yaw(engine::Vector3 direction) {
  if (direction.x == 0 && direction.z == 0) return 0;
  return std::atan2(direction.x, direction.z) * 57.29578f;
}

// The normalised blend of two orientations along the shorter way.
engine::Quaternion Blend(engine::Quaternion a, engine::Quaternion b, float t) {
  // A quaternion and its negation are the same rotation; flipping b when the dot product is
  // negative keeps the blend from going the long way round.
  if (engine::dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
  return engine::Quaternion(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                            a.w + (b.w - a.w) * t)
      .normalized();
}

template <class T>
void ShuffleSeeded(std::vector<T>& list) {
  // The list is swapped from the back, each slot with one at or below it. The seed comes from a
  // small range, so the number of different orders is limited by the seeds and not by the list
  // length.
  SeededRandom random(static_cast<uint32_t>(engine::Random::range(0, 1000)));
  for (size_t i = list.size(); i > 1; --i) {
    const size_t j = static_cast<size_t>(random.Next(static_cast<int32_t>(i)));
    std::swap(list[i - 1], list[j]);
  }
}

}  // namespace

// ---- cart ----

Cart::Cart(CellPath path, IRealmCreatureSprites* sprites) : m_clientSprites(sprites) {
  const ClientCreaturesMiscSetup* misc = ClientRealm::ClientCreaturesMiscSettings().get();
  if (misc && !misc->Carts.empty()) {
    const auto& moldex = misc->Carts[static_cast<size_t>(engine::Random::range(0, static_cast<int>(misc->Carts.size())))];
    if (moldex) {
      engine::SceneObject* model = engine::instantiate(*moldex);
      const auto* quality = Client::PlatformQualitySettings();
      // Shadows stay only when the quality settings exist and ask for high quality; missing
      // settings count as low.
      if (model && !(quality && quality->HighQuality)) ObzetHelpers::RecursiveShadowsOff(*model);
      m_model = engine::Handle<engine::SceneObject>(model);
    }
  }
  SetPath(std::move(path));
  // Must follow SetPath, because NextPath resets the progress to 0. On a route that begins in a
  // castle this puts the cart most of the way to the entrance road.
  m_timeCurrent = 0.7f;
  const ClientCreaturesSetup* animals = ClientRealm::ClientCreatureAnimalsSettings().get();
  const CreatureModels* set = animals ? animals->CreatureModels.get() : nullptr;
  if (const CreatureModels::Model* horse = set ? set->FindModel(kHorse) : nullptr) {
    // AniMove counts from 1, so 1 picks Animations[0]. A value outside the list leaves the
    // animation name empty.
    if (horse->Behaviour.AniMove >= 1 && horse->Behaviour.AniMove <= static_cast<int32_t>(horse->Animations.size()))
      m_ani = horse->Animations[static_cast<size_t>(horse->Behaviour.AniMove - 1)].Name;
    if (!horse->Colors.empty())
      m_color = horse->Colors[static_cast<size_t>(engine::Random::range(0, static_cast<int>(horse->Colors.size())))];
  }
}

Cart::~Cart() { Destroy(); }

// NextPath prepares a turn from the old heading to the new one; copying the targets over the
// current values cancels it, so a cart on a new route faces its first leg at once.
void Cart::SetPath(CellPath path) {
  m_path = std::move(path);
  m_pathIndex = 0;
  NextPath();
  m_rotations[0] = m_rotations[1];
  m_ang = m_ang2;
}

// Starts the leg from m_path[m_pathIndex] to the cell after it, then moves the index on. With a
// route of three cells the first call sets leg 0 to 1 and leaves index 1; the second sets leg 1 to
// 2 and wraps the index to 0. Index 0 after a call therefore marks the last leg, which Update and
// IsOnPath rely on. A route of fewer than two cells changes nothing.
void Cart::NextPath() {
  if (m_path.size() < 2) return;
  if (m_pathIndex < 0 || static_cast<size_t>(m_pathIndex) + 1 >= m_path.size()) m_pathIndex = 0;
  m_actualCell = m_path[static_cast<size_t>(m_pathIndex)];
  m_fromPos = CellHighPosition(*m_actualCell);
  m_toPos = CellHighPosition(*m_path[static_cast<size_t>(m_pathIndex) + 1]);
  const engine::Vector3 leg = m_toPos - m_fromPos;
  m_ang2 = Yaw(leg);
  // Yaw jumps at 180 degrees, so the target is moved by a full turn when the gap is too wide: from
  // 170 to -170 the target becomes 190 and the cart turns by 20 instead of 340.
  if (m_ang2 - m_ang > 180) m_ang2 -= 360;
  else if (m_ang2 - m_ang < -180) m_ang2 += 360;
  m_position = m_fromPos;
  if (engine::SceneObject* model = m_model.get()) model->transform().set_position(m_fromPos);
  m_rotations[0] = m_rotations[1];
  if (leg.sqr_magnitude() > 0) m_rotations[1] = engine::Quaternion::look_rotation(leg);
  // The duration grows with the length, so speed is constant at 4 units per second: a leg of 20
  // units takes 5 seconds.
  m_timeTotal = leg.magnitude() * 0.25f;
  m_pathIndex += 1;
  if (static_cast<size_t>(m_pathIndex) >= m_path.size() - 1) m_pathIndex = 0;
  m_timeCurrent = 0;
}

bool Cart::Update(float delta) {
  // m_timeCurrent is the fraction of the leg covered, not seconds. A leg of no length would divide
  // by zero, so it advances by a whole leg per update instead.
  m_timeCurrent += m_timeTotal > 0 ? delta / m_timeTotal : 1.0f;
  if (m_timeCurrent > 1) NextPath();
  // Index 0 means the last leg, so the cart has arrived once it is halfway into the destination
  // cell. It returns before anything is drawn for this frame.
  if (m_pathIndex == 0 && m_timeCurrent > 0.5f) return false;
  m_ang += (m_ang2 - m_ang) * delta;
  // The sway chases a new random target each frame and stays within 3 degrees either way; the cap
  // of 1 keeps a long frame from overshooting the target.
  m_noise += (engine::Random::range(-3.0f, 3.0f) - m_noise) * std::min(1.0f, 7.5f * delta);
  m_wheellAng += 360 * delta;
  if (engine::SceneObject* model = m_model.get()) {
    engine::Transform& t = model->transform();
    // The cart template must keep its child order: child 0 is the chassis, children 1 and 2 are
    // the wheels. Absent children are skipped.
    for (int i = 1; i <= 2; ++i)
      if (engine::Transform* wheel = t.get_child(i)) wheel->set_local_euler_angles({m_wheellAng, 0, -0.75f * m_noise});
    if (engine::Transform* chassis = t.get_child(0)) chassis->set_local_euler_angles({-0.5f * m_noise, 0, m_noise});
  }
  // The blend is complete after a fifth of the leg. Only its pitch and roll are used below; the
  // yaw comes from m_ang, which eases at its own pace.
  const engine::Quaternion q = Blend(m_rotations[0], m_rotations[1], std::min(1.0f, 5 * m_timeCurrent));
  const engine::Vector3 e = q.euler_angles();
  const bool bridge = m_actualCell && m_actualCell->IsBridge();
  // Height follows a curve while x and z move evenly. Halfway along a leg, cubic-in has covered
  // 0.125 of the height difference and cubic-out 0.875, so a leg leaving a bridge cell changes
  // height early and other legs change it late.
  const float y = Easing::Function(bridge ? Easing::Equation::CubicOut : Easing::Equation::CubicIn, m_timeCurrent, 0, 1, 1);
  m_position = {m_fromPos.x + (m_toPos.x - m_fromPos.x) * m_timeCurrent, m_fromPos.y + (m_toPos.y - m_fromPos.y) * y,
                m_fromPos.z + (m_toPos.z - m_fromPos.z) * m_timeCurrent};
  if (engine::SceneObject* model = m_model.get()) {
    model->transform().set_rotation(engine::Quaternion::euler(e.x, m_ang, e.z));
    model->transform().set_position(m_position);
  }
  if (m_clientSprites) {
    IRealmCreatureSprites::CreatureSprite horse;
    horse.Model = kHorse;
    horse.Animation = m_ani;
    horse.Colour1 = m_color;
    horse.Colour2 = engine::Color(0, 0, 0, 1);
    horse.Position = m_position;
    horse.Heading = m_ang;
    horse.AnimationTime = static_cast<float>(engine::Time::time());
    horse.Shadow = true;
    m_clientSprites->Add(horse);
  }
  // The whole route is checked again each frame, so a road removed anywhere along it ends the
  // trip. The first cell may be a road as well as a castle, since a rerouted cart starts on one.
  if (m_path.empty()) return false;
  const ClientGridCell* first = m_path.front();
  const ClientGridCell* last = m_path.back();
  if (!IsCastleOrTown(first) && !first->IsPathType()) return false;
  for (size_t i = 1; i + 1 < m_path.size(); ++i)
    if (!m_path[i]->IsPathType()) return false;
  return IsCastleOrTown(last);
}

// True when both ends of the current leg are roads. On the last leg the index is 0 and the answer
// is false, so a cart that has arrived is removed and not rerouted.
bool Cart::IsOnPath() const {
  return m_path.size() > 1 && m_pathIndex > 0 && m_path[static_cast<size_t>(m_pathIndex)]->IsPathType() &&
         m_path[static_cast<size_t>(m_pathIndex) - 1]->IsPathType();
}

bool Cart::GetOffset(const ClientGridCell& cell, engine::Vector3 position, float& offset) const {
  offset = 0;
  bool answers = false;
  for (int32_t i : {m_pathIndex, m_pathIndex + 1, m_pathIndex - 1})
    if (i >= 0 && static_cast<size_t>(i) < m_path.size() && m_path[static_cast<size_t>(i)] == &cell) answers = true;
  if (!answers) return false;
  // The offset falls off evenly with distance: 1 at the cart, 0.5 at 7.5 units, and no answer from
  // 15 units on.
  const float d = (position - m_position).magnitude();
  if (d >= 15) return false;
  offset = (15 - d) / 15;
  return true;
}

// Clearing the handle makes a second call harmless; the manager calls this before erasing a cart,
// and the destructor calls it again.
void Cart::Destroy() {
  if (engine::SceneObject* model = m_model.get()) engine::destroy(model);
  m_model = nullptr;
}

// ---- manager ----

ClientCartsManager::ClientCartsManager(IRealmCreatureSprites* sprites) : m_sprites(sprites) {}

ClientCartsManager::~ClientCartsManager() {
  Destroy();
  // Unregisters only itself, so a manager that has since taken its place stays current.
  if (CurrentManager() == this) CurrentManager() = nullptr;
}

void ClientCartsManager::SetCurrent(ClientCartsManager* manager) { CurrentManager() = manager; }
ClientCartsManager* ClientCartsManager::Current() { return CurrentManager(); }

float ClientCartsManager::GetOffsetFor(const ClientGridCell& cell, engine::Vector3 position) {
  const ClientCartsManager* manager = CurrentManager();
  return manager ? manager->GetOffset(cell, position) : 0.0f;
}

void ClientCartsManager::Shuffle() {
  // Shuffles indices instead of the lists, so that each castle keeps the cell stored at the same
  // position.
  std::vector<size_t> order(m_castles.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  ShuffleSeeded(order);
  std::vector<ClientStructure*> castles;
  std::vector<ClientGridCell*> cells;
  for (size_t i : order) {
    castles.push_back(m_castles[i]);
    cells.push_back(m_castleCells[i]);
  }
  m_castles = std::move(castles);
  m_castleCells = std::move(cells);
}

void ClientCartsManager::CastleAdd(ClientStructure* castle) {
  // The duplicate test matters because CreatureInit offers the same castle whenever its cell is
  // set up again.
  if (!castle || std::find(m_castles.begin(), m_castles.end(), castle) != m_castles.end()) return;
  m_castles.push_back(castle);
  m_castleCells.push_back(castle->GetClientGridCell());
  Shuffle();
}

void ClientCartsManager::Destroy() {
  for (auto& cart : m_carts) cart->Destroy();
  m_carts.clear();
}

void ClientCartsManager::DropDestroyedCastles() {
  // Only the cell is read: the stored display may be gone.
  for (size_t i = m_castles.size(); i-- > 0;)
    if (!m_castleCells[i] || m_castleCells[i]->GetClientStructure() != m_castles[i]) {
      // Going from the back means an erase shifts only entries already checked.
      m_castles.erase(m_castles.begin() + static_cast<std::ptrdiff_t>(i));
      m_castleCells.erase(m_castleCells.begin() + static_cast<std::ptrdiff_t>(i));
    }
  if (m_castles.empty()) m_indexCastleCreate = 0;
  else m_indexCastleCreate %= static_cast<int32_t>(m_castles.size());
}

void ClientCartsManager::Update(float delta) {
  DropDestroyedCastles();
  if (!m_castles.empty()) {
    m_time += delta;
    if (m_time > m_timeCreate) {
      // The timer restarts and the turn passes on even when Create finds no route; that castle
      // waits until its turn comes round again.
      m_time = 0;
      Create(m_castles[static_cast<size_t>(m_indexCastleCreate)]);
      m_indexCastleCreate = (m_indexCastleCreate + 1) % static_cast<int32_t>(m_castles.size());
    }
  }
  std::vector<Cart*> removed;
  for (auto& cart : m_carts) {
    if (cart->Update(delta)) continue;
    if (cart->IsOnPath() && cart->ActualCell()) {
      CellPath route;
      // The cart's own cells are left out of the blocked set, otherwise its old route would stand
      // in the way of its new one.
      if (PathToCastle(*cart->ActualCell(), GetTakenCells(cart.get()), route)) {
        cart->SetPath(std::move(route));
        continue;
      }
    }
    Shuffle();
    // Carts are only noted here, because erasing from m_carts inside the loop would invalidate its
    // iterators.
    removed.push_back(cart.get());
  }
  for (Cart* cart : removed) {
    cart->Destroy();
    m_carts.erase(std::find_if(m_carts.begin(), m_carts.end(), [&](const auto& c) { return c.get() == cart; }));
  }
}

void ClientCartsManager::Create(ClientStructure* castle) {
  ClientGridCell* cell = castle ? castle->GetClientGridCell() : nullptr;
  if (!cell) return;
  const int32_t r = cell->CityRange();
  if (r < 1) return;
  tsl::ordered_set<ClientGridCell*> found;
  GetCellsRange(*cell, r, found);
  std::vector<ClientGridCell*> entrances(found.begin(), found.end());
  ShuffleSeeded(entrances);
  // Entrances are tried in random order until one yields a route, so a call adds one cart at most.
  for (ClientGridCell* entrance : entrances) {
    if (!entrance->IsPathType()) continue;
    CellPath route = PathRandomToCastle(*entrance);
    if (route.empty()) continue;
    m_carts.push_back(std::make_unique<Cart>(std::move(route), m_sprites));
    return;
  }
}

float ClientCartsManager::GetOffset(const ClientGridCell& cell, engine::Vector3 position) const {
  for (const auto& cart : m_carts) {
    float offset = 0;
    if (cart->GetOffset(cell, position, offset)) return offset;
  }
  return 0;
}

// Spreads outwards through cells that are not roads and stops at the first road in each direction.
// A road is kept only if it joins a castle or town directly. Cells may be reached by several ways;
// the set drops the repeats.
void ClientCartsManager::GetCellsRange(ClientGridCell& cell, int32_t range, tsl::ordered_set<ClientGridCell*>& set) {
  if (cell.IsPathType() && GetPrevCell(cell)) set.insert(&cell);
  if (range >= 1 && !cell.IsPathType())
    for (VorudizovEdade::GridCell* n : cell.NeighboursListIncludingHardLocked())
      if (auto* client = cell.Grid().Cell(n)) GetCellsRange(*client, range - 1, set);
}

// The first joined castle or town in neighbour order, or null. It need not be the castle whose
// turn it is in Create.
ClientGridCell* ClientCartsManager::GetPrevCell(const ClientGridCell& road) {
  for (VorudizovEdade::GridCell* n : road.NeighboursList())
    if (IsCastleOrTown(n) && road.HasExplicitConnection(road.DirectionTo(n, false)))
      return road.Grid().Cell(n);
  return nullptr;
}

namespace {

// The depth-first search with one visited set for the whole search.
bool Search(ClientGridCell& cell, const CellSet& blocked, const CellPath& pathSoFar, CellSet& visited,
            CellPath& out) {
  CellPath route = pathSoFar;
  route.push_back(&cell);
  // The start cell skips this test, as it usually lies beside the castle the cart comes from and
  // the route would end there at once. Later cells finish at the first free castle or town they
  // connect to.
  if (!pathSoFar.empty())
    for (VorudizovEdade::GridCell* n : cell.NeighboursList()) {
      auto* client = cell.Grid().Cell(n);
      if (!client || blocked.count(client)) continue;
      if (IsCastleOrTown(client) && cell.HasExplicitConnection(cell.DirectionTo(client, false))) {
        route.push_back(client);
        out = std::move(route);
        return true;
      }
    }
  std::vector<CellPath> results;
  for (VorudizovEdade::GridCell* n : cell.NeighboursList()) {
    auto* client = cell.Grid().Cell(n);
    if (!client || blocked.count(client) || visited.count(client) || !client->IsPathType()) continue;
    // The start cell is never put into visited, so this check is what stops a route from looping
    // back through it.
    if (std::find(pathSoFar.begin(), pathSoFar.end(), client) != pathSoFar.end()) continue;
    // Roads must connect both ways, whereas the final step into a castle needs only the road's own
    // connection.
    if (!cell.HasExplicitConnection(client) || !client->HasExplicitConnection(&cell)) continue;
    visited.insert(client);
    CellPath result;
    if (Search(*client, blocked, route, visited, result)) results.push_back(std::move(result));
  }
  if (results.empty()) return false;
  // The shortest branch wins and ties keep the earlier one. As visited is shared between branches,
  // this compares the branches explored and is not a full shortest-path search.
  size_t best = 0;
  for (size_t i = 1; i < results.size(); ++i)
    if (results[i].size() < results[best].size()) best = i;
  out = std::move(results[best]);
  return true;
}

}  // namespace

// On failure the route is left empty. The starting cell itself is not tested against the blocked
// set.
bool ClientCartsManager::PathToCastle(ClientGridCell& cell, const CellSet& blocked, CellPath& route) {
  CellSet visited;
  route.clear();
  return Search(cell, blocked, {}, visited, route);
}

// Collects one route per destination: after each find its castle or town is blocked, so the next
// search has to end somewhere else. Each round blocks a new cell or leaves the loop, which
// guarantees an end.
std::vector<CellPath> ClientCartsManager::PathsToCastle(ClientGridCell& entrance) const {
  std::vector<CellPath> routes;
  CellSet blocked = GetTakenCells(nullptr);
  for (;;) {
    CellPath route;
    if (!PathToCastle(entrance, blocked, route)) break;
    const bool firstBlocks = !route.front()->IsPathType();
    const bool lastBlocks = !route.back()->IsPathType();
    if (firstBlocks) blocked.insert(route.front());
    if (lastBlocks) blocked.insert(route.back());
    routes.push_back(std::move(route));
    // A route that blocks nothing new would be found again and again.
    if (!firstBlocks && !lastBlocks) break;
  }
  return routes;
}

CellPath ClientCartsManager::PathRandomToCastle(ClientGridCell& entrance) const {
  std::vector<CellPath> routes = PathsToCastle(entrance);
  if (routes.empty()) return {};
  CellPath route = routes[static_cast<size_t>(engine::Random::range(0, static_cast<int>(routes.size())))];
  // The search starts on the road, so the castle or town behind it is put in front: entrance,
  // road, town becomes castle, entrance, road, town.
  if (ClientGridCell* start = GetPrevCell(entrance)) route.insert(route.begin(), start);
  return route;
}

// Includes the start and end cells of the routes, so a castle that a cart has just left is no
// destination for others while that cart travels.
CellSet ClientCartsManager::GetTakenCells(const Cart* excluded) const {
  CellSet taken;
  for (const auto& cart : m_carts)
    if (cart.get() != excluded)
      for (const ClientGridCell* cell : cart->Path()) taken.insert(cell);
  return taken;
}

}  // namespace ZarizadirEzoder
