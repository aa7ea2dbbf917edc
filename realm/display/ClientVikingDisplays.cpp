/*
 * Plans the longship's route, sails it while the barracks is being built, and puts a docked boat
 * beside the finished building. CreateDisplay searches a water path from two sides, stores the
 * chosen one with SetPath and makes the boat; FrameStepUpdate then turns the construction progress
 * into a place on that path. m_path, m_pathAngs and m_ang are shared by all these steps, so a path
 * has to be stored through SetPath, which keeps the headings matched to the cells. The outpost
 * part only hangs a moored boat under its model, once.
 */
#include "realm/display/ClientVikingDisplays.h"

#include <algorithm>
#include <cmath>

#include <tsl/ordered_map.h>

#include "engine/core/prefab.h"
#include "engine/core/random.h"
#include "engine/render/renderer.h"
#include "realm/client/ClientRealm.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/grid/ClientHexGrid.h"
#include "realm/display/SphericalInterpolation.h"
#include "realm/model/HexDirection.h"
#include "realm/model/RealmState.h"
#include "shell/ClientServices.h"
#include "shell/Easing.h"

namespace ZarizadirEzoder {

using Cell = VorudizovEdade::GridCell;

namespace {

constexpr const char* kBoatSail = "RE_viking_boat_sail";
constexpr const char* kOutpostBoatSail = "RE_viking_outpost_boat_sail";
constexpr const char* kLandingSound = "realm_ship_landing";
// The looping sounds of the voyage stop this long before the barracks
// stands (at a display) and the landing sound plays at the second mark.
constexpr float kDisplayStopSoundSeconds = 7.0f;
constexpr float kLandingSeconds = 6.0f;
// How far short of the barracks the boat docks, in cell widths.
constexpr float kDockDistance = -0.4f;

ClientGridCell* Client(Cell* cell) { return ClientGridCell::Of(cell); }
const ClientGridCell* Client(const Cell* cell) { return ClientGridCell::Of(cell); }

// The cell's centre on the ground plane: headings stay level, and the
// docked boat lies at the height of the low water it docks in.
engine::Vector3 PositionOf(const Cell* cell) {
  // A cell without a client cell yields the origin here and in OnWater, so callers get a usable
  // vector in place of a null check.
  const ClientGridCell* client = Client(cell);
  return client ? client->Position2D : engine::Vector3{};
}

// Over the water of a cell: its centre at the surface of its pool, lifted.
engine::Vector3 OnWater(const Cell* cell, float lift) {
  const ClientGridCell* client = Client(cell);
  if (!client) return {};
  return {client->Position.x, client->WaterPoolHeight() + lift, client->Position.z};
}

float CellWidth(const Cell* cell) {
  const ClientGridCell* client = Client(cell);
  // Zero width leaves DockPosition without its offset: the boat then docks at the cell's centre.
  return client ? client->Grid().CellWidth : 0.0f;
}

float Yaw(engine::Quaternion rotation) { return rotation.euler_angles().y; }

// Both points lie on the ground plane, so the rotation holds a yaw and no pitch.
engine::Quaternion LookingFrom(const Cell* from, const Cell* to) {
  return engine::Quaternion::look_rotation(PositionOf(to) - PositionOf(from));
}

// May be null when the settings are not there; each use in this file checks before reading.
const ClientVikingsBoatsSetup* BoatSettings() { return ClientRealm::VikingsBoatsSettings().get(); }

// The sail takes the crest-coloured material when one is in use.
void DressSail(engine::SceneObject& boat, const char* sailName) {
  const ClientVikingsBoatsSetup* settings = BoatSettings();
  if (!settings || !settings->MaterialSail) return;
  const engine::Transform& root = boat.transform();
  // Looks at direct children only, so the sail has to sit right under the boat's root. Every child
  // of that name with a renderer is dressed.
  for (int i = 0; i < root.child_count(); ++i) {
    engine::SceneObject* child = root.get_child(i)->scene_object();
    if (child->name() != sailName) continue;
    if (auto* renderer = child->get_component<engine::Renderer>()) renderer->set_shared_material(settings->MaterialSail);
  }
}

}  // namespace

// ---- the path ----

Cell* ClientVikingBarrackStructure::FindEnd(Cell* cell, int32_t direction) {
  // Walks neighbour by neighbour until there is none in that direction. A cell already on the edge
  // returns itself, and a null cell returns null.
  Cell* last = cell;
  while (last) {
    const VorudizovEdade::GridCellNeighbours* neighbours = last->NeighboursIncludingHardLocked();
    Cell* next = neighbours ? (*neighbours)[direction] : nullptr;
    if (!next) break;
    last = next;
  }
  return last;
}

std::vector<Cell*> ClientVikingBarrackStructure::CalculatePath(Cell* start, Cell* end) {
  std::vector<Cell*> path;
  if (!start || !end) return path;
  // -1 marks a cell that may be entered; the end may be entered whatever it
  // holds.
  tsl::ordered_map<Cell*, int32_t> cost;
  // The end is entered in the map beforehand because it is the barracks' own cell, which would
  // fail the water and structure tests below. The start is written second and is never tested for
  // water itself; its water count sets the one the whole route must keep.
  cost[end] = -1;
  cost[start] = 1;
  std::vector<Cell*> wave{start};
  int32_t step = 0;
  bool found = false;
  while (!found && !wave.empty()) {
    ++step;
    std::vector<Cell*> next;
    for (Cell* cell : wave) {
      // The end counts as found when it is taken from a wave, one step after it got its value, so
      // its value is already in the map for the walk back.
      if (cell == end) {
        found = true;
        break;
      }
      for (Cell* neighbour : cell->NeighboursListIncludingHardLocked()) {
        auto it = cost.find(neighbour);
        // Comparing with the cell being left, wave after wave, holds the whole route to the
        // start's water count. A cell that fails is not recorded and may be tested again from
        // another neighbour.
        if (it == cost.end() && neighbour->HasWater() && neighbour->WaterCount() == cell->WaterCount() &&
            !neighbour->HasStructure())
          it = cost.insert({neighbour, -1}).first;
        // Only -1 may be entered, so a cell keeps the value of the first wave that reached it, and
        // that is the smallest.
        if (it != cost.end() && it->second == -1) {
          it.value() = step;
          next.push_back(neighbour);
        }
      }
    }
    if (!found) wave = std::move(next);
  }
  if (!found) return path;
  // Back from the end down the falling values; the first wave and the start
  // share value 1, so the walk stops on a neighbour of the start.
  Cell* current = end;
  while (current) {
    path.push_back(current);
    const int32_t value = cost.at(current);
    Cell* lowest = nullptr;
    int32_t lowestValue = value;
    for (Cell* neighbour : current->NeighboursListIncludingHardLocked()) {
      auto it = cost.find(neighbour);
      if (it == cost.end() || it->second == -1) continue;
      if (it->second < lowestValue) {
        lowest = neighbour;
        lowestValue = it->second;
      }
    }
    current = lowest;
  }
  std::reverse(path.begin(), path.end());
  return path;
}

// Three cells have two legs, so the second heading is stored twice and m_pathAngs gets as many
// entries as m_path. A path of one cell gets the identity rotation.
void ClientVikingBarrackStructure::SetPath(std::vector<Cell*> path) {
  m_path = std::move(path);
  m_pathAngs.clear();
  for (size_t i = 0; i + 1 < m_path.size(); ++i) m_pathAngs.push_back(LookingFrom(m_path[i], m_path[i + 1]));
  if (!m_path.empty()) m_pathAngs.push_back(m_pathAngs.empty() ? engine::Quaternion::identity() : m_pathAngs.back());
  OrientateModel();
}

// Sets m_ang afresh from the last leg each time, so callers can add their 90 degrees after it
// without the turns piling up. With fewer than two cells it returns a zero vector and leaves m_ang
// and the model as they were.
engine::Vector3 ClientVikingBarrackStructure::OrientateModel() {
  if (m_path.size() < 2) return {};
  const engine::Vector3 direction =
      engine::normalize(PositionOf(m_path[m_path.size() - 1]) - PositionOf(m_path[m_path.size() - 2]));
  m_ang = Yaw(engine::Quaternion::look_rotation(direction));
  if (engine::SceneObject* model = Model()) {
    model->transform().set_rotation(engine::Quaternion::euler(0, m_ang, 0));
    if (engine::SceneObject* scaffolding = Scaffolding())
      scaffolding->transform().set_rotation(model->transform().rotation());
  }
  return direction;
}

Cell* ClientVikingBarrackStructure::BoatWaterNeighbour() const {
  const ClientGridCell* cell = Client(GridCell);
  if (!cell) return nullptr;
  for (VorudizovEdade::GridCell* neighbour : cell->NeighboursListIncludingHardLocked()) {
    const ClientGridCell* water = Client(neighbour);
    // The pool must lie at least 2 units under the barracks' ground: with the cell at height 5, a
    // surface at 3 will do and one at 3.5 will not.
    if (water && water->HasWater() && water->Level() == 0 && water->WaterPoolHeight() <= cell->Height() - 2.0f &&
        !water->HasStructure())
      return neighbour;
  }
  return nullptr;
}

// The factor is negative, so the offset runs against the sailing direction. With a cell width of
// 10 and a boat sailing towards +x, it docks 4 units before the centre on x, raised by the up
// vector.
engine::Vector3 ClientVikingBarrackStructure::DockPosition(const Cell& cell, engine::Vector3 direction) const {
  return PositionOf(&cell) + engine::Vector3::up() + direction * (CellWidth(&cell) * kDockDistance);
}

// ---- the boat ----

engine::SceneObject* ClientVikingBarrackStructure::CreateVikingBoat(SeasonType season, engine::Vector3 position,
                                                                    float heading) {
  // Returns null without settings or without a model for the season; the display then goes on with
  // no boat.
  const ClientVikingsBoatsSetup* settings = BoatSettings();
  if (!settings) return nullptr;
  const engine::AssetRef<engine::Prefab>* moldex = &settings->VikingBoat;
  if (season == SeasonType::Summer || season == SeasonType::Spring)
    moldex = &settings->VikingBoatDockedSailDown;
  else if (season == SeasonType::Autumn || season == SeasonType::Winter)
    moldex = &settings->VikingBoatDockedSailUp;
  if (!*moldex || !(*moldex)->root()) return nullptr;
  ClientGridCell* cell = Client(GridCell);
  engine::SceneObject* boat = engine::instantiate(**moldex, cell ? cell->GroupNode() : nullptr);
  boat->transform().set_position(position);
  boat->transform().set_rotation(engine::Quaternion::euler(0, heading, 0));
  DressSail(*boat, kBoatSail);
  return boat;
}

void ClientVikingBarrackStructure::DestroyBoat() {
  if (engine::SceneObject* boat = m_boat.get()) engine::destroy(boat);
  m_boat = nullptr;
}

// The flag drops even when there is no boat, and nothing in this class raises it again. The
// landing sound, which depends on it, therefore plays at most once for a structure.
void ClientVikingBarrackStructure::StopSound() {
  if (engine::SceneObject* boat = m_boat.get()) ClientServices::Get().Sound->StopLoopingSounds(*boat);
  m_isSoundActive = false;
}

void ClientVikingBarrackStructure::Arrived() {
  engine::SceneObject* boat = m_boat.get();
  if (m_path.empty()) {
    if (boat) boat->set_active(false);
  } else {
    // After a failed search for a new way, m_path still holds the old route, and its last leg
    // gives the docking side.
    const engine::Vector3 direction = OrientateModel();
    m_ang += 90.0f;
    if (boat) {
      boat->transform().set_position(DockPosition(*m_path.back(), direction));
      boat->transform().set_rotation(engine::Quaternion::euler(0, m_ang, 0));
    }
  }
  m_isArrived = true;
}

// ---- the display ----

void ClientVikingBarrackStructure::CreateDisplay() {
  // m_boat is assigned anew further down, so the old boat has to go first or it would stay in the
  // scene with nothing holding it.
  DestroyBoat();
  ClientStructure::CreateDisplay();
  ClientGridCell* cell = Client(GridCell);
  if (!cell || !RealmState) return;
  ::CellActionType type = ::CellActionType::None;
  float remaining = 0.0f;
  RealmState->CellActionProgress(cell, type, remaining);
  const bool constructing = type == ::CellActionType::Construct;

  // Seeded from the cell, so a tie between the two sides falls the same way at every rebuild as
  // long as the seed stays the same.
  engine::RandomGenerator random(static_cast<uint32_t>(cell->RandomSeed()));
  auto edgePath = [cell](int32_t direction) {
    Cell* end = FindEnd(cell, direction);
    std::vector<Cell*> path;
    // A barracks on the edge itself has no voyage from that side.
    if (!end || end == cell) return path;
    path = CalculatePath(end, cell);
    // The edge cell is put in front even when the search failed. A failed route thus has size 1
    // and a real one at least 2, which is what the size tests below rely on.
    path.insert(path.begin(), end);
    return path;
  };
  std::vector<Cell*> southWest = edgePath(VorudizovEdade::HexDirection::SW);
  std::vector<Cell*> southEast = edgePath(VorudizovEdade::HexDirection::SE);

  engine::Vector3 position{};
  m_path.clear();
  m_pathAngs.clear();
  const bool westOk = southWest.size() >= 2;
  const bool eastOk = southEast.size() >= 2;
  if (!westOk && !eastOk) {
    if (Cell* dock = BoatWaterNeighbour()) {
      // No voyage from either edge: a single leg from the neighbouring water to the barracks
      // stands in for the route, so docking and frame updates work with it as with any other.
      SetPath({dock, cell});
      position = DockPosition(*cell, OrientateModel());
      m_ang += 90.0f;
    }
  } else {
    bool west = westOk;
    // One side without water: the other; equal lengths: the cell's own draw.
    if (westOk && eastOk) {
      if (southWest.size() != southEast.size())
        west = southWest.size() < southEast.size();
      else
        west = random.value() > 0.5f;
    }
    SetPath(west ? std::move(southWest) : std::move(southEast));
    const engine::Vector3 direction = OrientateModel();
    if (constructing) {
      // Only a starting pose: while the boat is sailing, the frame update overwrites both the
      // position and the heading.
      position = OnWater(m_path.front(), 0.5f);
      m_ang = 0.0f;
    } else {
      position = DockPosition(*m_path.back(), direction);
      m_ang += 90.0f;
    }
  }

  if (!m_path.empty()) {
    // A boat under way passes no season and so gets the sailing model. A finished barracks that
    // itself stands on water gets no boat.
    if (constructing)
      m_boat = CreateVikingBoat(SeasonType::None, position, m_ang);
    else if (!cell->HasWater())
      m_boat = CreateVikingBoat(RealmState->Season, position, m_ang);
  }
  // The whole progress is spread over the whole path again. A display rebuilt at progress 0.5 has
  // its sailing boat half way along at the next frame update.
  m_progressStart = 0.0f;
  m_progressRemain = 1.0f;
  // A display made for a standing barracks, or with under 7 seconds left, starts silent and so
  // skips the landing sound too. With 20 seconds left the sounds run on until the landing.
  if (!constructing || remaining < kDisplayStopSoundSeconds) StopSound();
}

void ClientVikingBarrackStructure::FrameStepUpdate(float deltaTime) {
  ClientStructure::FrameStepUpdate(deltaTime);
  ClientGridCell* cell = Client(GridCell);
  if (!cell || !RealmState) return;
  ::CellActionType type = ::CellActionType::None;
  float remaining = 0.0f;
  const float progress = RealmState->CellActionProgress(cell, type, remaining);
  const bool constructing = type == ::CellActionType::Construct;

  if (!m_path.empty() && constructing && !m_isArrived) {
    // q is the share of the current path already sailed. With 5 cells, d is 4; progress 0.6 from a
    // start of 0 gives c = floor(2.4) = 2, and along = 0.1 / 0.25 = 0.4 of the third leg. At q =
    // 1, c equals d and the boat stays where it was last put.
    const float q = m_progressRemain > 0 ? (progress - m_progressStart) / m_progressRemain : 1.0f;
    const int32_t d = static_cast<int32_t>(m_path.size()) - 1;
    const int32_t c = static_cast<int32_t>(std::floor(q * static_cast<float>(d)));
    if (d > 0 && c >= 0 && c < d) {
      Cell* a = m_path[static_cast<size_t>(c)];
      Cell* b = m_path[static_cast<size_t>(c + 1)];
      // The last leg is left out because it ends on the barracks' cell, which is not open water.
      if (c < d - 1 && (!a->HasWater() || a->HasStructure() || !b->HasWater() || b->HasStructure())) {
        // The water changed under the boat: a new way from where it is.
        std::vector<Cell*> path = CalculatePath(a, cell);
        if (path.empty()) {
          Arrived();
        } else {
          // The new route shares out only the progress still to come. Changed at 0.5, start and
          // remainder are both 0.5, so progress 0.6 gives q = 0.2. The cell a goes in front
          // because the search leaves its start out.
          m_progressStart = progress;
          m_progressRemain = 1.0f - progress;
          path.insert(path.begin(), a);
          SetPath(std::move(path));
        }
        return;
      }
      // The last leg ends at the docking place and not over the cell's centre, so the boat stops
      // short of the building.
      const engine::Vector3 from = OnWater(a, 0.75f);
      const engine::Vector3 to =
          c + 1 < d ? OnWater(b, 0.75f) : DockPosition(*b, engine::normalize(PositionOf(b) - PositionOf(a)));
      const float s = 1.0f / static_cast<float>(d);
      const float t = std::fmod(q, s);
      const float along = t / s;
      engine::Quaternion heading = m_pathAngs[static_cast<size_t>(c)];
      // The turn is spread over the leg being entered, from the previous heading to its own. The
      // first leg has none before it and keeps its heading throughout.
      if (c > 0)
        heading = SlerpRotation(m_pathAngs[static_cast<size_t>(c - 1)], heading,
                                Easing::Function(Easing::Equation::BackOut, along, 0, 1, 1));
      m_ang = Yaw(heading) + 90.0f;
      if (engine::SceneObject* boat = m_boat.get()) {
        boat->transform().set_position(engine::lerp(from, to, along));
        // The remaining time serves as the clock for the rocking, up to 1.5 degrees about x and 3
        // about z, so no timer of its own is kept.
        boat->transform().set_rotation(
            engine::Quaternion::euler(std::sin(3.0f * remaining) * 1.5f, m_ang, std::cos(4.0f * remaining) * 3.0f));
      }
    }
  } else if (!constructing) {
    // Only a change of the docking water rebuilds: comparing against whether
    // a boat exists would rebuild every frame where the display rightly
    // shows none (a barracks on water) or one without a docking neighbour.
    Cell* dock = BoatWaterNeighbour();
    // The remembered neighbour starts as null, so a standing barracks with docking water rebuilds
    // once at its first update and then only on a change.
    if (dock != m_oldWaterNeighbour) {
      CreateDisplay();
      m_oldWaterNeighbour = dock;
    }
  }

  // Also runs when the construction is already over, for instance when it ended between two
  // frames. StopSound clears the flag tested here, which keeps the landing sound to one play.
  if (m_isSoundActive && m_boat.get() && (!constructing || remaining < kLandingSeconds)) {
    ClientServices::Get().Sound->TriggerOneShotSound(kLandingSound, m_boat.get()->transform().position());
    StopSound();
  }
}

void ClientVikingBarrackStructure::DestroySelf() {
  ClientStructure::DestroySelf();
  // The boat hangs under the cell's group node and not under the model, so it is destroyed
  // separately.
  DestroyBoat();
}

// ---- the outpost ----

void ClientVikingOutpostStructure::CreateDisplay() {
  ClientStructure::CreateDisplay();
  engine::SceneObject* model = Model();
  const ClientVikingsBoatsSetup* settings = BoatSettings();
  if (!model || !settings || !settings->VikingBoatOutpost || !settings->VikingBoatOutpost->root()) return;
  const std::string& name = settings->VikingBoatOutpost->root()->name();
  // A rebuild keeps the model when it is unchanged: its boat is already on it.
  const engine::Transform& root = model->transform();
  for (int i = 0; i < root.child_count(); ++i)
    if (root.get_child(i)->scene_object()->name() == name) return;
  engine::SceneObject* boat = engine::instantiate(*settings->VikingBoatOutpost, &model->transform());
  // The search above knows the boat by this name; under another name a rebuild could add a second
  // one.
  boat->set_name(name);
  boat->transform().set_local_position({});
  DressSail(*boat, kOutpostBoatSail);
}

}  // namespace ZarizadirEzoder
