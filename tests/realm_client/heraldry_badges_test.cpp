// The crest and portrait pages' badges: the unlocked counts run over every
// variation the compositors offer and count what a gated content unlocked;
// a count that rises between two streams marks the page.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/testing/world.h"
#include "realm/client/settings/ClientSceneSetups.h"
#include "realm/model/AvatarSettings.h"
#include "realm/model/GatedContent.h"
#include "shell/ClientServices.h"
#include "tuning/BattleSystemSetup.h"
#include "tests/realm_client/realm_client_fixture.h"

namespace realm_client_testing {
namespace {

using VorudizovEdade::CrestAttributeType;
using VorudizovEdade::GenderType;
using VorudizovEdade::PortraitAttributeType;

// Stands in for the real crest renderer with results a test can work out by hand. Entry 1 of the
// crest sets the red of the primary colour and entry 2 the green of the secondary, 0.1 for each
// step, so an entry of 5 gives 0.5. A crest too short for these entries throws from at().
struct FixedCrests : ZarizadirEzoder::ICrestCompositor {
  void RenderCrest(ZarizadirEzoder::IRenderTexture&, const std::vector<int32_t>&,
                   ZarizadirEzoder::CrestPreviewType) override {}
  engine::Color PrimaryColour(const std::vector<int32_t>& crest) override { return {0.1f * crest.at(1), 0, 0, 1}; }
  engine::Color SecondaryColour(const std::vector<int32_t>& crest) override { return {0, 0.1f * crest.at(2), 0, 1}; }
  // The counts must reach past the priced variations used below: 30 emblems include crest 24, and
  // 8 colours include colour 04. Lower counts would keep those from ever being counted.
  int32_t AttributeVariationCount(CrestAttributeType attribute) override {
    switch (attribute) {
      case CrestAttributeType::Emblem: return 30;
      case CrestAttributeType::PrimaryColour:
      case CrestAttributeType::SecondaryColour:
      case CrestAttributeType::EmblemColour: return 8;
      default: return 2;
    }
  }
};

struct FixedPortraits : ZarizadirEzoder::IPortraitCompositor {
  void RenderPortrait(ZarizadirEzoder::IRenderTexture&, const std::vector<int32_t>&) override {}
  // Ten faces take in the priced faces 08 and 09; the gender makes no difference.
  int32_t AttributeVariationCount(GenderType, PortraitAttributeType attribute) override {
    return attribute == PortraitAttributeType::Face ? 10 : 1;
  }
};

// Installs the fixed compositors in the shared client services and prices four variations by
// content, so that a stream's unlock list alone decides the gated counts. The services outlive a
// single test, so they are reset on both sides of it; TearDown does so while the compositors,
// which are members here, still exist.
class HeraldryBadges : public ::testing::Test {
 protected:
  void SetUp() override {
    ZarizadirEzoder::ClientServices::Reset();
    ZarizadirEzoder::ClientServices::Get().Crests.Use(crests);
    ZarizadirEzoder::ClientServices::Get().Portraits.Use(portraits);
    realm.State.SetAvatarSettings(MakeRecordPtr(std::make_unique<VorudizovEdade::AvatarSettings>(nullptr, nullptr)));
    // Priced "by content": unlocked only with their gated content.
    auto settings = std::make_unique<BattleSystemSetup>();
    // The cost table is indexed by the enum's value, so its size comes from the largest value and
    // not from the number of entries. If the largest were 9, the table would need 10 slots.
    int32_t last = 0;
    for (const auto& entry : engine::EnumNames<GoldCostType>::entries())
      last = std::max(last, static_cast<int32_t>(entry.value));
    // Every cost starts at 0, which leaves the variations not named below free.
    std::vector<int32_t> costs(static_cast<size_t>(last) + 1, 0);
    for (auto cost : {GoldCostType::CR_Crest_24, GoldCostType::CR_Colour_04, GoldCostType::Portrait_Face_Male_08,
                      GoldCostType::Portrait_Face_Male_09})
      costs[static_cast<size_t>(cost)] = 77;
    settings->GoldCosts = std::move(costs);
    realm.Services.TuningTables.SetBattleSystemSettings(std::move(settings));
  }
  void TearDown() override { ZarizadirEzoder::ClientServices::Reset(); }

