#pragma once
// The soldier animation timing table. The battle model, shared by client and
// server, times a soldier's actions by the animations that show them and lands
// a blow at the attack animation's synchronisation moment. The server sends the
// table with the battle's setup as one comma line; the model uses only the
// numbers, the clip names are for the view.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/sim/Fixed32.h"
#include "engine/core/enum_names.h"
#include "tuning/CommaRecord.h"

namespace VozazaradAderaz {

#define VOZAZARADADERAZ_BATTLE_ANIM_GROUP_TYPE_VALUES(V, A)                                              \
  V(AxeAttack)                                                                                           \
  V(AxeDefend) V(AxedoubleAttack) V(AxedoubleDefend) V(AxedoubleLocomo) V(AxedoubleMeleeLocomo)          \
      V(BowRanged) V(BowLocomo) V(CrossbowRanged) V(CrossbowLocomo) V(LongswordAttack) V(LongswordDefend) \
          V(LongswordLocomo) V(LongswordMeleeLocomo) V(SpearAttack) V(SpearDefend) V(SpearLocomo)        \
              V(SpearMeleeLocomo) V(SpearRanged) V(SwordAttack) V(SwordDefend) V(SwordLocomo)            \
                  V(SwordMeleeLocomo) V(SworddoubleAttack) V(SworddoubleDefend) V(SworddoubleLocomo)     \
                      V(SworddoubleMeleeLocomo) V(CavalryLocomo) V(CavalryLightMeleeLocomo)              \
                          V(CavalryLightAttack) V(CavalryLightDefend) V(CavalryHeavyMeleeLocomo)         \
                              V(CavalryHeavyAttack) V(CavalryHeavyDefend) V(InfantryFlee) V(CavalryFlee) \
                                  V(Count) V(None)
ENGINE_ENUM(BattleAnimGroupType, int32_t, VOZAZARADADERAZ_BATTLE_ANIM_GROUP_TYPE_VALUES)

#define VOZAZARADADERAZ_BATTLE_ANIM_CATEGORY_TYPE_VALUES(V, A)                                                   \
  V(LocomoIdle) V(LocomoAggro) V(LocomoSwap) V(LocomoWalk) V(LocomoRun) V(LocomoSprint) V(LocomoTurnLeft90)      \
  V(LocomoTurnRight90) V(LocomoTurn180) V(LocomoPanicStart) V(LocomoPanic) V(LocomoPanicEnd) V(LocomoMeleeIdle) \
  V(LocomoMeleeAggro) V(LocomoMeleeFightIdle) V(LocomoMeleeFightAggro) V(LocomoMeleeRun)                       \
  V(LocomoMeleeRunToStand) V(LocomoMeleeTurnLeft90) V(LocomoMeleeTurnRight90) V(LocomoMeleeTurn180)             \
  V(LocomoFleeDropWeapon) V(LocomoFleeTurnLeft90) V(LocomoFleeTurnRight90) V(LocomoFleeTurn180) V(LocomoFleeRun) \
  V(DefendDieOnFire) V(LocomoDieOnFireMoving) V(LocomoDieArrowMoving) V(LocomoDieSpearMovingFront)              \
  V(LocomoDieSpearMovingLeft) V(LocomoDieSpearMovingRight) V(LocomoDieSpearMovingRear)                          \
  V(CavalryChargeKillCavalry) V(ChargeKill) V(ChargeDie) V(ChargeDieStationary) V(AttackHitMidLeft)             \
  V(AttackHitMidRight) V(AttackHitMidCentre) V(AttackHitHighCentreRight90) V(AttackHitHighCentreLeft90)         \
  V(AttackHitHighCentre180) V(AttackHitHighLeft) V(AttackHitHighRight) V(AttackHitHighCentre)                   \
  V(CavalryAttackInfantryHitLeftFront) V(CavalryAttackInfantryHitRightFront)                                    \
  V(CavalryAttackInfantryHitLeftRear) V(CavalryAttackInfantryHitRightRear)                                      \
  V(CavalryAttackInfantryKillLeftFront) V(CavalryAttackInfantryKillRightFront)                                  \
  V(CavalryAttackInfantryKillLeftRear) V(CavalryAttackInfantryKillRightRear)                                    \
  V(CavalryAttackInfantryMissLeftFront) V(CavalryAttackInfantryMissRightFront)                                  \
  V(CavalryAttackInfantryMissLeftRear) V(CavalryAttackInfantryMissRightRear) V(CavalryAttackCavalryHitMidLeft)  \
  V(CavalryAttackCavalryHitMidRight) V(CavalryAttackCavalryHitHighLeft) V(CavalryAttackCavalryHitHighRight)     \
  V(CavalryAttackCavalryKillLeft) V(CavalryAttackCavalryKillRight) V(AttackMiss) V(AttackKillMid)               \
  V(AttackKillHighLeft) V(AttackKillHighRight) V(AttackKillHighCentre) V(AttackCavalryHitMid)                   \
  V(AttackCavalryHitHigh) V(AttackCavalryKillMid) V(AttackCavalryKillHigh) V(DefendBlockMidLeft)                \
  V(DefendBlockMidRight) V(DefendBlockMidCentre) V(DefendBlockHighCentreLeft90) V(DefendBlockHighCentreRight90) \
  V(DefendBlockHighCentre180) V(DefendBlockHighLeft) V(DefendBlockHighRight) V(DefendBlockHighCentre)           \
  V(DefendDodge) V(DefendDieMid) V(DefendDieHighLeft) V(DefendDieHighRight) V(DefendDieHighCentre)              \
  V(DefendDieArrowFront) V(DefendDieArrowBack) V(DefendDieArrowLeft) V(DefendDieArrowRight)                     \
  V(DefendDieSpearFront) V(DefendDieSpearBack) V(DefendDieSpearLeft) V(DefendDieSpearRight)                     \
  V(DefendDieImpactFront) V(DefendDieImpactBack) V(DefendDieImpactLeft) V(DefendDieImpactRight)                 \
  V(DefendDieImpaleFront) V(CavalryDefendInfantryBlockMidLeft) V(CavalryDefendInfantryBlockMidRight)            \
  V(CavalryDefendInfantryBlockHighLeft) V(CavalryDefendInfantryBlockHighRight) V(CavalryDefendInfantryDieLeft)  \
  V(CavalryDefendInfantryDieRight) V(CavalryDefendCavalryBlockMidLeft) V(CavalryDefendCavalryBlockMidRight)     \
  V(CavalryDefendCavalryBlockHighLeft) V(CavalryDefendCavalryBlockHighRight) V(CavalryDefendCavalryDieLeft)     \
  V(CavalryDefendCavalryDieRight) V(RangeIdleToAim) V(RangeAim) V(RangeAimToIdle) V(RangeFireToAim)             \
  V(RangeFireToIdle) V(RangeToMeleeWeapon) V(RangeAimToMeleeWeapon) V(MeleeToRangeWeapon)                       \
  V(MeleeToRangeAimWeapon) V(RangeDieArrowFront) V(RangeDieArrowBack) V(RangeDieArrowLeft)                      \
  V(RangeDieArrowRight) V(RangeDieSpearFront) V(RangeDieSpearBack) V(RangeDieSpearLeft) V(RangeDieSpearRight)   \
  V(RangeDieImpactFront) V(RangeDieImpactBack) V(RangeDieImpactLeft) V(RangeDieImpactRight)                     \
  V(RangeDieImpaleFront) V(RangeDieArrowMoving) V(RangeDieSpearMoving) V(RangeDieOnFire)                        \
  V(RangeDieOnFireMoving) V(Count) V(None)
ENGINE_ENUM(BattleAnimCategoryType, int32_t, VOZAZARADADERAZ_BATTLE_ANIM_CATEGORY_TYPE_VALUES)

// One animation variation: its clip, length and the moment the blow lands.
class BattleAnimInfo : public CommaRecord<BattleAnimInfo> {
 public:
  CommaString Name;  // the clip's name; may be null
  int32_t Index = 0;
  int32_t LengthInMs = 0;
  int32_t SyncTimeInMs = 0;

