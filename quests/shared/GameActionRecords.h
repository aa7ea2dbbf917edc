/*
 * Stores the facts of one finished event per record and hands them back through accessors, while
 * MetricsID and MetricsValues turn them into a named report. The town-building record extends the
 * construction record with two counts but reports under the same id. Upgrades, tracked prey and
 * battles refer to objects they do not own, so they must be read while those are alive. The battle
 * record is the only one here that reports no changed cells.
 */
#pragma once
// The game action records that the honour rules read: a construction
// completed (and its town-building kind), a building upgraded, a region
// opened, prey tracked and a battle ended. Each is immutable; objects of the
// realm model it refers to belong to the creator, which outlives the record.
#include <cstdint>

#include "quests/shared/GameAction.h"

// Forward declarations are enough because the records hold only pointers and references; code that
// reads through them needs the full definitions.
class CompletedBattleInfo;

namespace VorudizovEdade {
class BattleReward;
class ConstructionCost;
class GridCell;
}  // namespace VorudizovEdade

class GameActionConstructionComplete : public GameAction {
 public:
  // Forest types are stored as Tree.
  GameActionConstructionComplete(::GridCellType cellType, int32_t x, int32_t y, int32_t realmCellTypeCount,
                                 int32_t length);
  bool CellsChanged() const override { return true; }
  ::GridCellType CellType() const override { return m_cellType; }
  std::optional<std::string> MetricsID() const override { return "Building_Construct"; }
  // Reports type and position only; the length and the realm count are available through the
  // accessors alone.
  GameActionMetrics MetricsValues() const override;

  int32_t X() const { return m_x; }
  int32_t Y() const { return m_y; }
  int32_t Length() const { return m_length; }
  int32_t RealmCellTypeCount() const { return m_realmCellTypeCount; }

 private:
  int32_t m_x;
  int32_t m_y;
  int32_t m_length;
  int32_t m_realmCellTypeCount;
  ::GridCellType m_cellType;
};

// Inherits id and values, so in the metrics it looks like any other finished building; the two
// added counts are not reported.
class GameActionTownBuildingComplete : public GameActionConstructionComplete {
 public:
  // The base gets a length of 0, so Length() says nothing about a town building.
  GameActionTownBuildingComplete(::GridCellType cellType, int32_t x, int32_t y, int32_t realmCellTypeCount,
                                 int32_t activeTownBuildingCount, int32_t totalMilitaryWorkersAssigned)
      : GameActionConstructionComplete(cellType, x, y, realmCellTypeCount, 0),
        m_activeTownBuildingCount(activeTownBuildingCount),
        m_totalMilitaryWorkersAssigned(totalMilitaryWorkersAssigned) {}
  int32_t ActiveTownBuildingCount() const { return m_activeTownBuildingCount; }
  int32_t TotalMilitaryWorkersAssigned() const { return m_totalMilitaryWorkersAssigned; }

 private:
  int32_t m_activeTownBuildingCount;
  int32_t m_totalMilitaryWorkersAssigned;
};

class GameActionBuildingUpgraded : public GameAction {
 public:
  GameActionBuildingUpgraded(::GridCellType cellType, int32_t upgradeRank, const VorudizovEdade::ConstructionCost* cost)
      : m_newRank(upgradeRank), m_cost(cost), m_buildingType(cellType) {}
  bool CellsChanged() const override { return true; }
  ::GridCellType CellType() const override { return m_buildingType; }
  std::optional<std::string> MetricsID() const override { return "Building_Upgrade"; }
  GameActionMetrics MetricsValues() const override;

  int32_t NewRank() const { return m_newRank; }
  // Hands out the creator's own cost object, not a copy.
  const VorudizovEdade::ConstructionCost* Cost() const { return m_cost; }

 private:
  int32_t m_newRank;
  const VorudizovEdade::ConstructionCost* m_cost;
  ::GridCellType m_buildingType;
};

class GameActionOpenRegion : public GameAction {
 public:
  explicit GameActionOpenRegion(int32_t regionIndex) : m_regionIndex(regionIndex) {}
  bool CellsChanged() const override { return true; }
  std::optional<std::string> MetricsID() const override { return "Region_Opened"; }
  // Reported as stored, so the first region appears as 0.
  GameActionMetrics MetricsValues() const override { return {{"RegionIndex", m_regionIndex}}; }

  // 0-based.
  int32_t RegionIndex() const { return m_regionIndex; }

 private:
  int32_t m_regionIndex;
};

class GameActionHuntingPreyTracked : public GameAction {
 public:
  GameActionHuntingPreyTracked(VorudizovEdade::GridCell* tracker, int32_t trackAttempts)
      : m_tracker(tracker), m_trackAttempts(trackAttempts) {}
  bool CellsChanged() const override { return true; }
  std::optional<std::string> MetricsID() const override { return "Hunting_Prey_Tracked"; }
  // Only the attempts are reported; the tracker has to be fetched through Tracker().
  GameActionMetrics MetricsValues() const override { return {{"Track_Attempts", m_trackAttempts}}; }

  VorudizovEdade::GridCell* Tracker() const { return m_tracker; }
  int32_t TrackAttempts() const { return m_trackAttempts; }

 private:
  VorudizovEdade::GridCell* m_tracker;
  int32_t m_trackAttempts;
};

class GameActionBattleResult : public GameAction {
 public:
  // rewards may be null.
  GameActionBattleResult(const CompletedBattleInfo& battleInfo, const VorudizovEdade::BattleReward* rewards,
                         int32_t pvpRankChange)
      : Rewards(rewards), m_pvpRankChange(pvpRankChange), m_battleInfo(battleInfo) {}
  bool CellsChanged() const override { return false; }
  std::optional<std::string> MetricsID() const override { return "Battle_Result_Realm"; }
  GameActionMetrics MetricsValues() const override;

  const CompletedBattleInfo& BattleInfo() const { return m_battleInfo; }
  int32_t PVPRankchange() const { return m_pvpRankChange; }

  // Can be read without an accessor, but test it for null first. Being const, it cannot be pointed
  // elsewhere, and together with the reference member it rules out assigning one record to
  // another.
  const VorudizovEdade::BattleReward* const Rewards;

 private:
  int32_t m_pvpRankChange;
  // A reference and not a copy: a temporary passed to the constructor would be gone before
  // BattleInfo or MetricsValues reads it.
  const CompletedBattleInfo& m_battleInfo;
};
