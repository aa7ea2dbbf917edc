/*
 * Shows one boat of a harbour as a docked or a sailing model and places it from the elapsed time
 * of the harbour's extraction action. SetDocked, SetNavigating and SetCircling record the trip and
 * refresh the display. CurrentState derives the state from the timer, and UpdateDisplay turns that
 * state into a position and heading. SetNavigating has to build the route before refreshing,
 * because positions under way are read from the stored steps. FrameStepUpdate repeats the refresh
 * for boats within the harbour's count and hides the others.
 */
#include "realm/display/ClientFishingBoat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/prefab.h"
#include "engine/core/time.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/settings/ClientRenderSetups.h"
#include "realm/client/settings/ClientSceneSetups.h"
#include "realm/client/settings/ClientTerrainSetup.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/grid/ClientHexGrid.h"
#include "realm/display/ClientStructureDisplays.h"
#include "realm/model/CellAction.h"
#include "realm/model/EventTimer.h"
#include "realm/model/RealmState.h"
#include "render/scene/RealmRendering.h"
#include "ui/framework/ObzetHelpers.h"

namespace ZarizadirEzoder {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kDegrees = 180.0f / kPi;

// Without terrain settings the value comes from a default-constructed setup, so routes and circles
// can still be worked out. RiverWidth does the same.
float CellRadius() {
  const ClientTerrainSetup* terrain = ClientRealm::TerrainSettings().get();
  return terrain ? terrain->CellRadius() : ClientTerrainSetup{}.CellRadius();
}

float RiverWidth() {
  const ClientWaterSetup* water = ClientRealm::WaterSettings().get();
  return water ? water->RiverWidth : ClientWaterSetup{}.RiverWidth;
}

// A cell without a client counterpart gives the origin.
engine::Vector3 CellPosition(const VorudizovEdade::GridCell& cell) {
  const auto* client = ClientGridCell::Of(&cell);
  return client ? client->Position : engine::Vector3();
}

// The heading that looks along d on the ground, as the boats' models face.
engine::Quaternion HeadingAlong(engine::Vector3 d) {
  // A direction of (1, 0, 0) gives a yaw of -90 and (0, 0, 1) gives -180. A zero vector also gives
  // -90, since atan2(0, 0) is 0.
  return engine::Quaternion::euler(0.0f, -std::atan2(d.z, d.x) * kDegrees - 90.0f, 0.0f);
}

// Two-dimensional gradient noise in [0, 1]: the swell varies smoothly from
// berth to berth.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }
float Gradient(int32_t x, int32_t y, float dx, float dy) {
  // Unsigned arithmetic lets the products wrap in a defined way, for negative coordinates too. The
  // hash depends only on the lattice point, so neighbouring squares agree on the gradient at a
  // shared corner and the noise has no seams.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  switch ((h >> 16) & 3u) {
    case 0: return dx + dy;
    case 1: return -dx + dy;
    case 2: return dx - dy;
    default: return -dx - dy;
  }
}
float Noise01(float x, float y) {
  // Floor rather than truncation keeps the offsets in [0, 1) for negative coordinates: -0.25 gives
  // square -1 and offset 0.75.
  const float fx = std::floor(x), fy = std::floor(y);
  const auto ix = static_cast<int32_t>(fx), iy = static_cast<int32_t>(fy);
  const float dx = x - fx, dy = y - fy;
  // The eased weights have zero slope at 0 and 1, so no crease shows where one square meets the
  // next.
  const float u = Fade(dx), v = Fade(dy);
  const float a = Gradient(ix, iy, dx, dy), b = Gradient(ix + 1, iy, dx - 1, dy);
  const float c = Gradient(ix, iy + 1, dx, dy - 1), d = Gradient(ix + 1, iy + 1, dx - 1, dy - 1);
  const float value = (a + (b - a) * u) + ((c + (d - c) * u) - (a + (b - a) * u)) * v;
  // Moves the signed result into [0, 1]. Exactly on a lattice point the raw value is 0 and the
  // answer 0.5.
  return std::clamp(value * 0.5f + 0.5f, 0.0f, 1.0f);
}

