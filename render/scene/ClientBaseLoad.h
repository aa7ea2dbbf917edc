#pragma once
// On-demand model loaders: building, wall and town-filler templates are
// loaded from the engine's resources the first time they are asked for,
// from one folder per quality and season ("Realm/OnDemand/HQ/Winter/", or
// "Realm/OnDemand/Ruined/"), and kept for the loader's life. Every name is
// looked up once: a name that loads no model is remembered as none.
#include <array>
#include <cstdint>
#include <string>

#include <tsl/ordered_map.h>

#include "engine/core/prefab.h"
#include "realm/client/settings/IRealmModelLoader.h"
#include "render/scene/OnDemandClientSetup.h"
#include "tuning/GridCellType.h"
#include "tuning/SeasonType.h"

namespace VorudizovEdade {
class GridCell;
}

namespace ZarizadirEzoder {

class ClientBaseLoad : public IRealmModelLoader {
 public:
  ClientBaseLoad() = default;

  // The template of that name in the loader's folder; none for an empty
  // name, a missing resource or one that is no model.
  engine::Prefab* EnsureModel(const std::string& name);

  const std::string& Bundle() const { return m_bundle; }
  const std::string& ModelsPath() const { return m_modelsPath; }
  // Names asked for so far, the ones that loaded nothing included.
  size_t CachedCount() const { return m_models.size(); }

 protected:
  std::string m_bundle = "realm";
  std::string m_modelsPath;

 private:
  tsl::ordered_map<std::string, engine::AssetRef<engine::Prefab>> m_models;
};

// The wall pieces and joints of the perimeter renderer.
class ClientPerimetersLoad : public ClientBaseLoad {
 public:
  // qualityString "HQ" or "LQ".
  ClientPerimetersLoad(SeasonType season, const std::string& qualityString);

  // A new instance of the wall model for a side direction (0 to 5), turned
  // by direction x -60 degrees (a gatehouse by 90 more); none without a
  // model. A non-zero seed with randomize picks a variation by the seed.
  engine::SceneObject* GetPerimeterModel(PerimeterType type, int32_t direction, uint32_t useed, bool randomize);
  // The joint's template (not an instance), or none.
  engine::Prefab* GetPerimeterJointMoldex(PerimeterJointType jointType, uint32_t seed);

  const OnDemandClientPerimetersSetupSlots& Slots() const { return m_perimetersSetupOnDemand; }

 private:
  OnDemandClientPerimetersSetupSlots m_perimetersSetupOnDemand;
};

// The building, scaffolding, dam-wall and water-source models.
class ClientStructuresLoad : public ClientBaseLoad {
 public:
  // The set of a folder of its own ("Ruined"): the ruined names.
  explicit ClientStructuresLoad(const std::string& folder);
  ClientStructuresLoad(SeasonType season, const std::string& quality);

  // The building template of a cell. Seeds the engine's shared generator
  // with the key first, so the draws that follow in the same display rebuild
  // repeat for the same cell. `cathedralProgress` is the church's pledge
  // count (999: the cathedral), 0 for every other building.
  engine::Prefab* GetStructureModel(int32_t cathedralProgress, uint32_t positionKey, ::GridCellType type,
                                    int32_t tier, SeasonType season, bool isFishingHut);
  engine::Prefab* GetScaffolding(const VorudizovEdade::GridCell& cell);
  engine::Prefab* GetDamWallStructure(bool tall, bool connection);
  engine::Prefab* GetWaterSource();

  const OnDemandClientStructuresSetupSlots& Slots() const { return _structuresSetupOnDemand; }

 private:
  OnDemandClientStructuresSetupSlots _structuresSetupOnDemand;
};

// The filler models between two neighbouring town buildings.
class ClientTownLoad : public ClientBaseLoad {
 public:
  explicit ClientTownLoad(const std::string& folder);
  ClientTownLoad(SeasonType season, const std::string& quality);

  // Direction 0 west-east, 1 south-west-north-east, 2 north-west-south-east.
  // Slums next to mansions have no filler; types that are no town building
  // other than the castle give none.
  engine::Prefab* GetFillerMoldex(::GridCellType first, ::GridCellType second, int32_t direction);
  // Vendors and military buildings count as houses.
  static ::GridCellType GetFillerType(::GridCellType type);
  // The table entry [first kind, second kind, direction] (kinds: slums 0,
  // houses 1, mansions 2).
  const OnDemandClientTownSetupSlots& Slots() const { return _townSetupOnDemand; }
  const std::string& FillerName(int32_t first, int32_t second, int32_t direction) const {
    return m_moldexs[first][second][direction];
  }

 private:
  void FillMoldexs();

  OnDemandClientTownSetupSlots _townSetupOnDemand;
  std::array<std::array<std::array<std::string, 3>, 3>, 3> m_moldexs;
};

}  // namespace ZarizadirEzoder
