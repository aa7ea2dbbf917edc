/*
 * Writes the settings for spawning, forest growth, tracking, prey and grass as a plain run of
 * values, and reads them back on the client. The values carry no names, so the
 * ClientSystemManagerSetup constructor must read them in exactly the order Serialize writes them,
 * and a change to one needs the same change to the other. Spawn chances and prey details are
 * preceded by a count, while tree blocks and tier distances have a number fixed in the code. Once
 * read, the client's lookups answer zero or null for an entry that did not arrive.
 */
#include "realm/rules/SystemManagerSetup.h"

#include "realm/rules/RuleNumbers.h"
#include "realm/rules/SharedHuntingPrey.h"
#include "base/FormatError.h"
#include "base/ParsingHelpers.h"
#include "base/ZidizadirStreamWriter.h"

namespace VorudizovEdade {

namespace {

// The reader expects exactly two tree blocks and no count is sent, so a new type here also needs
// its loop bound raised.
constexpr ::GridCellType kTreeTypes[] = {::GridCellType::PineForest, ::GridCellType::DecidForest};
constexpr HuntingPreyType kPreyTypes[] = {HuntingPreyType::Bears, HuntingPreyType::Boars, HuntingPreyType::Wolves};

}  // namespace

// Appends to the string and leaves what it already holds in place.
void SystemManagerSetup::Serialize(std::string& out) const {
  ParsingHelpers::WriteInt(out, SpawnSeconds());
  ParsingHelpers::WriteInt(out, SpawnLimit());
  std::vector<std::pair<::GridCellType, int32_t>> chances;
  // The bound is inclusive and marks the last cell type that is asked; a type with a higher value
  // would not be sent.
  for (int32_t t = 0; t <= static_cast<int32_t>(::GridCellType::VikingBarracks); ++t) {
    const auto type = static_cast<::GridCellType>(t);
    const int32_t chance = SpawnChance(type);
    // Chances of zero or less are left out, and the client answers 0 for a type it did not
    // receive. The pairs are gathered first because their count has to go ahead of them.
    if (chance > 0) chances.emplace_back(type, chance);
  }
  ParsingHelpers::WriteInt(out, static_cast<int64_t>(chances.size()));
  for (const auto& [type, chance] : chances) {
    ParsingHelpers::WriteEnum(out, type);
    ParsingHelpers::WriteInt(out, chance);
  }
  ParsingHelpers::WriteInt(out, MinSpawnWaterLevel());
  ParsingHelpers::WriteInt(out, ForestGrowStepTime());
  ParsingHelpers::WriteInt(out, ForestPropagationStepTime());
  ParsingHelpers::WriteFloat(out, PropagationToStumpsChanceMuliplier());
  for (auto tree : kTreeTypes) {
    ParsingHelpers::WriteEnum(out, tree);
    ParsingHelpers::WriteFloat(out, UpHillPropagationChance(tree));
    ParsingHelpers::WriteFloat(out, DownHillPropagationChance(tree));
    ParsingHelpers::WriteFloat(out, FlatPropagationChance(tree));
    ParsingHelpers::WriteInt(out, PropagationLimit(tree));
    ParsingHelpers::WriteFloat(out, WaterPropagationChanceIncrease(tree));
  }
  // No count is sent, so the client's container must hold exactly three distances.
  for (int32_t tier = 0; tier < 3; ++tier) ParsingHelpers::WriteInt(out, TierTrackingDistance(tier));
  std::vector<const PreyDetails*> details;
  for (auto kind : kPreyTypes) {
    if (const PreyDetails* d = GetPreyDetails(kind)) details.push_back(d);
  }
  ParsingHelpers::WriteInt(out, static_cast<int64_t>(details.size()));
  for (const PreyDetails* d : details) out += d->Serialize();
  // The reader takes a whole number of seconds, so the whole number is what
  // goes on the wire.
  ParsingHelpers::WriteInt(out, RuleNumbers::TruncateToInt(GrassRankGrowthSeconds()));
  ParsingHelpers::WriteFloat(out, FirstGrassRankGrowthScalar());
  ParsingHelpers::WriteInt(out, NumGrassRanks());
}

void SystemManagerSetup::Serialize(ZidizadirStreamWriter& writer) const {
  std::string out;
  Serialize(out);
  writer.Write(out);
}

// The cell type in front of each block has already been read by the caller; these five values
// follow in the order Serialize writes them.
ClientSystemManagerSetup::TreeTypeDetails::TreeTypeDetails(TextReader& reader) {
  UpHillPropagationChance = ParsingHelpers::ReadFloat(reader);
  DownHillPropagationChance = ParsingHelpers::ReadFloat(reader);
  FlatPropagationChance = ParsingHelpers::ReadFloat(reader);
  PropagationLimit = ParsingHelpers::ReadInt(reader);
  WaterPropagationChanceIncrease = ParsingHelpers::ReadFloat(reader);
}

ClientSystemManagerSetup::ClientSystemManagerSetup(TextReader& reader) {
  m_spawnSeconds = ParsingHelpers::ReadInt(reader);
  m_spawnLimit = ParsingHelpers::ReadInt(reader);
  const int32_t chanceCount = ParsingHelpers::ReadInt(reader);
  // A negative count would otherwise just skip the loop and let broken input pass as an empty
  // list.
  if (chanceCount < 0) throw FormatError("negative spawn chance count");
  for (int32_t i = 0; i < chanceCount; ++i) {
    const auto type = ParsingHelpers::ReadEnum<::GridCellType>(reader);
    const int32_t chance = ParsingHelpers::ReadInt(reader);
    // emplace keeps the first entry and reports false for a repeated key, so a duplicate stops the
    // read instead of being dropped silently.
    if (!m_spawnChances.emplace(type, chance).second) throw FormatError("spawn chance given twice for a cell type");
  }
  m_minSpawnWaterLevel = ParsingHelpers::ReadInt(reader);
  m_forestGrowStepTime = ParsingHelpers::ReadInt(reader);
  m_forestPropagationStepTime = ParsingHelpers::ReadInt(reader);
  m_propagationToStumpsChanceMuliplier = ParsingHelpers::ReadFloat(reader);
  for (int32_t block = 0; block < 2; ++block) {
    const auto type = ParsingHelpers::ReadEnum<::GridCellType>(reader);
    TreeTypeDetails details(reader);
    if (!m_treeTypeDetails.emplace(type, details).second) throw FormatError("tree block given twice for a cell type");
  }
  for (auto& distance : m_tierTrackingDistances) distance = ParsingHelpers::ReadInt(reader);
  const int32_t preyCount = ParsingHelpers::ReadInt(reader);
  if (preyCount < 0) throw FormatError("negative prey details count");
  for (int32_t i = 0; i < preyCount; ++i) m_preyTypesDetails.push_back(std::make_unique<PreyDetails>(reader));
  // Whole seconds only: a writer value of 2.5 arrives as 2.
  m_grassRankGrowthSeconds = ParsingHelpers::ReadInt(reader);
  m_firstGrassRankGrowthScalar = ParsingHelpers::ReadFloat(reader);
  m_numGrassRanks = ParsingHelpers::ReadInt(reader);
}

// Defined here, where PreyDetails is a complete type, as destroying the owned details requires.
ClientSystemManagerSetup::~ClientSystemManagerSetup() = default;

int32_t ClientSystemManagerSetup::SpawnChance(::GridCellType cellType) const {
  auto it = m_spawnChances.find(cellType);
  return it == m_spawnChances.end() ? 0 : it->second;
}

// Null for a type without a block; the five getters below turn that into zero.
const ClientSystemManagerSetup::TreeTypeDetails* ClientSystemManagerSetup::Tree(::GridCellType type) const {
  auto it = m_treeTypeDetails.find(type);
  return it == m_treeTypeDetails.end() ? nullptr : &it->second;
}

float ClientSystemManagerSetup::UpHillPropagationChance(::GridCellType type) const {
  const auto* tree = Tree(type);
  return tree ? tree->UpHillPropagationChance : 0.0f;
}
float ClientSystemManagerSetup::DownHillPropagationChance(::GridCellType type) const {
  const auto* tree = Tree(type);
  return tree ? tree->DownHillPropagationChance : 0.0f;
}
float ClientSystemManagerSetup::FlatPropagationChance(::GridCellType type) const {
  const auto* tree = Tree(type);
  return tree ? tree->FlatPropagationChance : 0.0f;
}
int32_t ClientSystemManagerSetup::PropagationLimit(::GridCellType type) const {
  const auto* tree = Tree(type);
  return tree ? tree->PropagationLimit : 0;
}
float ClientSystemManagerSetup::WaterPropagationChanceIncrease(::GridCellType type) const {
  const auto* tree = Tree(type);
  return tree ? tree->WaterPropagationChanceIncrease : 0.0f;
}

int32_t ClientSystemManagerSetup::TierTrackingDistance(int32_t tier) const {
  if (tier < 0 || tier >= static_cast<int32_t>(m_tierTrackingDistances.size())) return 0;
  return m_tierTrackingDistances[static_cast<size_t>(tier)];
}

// The enum value serves as the position in the list, which keeps the order in which the details
// were read. A value outside the list gives null, and the returned object stays owned by this
// setup.
const PreyDetails* ClientSystemManagerSetup::GetPreyDetails(HuntingPreyType preyType) const {
  const auto index = static_cast<int64_t>(preyType);
  if (index < 0 || index >= static_cast<int64_t>(m_preyTypesDetails.size())) return nullptr;
  return m_preyTypesDetails[static_cast<size_t>(index)].get();
}

}  // namespace VorudizovEdade
