/*
 * Fixes which animation categories each clip group holds and keeps a group's stored entries in
 * step with that list. Each group's constructor fills m_categoryTypes, which CategoryTypes() hands
 * to UpdateCategories; that rebuilds ClipCategories in the same order, looking up old entries
 * through FindClipVariations so that their clips survive. Entries are keyed by the category's name
 * as text, made by NameOf for both storing and searching, so a renamed category no longer matches
 * its stored entry. The constructors leave ClipCategories empty.
 */
#include "battle/view/AnimationClipGroup.h"

#include "engine/core/enum_names.h"
#include "engine/core/registry.h"

namespace ZarizadirEzoder {

using C = VozazaradAderaz::BattleAnimCategoryType;

// The eight groups name engine::Component as their base rather than AnimationClipGroup, which has
// no line of its own here.
ENGINE_COMPONENT(LocomoAnimationClipGroup, "LocomoAnimationClipGroup", engine::Component);
ENGINE_COMPONENT(MeleeLocomoAnimationClipGroup, "MeleeLocomoAnimationClipGroup", engine::Component);
ENGINE_COMPONENT(AttackAnimationClipGroup, "AttackAnimationClipGroup", engine::Component);
ENGINE_COMPONENT(DefendAnimationClipGroup, "DefendAnimationClipGroup", engine::Component);
ENGINE_COMPONENT(CavalryAttackAnimationClipGroup, "CavalryAttackAnimationClipGroup", engine::Component);
ENGINE_COMPONENT(CavalryDefendAnimationClipGroup, "CavalryDefendAnimationClipGroup", engine::Component);
ENGINE_COMPONENT(RangedAnimationClipGroup, "RangedAnimationClipGroup", engine::Component);
ENGINE_COMPONENT(FleeAnimationClipGroup, "FleeAnimationClipGroup", engine::Component);
ENGINE_COMPONENT(AnimationClipGroups, "AnimationClipGroups", engine::Component);

namespace {

// The text must be the same as the one stored in AnimationClipVariations::Category, since entries
// are found and compared by it.
std::string NameOf(C category) { return std::string(engine::EnumNames<C>::name(category)); }

// The die categories that every defending group holds.
const std::vector<C> kDefendDeaths = {
    C::DefendDieArrowFront, C::DefendDieArrowBack,   C::DefendDieArrowLeft,  C::DefendDieArrowRight,
    C::DefendDieSpearFront, C::DefendDieSpearBack,   C::DefendDieSpearLeft,  C::DefendDieSpearRight,
    C::DefendDieImpactFront, C::DefendDieImpactBack, C::DefendDieImpactLeft, C::DefendDieImpactRight,
    C::DefendDieImpaleFront, C::DefendDieOnFire,
};

// first is taken by value, so appending changes only the local copy and kDefendDeaths can be
// shared by both defending groups.
std::vector<C> Joined(std::vector<C> first, const std::vector<C>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

}  // namespace

// Brings ClipCategories in line with CategoryTypes(). Entries whose name is not in the list are
// dropped with their clips, and missing ones are added without clips. For a FleeAnimationClipGroup
// with no entries, list gets 4 empty ones, 0 differs from 4, and the result is true; a second call
// finds the same 4 names and returns false. A true result replaces the vector, so pointers from
// FindClipVariations are then invalid.
bool AnimationClipGroup::UpdateCategories() {
  const std::vector<CategoryType>& types = CategoryTypes();
  std::vector<AnimationClipVariations> list;
  list.reserve(types.size());
  for (CategoryType type : types) {
    // Entries are copied, not moved, because ClipCategories is still compared below and stays in
    // place when nothing changed.
    if (const AnimationClipVariations* existing = FindClipVariations(type))
      list.push_back(*existing);
    else
      list.push_back({NameOf(type), {}});
  }
  bool same = ClipCategories.size() == list.size();
  // Only names and their order count, not the clips. The size test above sets same first, so the
  // index never runs past ClipCategories.
  for (std::size_t i = 0; same && i < list.size(); ++i) same = ClipCategories[i].Category == list[i].Category;
  if (same) return false;
  ClipCategories = std::move(list);
  return true;
}

// Linear search by name; the first match wins if a name is stored twice, so UpdateCategories drops
// the later one. The pointer leads into ClipCategories and lasts only until that vector is
// changed.
AnimationClipVariations* AnimationClipGroup::FindClipVariations(CategoryType category) {
  const std::string name = NameOf(category);
  for (AnimationClipVariations& entry : ClipCategories)
    if (entry.Category == name) return &entry;
  return nullptr;
}

LocomoAnimationClipGroup::LocomoAnimationClipGroup()
    : m_categoryTypes{C::LocomoIdle,       C::LocomoAggro,        C::LocomoSwap,    C::LocomoWalk,
                      C::LocomoTurnLeft90, C::LocomoTurnRight90,  C::LocomoTurn180, C::LocomoPanicStart,
                      C::LocomoPanic,      C::LocomoPanicEnd} {}
bool LocomoAnimationClipGroup::NeedsSyncTimes() const { return false; }

MeleeLocomoAnimationClipGroup::MeleeLocomoAnimationClipGroup()
    : m_categoryTypes{C::LocomoRun,
                      C::LocomoSprint,
                      C::LocomoMeleeTurnLeft90,
                      C::LocomoMeleeTurnRight90,
                      C::LocomoMeleeTurn180,
                      C::LocomoMeleeRun,
                      C::LocomoMeleeRunToStand,
                      C::CavalryChargeKillCavalry,
                      C::ChargeKill,
                      C::ChargeDie,
                      C::ChargeDieStationary,
                      C::LocomoMeleeIdle,
                      C::LocomoMeleeAggro,
                      C::LocomoMeleeFightIdle,
                      C::LocomoMeleeFightAggro,
                      C::LocomoFleeDropWeapon,
                      C::LocomoDieOnFireMoving,
                      C::LocomoDieArrowMoving,
                      C::LocomoDieSpearMovingFront,
                      C::LocomoDieSpearMovingLeft,
                      C::LocomoDieSpearMovingRight,
                      C::LocomoDieSpearMovingRear} {}
bool MeleeLocomoAnimationClipGroup::NeedsSyncTimes() const { return false; }

// 18 categories. Here Right90 comes before Left90, while DefendAnimationClipGroup lists Left90
// first, so equal positions in the two lists are not a matching pair; go by category, not index.
AttackAnimationClipGroup::AttackAnimationClipGroup()
    : m_categoryTypes{C::AttackHitMidLeft,          C::AttackHitMidRight,         C::AttackHitMidCentre,
                      C::AttackHitHighCentreRight90, C::AttackHitHighCentreLeft90, C::AttackHitHighCentre180,
                      C::AttackHitHighLeft,          C::AttackHitHighRight,        C::AttackHitHighCentre,
                      C::AttackMiss,                 C::AttackKillMid,             C::AttackKillHighLeft,
                      C::AttackKillHighRight,        C::AttackKillHighCentre,      C::AttackCavalryHitMid,
                      C::AttackCavalryHitHigh,       C::AttackCavalryKillMid,      C::AttackCavalryKillHigh} {}
// True for the four attack and defend groups, infantry and cavalry; the other four return false.
bool AttackAnimationClipGroup::NeedsSyncTimes() const { return true; }

// 14 categories of its own followed by the 14 shared deaths, 28 in all. The order matters, as
// UpdateCategories treats a changed order as a difference and rewrites the entries.
DefendAnimationClipGroup::DefendAnimationClipGroup()
    : m_categoryTypes{Joined({C::DefendBlockMidLeft, C::DefendBlockMidRight, C::DefendBlockMidCentre,
                              C::DefendBlockHighCentreLeft90, C::DefendBlockHighCentreRight90,
                              C::DefendBlockHighCentre180, C::DefendBlockHighLeft, C::DefendBlockHighRight,
                              C::DefendBlockHighCentre, C::DefendDodge, C::DefendDieMid, C::DefendDieHighLeft,
                              C::DefendDieHighRight, C::DefendDieHighCentre},
                             kDefendDeaths)} {}
bool DefendAnimationClipGroup::NeedsSyncTimes() const { return true; }

CavalryAttackAnimationClipGroup::CavalryAttackAnimationClipGroup()
    : m_categoryTypes{C::CavalryAttackInfantryHitLeftFront,  C::CavalryAttackInfantryHitRightFront,
                      C::CavalryAttackInfantryHitLeftRear,   C::CavalryAttackInfantryHitRightRear,
                      C::CavalryAttackCavalryHitMidLeft,     C::CavalryAttackCavalryHitMidRight,
                      C::CavalryAttackCavalryHitHighLeft,    C::CavalryAttackCavalryHitHighRight,
                      C::CavalryAttackInfantryKillLeftFront, C::CavalryAttackInfantryKillRightFront,
                      C::CavalryAttackInfantryKillLeftRear,  C::CavalryAttackInfantryKillRightRear,
                      C::CavalryAttackCavalryKillLeft,       C::CavalryAttackCavalryKillRight,
                      C::CavalryAttackInfantryMissLeftFront, C::CavalryAttackInfantryMissRightFront,
                      C::CavalryAttackInfantryMissLeftRear,  C::CavalryAttackInfantryMissRightRear} {}
bool CavalryAttackAnimationClipGroup::NeedsSyncTimes() const { return true; }

// 12 of its own plus the same 14 deaths, 26 entries.
CavalryDefendAnimationClipGroup::CavalryDefendAnimationClipGroup()
    : m_categoryTypes{Joined({C::CavalryDefendInfantryBlockMidLeft, C::CavalryDefendInfantryBlockMidRight,
                              C::CavalryDefendInfantryBlockHighLeft, C::CavalryDefendInfantryBlockHighRight,
                              C::CavalryDefendInfantryDieLeft, C::CavalryDefendInfantryDieRight,
                              C::CavalryDefendCavalryBlockMidLeft, C::CavalryDefendCavalryBlockMidRight,
                              C::CavalryDefendCavalryBlockHighLeft, C::CavalryDefendCavalryBlockHighRight,
                              C::CavalryDefendCavalryDieLeft, C::CavalryDefendCavalryDieRight},
                             kDefendDeaths)} {}
bool CavalryDefendAnimationClipGroup::NeedsSyncTimes() const { return true; }

// The deaths here are RangeDie categories of their own, so a change to kDefendDeaths does not
// reach this group.
RangedAnimationClipGroup::RangedAnimationClipGroup()
    : m_categoryTypes{C::RangeIdleToAim,       C::RangeAim,           C::RangeAimToIdle,      C::RangeFireToAim,
                      C::RangeFireToIdle,      C::RangeToMeleeWeapon, C::RangeAimToMeleeWeapon,
                      C::MeleeToRangeWeapon,   C::MeleeToRangeAimWeapon, C::RangeDieArrowFront,
                      C::RangeDieArrowBack,    C::RangeDieArrowLeft,  C::RangeDieArrowRight,  C::RangeDieSpearFront,
                      C::RangeDieSpearBack,    C::RangeDieSpearLeft,  C::RangeDieSpearRight,  C::RangeDieImpactFront,
                      C::RangeDieImpactBack,   C::RangeDieImpactLeft, C::RangeDieImpactRight, C::RangeDieImpaleFront,
                      C::RangeDieOnFire,       C::RangeDieOnFireMoving, C::RangeDieArrowMoving,
                      C::RangeDieSpearMoving} {}
bool RangedAnimationClipGroup::NeedsSyncTimes() const { return false; }

FleeAnimationClipGroup::FleeAnimationClipGroup()
    : m_categoryTypes{C::LocomoFleeTurnLeft90, C::LocomoFleeTurnRight90, C::LocomoFleeTurn180, C::LocomoFleeRun} {}
bool FleeAnimationClipGroup::NeedsSyncTimes() const { return false; }

}  // namespace ZarizadirEzoder
