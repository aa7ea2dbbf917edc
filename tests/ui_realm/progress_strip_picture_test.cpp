// Pictures of the cell information panel's progress strip with its two
// icons, for a few kinds of work: each side names a sprite the realm's icon
// atlas holds, and the two differ.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/resources.h"
#include "engine/ui/atlas.h"
#include "tests/ui_framework/golden_image.h"
#include "tests/ui_realm/realm_ui_fixture.h"
#include "ui/realm/CellInfoPanel.h"
#include "ui/realm/CellProgressStrip.h"
#include "ui/realm/SelectionItems.h"

namespace realm_ui_test {
namespace {

using GT = ZarizadirEzoder::GameTimerType;

class ProgressStripPictureTest : public RealmUiTest {
 protected:
  CellInfoPanel* Info() { return panels->GetPanelAs<CellInfoPanel>(T::CellInfoPanel); }

  // Shows the strip of a plain cell at its halfway point of the work.
  const CellProgress& Show(GT type) {
    if (!shown) {
      EXPECT_TRUE(Select(5, 5));
      Frames(3, 0.1);
      shown = true;
    }
    auto& strip = const_cast<CellProgress&>(Info()->ActivePanel().Progress());
    const SelectionItemProgressDetails details(30.0f, 60.0f, false, type, nullptr);
    strip.ShowProgress(&realm->State, realm->Cell(5, 5), realm->Cell(5, 5), nullptr, &details);
    return strip;
  }

  bool shown = false;
};

TEST_F(ProgressStripPictureTest, EachWorksTwoIconsAreInTheAtlasAndDiffer) {
  ASSERT_NE(Info(), nullptr);
  const auto atlas = engine::Resources::load<engine::ui::Atlas>("AtlasAndFontMoldexs/RE_2DUIIconAtlas");
  ASSERT_TRUE(atlas);
  struct Case {
    GT Type;
    const char* Picture;
  };
  for (const Case& c : {Case{GT::TreesBeingFelled, "progress_strip_felling"},
                        Case{GT::HuntingWolves, "progress_strip_hunting_wolves"},
                        Case{GT::Prospecting, "progress_strip_prospecting"}}) {
    SCOPED_TRACE(c.Picture);
    const CellProgress& strip = Show(c.Type);
    ASSERT_TRUE(strip.TimerArrangement());
    EXPECT_NE(atlas->sprite(strip.LeftSprite()), nullptr) << strip.LeftSprite();
    EXPECT_NE(atlas->sprite(strip.RightSprite()), nullptr) << strip.RightSprite();
    EXPECT_NE(strip.LeftSprite(), strip.RightSprite());
    if (ui().can_render()) framework_test::ExpectMatchesKeptPicture(ui().render(), c.Picture);
  }
}

}  // namespace
}  // namespace realm_ui_test
