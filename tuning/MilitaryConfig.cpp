/*
 * Keeps a player's army setup: the owned units, which of them stand in which formation slot, the
 * unlocked and the assigned powers, and the masteries. Assignments hold just a unit's ID, so
 * army-wide questions first look the unit up in the available list and skip IDs that no longer
 * resolve. Upgrade limits, skill tables and equipment buffs come from a BattleSystemSetup passed
 * in by the caller. Changes raise a dirty flag on the unit or on the configuration, and the
 * configuration reports both as one until the flag is cleared.
 */
#include "tuning/MilitaryConfig.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tuning/BattleSystemSetup.h"
#include "tuning/UnitTypeInfo.h"

namespace {

// Adds in unsigned arithmetic because overflow of signed integers is undefined in C++. The sum
// wraps instead: 2147483647 + 1 gives -2147483648.
int32_t AddWrap(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }

// Bounds-checked access shared by the skill, medal and equipment arrays. An array that is absent
// counts as having no valid index, so it throws std::out_of_range just as a negative or too large
// index does; the text in what names the array in the message.
template <class T>
T& Slot(CommaArray<T>& a, int32_t i, const char* what) {
  if (!a || i < 0 || static_cast<std::size_t>(i) >= a->size())
    throw std::out_of_range(std::string(what) + " index out of range");
  return (*a)[static_cast<std::size_t>(i)];
}

// The cast only lets both overloads share one check; nothing is written, and the element goes back
// as a const reference.
template <class T>
const T& Slot(const CommaArray<T>& a, int32_t i, const char* what) {
  return Slot(const_cast<CommaArray<T>&>(a), i, what);
}

}  // namespace

// ---- MilitaryConfigUnit ----

int32_t MilitaryConfigUnit::AttackBuffTotal() const {
  return AddWrap(AddWrap(m_attackBuffUpgrade, m_attackBuffItem), m_attackBuffTown);
}
int32_t MilitaryConfigUnit::DefenceBuffTotal() const { return AddWrap(m_defenceBuffUpgrade, m_defenceBuffItem); }
// The town's attack buff counts for ranged attacks as well as for melee ones, so a change to
// m_attackBuffTown moves both totals. Defence and charge have no town part.
int32_t MilitaryConfigUnit::RangeAttackBuffTotal() const {
  return AddWrap(AddWrap(m_rangeAttackBuffUpgrade, m_rangeAttackBuffItem), m_attackBuffTown);
}
int32_t MilitaryConfigUnit::ChargeBuffTotal() const { return AddWrap(m_chargeBuffUpgrade, m_chargeBuffItem); }
bool MilitaryConfigUnit::IsMilitia() const { return UnitTypeInfo::IsMilitia(m_type); }
bool MilitaryConfigUnit::IsArtillery() const { return UnitTypeInfo::IsArtillery(m_type); }

// Maps the unit's upgrade buffs to a strength on a scale whose top is 4. The three upgrade limits
// of the unit's type and tier split the scale into bands, and the position inside a band is
// interpolated linearly. With limits 10, 20 and 30, an upgrade sum of 0 gives 1.0, 10 gives 2.0,
// 15 gives (15 - 10) / 10 + 2 = 2.5, and anything above 30 gives 4.0.
float MilitaryConfigUnit::GetStrength(const BattleSystemSetup& settings) const {
  // Artillery has a fixed strength, whatever its buffs are.
  if (IsArtillery()) return 1.0f;
  // Only upgrade buffs count; item and town buffs don't raise the strength. The first operand is
  // widened to 64 bits so that the whole sum is computed without overflow.
  int64_t u = static_cast<int64_t>(m_attackBuffUpgrade) + m_defenceBuffUpgrade + m_rangeAttackBuffUpgrade +
              m_chargeBuffUpgrade;
  int64_t previous = 0;
  for (int32_t r = 0; r < 3; ++r) {
    int64_t limit = settings.GetUpgradeLimit(m_type, m_tierIndex, r);
    if (u <= limit) {
      float s = static_cast<float>(u - previous) / static_cast<float>(limit - previous) + static_cast<float>(r + 1);
      // A band of width 0 gives no finite fraction; such a unit sits at the band's top.
      if (std::isnan(s)) s = static_cast<float>(r + 1);
      return std::min(4.0f, s);
    }
    // The next band starts where this one ended, so the fraction is measured from the limit just
    // passed.
    previous = limit;
  }
  return 4.0f;
}