engine::SceneObject* Instantiate(const std::vector<ModelTemplate>& models, size_t index,
                                 engine::Transform* parent) {
  // A negative boat index arrives here as a huge unsigned number, so this one test rejects it
  // along with indices past the end and empty entries.
  if (index >= models.size() || !models[index]) return nullptr;
  return engine::instantiate(*models[index], parent);
}

}  // namespace

// The boat keeps a plain pointer to its harbour and uses it without a null test, so the harbour
// has to outlive the boat.
ClientFishingBoat::ClientFishingBoat(ClientHarbourStructure& harbour, int32_t boatIndex, engine::Transform* parent)
    : m_boatIndex(boatIndex), m_harbour(&harbour) {
  CreateModels(parent);
}

ClientFishingBoat::~ClientFishingBoat() { Destroy(); }

void ClientFishingBoat::CreateModels(engine::Transform* parent) {
  const ClientBoatsSetup* settings = ClientRealm::BoatsSettings().get();
  if (!settings) return;
  // Every boat uses the first docked model, while the sailing model is picked by the boat's index.
  // Either may be null if the settings have no such entry.
  engine::SceneObject* docked = Instantiate(settings->DockedBoatModels, 0, parent);
  engine::SceneObject* sailing = Instantiate(settings->FishingBoatModels, static_cast<size_t>(m_boatIndex), parent);
  for (engine::SceneObject* model : {docked, sailing}) {
    if (!model) continue;
    // Boats show in the water's reflections.
    ObzetHelpers::SetLayerRecursively(*model, RealmRendering::ReflectionLayer());
    // Both start hidden; UpdateDisplay switches on the one that fits the state.
    model->set_active(false);
  }
  m_dockedModel = docked;
  m_sailingModel = sailing;
}

// Clearing the handles makes a second call harmless, which matters because the destructor calls
// this as well.
void ClientFishingBoat::Destroy() {
  for (auto* handle : {&m_dockedModel, &m_sailingModel})
    if (engine::SceneObject* model = handle->get()) engine::destroy(model);
  m_dockedModel = nullptr;
  m_sailingModel = nullptr;
  m_visibleModel = nullptr;
}

// Finds the harbour's extraction action whose target is the trip's destination, compared by
// address. Null means there is no such action, and CurrentState then reports the boat as docked,
// even if SetDocked was not called.
const VorudizovEdade::EventTimer* ClientFishingBoat::ActionTimer() const {
  if (!m_onTrip || !m_circlingCell) return nullptr;
  const VorudizovEdade::GridCell* harbour = m_harbour->GridCell;
  const VorudizovEdade::RealmState* state = m_harbour->RealmState;
  if (!harbour || !state) return nullptr;
  for (const VorudizovEdade::CellAction* action :
       state->GetCellActionsInvolving(harbour, ::CellActionType::Extracting))
    if (action && action->TargetCell() == m_circlingCell) return action->Timer();
  return nullptr;
}

void ClientFishingBoat::SetDocked() {
  m_onTrip = false;
  m_circlingCell = nullptr;
  m_pathCells.clear();
  UpdateDisplay();
}

void ClientFishingBoat::SetNavigating(std::vector<VorudizovEdade::GridCell*> pathCells) {
  m_onTrip = true;
  m_pathCells = std::move(pathCells);
  // The last path cell is the destination and the key ActionTimer searches by. An empty path
  // leaves it null, so the boat is shown docked.
  m_circlingCell = m_pathCells.empty() ? nullptr : m_pathCells.back();
  BuildNavigationPoints();
  UpdateDisplay();
}

void ClientFishingBoat::SetCircling(VorudizovEdade::GridCell& cell) {
  m_onTrip = true;
  m_circlingCell = &cell;
  // With no path left, CurrentState goes straight to circling however little time has passed.
  m_pathCells.clear();
  UpdateDisplay();
}

