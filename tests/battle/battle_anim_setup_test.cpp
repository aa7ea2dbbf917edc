/*
 * Checks the table of battle animation clips: its text form, its lookups and the merging of groups
 * into one set of unit actions. The table is nested, with groups holding categories and categories
 * holding variations, and the place in an array is what identifies a group or category. In the
 * text, "v" opens a value that is present, "x" stands for an absent one, and arrays begin with
 * their count. The tests build small tables by hand, write and read them back, and look at what
 * happens to empty, missing and malformed parts.
 */
#include "battle/sim/BattleAnimSetup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/FormatError.h"

namespace {

using namespace VozazaradAderaz;

// Makes a clip with default times for tests that care only about its index. The name may be null,
// which is different from an empty text.
std::unique_ptr<BattleAnimInfo> Info(CommaString name, int32_t index, int32_t length = 1000, int32_t sync = 500) {
  auto i = std::make_unique<BattleAnimInfo>();
  i->Name = std::move(name);
  i->Index = index;
  i->LengthInMs = length;
  i->SyncTimeInMs = sync;
  return i;
}

// Puts a category with the given clip indexes into a group place of the table.
void AddCategory(BattleAnimSetup& setup, BattleAnimGroupType g, BattleAnimCategoryType c,
                 std::initializer_list<int32_t> indexes) {
  auto& group = (*setup.Groups)[static_cast<std::size_t>(g)];
  // A group is created only when its place is still empty, so repeated calls add categories to the
  // same group instead of replacing it.
  if (!group) group = std::make_unique<BattleAnimGroup>();
  auto cat = std::make_unique<BattleAnimCategory>();
  // Creates the array even when no indexes are given. An array that is present but empty behaves
  // differently from a missing one, and later tests depend on that.
  cat->Variations.emplace();
  for (int32_t i : indexes) cat->Variations->push_back(Info("clip", i));
  (*group->Categories)[static_cast<std::size_t>(c)] = std::move(cat);
}

// Places in the text are found by position alone, so inserting or moving an enumerator would make
// existing text point at other clips. None comes after Count and is therefore never a valid place
// in the arrays.
TEST(BattleAnimSetupTest, EnumerationsHaveTheirFixedSizes) {
  EXPECT_EQ(static_cast<int32_t>(BattleAnimCategoryType::Count), 138);
  EXPECT_EQ(static_cast<int32_t>(BattleAnimCategoryType::None), 139);
  EXPECT_EQ(static_cast<int32_t>(BattleAnimCategoryType::RangeDieOnFireMoving), 137);
  EXPECT_EQ(static_cast<int32_t>(BattleAnimCategoryType::AttackMiss), 64);
  EXPECT_EQ(static_cast<int32_t>(BattleAnimCategoryType::DefendDieImpaleFront), 99);
  EXPECT_EQ(static_cast<int32_t>(BattleAnimGroupType::Count), 36);
  EXPECT_EQ(static_cast<int32_t>(BattleAnimGroupType::None), 37);
  EXPECT_EQ(BattleAnimGroup().Categories->size(), 138u);
  EXPECT_EQ(BattleAnimSetup().Groups->size(), 36u);
}

TEST(BattleAnimSetupTest, InfoTextForm) {
  struct Case {
    const char* what;
    CommaString name;
    std::string text;
  } cases[] = {
      {"comma becomes semicolon", "a,b", "v,a;b,7,1500,333"},
      {"null name", std::nullopt, "v,x,7,1500,333"},
      {"plain", "swing", "v,swing,7,1500,333"},
  };
  for (const auto& c : cases) {
    auto info = Info(c.name, 7, 1500, 333);
    EXPECT_EQ(BattleAnimInfo::Serialize(*info), c.text) << c.what;
    auto back = BattleAnimInfo::Deserialize(c.text);
    ASSERT_TRUE(back) << c.what;
    // The semicolon is turned back into a comma on reading, so "a,b" survives the round trip.
    EXPECT_EQ(back->Name, c.name) << c.what;
    EXPECT_EQ(back->Index, 7);
    // Times are stored in milliseconds and returned as seconds with 16 fraction bits: 1.5 * 65536
    // = 98304. For 333 ms the product is 21823.488, which is cut to 21823.
    EXPECT_EQ(back->Length().RawValue(), 98304);
    EXPECT_EQ(back->SyncTime().RawValue(), 21823);
  }
  // A clip really named "x" cannot be told from one without a name, and is read as having none.
  EXPECT_EQ(BattleAnimInfo::Deserialize("v,x,1,2,3")->Name, std::nullopt);
  EXPECT_EQ(BattleAnimInfo::Deserialize("x"), nullptr);
  // The cast gives the null a type, so that the pointer form of Serialize is chosen.
  EXPECT_EQ(BattleAnimInfo::Serialize(static_cast<const BattleAnimInfo*>(nullptr)), "x");
}

// Since a semicolon in the text stands for a comma, a name that already contains one would come
// back changed. Writing it fails instead, both through the whole table and in EncodeString itself.
TEST(BattleAnimSetupTest, NameWithSemicolonCannotBeWritten) {
  BattleAnimSetup setup;
  AddCategory(setup, BattleAnimGroupType::SwordAttack, BattleAnimCategoryType::AttackMiss, {1});
  (*(*(*setup.Groups)[19]->Categories)[64]->Variations)[0]->Name = "a;b";
  // Written out as try and catch because the message is compared too, not only the exception type.
  try {
    BattleAnimSetup::Serialize(setup);
    FAIL() << "written";
  } catch (const FormatError& e) {
    EXPECT_STREQ(e.what(), "Nesting too deep");
  }
  EXPECT_THROW(BattleAnimInfo::EncodeString(std::string("x;")), FormatError);
  EXPECT_EQ(BattleAnimInfo::EncodeString(std::nullopt), "x");
  EXPECT_EQ(BattleAnimInfo::DecodeString("x"), std::nullopt);
}

TEST(BattleAnimSetupTest, MalformedTextFails) {
  const char* bad[] = {
      "v,a,notanumber,1,2",  // integer field
      "v,a,1,2",             // info ends early
      "v,abc",               // count
      "v,2,x",               // group ends early
      "v,1,v,1,v,a,1,2",     // nested info ends early
  };
  for (const char* text : bad) EXPECT_THROW(BattleAnimGroup::Deserialize(text), FormatError) << text;
  // Read as a single clip, this text has the name a, index 1 and length 2, and then ends before
  // the sync time.
  EXPECT_THROW(BattleAnimInfo::Deserialize("v,a,1,2"), FormatError);
}

// Empty places are written as "x" and not left out, because leaving one out would move the
// categories after it to other positions.
TEST(BattleAnimSetupTest, GroupRoundTripKeepsEmptyPlacesEmpty) {
  BattleAnimGroup group;
  std::string text = BattleAnimGroup::Serialize(group);
  std::string expected = "v,138";
  for (int i = 0; i < 138; ++i) expected += ",x";
  EXPECT_EQ(text, expected);
  auto back = BattleAnimGroup::Deserialize(text);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->Categories->size(), 138u);
  for (const auto& c : *back->Categories) EXPECT_EQ(c, nullptr);

