// The fixed facts of the panel types: modality, size, groups and overlays.
#include <gtest/gtest.h>

#include <set>

#include "ui/framework/GamePanelInfo.h"

namespace framework_test {
namespace {

using ZarizadirEzoder::GamePanelInfo;

// Walks 0 to 86, both included, and collects plain numbers, so a failed comparison prints the
// panel values themselves. The predicate is a bare function pointer, which the static checks of
// GamePanelInfo fit.
std::set<int> ValuesWhere(bool (*predicate)(GamePanelType)) {
  std::set<int> out;
  for (int v = 0; v <= 86; ++v)
    if (predicate(static_cast<GamePanelType>(v))) out.insert(v);
  return out;
}

TEST(GamePanelInfoTest, ModalityAndSizeAreTheFixedSets) {
  // Modal is the rule and non-modal the exception, so the thirteen exceptions are gathered and
  // compared as a whole: a type that changes sides fails here whichever way it moves.
  std::set<int> nonModal;
  for (int v = 0; v <= 86; ++v)
    if (!GamePanelInfo::IsModal(static_cast<GamePanelType>(v))) nonModal.insert(v);
  EXPECT_EQ(nonModal, (std::set<int>{16, 17, 19, 37, 39, 40, 44, 46, 53, 54, 55, 56, 81}));
  EXPECT_TRUE(GamePanelInfo::IsModal(GamePanelType::None));
  EXPECT_TRUE(GamePanelInfo::IsModal(static_cast<GamePanelType>(87)))
      << "values outside the enumeration are modal";
  EXPECT_TRUE(GamePanelInfo::IsModal(static_cast<GamePanelType>(-1)));

  EXPECT_EQ(ValuesWhere(&GamePanelInfo::IsBigPanel),
            (std::set<int>{0,  1,  2,  11, 20, 21, 22, 24, 26, 27, 31, 32, 33, 34, 35, 45, 47,
                           51, 58, 63, 64, 65, 66, 67, 68, 71, 77, 78, 79, 80, 83, 84, 85}));
  EXPECT_FALSE(GamePanelInfo::IsBigPanel(GamePanelType::SeasonsPanelGroupPanel))
      << "the only group panel that is not big";
  EXPECT_FALSE(GamePanelInfo::IsBigPanel(GamePanelType::None));

  // All three are also in the non-modal set above.
  EXPECT_EQ(ValuesWhere(&GamePanelInfo::IsCellOptionsPanel), (std::set<int>{16, 17, 54}));
}

TEST(GamePanelInfoTest, GroupsAndOverlaysDoNotOverlap) {
  std::set<int> seen;
  // The set is shared by all calls, so a type listed twice, in one list or in two, fails at the
  // insert. The span is auto because the lists may differ in type.
  auto add = [&](auto span, GamePanelType group) {
    for (GamePanelType t : span) {
      EXPECT_TRUE(seen.insert(static_cast<int>(t)).second) << static_cast<int>(t) << " is in two sets";
      EXPECT_EQ(GamePanelInfo::GroupPanelOf(t), group);
      EXPECT_TRUE(GamePanelInfo::IsModal(t));
    }
  };
  add(GamePanelInfo::SetupsGroupPanelTypes(), GamePanelType::SetupsPanelGroupPanel);
  add(GamePanelInfo::RecordsGroupPanelTypes(), GamePanelType::RecordsPanelGroupPanel);
  add(GamePanelInfo::FinancesGroupPanelTypes(), GamePanelType::FinancesPanelGroupPanel);
  add(GamePanelInfo::SeasonsGroupPanelTypes(), GamePanelType::SeasonsPanelGroupPanel);
  // Compared before the overlays are added: 6 to 15 with 59 and 70 make the twelve group members
  // counted below.
  EXPECT_EQ(seen, (std::set<int>{6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 59, 70}));
  // Overlays go with None, so each must report that it has no group.
  add(GamePanelInfo::OverlayPanelTypes(), GamePanelType::None);
  EXPECT_EQ(seen.size(), 12u + 8u);
  for (int v : {4, 5, 18, 30, 31, 47, 49, 51})
    EXPECT_TRUE(GamePanelInfo::IsOverlayPanelType(static_cast<GamePanelType>(v)));
  EXPECT_EQ(GamePanelInfo::GroupPanelOf(GamePanelType::SetupsPanelGroupPanel), GamePanelType::None)
      << "a group panel is in no group";
}

}  // namespace
}  // namespace framework_test