// Finds the one skill that counts for the unit. Skill types are tried in enum order and the first
// with a positive rank wins, so reordering SkillType changes which skill is active when several
// have ranks. The rank is the sum of what the settings give this type and tier and what the unit
// has in its own slot. Without any such skill the outputs are None and 0, so both are written on
// every normal return.
void MilitaryConfigUnit::GetActiveSkill(const BattleSystemSetup& settings, SkillType& skillType,
                                        int32_t& skillRank) const {
  for (int32_t t = 0; t <= static_cast<int32_t>(SkillType::Saviors); ++t) {
    auto type = static_cast<SkillType>(t);
    int32_t i = settings.GetSkillIndex(m_type, m_tierIndex, type);
    // A negative index is passed on as it is; the unit's own GetSkillRank turns it into 0, so only
    // the settings' share remains.
    int32_t rank = AddWrap(settings.GetSkillRank(m_type, m_tierIndex, i), GetSkillRank(i));
    if (rank > 0) {
      skillType = type;
      skillRank = rank;
      return;
    }
  }
  skillType = SkillType::None;
  skillRank = 0;
}

SkillType MilitaryConfigUnit::GetActiveSkillType(const BattleSystemSetup& settings) const {
  SkillType t;
  int32_t r;
  GetActiveSkill(settings, t, r);
  return t;
}

int32_t MilitaryConfigUnit::GetActiveSkillRank(const BattleSystemSetup& settings) const {
  SkillType t;
  int32_t r;
  GetActiveSkill(settings, t, r);
  return r;
}

// Looks up the value for the combined rank, not for the unit's own slot alone. A unit without an
// active skill asks the settings for None at rank 0.
int32_t MilitaryConfigUnit::GetActiveSkillValue(const BattleSystemSetup& settings) const {
  SkillType t;
  int32_t r;
  GetActiveSkill(settings, t, r);
  return settings.GetSkillValue(t, r);
}

// A negative index means that the skill has no slot and reads as rank 0. An index past the end
// still throws, and SetSkillRank throws for negative ones too.
int32_t MilitaryConfigUnit::GetSkillRank(int32_t skillIndex) const {
  if (skillIndex < 0) return 0;
  return Slot(m_skillRanks, skillIndex, "skill slot");
}

void MilitaryConfigUnit::SetSkillRank(int32_t skillIndex, int32_t value) {
  int32_t& r = Slot(m_skillRanks, skillIndex, "skill slot");
  if (r != value) {
    r = value;
    m_dirty = true;
  }
}

// Replaces the array with three zero ranks, which also creates it if it was absent. The unit
// becomes dirty even if the ranks were already zero.
void MilitaryConfigUnit::ResetSkills() {
  m_skillRanks = std::vector<int32_t>(3);
  m_dirty = true;
}

bool MilitaryConfigUnit::IsMedalEquipped(int32_t medalIndex) const {
  return Slot(m_medalIDs, medalIndex, "medal") > 0;
}

// Stores 1 or 0, while IsMedalEquipped accepts any positive value. Equipping a medal stored as 5
// therefore rewrites it to 1 and marks the unit dirty.
void MilitaryConfigUnit::SetMedalEquippedState(int32_t medalIndex, bool isEquipped) {
  int32_t& m = Slot(m_medalIDs, medalIndex, "medal");
  int32_t v = isEquipped ? 1 : 0;
  if (m != v) {
    m = v;
    m_dirty = true;
  }
}

