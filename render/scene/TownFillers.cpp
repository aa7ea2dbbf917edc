/*
 * Keeps up to three filler models per cell, one for each forward neighbour, and the particle
 * effects that stand on them. Update is the entry: it clears a cell that is no longer a standing
 * town, then SetFiller lets SetModel choose or keep the model and GenerateEffectsFromModelDesc
 * swap the marker nodes for effects. Two maps keyed by cell address hold this state, and an entry
 * in the filler map also marks the cell as handled. Effects hang under the cell's group node
 * rather than under the filler, so they must be destroyed separately from it.
 */
#include "render/scene/TownFillers.h"

#include "engine/core/prefab.h"
#include "engine/core/random.h"
#include "realm/client/ClientRealm.h"
#include "realm/grid/ClientGridCell.h"
#include "render/scene/ClientBaseLoad.h"

namespace ZarizadirEzoder {

namespace {

// The downcast relies on the neighbours being ClientGridCell objects; a missing neighbour stays
// null, so callers test the result.
ClientGridCell* Neighbour(const ClientGridCell& cell, int32_t direction) {
  return static_cast<ClientGridCell*>(cell.Neighbours()[direction]);
}

// The condition's numeric value picks the row of EffectLists, which has two, so it must be 0 or 1.
size_t Index(ShowCondition condition) { return static_cast<size_t>(condition); }

ShowCondition Other(ShowCondition condition) {
  return condition == ShowCondition::None ? ShowCondition::WhenBurning : ShowCondition::None;
}

const std::vector<ParticleEffectInfo> kNoEffects;

}  // namespace

RealmTownRendering::RealmTownRendering(ClientTownLoad* seasonLoader, ClientTownLoad* ruinedLoader,
                                       const std::vector<ParticleEffectInfo>* effects)
    : m_seasonLoader(seasonLoader), m_ruinedLoader(ruinedLoader), m_effects(effects) {}

RealmTownRendering::~RealmTownRendering() = default;

// Without a loader from the constructor the realm's settings are asked on each call, so a change
// there takes effect at the next Update; settings of another type give null, which SetModel takes
// as no model.
ClientTownLoad* RealmTownRendering::SeasonLoader() const {
  return m_seasonLoader ? m_seasonLoader : dynamic_cast<ClientTownLoad*>(ClientRealm::TownSettings().get());
}

ClientTownLoad* RealmTownRendering::RuinedLoader() const {
  return m_ruinedLoader ? m_ruinedLoader
                        : dynamic_cast<ClientTownLoad*>(ClientRealm::TownSettingsRuined().get());
}

const std::vector<ParticleEffectInfo>& RealmTownRendering::EffectInfos() const {
  if (m_effects) return *m_effects;
  const ClientParticleSetup* particles = ClientRealm::ParticleSettings().get();
  return particles ? particles->ParticleEffectsInfo : kNoEffects;
}

engine::SceneObject* RealmTownRendering::Filler(const ClientGridCell& cell, int32_t direction) const {
  const auto found = m_cellFillerModels.find(&cell);
  if (found == m_cellFillerModels.end() || direction < 0 || direction > 2) return nullptr;
  return found->second.Models[static_cast<size_t>(direction)].get();
}

const std::vector<engine::Handle<engine::SceneObject>>* RealmTownRendering::Effects(const ClientGridCell& cell,
                                                                                     int32_t direction,
                                                                                     ShowCondition condition) const {
  const auto found = m_effectsLists.find(&cell);
  if (found == m_effectsLists.end()) return nullptr;
  const auto& list = found->second[Index(condition)][static_cast<size_t>(direction)];
  return list ? &*list : nullptr;
}

void RealmTownRendering::Update(ClientGridCell& cell) {
  // 1.
  const bool town = cell.IsTown() && !cell.IsRuined();
  // A ruined town counts as no town here, so its fillers and effects go before any new ones are
  // considered.
  if (!town && m_cellFillerModels.count(&cell)) DestroyElements(cell);
  // 2.
  bool walled = false;
  // Only forward neighbours that have an entry in the filler map count, and one walled side is
  // enough to start the pass over all three directions.
  for (int32_t d = 0; d < 3 && !walled; ++d) {
    const ClientGridCell* n = Neighbour(cell, d);
    walled = n && m_cellFillerModels.count(n) && cell.HasTownWall(n);
  }
  // 3.
  if (walled || town)
    for (int32_t d = 0; d < 3; ++d) SetFiller(cell, d);
}

// The filler shows the burning effects when either end burns, but a burning neighbour counts only
// while it is a standing town. The model is settled first because the markers are read from it.
void RealmTownRendering::SetFiller(ClientGridCell& cell, int32_t d) {
  // 1.
  FillerModels& fillers = SetModel(cell, d);
  const ClientGridCell* n = Neighbour(cell, d);
  // 2.
  const bool burning = cell.IsBeingBurnt() || (n && n->IsTown() && !n->IsRuined() && n->IsBeingBurnt());
  // 3.
  GenerateEffectsFromModelDesc(cell, burning ? ShowCondition::WhenBurning : ShowCondition::None,
                               fillers.Models[static_cast<size_t>(d)].get(), d);
}

RealmTownRendering::FillerModels& RealmTownRendering::SetModel(ClientGridCell& cell, int32_t d) {
  // 1.
  FillerModels& fillers = m_cellFillerModels[&cell];
  // The map access above creates the cell's entry even if no filler follows, and Update relies on
  // that entry. References into an unordered_map survive a rehash, so slot and fillers stay good
  // while the entry exists.
  auto& slot = fillers.Models[static_cast<size_t>(d)];
  // 2.
  ClientGridCell* n = Neighbour(cell, d);
  // 3. Only between two town buildings other than the castle, with no wall between.
  if ((n && cell.HasTownWall(n)) || !cell.IsNonBaseTown() || !n || !n->IsNonBaseTown()) {
    if (slot.get()) RemoveFillerModelAndEffects(cell, d);
    return fillers;
  }
  // 4. A level change or a harbour leaves the slot as it is.
  if (cell.Level() != n->Level() || cell.IsHarbour() || n->IsHarbour()) return fillers;
  // 5.
  ClientTownLoad* loader = cell.IsRuined() || n->IsRuined() ? RuinedLoader() : SeasonLoader();
  engine::Prefab* moldex = loader ? loader->GetFillerMoldex(cell.CellType, n->CellType, d) : nullptr;
  const std::string templateName = moldex && moldex->root() ? moldex->root()->name() : std::string();
  // 6.
  if (engine::SceneObject* filler = slot.get()) {
    // The prefix test keeps a copy whose name carries a suffix after the template's name, so an
    // unchanged pair is not rebuilt on each Update. A template without a name matches nothing and
    // the filler is replaced.
    if (!templateName.empty() && filler->name().rfind(templateName, 0) == 0) return fillers;
    RemoveFillerModelAndEffects(cell, d);
  }
  // 7. A pair the loader has no model for shows none.
  if (!moldex) return fillers;
  engine::SceneObject* copy = engine::instantiate(*moldex, cell.GroupNode());
  // The filler stands midway: cells at x 0 and x 20 put it at x 10.
  copy->transform().set_position((cell.Position + n->Position) * 0.5f);
  copy->transform().set_rotation(engine::Quaternion::identity());
  m_cellFillerModels[&cell].Models[static_cast<size_t>(d)] = engine::Handle<engine::SceneObject>(copy);
  return m_cellFillerModels[&cell];
}

void RealmTownRendering::GenerateEffectsFromModelDesc(ClientGridCell& cell, ShowCondition condition,
                                                      engine::SceneObject* model, int32_t d) {
  MarkerEffects pairs;
  // Without a model pairs stays empty, so this call only clears the effects of the other
  // condition.
  if (model) ChooseRandomEffectsForModelTransforms(*model, condition, EffectInfos(), pairs);
  RemoveEffects(cell, d, Other(condition));
  if (!pairs.empty()) ReplaceMarkersWithEffects(cell, d, condition, engine::Vector3(), pairs);
}

void RealmTownRendering::ChooseRandomEffectsForModelTransforms(const engine::SceneObject& model,
                                                               ShowCondition condition,
                                                               const std::vector<ParticleEffectInfo>& infos,
                                                               MarkerEffects& pairs) {
  const engine::Transform& t = model.transform();
  for (int c = 0; c < t.child_count(); ++c) {
    engine::SceneObject* child = t.get_child(c)->scene_object();
    for (const ParticleEffectInfo& info : infos) {
      if (info.Name != child->name() || info.ShowCondition != condition) continue;
      if (!info.Moldexs.empty()) {
        // The draw runs up to count - 1, so the last template is never
        // chosen (a single template is always chosen); kept on purpose.
        const int index = engine::Random::range(0, static_cast<int>(info.Moldexs.size()) - 1);
        if (const engine::Prefab* effect = info.Moldexs[static_cast<size_t>(index)].get())
          pairs.emplace_back(child, effect);
      }
      // The first info with this name and condition settles the marker, even if it yields no
      // template; the marker then stays in the model.
      break;
    }
  }
}

void RealmTownRendering::ReplaceMarkersWithEffects(ClientGridCell& cell, int32_t d, ShowCondition condition,
                                                   engine::Vector3 base, const MarkerEffects& pairs) {
  // 1. Effects are placed once per filler, direction and condition.
  auto found = m_effectsLists.find(&cell);
  if (found != m_effectsLists.end() && found->second[Index(condition)][static_cast<size_t>(d)]) return;
  // 2.
  auto& list = m_effectsLists[&cell][Index(condition)][static_cast<size_t>(d)];
  // The set optional is itself the mark that this slot is done, which the check above reads on the
  // next call.
  list.emplace();
  // 3.
  for (const auto& [marker, effect] : pairs) {
    engine::SceneObject* copy = engine::instantiate(*effect, cell.GroupNode());
    if (effect->root()) copy->set_name(effect->root()->name());
    copy->transform().set_position(base + marker->transform().position());
    list->emplace_back(copy);
    engine::destroy(marker);
  }
}

void RealmTownRendering::RemoveEffects(ClientGridCell& cell, int32_t d, ShowCondition condition) {
  const auto found = m_effectsLists.find(&cell);
  if (found == m_effectsLists.end()) return;
  auto& list = found->second[Index(condition)][static_cast<size_t>(d)];
  if (!list) return;
  for (auto& effect : *list)
    if (engine::SceneObject* object = effect.get()) engine::destroy(object);
  // Unsetting the list, not just emptying it, lets ReplaceMarkersWithEffects place effects here
  // again.
  list.reset();
}

void RealmTownRendering::RemoveFillerModelAndEffects(ClientGridCell& cell, int32_t d) {
  RemoveEffects(cell, d, ShowCondition::None);
  RemoveEffects(cell, d, ShowCondition::WhenBurning);
  const auto found = m_cellFillerModels.find(&cell);
  if (found == m_cellFillerModels.end()) return;
  auto& slot = found->second.Models[static_cast<size_t>(d)];
  if (engine::SceneObject* filler = slot.get()) engine::destroy(filler);
  // Only the slot is cleared: SetModel still holds a reference into this map entry, so erasing it
  // here would leave that reference dangling.
  slot = nullptr;
}

void RealmTownRendering::DestroyElements(ClientGridCell& cell) {
  for (int32_t d = 0; d < 3; ++d) {
    RemoveEffects(cell, d, ShowCondition::None);
    RemoveEffects(cell, d, ShowCondition::WhenBurning);
  }
  const auto found = m_cellFillerModels.find(&cell);
  if (found == m_cellFillerModels.end()) return;
  for (auto& slot : found->second.Models)
    if (engine::SceneObject* filler = slot.get()) engine::destroy(filler);
  // Erasing the entry stops neighbours from counting this cell as one with fillers in Update.
  m_cellFillerModels.erase(found);
}

void RealmTownRendering::Destroy() {
  for (auto& [cell, lists] : m_effectsLists)
    for (auto& byDirection : lists)
      for (size_t d = 0; d < 3; ++d)
        if (byDirection[d])
          for (auto& effect : *byDirection[d])
            if (engine::SceneObject* object = effect.get()) engine::destroy(object);
  m_effectsLists.clear();
  for (auto& [cell, fillers] : m_cellFillerModels)
    for (auto& slot : fillers.Models)
      if (engine::SceneObject* filler = slot.get()) engine::destroy(filler);
  m_cellFillerModels.clear();
}

}  // namespace ZarizadirEzoder