  // A negative count leaves the constructor's places; "-1" is written for no array.
  auto missing = BattleAnimGroup::Deserialize("v,-1");
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->Categories->size(), 138u);
  BattleAnimCategory noArray;
  // A missing array is written with the count -1, which keeps it apart from an empty one with the
  // count 0.
  EXPECT_EQ(BattleAnimCategory::Serialize(noArray), "v,-1");
}

TEST(BattleAnimSetupTest, TableRoundTripReproducesTheText) {
  BattleAnimSetup setup;
  AddCategory(setup, BattleAnimGroupType::SwordAttack, BattleAnimCategoryType::AttackMiss, {3, 4});
  AddCategory(setup, BattleAnimGroupType::CavalryFlee, BattleAnimCategoryType::LocomoFleeRun, {9});
  std::string text = BattleAnimSetup::Serialize(setup);
  auto back = BattleAnimSetup::Deserialize(text);
  ASSERT_TRUE(back);
  // Comparing the text written a second time covers the fields of the whole table without naming
  // them one by one.
  EXPECT_EQ(BattleAnimSetup::Serialize(*back), text);
  const auto* v = back->GetGroup(BattleAnimGroupType::SwordAttack)->GetVariations(BattleAnimCategoryType::AttackMiss);
  ASSERT_TRUE(v);
  ASSERT_EQ(v->size(), 2u);
  EXPECT_EQ((*v)[1]->Index, 4);
  EXPECT_EQ(back->GetGroup(BattleAnimGroupType::AxeAttack), nullptr);
  // None is 37 and lies past the 36 places, so the lookup has to check the range before indexing.
  EXPECT_EQ(back->GetGroup(BattleAnimGroupType::None), nullptr);

  // A copy is deep: changing it leaves the original alone.
  BattleAnimSetup copy = *back;
  (*(*(*copy.Groups)[19]->Categories)[64]->Variations)[0]->Index = 100;
  // v still points into the table the copy was made from. Had the copy shared its clips, this
  // index would now read 100.
  EXPECT_EQ((*v)[0]->Index, 3);
}

