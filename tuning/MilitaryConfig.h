/*
 * Stores an army as five lists held by one config object, which owns its units, powers and slot
 * assignments through unique_ptr. The inline value setters of a unit pass through Set, which
 * raises that unit's dirty mark when a value really changes; the config keeps a separate mark.
 * Each record type lists its fields once in CommaFields, and the order of that list is the order
 * of the record. Accessors hand out references and raw pointers into the owned lists, so a caller
 * must not keep them past the removal of an entry.
 */
#pragma once
// One player's army: the units owned with their tier, rank, experience, buffs,
// skills, equipment and medals; the unlocked powers; the powers and units
// chosen for the next battle on a 3 by 3 formation; and the masters whose
// effects apply to the army. Travels as one comma record line.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tuning/CommaRecord.h"
#include "tuning/EquipmentItemType.h"
#include "tuning/GatedContentType.h"
#include "tuning/IntVector2.h"
#include "tuning/MasterEffectType.h"
#include "tuning/MasterType.h"
#include "tuning/PowerType.h"
#include "tuning/SkillType.h"
#include "tuning/UnitType.h"

// A forward declaration is enough, since the settings are only passed by reference here.
class BattleSystemSetup;


// One unit of an army (MilitaryConfig::Unit).
class MilitaryConfigUnit : public CommaRecord<MilitaryConfigUnit> {
 public:
  MilitaryConfigUnit() = default;

  int32_t ID() const { return m_id; }
  // Getter and setter share one name and differ by their parameter. Writing through the setter
  // rather than the field is what keeps the dirty mark right.
  void ID(int32_t v) { Set(m_id, v); }
  UnitType Type() const { return m_type; }
  void Type(UnitType v) { Set(m_type, v); }
  int32_t TierIndex() const { return m_tierIndex; }
  void TierIndex(int32_t v) { Set(m_tierIndex, v); }
  int32_t RankIndex() const { return m_rankIndex; }
  void RankIndex(int32_t v) { Set(m_rankIndex, v); }
  int32_t GridCellX() const { return m_gridCellX; }
  void GridCellX(int32_t v) { Set(m_gridCellX, v); }
  int32_t GridCellY() const { return m_gridCellY; }
  void GridCellY(int32_t v) { Set(m_gridCellY, v); }
  bool IsDisconnected() const { return m_isDisconnected; }
  // Stored on its own, not worked out from the cell: GridCellX and GridCellY leave it as it was.
  // ServerMilitary::AddUnit sets it when either coordinate is negative.
  void IsDisconnected(bool v) { Set(m_isDisconnected, v); }
  int32_t Experience() const { return m_experience; }
  void Experience(int32_t v) { Set(m_experience, v); }
  int32_t AttackBuffUpgrade() const { return m_attackBuffUpgrade; }
  void AttackBuffUpgrade(int32_t v) { Set(m_attackBuffUpgrade, v); }
  int32_t AttackBuffItem() const { return m_attackBuffItem; }
  void AttackBuffItem(int32_t v) { Set(m_attackBuffItem, v); }
  int32_t DefenceBuffUpgrade() const { return m_defenceBuffUpgrade; }
  void DefenceBuffUpgrade(int32_t v) { Set(m_defenceBuffUpgrade, v); }
  int32_t DefenceBuffItem() const { return m_defenceBuffItem; }
  void DefenceBuffItem(int32_t v) { Set(m_defenceBuffItem, v); }
  int32_t RangeAttackBuffUpgrade() const { return m_rangeAttackBuffUpgrade; }
  void RangeAttackBuffUpgrade(int32_t v) { Set(m_rangeAttackBuffUpgrade, v); }
  int32_t RangeAttackBuffItem() const { return m_rangeAttackBuffItem; }
  void RangeAttackBuffItem(int32_t v) { Set(m_rangeAttackBuffItem, v); }
  int32_t ChargeBuffUpgrade() const { return m_chargeBuffUpgrade; }
  void ChargeBuffUpgrade(int32_t v) { Set(m_chargeBuffUpgrade, v); }
  int32_t ChargeBuffItem() const { return m_chargeBuffItem; }
  void ChargeBuffItem(int32_t v) { Set(m_chargeBuffItem, v); }
  ::MasterEffectType MasterEffectType() const { return m_masterEffectType; }
  // The leading :: is needed because the method of the same name hides the enum inside the class.
  void MasterEffectType(::MasterEffectType v) { Set(m_masterEffectType, v); }
  int32_t AttackBuffTown() const { return m_attackBuffTown; }
  void AttackBuffTown(int32_t v) { Set(m_attackBuffTown, v); }
  bool Dirty() const { return m_dirty; }
  // Writes the mark directly instead of through Set, which would raise it again while clearing it.
  void Dirty(bool v) { m_dirty = v; }