EquipmentItemType MilitaryConfigUnit::GetEquipmentItemTypeForSlot(int32_t tabIndex) const {
  return Slot(m_equipments, tabIndex, "equipment tab");
}

// Swaps the item alone and leaves the item buff totals as they are. AssignEquipmentTypeToTab is
// the variant that keeps the totals in step.
void MilitaryConfigUnit::EquipItemInSlot(int32_t tabIndex, EquipmentItemType itemType) {
  EquipmentItemType& e = Slot(m_equipments, tabIndex, "equipment tab");
  if (e != itemType) {
    e = itemType;
    m_dirty = true;
  }
}

// An absent equipment array simply holds no item here, whereas the access by tab throws for it.
bool MilitaryConfigUnit::HasEquipmentItem(EquipmentItemType itemType) const {
  return m_equipments && std::find(m_equipments->begin(), m_equipments->end(), itemType) != m_equipments->end();
}

// Puts an item into a tab and moves the matching item buff by the difference it makes. The
// equipment type of the new item picks both the buff field and the settings function that computes
// it from the unit's equipment; armour and shield share the defence buff. For items of any other
// type the method returns before the tab is touched.
void MilitaryConfigUnit::AssignEquipmentTypeToTab(int32_t tabIndex, EquipmentItemType item,
                                                  const BattleSystemSetup& settings) {
  EquipmentType e = BattleSystemSetup::GetEquipmentTypeFromItem(item);
  int32_t* buff = nullptr;
  int32_t (BattleSystemSetup::*read)(const MilitaryConfigUnit&) const = nullptr;
  switch (e) {
    case EquipmentType::Weapon:
      buff = &m_attackBuffItem;
      read = &BattleSystemSetup::GetEquipmentAttackBuff;
      break;
    case EquipmentType::RangeWeapon:
      buff = &m_rangeAttackBuffItem;
      read = &BattleSystemSetup::GetEquipmentRangeAttackBuff;
      break;
    case EquipmentType::Armour:
    case EquipmentType::Shield:
      buff = &m_defenceBuffItem;
      read = &BattleSystemSetup::GetEquipmentDefenceBuff;
      break;
    default:
      return;
  }
  // The buff must be read once before and once after the slot is written, since the settings read
  // the unit itself. Only the difference is applied, so whatever else the field contains survives:
  // a buff of 12 with readings 5 and 9 becomes 16. A bad tab index throws at the slot access,
  // before the buff changes.
  int32_t before = (settings.*read)(*this);
  Slot(m_equipments, tabIndex, "equipment tab") = item;
  int32_t after = (settings.*read)(*this);
  int32_t updated = static_cast<int32_t>(static_cast<uint32_t>(*buff) + static_cast<uint32_t>(after) -
                                         static_cast<uint32_t>(before));
  if (updated != *buff) {
    *buff = updated;
    m_dirty = true;
  }
}

// ---- MilitaryConfig ----

const IntVector2 MilitaryConfig::ms_lockableSlotPositions[4] = {{1, 1}, {2, 2}, {2, 1}, {2, 0}};
// Runs parallel to ms_lockableSlotPositions: entry i unlocks position i. For example, position {2,
// 1} at index 2 belongs to ArmySlot8. Both tables must keep the same order and length.
const GatedContentType MilitaryConfig::ms_lockableSlotGatedContentTypes[4] = {
    GatedContentType::ArmySlot6, GatedContentType::ArmySlot7, GatedContentType::ArmySlot8,
    GatedContentType::ArmySlot9};