// The text describes a group with one category whose array has no entries. The category and its
// array exist, but GetVariations answers null, so callers never receive an empty list to choose
// from.
TEST(BattleAnimSetupTest, CategoryReadWithNoVariationsIsAbsent) {
  auto group = BattleAnimGroup::Deserialize("v,1,v,0");
  ASSERT_TRUE(group);
  // The count that was read replaces the usual 138 places. Lookups must go by the array's actual
  // size, not by the enumeration.
  ASSERT_EQ(group->Categories->size(), 1u);
  ASSERT_TRUE((*group->Categories)[0]);
  EXPECT_TRUE((*group->Categories)[0]->Variations.has_value());
  EXPECT_EQ(group->GetVariations(BattleAnimCategoryType::LocomoIdle), nullptr);
  EXPECT_EQ(group->GetVariations(BattleAnimCategoryType::LocomoAggro), nullptr);  // past the read places
  EXPECT_EQ(group->GetVariations(BattleAnimCategoryType::None), nullptr);
}

// The count is the highest clip index plus one, not the number of clips: four clips with 411 as
// the highest index give 412. An empty table still gives 1.
TEST(BattleAnimSetupTest, ClipCount) {
  BattleAnimSetup empty;
  EXPECT_EQ(empty.ClipCount(), 1);
  BattleAnimSetup setup;
  AddCategory(setup, BattleAnimGroupType::AxeAttack, BattleAnimCategoryType::AttackMiss, {5, 411, 17});
  AddCategory(setup, BattleAnimGroupType::CavalryFlee, BattleAnimCategoryType::LocomoFleeRun, {300});
  EXPECT_EQ(setup.ClipCount(), 412);
  auto read = BattleAnimSetup::Deserialize(BattleAnimSetup::Serialize(setup));
  EXPECT_EQ(read->ClipCount(), 412);
  // Empty variation places are passed over instead of read.
  (*(*(*setup.Groups)[0]->Categories)[64]->Variations)[1] = nullptr;
  // With the 411 entry gone, the highest index left is 300 from the other group.
  EXPECT_EQ(setup.ClipCount(), 301);
}

// Groups are merged in the order listed, category by category, and a later group wins. For
// AttackMiss, clip 3 from SwordDefend replaces clip 1 from SwordAttack. None and the unfilled
// AxeAttack are passed over without disturbing what was merged before them.
TEST(BattleAnimSetupTest, UnitActionsTakeTheLaterGroupsPlace) {
  using G = BattleAnimGroupType;
  using C = BattleAnimCategoryType;
  BattleAnimSetup setup;
  AddCategory(setup, G::SwordAttack, C::AttackMiss, {1});
  AddCategory(setup, G::SwordAttack, C::AttackKillMid, {2});
  AddCategory(setup, G::SwordDefend, C::AttackMiss, {3});
  AddCategory(setup, G::SwordLocomo, C::AttackKillMid, {});  // an empty array still replaces
  AddCategory(setup, G::InfantryFlee, C::LocomoFleeRun, {4});

  BattleAnimGroup actions =
      setup.BuildUnitActions({G::SwordAttack, G::SwordDefend, G::SwordLocomo, G::None, G::AxeAttack, G::InfantryFlee});
  const auto* miss = actions.GetVariations(C::AttackMiss);
  ASSERT_TRUE(miss);
  EXPECT_EQ((*miss)[0]->Index, 3);
  EXPECT_EQ(actions.GetVariations(C::AttackKillMid), nullptr);
  // The place holds the empty category from SwordLocomo, so clip 2 from SwordAttack is hidden and
  // the lookup finds nothing, although the category itself is there.
  ASSERT_TRUE((*actions.Categories)[static_cast<std::size_t>(C::AttackKillMid)]);
  ASSERT_TRUE(actions.GetVariations(C::LocomoFleeRun));
  EXPECT_EQ(actions.GetVariations(C::LocomoIdle), nullptr);
}

}  // namespace
