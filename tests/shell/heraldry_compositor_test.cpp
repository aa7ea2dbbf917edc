// The portrait and crest compositors' rules that decide what is drawn: the
// text assets' file tables, the files picked per attribute, the portrait's
// layer plan (order, base image, helmets, hair colours), the emblem copies'
// placement and the one layout instance kept between shapes.
#include "hexmarch_source_dir.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/FormatError.h"
#include "engine/core/prefab.h"
#include "engine/core/resources.h"
#include "engine/render/texture.h"
#include "engine/testing/world.h"
#include "shell/ClientSharedUISetup.h"
#include "shell/CrestGenerator.h"
#include "shell/PortraitGenerator.h"

namespace {

using namespace ZarizadirEzoder;
using VorudizovEdade::CrestAttributeType;
using VorudizovEdade::GenderType;
using VorudizovEdade::PortraitAttributeType;
using T = PortraitAttributeType;
using Layer = PortraitGenerator::Layer;

const std::string kAvatar = "Assets/Resources/Avatar/";

// Writes a file list the way the dictionaries expect it, with the count before the names:
// Files("M_HAT_", 2) gives "2 M_HAT_0.png M_HAT_1.png".
std::string Files(const std::string& prefix, int count) {
  std::string words = std::to_string(count);
  for (int i = 0; i < count; ++i) words += " " + prefix + std::to_string(i) + ".png";
  return words;
}

// Two hair colours; 16 male faces; a female hair folder with the helmet
// hair between the styles; a female helmet that covers the hair.
std::string PortraitText() {
  // The order is fixed: the background folder with its two files, the number of pivots and the
  // pivots, the number of colours and three values for each, a base folder and file per gender,
  // then the number of folders and the folders themselves. The counts must match what follows: 6
  // colours take 18 values, and 7 covers four male and three female folders. No clothes folder is
  // listed, which the tests rely on.
  return kAvatar + "POR_backgrounds/ BG_0.png BG_1.png 2 0.4 0.6 6 0.9 0.8 0.7 0.5 0.4 0.3 0.2 0.1 0.05 1 1 1 0.5 0.5 0.5 0 0 0 " +
         kAvatar + "POR_Male/Base/ MALE_BASE.png " + kAvatar + "POR_Female/Base/ FEMALE_BASE.tga 7 " +
         kAvatar + "POR_Male/Face/ " + Files("M_FACE_", 16) + " " +
         kAvatar + "POR_Male/Hair/ " + Files("M_HAIR_", 4) + " " +
         kAvatar + "POR_Male/Beard/ " + Files("M_BEARD_", 2) + " " +
         kAvatar + "POR_Male/Hat/ " + Files("M_HAT_", 2) + " " +
         kAvatar + "POR_Female/Hair/ 4 F_HAIR_0.png POR_FEM_HAIR_FOR_HELMET.png F_HAIR_1.png F_HAIR_2.png " +
         kAvatar + "POR_Female/Hat/ 2 F_HAT_0.png F_HAT_1_no_hair.tga " +
         kAvatar + "POR_Female/Face/ " + Files("F_FACE_", 3);
}

class PortraitRules : public ::testing::Test {
 protected:
  void SetUp() override {
    settings.AvatarHairColourPivots = {0.4f, 0.6f};
    portraits.UseSettings(&settings);
    portraits.BuildResourcePathDictionary(PortraitText());
  }
  // Gender, background, clothes, face, facial hair, hair style, helmet, hair colour.
  std::vector<Layer> Plan(std::vector<int32_t> attributes) { return portraits.Layers(attributes); }

