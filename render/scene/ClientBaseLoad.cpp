/*
 * Turns a wall, building or town-filler request into a model name and hands that name to
 * EnsureModel, which loads the template or returns the cached one. The constructors choose the
 * name tables and the folder by season and quality, or the ruined set. Where a list offers several
 * models, the choice comes from a seed or from the engine's shared generator, so the order of
 * calls can matter. A case without a model leaves the name empty, which ends as a null result.
 */
#include "render/scene/ClientBaseLoad.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "realm/model/GridCell.h"

namespace ZarizadirEzoder {

namespace {

constexpr const char* kOnDemandRoot = "Realm/OnDemand/";

// The enum's own name serves as folder and bundle name, so renaming a season value also changes
// where its models are looked for.
std::string SeasonFolder(SeasonType season) { return engine::EnumNames<SeasonType>::to_string(season); }

// The entry at index, clamped to the list; empty for an empty list.
const std::string& At(const std::vector<std::string>& names, int64_t index) {
  // Static because a reference to it is returned.
  static const std::string none;
  if (names.empty()) return none;
  // An index past the end gives the last entry: tier 7 in a list of three gives entry 2, and a
  // negative index gives entry 0.
  return names[static_cast<size_t>(std::clamp<int64_t>(index, 0, static_cast<int64_t>(names.size()) - 1))];
}

// The next non-negative 31-bit integer of a generator.
int32_t NextNonNegative(engine::RandomGenerator& generator) {
  // Dropping the lowest bit keeps the sign bit clear, so the result can be used with % for an
  // index: 0xFFFFFFFF becomes 0x7FFFFFFF.
  return static_cast<int32_t>(generator.next_u32() >> 1);
}

}  // namespace

// ---- the cache -------------------------------------------------------------------------

engine::Prefab* ClientBaseLoad::EnsureModel(const std::string& name) {
  // The cache is keyed by the bare name without the folder, so the models path must be set before
  // the first call and stay as it is. The returned pointer belongs to the cache entry; callers
  // don't free it.
  if (name.empty()) return nullptr;
  auto it = m_models.find(name);
  if (it == m_models.end()) it = m_models.emplace(name, engine::Resources::load<engine::Prefab>(m_modelsPath + name)).first;
  return it->second.get();
}

// ---- perimeter walls -------------------------------------------------------------------

ClientPerimetersLoad::ClientPerimetersLoad(SeasonType season, const std::string& qualityString) {
  m_bundle = SeasonFolder(season);
  const bool winter = season == SeasonType::Winter;
  // Any string other than "HQ" selects the LQ names, while the string itself still goes into the
  // folder path below.
  if (qualityString == "HQ")
    m_perimetersSetupOnDemand = winter ? OnDemandClientPerimetersSetup::WinterHQ() : OnDemandClientPerimetersSetup::OtherHQ();
  else
    m_perimetersSetupOnDemand = winter ? OnDemandClientPerimetersSetup::WinterLQ() : OnDemandClientPerimetersSetup::OtherLQ();
  m_modelsPath = std::string(kOnDemandRoot) + qualityString + "/" + SeasonFolder(season) + "/";
}

// Picks the name by wall type, loads its template and turns a new instance of it. A seed of 0
// always gives the plain model; otherwise a draw from the seed decides whether this wall varies at
// all, so the same seed repeats the same wall.
engine::SceneObject* ClientPerimetersLoad::GetPerimeterModel(PerimeterType type, int32_t direction, uint32_t useed,
                                                             bool randomize) {
  bool vary = false;
  if (useed != 0 && randomize) {
    engine::RandomGenerator generator(useed);
    vary = generator.range(0, 2) > 0;
  }
  // Direction 2 gives -120 degrees, and a gatehouse there ends at -30.
  float angle = static_cast<float>(direction) * -60.0f;
  const OnDemandClientPerimetersSetupSlots& slots = m_perimetersSetupOnDemand;
  // Entry 0 is the plain model, so a varied wall draws from entry 1 on. Lists with fewer than two
  // entries have nothing to vary and fall back to entry 0.
  auto variation = [&](const std::vector<std::string>& names) -> const std::string& {
    if (!vary || names.size() < 2) return At(names, 0);
    engine::RandomGenerator generator(useed);
    return At(names, generator.range(1, static_cast<int>(names.size())));
  };
  std::string name;
  switch (type) {
    case PerimeterType::SlopeWallGeneric: name = variation(slots.SlopeVariationsE); break;
    case PerimeterType::InnerWall: name = variation(slots.InnerWallVariationsE); break;
    case PerimeterType::OuterWall: name = variation(slots.OuterWallVariationsE); break;
    case PerimeterType::GatehouseWall:
      name = slots.GatehouseWall;
      angle += 90.0f;
      break;
    case PerimeterType::BarricadeWall:
      // Unlike the other walls, a varied barricade draws over the whole list and may land on entry
      // 0 again. The empty check also guards the modulo below against zero.
      if (!vary || slots.BarricadeVariationsE.empty()) {
        name = At(slots.BarricadeVariationsE, 0);
      } else {
        engine::RandomGenerator generator(useed);
        name = At(slots.BarricadeVariationsE,
                  NextNonNegative(generator) % static_cast<int32_t>(slots.BarricadeVariationsE.size()));
      }
      break;
    case PerimeterType::SlopeWallBridge: name = slots.SlopeWallBridge; break;
    case PerimeterType::SlopeWallCastle:
    case PerimeterType::SlopeWallRiver: name = At(slots.SlopeVariationsE, 0); break;
    // Harbour slopes use the fifth slope model, or the last one when the list is shorter.
    case PerimeterType::SlopeWallHarbour: name = At(slots.SlopeVariationsE, 4); break;
    default: break;
  }
  engine::Prefab* moldex = EnsureModel(name);
  if (!moldex) return nullptr;
  engine::SceneObject* instance = engine::instantiate(*moldex);
  if (!instance) return nullptr;
  // Applied in world space, on top of whatever rotation the template brings.
  instance->transform().rotate({0, angle, 0}, engine::Space::world);
  return instance;
}

engine::Prefab* ClientPerimetersLoad::GetPerimeterJointMoldex(PerimeterJointType jointType, uint32_t seed) {
  const OnDemandClientPerimetersSetupSlots& slots = m_perimetersSetupOnDemand;
  switch (jointType) {
    case PerimeterJointType::SlopeOutsideAngle: return EnsureModel(slots.SlopeJoinTier1NW);
    case PerimeterJointType::SlopeInsideAngle: return EnsureModel(slots.SlopeJoinTier1NWInverted);
    case PerimeterJointType::TownWallInner: return EnsureModel(slots.InnerWallJoinTier1NW);
    case PerimeterJointType::TownWallOuter: return EnsureModel(slots.OuterWallJoinTier1NW);
    case PerimeterJointType::BarricadeFlag: {
      engine::RandomGenerator generator(seed);
      // Drawn over five places whatever the list's length. With three joins, the results 3 and 4
      // give no flag.
      const size_t index = static_cast<size_t>(NextNonNegative(generator) % 5);
      if (index >= slots.BarricadeJoins.size()) return nullptr;
      return EnsureModel(slots.BarricadeJoins[index]);
    }
    default: return nullptr;
  }
}

// ---- buildings -------------------------------------------------------------------------

ClientStructuresLoad::ClientStructuresLoad(const std::string& folder)
    : _structuresSetupOnDemand(OnDemandClientStructuresSetup::Ruined()) {
  // The bundle keeps the base class's "realm" here, as this set belongs to no season.
  m_modelsPath = std::string(kOnDemandRoot) + folder + "/";
}

ClientStructuresLoad::ClientStructuresLoad(SeasonType season, const std::string& quality)
    : _structuresSetupOnDemand(OnDemandClientStructuresSetup::For(season, quality)) {
  m_bundle = SeasonFolder(season);
  m_modelsPath = std::string(kOnDemandRoot) + quality + "/" + SeasonFolder(season) + "/";
}

engine::Prefab* ClientStructuresLoad::GetStructureModel(int32_t cathedralProgress, uint32_t positionKey,
                                                        ::GridCellType type, int32_t tier, SeasonType season,
                                                        bool isFishingHut) {
  using T = ::GridCellType;
  // Done before the switch, so types that draw nothing also leave the shared generator in a state
  // fixed by the cell.
  engine::Random::init_state(positionKey);
  const OnDemandClientStructuresSetupSlots& s = _structuresSetupOnDemand;
  // Draws from the shared generator and so moves it on for whoever draws next.
  auto shared = [](const std::vector<std::string>& names) -> const std::string& {
    return At(names, engine::Random::range(0, static_cast<int>(names.size())));
  };
  // Uses a generator of its own, so choosing a residence leaves the shared one just as it was
  // seeded above.
  auto residence = [positionKey](const std::vector<std::string>& names) -> const std::string& {
    engine::RandomGenerator generator(positionKey);
    return At(names, generator.range(0, static_cast<int>(names.size())));
  };
  std::string name;
  switch (type) {
    case T::Clearing: name = s.ClearingModel; break;
    case T::Digsite: name = s.DepotModel; break;
    case T::Tomb: name = s.TombModel; break;
    case T::StoneDeposit: name = shared(s.RocksModels); break;
    case T::CoalDeposit: name = shared(s.CoalDepositModels); break;
    case T::SilverDeposit: name = shared(s.SilverDepositModels); break;
    case T::GoldDeposit: name = shared(s.GoldDepositModels); break;
    case T::Base: name = At(s.CastleModelTiers, tier); break;
    case T::Farm: name = At(s.FarmModelTiers, tier); break;
    case T::WoodCutter: name = At(s.WoodCutterModelTiers, tier); break;
    case T::Quarry: name = At(s.QuarryModelTiers, tier); break;
    case T::Tavern: name = At(s.TavernModelTiers, tier); break;
    case T::Blacksmith: name = At(s.BlacksmithModels, tier); break;
    case T::SheepFarm: name = At(s.SheepFarmModelTiers, tier); break;
    case T::CattleFarm: name = At(s.CattleFarmModelTiers, tier); break;
    case T::Barracks: name = At(s.BarrackModelTiers, tier); break;
    case T::ArcheryRange: name = At(s.ArcheryRangeModelTiers, tier); break;
    case T::Stables: name = At(s.StablesModelTiers, tier); break;
    case T::KnightsQuarters: name = At(s.KnightsQuarterModelTiers, tier); break;
    case T::Harbour: name = At(s.HarbourModelTiers, tier); break;
    case T::VikingBarracks: name = At(s.VikingBarracksTiers, tier); break;
    case T::Church:
      // 0 is a church by tier and 999 the cathedral. Other values index the abbey list from 1:
      // progress 3 takes entry 2, and a value beyond the list takes the last entry. Widening
      // before the subtraction keeps it from overflowing.
      if (cathedralProgress == 999)
        name = s.CathedralModel;
      else if (cathedralProgress == 0)
        name = At(s.ChurchModelTiers, tier);
      else
        name = At(s.AbbeyModelPledgeLevels, static_cast<int64_t>(cathedralProgress) - 1);
      break;
    case T::Market: name = s.MarketModel; break;
    case T::Slums: name = residence(s.SlumsModels); break;
    case T::Houses: name = residence(s.HousesModels); break;
    case T::Mansions: name = residence(s.MansionsModels); break;
    case T::Workshop: name = s.WorkshopModel; break;
    case T::Dam: name = At(s.DamModels, 0); break;
    case T::Fish:
      // In winter the cell shows the hut or nothing: without one the name stays empty and the
      // result is null.
      if (season != SeasonType::Winter)
        name = s.FishModel;
      else if (isFishingHut)
        name = s.FishingHutModel;
      break;
    case T::EnemyTowerBase: name = s.IncompleteEnemyTowerModel; break;
    case T::EnemyTower: name = s.EnemyTowerModel; break;
    case T::BanditCamp: name = s.BanditCampModel; break;
    case T::InvaderCamp: name = s.InvaderCampModel; break;
    case T::RaiderCamp: name = s.RaiderCampModel; break;
    case T::NaturalWood:
      engine::Random::init_state(positionKey);
      name = shared(s.NaturalWood);
      break;
    case T::NaturalStone: name = s.NaturalStone; break;
    case T::NaturalSilver: name = s.NaturalSilver; break;
    case T::VikingOutpost: name = s.VikingOutpost; break;
    default: break;
  }
  return EnsureModel(name);
}

// The cases with a model of their own leave the shared generator alone. The rest seed it with the
// cell's key, so a cell gets the same scaffolding each time, and later shared draws follow from
// that seed.
engine::Prefab* ClientStructuresLoad::GetScaffolding(const VorudizovEdade::GridCell& cell) {
  using T = ::GridCellType;
  const OnDemandClientStructuresSetupSlots& s = _structuresSetupOnDemand;
  switch (cell.CellType) {
    case T::Base: return EnsureModel(s.CastleScaffolding);
    case T::Path:
    case T::Raising:
    case T::Lowering: return EnsureModel(s.PathScaffolding);
    case T::Bridge: return EnsureModel(s.BridgeScaffolding);
    case T::VikingBarracks: return EnsureModel(s.VikingScaffolding);
    default:
      engine::Random::init_state(cell.Key());
      return EnsureModel(
          At(s.GenericRandomScaffolding, engine::Random::range(0, static_cast<int>(s.GenericRandomScaffolding.size()))));
  }
}

engine::Prefab* ClientStructuresLoad::GetDamWallStructure(bool tall, bool connection) {
  const OnDemandClientStructuresSetupSlots& s = _structuresSetupOnDemand;
  const std::vector<std::string>& names =
      tall ? (connection ? s.DamCornerModelsTall : s.DamModelsTall) : (connection ? s.DamCornerModels : s.DamModels);
  if (names.empty()) return nullptr;
  // A single model is returned without a draw, so the shared generator doesn't move.
  if (names.size() == 1) return EnsureModel(names[0]);
  // Nothing is seeded here: the pick depends on the last seeding and the draws made since. Extra
  // shared draws ahead of this call would change which wall piece a cell gets.
  return EnsureModel(At(names, engine::Random::range(0, static_cast<int>(names.size()))));
}

engine::Prefab* ClientStructuresLoad::GetWaterSource() { return EnsureModel(_structuresSetupOnDemand.WaterSourceIsland); }

// ---- town fillers ----------------------------------------------------------------------

ClientTownLoad::ClientTownLoad(const std::string& folder) : _townSetupOnDemand(OnDemandClientTownSetup::Ruined()) {
  m_modelsPath = std::string(kOnDemandRoot) + folder + "/";
  // Only names are copied into the table; the models are loaded when a filler is first asked for.
  FillMoldexs();
}

ClientTownLoad::ClientTownLoad(SeasonType season, const std::string& quality)
    : _townSetupOnDemand(OnDemandClientTownSetup::For(season, quality)) {
  m_bundle = SeasonFolder(season);
  m_modelsPath = std::string(kOnDemandRoot) + quality + "/" + SeasonFolder(season) + "/";
  FillMoldexs();
}

// Writes each mixed pair in both orders, so a lookup doesn't depend on which neighbour comes
// first. The slums and mansions pair is never written and stays empty, which EnsureModel turns
// into null.
void ClientTownLoad::FillMoldexs() {
  constexpr int Slums = 0, Houses = 1, Mansions = 2;
  const OnDemandClientTownSetupSlots& t = _townSetupOnDemand;
  for (int d = 0; d < 3; ++d) {
    auto pick = [d](const std::string& we, const std::string& swne, const std::string& nwse) -> const std::string& {
      return d == 0 ? we : (d == 1 ? swne : nwse);
    };
    m_moldexs[Slums][Slums][d] = pick(t.SlumsSlumsWE, t.SlumsSlumsSWNE, t.SlumsSlumsNWSE);
    m_moldexs[Slums][Houses][d] = m_moldexs[Houses][Slums][d] = pick(t.SlumsHousesWE, t.SlumsHousesSWNE, t.SlumsHousesNWSE);
    m_moldexs[Houses][Houses][d] = pick(t.HousesHousesWE, t.HousesHousesSWNE, t.HousesHousesNWSE);
    m_moldexs[Houses][Mansions][d] = m_moldexs[Mansions][Houses][d] =
        pick(t.HousesMansionsWE, t.HousesMansionsSWNE, t.HousesMansionsNWSE);
    m_moldexs[Mansions][Mansions][d] = pick(t.MansionsMansionsWE, t.MansionsMansionsSWNE, t.MansionsMansionsNWSE);
  }
}

namespace {
// Slums 0, houses 1 (vendors and military buildings count as houses), mansions 2; -1 otherwise.
int ResidenceIndex(::GridCellType type) {
  using T = ::GridCellType;
  switch (type) {
    case T::Slums: return 0;
    case T::Houses:
    case T::Tavern:
    case T::Church:
    case T::Market:
    case T::Blacksmith:
    case T::Barracks:
    case T::ArcheryRange:
    case T::Stables:
    case T::KnightsQuarters:
    case T::Workshop: return 1;
    case T::Mansions: return 2;
    default: return -1;
  }
}
}  // namespace

engine::Prefab* ClientTownLoad::GetFillerMoldex(::GridCellType first, ::GridCellType second, int32_t direction) {
  const int a = ResidenceIndex(first);
  const int b = ResidenceIndex(second);
  // Must come before the lookup, since -1 or a direction above 2 would index outside the 3 x 3 x 3
  // table.
  if (a < 0 || b < 0 || direction < 0 || direction > 2) return nullptr;
  return EnsureModel(m_moldexs[a][b][direction]);
}

::GridCellType ClientTownLoad::GetFillerType(::GridCellType type) {
  const int32_t value = static_cast<int32_t>(type);
  // Tests the enum's numeric values, so renumbering GridCellType would change what counts as
  // houses. 24 becomes houses, while 25 comes back unchanged.
  if ((value >= 21 && value <= 24) || (value >= 31 && value <= 35)) return ::GridCellType::Houses;
  return type;
}

}  // namespace ZarizadirEzoder
