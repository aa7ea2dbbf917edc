/*
 * Alternates between a random pause and a flight of migrating birds, driven by repeated Update
 * calls. A pause counts up to 1 as a share of its length, then SetFlying fills the bird list. The
 * flight lasts until every bird reports that it is done, and SetIdle then empties the list and
 * draws the next pause.
 */
#include "realm/display/BridMigratoryManager.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "realm/client/ClientRealm.h"

namespace ZarizadirEzoder {

BridMigratoryManager::BridMigratoryManager(ClientRealmState* clientRealm, const RealmCamera* camera,
                                           IRealmCreatureSprites* sprites)
    : m_camera(camera), m_clientRealm(clientRealm), m_sprites(sprites) {
  SetIdle();
}

void BridMigratoryManager::SetIdle() {
  m_state = States::Idle;
  m_totalTimeState = static_cast<float>(engine::Random::range(0, 5));
  m_time = 0;
  m_birds.clear();
}

void BridMigratoryManager::Update() {
  const float delta = static_cast<float>(engine::Time::delta_time());
  // A pause of no seconds ends at once.
  m_time = m_totalTimeState > 0 ? m_time + delta / m_totalTimeState : 2.0f;
  if (m_state == States::Idle) {
    if (m_time > 1) SetFlying();
  } else if (IsFlying()) {
    SetIdle();
  }
}

void BridMigratoryManager::SetFlying() {
  m_state = States::Flying;
  const int32_t k = engine::Random::range(0, 5);
  const float heading = static_cast<float>(90 + 60 * k) * 0.017453292f;
  const ClientCreaturesMiscSetup* misc = ClientRealm::ClientCreaturesMiscSettings().get();
  // The state is already Flying but the list is empty, which IsFlying counts as finished, so the
  // next Update goes back to a pause.
  if (!misc) return;
  const int32_t lo = static_cast<int32_t>(misc->MigrationGroupsMinMax.x);
  const int32_t hi = static_cast<int32_t>(misc->MigrationGroupsMinMax.y);
  const int32_t groups = lo == hi ? lo : engine::Random::range(lo, hi);
  // Flocks need a model to draw.
  if (misc->MigrationModels.empty()) return;
  for (int32_t i = 0; i < groups; ++i) {
    const auto& models = misc->MigrationModels;
    const std::string& model = models[static_cast<size_t>(engine::Random::range(0, static_cast<int>(models.size())))];
    m_birds.push_back(std::make_unique<BridMigratory>(m_camera, heading, model, m_sprites));
  }
}

// Advances the birds as well as testing them, and returns true when the flight is over, not while
// it lasts. The loop has no early exit, so one unfinished bird does not hold up the rest.
bool BridMigratoryManager::IsFlying() {
  bool finished = true;
  for (auto& bird : m_birds)
    if (!bird->Update()) finished = false;
  return finished;
}

}  // namespace ZarizadirEzoder
