// The battle settings record: what the shipped asset gives, and the
// lookups by projectile, season, unit, power and skill type.
#include <gtest/gtest.h>

#include "battle/client/ClientBattle.h"
#include "tests/shell/client_fixture.h"

namespace battle_client_test {
namespace {

using namespace ZarizadirEzoder;

// Checks the battle settings as loaded from the asset, and then the lookup methods on their own.
// Settings() creates the shared setup and returns the static record, which the first test reads
// without changing. The lookup tests build a local ClientBattleSetup instead, so they can
// overwrite fields without touching what other tests see. Fields are given distinct values, or
// compared by address, so that a lookup reading the wrong field shows up.
class BattleSettingsTest : public client_test::ClientFixture {
 protected:
  const ClientBattleSetup& Settings() {
    ClientBattle::CreateSetup();
    return *ClientBattle::BattleSettings.get();
  }
};

TEST_F(BattleSettingsTest, TheShippedAssetLoadsWithTheDefaultsItLeavesOut) {
  const ClientBattleSetup& s = Settings();
  EXPECT_EQ(s.ResendMessageSeconds, 5);
  EXPECT_EQ(s.PvpSaveStateTimesteps, 100);
  EXPECT_FLOAT_EQ(s.ArrowHeight, 0.6f);
  EXPECT_FLOAT_EQ(s.JavelinHeight, 0.4f);
  EXPECT_EQ(s.IconDefaultColorMy, engine::Color::white());
  EXPECT_EQ(s.IconDefaultColorEnemy, engine::Color::black());
  // Set by the asset: the arrows are drawn larger the further out the camera is.
  EXPECT_EQ(s.ArrowScaleZoom, engine::Vector3(2, 4, 4));
  ASSERT_NE(ClientBattle::WindSettings.get(), nullptr);
  // The camera settings are a separate record, expected to be present after the same CreateSetup
  // call.
  const ClientBattleCameraSetup* cameras = ClientBattle::CameraSettings.get();
  ASSERT_NE(cameras, nullptr);
  EXPECT_FLOAT_EQ(cameras->MainCameraWidthNeg, 23);
  EXPECT_FLOAT_EQ(cameras->ZoomCameraTurn, -10);
  EXPECT_FLOAT_EQ(cameras->VictoryCameraLookAt, 2.15f);
  EXPECT_EQ(cameras->DefeatSoldiersMax, 20);
  EXPECT_FLOAT_EQ(cameras->SpritesMaxZoom, 0.85f);
}

TEST_F(BattleSettingsTest, ProjectileLookupsFallBackForTypesWithoutAnEntry) {
  ClientBattleSetup s;
  // These values differ from the fallbacks, so a lookup that ignores the field, or a fallback that
  // reads one, gives a visibly wrong number.
  s.ArrowHeight = 0.9f;
  s.CrossbowBoltHeight = 0.35f;
  s.ArrowStartDelay = 0.25f;
  s.JavelinStartOffset = {1, 2, 3};
  // The arrow height is now 0.9, yet None still gives 0.6: the fallback is a fixed number that
  // merely equals the arrow's default.
  EXPECT_FLOAT_EQ(s.GetProjectileHeight(ProjectileType::None), 0.6f) << "not the arrow's height";
  // Flaming arrows have no height of their own here and follow ArrowHeight.
  EXPECT_FLOAT_EQ(s.GetProjectileHeight(ProjectileType::FlamingArrow), 0.9f);
  EXPECT_FLOAT_EQ(s.GetProjectileHeight(ProjectileType::CrossbowBolt), 0.35f);
  // Delay and offset fall back to zero, unlike the height.
  EXPECT_FLOAT_EQ(s.GetProjectileStartDelay(ProjectileType::None), 0);
  EXPECT_FLOAT_EQ(s.GetProjectileStartDelay(ProjectileType::Arrow), 0.25f);
  EXPECT_EQ(s.GetProjectileStartOffset(ProjectileType::Javelin), engine::Vector3(1, 2, 3));
  EXPECT_EQ(s.GetProjectileStartOffset(ProjectileType::Count), engine::Vector3(0, 0, 0));
  EXPECT_EQ(ClientBattleSetup().GetProjectileHeight(ProjectileType::None), 0.6f);
}

TEST_F(BattleSettingsTest, TemplateLookupsNameTheirFields) {
  ClientBattleSetup s;
  // Addresses are compared, not contents: the templates of a fresh record could all look alike,
  // and only the address tells which field was chosen.
  EXPECT_EQ(s.GetProjectileMoldex(ProjectileType::FlamingArrow), &s.ArrowFlamingMoldex);
  EXPECT_EQ(s.GetProjectileMoldex(ProjectileType::BallistaBolt), &s.BallistaArrowMoldex);
  EXPECT_EQ(s.GetProjectileMoldex(ProjectileType::None), nullptr);
  // A null result means there is no such template, so callers have to be ready for it. The arrow
  // has none here even though a season is given.
  EXPECT_EQ(s.GetAOEProjectileImpactMoldex(ProjectileType::Arrow, SeasonType::Winter), nullptr);
  // Winter has an impact template of its own, while Spring and even None use the "Other" one.
  EXPECT_EQ(s.GetAOEProjectileImpactMoldex(ProjectileType::MangonelJar, SeasonType::Spring),
            &s.MangonelJarImpactOtherMoldex);
  EXPECT_EQ(s.GetAOEProjectileImpactMoldex(ProjectileType::TrebuchetRock, SeasonType::Winter),
            &s.TrebuchetRockImpactWinterMoldex);
  EXPECT_EQ(s.GetAOEProjectileImpactMoldex(ProjectileType::BallistaBolt, SeasonType::None),
            &s.BallistaArrowImpactOtherMoldex);
  EXPECT_EQ(s.GetTargetPositionMoldex(UnitType::Mangonel), &s.MangonelTargetPositionMoldex);
  EXPECT_EQ(s.GetTargetPositionMoldex(UnitType::Crossbowmen), nullptr);
  // This lookup returns a reference, so unlike the ones above it has no way to say "none".
  EXPECT_EQ(&s.GetScoutTargetMoldex(true), &s.ScoutRingFriendlyMoldex);
  EXPECT_EQ(&s.GetScoutTargetMoldex(false), &s.ScoutRingEnemyMoldex);
  // Only the scout colour is set, so a lookup that ignored its argument would fail one of the two
  // checks.
  s.ArtilleryTargetedPositionColourScout = {0, 1, 0, 1};
  EXPECT_EQ(s.ArtilleryTargetedPositionColour(true), engine::Color(0, 1, 0, 1));
  EXPECT_EQ(s.ArtilleryTargetedPositionColour(false), engine::Color::clear());
}

TEST_F(BattleSettingsTest, SkillsShareThePowerColoursAndUnknownValuesAreMagenta) {
  ClientBattleSetup s;
  // Every power its own colour, so a wrong mapping shows.
  const PowerType powers[] = {PowerType::LastStand,   PowerType::Overwhelm, PowerType::Reinforce,
                              PowerType::Scout,       PowerType::ShieldWall, PowerType::SlayThemAll,
                              PowerType::Swarm,       PowerType::TakeAim,   PowerType::WarCry};
  // Entry i here belongs to entry i of the powers above. The loops count to 9, so a new power
  // needs a line in both arrays and a new count.
  engine::Color* fields[] = {&s.LastStandColour,   &s.OverwhelmColour, &s.ReinforceColour,
                             &s.ScoutColour,       &s.ShieldWallColour, &s.SlayThemAllColour,
                             &s.SwarmColour,       &s.TakeAimColour,   &s.WarCryColour};
  // Red rises and blue falls with i: the first colour is (0, 0.5, 1) and the last (0.8, 0.5, 0.2).
  // Green stays at 0.5, so none of them can be mistaken for the magenta fallback.
  for (int i = 0; i < 9; ++i) *fields[i] = engine::Color(i / 10.0f, 0.5f, 1 - i / 10.0f, 1);
  // A loop of its own, so that all nine fields are filled before the first lookup.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(s.GetPowerColour(powers[i]), *fields[i]) << i;

  // Twelve skills map onto seven powers; Scout and Swarm lend their colour to none of them.
  const std::pair<SkillType, PowerType> shared[] = {
      {SkillType::Rally, PowerType::Reinforce},        {SkillType::RiderBrotherhood, PowerType::Reinforce},
      {SkillType::FeatherBrotherhood, PowerType::Reinforce}, {SkillType::Precision, PowerType::TakeAim},
      {SkillType::Flurry, PowerType::TakeAim},          {SkillType::WildShot, PowerType::TakeAim},
      {SkillType::Enrage, PowerType::SlayThemAll},     {SkillType::CriticalStrike, PowerType::SlayThemAll},
      {SkillType::BattleCry, PowerType::WarCry},        {SkillType::Invictus, PowerType::ShieldWall},
      {SkillType::SpearWall, PowerType::LastStand},     {SkillType::Saviors, PowerType::Overwhelm}};
  // Comparing with the power lookup is enough, since the loop above has tied that lookup to the
  // fields.
  for (const auto& [skill, power] : shared)
    EXPECT_EQ(s.GetSkillColour(skill), s.GetPowerColour(power)) << engine::EnumNames<SkillType>::name(skill);

  const engine::Color magenta{1, 0, 1, 1};
  EXPECT_EQ(s.GetSkillColour(SkillType::None), magenta);
  // A value made from a bare number must end in the same fallback as None.
  EXPECT_EQ(s.GetSkillColour(static_cast<SkillType>(13)), magenta);
  EXPECT_EQ(s.GetPowerColour(PowerType::None), magenta);
  EXPECT_EQ(s.GetPowerColour(PowerType::Count), magenta);
}

}  // namespace
}  // namespace battle_client_test