  Fixed32 Length() const { return Fixed32(LengthInMs) / Fixed32::OneThousand; }
  Fixed32 SyncTime() const { return Fixed32(SyncTimeInMs) / Fixed32::OneThousand; }

  // "x" for null; FormatError("Nesting too deep") for a name holding ";".
  static std::string EncodeString(const CommaString& s) { return ::EncodeString(s); }
  static CommaString DecodeString(std::string_view s) { return ::DecodeString(s); }

  template <class Self, class Io>
  static void CommaFields(Self& s, Io& io) {
    io(s.Name);
    io(s.Index);
    io(s.LengthInMs);
    io(s.SyncTimeInMs);
  }
};

class BattleAnimCategory : public CommaRecord<BattleAnimCategory> {
 public:
  CommaArray<std::unique_ptr<BattleAnimInfo>> Variations;  // null when absent

  BattleAnimCategory() = default;
  BattleAnimCategory(const BattleAnimCategory& o);
  BattleAnimCategory& operator=(const BattleAnimCategory& o);
  BattleAnimCategory(BattleAnimCategory&&) noexcept = default;
  BattleAnimCategory& operator=(BattleAnimCategory&&) noexcept = default;

  template <class Self, class Io>
  static void CommaFields(Self& s, Io& io) {
    io(s.Variations);
  }
};

class BattleAnimGroup : public CommaRecord<BattleAnimGroup> {
 public:
  static constexpr std::size_t PlaceCount = static_cast<std::size_t>(BattleAnimCategoryType::Count);
  // Indexed by BattleAnimCategoryType; empty places are null.
  CommaArray<std::unique_ptr<BattleAnimCategory>> Categories;

