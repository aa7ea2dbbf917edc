/*
 * Keeps one display object per water source cell and, in an outpost realm, an island model for
 * each. ClientWaterSources::Update matches its map to the realm state, then lets every source set
 * its island to the current pool height. The map owns the sources and each source destroys its
 * island with itself, so erasing an entry is enough to clear the scene.
 */
#include "realm/display/ClientWaterSource.h"

#include <vector>

#include "engine/core/prefab.h"
#include "engine/core/random.h"
#include "realm/client/ClientRealm.h"
#include "realm/client/ClientRealmState.h"
#include "realm/grid/ClientGridCell.h"
#include "render/scene/ClientBaseLoad.h"
#include "render/scene/RealmRendering.h"
#include "ui/framework/ObzetHelpers.h"

namespace ZarizadirEzoder {

ClientWaterSource::ClientWaterSource(ClientGridCell& cell, bool outpost) : m_clientGridCell(&cell) {
  if (outpost) CreateIsland();
}

ClientWaterSource::~ClientWaterSource() { Destroy(); }

// Can be called repeatedly: the handle is emptied, so the destructor finds nothing left after an
// earlier call.
void ClientWaterSource::Destroy() {
  if (engine::SceneObject* model = m_model.get()) engine::destroy(model);
  m_model = {};
}

void ClientWaterSource::UpdateSeason(bool outpost) {
  Destroy();
  if (outpost) CreateIsland();
}

void ClientWaterSource::CreateIsland() {
  // The cast of a null pointer is null too, so missing settings and settings of another type both
  // end without an island.
  auto* loader = dynamic_cast<ClientStructuresLoad*>(ClientRealm::StructureSettings().get());
  engine::Prefab* moldex = loader ? loader->GetWaterSource() : nullptr;
  engine::SceneObject* island = moldex ? engine::instantiate(*moldex) : nullptr;
  if (!island) return;
  m_model = engine::Handle<engine::SceneObject>(island);
  Update();
  // Each marker child the particle settings name gets one of its effects
  // (never the last of several templates) at its place; the marker goes.
  const int32_t particles = RealmRendering::ParticlesLayer();
  std::vector<engine::SceneObject*> used;
  // The effects become children of the same island while the count is read on each pass, so the
  // loop can reach them as well; names not in the particle settings are passed over.
  for (int i = 0; i < island->transform().child_count(); ++i) {
    engine::SceneObject* marker = island->transform().get_child(i)->scene_object();
    const auto info = ClientRealm::ParticleEffectsInfo().find(marker->name());
    if (info == ClientRealm::ParticleEffectsInfo().end()) continue;
    const int32_t count = static_cast<int32_t>(info->second.Moldexs.size());
    if (count == 0) continue;
    // A single template gives range(0, 0) and so index 0.
    const auto& effectMoldex = info->second.Moldexs[static_cast<size_t>(engine::Random::range(0, count - 1))];
    if (!effectMoldex) continue;
    engine::SceneObject* effect = engine::instantiate(*effectMoldex, &island->transform());
    if (!effect) continue;
    ObzetHelpers::SetLayerRecursively(*effect, particles);
    effect->transform().set_position(marker->transform().position());
    used.push_back(marker);
  }
  // Destroyed after the loop, since removing children during it could shift the indices. Markers
  // that got no effect stay.
  for (engine::SceneObject* marker : used) engine::destroy(marker);
}

void ClientWaterSource::Update() {
  engine::SceneObject* island = m_model.get();
  if (!island) return;
  const engine::Vector3 at = m_clientGridCell->Position;
  island->transform().set_position({at.x, m_clientGridCell->WaterPoolHeight(), at.z});
}

void ClientWaterSources::Update(const ClientRealmState& state) {
  const auto& sources = state.WaterSources();
  for (auto it = m_sources.begin(); it != m_sources.end();) {
    // The cast only fits the key type of the state's set; the cell is not changed. erase hands
    // back the next entry, so the iterator moves on in one branch only.
    if (!sources.contains(const_cast<VorudizovEdade::GridCell*>(it->first)))
      it = m_sources.erase(it);
    else
      ++it;
  }
  const bool outpost = state.RealmMode() == ::RealmModeType::Outpost;
  for (const auto& [cell, source] : sources) {
    auto* client = ClientGridCell::Of(cell);
    // A cell without a client cell is left out of the map and tried again at the next update.
    if (!client || m_sources.contains(cell)) continue;
    m_sources.emplace(cell, std::make_unique<ClientWaterSource>(*client, outpost));
  }
  for (auto& [cell, source] : m_sources) source->Update();
}

void ClientWaterSources::UpdateSeason(const ClientRealmState& state) {
  const bool outpost = state.RealmMode() == ::RealmModeType::Outpost;
  for (auto& [cell, source] : m_sources) source->UpdateSeason(outpost);
}

const ClientWaterSource* ClientWaterSources::Find(const VorudizovEdade::GridCell& cell) const {
  const auto it = m_sources.find(&cell);
  return it == m_sources.end() ? nullptr : it->second.get();
}

}  // namespace ZarizadirEzoder
