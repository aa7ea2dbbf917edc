#include "realm/rules/SystemManagerSetup.h"

#include "realm/rules/RuleNumbers.h"
#include "realm/rules/SharedHuntingPrey.h"
#include "base/FormatError.h"
#include "base/ParsingHelpers.h"
#include "base/Words.h"
#include "base/ZidizadirStreamWriter.h"

namespace VorudizovEdade {

namespace {

constexpr ::GridCellType kTreeTypes[] = {::GridCellType::PineForest, ::GridCellType::DecidForest};
constexpr HuntingPreyType kPreyTypes[] = {HuntingPreyType::Bears, HuntingPreyType::Boars, HuntingPreyType::Wolves};

}  // namespace

void SystemManagerSetup::Serialize(std::string& out) const {
  Words::WriteInt(out, SpawnSeconds());
  Words::WriteInt(out, SpawnLimit());
  std::vector<std::pair<::GridCellType, int32_t>> chances;
  for (int32_t t = 0; t <= static_cast<int32_t>(::GridCellType::VikingBarracks); ++t) {
    const auto type = static_cast<::GridCellType>(t);
    const int32_t chance = SpawnChance(type);
    if (chance > 0) chances.emplace_back(type, chance);
  }
  Words::WriteInt(out, static_cast<int64_t>(chances.size()));
  for (const auto& [type, chance] : chances) {
    Words::WriteEnum(out, type);
    Words::WriteInt(out, chance);
  }
  Words::WriteInt(out, MinSpawnWaterLevel());
  Words::WriteInt(out, ForestGrowStepTime());
  Words::WriteInt(out, ForestPropagationStepTime());
  Words::WriteFloat(out, PropagationToStumpsChanceMuliplier());
  for (auto tree : kTreeTypes) {
    Words::WriteEnum(out, tree);
    Words::WriteFloat(out, UpHillPropagationChance(tree));
    Words::WriteFloat(out, DownHillPropagationChance(tree));
    Words::WriteFloat(out, FlatPropagationChance(tree));
    Words::WriteInt(out, PropagationLimit(tree));
    Words::WriteFloat(out, WaterPropagationChanceIncrease(tree));
  }
  for (int32_t tier = 0; tier < 3; ++tier) Words::WriteInt(out, TierTrackingDistance(tier));
  std::vector<const PreyDetails*> details;
  for (auto kind : kPreyTypes) {
    if (const PreyDetails* d = GetPreyDetails(kind)) details.push_back(d);
  }
  Words::WriteInt(out, static_cast<int64_t>(details.size()));
  for (const PreyDetails* d : details) out += d->Serialize();
  // The reader takes a whole number of seconds, so the whole number is what
  // goes on the wire.
  Words::WriteInt(out, RuleNumbers::TruncateToInt(GrassRankGrowthSeconds()));
  Words::WriteFloat(out, FirstGrassRankGrowthScalar());
  Words::WriteInt(out, NumGrassRanks());
}

void SystemManagerSetup::Serialize(ZidizadirStreamWriter& writer) const {
  std::string out;
  Serialize(out);
  writer.Write(out);
}

ClientSystemManagerSetup::TreeTypeDetails::TreeTypeDetails(TextReader& reader) {
  UpHillPropagationChance = Words::ReadFloat(reader);
  DownHillPropagationChance = Words::ReadFloat(reader);
  FlatPropagationChance = Words::ReadFloat(reader);
  PropagationLimit = Words::ReadInt(reader);
  WaterPropagationChanceIncrease = Words::ReadFloat(reader);
}

ClientSystemManagerSetup::ClientSystemManagerSetup(TextReader& reader) {
  m_spawnSeconds = Words::ReadInt(reader);
  m_spawnLimit = Words::ReadInt(reader);
  const int32_t chanceCount = Words::ReadInt(reader);
  if (chanceCount < 0) throw FormatError("negative spawn chance count");
  for (int32_t i = 0; i < chanceCount; ++i) {
    const auto type = Words::ReadEnum<::GridCellType>(reader);
    const int32_t chance = Words::ReadInt(reader);
    if (!m_spawnChances.emplace(type, chance).second) throw FormatError("spawn chance given twice for a cell type");
  }
  m_minSpawnWaterLevel = Words::ReadInt(reader);
  m_forestGrowStepTime = Words::ReadInt(reader);
  m_forestPropagationStepTime = Words::ReadInt(reader);
  m_propagationToStumpsChanceMuliplier = Words::ReadFloat(reader);
  for (int32_t block = 0; block < 2; ++block) {
    const auto type = Words::ReadEnum<::GridCellType>(reader);
    TreeTypeDetails details(reader);
    if (!m_treeTypeDetails.emplace(type, details).second) throw FormatError("tree block given twice for a cell type");
  }
  for (auto& distance : m_tierTrackingDistances) distance = Words::ReadInt(reader);
  const int32_t preyCount = Words::ReadInt(reader);
  if (preyCount < 0) throw FormatError("negative prey details count");
  for (int32_t i = 0; i < preyCount; ++i) m_preyTypesDetails.push_back(std::make_unique<PreyDetails>(reader));
  m_grassRankGrowthSeconds = Words::ReadInt(reader);
  m_firstGrassRankGrowthScalar = Words::ReadFloat(reader);
  m_numGrassRanks = Words::ReadInt(reader);
}

ClientSystemManagerSetup::~ClientSystemManagerSetup() = default;

int32_t ClientSystemManagerSetup::SpawnChance(::GridCellType cellType) const {
  auto it = m_spawnChances.find(cellType);
  return it == m_spawnChances.end() ? 0 : it->second;
}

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

const PreyDetails* ClientSystemManagerSetup::GetPreyDetails(HuntingPreyType preyType) const {
  const auto index = static_cast<int64_t>(preyType);
  if (index < 0 || index >= static_cast<int64_t>(m_preyTypesDetails.size())) return nullptr;
  return m_preyTypesDetails[static_cast<size_t>(index)].get();
}

}  // namespace VorudizovEdade
