#pragma once
// Filler models (lanes, fences, stalls) between two neighbouring town
// buildings of the same level, so that a town's buildings read as one
// built-up area. A filler's named marker nodes are replaced once by small
// effects (chimney smoke; fire while a house burns). Each cell holds the
// fillers of its three forward directions E, NE and NW, so every pair of
// neighbours is handled by exactly one of its cells.
#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "realm/client/settings/ClientParticleSetup.h"
#include "render/scene/RealmSectionRenderers.h"

namespace engine {
class Prefab;
}

namespace ZarizadirEzoder {

class ClientTownLoad;

class RealmTownRendering final : public TownRendering {
 public:
  struct FillerModels {
    // By direction E 0, NE 1, NW 2; empty slots are null.
    std::array<engine::Handle<engine::SceneObject>, 3> Models;
  };
  using MarkerEffects = std::vector<std::pair<engine::SceneObject*, const engine::Prefab*>>;

  // The loaders default to the realm's season and ruined town loaders; the
  // effect infos to the realm's particle settings.
  explicit RealmTownRendering(ClientTownLoad* seasonLoader = nullptr, ClientTownLoad* ruinedLoader = nullptr,
                              const std::vector<ParticleEffectInfo>* effects = nullptr);
  ~RealmTownRendering() override;

  void Update(ClientGridCell& cell) override;
  void Destroy() override;

  // The cell's filler towards direction 0..2; none when there is none.
  engine::SceneObject* Filler(const ClientGridCell& cell, int32_t direction) const;
  // The effects placed for the cell's filler of that direction and condition.
  const std::vector<engine::Handle<engine::SceneObject>>* Effects(const ClientGridCell& cell, int32_t direction,
                                                                  ShowCondition condition) const;

  // For each direct child of the model, the first effect info of its name
  // and condition gives an effect template.
  static void ChooseRandomEffectsForModelTransforms(const engine::SceneObject& model, ShowCondition condition,
                                                    const std::vector<ParticleEffectInfo>& infos,
                                                    MarkerEffects& pairs);

 private:
  using EffectLists =
      std::array<std::array<std::optional<std::vector<engine::Handle<engine::SceneObject>>>, 6>, 2>;

  void DestroyElements(ClientGridCell& cell);
  void SetFiller(ClientGridCell& cell, int32_t direction);
  FillerModels& SetModel(ClientGridCell& cell, int32_t direction);
  void GenerateEffectsFromModelDesc(ClientGridCell& cell, ShowCondition condition, engine::SceneObject* model,
                                    int32_t direction);
  void RemoveEffects(ClientGridCell& cell, int32_t direction, ShowCondition condition);
  void RemoveFillerModelAndEffects(ClientGridCell& cell, int32_t direction);
  void ReplaceMarkersWithEffects(ClientGridCell& cell, int32_t direction, ShowCondition condition,
                                 engine::Vector3 base, const MarkerEffects& pairs);
  ClientTownLoad* SeasonLoader() const;
  ClientTownLoad* RuinedLoader() const;
  const std::vector<ParticleEffectInfo>& EffectInfos() const;

  ClientTownLoad* m_seasonLoader;
  ClientTownLoad* m_ruinedLoader;
  const std::vector<ParticleEffectInfo>* m_effects;
  std::unordered_map<const ClientGridCell*, EffectLists> m_effectsLists;
  std::unordered_map<const ClientGridCell*, FillerModels> m_cellFillerModels;
};

}  // namespace ZarizadirEzoder
