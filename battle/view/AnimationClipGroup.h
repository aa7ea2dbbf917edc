#pragma once
// Editor data that gathers the soldier animation clips by animation
// category: per clip group, which categories it holds, their clip
// variations and, for the melee groups, each clip's sync time. At run time
// the soldiers' clips come from the simulation's animation table and are
// loaded by name; these components only fix the grouping of the categories.
#include <array>
#include <string>
#include <vector>

#include "battle/sim/BattleAnimSetup.h"
#include "engine/anim/clip.h"
#include "engine/core/object.h"

namespace ZarizadirEzoder {

struct AnimationClipInfo {
  engine::AssetRef<engine::AnimationClip> Clip;
  float SyncTime = 0;  // seconds

  template <class V>
  void visit(V& v) {
    v("Clip", Clip);
    v("SyncTime", SyncTime);
  }
};

struct AnimationClipVariations {
  // The name of a BattleAnimCategoryType.
  std::string Category;
  std::vector<AnimationClipInfo> Infos;

  template <class V>
  void visit(V& v) {
    v("Category", Category);
    v("Infos", Infos);
  }
};

class AnimationClipGroup : public engine::Component {
 public:
  using CategoryType = VozazaradAderaz::BattleAnimCategoryType;

  std::vector<AnimationClipVariations> ClipCategories;

  virtual bool NeedsSyncTimes() const = 0;
  virtual const std::vector<CategoryType>& CategoryTypes() const = 0;

  // One entry per category of the group, in its order, each keeping the
  // variations it had; false when the entries already matched.
  bool UpdateCategories();
  // The entry of the category; none when there is none.
  AnimationClipVariations* FindClipVariations(CategoryType category);

  template <class V>
  void visit(V& v) {
    v("ClipCategories", ClipCategories);
  }
};

#define HEXMARCH_ANIMATION_CLIP_GROUP(Name)                                          \
  class Name : public AnimationClipGroup {                                           \
   public:                                                                           \
    Name();                                                                          \
    bool NeedsSyncTimes() const override;                                            \
    const std::vector<CategoryType>& CategoryTypes() const override { return m_categoryTypes; } \
                                                                                     \
   private:                                                                          \
    std::vector<CategoryType> m_categoryTypes;                                       \
  };

HEXMARCH_ANIMATION_CLIP_GROUP(LocomoAnimationClipGroup)
HEXMARCH_ANIMATION_CLIP_GROUP(MeleeLocomoAnimationClipGroup)
HEXMARCH_ANIMATION_CLIP_GROUP(AttackAnimationClipGroup)
HEXMARCH_ANIMATION_CLIP_GROUP(DefendAnimationClipGroup)
HEXMARCH_ANIMATION_CLIP_GROUP(CavalryAttackAnimationClipGroup)
HEXMARCH_ANIMATION_CLIP_GROUP(CavalryDefendAnimationClipGroup)
HEXMARCH_ANIMATION_CLIP_GROUP(RangedAnimationClipGroup)
HEXMARCH_ANIMATION_CLIP_GROUP(FleeAnimationClipGroup)

#undef HEXMARCH_ANIMATION_CLIP_GROUP

// The clip groups of every animation group type below Count, indexed by it.
class AnimationClipGroups : public engine::Component {
 public:
  static constexpr std::size_t GroupCount = static_cast<std::size_t>(VozazaradAderaz::BattleAnimGroupType::Count);

  std::vector<engine::Handle<AnimationClipGroup>> Groups = std::vector<engine::Handle<AnimationClipGroup>>(GroupCount);

  template <class V>
  void visit(V& v) {
    v("Groups", Groups);
  }
};

}  // namespace ZarizadirEzoder