  BattleAnimGroup() : Categories(std::vector<std::unique_ptr<BattleAnimCategory>>(PlaceCount)) {}
  BattleAnimGroup(const BattleAnimGroup& o);
  BattleAnimGroup& operator=(const BattleAnimGroup& o);
  BattleAnimGroup(BattleAnimGroup&&) noexcept = default;
  BattleAnimGroup& operator=(BattleAnimGroup&&) noexcept = default;

  // The category's variations; null when its place is empty or has none.
  const std::vector<std::unique_ptr<BattleAnimInfo>>* GetVariations(BattleAnimCategoryType categoryType) const;
  // Copies every filled category place of other over the same place here
  // (an empty variation array still replaces).
  void CopyFilledCategoriesFrom(const BattleAnimGroup& other);

  template <class Self, class Io>
  static void CommaFields(Self& s, Io& io) {
    io(s.Categories);
  }
};

class BattleAnimSetup : public CommaRecord<BattleAnimSetup> {
 public:
  static constexpr std::size_t PlaceCount = static_cast<std::size_t>(BattleAnimGroupType::Count);
  // Indexed by BattleAnimGroupType; empty places are null.
  CommaArray<std::unique_ptr<BattleAnimGroup>> Groups;

  BattleAnimSetup() : Groups(std::vector<std::unique_ptr<BattleAnimGroup>>(PlaceCount)) {}
  BattleAnimSetup(const BattleAnimSetup& o);
  BattleAnimSetup& operator=(const BattleAnimSetup& o);
  BattleAnimSetup(BattleAnimSetup&&) noexcept = default;
  BattleAnimSetup& operator=(BattleAnimSetup&&) noexcept = default;

  // Null for None (or a type outside the table); otherwise the group in that
  // place, which may be null.
  const BattleAnimGroup* GetGroup(BattleAnimGroupType groupType) const;
  // The largest clip Index of all variations plus 1 (1 without variations).
  // Empty group, category and variation places are passed over.
  int32_t ClipCount() const;
  // A unit's full group: the categories of the given groups copied in order,
  // a later group's filled place replacing an earlier one's.
  BattleAnimGroup BuildUnitActions(const std::vector<BattleAnimGroupType>& groupTypes) const;

  template <class Self, class Io>
  static void CommaFields(Self& s, Io& io) {
    io(s.Groups);
  }
};

}  // namespace VozazaradAderaz
