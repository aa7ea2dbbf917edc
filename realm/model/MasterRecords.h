#pragma once
// The small records the realm keeps about masters, missions and rewards, with
// their text forms: the masters the player may assign and the ones at work,
// the three mission slots, the login rewards, battle rewards, resource
// pickup packages and the end-of-decade prizes.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tuning/AvatarTypes.h"
#include "realm/model/EventTimer.h"
#include "tuning/GatedContentType.h"
#include "tuning/GridCellType.h"
#include "tuning/MasterType.h"
#include "tuning/MissionType.h"
#include "tuning/ResourceType.h"

class BattleSystemSetup;
class TextReader;

namespace VorudizovEdade {

class GridCell;

class AssignableMasterDetails {
 public:
  // The master's name or number (0..14), then the cooldown timer.
  explicit AssignableMasterDetails(TextReader& reader);
  AssignableMasterDetails(::MasterType masterType, std::optional<VorudizovEdade::EventTimer> eventTimer);

  bool OnCooldown() const { return EventTimer.has_value() && EventTimer->InitialSeconds > 0.0f; }
  // False drops the timer; true changes nothing.
  void SetOnCooldown(bool onCooldown);
  std::string Serialize(bool serverSave);

  std::optional<VorudizovEdade::EventTimer> EventTimer;
  ::MasterType MasterType = ::MasterType::None;
};

class AssignedMasterDetails {
 public:
  static constexpr int32_t CooldownTime = 14400;

  explicit AssignedMasterDetails(TextReader& reader);
  AssignedMasterDetails(const GridCell& gridCell, ::MasterType masterType);

  std::string Serialize() const;

  bool Removeable = false;
  int32_t CellX = 0;
  int32_t CellY = 0;
  ::MasterType MasterType = ::MasterType::None;
};

class SharedRealmMissions {
 public:
  virtual ~SharedRealmMissions() = default;

  // Nothing for a null reader; else three mission indices, three timers and
  // the active mission type.
  virtual void Initialise(TextReader* reader);
  std::string Serialize(bool serverSave);

  const std::array<std::optional<EventTimer>, 3>& Timers() const { return m_timers; }
  // Mission types outside 0..2 throw std::out_of_range.
  const std::optional<EventTimer>& GetTimer(::MissionType missionType) const;
  void SetTimer(::MissionType missionType, std::optional<EventTimer> timer);
  int32_t GetMissionIndex(::MissionType missionType) const;
  void SetMissionIndex(::MissionType missionType, int32_t index);
  float GetMissionTimeLeftSeconds(::MissionType missionType) const;
  bool CanChangeMission(::MissionType missionType) const;

  int32_t ActiveMissionType = 0;

 protected:
  std::array<std::optional<EventTimer>, 3> m_timers;
  std::array<int32_t, 3> m_missionIndices{};
};

class DailyReward {
 public:
  DailyReward(ResourceType resource, int32_t amount) : Amount(amount), Resource(resource) {}
  std::string Serialize() const;
  int32_t Amount = 0;
  ResourceType Resource = ResourceType::None;
};

class DailyRewards {
 public:
  DailyRewards(int32_t day, std::vector<DailyReward> rewardItems, bool awarded)
      : Awarded(awarded), Day(day), m_items(std::move(rewardItems)) {}
  std::string Serialize() const;
  const std::vector<DailyReward>& Items() const { return m_items; }

  bool Awarded = false;
  int32_t Day = 0;

 private:
  std::vector<DailyReward> m_items;
};

// The login-reward section: today's index, the highest index reached and one
// record per day (the day number is its position).
struct DailyRewardsSection {
  int32_t CurrentLoginDay = 0;
  int32_t HighestLoginDay = 0;
  std::vector<DailyRewards> Days;

  static DailyRewardsSection Deserialize(TextReader& reader);
  std::string Serialize() const;
};

class BattleReward {
 public:
  ResourceType Type1 = static_cast<ResourceType>(0);
  int32_t Amount1 = 0;
  ResourceType Type2 = static_cast<ResourceType>(0);
  int32_t Amount2 = 0;
};

class ResourcePackage {
 public:
  ResourcePackage(::GridCellType cellOriginType, ResourceType resourceType, int32_t resourceAmount,
                  GridCell* associatedCell)
      : AssociatedCell(associatedCell), CellOriginType(cellOriginType), Type(resourceType), UnitCount(resourceAmount) {}

  int32_t UnitScale() const;
  bool Visible() const;

  GridCell* AssociatedCell = nullptr;
  ::GridCellType CellOriginType = ::GridCellType::None;
  ResourceType Type = ResourceType::None;
  int32_t UnitCount = 0;
};

// Rank index 0 is first place.
class HeroesOfTheDecade {
 public:
  static GatedContentType GetPledgeGatedContentPrize(int32_t rankIndex);
  static GatedContentType GetDuelGatedContentPrize(GenderType avatarGender, int32_t rankIndex);
  static int32_t GetGoldPrize(const ::BattleSystemSetup* battleSystemSettings, int32_t rankIndex);
  static int32_t GetPledgeGoldPrize(const ::BattleSystemSetup* settings, int32_t rankIndex) {
    return GetGoldPrize(settings, rankIndex);
  }
  static int32_t GetDuelGoldPrize(const ::BattleSystemSetup* settings, int32_t rankIndex) {
    return GetGoldPrize(settings, rankIndex);
  }
};

}  // namespace VorudizovEdade
