// The realm's icon atlas holds a picture for every name the interface asks
// it for: each option button's icon (a missing one leaves an empty ring)
// and each icon type a cell, a title or a progress strip shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/resources.h"
#include "engine/ui/atlas.h"
#include "quests/shared/IconType.h"
#include "tests/ui_realm/realm_ui_fixture.h"
#include "ui/realm/IconTypeInfo.h"
#include "ui/realm/SelectionOptionsPanel.h"

namespace realm_ui_test {
namespace {

using BT = SelectionOptionsButtonType;

std::shared_ptr<engine::ui::Atlas> IconAtlas() {
  return engine::Resources::load<engine::ui::Atlas>("AtlasAndFontMoldexs/RE_2DUIIconAtlas");
}

TEST_F(RealmUiTest, EveryOptionButtonTypeHasItsIconInTheRealmIconAtlas) {
  const auto atlas = IconAtlas();
  ASSERT_TRUE(atlas);
  std::vector<std::string> missing;
  for (const auto& entry : engine::EnumNames<BT>::entries()) {
    if (entry.value == BT::Generic || entry.value == BT::UpgradeMenu || entry.value == BT::Count) continue;
    for (ResourceType cost : {ResourceType::Gold, ResourceType::Wood}) {
      const std::string name = SelectedCellOptionsButton::ButtonTypeSpriteName(entry.value, cost);
      if (name.empty() || !atlas->sprite(name)) missing.push_back(std::string(entry.name) + " -> '" + name + "'");
    }
  }
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

TEST_F(RealmUiTest, EveryIconTypeNamesASpriteOfTheRealmIconAtlas) {
  const auto atlas = IconAtlas();
  ASSERT_TRUE(atlas);
  std::vector<std::string> missing;
  for (const auto& entry : engine::EnumNames<::IconType>::entries()) {
    const std::string name = IconTypeInfo::GetIconSpriteName(entry.value);
    if (name.empty() || !atlas->sprite(name)) missing.push_back(std::string(entry.name) + " -> '" + name + "'");
  }
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

}  // namespace
}  // namespace realm_ui_test
