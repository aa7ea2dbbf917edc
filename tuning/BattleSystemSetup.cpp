/*
 * Answers rule questions from the tuning tables: unit stats and upgrades, equipment, powers,
 * prices, missions, rewards, honour and masters. Required entries are fetched through At, which
 * checks table and index, and then Deref, which checks the record; both throw std::out_of_range.
 * Other lookups report absence by null, -1, 0 or None, so a caller must know which kind it uses.
 * The tables are only read here; BuyMedal is the one method that changes a unit. Returned pointers
 * and references point into this record and do not outlive it.
 */
#include "tuning/BattleSystemSetup.h"

#include <cmath>
#include <stdexcept>

#include "base/ParsingHelpers.h"
#include "tuning/MilitaryConfig.h"
#include "tuning/UnitTypeInfo.h"

namespace {

// The index is 64 bits wide so that callers can pass rank - 1 or rank + 1 without overflow; a
// negative result is then caught here. The label only serves the error text.
template <class T>
const T& At(const CommaArray<T>& a, int64_t i, const char* what) {
  if (!a) throw std::out_of_range(std::string(what) + " is missing");
  if (i < 0 || static_cast<uint64_t>(i) >= a->size()) throw std::out_of_range(std::string(what) + " index out of range");
  return (*a)[static_cast<std::size_t>(i)];
}

// Row and column are checked separately, as a column past the end could otherwise land in the next
// row.
template <class T>
const T& At(const CommaArray2D<T>& a, int64_t r, int64_t c, const char* what) {
  if (!a) throw std::out_of_range(std::string(what) + " is missing");
  if (r < 0 || c < 0 || r >= a->Rows || c >= a->Cols) throw std::out_of_range(std::string(what) + " index out of range");
  return (*a)(static_cast<int32_t>(r), static_cast<int32_t>(c));
}

// A valid index may still hold an empty entry, so this check follows At wherever the record itself
// is needed.
template <class T>
const T& Deref(const std::unique_ptr<T>& p, const char* what) {
  if (!p) throw std::out_of_range(std::string(what) + " entry is missing");
  return *p;
}

// Unsigned arithmetic makes overflow wrap instead of being undefined.
int32_t AddWrap(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }

int32_t MulWrap(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// Folds only A to Z, independent of the locale; other bytes pass through unchanged.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// A missing list holds nothing, and missing names in it are skipped. The comparison respects case.
bool ListHas(const CommaArray<CommaString>& list, std::string_view name) {
  if (!list) return false;
  for (const auto& n : *list)
    if (n && *n == name) return true;
  return false;
}

// A leading '+' is dropped before the number is read.
std::optional<int32_t> ParseWholeInt(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  return ParsingHelpers::TryParseNumber<int32_t>(s);
}

}  // namespace

// ---- nested records ----

void BattleSystemSetup::UnitSetup::GetSoldierCount(int32_t rank, int32_t& countX, int32_t& countY) const {
  countX = SoldierCountX;
  // Rank adds to the Y count, except for militia: a Y count of 3 at rank 2 gives 5, but stays 3
  // for militia.
  countY = UnitTypeInfo::IsMilitia(Type) ? SoldierCountY : AddWrap(SoldierCountY, rank);
}

int32_t BattleSystemSetup::ShopPackageSetup::GetCost(CurrencyType currency) const {
  if (currency == CurrencyType::Eur) return CostCentsInEur;
  if (currency == CurrencyType::GBP) return CostCentsInGbp;
  // US dollars are the fallback for each currency not tested above.
  return CostCentsInUsd;
}

float BattleSystemSetup::HonorObjective::GetHonorValue() const {
  // A stored 25 means 0.25 as a percentage and 25 as a flat value, so the caller must check
  // HonorValueIsPercentage before using the result.
  return HonorValueIsPercentage ? static_cast<float>(BaseHonorValue) / 100.0f : static_cast<float>(BaseHonorValue);
}

bool BattleSystemSetup::MasterDetails::CanOccupyBuilding(GridCellType cellType) const {
  // Without a list, no building is allowed.
  if (!LegalBuildings) return false;
  for (GridCellType t : *LegalBuildings)
    if (t == cellType) return true;
  return false;
}

BattleSystemSetup::OutpostSetup::OutpostMapSetup::OutpostMapSetup(const std::vector<std::string>& words) {
  // Requires at least 16 words, since indexes up to 15 are read below; further words are ignored.
  if (words.size() < 16)
    throw FormatError("Outpost map setup: expected 16 words, found " + std::to_string(words.size()));
  MapName = words[0];
  SceneName = words[1];
  auto season = engine::EnumNames<SeasonType>::parse(words[2], {.allow_undefined = true});
  if (!season) throw FormatError("Outpost map setup: expected a SeasonType name or number, found \"" + words[2] + "\"");
  Season = *season;
  // Names the word index in the error, so that a bad number can be found in the record.
  auto num = [&](std::size_t i) {
    auto v = ParseWholeInt(words[i]);
    if (!v) throw FormatError("Outpost map setup: expected an integer at word " + std::to_string(i) + ", found \"" +
                              words[i] + "\"");
    return *v;
  };
  StartResources = std::make_unique<VorudizovEdade::ConstructionCost>(num(3), num(4), num(5), num(6), num(7), 0, 0);
  // The shipment's five words start at the second cost field, one later than the start resources,
  // so the two calls must not be made alike.
  ShipmentDesc = std::make_unique<VorudizovEdade::ConstructionCost>(0, num(8), num(9), num(10), num(11), num(12), 0);
  ShipCosts = std::vector<int32_t>{num(13), num(14), num(15)};
}

// ---- units, stats and upgrades ----

const BattleSystemSetup::UnitSetup* BattleSystemSetup::GetUnitSetup(UnitType unitType, int32_t unitTier) const {
  // Throws for a type or tier outside the table, but returns null for an empty cell, so the caller
  // has to test the pointer.
  return At(Units, static_cast<int32_t>(unitType), unitTier, "Units").get();
}

void BattleSystemSetup::GetUnitSoldierCount(UnitType unitType, int32_t rank, int32_t& countX, int32_t& countY) const {
  // Soldier counts are read from tier 0 whatever the unit's tier, so only type and rank matter.
  Deref(At(Units, static_cast<int32_t>(unitType), 0, "Units"), "Units").GetSoldierCount(rank, countX, countY);
}

int32_t BattleSystemSetup::GetUnitActionRechargeTime(int32_t unitAction) const {
  return At(UnitActionRechargeTimes, unitAction, "UnitActionRechargeTimes");
}

namespace {
// Picks the base record by the unit's type and tier. The four final values below add the unit's
// own buff total to one field of it.
const BattleSystemSetup::UnitSetup& SetupOf(const BattleSystemSetup& s, const MilitaryConfigUnit& unit) {
  return Deref(At(s.Units, static_cast<int32_t>(unit.Type()), unit.TierIndex(), "Units"), "Units");
}
}  // namespace

int32_t BattleSystemSetup::GetFinalAttackValue(const Unit& unit) const {
  return AddWrap(SetupOf(*this, unit).Attack, unit.AttackBuffTotal());
}
int32_t BattleSystemSetup::GetFinalDefenceValue(const Unit& unit) const {
  return AddWrap(SetupOf(*this, unit).Defence, unit.DefenceBuffTotal());
}
int32_t BattleSystemSetup::GetFinalChargeValue(const Unit& unit) const {
  return AddWrap(SetupOf(*this, unit).Charge, unit.ChargeBuffTotal());
}
int32_t BattleSystemSetup::GetFinalRangeAttackValue(const Unit& unit) const {
  return AddWrap(SetupOf(*this, unit).RangeAttack, unit.RangeAttackBuffTotal());
}

// The tier's base stat selects a band and the rank selects a value inside it. With bands of Max 10
// and 20, a base of 15 takes the second band. Charge has its own band table.
int32_t BattleSystemSetup::GetStatLimit(UnitType unitType, int32_t unitTier, int32_t unitRank,
                                        StatType statType) const {
  const UnitSetup& setup = Deref(At(Units, static_cast<int32_t>(unitType), unitTier, "Units"), "Units");
  int32_t base = 0;
  switch (statType) {
    case StatType::Attack: base = setup.Attack; break;
    case StatType::Defence: base = setup.Defence; break;
    case StatType::RangeAttack: base = setup.RangeAttack; break;
    case StatType::Charge: base = setup.Charge; break;
    default: base = 0; break;
  }
  const auto& bands = statType == StatType::Charge ? ChargeStatLimits : NonchargeStatLimits;
  if (!bands) throw std::out_of_range("stat limits are missing");
  for (const auto& band : *bands) {
    const StatLimitSetup& b = Deref(band, "stat limits");
    // The first band that reaches the base wins, so the bands must be in ascending order of Max
    // for the tightest one to be found.
    if (b.Max >= base) return At(b.RankValues, unitRank, "stat limit RankValues");
  }
  // A base above the last band has limit 0, which CanUnitUpgradeStat reads as not upgradable.
  return 0;
}

int32_t BattleSystemSetup::GetUpgradeLimit(UnitType unitType, int32_t unitTier, int32_t unitRank) const {
  int32_t sum = 0;
  // The four stats are the enum values 0 to 3, the same range that IsStat accepts.
  for (int32_t t = 0; t < 4; ++t)
    sum = AddWrap(sum, GetStatLimit(unitType, unitTier, unitRank, static_cast<StatType>(t)));
  return sum;
}

int32_t BattleSystemSetup::GetUpgradeRankExperienceCost(int32_t unitRankIndex) const {
  // The table is indexed by the rank to be reached: a unit at rank index 0 pays entry 1. At the
  // last rank the index runs past the table and throws.
  return At(RankExperienceCost, static_cast<int64_t>(unitRankIndex) + 1, "RankExperienceCost");
}

namespace {
int32_t UpgradeCount(const MilitaryConfigUnit& unit, StatType type) {
  switch (type) {
    case StatType::Attack: return unit.AttackBuffUpgrade();
    case StatType::Defence: return unit.DefenceBuffUpgrade();
    case StatType::RangeAttack: return unit.RangeAttackBuffUpgrade();
    case StatType::Charge: return unit.ChargeBuffUpgrade();
    default: return 0;
  }
}
bool IsStat(StatType t) { return static_cast<int32_t>(t) >= 0 && static_cast<int32_t>(t) <= 3; }
}  // namespace

int32_t BattleSystemSetup::GetUpgradeStatExperienceCost(const Unit& unit, StatType type) const {
  if (!IsStat(type)) return -1;
  // Each upgrade costs more than the one before: with a base cost of 10 and 2 upgrades done, the
  // next costs 30. Other stat types give -1.
  return MulWrap(StatExperienceCost, AddWrap(UpgradeCount(unit, type), 1));
}

int32_t BattleSystemSetup::GetUpgradeSkillExperienceCost(const Unit& unit) const {
  // The price depends on the skill points spent over all three slots together, not on the slot
  // being raised. Summed in 64 bits, then checked against the table; -1 when there is no entry.
  int64_t s = static_cast<int64_t>(unit.GetSkillRank(0)) + unit.GetSkillRank(1) + unit.GetSkillRank(2);
  if (SkillExperienceCosts && s >= 0 && static_cast<uint64_t>(s) < SkillExperienceCosts->size())
    return (*SkillExperienceCosts)[static_cast<std::size_t>(s)];
  return -1;
}

// Tells how many stat upgrades are still missing before the next rank, at five per rank. At rank
// index 1 the target is 10, so 7 upgrades give 3. The answer is -1 when nothing is missing, when
// the unit is past rank index 2, or when it has fewer than the 5 its present rank implies.
int32_t BattleSystemSetup::MinimumStatBeforeUpgradingRank(const Unit& unit) {
  int64_t r = unit.RankIndex();
  if (r > 2) return -1;
  int64_t s = static_cast<int64_t>(unit.AttackBuffUpgrade()) + unit.DefenceBuffUpgrade() +
              unit.RangeAttackBuffUpgrade() + unit.ChargeBuffUpgrade();
  if (s < 5 * r) return -1;
  int64_t missing = 5 * r + 5 - s;
  return missing > 0 ? static_cast<int32_t>(missing) : -1;
}

BattleSystemSetup::CanUpgradeMessageType BattleSystemSetup::CanUnitUpgradeStat(const Unit& unit,
                                                                              StatType statType) const {
  // Rank index 2 supplies the highest limit; 0 there means the stat can never be raised for this
  // type and tier.
  int32_t top = GetStatLimit(unit.Type(), unit.TierIndex(), 2, statType);
  if (top == 0) return CanUpgradeMessageType::CantUpgrade;
  int32_t now = GetStatLimit(unit.Type(), unit.TierIndex(), unit.RankIndex(), statType);
  if (IsStat(statType)) {
    int32_t u = UpgradeCount(unit, statType);
    // Must come before the rank test: at the top rank both limits are equal, and a finished stat
    // would otherwise be told to raise its rank. With top 10 and a present limit of 4, a count of
    // 4 asks for a rank and a count of 10 is maxed out.
    if (u == top) return CanUpgradeMessageType::MaxedOut;
    if (u >= now) return CanUpgradeMessageType::NeedToUpgradeRank;
  }
  if (unit.Experience() < GetUpgradeStatExperienceCost(unit, statType))
    return CanUpgradeMessageType::InsufficientExperience;
  return CanUpgradeMessageType::Possible;
}

BattleSystemSetup::CanUpgradeMessageType BattleSystemSetup::CanUnitUpgradeSkill(const Unit& unit,
                                                                               int32_t skillIndex) const {
  int32_t rank = unit.GetSkillRank(skillIndex);
  if (rank == 3) return CanUpgradeMessageType::MaxedOut;
  // The other two slots; a negative index is taken modulo 3 as well.
  int32_t i = ((skillIndex % 3) + 3) % 3;
  // Points may go into one skill only, so a rank of 1 to 3 in either other slot blocks this one.
  // For index 1 the slots tested are 2 and 0.
  for (int32_t other : {(i + 1) % 3, (i + 2) % 3}) {
    int32_t r = unit.GetSkillRank(other);
    if (r >= 1 && r <= 3) return CanUpgradeMessageType::AlreadySpentPointsOnAnotherSkill;
  }
  // The skill may run at most one step ahead of the unit: at rank index 0 the first point is
  // allowed, while the second needs rank index 1.
  if (rank > unit.RankIndex()) return CanUpgradeMessageType::NeedToUpgradeRank;
  if (unit.Experience() < GetUpgradeSkillExperienceCost(unit)) return CanUpgradeMessageType::InsufficientExperience;
  return CanUpgradeMessageType::Possible;
}

// ---- equipment ----

std::vector<EquipmentType> BattleSystemSetup::GetEquipmentTabs(UnitType unitType) const {
  // Tier 0 decides the tabs for all tiers of a type. Its real gear comes first in a fixed order,
  // and medals fill up to five: a unit with weapon, armour and shield but no range weapon gets
  // those three and two medal tabs. At least one tab is a medal, as there are four other kinds.
  const UnitSetup& s = Deref(At(Units, static_cast<int32_t>(unitType), 0, "Units"), "Units");
  std::vector<EquipmentType> tabs;
  if (s.ContactWeapon != ContactWeaponType::None) tabs.push_back(EquipmentType::Weapon);
  if (s.Armour != ArmourType::None) tabs.push_back(EquipmentType::Armour);
  if (s.Shield != ShieldType::None) tabs.push_back(EquipmentType::Shield);
  if (s.RangeWeapon != RangeWeaponType::None) tabs.push_back(EquipmentType::RangeWeapon);
  while (tabs.size() < 5) tabs.push_back(EquipmentType::Medal);
  return tabs;
}

// Gives four rows for each tab. Gear has three grades, with None closing the list, while a medal
// tab offers four medals.
std::vector<EquipmentItemType> BattleSystemSetup::GetEquipmentRows(UnitType unitType, int32_t tab) const {
  std::vector<EquipmentType> tabs = GetEquipmentTabs(unitType);
  if (tab < 0 || static_cast<std::size_t>(tab) >= tabs.size()) throw std::out_of_range("equipment tab out of range");
  using E = EquipmentItemType;
  switch (tabs[static_cast<std::size_t>(tab)]) {
    case EquipmentType::Weapon: return {E::T1SuperiorWeapon, E::T2SuperiorWeapon, E::T3SuperiorWeapon, E::None};
    case EquipmentType::Armour: return {E::T1SuperiorArmour, E::T2SuperiorArmour, E::T3SuperiorArmour, E::None};
    case EquipmentType::Shield: return {E::T1SuperiorShield, E::T2SuperiorShield, E::T3SuperiorShield, E::None};
    case EquipmentType::RangeWeapon:
      return {E::T1SuperiorRangeWeapon, E::T2SuperiorRangeWeapon, E::T3SuperiorRangeWeapon, E::None};
    case EquipmentType::Medal: return {E::StAndrewMedal, E::StGeorgeMedal, E::StDavidMedal, E::StEustaceMedal};
    default: return {E::None, E::None, E::None, E::None};
  }
}

EquipmentItemType BattleSystemSetup::GetEquipmentItemType(UnitType unitType, int32_t tab, int32_t row) const {
  std::vector<EquipmentItemType> rows = GetEquipmentRows(unitType, tab);
  if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) throw std::out_of_range("equipment row out of range");
  return rows[static_cast<std::size_t>(row)];
}

