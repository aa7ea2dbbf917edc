/*
 * Draws herds as groups of animals and supplies the progress bar shared by mobiles. CreateDisplay
 * builds one GrazerUnit per displayed animal, and FrameStepUpdate then drives the bar first and
 * the animals after it. Each unit works out its spots when it is built and from then on only
 * blends between them, so a changed herd size or look is met by building the whole group anew. The
 * realm state's Migrating action decides each frame whether an animal walks or idles.
 */
#include "realm/display/ClientGrazerMobile.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/enum_names.h"
#include "engine/core/random.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmServices.h"
#include "realm/client/ClientRealmState.h"
#include "realm/client/settings/ClientCreaturesSetup.h"
#include "realm/client/settings/ClientRealmSetup.h"
#include "realm/client/settings/ClientTerrainSetup.h"
#include "realm/grid/ClientGridCell.h"
#include "realm/display/GridCellProgressBar.h"
#include "realm/model/CellAction.h"
#include "realm/model/HexGrid.h"
#include "render/scene/RealmCamera.h"
#include "render/scene/RealmRendering.h"
#include "shell/Easing.h"

namespace ZarizadirEzoder {

namespace {

// Herds farther than this outside the camera's limits are not animated.
constexpr float kAnimatedMargin = 30.0f;

// Without loaded terrain settings the radius of a default-constructed setup is used, so spots can
// still be computed.
float CellRadius() {
  const ClientTerrainSetup* terrain = ClientRealm::TerrainSettings().get();
  return terrain ? terrain->CellRadius() : ClientTerrainSetup{}.CellRadius();
}

engine::Vector3 WorldPosition(const VorudizovEdade::GridCell& cell) {
  const auto* client = ClientGridCell::Of(&cell);
  return client ? client->Position : engine::Vector3();
}

// Keeps the top 24 bits, which a float holds exactly, so the result lies in [0, 1) and cannot
// round up to 1. A draw of 0x80000000 gives 0.5.
float Unit(engine::RandomGenerator& random) {
  return static_cast<float>(random.next_u32() >> 8) / static_cast<float>(1u << 24);
}

}  // namespace

// ---- the herd's base ----

ClientGridCell* ClientMobile::GetClientGridCell() const { return ClientGridCell::Of(GridCell); }

// Null when there is no realm state or it is of another kind; callers have to check.
ClientRealmState* ClientMobile::GetClientRealmState() const { return dynamic_cast<ClientRealmState*>(RealmState); }

void ClientMobile::DestroySelf() { RemoveProgressDisplay(); }

void ClientMobile::CreateDisplay() {
  UpdateProgressDisplay();
  Dirty = false;
}

void ClientMobile::FrameStepUpdate(float /*deltaTime*/) { UpdateProgressDisplay(); }

bool ClientMobile::MovingBetweenCells() const {
  return RealmState && GridCell && RealmState->GetCellAction(GridCell, ::CellActionType::Migrating) != nullptr;
}

engine::Vector3 ClientMobile::Position() const { return GridCell ? WorldPosition(*GridCell) : engine::Vector3(); }

// Runs on creation and again every frame, so the bar appears, follows and vanishes with the cell's
// exclusive action without any event to signal its end.
void ClientMobile::UpdateProgressDisplay() {
  const VorudizovEdade::CellAction* action =
      IsBeingProcessed() && RealmState ? RealmState->GetExclusiveCellAction(GridCell, ::CellActionType::None) : nullptr;
  if (action)
    SetProgressDisplay(*action);
  else
    RemoveProgressDisplay();
}

void ClientMobile::SetProgressDisplay(const VorudizovEdade::CellAction& action) {
  const ClientRealmState* state = GetClientRealmState();
  const ClientRealmUISetup* settings = state && state->Services() ? state->Services()->RealmUISettings() : nullptr;
  // Without interface settings a bar that already exists is left as it stands.
  if (!settings) return;
  const float progress = action.Progress();
  const float remaining = action.TimeRemaining();
  if (!m_progressDisplay)
    m_progressDisplay = std::make_unique<GridCellProgressBar>(
        "Mobile Progress for " + std::string(engine::EnumNames<::CellActionType>::name(action.CellActionType)));
  const int32_t width = settings->UIConstructionProgressBarWidth;
  m_progressDisplay->SetPixelWidth(width);
  // At least four pixels are filled so that a fresh action is visible: at a width of 100 the value
  // starts at 0.04. The width test keeps a zero setting from dividing.
  m_progressDisplay->SetValue(width > 0 ? std::max(4.0f / static_cast<float>(width), progress) : progress);
  m_progressDisplay->SetForegroundColour(ClientRealmState::ProgressBarColor(*settings, remaining, false));
  UpdateProgressBarPosition();
}

void ClientMobile::RemoveProgressDisplay() { m_progressDisplay.reset(); }

void ClientMobile::UpdateProgressBarPosition() {
  if (!m_progressDisplay || !GridCell) return;
  engine::Vector3 position = CellInterfacePosition(*GridCell);
  position.z = 0.0f;
  m_progressDisplay->SetPosition(position);
}

// ---- one animal ----

GrazerUnit::GrazerUnit(ClientGrazerMobile& mobile, const std::string& modelName, int32_t index, int32_t groupSize)
    : m_modelControl(std::make_unique<ModelControl>(modelName)),
      m_index(index),
      m_groupSize(groupSize),
      m_mobile(&mobile) {
  m_modelControl->AnimationPlay("Breathe");
  m_modelControl->AnimationSetSpeed("Breathe", 1.0f);
  // The animal is placed on its target at once; only a running migration moves it back towards the
  // start spot.
  if (mobile.GridCell) GetTargetPositionAndRotation(*mobile.GridCell, index, groupSize, m_moveTargetPos, m_moveTargetRot);
  m_modelControl->Position = m_moveTargetPos;
  m_modelControl->Rotation = m_moveTargetRot;
  // The same index and group size are used for the previous cell, so the start is the very spot
  // this animal had there. The heading is not needed, since a walking animal faces its direction
  // of travel.
  if (VorudizovEdade::GridCell* previous = mobile.Common().PreviousCell()) {
    engine::Quaternion unused;
    GetTargetPositionAndRotation(*previous, index, groupSize, m_moveStartPos, unused);
  }
}

void GrazerUnit::GetTargetPositionAndRotation(const VorudizovEdade::GridCell& cell, int32_t index, int32_t groupSize,
                                              engine::Vector3& position, engine::Quaternion& rotation) {
  // Everything drawn here follows from the cell seeds, the index and the group size, with no state
  // kept between calls. In a herd of 5, animal 0 mixes in the cell at column 5, row 0 and animal 4
  // the one at column 1, row 4. The unsigned product may wrap, which is harmless for a seed.
  const float radius = CellRadius();
  // The second seed comes from the cell at column n - index, row index; a
  // grid too small for the herd leaves the cell's own seed alone.
  uint32_t seed = static_cast<uint32_t>(cell.RandomSeed());
  if (const VorudizovEdade::HexGrid* grid = cell.HexGrid)
    if (const VorudizovEdade::GridCell* other = grid->GetCell(groupSize - index, index))
      seed *= static_cast<uint32_t>(other->RandomSeed());
  engine::RandomGenerator random(seed);
  // The order of the draws is part of the result: x, then z, then heading. Swapping them, or
  // making the calls inside one argument list, could move every herd.
  const float u1 = Unit(random), u2 = Unit(random), u3 = Unit(random);
  // Draws of 0, 0.5 and nearly 1 give -0.6, 0 and nearly 0.6 radii. The limit holds for each axis,
  // so the spots fill a square around the centre.
  const float x = -0.6f * radius + 1.2f * radius * u1;
  const float z = -0.6f * radius + 1.2f * radius * u2;
  const float yaw = -180.0f + 360.0f * u3;
  position = WorldPosition(cell) + engine::Vector3(x, 0.0f, z);
  rotation = engine::Quaternion::euler(0.0f, yaw, 0.0f);
}

void GrazerUnit::FrameStepUpdate(float deltaTime) {
  const VorudizovEdade::GridCell* cell = m_mobile->GridCell;
  const VorudizovEdade::CellAction* migrating =
      cell && m_mobile->RealmState ? m_mobile->RealmState->GetCellAction(cell, ::CellActionType::Migrating) : nullptr;
  if (migrating && m_mobile->Common().PreviousCell()) {
    AnimateMigration(Easing::Function(Easing::Equation::SinInOut, migrating->Progress(), 0.0f, 1.0f, 1.0f));
  } else {
    // Walking turned the animal along its route; this gives it back the heading drawn for its
    // spot.
    m_modelControl->Rotation = m_moveTargetRot;
    TryStartIdleAnimation();
  }
  engine::Vector3 position = m_modelControl->Position;
  // The height is corrected on a copy, after any migration step has set the position, and is taken
  // over only when the correction succeeds.
  if (RealmRendering::HeightCorrect(position)) m_modelControl->Position = position;
  m_modelControl->Update(deltaTime);
}

void GrazerUnit::AnimateMigration(float eased) {
  m_modelControl->Position = m_moveStartPos + (m_moveTargetPos - m_moveStartPos) * eased;
  const VorudizovEdade::GridCell* previous = m_mobile->Common().PreviousCell();
  // The heading comes from the two cell centres and not from the animal's own spots, so the whole
  // herd faces one way.
  const engine::Vector3 d = m_mobile->Position() - (previous ? WorldPosition(*previous) : engine::Vector3());
  // Travel along +z gives a yaw of 0 and travel along +x gives 90 degrees.
  const float yaw = 90.0f - std::atan2(d.z, d.x) * 180.0f / std::numbers::pi_v<float>;
  m_modelControl->Rotation = engine::Quaternion::euler(0.0f, yaw, 0.0f);
  TryStartWalkingAnimation();
}

void GrazerUnit::TryStartIdleAnimation() {
  // A new clip is chosen only once none of these is playing. Walk is not in the list, so it does
  // not hold an idle clip back after a migration.
  for (const char* clip : {"Breathe", "Moo", "Bleat", "EatingGrass"})
    if (m_modelControl->AnimationIsPlaying(clip)) return;
  const int32_t r = engine::Random::range(0, 3);
  std::string clip = r == 2 ? "EatingGrass" : r == 1 ? "Moo" : "Breathe";
  // Models without a Moo clip bleat instead; if the chosen clip is missing too, nothing starts
  // this frame.
  if (r == 1 && !m_modelControl->AnimationHas(clip)) clip = "Bleat";
  if (m_modelControl->AnimationHas(clip)) m_modelControl->AnimationPlay(clip);
}

void GrazerUnit::TryStartWalkingAnimation() {
  if (m_modelControl->AnimationHas("Walk") && !m_modelControl->AnimationIsPlaying("Walk"))
    m_modelControl->AnimationPlay("Walk");
}

// ---- the herd ----

void ClientGrazerMobile::DestroySelf() {
  ClientMobile::DestroySelf();
  DestroyGrazerDisplay();
}

// The cast drops the fraction: a group of 7 with a factor of 0.5 shows 3 animals. Without a grazer
// state the herd shows none, and other grazer kinds are not scaled.
int32_t ClientGrazerMobile::GetGroupSizeMod() const {
  const VorudizovEdade::GrazerState* grazer = Grazer();
  if (!grazer) return 0;
  const ClientCreaturesMiscSetup* settings = ClientRealm::ClientCreaturesMiscSettings().get();
  const ClientCreaturesMiscSetup defaults;
  const ClientCreaturesMiscSetup& misc = settings ? *settings : defaults;
  switch (grazer->GrazerType) {
    case VorudizovEdade::GrazerType::Sheep:
      return static_cast<int32_t>(static_cast<float>(grazer->GroupSize) * misc.GrazerSheepMod);
    case VorudizovEdade::GrazerType::Cattle:
      return static_cast<int32_t>(static_cast<float>(grazer->GroupSize) * misc.GrazerCattleMod);
    default:
      return grazer->GroupSize;
  }
}

void ClientGrazerMobile::CreateDisplay() {
  ClientMobile::CreateDisplay();
  const int32_t count = std::max(GetGroupSizeMod(), 0);
  const bool sheared = HasBeenSheared();
  // An unchanged herd keeps its units, and with them their running clips. Otherwise all are
  // replaced, because the count goes into every animal's seed and the model name is fixed at
  // construction.
  if (static_cast<int32_t>(m_grazers.size()) == count && m_shearedDisplay == sheared) return;
  DestroyGrazerDisplay();
  const std::string model = GetGrazerModelName();
  for (int32_t index = 0; index < count; ++index)
    m_grazers.push_back(std::make_unique<GrazerUnit>(*this, model, index, count));
  m_shearedDisplay = sheared;
}

void ClientGrazerMobile::FrameStepUpdate(float deltaTime) {
  ClientMobile::FrameStepUpdate(deltaTime);
  const ClientRealmState* state = GetClientRealmState();
  const auto* camera =
      state && state->Services() ? RealmCamera::Of(state->Services()->RealmCamera()) : nullptr;
  // The base update has already run, so the progress bar stays current even for a herd outside the
  // limits. Without a camera the animals are always stepped.
  if (camera && !camera->IsInsideLimits(Position(), kAnimatedMargin)) return;
  for (auto& unit : m_grazers) unit->FrameStepUpdate(deltaTime);
}

void ClientGrazerMobile::DestroyGrazerDisplay() { m_grazers.clear(); }

std::string ClientSheepMobile::GetGrazerModelName() const {
  const ClientCreaturesMiscSetup* settings = ClientRealm::ClientCreaturesMiscSettings().get();
  if (!settings) return {};
  return HasBeenSheared() ? settings->GrazerSheepSheared : settings->GrazerSheep;
}

std::string ClientCattleMobile::GetGrazerModelName() const {
  const ClientCreaturesMiscSetup* settings = ClientRealm::ClientCreaturesMiscSettings().get();
  return settings ? settings->GrazerCow : std::string();
}

}  // namespace ZarizadirEzoder