// Replaces units, assignments and both power lists with the starting army, and leaves masteries,
// cooldown reduction and AI tier alone. The IDs 1 to 4 tie the two unit lists together. The Levies
// take X = 0 at Y = 0 and 2, with the Hunters behind them at X = 1, which meets the support rule
// of IsValidArmyConfig.
void MilitaryConfig::CreateDefaultSetup() {
  UnitList units;
  for (auto [id, type] : {std::pair{1, UnitType::Levies}, std::pair{2, UnitType::Levies},
                          std::pair{3, UnitType::Hunters}, std::pair{4, UnitType::Hunters}}) {
    auto u = std::make_unique<Unit>();
    u->ID(id);
    u->Type(type);
    u->GridCellX(-1);
    u->GridCellY(-1);
    u->TierIndex(0);
    u->RankIndex(0);
    units.push_back(std::move(u));
  }
  m_availableUnits = std::move(units);
  AssignmentList assigned;
  for (auto [id, x, y] : {std::tuple{1, 0, 0}, std::tuple{2, 0, 2}, std::tuple{3, 1, 0}, std::tuple{4, 1, 2}})
    assigned.push_back(std::make_unique<ArmyUnitConfig>(id, x, y));
  m_assignedUnits = std::move(assigned);
  PowerList assignedPowers;
  // The first assigned entry is a None placeholder with rank 0, so SlayThemAll sits at index 1.
  // GetArmyRank doesn't count the placeholder.
  assignedPowers.push_back(std::make_unique<PowerConfig>(PowerType::None, 0));
  assignedPowers.push_back(std::make_unique<PowerConfig>(PowerType::SlayThemAll, 1));
  m_assignedPowers = std::move(assignedPowers);
  PowerList availablePowers;
  availablePowers.push_back(std::make_unique<PowerConfig>(PowerType::SlayThemAll, 1));
  m_availablePowers = std::move(availablePowers);
  m_dirty = true;
}

// Combines the configuration's own flag with those of the available units, so a change made
// through a pointer from GetUnit is noticed as well.
bool MilitaryConfig::Dirty() const {
  if (m_dirty) return true;
  for (const auto& u : *m_availableUnits)
    if (u && u->Dirty()) return true;
  return false;
}

// Not symmetric: setting marks only the configuration, while clearing also resets every available
// unit. Otherwise a single dirty unit would keep the whole configuration dirty.
void MilitaryConfig::Dirty(bool value) {
  m_dirty = value;
  if (!value)
    for (auto& u : *m_availableUnits)
      if (u) u->Dirty(false);
}

void MilitaryConfig::PowerCooldownReductionPercent(int32_t v) {
  if (v != m_powerCooldownReductionPercent) {
    m_powerCooldownReductionPercent = v;
    m_dirty = true;
  }
}

void MilitaryConfig::AITier(int32_t v) {
  if (v != m_aiTier) {
    m_aiTier = v;
    m_dirty = true;
  }
}

// Linear search that returns null for an unknown ID and the first match if an ID occurs twice. The
// configuration keeps ownership, so the pointer ends with the unit's removal or the replacement of
// the list.
MilitaryConfig::Unit* MilitaryConfig::GetUnit(int32_t id) const {
  for (const auto& u : *m_availableUnits)
    if (u && u->ID() == id) return u.get();
  return nullptr;
}

bool MilitaryConfig::HasUnit(UnitType unitType) const {
  for (const auto& u : *m_availableUnits)
    if (u && u->Type() == unitType) return true;
  return false;
}

void MilitaryConfig::AddUnitToAvailableUnits(std::unique_ptr<Unit> unit) {
  m_availableUnits->push_back(std::move(unit));
  m_dirty = true;
}

void MilitaryConfig::AddUnitToAssignedUnits(std::unique_ptr<ArmyUnitConfig> unit) {
  m_assignedUnits->push_back(std::move(unit));
  m_dirty = true;
}

void MilitaryConfig::SetAssignedUnits(AssignmentList assignedUnits) {
  m_assignedUnits = std::move(assignedUnits);
  m_dirty = true;
}

// Returns how many units were removed. Null entries are kept and never reach the predicate.
// Assignments of the removed units stay in the assigned list; the queries skip them until
// RemoveUnitsFromAssignedUnits drops them. The configuration becomes dirty even if nothing
// matched.
int32_t MilitaryConfig::RemoveUnitsFromAvailableUnits(const std::function<bool(const Unit&)>& match) {
  auto& list = *m_availableUnits;
  auto before = list.size();
  std::erase_if(list, [&](const std::unique_ptr<Unit>& u) { return u && match(*u); });
  m_dirty = true;
  return static_cast<int32_t>(before - list.size());
}