// Each kind owns a block of four item numbers, and the offset is the start of its block: tier 2 of
// a weapon is item 11. The tier must stay within 0 to 3, since armour with 4 would give 5, a
// shield.
EquipmentItemType BattleSystemSetup::GetEquipmentItemType(EquipmentType equipmentType, int32_t tierIndex) {
  int32_t offset = 0;
  switch (equipmentType) {
    case EquipmentType::Weapon: offset = 9; break;
    case EquipmentType::Armour: offset = 1; break;
    case EquipmentType::Shield: offset = 5; break;
    case EquipmentType::RangeWeapon: offset = 13; break;
    case EquipmentType::Medal: offset = 17; break;
    default: return EquipmentItemType::None;
  }
  return static_cast<EquipmentItemType>(AddWrap(tierIndex, offset));
}

// Reverses the offsets above, so the ranges and offsets have to change together.
EquipmentType BattleSystemSetup::GetEquipmentTypeFromItem(EquipmentItemType item) {
  int32_t v = static_cast<int32_t>(item);
  if (v >= 1 && v <= 4) return EquipmentType::Armour;
  if (v >= 5 && v <= 8) return EquipmentType::Shield;
  if (v >= 9 && v <= 12) return EquipmentType::Weapon;
  if (v >= 13 && v <= 16) return EquipmentType::RangeWeapon;
  if (v >= 17 && v <= 20) return EquipmentType::Medal;
  return EquipmentType::None;
}

