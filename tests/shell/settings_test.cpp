/*
 * Checks the client's settings: quality types and their indices, crest colour rules, screen
 * resolutions, the shipped settings assets and the rule that tells phones from tablets. The plain
 * tests call static helpers or fill a setup object by hand. The fixture tests go through Client,
 * whose static getters hand out the loaded records, and SetQuality decides which quality record is
 * current. Screen and device values are static state, so the tests set them before asking.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/prefab.h"
#include "engine/core/resources.h"
#include "engine/core/screen.h"
#include "shell/ClientDisplaySetup.h"
#include "shell/ClientSetup.h"
#include "shell/ClientSharedUISetup.h"
#include "shell/PlatformQualitySettings.h"
#include "shell/QualityType.h"
#include "shell/Resolution.h"
#include "tests/shell/client_fixture.h"

namespace client_test {
namespace {

using namespace ZarizadirEzoder;

TEST(SettingsQualityTypeTest, ConversionsBetweenIndicesAndTypes) {
  struct Case {
    int index;
    QualityType android, windows;
  };
  // The index rises with quality while the digit in the type's name falls: index 0 is
  // Android4VeryLow and index 4 is Android0VeryHigh. Indices just outside 0 to 4 give Default.
  const std::vector<Case> cases = {
      {-1, QualityType::Default, QualityType::Default},
      {0, QualityType::Android4VeryLow, QualityType::Windows4VeryLow},
      {2, QualityType::Android2Middle, QualityType::Windows2Middle},
      {4, QualityType::Android0VeryHigh, QualityType::Windows0VeryHigh},
      {5, QualityType::Default, QualityType::Default},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ClientQuality::GetAndroidQuality(c.index), c.android) << c.index;
    EXPECT_EQ(ClientQuality::GetWindowsQuality(c.index), c.windows) << c.index;
    // Default stands for every index out of range, so it can't be turned back into the one it came
    // from; the loop below expects -1 for it.
    if (c.android != QualityType::Default) {
      EXPECT_EQ(ClientQuality::GetQualityIndex(c.android), c.index);
      EXPECT_EQ(ClientQuality::GetQualityIndex(c.windows), c.index);
    }
  }
  // The casts to 20 and -3 make values outside the 0 to 19 that the group test walks through; they
  // must give -1 as well.
  for (QualityType q :
       {QualityType::Default, QualityType::iPad3, QualityType::iPhone6S, QualityType::WebGL,
        QualityType::FacebookArcade, static_cast<QualityType>(20), static_cast<QualityType>(-3)})
    EXPECT_EQ(ClientQuality::GetQualityIndex(q), -1) << static_cast<int>(q);
  EXPECT_EQ(ClientQuality::GetQualityIndex(QualityType::Android3Low), 1);
}

TEST(SettingsQualityTypeTest, GroupTestsAndResourceNames) {
  // The groups are ranges of the enum's numeric values, 6 to 12 for iPads and 15 to 19 for
  // Windows, so inserting or reordering a type shifts them.
  for (int v = 0; v <= 19; ++v) {
    const auto q = static_cast<QualityType>(v);
    EXPECT_EQ(QualityTypeInfo::IsWindows(q), v >= 15) << v;
    EXPECT_EQ(QualityTypeInfo::IsIPad(q), v >= 6 && v <= 12) << v;
    EXPECT_EQ(QualityTypeInfo::IsCustomQuality(q), v >= 6 && v <= 12) << v;
  }
  EXPECT_EQ(engine::EnumNames<QualityType>::name(QualityType::Android2Middle), "Android2Middle");
  EXPECT_EQ(engine::EnumNames<QualityType>::parse("iPhone6S"), QualityType::iPhone6S);
}

TEST(SettingsSharedUITest, DisallowedColourCombosWorkBothWays) {
  ClientSharedUISetup setup;
  // The entry at a colour's index lists, parted by blanks, the colours it may not be paired with.
  // Here colour 3 refuses 1 and 2, and colour 5 refuses 2 and 7.
  setup.DisallowedColourCombos = {"", "", "", "1 2", "", "2 7", "", ""};
  struct Case {
    int a, b;
    bool allowed;
  };
  // One listing is enough for both orders: {1, 3} is refused through entry 3 although entry 1 is
  // empty. A colour never goes with itself. Indices past the eight entries, such as 12, have no
  // list and are allowed.
  for (const Case& c : {Case{3, 3, false}, Case{0, 0, false}, Case{5, 7, false}, Case{7, 5, false},
                        Case{5, 2, false}, Case{2, 5, false}, Case{5, 1, true}, Case{3, 1, false},
                        Case{1, 3, false}, Case{4, 6, true}, Case{3, 12, true}, Case{9, 10, true}})
    EXPECT_EQ(setup.IsallowedColourCombo(c.a, c.b), c.allowed) << c.a << "," << c.b;
  // "2 7" does not list 27 or the 2 inside 12.
  setup.DisallowedColourCombos[1] = "27 12";
  // Entries are compared as whole numbers: a substring search would find the 2 in "27 12" and
  // refuse this pair.
  EXPECT_TRUE(setup.IsallowedColourCombo(1, 2));
  EXPECT_FALSE(setup.IsallowedColourCombo(1, 12));
}

TEST(SettingsResolutionTest, ValidityAndSwitching) {
  engine::Screen::reset();
  // Neither side decides alone: 960x640 is refused, yet 1024x600 is lower, 800x720 is narrower,
  // and both pass.
  engine::Screen::set_resolutions({{1280, 720, 60}, {1024, 600, 60}, {960, 640, 60}, {800, 720, 60}});
  EXPECT_TRUE(Resolution::IsValidResolution(0));
  EXPECT_TRUE(Resolution::IsValidResolution(1));
  EXPECT_FALSE(Resolution::IsValidResolution(2));
  EXPECT_TRUE(Resolution::IsValidResolution(3));
  EXPECT_FALSE(Resolution::IsValidResolution(4));
  EXPECT_FALSE(Resolution::IsValidResolution(-1));

  // Puts the screen in the very state that entry 0 asks for in a window, so the first call has
  // nothing to request.
  engine::Screen::set_size(1280, 720);
  engine::Screen::set_full_screen_state(false);
  Resolution::SetResolution(0, false);  // already so
  EXPECT_FALSE(engine::Screen::pending_resolution().has_value());
  Resolution::SetResolution(7, true);  // outside the list
  EXPECT_FALSE(engine::Screen::pending_resolution().has_value());
  // The size is unchanged; the full screen flag alone is enough to cause a request.
  Resolution::SetResolution(0, true);
  ASSERT_TRUE(engine::Screen::pending_resolution().has_value());
  EXPECT_EQ(*engine::Screen::pending_resolution(), (engine::ResolutionRequest{1280, 720, true}));
  // Screen is static, so the list and the pending request are cleared for later tests.
  engine::Screen::reset();
}

class SettingsAssetTest : public ClientFixture {};

TEST_F(SettingsAssetTest, ShippedSettingsLoadUnderTheHolder) {
  Client& client = Client::Instance();
  ClientSetup* setup = Client::ClientSettings();
  ASSERT_NE(setup, nullptr);
  EXPECT_FLOAT_EQ(setup->MinMoveToDragRealm, 0.02f);
  EXPECT_FLOAT_EQ(setup->MinMoveToDragBattle, 0.03f);
  EXPECT_EQ(setup->ServerConnectTimeout, 10);
  EXPECT_EQ(setup->Battlefield, BattlefieldType::Grassland);
  // Nothing secret ships with the client.
  EXPECT_TRUE(setup->SaltHex.empty());
  EXPECT_TRUE(setup->SessionCredentials.empty());
  EXPECT_TRUE(setup->SessionID.empty());
  EXPECT_EQ(setup->LoginBoxAddress(), setup->LoginBoxPrefix + "122" + setup->LoginBoxDomain);

  ClientDisplaySetup* display = Client::DisplaySettings();
  ASSERT_NE(display, nullptr);
  EXPECT_FLOAT_EQ(display->ScaleThresholdDPI, 150);
  EXPECT_EQ(display->SmallScreenSettings.SeasonsWheelPosition, engine::Vector2(-416, 4));
  EXPECT_EQ(display->SmallScreenSettings.AdditionalOptionsMenusButtonSpacing, 40);

  ClientSharedUISetup* shared = client.SharedUISettings();
  ASSERT_NE(shared, nullptr);
  // These lists must stay equally long: a new crest colour needs its entry in all three, even if
  // its list of refused colours is empty.
  EXPECT_EQ(shared->CrestColours.size(), shared->CrestMenColours.size());
  EXPECT_EQ(shared->DisallowedColourCombos.size(), shared->CrestColours.size());
  EXPECT_FALSE(shared->IsallowedColourCombo(1, 5));

  int shaderSetups = 0;
  // Looks at the direct children of the group only; a shader setup placed deeper would not be
  // counted.
  for (int i = 0; i < client.SetupsGroup()->child_count(); ++i)
    if (client.SetupsGroup()->get_child(i)->scene_object()->get_component<ClientShaderSetup>())
      ++shaderSetups;
  EXPECT_EQ(shaderSetups, 1);
}

TEST_F(SettingsAssetTest, EveryAndroidQualityHasARecordThatDegradesWithTheIndex) {
  Client& client = Client::Instance();
  // Starts high so that the first record, index 4, passes; from then on each record is held
  // against the one before it.
  int previousSegments = 1000;
  for (int index = 4; index >= 0; --index) {
    SCOPED_TRACE(index);
    client.SetQuality(index);
    // Fetched again after every SetQuality, since the getter returns the record of the current
    // quality.
    auto* record = Client::PlatformQualitySettings();
    ASSERT_NE(record, nullptr);
    EXPECT_LE(record->RealmTerrainSegments, previousSegments);
    previousSegments = record->RealmTerrainSegments;
    EXPECT_EQ(record->HighQuality, index >= 2);
  }
  // The loop ended on index 0, so this reads the lowest record.
  EXPECT_EQ(Client::PlatformQualitySettings()->BattlefieldQuality,
            PlatformQualitySettings::EBattlefieldQuality::_LQ);
}

TEST_F(SettingsAssetTest, UnknownFieldsInASettingsAssetAreRejected) {
  const auto doc = engine::Json::parse(R"({"format":"engine.prefab/1","root":{"name":"X","components":[
      {"type":"PlatformQualitySettings","fields":{"NoSuchField":1}}]}})");
  // A misspelt field name in an asset fails loudly instead of leaving the default in place
  // unnoticed.
  EXPECT_THROW(engine::Prefab::from_json(doc, "x.prefab.json"), engine::ContentError);
  const auto partial = engine::Json::parse(R"({"format":"engine.prefab/1","root":{"name":"X","components":[
      {"type":"PlatformQualitySettings","fields":{"BattlefieldQuality":"_MQ","RealmShadowSplit":[1,2,3,4]}}]}})");
  auto prefab = engine::Prefab::from_json(partial, "y.prefab.json");
  auto* record = prefab->get_component<PlatformQualitySettings>();
  ASSERT_NE(record, nullptr);
  // Enum fields are written by enumerator name and vectors as number arrays.
  EXPECT_EQ(record->BattlefieldQuality, PlatformQualitySettings::EBattlefieldQuality::_MQ);
  EXPECT_EQ(record->RealmShadowSplit, engine::Vector4(1, 2, 3, 4));
  EXPECT_EQ(record->RealmShadowDistance, 750);  // missing fields keep their defaults
  EXPECT_EQ(record->BattleShadowsProyection, ShadowProjection::CloseFit);
}

class SettingsSmallScreenTest : public ClientFixture {};

TEST_F(SettingsSmallScreenTest, SmallScreenRule) {
  struct Case {
    int width, height;
    float dpi;
    bool small;
  };
  // Small needs both a dense screen and a short diagonal. The threshold goes with the height, 150
  // at 1080 lines and 150 * 720 / 1080 = 100 at 720. The diagonal is the pixel diagonal over the
  // dpi: 1280x720 has about 1469 pixels, so 9.8 inches at 150 dpi and 5.9 at 250.
  const std::vector<Case> cases = {
      {2160, 1080, 400, true},   // a 6-inch phone: threshold 150 < 400
      {2560, 1600, 300, false},  // a 10-inch tablet
      {1280, 720, 150, false},   // threshold 100 at 150 dpi... but 9.8 inches
      {1280, 720, 250, true},    // 5.9 inches; threshold 100 < 250
      {1080, 1080, 140, false},  // 10.9 inches
  };
  Client::Instance();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + "@" + std::to_string(c.dpi));
    // The dpi is the third argument; it and the screen size must both be set before the rule is
    // asked.
    SetDeviceMemory(8192, 2048, c.dpi);
    engine::Screen::set_size(c.width, c.height);
    EXPECT_EQ(Client::ShouldUseSmallScreenScaling(), c.small);
    EXPECT_EQ(Client::DeviceType(), c.small ? "Phone" : "Tablet");
  }
}

}  // namespace
}  // namespace client_test
