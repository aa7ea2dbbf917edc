// The animation clip groups of the editor data: which categories each group
// holds, and how their entries are brought in line with that list while
// keeping the variations already gathered.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "battle/view/AnimationClipGroup.h"
#include "engine/core/enum_names.h"
#include "engine/core/registry.h"
#include "engine/testing/world.h"

namespace battle_view_test {
namespace {

using namespace ZarizadirEzoder;
using C = VozazaradAderaz::BattleAnimCategoryType;

// Clip entries store their category as text, so the tests turn enum values into the registered
// names to compare them.
std::string Name(C c) { return std::string(engine::EnumNames<C>::name(c)); }

// The size, both ends and the absence of duplicates are checked for each group's list, so adding
// or removing a category means changing its count here. Groups may share a category:
// DefendDieOnFire ends both defend lists.
TEST(AnimationClipGroups, EachGroupHoldsItsCategoriesOnceAndIsRegistered) {
  engine::testing::World world;
  engine::SceneObject& o = engine::SceneObject::create("Clip groups");
  struct Case {
    AnimationClipGroup* group;
    const char* name;
    bool syncTimes;
    std::size_t count;
    C first, last;
  };
  // The groups all sit on one scene object, which owns them; the table holds plain pointers that
  // are good only while that object lives.
  const std::vector<Case> cases = {
      {&o.add_component<LocomoAnimationClipGroup>(), "LocomoAnimationClipGroup", false, 10, C::LocomoIdle,
       C::LocomoPanicEnd},
      {&o.add_component<MeleeLocomoAnimationClipGroup>(), "MeleeLocomoAnimationClipGroup", false, 22, C::LocomoRun,
       C::LocomoDieSpearMovingRear},
      {&o.add_component<AttackAnimationClipGroup>(), "AttackAnimationClipGroup", true, 18, C::AttackHitMidLeft,
       C::AttackCavalryKillHigh},
      {&o.add_component<DefendAnimationClipGroup>(), "DefendAnimationClipGroup", true, 28, C::DefendBlockMidLeft,
       C::DefendDieOnFire},
      {&o.add_component<CavalryAttackAnimationClipGroup>(), "CavalryAttackAnimationClipGroup", true, 18,
       C::CavalryAttackInfantryHitLeftFront, C::CavalryAttackInfantryMissRightRear},
      {&o.add_component<CavalryDefendAnimationClipGroup>(), "CavalryDefendAnimationClipGroup", true, 26,
       C::CavalryDefendInfantryBlockMidLeft, C::DefendDieOnFire},
      {&o.add_component<RangedAnimationClipGroup>(), "RangedAnimationClipGroup", false, 26, C::RangeIdleToAim,
       C::RangeDieSpearMoving},
      {&o.add_component<FleeAnimationClipGroup>(), "FleeAnimationClipGroup", false, 4, C::LocomoFleeTurnLeft90,
       C::LocomoFleeRun},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NE(engine::ComponentRegistry::find(c.name), nullptr);
    EXPECT_EQ(c.group->NeedsSyncTimes(), c.syncTimes);
    const auto& types = c.group->CategoryTypes();
    // Asserted, not just expected, because front() and back() below need a list that is not empty.
    ASSERT_EQ(types.size(), c.count);
    EXPECT_EQ(types.front(), c.first);
    EXPECT_EQ(types.back(), c.last);
    // A set drops duplicates, so equal sizes mean that no category is repeated.
    EXPECT_EQ(std::set<C>(types.begin(), types.end()).size(), types.size()) << "no category twice";
  }
  EXPECT_NE(engine::ComponentRegistry::find("AnimationClipGroups"), nullptr);
  EXPECT_EQ(o.add_component<AnimationClipGroups>().Groups.size(), 36u);
}

// UpdateCategories returns true when it had to change the entries and false when they already
// matched the list, so a caller can tell whether the data was altered.
TEST(AnimationClipGroups, UpdatingKeepsTheGatheredVariations) {
  engine::testing::World world;
  auto& group = engine::SceneObject::create("Flee clips").add_component<FleeAnimationClipGroup>();
  EXPECT_EQ(group.FindClipVariations(C::LocomoFleeRun), nullptr) << "no entries yet";
  ASSERT_TRUE(group.UpdateCategories());
  std::vector<std::string> names;
  for (const auto& entry : group.ClipCategories) names.push_back(entry.Category);
  EXPECT_EQ(names, (std::vector<std::string>{Name(C::LocomoFleeTurnLeft90), Name(C::LocomoFleeTurnRight90),
                                             Name(C::LocomoFleeTurn180), Name(C::LocomoFleeRun)}));
  // The 0.25 marks this variation, so that it can be recognised after the entries are rebuilt. No
  // clip is needed for that.
  group.FindClipVariations(C::LocomoFleeRun)->Infos.push_back({nullptr, 0.25f});
  EXPECT_FALSE(group.UpdateCategories()) << "already in line";
  ASSERT_EQ(group.FindClipVariations(C::LocomoFleeRun)->Infos.size(), 1u);

  // An entry missing (as after a category joined the group) and one out of
  // place: rebuilt in order, each entry keeping its variations.
  group.ClipCategories.erase(group.ClipCategories.begin());
  // After the erase the order is right 90, 180, run; the swap makes it run, 180, right 90. One
  // entry is now missing and two are out of place.
  std::swap(group.ClipCategories[0], group.ClipCategories[2]);
  ASSERT_TRUE(group.UpdateCategories());
  ASSERT_EQ(group.ClipCategories.size(), 4u);
  EXPECT_EQ(group.ClipCategories[0].Category, Name(C::LocomoFleeTurnLeft90));
  // The entry that had been erased comes back new and so has no variations.
  EXPECT_TRUE(group.ClipCategories[0].Infos.empty());
  EXPECT_EQ(group.ClipCategories[3].Category, Name(C::LocomoFleeRun));
  // The run entry went from place 0 to place 3 and brought its variation along, so the rebuild
  // matches entries by category and not by position.
  ASSERT_EQ(group.ClipCategories[3].Infos.size(), 1u);
  EXPECT_FLOAT_EQ(group.ClipCategories[3].Infos[0].SyncTime, 0.25f);
  // Null is also the answer for a category outside the group when the entries are filled, so it
  // does not by itself mean that an update is due.
  EXPECT_EQ(group.FindClipVariations(C::LocomoIdle), nullptr) << "not a flee category";
}

}  // namespace
}  // namespace battle_view_test