bool BattleSystemSetup::IsEquipmentASameTypeAsB(EquipmentItemType a, EquipmentItemType b) {
  // Two items outside the blocks both map to None and therefore count as the same type.
  return GetEquipmentTypeFromItem(a) == GetEquipmentTypeFromItem(b);
}

bool BattleSystemSetup::IsEquipmentABetterThanB(EquipmentItemType a, EquipmentItemType b) {
  // Within one block a higher number is the better item; items of different types are never better
  // than each other.
  return IsEquipmentASameTypeAsB(a, b) && static_cast<int32_t>(b) < static_cast<int32_t>(a);
}

// Finds the first matching tab only. A unit can have several medal tabs, for which
// GetTabsWithEquipmentItemType returns the full list.
int32_t BattleSystemSetup::GetTabWithEquipmentItemType(UnitType unitType, EquipmentType equipmentType) const {
  std::vector<EquipmentType> tabs = GetEquipmentTabs(unitType);
  for (std::size_t i = 0; i < tabs.size(); ++i)
    if (tabs[i] == equipmentType) return static_cast<int32_t>(i);
  return -1;
}

std::vector<int32_t> BattleSystemSetup::GetTabsWithEquipmentItemType(UnitType unitType,
                                                                    EquipmentType equipmentType) const {
  std::vector<EquipmentType> tabs = GetEquipmentTabs(unitType);
  std::vector<int32_t> out;
  for (std::size_t i = 0; i < tabs.size(); ++i)
    if (tabs[i] == equipmentType) out.push_back(static_cast<int32_t>(i));
  return out;
}