  // Totals wrap like the 32-bit sums they are.
  int32_t AttackBuffTotal() const;
  int32_t DefenceBuffTotal() const;
  int32_t RangeAttackBuffTotal() const;  // the town attack buff counts here too
  int32_t ChargeBuffTotal() const;
  bool IsMilitia() const;
  bool IsArtillery() const;

  // Strength from 1 to 4 by the bought upgrades against the upgrade limits.
  float GetStrength(const BattleSystemSetup& settings) const;
  // Type and rank come back together through the two reference parameters; the next two methods
  // each return one of them.
  void GetActiveSkill(const BattleSystemSetup& settings, SkillType& skillType, int32_t& skillRank) const;
  SkillType GetActiveSkillType(const BattleSystemSetup& settings) const;
  int32_t GetActiveSkillRank(const BattleSystemSetup& settings) const;
  int32_t GetActiveSkillValue(const BattleSystemSetup& settings) const;

  // 0 for a negative index; std::out_of_range beyond the slots.
  int32_t GetSkillRank(int32_t skillIndex) const;
  void SetSkillRank(int32_t skillIndex, int32_t value);
  void ResetSkills();
  bool IsMedalEquipped(int32_t medalIndex) const;
  void SetMedalEquippedState(int32_t medalIndex, bool isEquipped);
  EquipmentItemType GetEquipmentItemTypeForSlot(int32_t tabIndex) const;
  void EquipItemInSlot(int32_t tabIndex, EquipmentItemType itemType);
  bool HasEquipmentItem(EquipmentItemType itemType) const;
  void AssignEquipmentTypeToTab(int32_t tabIndex, EquipmentItemType equipmentItemType,
                                const BattleSystemSetup& settings);

  // Self is deduced, so one field list can serve both const and mutable units. Adding, removing or
  // moving a line shifts the place of the values after it in the record.
  template <class Self, class Io>
  static void CommaFields(Self& s, Io& io) {
    io(s.m_id);
    io(s.m_type);
    io(s.m_tierIndex);
    io(s.m_rankIndex);
    io(s.m_gridCellX);
    io(s.m_gridCellY);
    // The two obsolete fields have no accessors but still hold their places; without them
    // m_isDisconnected and all that follows would move up by two fields.
    io(s.m_obsolete1);
    io(s.m_obsolete2);
    io(s.m_isDisconnected);
    io(s.m_experience);
    io(s.m_attackBuffUpgrade);
    io(s.m_attackBuffItem);
    io(s.m_defenceBuffUpgrade);
    io(s.m_defenceBuffItem);
    io(s.m_rangeAttackBuffUpgrade);
    io(s.m_rangeAttackBuffItem);
    io(s.m_chargeBuffUpgrade);
    io(s.m_chargeBuffItem);
    io(s.m_skillRanks);
    io(s.m_equipments);
    io(s.m_medalIDs);
    io(s.m_masterEffectType);
    // The list ends without m_dirty, so the change mark does not travel with the record.
    io(s.m_attackBuffTown);
  }

 private:
  // Compares before writing, so storing an equal value marks nothing. On a new unit TierIndex(0)
  // leaves the mark down, TierIndex(1) raises it, and going back to 0 does not lower it; only
  // Dirty(false) does. Field and value must have the same type T.
  template <class T>
  void Set(T& field, T v) {
    if (field != v) {
      field = v;
      m_dirty = true;
    }
  }

  // 0 is the value before an ID is given; ServerMilitary::UniqueID starts at 1 for an army without
  // units.
  int32_t m_id = 0;
  UnitType m_type{};
  int32_t m_tierIndex = 0;
  int32_t m_rankIndex = 0;
  int32_t m_gridCellX = 0;
  int32_t m_gridCellY = 0;
  bool m_obsolete1 = false;
  int32_t m_obsolete2 = 0;
  bool m_isDisconnected = false;
  int32_t m_experience = 0;
  int32_t m_attackBuffUpgrade = 0;
  int32_t m_attackBuffItem = 0;
  int32_t m_defenceBuffUpgrade = 0;
  int32_t m_defenceBuffItem = 0;
  int32_t m_rangeAttackBuffUpgrade = 0;
  int32_t m_rangeAttackBuffItem = 0;
  int32_t m_chargeBuffUpgrade = 0;
  int32_t m_chargeBuffItem = 0;
  // Parentheses matter here: (3) makes three ranks of 0, while {3} would make a single rank of 3.
  CommaArray<int32_t> m_skillRanks = std::vector<int32_t>(3);
  // Six slots, each holding the enum's zero value. ServerMilitary::AddUnit writes None into all
  // six when it creates a unit.
  CommaArray<EquipmentItemType> m_equipments = std::vector<EquipmentItemType>(6);
  CommaArray<int32_t> m_medalIDs = std::vector<int32_t>(6);
  ::MasterEffectType m_masterEffectType{};
  int32_t m_attackBuffTown = 0;
  bool m_dirty = false;
};