void ClientFishingBoat::FrameStepUpdate(int32_t numberOfBoats) {
  // Indices count from 0, so with 2 boats the boat with index 2 is hidden.
  if (m_boatIndex < numberOfBoats) {
    UpdateDisplay();
    return;
  }
  m_shown = false;
  for (auto* handle : {&m_dockedModel, &m_sailingModel})
    if (engine::SceneObject* model = handle->get()) model->set_active(false);
}

ClientFishingBoat::State ClientFishingBoat::CurrentState() const {
  const VorudizovEdade::EventTimer* timer = ActionTimer();
  if (!timer) return State::Docked;
  const float passed = timer->SecondsPassed();
  // Each path cell takes SecondsPerPathCell, so a path of 4 cells is under way for four times that
  // long and circles afterwards.
  if (m_pathCells.empty() || passed >= SecondsPerPathCell * static_cast<float>(m_pathCells.size()))
    return State::Circling;
  // A trip back to the boat's own harbour is drawn like any other.
  return passed < 1.0f ? State::Undocking : State::Navigating;
}

void ClientFishingBoat::UpdateState() {
  const State state = CurrentState();
  // The extra flag lets the very first call through, so a visible model is chosen even if the
  // initial state equals the computed one.
  if (m_hasState && state == m_state) return;
  m_state = state;
  m_hasState = true;
  engine::SceneObject* previous = m_visibleModel.get();
  engine::SceneObject* next = (state == State::Docked ? m_dockedModel : m_sailingModel).get();
  if (next && previous && next != previous) {
    // The newly shown model starts where the other one was.
    next->transform().set_position(previous->transform().position());
    next->transform().set_rotation(previous->transform().rotation());
  }
  m_visibleModel = next;
}

void ClientFishingBoat::UpdateDisplay() {
  UpdateState();
  const VorudizovEdade::GridCell* harbour = m_harbour->GridCell;
  // A harbour without water hides both models; the position is still updated below.
  m_shown = harbour && harbour->HasWater();
  for (auto* handle : {&m_dockedModel, &m_sailingModel})
    if (engine::SceneObject* model = handle->get()) model->set_active(m_shown && model == m_visibleModel.get());

  const VorudizovEdade::EventTimer* timer = ActionTimer();
  const float passed = timer ? timer->SecondsPassed() : 0.0f;
  switch (m_state) {
    case State::Undocking:
    case State::Docking:
    case State::Navigating: {
      const float trip = SecondsPerPathCell * static_cast<float>(m_pathCells.size());
      // Clamped so that t never passes 1. A path without cells counts as finished, which avoids
      // dividing by zero.
      const float t = trip > 0.0f ? std::min(passed, trip) / trip : 1.0f;
      const engine::Vector3 position = GetNavigationPosition(t);
      // The heading comes from two nearby points on the route. Close to the start there is nothing
      // behind the boat, so it looks ahead: t = 0.005 compares 0.015 with 0.005, while t = 0.5
      // compares 0.5 with 0.49.
      const engine::Vector3 d =
          t < 0.01f ? GetNavigationPosition(t + 0.01f) - position : position - GetNavigationPosition(t - 0.01f);
      UpdatePosition(position);
      UpdateRotation(HeadingAlong(d));
      break;
    }
    case State::Circling:
      if (m_circlingCell) {
        UpdatePosition(CirclingPosition(*m_circlingCell, passed));
        UpdateRotation(CirclingRotation(*m_circlingCell, passed));
      }
      break;
    case State::Docked:
      if (harbour) UpdatePosition(DockedPosition(*harbour));
      UpdateRotation(DockedRotation());
      break;
  }
  // Advances in every state and drives the rocking in KeelRotation.
  m_pitchYawTime += static_cast<float>(engine::Time::delta_time());
}