int32_t MilitaryConfig::RemoveUnitsFromAssignedUnits(const std::function<bool(const ArmyUnitConfig&)>& match) {
  auto& list = *m_assignedUnits;
  auto before = list.size();
  std::erase_if(list, [&](const std::unique_ptr<ArmyUnitConfig>& a) { return a && match(*a); });
  m_dirty = true;
  return static_cast<int32_t>(before - list.size());
}

namespace {
// Calls fn for each assignment whose ID resolves to an available unit; null entries and unknown
// IDs are passed over. The whole list is walked even when the answer is already settled, which is
// why the callers accumulate with || and &&.
template <class Fn>
void ForAssignedUnits(const MilitaryConfig& c, const MilitaryConfig::AssignmentList& assigned, Fn fn) {
  for (const auto& a : assigned) {
    if (!a) continue;
    if (const MilitaryConfig::Unit* u = c.GetUnit(a->ID)) fn(*u);
  }
}
}  // namespace

int32_t MilitaryConfig::ArtilleryUnitCount() const {
  int32_t n = 0;
  ForAssignedUnits(*this, *m_assignedUnits, [&](const Unit& u) { n += u.IsArtillery() ? 1 : 0; });
  return n;
}

bool MilitaryConfig::HasKnightsAssigned() const {
  bool any = false;
  ForAssignedUnits(*this, *m_assignedUnits, [&](const Unit& u) { any = any || UnitTypeInfo::IsKnight(u.Type()); });
  return any;
}

bool MilitaryConfig::HasCavalryAssigned() const {
  bool any = false;
  ForAssignedUnits(*this, *m_assignedUnits, [&](const Unit& u) { any = any || UnitTypeInfo::IsCavalry(u.Type()); });
  return any;
}

bool MilitaryConfig::HasRangedUnitsAssigned() const {
  bool any = false;
  ForAssignedUnits(*this, *m_assignedUnits,
                   [&](const Unit& u) { any = any || UnitTypeInfo::IsRangedUnit(u.Type()); });
  return any;
}

int32_t MilitaryConfig::GetAssignedSoldierUnitsCount() const {
  int32_t n = 0;
  ForAssignedUnits(*this, *m_assignedUnits, [&](const Unit& u) { n += u.IsArtillery() ? 0 : 1; });
  return n;
}

// Also true for an army without resolvable units, because nothing then contradicts it. Callers
// that need at least one artillery unit must check ArtilleryUnitCount as well.
bool MilitaryConfig::IsArtilleryAssignedOnly() const {
  bool all = true;
  ForAssignedUnits(*this, *m_assignedUnits, [&](const Unit& u) { all = all && u.IsArtillery(); });
  return all;
}

bool MilitaryConfig::IsAnyAssignedUnitDisconnected() const {
  bool any = false;
  ForAssignedUnits(*this, *m_assignedUnits, [&](const Unit& u) { any = any || u.IsDisconnected(); });
  return any;
}

// Compares each unit's active skill, so a unit with ranks in several skills counts for just one of
// them. The unit with unitIDToIgnore is left out of the count.
int32_t MilitaryConfig::GetAssignedUnitCountWithSkill(SkillType skill, const BattleSystemSetup& settings,
                                                      int32_t unitIDToIgnore) const {
  int32_t n = 0;
  ForAssignedUnits(*this, *m_assignedUnits, [&](const Unit& u) {
    if (u.ID() != unitIDToIgnore && u.GetActiveSkillType(settings) == skill) ++n;
  });
  return n;
}

MilitaryConfig::PowerConfig* MilitaryConfig::GetUnlockedPower(PowerType powerType) const {
  for (const auto& p : *m_availablePowers)
    if (p && p->Type == powerType) return p.get();
  return nullptr;
}