// The top of the record, holding the five lists. An assignment carries an ID and a slot but no
// pointer to its unit, so the unit itself has to be looked up, as GetUnit does by ID.
class MilitaryConfig : public CommaRecord<MilitaryConfig> {
 public:
  using Unit = MilitaryConfigUnit;

  // Serves both the unlocked and the chosen powers. Each list owns its own objects, so a chosen
  // power is a copy whose rank and bonus can differ from those of the unlocked one.
  struct PowerConfig : CommaRecord<PowerConfig> {
    PowerType Type{};
    int32_t Rank = 0;
    CommaArray<MasterEffectType> MasterEffects = std::vector<MasterEffectType>();
    int32_t PowerCooldownBonus() const { return m_cooldownBonus; }
    // Writes the field directly; a PowerConfig has no dirty mark of its own and no link to the
    // config that holds it.
    void PowerCooldownBonus(int32_t v) { m_cooldownBonus = v; }
    int32_t m_cooldownBonus = 0;

    // Must be spelled out, because declaring the constructor below removes the implicit default
    // one.
    PowerConfig() = default;
    PowerConfig(PowerType type, int32_t rank) : Type(type), Rank(rank) {}
    template <class Self, class Io>
    static void CommaFields(Self& s, Io& io) {
      io(s.Type);
      io(s.Rank);
      io(s.MasterEffects);
      io(s.m_cooldownBonus);
    }
  };

  // Places one unit in one formation slot. It is a plain value that can be copied, which
  // ServerMilitary relies on when it installs a new formation.
  struct ArmyUnitConfig : CommaRecord<ArmyUnitConfig> {
    int32_t ID = 0;
    int32_t SlotX = 0;
    int32_t SlotY = 0;
    ArmyUnitConfig() = default;
    ArmyUnitConfig(int32_t id, int32_t x, int32_t y) : ID(id), SlotX(x), SlotY(y) {}
    template <class Self, class Io>
    static void CommaFields(Self& s, Io& io) {
      io(s.ID);
      io(s.SlotX);
      io(s.SlotY);
    }
  };

  using UnitList = std::vector<std::unique_ptr<Unit>>;
  using PowerList = std::vector<std::unique_ptr<PowerConfig>>;
  using AssignmentList = std::vector<std::unique_ptr<ArmyUnitConfig>>;

  // Read together with the Y below as a single slot, (2, 1), not as a whole column and a whole
  // row.
  static constexpr int32_t ArtilleryOnlySlotX = 2;
  static constexpr int32_t ArtilleryOnlySlotY = 1;
  // With units 1 to 4 as the whole army, the next ID from ServerMilitary::UniqueID is 5.
  static constexpr int32_t Peasant0UnitID = 1;
  static constexpr int32_t Peasant1UnitID = 2;
  static constexpr int32_t Hunter0UnitID = 3;
  static constexpr int32_t Hunter1UnitID = 4;
  static constexpr std::string_view Comma = ",";
  // Counts the powers from LastStand to WarCry without None. An array indexed by PowerType needs
  // one more entry, as the ten rows in PowerTypeInfo show.
  static constexpr int32_t PowerTypeCount = 9;

  // The lockable formation slots and the gated contents that open them.
  static const IntVector2 ms_lockableSlotPositions[4];
  // Has the same length as the position table, so a new lockable slot needs an entry in both.
  static const GatedContentType ms_lockableSlotGatedContentTypes[4];

  MilitaryConfig() = default;

  // A separate step: the constructor leaves all five lists empty and does not call this.
  void CreateDefaultSetup();

  // A unit has no link back to its config, so editing one raises the unit's own mark and not
  // m_dirty here.
  bool Dirty() const;
  void Dirty(bool value);

  int32_t PowerCooldownReductionPercent() const { return m_powerCooldownReductionPercent; }
  void PowerCooldownReductionPercent(int32_t v);
  int32_t AITier() const { return m_aiTier; }
  void AITier(int32_t v);