int32_t BattleSystemSetup::GetEquipmentCost(EquipmentItemType itemType) const {
  const auto& e = At(Equipments, static_cast<int32_t>(itemType), "Equipments");
  // An empty entry costs 0, but an item number outside the table throws.
  return e ? e->Cost : 0;
}

int32_t BattleSystemSetup::GetEquipmentValue(EquipmentItemType itemType) const {
  const auto& e = At(Equipments, static_cast<int32_t>(itemType), "Equipments");
  return e ? e->Value : 0;
}

namespace {
// Slot i of the unit belongs to tab i, so the tab's type decides whether the item in that slot
// counts. The five slots match the five tabs that GetEquipmentTabs guarantees.
template <class Pred>
int32_t EquipmentBuff(const BattleSystemSetup& s, const MilitaryConfigUnit& unit, Pred tab_counts) {
  std::vector<EquipmentType> tabs = s.GetEquipmentTabs(unit.Type());
  int32_t sum = 0;
  for (int32_t i = 0; i < 5; ++i)
    if (tab_counts(tabs[static_cast<std::size_t>(i)]))
      sum = AddWrap(sum, s.GetEquipmentValue(unit.GetEquipmentItemTypeForSlot(i)));
  return sum;
}
}  // namespace

int32_t BattleSystemSetup::GetEquipmentAttackBuff(const Unit& unit) const {
  return EquipmentBuff(*this, unit, [](EquipmentType t) { return t == EquipmentType::Weapon; });
}
int32_t BattleSystemSetup::GetEquipmentDefenceBuff(const Unit& unit) const {
  // Armour and shield both feed defence, so a unit with both gets the sum of their values.
  return EquipmentBuff(*this, unit,
                       [](EquipmentType t) { return t == EquipmentType::Armour || t == EquipmentType::Shield; });
}
int32_t BattleSystemSetup::GetEquipmentRangeAttackBuff(const Unit& unit) const {
  return EquipmentBuff(*this, unit, [](EquipmentType t) { return t == EquipmentType::RangeWeapon; });
}