void ClientFishingBoat::UpdatePosition(engine::Vector3 position) {
  // Stored even when no model is visible, because KeelRotation falls back on it.
  m_position = position;
  if (engine::SceneObject* model = m_visibleModel.get()) model->transform().set_position(position);
}

void ClientFishingBoat::UpdateRotation(engine::Quaternion rotation) {
  m_rotation = rotation.normalized();
  if (engine::SceneObject* model = m_visibleModel.get()) model->transform().set_rotation(m_rotation);
}

void ClientFishingBoat::BuildNavigationPoints() {
  m_navigationSteps.clear();
  m_totalPathLength = 0.0f;
  const VorudizovEdade::GridCell* harbour = m_harbour->GridCell;
  if (!harbour) return;
  // Each step stores the length of the stretch that leads to it, so the first step has length 0.
  auto add = [this](engine::Vector3 position) {
    const float length =
        m_navigationSteps.empty() ? 0.0f : (position - m_navigationSteps.back().Position).magnitude();
    m_navigationSteps.emplace_back(position, length);
    m_totalPathLength += length;
  };
  add(DockedPosition(*harbour));
  add(UndockedPosition(*harbour));
  // Skips the first cell, already covered by the two harbour points above, and the last, which is
  // added below. Writing i + 1 < size avoids the wrap that size - 1 would give for an empty path.
  for (size_t i = 1; i + 1 < m_pathCells.size(); ++i) {
    const VorudizovEdade::GridCell& cell = *m_pathCells[i];
    add(cell.IsHarbour() ? UndockedPosition(cell) : WaterPosition(CellPosition(cell)));
  }
  // The route ends where the circle stands at the moment of arrival. Circling uses the same timer
  // without restarting it, so the boat passes from one to the other without a jump.
  if (!m_pathCells.empty())
    add(CirclingPosition(*m_pathCells.back(), SecondsPerPathCell * static_cast<float>(m_pathCells.size())));
}

// Walks the steps until the travelled distance falls inside one, so speed is even along the whole
// route. With stretches of 10 and 30 and t = 0.5 the distance is 20; the second stretch brings the
// sum to 40, f is 1 - 20 / 30, and the boat is a third of the way along it.
engine::Vector3 ClientFishingBoat::GetNavigationPosition(float t) const {
  if (m_navigationSteps.empty()) return {};
  const float distance = m_totalPathLength * t;
  float sum = 0.0f;
  for (size_t i = 0; i + 1 < m_navigationSteps.size(); ++i) {
    const NavigationStep& next = m_navigationSteps[i + 1];
    sum += next.Length;
    if (sum > distance) {
      const float f = next.Length > 0.0f ? 1.0f - (sum - distance) / next.Length : 1.0f;
      return m_navigationSteps[i].Position + (next.Position - m_navigationSteps[i].Position) * f;
    }
  }
  return m_navigationSteps.back().Position;
}

engine::Vector3 ClientFishingBoat::DockedPosition(const VorudizovEdade::GridCell& cell) const {
  // Only the boat's own harbour has berths to look up. Another cell, or a missing berth, gives the
  // cell's position instead.
  if (&cell == m_harbour->GridCell) {
    const auto& berths = m_harbour->ParkingTransforms();
    if (static_cast<size_t>(m_boatIndex) < berths.size())
      if (const engine::Transform* berth = berths[static_cast<size_t>(m_boatIndex)].get())
        return WaterPosition(berth->position());
  }
  return CellPosition(cell);
}

engine::Quaternion ClientFishingBoat::DockedRotation() const {
  float berthYaw = 0.0f;
  const auto& berths = m_harbour->ParkingTransforms();
  if (static_cast<size_t>(m_boatIndex) < berths.size())
    if (const engine::Transform* berth = berths[static_cast<size_t>(m_boatIndex)].get())
      berthYaw = berth->rotation().euler_angles().y;
  engine::Vector3 euler(0.0f, berthYaw - 90.0f, 0.0f);
  const VorudizovEdade::GridCell* harbour = m_harbour->GridCell;
  const VorudizovEdade::RealmState* state = m_harbour->RealmState;
  // Frozen or dry harbours keep their boats still.
  if (harbour && harbour->HasWater() && state && state->Season != SeasonType::Winter)
    euler = euler + KeelRotation(m_boatIndex);
  return engine::Quaternion::euler(euler);
}