  FixedCrests crests;
  FixedPortraits portraits;
  ClientRealm realm;
};

TEST_F(HeraldryBadges, CountsRunOverTheCompositorsVariationsAndRisingCountsMarkThePages) {
  realm.Read("y\n2 KeyCrest24 PortraitFaceMale08 0\na\n");
  ASSERT_EQ(realm.State.LastStreamError(), std::nullopt);
  // With true, only variations unlocked through gated content count: crest 24 here and face 08 on
  // the next line.
  EXPECT_EQ(realm.State.TotalUnlockedCrestAttributesCount(true), 1);
  EXPECT_EQ(realm.State.TotalUnlockedPortraitAttributesCount(true), 1);
  // Unpriced variations are free: counted only when every unlock counts.
  EXPECT_GT(realm.State.TotalUnlockedCrestAttributesCount(false), 30);
  // The first stream only sets the counts to compare with; going from nothing to 1 does not mark
  // the page.
  EXPECT_FALSE(realm.State.HasPanelChanged(GamePanelType::CrestSetupPanel));

  // The fourth colour, for all three colour choices, and a second face.
  realm.Read("y\n4 KeyCrest24 PortraitFaceMale08 CrestColor04 PortraitFaceMale09 0\na\n");
  // One emblem plus colour 04 counted once for each of the three colour choices makes 4, although
  // the stream names only two crest unlocks.
  EXPECT_EQ(realm.State.TotalUnlockedCrestAttributesCount(true), 4);
  EXPECT_EQ(realm.State.TotalUnlockedPortraitAttributesCount(true), 2);
  EXPECT_TRUE(realm.State.HasPanelChanged(GamePanelType::CrestSetupPanel));
  EXPECT_TRUE(realm.State.HasPanelChanged(GamePanelType::PortraitSetupPanel));

  // Without a compositor there is nothing to count.
  ZarizadirEzoder::ClientServices::Reset();
  // The unlocks are still in the state, but the counts loop over the compositor's variations, so
  // without one even the count that includes free variations is 0.
  EXPECT_EQ(realm.State.TotalUnlockedCrestAttributesCount(true), 0);
  EXPECT_EQ(realm.State.TotalUnlockedPortraitAttributesCount(false), 0);
}

// The raider boats' sails wear the crest's colours on one copy of the
// template material, however often the crest changes.
TEST_F(HeraldryBadges, SailsTakeTheCrestColoursOnOneCopy) {
  engine::testing::World world;
  auto& boats = engine::SceneObject::create("Boats").add_component<ZarizadirEzoder::ClientVikingsBoatsSetup>();
  // Runs before a template is set: the call has to return without creating a material.
  boats.ActualizeColors({0, 2, 3, 0, 0, 0});
  EXPECT_EQ(boats.MaterialSail, nullptr) << "no template, no sail";
  boats.VikingMaterialSail = std::make_shared<engine::Material>(std::shared_ptr<engine::Shader>());
  boats.ActualizeColors({0, 2, 3, 0, 0, 0});
  ASSERT_NE(boats.MaterialSail, nullptr);
  // Remembered so that the next colour change can be shown to reuse this material; the boats keep
  // ownership of it.
  const engine::Material* copy = boats.MaterialSail.get();
  EXPECT_NE(copy, boats.VikingMaterialSail.get());
  boats.ActualizeColors({0, 5, 1, 0, 0, 0});
  EXPECT_EQ(boats.MaterialSail.get(), copy);
  // Entries 5 and 1 of the latest crest give 0.5 and 0.1. The first crest, with 2 and 3, would
  // have left 0.2 and 0.3.
  EXPECT_FLOAT_EQ(copy->get_color("_ColorPrimary").r, 0.5f);
  EXPECT_FLOAT_EQ(copy->get_color("_ColorSecondary").g, 0.1f);
  // A null value means the property was never set on the template, so the colours went to the copy
  // alone.
  EXPECT_EQ(boats.VikingMaterialSail->value("_ColorPrimary"), nullptr) << "the template is untouched";
}

}  // namespace
}  // namespace realm_client_testing