// Looks at what sits in the slots now, while IsMedalPaidFor looks at the flags that BuyMedal sets;
// a medal can be paid for without being in a slot.
bool BattleSystemSetup::IsMedalInUse(const Unit& unit, EquipmentItemType medalType) {
  for (int32_t i = 0; i < 5; ++i)
    if (unit.GetEquipmentItemTypeForSlot(i) == medalType) return true;
  return false;
}

namespace {
// These flag positions differ from the row order in GetEquipmentRows, where St Andrew comes first
// and St David third. A row number must therefore not be used as a flag index.
int32_t MedalIndex(EquipmentItemType e) {
  switch (e) {
    case EquipmentItemType::StDavidMedal: return 0;
    case EquipmentItemType::StGeorgeMedal: return 1;
    case EquipmentItemType::StAndrewMedal: return 2;
    case EquipmentItemType::StEustaceMedal: return 3;
    default: return -1;
  }
}
}  // namespace

void BattleSystemSetup::BuyMedal(Unit& unit, EquipmentItemType equipment) {
  int32_t i = MedalIndex(equipment);
  // Items that are not medals are ignored. Only the flag is set here; no price is charged.
  if (i >= 0) unit.SetMedalEquippedState(i, true);
}

bool BattleSystemSetup::IsMedalPaidFor(const Unit& unit, EquipmentItemType equipment) {
  int32_t i = MedalIndex(equipment);
  return i >= 0 && unit.IsMedalEquipped(i);
}

// ---- powers and skills ----

PowerType BattleSystemSetup::GetPowerType(int32_t powerIndex) const {
  if (!Powers) return PowerType::None;
  for (std::size_t i = 0; i < Powers->size(); ++i) {
    const auto& p = (*Powers)[i];
    // The position in the table is the power type, while Index is a separate number held by the
    // record. If two records share an Index, the first wins.
    if (p && p->Index == powerIndex) return static_cast<PowerType>(static_cast<int32_t>(i));
  }
  return PowerType::None;
}

int32_t BattleSystemSetup::GetPowerValue(PowerType powerType, int32_t powerRank,
                                         const std::vector<MasterEffectType>* masterEffects, UnitType unitType) const {
  int32_t v = 0;
  // Ranks start at 1, so rank 2 reads RankValues[1]. Rank 0 means not learned and gives 0 without
  // touching the table.
  if (powerRank != 0) {
    const PowerSetup& p = Deref(At(Powers, static_cast<int32_t>(powerType), "Powers"), "Powers");
    v = At(p.RankValues, static_cast<int64_t>(powerRank) - 1, "power RankValues");
  }
  // The master bonus applies even at rank 0, because it is added after the rank value. Without a
  // list of effects, or for a unit that is not a footman, it is left out.
  if (powerType == PowerType::Reinforce && masterEffects && UnitTypeInfo::IsFootman(unitType)) {
    bool has = false;
    for (MasterEffectType e : *masterEffects) has = has || e == MasterEffectType::IncreasedReinforcePower;
    if (has) v = AddWrap(v, GetMasterDetailsByEffect(MasterEffectType::IncreasedReinforcePower).EffectValue);
  }
  return v;
}