  // Declared before the generator, which is given a pointer to it, so that it is destroyed after
  // the generator.
  ClientSharedUISetup settings;
  PortraitGenerator portraits;
};

TEST_F(PortraitRules, TheDictionaryGivesFilesAndPalette) {
  EXPECT_EQ(portraits.HairColorPivots(), (std::vector<float>{0.4f, 0.6f}));
  // Three colours for each of the two pivots.
  ASSERT_EQ(portraits.HairColors().size(), 6u);
  // The text gives three values per colour; alpha is filled in as 1.
  EXPECT_EQ(portraits.HairColors()[1], (engine::Color{0.5f, 0.4f, 0.3f, 1}));
  EXPECT_EQ(portraits.AttributeVariationCount(GenderType::Male, T::Face), 16);
  EXPECT_EQ(portraits.AttributeVariationCount(GenderType::Male, T::Gender), 2);
  EXPECT_EQ(portraits.AttributeVariationCount(GenderType::Female, T::HairColour), 2);
  // The background folder is shared; a woman has no beard folder at all;
  // a folder the text does not list offers nothing.
  EXPECT_EQ(portraits.AttributeVariationCount(GenderType::Female, T::Background), 2);
  EXPECT_EQ(portraits.AttributeVariationCount(GenderType::Female, T::FacialHair), 0);
  // No value means that this gender has no such folder, while the empty list below means that the
  // folder is known but the text names no files for it. Callers can tell the two apart, though
  // both offer no choices.
  EXPECT_EQ(portraits.AttributeVariationFilenames(GenderType::Female, T::FacialHair, false), std::nullopt);
  EXPECT_EQ(portraits.AttributeVariationFilenames(GenderType::Male, T::Clothes, false), std::vector<std::string>{});
  EXPECT_EQ(portraits.BaseImageFilename(GenderType::Female, false), "FEMALE_BASE.tga");
  // The helmet hair is never a choice, and the styles after it count without it.
  EXPECT_EQ(portraits.AttributeVariationFilenames(GenderType::Female, T::HairStyle, false),
            (std::vector<std::string>{"F_HAIR_0.png", "F_HAIR_1.png", "F_HAIR_2.png"}));
  // The helmet hair stands second in the text. If it were counted, index 1 would give
  // POR_FEM_HAIR_FOR_HELMET.png, and every later style would be off by one.
  EXPECT_EQ(portraits.LayerFile(GenderType::Female, T::HairStyle, 1), kAvatar + "POR_Female/Hair/F_HAIR_1.png");
  // An index past the end takes the last file; a negative one none.
  EXPECT_EQ(portraits.LayerFile(GenderType::Male, T::Face, 40), kAvatar + "POR_Male/Face/M_FACE_15.png");
  EXPECT_EQ(portraits.LayerFile(GenderType::Male, T::Face, -1), std::nullopt);
  // Resource paths have neither the "Assets/Resources/" start nor the extension. A path that lacks
  // that start, as in the next check, loses just its extension.
  EXPECT_EQ(ProjectPathToResourcePath(kAvatar + "POR_Male/Face/M_FACE_15.png"), "Avatar/POR_Male/Face/M_FACE_15");
  EXPECT_EQ(ProjectPathToResourcePath("Avatar/Hat/F_HAT_1_no_hair.tga"), "Avatar/Hat/F_HAT_1_no_hair");
}

TEST_F(PortraitRules, MalformedDictionariesAreRefusedAndLeaveTheTableAlone) {
  const std::string good = PortraitText();
  const std::string twice = kAvatar + "POR_backgrounds/ A.png B.png 0 0 " + kAvatar + "POR_Male/Base/ M.png " +
                            kAvatar + "POR_Male/Base/ M.png 0";
  // Cutting 20 characters takes the last face name and part of the one before, so a count of 3 is
  // followed by only two words. The count of 1000000 must be checked against the words that
  // remain, not simply trusted.
  for (const std::string& text : {
           std::string(""),
           good.substr(0, good.size() - 20),                      // cut short
           kAvatar + "POR_backgrounds/ A.png B.png x",            // a count that is no number
           kAvatar + "POR_backgrounds/ A.png B.png 1000000 0.5",  // a count past the words left
           twice,                                                 // a folder listed twice
       }) {
    SCOPED_TRACE(text.substr(0, 80));
    EXPECT_THROW(portraits.BuildResourcePathDictionary(text), FormatError);
    // The 16 faces come from the text read in SetUp. A refused text must leave that table whole,
    // and since one generator serves the entire loop, damage from any of the texts would show
    // here.
    EXPECT_EQ(portraits.AttributeVariationCount(GenderType::Male, T::Face), 16);
  }
}

// A layer is an attribute, a file and, for hair and beards, the hair colour index that tints it.
// The base image is listed as Clothes for a man and as Face for a woman, so a woman's plan can
// hold two Face layers. An attribute of -1 leaves its layer out, and the clothes value of 0 adds
// nothing because the dictionary has no clothes folder.
TEST_F(PortraitRules, LayersFollowTheGenderOrderWithTheBaseAfterTheBackground) {
  const std::string male = kAvatar + "POR_Male/";
  const std::string female = kAvatar + "POR_Female/";
  const std::string background = kAvatar + "POR_backgrounds/BG_1.png";
  struct Case {
    const char* name;
    std::vector<int32_t> attributes;
    std::vector<Layer> layers;
  } cases[] = {
      {"a bearded man without helmet, face past the end",
       {0, 1, 0, 40, 1, 3, -1, 1},
       {{T::Background, background, {}},
        {T::Clothes, male + "Base/MALE_BASE.png", {}},
        {T::Face, male + "Face/M_FACE_15.png", {}},
        {T::FacialHair, male + "Beard/M_BEARD_1.png", 1},
        {T::HairStyle, male + "Hair/M_HAIR_3.png", 1}}},
      {"a man with helmet 0 draws no hair",
       {0, 1, 0, 2, -1, 3, 0, 0},
       {{T::Background, background, {}},
        {T::Clothes, male + "Base/MALE_BASE.png", {}},
        {T::Face, male + "Face/M_FACE_2.png", {}},
        {T::Helmet, male + "Hat/M_HAT_0.png", {}}}},
      {"without a background the base image still comes first",
       {0, -1, 0, 0, -1, -1, -1, 0},
       {{T::Clothes, male + "Base/MALE_BASE.png", {}}, {T::Face, male + "Face/M_FACE_0.png", {}}}},
      {"a woman never wears a beard; any non-zero gender is a woman",
       {7, 0, 0, 1, 1, 2, -1, 1},
       {{T::Background, kAvatar + "POR_backgrounds/BG_0.png", {}},
        {T::Face, female + "Base/FEMALE_BASE.tga", {}},
        {T::Face, female + "Face/F_FACE_1.png", {}},
        {T::HairStyle, female + "Hair/F_HAIR_2.png", 1}}},
      {"a woman's open helmet shows the helmet hair in her hair colour",
       {1, -1, 0, 0, -1, 0, 0, 1},
       {{T::Face, female + "Base/FEMALE_BASE.tga", {}},
        {T::Face, female + "Face/F_FACE_0.png", {}},
        {T::HairStyle, std::string(PortraitGenerator::FemaleHelmetHairPath), 1},
        {T::Helmet, female + "Hat/F_HAT_0.png", {}}}},
      {"a woman's closed helmet hides her hair",
       {1, -1, 0, 0, -1, 0, 1, 1},
       {{T::Face, female + "Base/FEMALE_BASE.tga", {}},
        {T::Face, female + "Face/F_FACE_0.png", {}},
        {T::Helmet, female + "Hat/F_HAT_1_no_hair.tga", {}}}},
      {"no hair style under an open helmet draws no helmet hair either",
       {1, -1, 0, 0, -1, -1, 0, 1},
       {{T::Face, female + "Base/FEMALE_BASE.tga", {}},
        {T::Face, female + "Face/F_FACE_0.png", {}},
        {T::Helmet, female + "Hat/F_HAT_0.png", {}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Plan(c.attributes), c.layers);
  }
  // Index 5 is past the two hats and takes the last one, F_HAT_1_no_hair.tga, whose name marks it
  // as covering the hair. Index -1 is no helmet and index 0 an open one, so neither hides
  // anything.
  EXPECT_TRUE(portraits.HelmetHidesFemaleHair(5));
  EXPECT_FALSE(portraits.HelmetHidesFemaleHair(-1));
  EXPECT_FALSE(portraits.HelmetHidesFemaleHair(0));
}

// ---- crests -------------------------------------------------------------------------

TEST(CrestRules, TheDictionaryCountsOneFolderFewerThanItHolds) {
  CrestGenerator crests;
  // The leading number is one less than the number of folders, so 0 announces one folder and the 1
  // in the next text announces two.
  crests.BuildResourcePathDictionary("0 Assets/Resources/Crest/Background/ 2 P0.png P1.tga");
  EXPECT_EQ(crests.AttributeVariationCount(CrestAttributeType::Background), 2);
  EXPECT_EQ(crests.AttributeVariationCount(CrestAttributeType::Emblem), 0);
  // As with portraits, an index past the end takes the last file: 9 gives P1.tga, the second of
  // two.
  EXPECT_EQ(crests.LayerFile(CrestAttributeType::Background, 9), "Assets/Resources/Crest/Background/P1.tga");

  // A second text replaces the table and does not add to it: the background count drops from 2 to
  // 1. The line break at the end is accepted.
  crests.BuildResourcePathDictionary(
      "1 Assets/Resources/Crest/Background/ 1 P0.png Assets/Resources/Crest/Emblem/ 3 E0.png E1.png E2.png\n");
  EXPECT_EQ(crests.AttributeVariationCount(CrestAttributeType::Background), 1);
  EXPECT_EQ(crests.AttributeVariationFilenames(CrestAttributeType::Emblem, false, false),
            (std::vector<std::string>{"E0.png", "E1.png", "E2.png"}));
  EXPECT_EQ(crests.AttributeVariationFilenames(CrestAttributeType::Emblem, false, true), std::vector<std::string>{});
  // Layouts have no folder in the dictionary, hence no value here, not an empty list.
  EXPECT_EQ(crests.AttributeVariationFilenames(CrestAttributeType::Layout, false, false), std::nullopt);
  EXPECT_EQ(crests.LayerFile(CrestAttributeType::Emblem, -1), std::nullopt);

  // In turn: two folders announced but one given, one announced but none given, a count that is no
  // number, the same folder twice, and five files announced but one named.
  for (const char* bad : {"1 Assets/Resources/Crest/Background/ 1 P0.png", "0", "x",
                          "1 A/ 0 A/ 0", "0 A/ 5 P0.png"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(crests.BuildResourcePathDictionary(bad), FormatError);
    // The three emblems of the last good text remain after each refusal.
    EXPECT_EQ(crests.AttributeVariationCount(CrestAttributeType::Emblem), 3);
  }
}

// In an expected entry the first two numbers are one divided by the copy's width and height as
// shares of the texture, and the last two are its lower left corner, with y counted upwards. A
// copy filling the top left quarter is therefore {2, 2, 0, 0.5}.
struct Placement {
  const char* name;
  int32_t left, right, top, bottom;
  int32_t grid;
  std::vector<float> scales;
  std::vector<engine::Vector2> positions;
  std::vector<engine::Vector4> expected;
};

TEST(CrestRules, EmblemCopiesArePlacedInTheirCells) {
  // Scales are read from the top left cell, and a copy is centred in its cell. With a grid of 2,
  // the fourth cell starts at 0.5, 0 and is 0.5 wide; a scale of 0.5 makes the copy 0.25 wide,
  // which gives 4, and leaves a margin of 0.125, so its corner lies at 0.625, 0.125. For the
  // offset case, a copy of half size starts at 0.25, 0.25 and moves by 0.1 and 0.2 to 0.35, 0.05.
  const Placement cases[] = {
      {"grid 2 with scales 1, 0, 0, 0.5: a full copy top left, a half copy centred bottom right",
       0, 0, 0, 0, 2, {1, 0, 0, 0.5f}, {}, {{2, 2, 0, 0.5f}, {4, 4, 0.625f, 0.125f}}},
      {"borders of 10 on 100 pixels: the area spans 0.1 to 0.9",
       10, 10, 10, 10, 1, {1}, {}, {{1.25f, 1.25f, 0.1f, 0.1f}}},
      {"an offset moves the copy in texture units, down for positive y",
       0, 0, 0, 0, 1, {0.5f}, {{0.1f, 0.2f}}, {{2, 2, 0.35f, 0.05f}}},
      // A right or bottom border below 1 leaves that edge at the shape's
      // edge, so the cells keep a positive size.
      {"borders of 0 on the right and bottom", 20, 0, 20, 0, 1, {1}, {}, {{1.25f, 1.25f, 0.2f, 0}}},
      {"a negative border counts as none", -5, -5, -5, -5, 1, {1}, {}, {{1, 1, 0, 0}}},
      {"a scale of 0 or less leaves its cell empty", 0, 0, 0, 0, 1, {-1}, {}, {}},
      {"missing scales are empty cells", 0, 0, 0, 0, 2, {1}, {}, {{2, 2, 0, 0.5f}}},
  };
  for (const Placement& c : cases) {
    SCOPED_TRACE(c.name);
    CrestLayout layout;
    layout.BorderLeft = c.left;
    layout.BorderRight = c.right;
    layout.BorderTop = c.top;
    layout.BorderBottom = c.bottom;
    layout.EmblemConfigs[0].GridSize = c.grid;
    layout.EmblemConfigs[0].Scales = c.scales;
    // A case without positions keeps the layout's own, which shift nothing in these results.
    if (!c.positions.empty()) layout.EmblemConfigs[0].Positions = c.positions;
    // On 100 by 100 pixels a border reads as a percentage: 10 on both sides leaves 0.8 of the
    // width, and 1 / 0.8 is the expected 1.25.
    const std::vector<engine::Vector4> placements = layout.EmblemPlacements(100, 100);
    // Empty cells give no entry at all, so the count can be below the number of cells. A mismatch
    // stops the test here, before the loop would index past the end of the expected list.
    ASSERT_EQ(placements.size(), c.expected.size());
    for (size_t i = 0; i < placements.size(); ++i)
      for (int k = 0; k < 4; ++k) EXPECT_NEAR(placements[i][k], c.expected[i][k], 1e-5f) << i << "," << k;
  }
}

TEST(CrestRules, ArrangementsPastTheEndGrowTheListWithEmptyOnes) {
  CrestLayout layout;
  layout.EmblemConfigs[0].Scales = {1};
  // The layout starts with one arrangement, so asking for index 3 adds three. The added ones have
  // a grid of 1 and no scales, and that is why nothing is placed below even though entry 0 has a
  // scale.
  layout.SetActiveConfigIndex(3);
  EXPECT_EQ(layout.EmblemConfigs.size(), 4u);
  ASSERT_NE(layout.ActiveConfig(), nullptr);
  EXPECT_EQ(layout.ActiveConfig()->GridSize, 1);
  EXPECT_TRUE(layout.EmblemPlacements(64, 64).empty());
  // Moving the active entry keeps it active; nothing moves past the ends.
  layout.EmblemConfigs[3].Name = "moved";
  layout.MoveConfigUp();
  // The active index follows the entry from 3 to 2. If it stayed at 3, later edits would go to the
  // entry that was swapped down.
  EXPECT_EQ(layout.ActiveConfigIndex(), 2);
  EXPECT_EQ(layout.EmblemConfigs[2].Name, "moved");
  layout.SetActiveConfigIndex(0);
  layout.MoveConfigUp();
  EXPECT_EQ(layout.ActiveConfigIndex(), 0);
  layout.RemoveActiveConfig();
  EXPECT_EQ(layout.EmblemConfigs.size(), 3u);
  // A negative index selects no arrangement. ActiveConfig is then null, so callers must check it,
  // while EmblemPlacements copes by returning an empty list.
  layout.SetActiveConfigIndex(-1);
  EXPECT_EQ(layout.ActiveConfig(), nullptr);
  EXPECT_TRUE(layout.EmblemPlacements(64, 64).empty());
}

// The shipped assets: both dictionaries read, every file they list loads,
// and the three layout templates keep one instance between shapes.
class HeraldryContent : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before the load, which looks the prefab up in this content folder.
    engine::Resources::init(HEXMARCH_SOURCE_DIR "/content");
    prefab = engine::Resources::load<engine::Prefab>("ClientSharedUISettings");
    ASSERT_NE(prefab, nullptr);
    settings = prefab->root()->get_component<ClientSharedUISetup>();
    ASSERT_NE(settings, nullptr);
  }
  engine::testing::World world;
  // Keeps the prefab loaded for the whole test, because settings points at a component on its
  // root.
  engine::AssetRef<engine::Prefab> prefab;
  ClientSharedUISetup* settings = nullptr;
};

TEST_F(HeraldryContent, EveryListedLayerLoads) {
  PortraitGenerator portraits;
  portraits.UseSettings(settings);
  CrestGenerator crests;
  crests.UseSettings(settings);
  for (GenderType gender : {GenderType::Male, GenderType::Female}) {
    EXPECT_TRUE(portraits.BaseImageFilename(gender, true).has_value());
    for (T type : {T::Background, T::Clothes, T::Face, T::FacialHair, T::HairStyle, T::Helmet}) {
      const int32_t count = portraits.AttributeVariationCount(gender, type);
      // A woman's beard is the one pair without files. For the others the count must be above 0,
      // or the loop below would pass without loading anything.
      if (!(gender == GenderType::Female && type == T::FacialHair)) {
        EXPECT_GT(count, 0) << static_cast<int>(type);
      }
      for (int32_t i = 0; i < count; ++i)
        EXPECT_NE(LoadHeraldryTexture(*portraits.LayerFile(gender, type, i)), nullptr) << *portraits.LayerFile(gender, type, i);
    }
  }
  EXPECT_NE(LoadHeraldryTexture(PortraitGenerator::FemaleHelmetHairPath), nullptr);
  // Three palette entries per hair colour, one pivot each, as many as the settings offer.
  EXPECT_EQ(portraits.HairColors().size(), 3 * portraits.HairColorPivots().size());
  EXPECT_EQ(portraits.AttributeVariationCount(GenderType::Male, T::HairColour),
            static_cast<int32_t>(portraits.HairColorPivots().size()));
  EXPECT_EQ(portraits.TargetTextureDimensions(), (engine::Vector2{128, 128}));

  for (CrestAttributeType type : {CrestAttributeType::Background, CrestAttributeType::Emblem}) {
    const int32_t count = crests.AttributeVariationCount(type);
    EXPECT_GT(count, 0);
    for (int32_t i = 0; i < count; ++i) EXPECT_NE(crests.LoadTexture(type, i), nullptr);
  }
  // Layouts are offered although the crest dictionary has no folder for them.
  EXPECT_GT(crests.AttributeVariationCount(CrestAttributeType::Layout), 1);
  EXPECT_EQ(crests.AttributeVariationCount(CrestAttributeType::PrimaryColour),
            static_cast<int32_t>(settings->CrestColours.size()));
}

TEST_F(HeraldryContent, ABannerShieldBannerSequenceLeavesOneLayoutInstance) {
  CrestGenerator crests;
  crests.UseSettings(settings);
  engine::RenderTexture target(32, 32, 0);
  const std::vector<int32_t> crest{1, 0, 1, 2, 4, 0};
  // Handles read null once their object is destroyed, so the layouts of earlier shapes can be
  // checked later without touching freed memory.
  std::vector<engine::Handle<CrestLayout>> made;
  // Coming back to the banner shows that layouts are not kept per shape: the second banner makes a
  // third instance, and the first banner's is already gone.
  for (CrestPreviewType shape : {CrestPreviewType::Banner, CrestPreviewType::RoundShield, CrestPreviewType::Banner}) {
    crests.RenderCrest(shape, crest, target, true);
    made.emplace_back(crests.Layout());
    EXPECT_EQ(crests.LayoutShape(), shape);
  }
  EXPECT_EQ(crests.LayoutsMade(), 3);
  EXPECT_EQ(made[0].get(), nullptr);
  EXPECT_EQ(made[1].get(), nullptr);
  ASSERT_NE(made[2].get(), nullptr);
  // Counted over all live objects, so a layout the generator had dropped without destroying would
  // be found too.
  EXPECT_EQ(engine::find_all<CrestLayout>(true).size(), 1u);
  // The same shape again reuses the instance.
  crests.RenderCrest(CrestPreviewType::Banner, crest, target, true);
  EXPECT_EQ(crests.LayoutsMade(), 3);
  // Destroying the generator's objects takes the kept layout along, so neither the generator nor
  // the world holds one afterwards.
  crests.Destroy(nullptr);
  EXPECT_EQ(crests.Layout(), nullptr);
  EXPECT_TRUE(engine::find_all<CrestLayout>(true).empty());
}

}  // namespace