engine::Vector3 ClientFishingBoat::UndockedPosition(const VorudizovEdade::GridCell& cell) const {
  float yaw = 0.0f;
  if (const engine::SceneObject* model = m_harbour->Model()) yaw = model->transform().rotation().euler_angles().y;
  // Dividing by kDegrees turns degrees into radians. A harbour with yaw 0 gives a heading of 90
  // degrees and the direction (1, 0, 0), so the boat leaves along x for three quarters of a cell
  // radius.
  const float heading = (yaw + 90.0f) / kDegrees;
  const engine::Vector3 direction(std::sin(heading), 0.0f, std::cos(heading));
  return DockedPosition(cell) + direction * (CellRadius() * 0.75f);
}

engine::Vector3 ClientFishingBoat::CirclingPosition(const VorudizovEdade::GridCell& cell, float seconds) const {
  bool straight = false;
  const auto* client = ClientGridCell::Of(&cell);
  const bool river = client && client->GetRiverDirection(straight) != -1;
  // On a river cell the circle is sized by the river's width instead of the cell's radius.
  const float radius = 0.75f * (river ? RiverWidth() : CellRadius());
  // Starts on the +z side at 0 seconds and reaches the +x side after a quarter of CellCircleTime.
  const float angle = seconds / CellCircleTime * 2.0f * kPi;
  return WaterPosition(CellPosition(cell) + engine::Vector3(radius * std::sin(angle), 0.0f, radius * std::cos(angle)));
}

engine::Quaternion ClientFishingBoat::CirclingRotation(const VorudizovEdade::GridCell& cell, float seconds) const {
  // The position a tenth of a second later gives the direction of travel along the circle.
  return HeadingAlong(CirclingPosition(cell, seconds + 0.1f) - CirclingPosition(cell, seconds));
}

engine::Vector3 ClientFishingBoat::KeelRotation(int32_t berth) const {
  // One swing takes 3 seconds, and neighbouring berths are a third of a second apart, or 40
  // degrees of the swing, so moored boats do not rock in step.
  const float phase = std::fmod(static_cast<float>(berth) / 3.0f + m_pitchYawTime, 3.0f);
  const float swell = std::sin(phase / 3.0f * 2.0f * kPi);
  const engine::SceneObject* model = m_visibleModel.get();
  const engine::Vector3 p = model ? model->transform().position() : m_position;
  // Shifts each berth to another part of the noise; the further 1000 below keeps the two tilts
  // from using the same sample.
  const float k = 100.0f * static_cast<float>(berth);
  const float nz = Noise01(p.x + k, p.z + k);
  const float nx = Noise01(p.x + k + 1000.0f, p.z + k + 1000.0f);
  // The noise lies in [0, 1] and the swell in [-1, 1], so the tilts stay within MaxPitch and
  // MaxYaw. The middle component is 0, so rocking does not turn the boat's heading.
  return {swell * nx * MaxPitch, 0.0f, swell * nz * MaxYaw};
}

// Replaces the given height with one unit above the water of the cell below. Off the grid, or
// before there is one, the position comes back unchanged, height included.
engine::Vector3 ClientFishingBoat::WaterPosition(engine::Vector3 position) {
  const ClientHexGrid* grid = RealmRendering::HexGrid();
  const ClientGridCell* cell = grid ? grid->GetCell(position) : nullptr;
  if (!cell) return position;
  return {position.x, cell->WaterPoolHeight() + 1.0f, position.z};
}

}  // namespace ZarizadirEzoder