int32_t BattleSystemSetup::GetPowerActiveDuration(PowerType powerType, int32_t powerRank) const {
  int32_t d = Deref(At(Powers, static_cast<int32_t>(powerType), "Powers"), "Powers").ActiveDuration;
  // For these two powers the rank value is extra time: a base of 10 and a rank value of 5 last 15.
  if ((powerType == PowerType::ShieldWall || powerType == PowerType::Swarm) && powerRank >= 1)
    d = AddWrap(d, GetPowerValue(powerType, powerRank, nullptr, UnitType::None));
  return d;
}

int32_t BattleSystemSetup::GetPowerRefreshDuration(PowerType type, int32_t rank) const {
  int32_t d = Deref(At(Powers, static_cast<int32_t>(type), "Powers"), "Powers").RefreshDuration;
  // Here the rank value shortens the wait instead: 60 with a rank value of 15 becomes 45.
  if (type == PowerType::Overwhelm)
    d = static_cast<int32_t>(static_cast<uint32_t>(d) -
                             static_cast<uint32_t>(GetPowerValue(type, rank, nullptr, UnitType::None)));
  return d;
}

int32_t BattleSystemSetup::GetSkillValue(SkillType skilltype, int32_t skillRank) const {
  // Rank 0 has no column, since rank 1 reads column 0; it is answered before the lookup would
  // throw.
  if (skillRank == 0) return 0;
  return At(SkillValues, static_cast<int32_t>(skilltype), static_cast<int64_t>(skillRank) - 1, "SkillValues");
}

int32_t BattleSystemSetup::GetActiveSkillDuration(SkillType skillType, int32_t skillRank) const {
  if (skillRank == 0) return 0;
  return At(SkillDurations, static_cast<int32_t>(skillType), static_cast<int64_t>(skillRank) - 1, "SkillDurations");
}

int32_t BattleSystemSetup::GetSkillIndex(UnitType unitType, int32_t unitTier, SkillType skillType) const {
  // Artillery is answered before the unit table is read, so its result says nothing about whether
  // the skill is listed.
  if (UnitTypeInfo::IsArtillery(unitType)) return 0;
  const UnitSetup& s = Deref(At(Units, static_cast<int32_t>(unitType), unitTier, "Units"), "Units");
  if (!s.Skills) return -1;
  for (std::size_t i = 0; i < s.Skills->size(); ++i) {
    const auto& k = (*s.Skills)[i];
    if (k && k->Type == skillType) return static_cast<int32_t>(i);
  }
  return -1;
}

// Reads the rank from the tuning record, not from a player's unit. A slot that is absent or empty
// gives 0, but a missing unit record throws.
int32_t BattleSystemSetup::GetSkillRank(UnitType unitType, int32_t unitTier, int32_t skillIndex) const {
  if (skillIndex < 0) return 0;
  const UnitSetup& s = Deref(At(Units, static_cast<int32_t>(unitType), unitTier, "Units"), "Units");
  if (s.Skills && static_cast<std::size_t>(skillIndex) < s.Skills->size()) {
    const auto& k = (*s.Skills)[static_cast<std::size_t>(skillIndex)];
    return k ? k->Rank : 0;
  }
  return 0;
}

// ---- prices ----

int32_t BattleSystemSetup::GetGoldCost(GoldCostType costType) const {
  return At(GoldCosts, static_cast<int32_t>(costType), "GoldCosts");
}

int32_t BattleSystemSetup::GetConsumableCost(ConsumableType consumableType) const {
  return Deref(At(Consumables, static_cast<int32_t>(consumableType), "Consumables"), "Consumables").Cost;
}

int32_t BattleSystemSetup::ZEVAPositionGoldReward(int32_t position) const {
  // Positions count from 0, and those beyond the table earn nothing.
  if (ZEVAGoldRewards && position >= 0 && static_cast<std::size_t>(position) < ZEVAGoldRewards->size())
    return (*ZEVAGoldRewards)[static_cast<std::size_t>(position)];
  return 0;
}

int32_t BattleSystemSetup::GetAdvisorEffectPercent(AdvisorEffectType effectType) const {
  // None has the value -1, which At would reject with an exception.
  if (effectType == AdvisorEffectType::None) return 0;
  return At(AdvisorEffectPercentages, static_cast<int32_t>(effectType), "AdvisorEffectPercentages");
}

// Returns the multiplier and writes the resource through the reference. Entries with cell type
// None supply the default, and an entry matching both cell and action overrides it. Without a
// table the result is Silver with 0.
int32_t BattleSystemSetup::GetSpeedupCost(::ResourceType& resource, GridCellType cellType,
                                          CellActionType actionType) const {
  resource = ::ResourceType::Silver;
  int32_t multiplier = 0;
  if (!ActionCompleteCosts) return multiplier;
  for (const auto& e : *ActionCompleteCosts) {
    if (e && e->CellType == GridCellType::None) {
      resource = e->ResourceType;
      // There is no early exit, so with several default entries the last one counts.
      multiplier = e->Multiplier;
    }
  }
  for (const auto& e : *ActionCompleteCosts) {
    if (e && e->CellType == cellType && e->ActionType == actionType) {
      resource = e->ResourceType;
      return e->Multiplier;
    }
  }
  return multiplier;
}

