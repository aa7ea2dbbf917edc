/*
 * Reads and writes the realm's small records as words of text and answers simple questions about
 * missions, pickups and prizes. Each Serialize writes its fields in the order the matching reader
 * takes them, so a change to one side needs the same change on the other. Enum values are written
 * by name, and cooldowns are handed to EventTimer for both directions. The mission accessors share
 * one range check that turns a mission type into an array slot.
 */
#include "realm/model/MasterRecords.h"

#include <stdexcept>

#include "realm/model/GridCell.h"
#include "realm/model/StreamWords.h"
#include "tuning/BattleSystemSetup.h"
#include "base/ParsingHelpers.h"

namespace VorudizovEdade {

namespace {

// The upper bound for both master readers. A master type added after Shepherd needs this constant
// moved along with it.
constexpr int32_t kLastMaster = static_cast<int32_t>(::MasterType::Shepherd);

size_t MissionSlot(::MissionType missionType) {
  auto index = static_cast<int32_t>(missionType);
  // Tested while still signed, before the cast to size_t. The 2 matches the three-element arrays
  // of SharedRealmMissions and must change with their size.
  if (index < 0 || index > 2) throw std::out_of_range("mission type out of range");
  return static_cast<size_t>(index);
}

}  // namespace

// ---- masters ----

AssignableMasterDetails::AssignableMasterDetails(TextReader& reader)
    : MasterType(StreamWords::ReadValue<::MasterType>(reader, 0, kLastMaster, "assignable master")) {
  // Read in the body because members initialise in declaration order: EventTimer is declared
  // before MasterType, so in the initialiser list it would take its words from the stream ahead of
  // the master's.
  EventTimer = EventTimer::Initialise(&reader);
}

AssignableMasterDetails::AssignableMasterDetails(::MasterType masterType,
                                                 std::optional<VorudizovEdade::EventTimer> eventTimer)
    : EventTimer(eventTimer), MasterType(masterType) {}

void AssignableMasterDetails::SetOnCooldown(bool onCooldown) {
  if (!onCooldown) EventTimer.reset();
}

std::string AssignableMasterDetails::Serialize(bool serverSave) {
  std::string text(engine::EnumNames<::MasterType>::name(MasterType));
  text += ' ';
  text += EventTimer::Serialize(EventTimer ? &*EventTimer : nullptr, serverSave);
  return text;
}

AssignedMasterDetails::AssignedMasterDetails(TextReader& reader)
    : MasterType(StreamWords::ReadValue<::MasterType>(reader, 0, kLastMaster, "assigned master")) {
  // The coordinates are also declared before MasterType, so they too are read here to come after
  // the master's word, x first.
  CellX = ParsingHelpers::ReadInt(reader);
  CellY = ParsingHelpers::ReadInt(reader);
}

// Copies the cell's position and keeps no reference, so the record does not depend on the cell's
// lifetime.
AssignedMasterDetails::AssignedMasterDetails(const GridCell& gridCell, ::MasterType masterType)
    : CellX(gridCell.X), CellY(gridCell.Y), MasterType(masterType) {}

// Removeable is not part of the text, so a record read back starts with it false.
std::string AssignedMasterDetails::Serialize() const {
  std::string text(engine::EnumNames<::MasterType>::name(MasterType));
  text += ' ';
  ParsingHelpers::WriteInt(text, CellX);
  ParsingHelpers::WriteInt(text, CellY);
  return text;
}

// ---- missions ----

void SharedRealmMissions::Initialise(TextReader* reader) {
  if (!reader) return;
  // Everything is read into locals and copied to the members at the end, so a read that throws
  // halfway leaves the previous missions, timers and active type untouched.
  std::array<int32_t, 3> indices{};
  std::array<std::optional<EventTimer>, 3> timers;
  for (int32_t& index : indices) index = ParsingHelpers::ReadInt(*reader);
  // The text is grouped by kind, not by mission: all three indices come first, then all three
  // timers.
  for (auto& timer : timers) timer = EventTimer::Initialise(reader);
  int32_t active = ParsingHelpers::ReadInt(*reader);
  m_missionIndices = indices;
  m_timers = timers;
  ActiveMissionType = active;
}

std::string SharedRealmMissions::Serialize(bool serverSave) {
  std::string text;
  for (int32_t index : m_missionIndices) {
    ParsingHelpers::WriteInt(text, index);
  }
  for (auto& timer : m_timers) {
    // An empty slot is passed as null instead of being skipped, so the timers are handed over in
    // slot order.
    text += EventTimer::Serialize(timer ? &*timer : nullptr, serverSave);
    text += ' ';
  }
  ParsingHelpers::WriteInt(text, ActiveMissionType);
  return text;
}

const std::optional<EventTimer>& SharedRealmMissions::GetTimer(::MissionType missionType) const {
  return m_timers[MissionSlot(missionType)];
}

void SharedRealmMissions::SetTimer(::MissionType missionType, std::optional<EventTimer> timer) {
  m_timers[MissionSlot(missionType)] = timer;
}

int32_t SharedRealmMissions::GetMissionIndex(::MissionType missionType) const {
  return m_missionIndices[MissionSlot(missionType)];
}

void SharedRealmMissions::SetMissionIndex(::MissionType missionType, int32_t index) {
  m_missionIndices[MissionSlot(missionType)] = index;
}

// 0 covers both a mission without a timer and one whose timer stands at zero.
float SharedRealmMissions::GetMissionTimeLeftSeconds(::MissionType missionType) const {
  const auto& timer = GetTimer(missionType);
  return timer ? timer->Seconds : 0.0f;
}

bool SharedRealmMissions::CanChangeMission(::MissionType missionType) const {
  const auto& timer = GetTimer(missionType);
  // A missing timer does not block a change, nor does one at or below zero; with 12.5 seconds left
  // the answer is false.
  return !timer || timer->Seconds <= 0.0f;
}

// ---- daily rewards ----

std::string DailyReward::Serialize() const {
  std::string text(engine::EnumNames<ResourceType>::name(Resource));
  text += ' ';
  ParsingHelpers::WriteInt(text, Amount);
  return text;
}

// Day is not written: the reader takes it from the record's position, so the order of the days in
// the section carries meaning.
std::string DailyRewards::Serialize() const {
  std::string text;
  ParsingHelpers::WriteBool(text, Awarded);
  ParsingHelpers::WriteInt(text, static_cast<int64_t>(m_items.size()));
  for (const DailyReward& item : m_items) text += item.Serialize();
  return text;
}

DailyRewardsSection DailyRewardsSection::Deserialize(TextReader& reader) {
  DailyRewardsSection section;
  section.CurrentLoginDay = ParsingHelpers::ReadInt(reader);
  section.HighestLoginDay = ParsingHelpers::ReadInt(reader);
  int32_t days = StreamWords::ReadCount(reader, "daily rewards");
  for (int32_t day = 0; day < days; ++day) {
    bool awarded = ParsingHelpers::ReadBool(reader);
    int32_t count = StreamWords::ReadCount(reader, "daily reward items");
    std::vector<DailyReward> items;
    for (int32_t i = 0; i < count; ++i) {
      auto resource = StreamWords::ReadValue<ResourceType>(reader, 0, static_cast<int32_t>(ResourceType::Count),
                                                           "daily reward");
      // The resource is read in its own statement above because the order in which call arguments
      // are evaluated is unspecified; with both reads inside this call, the amount could be taken
      // first.
      items.emplace_back(resource, ParsingHelpers::ReadInt(reader));
    }
    section.Days.emplace_back(day, std::move(items), awarded);
  }
  return section;
}

std::string DailyRewardsSection::Serialize() const {
  std::string text;
  ParsingHelpers::WriteInt(text, CurrentLoginDay);
  ParsingHelpers::WriteInt(text, HighestLoginDay);
  ParsingHelpers::WriteInt(text, static_cast<int64_t>(Days.size()));
  for (const DailyRewards& day : Days) text += day.Serialize();
  return text;
}

// ---- rewards ----

int32_t ResourcePackage::UnitScale() const {
  // A resource type added later gets a scale of 1 unless it is listed here.
  switch (Type) {
    case ResourceType::Silver:
    case ResourceType::Food:
    case ResourceType::Stone:
    case ResourceType::Wood:
    case ResourceType::Honour:
      return 10;
    default:
      return 1;
  }
}

bool ResourcePackage::Visible() const {
  // A soldier or church package follows the town connection of its associated cell, asked afresh
  // on each call. Without an associated cell it is visible, like the other types.
  if ((Type == ResourceType::Soldier || Type == ResourceType::Church) && AssociatedCell)
    return AssociatedCell->IsConnectedTown();
  return true;
}

// ---- decade prizes ----

GatedContentType HeroesOfTheDecade::GetPledgeGatedContentPrize(int32_t rankIndex) {
  // Index 4, fifth place, is the last to win; index 5 gets None. The duel prize below has the same
  // cut-off, written the other way round.
  return rankIndex < 5 ? GatedContentType::Cathedral : GatedContentType::None;
}

GatedContentType HeroesOfTheDecade::GetDuelGatedContentPrize(GenderType avatarGender, int32_t rankIndex) {
  if (rankIndex > 4) return GatedContentType::None;
  // Every gender value other than Female gets the helmet portrait.
  return avatarGender == GenderType::Female ? GatedContentType::PortraitHatFemale07
                                            : GatedContentType::PortraitHelmetMale05;
}

// Missing settings, a missing table and a rank outside the table all mean no gold. With three
// rewards, index 2 gets the third and index 3 gets 0. The pledge and duel gold prizes both come
// from here, so they pay the same.
int32_t HeroesOfTheDecade::GetGoldPrize(const BattleSystemSetup* battleSystemSettings, int32_t rankIndex) {
  if (!battleSystemSettings || !battleSystemSettings->ZEVAGoldRewards || rankIndex < 0) return 0;
  const auto& rewards = *battleSystemSettings->ZEVAGoldRewards;
  return static_cast<size_t>(rankIndex) < rewards.size() ? rewards[static_cast<size_t>(rankIndex)] : 0;
}

}  // namespace VorudizovEdade
