#pragma once
// The tuning of the world systems (fish, forest, natural resources, hunting,
// grass): a record of virtual getters with default answers, its word run in
// the realm's tuning section, and the client's record read from that run.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "realm/rules/HuntingPreyType.h"
#include "tuning/GridCellType.h"

class TextReader;
class ZidizadirStreamWriter;

namespace VorudizovEdade {

class GridCell;
class PreyDetails;

class SystemManagerSetup {
 public:
  static constexpr int32_t SpawnsUnlimited = -1;

  SystemManagerSetup() = default;
  virtual ~SystemManagerSetup() = default;

  // SpawnSeconds, SpawnLimit, the positive spawn chances, the water level,
  // the forest step times and stumps multiplier, the two tree blocks, three
  // tracking distances, the prey details, then the grass growth seconds (a
  // whole number), its first-rank scalar and the rank count.
  virtual void Serialize(std::string& out) const;
  void Serialize(ZidizadirStreamWriter& writer) const;

  virtual int32_t MinSpawnWaterLevel() const { return 0; }
  virtual int32_t SpawnSeconds() const { return 0; }
  virtual int32_t SpawnLimit() const { return SpawnsUnlimited; }
  virtual int32_t SpawnChance(::GridCellType /*cellType*/) const { return 0; }
  virtual bool IsValidSpawnLocation(const GridCell* /*cell*/) const { return false; }
  virtual int32_t ForestGrowStepTime() const { return 0; }
  virtual int32_t ForestPropagationStepTime() const { return 0; }
  virtual float PropagationToStumpsChanceMuliplier() const { return 0.0f; }
  virtual float UpHillPropagationChance(::GridCellType /*type*/) const { return 0.0f; }
  virtual float DownHillPropagationChance(::GridCellType /*type*/) const { return 0.0f; }
  virtual float FlatPropagationChance(::GridCellType /*type*/) const { return 0.0f; }
  virtual int32_t PropagationLimit(::GridCellType /*type*/) const { return 0; }
  virtual float WaterPropagationChanceIncrease(::GridCellType /*type*/) const { return 0.0f; }
  virtual int32_t TierTrackingDistance(int32_t /*tier*/) const { return 0; }
  virtual const PreyDetails* GetPreyDetails(HuntingPreyType /*preyType*/) const { return nullptr; }
  virtual int32_t NumGrassRanks() const { return 0; }
  virtual float GrassRankGrowthSeconds() const { return 0.0f; }
  virtual float FirstGrassRankGrowthScalar() const { return 0.0f; }
};

class ClientSystemManagerSetup : public SystemManagerSetup {
 public:
  class TreeTypeDetails {
   public:
    TreeTypeDetails() = default;
    explicit TreeTypeDetails(TextReader& reader);
    float UpHillPropagationChance = 0.0f;
    float DownHillPropagationChance = 0.0f;
    float FlatPropagationChance = 0.0f;
    int32_t PropagationLimit = 0;
    float WaterPropagationChanceIncrease = 0.0f;
  };

  // Reads the word run. A repeated spawn-chance or tree type is a
  // FormatError, as is a grass growth time that is no whole number.
  explicit ClientSystemManagerSetup(TextReader& reader);
  ~ClientSystemManagerSetup() override;

  int32_t MinSpawnWaterLevel() const override { return m_minSpawnWaterLevel; }
  int32_t SpawnSeconds() const override { return m_spawnSeconds; }
  int32_t SpawnLimit() const override { return m_spawnLimit; }
  int32_t SpawnChance(::GridCellType cellType) const override;
  int32_t ForestGrowStepTime() const override { return m_forestGrowStepTime; }
  int32_t ForestPropagationStepTime() const override { return m_forestPropagationStepTime; }
  float PropagationToStumpsChanceMuliplier() const override { return m_propagationToStumpsChanceMuliplier; }
  float UpHillPropagationChance(::GridCellType type) const override;
  float DownHillPropagationChance(::GridCellType type) const override;
  float FlatPropagationChance(::GridCellType type) const override;
  int32_t PropagationLimit(::GridCellType type) const override;
  float WaterPropagationChanceIncrease(::GridCellType type) const override;
  // 0 outside tiers 0..2.
  int32_t TierTrackingDistance(int32_t tier) const override;
  // Null for a kind without details read.
  const PreyDetails* GetPreyDetails(HuntingPreyType preyType) const override;
  int32_t NumGrassRanks() const override { return m_numGrassRanks; }
  float GrassRankGrowthSeconds() const override { return static_cast<float>(m_grassRankGrowthSeconds); }
  float FirstGrassRankGrowthScalar() const override { return m_firstGrassRankGrowthScalar; }

 private:
  const TreeTypeDetails* Tree(::GridCellType type) const;

  std::vector<std::unique_ptr<PreyDetails>> m_preyTypesDetails;
  int32_t m_grassRankGrowthSeconds = 0;
  float m_firstGrassRankGrowthScalar = 0.0f;
  int32_t m_numGrassRanks = 0;
  std::array<int32_t, 3> m_tierTrackingDistances{};
  int32_t m_forestGrowStepTime = 0;
  int32_t m_forestPropagationStepTime = 0;
  float m_propagationToStumpsChanceMuliplier = 0.0f;
  int32_t m_spawnSeconds = 0;
  int32_t m_spawnLimit = 0;
  int32_t m_minSpawnWaterLevel = 0;
  tsl::ordered_map<::GridCellType, int32_t> m_spawnChances;
  tsl::ordered_map<::GridCellType, TreeTypeDetails> m_treeTypeDetails;
};

}  // namespace VorudizovEdade