// ---- missions ----

const BattleSystemSetup::MissionSetup* BattleSystemSetup::GetMission(std::string_view missionName) const {
  // Regular missions are searched first, so they win over a special mission of the same name. Case
  // matters, and null means not found.
  for (const auto* list : {&Missions, &SpecialMissions}) {
    if (!*list) continue;
    for (const auto& m : **list)
      if (m && m->Name && *m->Name == missionName) return m.get();
  }
  return nullptr;
}

const BattleSystemSetup::MissionSetup* BattleSystemSetup::GetMission(int32_t index) const {
  // The index counts positions in the regular list only; special missions cannot be reached by
  // number.
  if (Missions && index >= 0 && static_cast<std::size_t>(index) < Missions->size())
    return (*Missions)[static_cast<std::size_t>(index)].get();
  return nullptr;
}

const BattleSystemSetup::MissionSetup* BattleSystemSetup::GetMissionCaseInsentitive(
    std::string_view missionName) const {
  std::string want = Lower(missionName);
  for (const auto* list : {&Missions, &SpecialMissions}) {
    if (!*list) continue;
    for (const auto& m : **list) {
      if (!m) continue;
      // Accepts either the mission's own name or the ID of its display text, which GetMission does
      // not.
      if ((m->Name && Lower(*m->Name) == want) || (m->NameStringID && Lower(*m->NameStringID) == want))
        return m.get();
    }
  }
  return nullptr;
}

std::string BattleSystemSetup::GetMissionNameStringID(std::string_view missionName) const {
  const MissionSetup* m = GetMission(missionName);
  // An unknown mission gives N/A, while a known one without an ID gives an empty string.
  if (!m) return "N/A";
  return m->NameStringID.value_or(std::string());
}

// Searches the regular list alone, so a special mission that GetMission finds is not playable in
// this sense.
bool BattleSystemSetup::IsPlayableMission(std::string_view missionName) const {
  if (!Missions) return false;
  for (const auto& m : *Missions)
    if (m && m->Name && *m->Name == missionName) return true;
  return false;
}

bool BattleSystemSetup::IsQuestMission(std::string_view missionName) const {
  if (!Quests) return false;
  for (const auto& q : *Quests)
    if (q && ListHas(q->MissionNames, missionName)) return true;
  return false;
}

// True when the name is in one of the four lists for regions 3 to 6; without settings there are no
// invaders.
bool BattleSystemSetup::IsInvaderBattle(std::string_view name, const InvadersSetup* s) {
  return s && (ListHas(s->Regions3Invaders, name) || ListHas(s->Regions4Invaders, name) ||
               ListHas(s->Regions5Invaders, name) || ListHas(s->Regions6Invaders, name));
}

bool BattleSystemSetup::IsRaiderBattle(std::string_view name, const InvadersSetup* s) {
  return s && (ListHas(s->Regions3Raiders, name) || ListHas(s->Regions4Raiders, name) ||
               ListHas(s->Regions5Raiders, name) || ListHas(s->Regions6Raiders, name));
}

DifficultyType BattleSystemSetup::GetMissionDifficulty(int32_t armyRank, int32_t missionRank) const {
  if (!RewardTable) throw std::out_of_range("RewardTable is missing");
  const auto& grid = RewardTable->ArmyVsMissionRanks;
  // The row belongs to the army's rank and holds the thresholds. The first two include their limit
  // and the last two exclude it. With 5, 8, 12 and 15 in columns 0, 1, 3 and 4, mission rank 8 is
  // Normal, 9 is Challenging, 12 is Brutal and 15 is Insane.
  if (missionRank <= At(grid, armyRank, 0, "ArmyVsMissionRanks")) return DifficultyType::Easy;
  if (missionRank <= At(grid, armyRank, 1, "ArmyVsMissionRanks")) return DifficultyType::Normal;
  if (missionRank < At(grid, armyRank, 3, "ArmyVsMissionRanks")) return DifficultyType::Challenging;
  if (missionRank < At(grid, armyRank, 4, "ArmyVsMissionRanks")) return DifficultyType::Brutal;
  return DifficultyType::Insane;
}

std::vector<int32_t> BattleSystemSetup::GetMissionsWithDifficulty(int32_t armyRank, DifficultyType difficulty) const {
  std::vector<int32_t> out;
  if (!Missions) return out;
  for (std::size_t i = 0; i < Missions->size(); ++i) {
    const auto& m = (*Missions)[i];
    if (!m) continue;
    // Calling rfind with position 0 tests for a prefix, so only missions whose text ID begins with
    // MT are listed. The result holds indexes that fit GetMission(int32_t).
    if (GetMissionDifficulty(armyRank, m->ArmyRank) == difficulty && m->NameStringID &&
        m->NameStringID->rfind("MT", 0) == 0)
      out.push_back(static_cast<int32_t>(i));
  }
  return out;
}