  // Units.
  Unit* GetUnit(int32_t id) const;
  bool HasUnit(UnitType unitType) const;
  // Gives the list itself, not a copy, so changes made through the reference do not touch m_dirty.
  // These accessors dereference without a check, which is why the lists must never be null.
  UnitList& GetAvailableUnits() { return *m_availableUnits; }
  AssignmentList& GetAssignedUnits() { return *m_assignedUnits; }
  PowerList& GetAvailablePowers() { return *m_availablePowers; }
  PowerList& GetAssignedPowers() { return *m_assignedPowers; }
  const std::vector<MasterType>& GetMasteries() const { return *m_masteries; }
  void AddUnitToAvailableUnits(std::unique_ptr<Unit> unit);
  void AddUnitToAssignedUnits(std::unique_ptr<ArmyUnitConfig> unit);
  // The list holds unique_ptr and cannot be copied, so callers hand it over with std::move and
  // give up ownership.
  void SetAssignedUnits(AssignmentList assignedUnits);
  int32_t RemoveUnitsFromAvailableUnits(const std::function<bool(const Unit&)>& match);
  int32_t RemoveUnitsFromAssignedUnits(const std::function<bool(const ArmyUnitConfig&)>& match);
  int32_t ArtilleryUnitCount() const;
  bool HasKnightsAssigned() const;
  bool HasCavalryAssigned() const;
  bool HasRangedUnitsAssigned() const;
  int32_t GetAssignedSoldierUnitsCount() const;
  bool IsArtilleryAssignedOnly() const;
  bool IsAnyAssignedUnitDisconnected() const;
  int32_t GetAssignedUnitCountWithSkill(SkillType skill, const BattleSystemSetup& settings,
                                        int32_t unitIDToIgnore) const;

  // Powers.
  PowerConfig* GetUnlockedPower(PowerType powerType) const;
  // There is no unlocked flag: a power counts as unlocked exactly when GetUnlockedPower finds an
  // entry for it, whatever its rank.
  bool IsPowerUnlocked(PowerType powerType) const { return GetUnlockedPower(powerType) != nullptr; }
  int32_t GetPowerRank(PowerType powerType) const;
  int32_t GetPowerCooldownBonus(PowerType powerType) const;
  bool SetPowerRank(PowerType powerType, int32_t rank);
  bool HasAssignedPower(PowerType powerType) const;
  int32_t GetAssignedPowerRank(PowerType powerType) const;
  // std::out_of_range outside the list.
  PowerConfig& GetAssignedPowerAtIndex(int32_t powerIndex) const;
  void AddPowerToAvailablePowers(std::unique_ptr<PowerConfig> power);
  void AddPowerToAssignedPowers(std::unique_ptr<PowerConfig> power);
  void RemovePowerFromAvailablePowers(PowerType powerType);
  void RemovePowerFromAssignedPowers(PowerType powerType);
  void ClearAssignedPowers();
  void SetAssignedPowers(PowerList assignedPowers);

  // Masteries.
  bool HasMastery(MasterType masterType) const;
  void AddMastery(MasterType masterType);
  void RemoveMastery(MasterType masterType);

  // Formation.
  // slotX, slotY are whole slot coordinates; GatedContentType::None when not lockable.
  static GatedContentType GetGatedContentTypeForSlot(int32_t slotX, int32_t slotY);
  // The lockable positions, in table order, whose content isUnlocked reports locked.
  static std::vector<IntVector2> GetLockedArmySlots(const std::function<bool(GatedContentType)>& isUnlocked);
  // Judges a proposal without installing it. lockedSlots comes from GetLockedArmySlots, so that
  // has to be called first, as ServerMilitary::TrySetArmyConfig does.
  bool IsValidArmyConfig(const std::vector<ArmyUnitConfig>& armyConfig, const std::vector<IntVector2>& lockedSlots) const;
  int32_t GetArmyRank(const BattleSystemSetup& settings) const;

  // The same order rule holds as for a unit. The chosen powers come before the chosen units, and
  // the unlocked powers after both.
  template <class Self, class Io>
  static void CommaFields(Self& s, Io& io) {
    // Has no accessor, yet it keeps the first place so that the cooldown percentage stays second.
    io(s.m_obsoleteAdvisor);
    io(s.m_powerCooldownReductionPercent);
    io(s.m_aiTier);
    io(s.m_availableUnits);
    io(s.m_assignedPowers);
    io(s.m_assignedUnits);
    io(s.m_availablePowers);
    io(s.m_masteries);
  }

 private:
  bool m_obsoleteAdvisor = false;
  int32_t m_powerCooldownReductionPercent = 0;
  int32_t m_aiTier = 0;
  // Never null: a count of -1 leaves the constructor's empty list.
  CommaArray<std::unique_ptr<Unit>> m_availableUnits = UnitList();
  CommaArray<std::unique_ptr<PowerConfig>> m_assignedPowers = PowerList();
  CommaArray<std::unique_ptr<ArmyUnitConfig>> m_assignedUnits = AssignmentList();
  CommaArray<std::unique_ptr<PowerConfig>> m_availablePowers = PowerList();
  // Starts as an empty list rather than unset, because GetMasteries dereferences it directly.
  CommaArray<MasterType> m_masteries = std::vector<MasterType>();
  bool m_dirty = false;
};