int32_t MilitaryConfig::GetPowerRank(PowerType powerType) const {
  const PowerConfig* p = GetUnlockedPower(powerType);
  return p ? p->Rank : 0;
}

int32_t MilitaryConfig::GetPowerCooldownBonus(PowerType powerType) const {
  const PowerConfig* p = GetUnlockedPower(powerType);
  return p ? p->PowerCooldownBonus() : 0;
}

// Changes the rank in the available list only. An assigned power is a separate object with its own
// Rank, which GetAssignedPowerRank reads. The configuration is marked dirty even when the power
// isn't available and the result is false.
bool MilitaryConfig::SetPowerRank(PowerType powerType, int32_t rank) {
  m_dirty = true;
  PowerConfig* p = GetUnlockedPower(powerType);
  if (!p) return false;
  p->Rank = rank;
  return true;
}

bool MilitaryConfig::HasAssignedPower(PowerType powerType) const {
  for (const auto& p : *m_assignedPowers)
    if (p && p->Type == powerType) return true;
  return false;
}

int32_t MilitaryConfig::GetAssignedPowerRank(PowerType powerType) const {
  for (const auto& p : *m_assignedPowers)
    if (p && p->Type == powerType) return p->Rank;
  return 0;
}

// Returns a reference, so a null entry is rejected with the same exception as an index out of
// range.
MilitaryConfig::PowerConfig& MilitaryConfig::GetAssignedPowerAtIndex(int32_t powerIndex) const {
  const auto& list = *m_assignedPowers;
  if (powerIndex < 0 || static_cast<std::size_t>(powerIndex) >= list.size() || !list[powerIndex])
    throw std::out_of_range("assigned power index out of range");
  return *list[static_cast<std::size_t>(powerIndex)];
}

void MilitaryConfig::AddPowerToAvailablePowers(std::unique_ptr<PowerConfig> power) {
  m_availablePowers->push_back(std::move(power));
  m_dirty = true;
}

void MilitaryConfig::AddPowerToAssignedPowers(std::unique_ptr<PowerConfig> power) {
  m_assignedPowers->push_back(std::move(power));
  m_dirty = true;
}

namespace {
// Erases at most one entry, so a duplicate of the type stays. A type that isn't in the list
// changes nothing.
void RemoveFirstPower(MilitaryConfig::PowerList& list, PowerType type) {
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p && p->Type == type; });
  if (it != list.end()) list.erase(it);
}
}  // namespace

void MilitaryConfig::RemovePowerFromAvailablePowers(PowerType powerType) {
  RemoveFirstPower(*m_availablePowers, powerType);
  m_dirty = true;
}

void MilitaryConfig::RemovePowerFromAssignedPowers(PowerType powerType) {
  RemoveFirstPower(*m_assignedPowers, powerType);
  m_dirty = true;
}

void MilitaryConfig::ClearAssignedPowers() {
  m_assignedPowers->clear();
  m_dirty = true;
}

void MilitaryConfig::SetAssignedPowers(PowerList assignedPowers) {
  m_assignedPowers = std::move(assignedPowers);
  m_dirty = true;
}

bool MilitaryConfig::HasMastery(MasterType masterType) const {
  return std::find(m_masteries->begin(), m_masteries->end(), masterType) != m_masteries->end();
}

// Appends without looking for duplicates. RemoveMastery erases one entry per call, so a mastery
// added twice is still reported by HasMastery after one removal.
void MilitaryConfig::AddMastery(MasterType masterType) {
  m_masteries->push_back(masterType);
  m_dirty = true;
}

void MilitaryConfig::RemoveMastery(MasterType masterType) {
  auto it = std::find(m_masteries->begin(), m_masteries->end(), masterType);
  if (it != m_masteries->end()) m_masteries->erase(it);
  m_dirty = true;
}