// The first match decides, so the order is part of the rule: a name listed both as a quest and as
// a mission is a Quest. Names that match nothing are treated as a Mission.
BattleType BattleSystemSetup::GetBattleType(std::string_view battleID) const {
  if (battleID == "FTUEBanditCamp") return BattleType::Tutorial;
  if (IsQuestMission(battleID)) return BattleType::Quest;
  if (IsPlayableMission(battleID)) return BattleType::Mission;
  if (battleID == "PVP") return BattleType::PVP;
  if (IsInvaderBattle(battleID, InvadersSettings.get())) return BattleType::Invaders;
  if (IsRaiderBattle(battleID, InvadersSettings.get())) return BattleType::Raiders;
  for (std::string_view tower : {"Region2Army", "Region3Army", "Region4Army", "Region5Army", "Region6Army"})
    if (battleID == tower) return BattleType::Tower;
  return BattleType::Mission;
}

// ---- rewards ----

int32_t BattleSystemSetup::GetSilverReward(int32_t yourArmyRank, DifficultyType difficulty) const {
  if (!RewardTable) throw std::out_of_range("RewardTable is missing");
  int64_t s = At(RewardTable->Silver, yourArmyRank, "Silver");
  int64_t m = At(RewardTable->SilverModifier, static_cast<int32_t>(difficulty), "SilverModifier");
  // The product is taken in 32 bits first, as the price tables are; the
  // division truncates toward zero.
  int32_t product = MulWrap(static_cast<int32_t>(s), static_cast<int32_t>(m));
  // The modifier is a percentage added to the base: 200 with 50 gives 300, while 200 with -150
  // gives -100, which is raised to 0.
  int32_t total = AddWrap(static_cast<int32_t>(s), product / 100);
  return total < 0 ? 0 : total;
}

bool BattleSystemSetup::CanApplyFirstBloodToBattle(BattleType battleType, int32_t difficulty, bool friendly) {
  if (battleType == BattleType::None || friendly) return false;
  // Difficulty 0 and tutorials are excluded, as are friendly battles and type None above.
  return difficulty > 0 && battleType != BattleType::Tutorial;
}

// ---- honour ----

int32_t BattleSystemSetup::CalcHonorRewardForRealmQuest(std::string_view label) const {
  constexpr std::string_view prefix = "Realm_Level";
  // Other labels are not an error; they just earn no honour.
  if (label.substr(0, prefix.size()) != prefix) return 0;
  if (label.size() < prefix.size() + 3)
    throw std::invalid_argument("quest label needs at least 3 characters after Realm_Level");
  int32_t level = 0;
  // Tries three characters, then two, then one, and keeps the first that parses, so level 12 is
  // not cut down to 1.
  for (std::size_t n : {3u, 2u, 1u}) {
    if (auto v = ParseWholeInt(label.substr(prefix.size(), n))) {
      level = *v;
      break;
    }
  }
  // The label's last character is the quest tier. Tiers 0 and 1 share the lowest percentage, and 3
  // to 9 share the highest.
  char last = label.back();
  if (last < '0' || last > '9') throw FormatError("quest label must end in a digit");
  int32_t tier = last - '0';
  // Must precede the table reads, since level 0 would ask for entry -1.
  if (level < 1) return 0;
  int32_t p = tier >= 3 ? Tier3QuestLevelDeltaHonorPercent
                        : (tier == 2 ? Tier2QuestLevelDeltaHonorPercent : Tier1QuestLevelDeltaHonorPercent);
  // The reward is a share of the honour between two neighbouring levels: 1000 and 600 with 25
  // percent give 100. Both entries must exist, or this throws.
  const HonorLevelReward& hi = Deref(At(HonorLevelRewards, level, "HonorLevelRewards"), "HonorLevelRewards");
  const HonorLevelReward& lo = Deref(At(HonorLevelRewards, level - 1, "HonorLevelRewards"), "HonorLevelRewards");
  int32_t delta = static_cast<int32_t>(static_cast<uint32_t>(hi.RequiredHonor) - static_cast<uint32_t>(lo.RequiredHonor));
  float reward = (static_cast<float>(p) / 100.0f) * static_cast<float>(delta);
  float t = std::trunc(reward);
  // Converting a float outside the 32-bit range is undefined, so such a reward becomes 0. The
  // negated test would catch NaN as well.
  if (!(t >= -2147483648.0f && t < 2147483648.0f)) return 0;
  return static_cast<int32_t>(t);
}

// ---- masters ----

const BattleSystemSetup::MasterDetails& BattleSystemSetup::GetMasterDetailsByType(::MasterType masterType) const {
  // Missing details are an exception, not null, because the result is a reference.
  if (MasterTypeDetails)
    for (const auto& d : *MasterTypeDetails)
      if (d && d->MasterType == masterType) return *d;
  throw std::out_of_range(engine::EnumNames<::MasterType>::to_string(masterType) +
                          " not found in m_masterTypeDetails");
}

// Several masters may share an effect; the first in table order supplies the value. GetPowerValue
// and the unit experience rule read their bonus through this, and both check that the effect
// applies before calling.
const BattleSystemSetup::MasterDetails& BattleSystemSetup::GetMasterDetailsByEffect(
    MasterEffectType effectType) const {
  if (MasterTypeDetails)
    for (const auto& d : *MasterTypeDetails)
      if (d && d->EffectType == effectType) return *d;
  throw std::out_of_range("GetMasterDetailsByEffect " + engine::EnumNames<MasterEffectType>::to_string(effectType) +
                          " not found!");
}
