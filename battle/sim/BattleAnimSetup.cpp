/*
 * Gives the three nested animation tables value copies and answers lookups in them. Each level
 * owns its children through unique pointers, so copying a setup runs DeepCopy for groups, then
 * categories, then variations. BuildUnitActions joins the lookups and copies: it fetches groups
 * through GetGroup and lays their categories over one another in a new group.
 */
#include "battle/sim/BattleAnimSetup.h"

namespace VozazaradAderaz {

namespace {

// An absent array stays absent, and a null element stays null instead of being dropped, since an
// element's position is its enum value. Elements are cloned by their own copy constructors, which
// carries the copy down the levels.
template <class T>
CommaArray<std::unique_ptr<T>> DeepCopy(const CommaArray<std::unique_ptr<T>>& a) {
  if (!a) return std::nullopt;
  std::vector<std::unique_ptr<T>> v;
  v.reserve(a->size());
  for (const auto& e : *a) v.push_back(e ? std::make_unique<T>(*e) : nullptr);
  return v;
}

}  // namespace

BattleAnimCategory::BattleAnimCategory(const BattleAnimCategory& o) : Variations(DeepCopy(o.Variations)) {}
BattleAnimCategory& BattleAnimCategory::operator=(const BattleAnimCategory& o) {
  if (this != &o) Variations = DeepCopy(o.Variations);
  return *this;
}

BattleAnimGroup::BattleAnimGroup(const BattleAnimGroup& o) : Categories(DeepCopy(o.Categories)) {}
BattleAnimGroup& BattleAnimGroup::operator=(const BattleAnimGroup& o) {
  if (this != &o) Categories = DeepCopy(o.Categories);
  return *this;
}

BattleAnimSetup::BattleAnimSetup(const BattleAnimSetup& o) : Groups(DeepCopy(o.Groups)) {}
BattleAnimSetup& BattleAnimSetup::operator=(const BattleAnimSetup& o) {
  if (this != &o) Groups = DeepCopy(o.Groups);
  return *this;
}

// The returned pointer refers to the array inside this group, so it is valid only while that
// category stays in place.
const std::vector<std::unique_ptr<BattleAnimInfo>>* BattleAnimGroup::GetVariations(
    BattleAnimCategoryType categoryType) const {
  auto i = static_cast<int64_t>(categoryType);
  // The array's length need not match the enum, so the index is checked against the actual size,
  // and for a negative value before the unsigned cast.
  if (!Categories || i < 0 || static_cast<std::size_t>(i) >= Categories->size()) return nullptr;
  const auto& c = (*Categories)[static_cast<std::size_t>(i)];
  if (!c || !c->Variations || c->Variations->empty()) return nullptr;
  return &*c->Variations;
}

void BattleAnimGroup::CopyFilledCategoriesFrom(const BattleAnimGroup& other) {
  if (!other.Categories) return;
  if (!Categories) Categories.emplace();
  // Only grows, never shrinks, so places beyond the end of the other array are kept; new places
  // start null.
  if (Categories->size() < other.Categories->size()) Categories->resize(other.Categories->size());
  for (std::size_t i = 0; i < other.Categories->size(); ++i) {
    const auto& c = (*other.Categories)[i];
    // Stores a clone, leaving the two groups independent of each other.
    if (c) (*Categories)[i] = std::make_unique<BattleAnimCategory>(*c);
  }
}

const BattleAnimGroup* BattleAnimSetup::GetGroup(BattleAnimGroupType groupType) const {
  auto i = static_cast<int64_t>(groupType);
  if (groupType == BattleAnimGroupType::None || !Groups || i < 0 || static_cast<std::size_t>(i) >= Groups->size())
    return nullptr;
  return (*Groups)[static_cast<std::size_t>(i)].get();
}

// Indexes 4, 9 and 2 give 10, enough for a table addressed by Index. Starting from 0 means
// negative indexes do not count.
int32_t BattleAnimSetup::ClipCount() const {
  int32_t highest = 0;
  if (Groups) {
    for (const auto& g : *Groups) {
      if (!g || !g->Categories) continue;
      for (const auto& c : *g->Categories) {
        if (!c || !c->Variations) continue;
        for (const auto& v : *c->Variations)
          if (v && v->Index > highest) highest = v->Index;
      }
    }
  }
  // Index is at most INT32_MAX; the count is computed unsigned to stay defined.
  return static_cast<int32_t>(static_cast<uint32_t>(highest) + 1u);
}

// Order decides: if the first group fills places 0 and 1 and the second 1 and 2, place 0 comes
// from the first and the other two from the second. Types without a group are skipped.
BattleAnimGroup BattleAnimSetup::BuildUnitActions(const std::vector<BattleAnimGroupType>& groupTypes) const {
  BattleAnimGroup actions;
  for (BattleAnimGroupType t : groupTypes)
    if (const BattleAnimGroup* g = GetGroup(t)) actions.CopyFilledCategoriesFrom(*g);
  return actions;
}

}  // namespace VozazaradAderaz
