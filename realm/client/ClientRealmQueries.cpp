// The small questions the interface asks of the client realm state: unit
// texts, tree and grass timers, collection ranges, masters, missions, season
// and advisor progress, pending rewards, the heroes of the decade.
#include <cmath>

#include "quests/client/ClientRealmQuests.h"
#include "quests/shared/HeroesCategoriesDetails.h"
#include "quests/shared/PVPRank.h"
#include "realm/client/ClientRealmState.h"
#include "realm/model/GatedContent.h"
#include "realm/model/GridCell.h"
#include "realm/model/HexGrid.h"
#include "realm/rules/SharedStructure.h"
#include "tuning/UnitTypeInfo.h"
#include "realm/client/IRealmDisplays.h"
#include "realm/client/IRealmTutorialRunner.h"
#include "tutorial/client/ClientRealmTutorial.h"

namespace ZarizadirEzoder {

namespace {

struct UnitStats {
  int32_t Attack = 0, Defence = 0, Charge = 0, RangeAttack = 0;
};

// Sums wrap like 32-bit integers.
int32_t Add(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }

}  // namespace

// Goes in two steps, from the type to a string ID and from there to the text, so the wording
// itself isn't held here.
std::string ClientRealmState::GetUnitNameString(UnitType type) const {
  return Text(UnitTypeInfo::GetNameLocalizedStringID(type));
}

std::string ClientRealmState::GetUnitDescriptionString(UnitType type) const {
  return Text(UnitTypeInfo::GetDescriptionLocalizedStringID(type));
}

// Without an interface manager the answer is false, which callers can't tell from an icon that
// isn't shown.
bool ClientRealmState::CellHasActionIcon(const GridCell& cell, std::string_view iconName) const {
  const IRealmInterfaceManager* ui = InterfaceManager();
  return ui && ui->CellHasActionIcon(cell, iconName);
}

bool ClientRealmState::CellHasImportantIcon(const GridCell& cell) const {
  // The icons are asked for by name and the search stops at the first one present. An icon name
  // missing from this list doesn't count as important.
  for (std::string_view icon : {"DisabledWarning", "WorkerWarning", "QuarryFullWarning"})
    if (CellHasActionIcon(cell, icon)) return true;
  return false;
}

// Adds base value and buffs for attack, defence and charge, and for range attack only if the type
// is ranged. Attack 10+2, defence 5+0 and charge 3+1 make 21; a ranged unit with 6+1 more has 28.
// Without settings or a setup for the type the value is 0.
int32_t ClientRealmState::GetUnitStatsValue(const ::MilitaryConfig::Unit& unit) const {
  const BattleSystemSetup* settings = BattleSystemSettings();
  const auto* setup = settings ? settings->GetUnitSetup(unit.Type(), 0) : nullptr;
  if (!setup) return 0;
  int32_t value = Add(Add(Add(setup->Attack, unit.AttackBuffTotal()), Add(setup->Defence, unit.DefenceBuffTotal())),
                      Add(setup->Charge, unit.ChargeBuffTotal()));
  if (UnitTypeInfo::IsRangedUnit(unit.Type())) value = Add(value, Add(setup->RangeAttack, unit.RangeAttackBuffTotal()));
  return value;
}

// Describes the type alone, so the numbers are base values without buffs. Each number is followed
// by two spaces, the last one included. The text is empty when no setup is found.
std::string ClientRealmState::GetUnitStatsString(UnitType type) const {
  const BattleSystemSetup* settings = BattleSystemSettings();
  const auto* setup = settings ? settings->GetUnitSetup(type, 0) : nullptr;
  if (!setup) return {};
  std::string text = "<Attack>" + std::to_string(setup->Attack) + "  <Defence>" + std::to_string(setup->Defence) +
                     "  <Charge>" + std::to_string(setup->Charge) + "  ";
  if (UnitTypeInfo::IsRangedUnit(type)) text += "<Ranged>" + std::to_string(setup->RangeAttack) + "  ";
  return text;
}

// Describes one particular unit: the same marks in the same order, but with buffs added and no
// spaces between the parts.
std::string ClientRealmState::GetUnitStatsString(const ::MilitaryConfig::Unit& unit) const {
  const BattleSystemSetup* settings = BattleSystemSettings();
  const auto* setup = settings ? settings->GetUnitSetup(unit.Type(), 0) : nullptr;
  if (!setup) return {};
  std::string text = "<Attack>" + std::to_string(Add(setup->Attack, unit.AttackBuffTotal())) + "<Defence>" +
                     std::to_string(Add(setup->Defence, unit.DefenceBuffTotal())) + "<Charge>" +
                     std::to_string(Add(setup->Charge, unit.ChargeBuffTotal()));
  if (UnitTypeInfo::IsRangedUnit(unit.Type()))
    text += "<Ranged>" + std::to_string(Add(setup->RangeAttack, unit.RangeAttackBuffTotal()));
  return text;
}

// Draws a row of stars, lit up to the unit's rank and dimmed up to the rank its building allows.
// Rank index 1 in a building of tier 2 gives a reachable 3 and so two lit stars and one dimmed.
std::string ClientRealmState::GetUnitRankString(const ::MilitaryConfig::Unit& unit) const {
  int64_t reachable = 0;
  // Militia are measured by the highest tier among the constructed castles, not by a building of
  // their own. With no castle the highest stays 0 and one star is reachable. A disconnected unit
  // that isn't militia keeps 0, so only its earned rank shows.
  if (unit.IsMilitia()) {
    int32_t highest = 0;
    for (const GridCell* castle : m_constructedCastles)
      if (castle) highest = std::max(highest, castle->Tier());
    reachable = int64_t{1} + highest;
  } else if (!unit.IsDisconnected()) {
    if (const GridCell* building = m_hexGrid->GetCell(unit.GridCellX(), unit.GridCellY()))
      reachable = int64_t{1} + building->Tier();
  }
  // The unit's own rank can exceed what the building allows; the larger number wins, so no earned
  // star is cut off. Rank index 2 with tier 0 gives max(1, 3), three lit stars. The 64-bit sums
  // keep the added 1 from overflowing.
  const int64_t count = std::max(reachable, int64_t{unit.RankIndex()} + 1);
  std::string text;
  // A negative rank index gives no stars here; the army layout writes its own
  // rank text for it.
  for (int64_t i = 0; i < count; ++i) text += i > unit.RankIndex() ? "<StarDisabled>" : "<Star>";
  return text;
}

// The order of the tests sets the priority: a wounded unit reads as depleted even if it is also
// detached, and support is asked about only when neither applies. With showReady false a supported
// unit gets None.
LocalizedStringID ClientRealmState::GetUnitStatusStringID(const ::MilitaryConfig::Unit& unit, bool showReady) const {
  if (IsUnitWounded(unit.ID())) return LocalizedStringID::ArmySetup_Status_Depleted;
  if (unit.IsDisconnected()) return LocalizedStringID::ArmySetup_Status_Detached;
  if (IsUnitSupported(unit)) return showReady ? LocalizedStringID::ArmySetup_Status_Ready : LocalizedStringID::None;
  return LocalizedStringID::ArmySetup_Status_Unsupported;
}

const VorudizovEdade::EventTimer* ClientRealmState::GetTreeTimer(const GridCell* cell) const {
  if (!cell) return nullptr;
  auto it = m_treeTimers.find(cell->Key());
  // An entry that exists but holds no timer counts the same as no entry. The pointer leads into
  // the state's own data, so it shouldn't be kept past a change to the timers.
  return it == m_treeTimers.end() || !it->second ? nullptr : &*it->second;
}

const VorudizovEdade::EventTimer* ClientRealmState::GrassRankRegrowthTimer(const GridCell* cell) const {
  if (!cell) return nullptr;
  // This map is keyed by the cell's pointer, whereas the tree timers use Key(). The cast only fits
  // the map's non-const key type; the cell isn't changed.
  auto it = m_regrowGrassTimers.find(const_cast<GridCell*>(cell));
  return it == m_regrowGrassTimers.end() || !it->second ? nullptr : &*it->second;
}

// Tiers beyond the list use its last range. With ranges 2, 3 and 5, tier 1 gives 3 and tier 7
// gives 5. An unknown type, an empty list or a negative tier gives 0.
int32_t ClientRealmState::StructureCollectionRange(::GridCellType type, int32_t tier) const {
  auto it = m_structureCollectionRanges.find(type);
  // The empty test protects the subtraction below, where size() - 1 on an empty list would wrap to
  // a huge index. The negative test does the same for the cast to size_t.
  if (it == m_structureCollectionRanges.end() || it->second.empty() || tier < 0) return 0;
  return it->second[std::min(static_cast<size_t>(tier), it->second.size() - 1)];
}

GridCell* ClientRealmState::FindTier3Church() const {
  for (int32_t x = 0; x < m_hexGrid->CellCountX; ++x)
    for (int32_t y = 0; y < m_hexGrid->CellCountY; ++y) {
      GridCell* cell = m_hexGrid->GetCell(x, y);
      // Tiers count from 0, so the third tier is 2. The scan goes column by column, and of several
      // matches the one with the lowest x, then the lowest y, is returned.
      if (cell && cell->IsUnlocked() && cell->IsChurch() && cell->Tier() == 2) return cell;
    }
  return nullptr;
}

// Collects pointers to structures the state already has, so the list is only a snapshot: whether
// each can burn was asked at the time of the call.
std::vector<VorudizovEdade::SharedStructure*> ClientRealmState::BurnableStructures() const {
  std::vector<VorudizovEdade::SharedStructure*> burnable;
  for (VorudizovEdade::SharedStructure* structure : Structures())
    if (structure && structure->GridCell && structure->GridCell->CanBeginBurning()) burnable.push_back(structure);
  return burnable;
}

bool ClientRealmState::IsSeaCell(const GridCell& cell) const {
  const IRealmDisplays* displays = Displays();
  return displays && displays->IsSeaCell(cell);
}

// Answers a factor to multiply by, so 1 means ordinary experience when the bonus doesn't apply.
int32_t ClientRealmState::GetBattleXPMultiplier(BattleType type, int32_t difficulty, bool friendly) const {
  return BattleSystemSetup::CanApplyFirstBloodToBattle(type, difficulty, friendly) ? BattleXPMultiplier : 1;
}

std::vector<::MasterType> ClientRealmState::UnlockedMasters() const {
  std::vector<::MasterType> masters;
  const auto* content = GatedContent();
  if (!content) return masters;
  // Uses None as the upper bound, so the real masters must stay numbered from 0 up to just before
  // it. One added after None would never be listed. The result follows enum order.
  for (int32_t i = 0; i < static_cast<int32_t>(::MasterType::None); ++i)
    if (content->IsUnlocked(static_cast<::MasterType>(i))) masters.push_back(static_cast<::MasterType>(i));
  return masters;
}

// Only assignable masters can pass. With includeCooldown true one that is still cooling down
// counts too; otherwise it must be ready now.
bool ClientRealmState::IsMasterAvailable(::MasterType master, bool includeCooldown) const {
  if (!AssignableMasters.count(master)) return false;
  return includeCooldown || !IsMasterOnCooldown(master);
}

bool ClientRealmState::IsMasterAvailableForBuilding(::GridCellType type) const {
  const BattleSystemSetup* settings = BattleSystemSettings();
  if (!settings) return false;
  // One master that is off cooldown and fits the building type is enough, so the search stops at
  // the first.
  for (const auto& [master, details] : AssignableMasters)
    if (!IsMasterOnCooldown(master) && settings->GetMasterDetailsByType(master).CanOccupyBuilding(type)) return true;
  return false;
}

// Gives whole seconds, cut towards zero: 12.9 becomes 12. A master who is unknown, has no details
// or isn't cooling down gives 0, and the timer is read only after those tests.
int32_t ClientRealmState::MasterCooldownSeconds(::MasterType master) const {
  auto it = AssignableMasters.find(master);
  if (it == AssignableMasters.end() || !it->second || !it->second->OnCooldown()) return 0;
  const float seconds = it->second->EventTimer->Seconds;
  // Clamping doesn't help with NaN, and converting NaN to an integer is undefined, so values that
  // aren't finite end here as 0.
  if (!std::isfinite(seconds)) return 0;
  // The upper bound is the largest float below 2^31. The integer maximum 2147483647 would round up
  // to 2147483648 as a float and no longer fit the result.
  return static_cast<int32_t>(std::clamp(seconds, -2147483648.0f, 2147483520.0f));
}

std::optional<std::string> ClientRealmState::GetMissionIDFromName(std::string_view name) const {
  const BattleSystemSetup* settings = BattleSystemSettings();
  if (!settings) return std::nullopt;
  // The ordinary missions are searched before the special ones, so a name found in both resolves
  // to the ordinary mission. A missing list is passed over, as are missions without a name.
  for (const auto* list : {&settings->Missions, &settings->SpecialMissions}) {
    if (!*list) continue;
    for (const auto& mission : **list)
      if (mission && mission->Name && *mission->Name == name) return mission->NameStringID;
  }
  return std::nullopt;
}

// The fraction of the season that has passed, worked out from the time left: 25 seconds of an
// initial 100 give 0.75. No timer or an initial length of zero gives 0, which also avoids dividing
// by zero.
float ClientRealmState::SeasonProgress() const {
  if (!m_seasonTimer || m_seasonTimer->InitialSeconds == 0.0f) return 0.0f;
  return 1.0f - m_seasonTimer->Seconds / m_seasonTimer->InitialSeconds;
}

float ClientRealmState::SeasonDuration() const { return m_seasonTimer ? m_seasonTimer->InitialSeconds : 0.0f; }

float ClientRealmState::AdvisorTimeRemaining() const { return m_advisorTimer ? m_advisorTimer->Seconds : 0.0f; }

bool ClientRealmState::HasPendingUnlockedContent() const {
  const auto* content = GatedContent();
  return content && !content->LastUnlocked().empty();
}

// The active battle quest is looked at first, then the active realm quests. Either kind must be
// both complete and still have its rewards pending; one condition alone isn't enough.
bool ClientRealmState::HasPendingQuestRewards() const {
  if (m_battleQuestsSystem && m_battleQuestsSystem->ActiveBattleQuest &&
      m_battleQuestsSystem->ActiveBattleQuest->Complete() && m_battleQuestsSystem->ActiveBattleQuest->RewardsPending())
    return true;
  if (m_realmQuestsSystem)
    for (const auto& quest : m_realmQuestsSystem->ActiveQuests())
      if (quest && quest->Complete() && quest->RewardsPending()) return true;
  return false;
}

bool ClientRealmState::TutorialActive() const { return m_tutorial && m_tutorial->Enabled(); }

GridCell* ClientRealmState::TutorialFocusCell() const {
  // The runner is fetched only while the tutorial is active, so a runner that still exists after
  // the tutorial is switched off has no say.
  const IRealmTutorialRunner* runner = TutorialActive() ? TutorialRunner() : nullptr;
  return runner ? runner->FocusCell() : nullptr;
}

bool ClientRealmState::TutorialWaitsForWorldSelection() const {
  const IRealmTutorialRunner* runner = TutorialActive() ? TutorialRunner() : nullptr;
  return runner && runner->IsWaitingForWorldSelection();
}

// Without a rank record the answer is 0, so a caller can't tell a missing record from a rank of 0.
int32_t ClientRealmState::PlayerDuelRank() const { return m_pvpRank ? m_pvpRank->Rank() : 0; }

const ::HeroCategoryDetails* ClientRealmState::GetHeroCategoryDetails(::HeroType heroType) const {
  return m_heroesDetails ? m_heroesDetails->GetHeroCategoryDetails(heroType) : nullptr;
}

// Only lowers the flag; the rest of the heroes' details stays as it is, and without details there
// is nothing to do.
void ClientRealmState::ClearDecadeEnded() {
  if (m_heroesDetails) m_heroesDetails->SetDecadeEnded(false);
}

int32_t ClientRealmState::GetRemainingHoursInDecade() const {
  return m_heroesDetails ? m_heroesDetails->RemainingHoursInDecade() : 0;
}

}  // namespace ZarizadirEzoder
