/*
 * Turns the settings of a structure type into a flat run of words and decides which views of those
 * settings a cell type gets. UpgradeDetails and DigsiteSetup read their words from a TextReader
 * and append them in the same order, and StructureSetup::Serialize strings such pieces together
 * with its own getters. Position alone identifies a value, so writing and reading must change
 * together. StructureStateSetups looks up the flags of a cell type and builds a view for each
 * flagged role.
 */
#include "realm/rules/StructureSetup.h"

#include <algorithm>
#include <array>

#include "base/ParsingHelpers.h"
#include "base/TimeHelpers.h"
#include "base/ZidizadirStreamWriter.h"

namespace VorudizovEdade {

namespace {

// Bounds the upgrade list and fixes the length of each per-tier run in Serialize; changing it
// shifts the words that follow.
constexpr int32_t kTierCount = 3;
constexpr int32_t kWaterDistanceCount = 5;

// The component flags by cell type, from Digsite (2) to VikingBarracks (60).
constexpr std::array<int32_t, 59> kStateFlags = {
    48,   // Digsite
    2,    // Tomb
    2,    // StoneDeposit
    2,    // CoalDeposit
    2,    // SilverDeposit
    2,    // GoldDeposit
    1,    // Barren
    1,    // Riverbed
    1,    // Grass
    48,   // PineForest
    48,   // DecidForest
    32,   // Crop
    76,   // Base
    28,   // Farm
    28,   // WoodCutter
    44,   // Quarry
    1,    // DecidStumps
    1,    // PineStumps
    1,    // Ruins
    168,  // Tavern
    136,  // Church
    168,  // Market
    168,  // Blacksmith
    136,  // Slums
    136,  // Houses
    136,  // Mansions
    28,   // SheepFarm
    28,   // CattleFarm
    1,    // FishingBoat
    136,  // Barracks
    136,  // ArcheryRange
    136,  // Stables
    136,  // KnightsQuarters
    136,  // Workshop
    8,    // Path
    1,    // TownWall
    8,    // Dam
    8,    // Bridge
    140,  // Harbour
    2,    // Fish
    2,    // EnemyTowerBase
    2,    // EnemyTower
    1,    // BanditCamp
    1,    // InvaderCamp
    1,    // RaiderCamp
    32,   // Raising
    32,   // Lowering
    1,    // Sand
    1,    // Sea
    1,    // Tree
    2,    // NaturalFood
    2,    // NaturalWood
    2,    // NaturalStone
    2,    // NaturalSilver
    2,    // HuntingBears
    2,    // HuntingBoars
    2,    // HuntingWolves
    1,    // VikingOutpost
    8,    // VikingBarracks
};

// A missing cost is written as an empty one, so that its place in the word sequence is still
// filled.
void AppendCost(std::string& out, const ConstructionCost* cost) {
  if (cost) {
    out += cost->WordForm();
  } else {
    out += ConstructionCost().WordForm();
  }
}

}  // namespace

// ---- UpgradeDetails ----

UpgradeDetails::UpgradeDetails(TextReader& reader) {
  auto word = ParsingHelpers::ReadWord(reader);
  if (!word) throw FormatError("missing upgrade build time");
  // The build time travels as one bare word: anything that would not read
  // back as the same word (blanks, quotes, control or non-ASCII characters)
  // is no duration.
  for (char c : *word) {
    // The first comparison also catches non-ASCII bytes where char is signed, because they are
    // negative there; the cast catches them where char is unsigned, and DEL on both.
    if (c <= ' ' || c == '"' || static_cast<unsigned char>(c) >= 0x7F) {
      throw FormatError("'" + *word + "' is not an upgrade build time");
    }
  }
  m_buildTime = *word;
  // Only the cost base is assigned, from the words after the build time. The time has to be read
  // first.
  static_cast<ConstructionCost&>(*this) = ConstructionCost(reader);
}

// Converted on each call, since the original word is what is kept and written back.
int32_t UpgradeDetails::UpgradeSeconds() const { return TimeHelpers::TimeToSeconds(m_buildTime); }

void UpgradeDetails::AppendWords(std::string& out) const {
  out += m_buildTime;
  out += ' ';
  out += WordForm();
}

void UpgradeDetails::Serialize(ZidizadirStreamWriter& writer) const {
  std::string out;
  AppendWords(out);
  writer.Write(out);
}

// ---- DigsiteSetup ----

DigsiteSetup::DigsiteSetup(TextReader& reader) {
  // Gold, silver, coal: AppendWords must keep this order, as the words carry no names.
  GoldChancePercent = ParsingHelpers::ReadInt(reader);
  SilverChancePercent = ParsingHelpers::ReadInt(reader);
  CoalChancePercent = ParsingHelpers::ReadInt(reader);
}

void DigsiteSetup::AppendWords(std::string& out) const {
  ParsingHelpers::WriteInt(out, GoldChancePercent);
  ParsingHelpers::WriteInt(out, SilverChancePercent);
  ParsingHelpers::WriteInt(out, CoalChancePercent);
}

// ---- StructureSetup ----

ResourceType StructureSetup::AssociatedResource() const {
  // Count stands for no produced resource here, and the extractable one is used instead.
  ResourceType produced = ProducedResource();
  return produced != ResourceType::Count ? produced : ExtractableResource();
}

// Probes indices from 0 until the first null, so costs behind a gap are not counted. With costs at
// 0 and 1 and null at 2 the result is 2. The upper bound keeps the counter from overflowing.
int32_t StructureSetup::TributeCostCount() const {
  int32_t count = 0;
  while (count < INT32_MAX && GetTributeCost(count) != nullptr) ++count;
  return count;
}

// Lists of varying length have their count written ahead of them, while the per-tier and
// water-distance runs have a fixed length and no count.
void StructureSetup::Serialize(::GridCellType cellType, std::string& out) const {
  ParsingHelpers::WriteInt(out, ClearTimeSeconds());
  ParsingHelpers::WriteInt(out, TownRange());
  ParsingHelpers::WriteInt(out, CollectionRange());
  ParsingHelpers::WriteEnum(out, CollectedResource());
  ParsingHelpers::WriteEnum(out, CollectedGrazer());
  ParsingHelpers::WriteInt(out, DecaySeconds());
  ParsingHelpers::WriteEnum(out, ProducedResource());
  ParsingHelpers::WriteInt(out, CollectSeconds());
  ParsingHelpers::WriteInt(out, RushedCollectionSeconds());
  ParsingHelpers::WriteInt(out, CollectionAccelerationCost());
  ParsingHelpers::WriteInt(out, SkilledWorkerChance());
  ParsingHelpers::WriteEnum(out, ExtractableResource());
  ParsingHelpers::WriteInt(out, ExtractionValueMin());
  ParsingHelpers::WriteInt(out, ExtractionValueMax());
  ParsingHelpers::WriteInt(out, ExtractionSeconds());
  // The count goes out here but the groups themselves follow only after the per-tier values, so a
  // reader has to remember it until then.
  const int32_t groups = ResourceChanceGroupsCount();
  ParsingHelpers::WriteInt(out, groups);
  ParsingHelpers::WriteInt(out, MarketExchangeWorkerAgeSeconds());
  ParsingHelpers::WriteInt(out, CattleTradingGoldChance());

  ParsingHelpers::WriteInt(out, MaxProductionRank());
  for (int32_t d = 0; d < kWaterDistanceCount; ++d)
    ParsingHelpers::WriteInt(out, RankAdvanceSeconds(cellType, d));

  // Counts the upgrades up to the first missing one, three at most. With details for tiers 0 and 1
  // and none for tier 2, the output is 2 followed by two entries. Writing just the counted ones
  // keeps the dereference below off a null pointer.
  int32_t upgrades = 0;
  while (upgrades < kTierCount && NextUpgradeDetails(upgrades) != nullptr) ++upgrades;
  ParsingHelpers::WriteInt(out, upgrades);
  for (int32_t tier = 0; tier < upgrades; ++tier) NextUpgradeDetails(tier)->AppendWords(out);

  for (int32_t t = 0; t < kTierCount; ++t) ParsingHelpers::WriteInt(out, SkilledWorkersRequiredForTier(t));
  for (int32_t t = 0; t < kTierCount; ++t) ParsingHelpers::WriteInt(out, TierExtractionValue(t));
  ParsingHelpers::WriteInt(out, ProspectTimeSeconds());
  for (int32_t t = 0; t < kTierCount; ++t) ParsingHelpers::WriteInt(out, GetMaxTownSize(t));
  for (int32_t t = 0; t < kTierCount; ++t) ParsingHelpers::WriteInt(out, GetMaxWallCount(t));
  // The run for false comes before the run for true; swapping the two loops would exchange their
  // values without changing the number of words.
  for (int32_t t = 0; t < kTierCount; ++t) ParsingHelpers::WriteInt(out, TierCollectionValue(t, false));
  for (int32_t t = 0; t < kTierCount; ++t) ParsingHelpers::WriteInt(out, TierCollectionValue(t, true));
  for (int32_t g = 0; g < groups; ++g) ResourceChanceGroup(g).AppendWords(out);

  const int32_t tributes = TributeCostCount();
  ParsingHelpers::WriteInt(out, tributes);
  for (int32_t i = 0; i < tributes; ++i) AppendCost(out, GetTributeCost(i));

  ParsingHelpers::WriteInt(out, FillDamSeconds());
  // Held in a named variable because AppendCost takes a pointer, and the address of a temporary
  // can't be taken.
  const VorudizovEdade::ConstructionCost fillDam = FillDamCost();
  AppendCost(out, &fillDam);
  const VorudizovEdade::ConstructionCost pathConnection = PathConnectionCost();
  AppendCost(out, &pathConnection);
}

// Builds the complete text first and hands it to the writer in a single call.
void StructureSetup::Serialize(::GridCellType cellType, ZidizadirStreamWriter& writer) const {
  std::string out;
  Serialize(cellType, out);
  writer.Write(out);
}

// ---- views ----

int32_t ProducerSetup::MaximumRank() const { return std::max(1, m_designersSetup->MaxProductionRank()); }

// The table starts at cell type 2, so Digsite (2) maps to index 0 and VikingBarracks (60) to 58,
// the last of 59 entries. Types outside that range get 1, the value Grass and Sea have. A new cell
// type at the end needs its own entry, or it falls back to 1.
int32_t StructureStateSetups::StateFlags(::GridCellType cellType) {
  // Widened to 64 bits so that the subtraction can't overflow; types below 2 give a negative
  // index, which the next line catches.
  const auto index = static_cast<int64_t>(cellType) - 2;
  if (index < 0 || index >= static_cast<int64_t>(kStateFlags.size())) return 1;
  return kStateFlags[static_cast<size_t>(index)];
}

// The common view is made for every type, the others only when their flag is set. A view that is
// not made here stays unset, so code using one must allow for its absence.
StructureStateSetups::StructureStateSetups(::GridCellType cellType, const StructureSetup& setup) {
  // The namespace is spelled out because inside the class the member of the same name hides the
  // type.
  CommonSetup = std::make_unique<VorudizovEdade::CommonSetup>(setup);
  if (HasState(cellType, StateTypes::Extractable))
    ExtractableSetup = std::make_unique<VorudizovEdade::ExtractableSetup>(setup);
  if (HasState(cellType, StateTypes::Collector))
    CollectorSetup = std::make_unique<VorudizovEdade::CollectorSetup>(setup);
  if (HasState(cellType, StateTypes::Constructable))
    ConstructableSetup = std::make_unique<VorudizovEdade::ConstructableSetup>(setup);
  if (HasState(cellType, StateTypes::Propagator))
    PropagatorSetup = std::make_unique<VorudizovEdade::PropagatorSetup>(setup);
  if (HasState(cellType, StateTypes::Producer))
    ProducerSetup = std::make_unique<VorudizovEdade::ProducerSetup>(setup);
  if (HasState(cellType, StateTypes::TownCastle))
    TownCastleSetup = std::make_unique<VorudizovEdade::TownCastleSetup>(setup);
  if (HasState(cellType, StateTypes::TownBuilding))
    TownBuildingSetup = std::make_unique<VorudizovEdade::TownBuildingSetup>(setup);
}

}  // namespace VorudizovEdade