// Only four positions can be locked; any other position, even one outside the grid, gives None.
GatedContentType MilitaryConfig::GetGatedContentTypeForSlot(int32_t slotX, int32_t slotY) {
  for (int i = 0; i < 4; ++i)
    if (ms_lockableSlotPositions[i].X == slotX && ms_lockableSlotPositions[i].Y == slotY)
      return ms_lockableSlotGatedContentTypes[i];
  return GatedContentType::None;
}

// Asks the callback about each lockable slot and returns the refused ones in table order. With an
// empty callback all four count as locked.
std::vector<IntVector2> MilitaryConfig::GetLockedArmySlots(const std::function<bool(GatedContentType)>& isUnlocked) {
  std::vector<IntVector2> locked;
  for (int i = 0; i < 4; ++i)
    if (!isUnlocked || !isUnlocked(ms_lockableSlotGatedContentTypes[i])) locked.push_back(ms_lockableSlotPositions[i]);
  return locked;
}

// Checks a proposed army against the units owned, the 3 by 3 grid, the locked slots and the
// support rules. Each unit may appear once and each slot may hold one unit. An empty army is
// valid.
bool MilitaryConfig::IsValidArmyConfig(const std::vector<ArmyUnitConfig>& armyConfig,
                                       const std::vector<IntVector2>& lockedSlots) const {
  bool occupied[3][3] = {};
  std::vector<int32_t> seen;
  for (const ArmyUnitConfig& a : armyConfig) {
    if (!GetUnit(a.ID)) return false;
    if (std::find(seen.begin(), seen.end(), a.ID) != seen.end()) return false;
    seen.push_back(a.ID);
    // This range check must come before the slot is used to index the occupied grid.
    if (a.SlotY < 0 || a.SlotY > 2 || a.SlotX < 0 || a.SlotX > 2) return false;
    if (occupied[a.SlotX][a.SlotY]) return false;
    occupied[a.SlotX][a.SlotY] = true;
    for (const IntVector2& l : lockedSlots)
      if (l.X == a.SlotX && l.Y == a.SlotY) return false;
  }
  // The support rules need a second pass, because occupied is complete only after the first. A
  // unit at {1, 0} may thus be listed before the one at {0, 0} that supports it. GetUnit can't
  // return null here, since the first pass rejected unknown IDs.
  for (const ArmyUnitConfig& a : armyConfig) {
    const Unit* u = GetUnit(a.ID);
    if (u->IsArtillery()) {
      if (a.SlotX != 2) return false;
    } else if (a.SlotX == 2) {
      // Artillery belongs in X = 2 only. A soldier there needs the slot at X = 1 with the same Y
      // filled, and that one in turn needs X = 0, so a column fills from the front without gaps.
      if (a.SlotY == ArtilleryOnlySlotY || !occupied[1][a.SlotY]) return false;
    } else if (a.SlotX == 1) {
      if (!occupied[0][a.SlotY]) return false;
    }
  }
  return true;
}

// Each assigned power other than None adds 0.5, and each assigned unit adds its strength, but at
// least 65% of the strongest unit's. One power with strengths 4.0 and 1.0 gives 0.5 + 4.0 + 2.6 =
// 7.1, hence rank 7. The result is rounded down and capped at 26.
int32_t MilitaryConfig::GetArmyRank(const BattleSystemSetup& settings) const {
  int32_t p = 0;
  for (const auto& power : *m_assignedPowers)
    if (power && power->Type != PowerType::None) ++p;
  std::vector<float> strengths;
  ForAssignedUnits(*this, *m_assignedUnits, [&](const Unit& u) { strengths.push_back(u.GetStrength(settings)); });
  // Starts at 1, so the floor for weak units never falls below 0.65.
  float m = 1.0f;
  for (float s : strengths) m = std::max(m, s);
  float sum = static_cast<float>(p) * 0.5f;
  for (float s : strengths) sum += std::max(m * 0.65f, s);
  float rank = std::floor(sum);
  return rank >= 26.0f ? 26 : static_cast<int32_t>(rank);
}
