// The soldiers' animation-event sounds: the tag text, the frame's time
// window, the event a tag makes for its unit, and the component on a soldier
// of a battlefield view.
#include "hexmarch_source_dir.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/AnimationSound.h"
#include "audio/BattleSound.h"
#include "audio/SoundEngine.h"
#include "tuning/BattleSystemSetup.h"
#include "battle/view/SoldierView.h"
#include "battle/view/UnitView.h"
#include "engine/audio_api/recording_engine.h"
#include "engine/core/project_settings.h"
#include "tests/battle_view/battle_view_fixture.h"
#include "tests/shell/client_fixture.h"

namespace {

using namespace ZarizadirEzoder;
namespace audio = engine::audio;
using Tag = AnimationSoundData::Tag;
using T = AnimationSoundTagType;

// A line without exactly two comma-separated pieces is passed over, so seven lines give four tags:
// the three-piece line, the empty one and the lone "0.7" leave nothing. A bare "\r" ends a line as
// "\r\n" does, blanks around a piece are dropped and a kind's name matches in any letter case.
TEST(AnimationSoundTags, LinesReadAsTimeAndKindAndOddLinesAreSkipped) {
  const auto tags = ParseAnimationSoundTags(
      "0.45,weaponimpact\r\n"
      "  0.45 ,\tPunch  \r"
      "0.1,Punch,Extra\n"
      "\n"
      "0.7\n"
      "0.2,3\n"
      "1.5,99");
  ASSERT_TRUE(tags.has_value());
  ASSERT_EQ(tags->size(), 4u);
  EXPECT_EQ((*tags)[0].type, T::WeaponImpact);
  EXPECT_FLOAT_EQ((*tags)[0].time, 0.45f);
  EXPECT_EQ((*tags)[1].type, T::Punch);
  EXPECT_FLOAT_EQ((*tags)[1].time, 0.45f);
  // The kind may also be a number: 3 reads as BodyfallHuman, and 99, which names no kind, is kept
  // as it stands instead of being refused.
  EXPECT_EQ((*tags)[2].type, T::BodyfallHuman);
  EXPECT_EQ(static_cast<int32_t>((*tags)[3].type), 99);
  // An empty text is a valid one with no tags, which is different from the empty optional of a
  // rejected text.
  EXPECT_TRUE(ParseAnimationSoundTags("")->empty());
}

// The counterpart of the skipped lines: once a line has two pieces, both must be readable. The
// first text opens with a good line and is still refused as a whole, so a caller does not get half
// a clip's tags. An unknown name, a hexadecimal number, "nan" and an empty kind are refused alike.
TEST(AnimationSoundTags, AMalformedTwoPieceLineRejectsTheWholeText) {
  for (const char* text : {"0.2,Punch\nsoon,Punch\n", "0.2,Kick\n", "1,0x3\n", "nan,Punch", "0.2,"}) {
    // Declared inside the loop so that each text has to fill in its own message; one left over
    // from the text before cannot pass the check.
    std::string error;
    EXPECT_FALSE(ParseAnimationSoundTags(text, &error).has_value()) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

// The window reaches from T - delta - lookBack, excluded, to T, included. The open start keeps a
// tag on the border of two frames from firing twice: 0.5 fires in the first case and is silent in
// the second, whose window begins there.
TEST(AnimationSoundWindow, TheFrameWindowWrapsForLoopsAndLooksBackForANewClip) {
  struct Case {
    // T is the clip's running time here and hides the file's alias of that name. For a loop it
    // keeps growing past the clip's length, so 3.0625 in a clip of length 1 is the point 0.0625 of
    // the fourth round.
    float T, delta, lookBack;
    bool loop;
    std::vector<float> fire, silent;
  };
  // The last two cases differ in the rounds already played. At T = 0.25 the start of -0.375 lies
  // before the clip began, so nothing wraps and 0.9 stays silent. At T = 5.25 the start is 4.625,
  // so the window is (0.625, 1] and [0, 0.25], which takes in both 0.7 and 0.1.
  const std::vector<Case> cases = {
      // A clamped clip that just became the heaviest: (-0.125, 0.5].
      {0.5f, 0.125f, 0.5f, false, {0.0f, 0.5f}, {0.6f}},
      // Its next frame: (0.5, 0.625].
      {0.625f, 0.125f, 0.0f, false, {0.6f}, {0.5f}},
      // A loop that passed its end: (0.9375, 1] and [0, 0.0625].
      {3.0625f, 0.125f, 0.0f, true, {0.95f, 0.05f}, {0.5f}},
      // A loop new at T = 0.25: (-0.375, 0.25].
      {0.25f, 0.125f, 0.5f, true, {0.1f}, {0.9f}},
      // A loop that played unheard and became the heaviest at T = 5.25.
      {5.25f, 0.125f, 0.5f, true, {0.7f, 0.1f}, {0.5f}},
  };
  for (const Case& c : cases) {
    const auto w = AnimationSound::TimeWindow(c.T, c.delta, c.lookBack, c.loop, 1.0f);
    for (float tag : c.fire) EXPECT_TRUE(AnimationSound::TagFires(tag, w)) << "T " << c.T << " tag " << tag;
    for (float tag : c.silent) EXPECT_FALSE(AnimationSound::TagFires(tag, w)) << "T " << c.T << " tag " << tag;
  }
}

// The events are compared as ordered lists, so the weapon's release has to stand before the
// projectile's own sound. A trebuchet rock has no events here; its firing sound comes from the
// battle sound driver's volleys.
TEST(AnimationSoundRelease, EachRangedKindHasItsReleaseEvents) {
  using V = std::vector<std::string_view>;
  EXPECT_EQ(AnimationSound::ReleaseEvents(ProjectileType::Arrow),
            (V{"battle_animation_bow_release", "battle_projectile_arrow_fire"}));
  EXPECT_EQ(AnimationSound::ReleaseEvents(ProjectileType::Javelin), (V{"battle_projectile_javelin_fire"}));
  EXPECT_EQ(AnimationSound::ReleaseEvents(ProjectileType::CrossbowBolt),
            (V{"battle_animation_crossbow_release", "battle_projectile_bolt_fire"}));
  EXPECT_TRUE(AnimationSound::ReleaseEvents(ProjectileType::TrebuchetRock).empty());
  EXPECT_TRUE(AnimationSound::ReleaseEvents(ProjectileType::None).empty());
}

// Units of a mission whose kinds the cases set up.
class AnimationSoundEventTest : public client_test::ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    // The unit pointers below are borrowed from this mission and are valid as long as it lives.
    sim = battle_view_test::MakeMission();
    own = sim->Battlefield().LeftArmy->Units.front().get();
    enemy = sim->Battlefield().RightArmy->Units[1].get();
  }
  // The unit's kind, as its setup gives it (shared by the units of its type).
  static BattleSystemSetup::UnitSetup& Setup(VozazaradAderaz::UnitModel& unit) {
    // Settings() hands the setup out as const; the cast lets a case change the weapon, armour and
    // shield without building a new mission for each row.
    return const_cast<BattleSystemSetup::UnitSetup&>(unit.Settings());
  }
  std::unique_ptr<VozazaradAderaz::BattleSimulation> sim;
  VozazaradAderaz::UnitModel* own = nullptr;
  VozazaradAderaz::UnitModel* enemy = nullptr;
};

TEST_F(AnimationSoundEventTest, ATagsEventComesFromTheUnitsWeaponTheEnemysCoverAndTheGround) {
  // The setup belongs to the type, so with two units of one type the enemy's shield and armour
  // would overwrite the unit's own in the loop below.
  ASSERT_NE(own->Type, enemy->Type);
  struct Case {
    T type;
    ContactWeaponType weapon;
    ArmourType ownArmour;
    ShieldType ownShield;
    ShieldType enemyShield;
    ArmourType enemyArmour;
    SonqGroundType ground;
    bool hasEnemy;
    std::optional<std::string> event;
  };
  using C = ContactWeaponType;
  using A = ArmourType;
  using S = ShieldType;
  // A human's fall needs the unit's own armour for its material, while a horse's fall needs the
  // ground alone. A weapon impact joins the unit's weapon to the enemy's armour: GreatAxe on
  // SemiPlate gives "axe" and "metal", and a Staff counts as a spear. A shield impact asks for the
  // unit's own shield and takes its material from the enemy's armour. Where a part is missing
  // there is no event.
  const std::vector<Case> cases = {
      {T::BodyfallHuman, C::LongSword, A::ScaleArmour, S::None, S::None, A::None, SonqGroundType::Snow, false,
       "battle_animation_bodyfall_human_metal_snow"},
      {T::BodyfallHuman, C::LongSword, A::None, S::None, S::None, A::None, SonqGroundType::Snow, false, std::nullopt},
      {T::BodyfallHorse, C::None, A::None, S::None, S::None, A::None, SonqGroundType::Grass, false,
       "battle_animation_bodyfall_horse_grass"},
      {T::WeaponImpact, C::GreatAxe, A::None, S::None, S::None, A::SemiPlate, SonqGroundType::Grass, true,
       "battle_weapon_axe_impact_metal"},
      {T::WeaponImpact, C::Staff, A::None, S::None, S::None, A::Cloth, SonqGroundType::Grass, true,
       "battle_weapon_spear_impact_cloth"},
      // No fight under way: a shield is not struck; the armour is.
      {T::WeaponImpact, C::LongSword, A::None, S::None, S::Small, A::HardLeather, SonqGroundType::Grass, true,
       "battle_weapon_sword_impact_leather"},
      {T::WeaponImpact, C::None, A::None, S::None, S::None, A::Cloth, SonqGroundType::Grass, true, std::nullopt},
      {T::WeaponImpact, C::LongSword, A::None, S::None, S::None, A::Cloth, SonqGroundType::Grass, false, std::nullopt},
      {T::ShieldImpact, C::LongSword, A::None, S::None, S::None, A::Cloth, SonqGroundType::Grass, true, std::nullopt},
      {T::ShieldImpact, C::LongSword, A::None, S::Large, S::None, A::Cloth, SonqGroundType::Grass, true,
       "battle_shield_impact_cloth"},
      {T::Punch, C::None, A::None, S::None, S::None, A::None, SonqGroundType::Grass, true, std::nullopt},
      {T::VocalHorseSnort, C::None, A::None, S::None, S::None, A::None, SonqGroundType::Grass, false,
       "battle_vocalisation_horse_snort"},
      {static_cast<T>(99), C::LongSword, A::Cloth, S::None, S::None, A::Cloth, SonqGroundType::Grass, true,
       std::nullopt},
  };
  // Each row writes all five setup values, so nothing carries over from the row before.
  for (const Case& c : cases) {
    Setup(*own).ContactWeapon = c.weapon;
    Setup(*own).Armour = c.ownArmour;
    Setup(*own).Shield = c.ownShield;
    Setup(*enemy).Shield = c.enemyShield;
    Setup(*enemy).Armour = c.enemyArmour;
    EXPECT_EQ(AnimationSound::TagEvent(c.type, *own, c.hasEnemy ? enemy : nullptr, nullptr, c.ground), c.event)
        << static_cast<int>(c.type) << " -> " << c.event.value_or("nothing");
  }
}

// The component on a soldier of a view, driven by hand.
class AnimationSoundComponentTest : public client_test::ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    engine::ProjectSettings::load(HEXMARCH_SOURCE_DIR "/content/settings/project.json");
    SoundEngine::Reset();
    // The recorder is in place before the mission and the view are built, so posts made while they
    // are set up reach it too.
    audio::install(&rec);
    sim = battle_view_test::MakeMission();
    view = battle_view_test::MakeView(*sim);
    // Soldiers take their first clips in the view's first frame.
    battle_view_test::Frame(world(), *sim, *view, 0);
  }
  // The view goes before the mission it was made from, and the recorder is uninstalled last, so
  // that anything posted on the way down still has an engine to go to.
  void TearDown() override {
    view.reset();
    sim.reset();
    ClientFixture::TearDown();
    SoundEngine::Reset();
    audio::install(nullptr);
  }
  int Posted(std::string_view name) const {
    int n = 0;
    // Compared by id, so that posts made by id without a name are counted as well.
    for (const auto& c : rec.calls_of("post_event")) n += c.id == audio::id_of(name);
    return n;
  }
  audio::RecordingAudioEngine rec;
  std::unique_ptr<VozazaradAderaz::BattleSimulation> sim;
  std::unique_ptr<BattlefieldView> view;
};

TEST_F(AnimationSoundComponentTest, ShotsCountedBeforeTheComponentAreSilentAndOneSetAnswersManyShots) {
  // The left army's archers.
  SoldierView* archer = nullptr;
  // The loop does not stop at a match, so with several bow units the last one's first soldier is
  // taken.
  for (const auto& unit : view->LeftArmy()->Units())
    if (unit->Model().RangeProjectileType() == ProjectileType::Arrow) archer = unit->Soldiers().front().get();
  ASSERT_NE(archer, nullptr);
  archer->ProjectileCounter = 5;
  AnimationSoundTable table;
  auto& sound = archer->Transform()->scene_object()->add_component<AnimationSound>();
  sound.Initialise(*archer, table, SonqGroundType::Grass);
  sound.FramestepUpdate(0.04f);
  EXPECT_EQ(Posted("battle_animation_bow_release"), 0);
  // Three more shots, 5 to 8, within one frame make one set of release events, not three.
  archer->ProjectileCounter = 8;
  sound.FramestepUpdate(0.04f);
  EXPECT_EQ(Posted("battle_animation_bow_release"), 1);
  EXPECT_EQ(Posted("battle_projectile_arrow_fire"), 1);
  sound.StopSounds();
  EXPECT_EQ(Posted("battle_animation_stop_sounds"), 1);
}

TEST_F(AnimationSoundComponentTest, TheHeaviestStatesTagsFireOnceAndANewClipLooksBackHalfASecond) {
  SoldierView& soldier = *view->LeftArmy()->Units().front()->Soldiers().front();
  engine::Animation* animation = soldier.Animation();
  ASSERT_NE(animation, nullptr);
  auto states = animation->states();
  ASSERT_FALSE(states.empty());
  // With the other states off and this one at full weight, there is no doubt which state is the
  // heaviest.
  for (auto* s : states) s->enabled = false;
  engine::AnimationState& state = *states.front();
  state.enabled = true;
  state.weight = 1;
  state.time = 0.5f;
  AnimationSoundTable table;
  table.emplace(state.name(), AnimationSoundData(false, 1.0f, {{0.0f, T::VocalHumanCheer}, {0.5f, T::VocalHumanTaunt}}));
  auto& sound = soldier.Transform()->scene_object()->add_component<AnimationSound>();
  sound.Initialise(soldier, table, SonqGroundType::Grass);
  // The clip is new to the component, so the window is (0.5 - 0.125 - 0.5, 0.5] = (-0.125, 0.5]
  // and the tag at 0 is heard along with the one at 0.5.
  sound.FramestepUpdate(0.125f);
  EXPECT_EQ(Posted("battle_vocalisation_human_cheer"), 1);
  EXPECT_EQ(Posted("battle_vocalisation_human_taunt"), 1);
  state.time = 0.625f;
  sound.FramestepUpdate(0.125f);
  EXPECT_EQ(Posted("battle_vocalisation_human_taunt"), 1) << "the tag at 0.5 does not fire again";
  ASSERT_NE(sound.CurrentAnim(), nullptr);
  EXPECT_EQ(*sound.CurrentAnim(), state.name());
}

TEST(AnimationSoundLoading, AClipsTagsAreReadOnceAndAClipWithoutTagsIsLookedForAgain) {
  engine::testing::World world;
  engine::Resources::init(HEXMARCH_SOURCE_DIR "/content");
  // This table is shared by the whole process, so an entry left by an earlier test is removed
  // first; otherwise the load below would find the clip already known.
  AnimationSoundTable& table = BattleSound::AnimationData();
  table.erase("DefendDieMid");
  engine::AnimationClip clip;
  clip.set_name("DefendDieMid");
  clip.length = 1.2f;
  clip.wrap_mode = engine::AnimationWrap::clamp_forever;
  BattleSound::OnSoldierAnimationLoaded(&clip);
  auto it = table.find("DefendDieMid");
  ASSERT_NE(it, table.end());
  EXPECT_FALSE(it->second.loop);
  EXPECT_FLOAT_EQ(it->second.length, 1.2f);
  ASSERT_EQ(it->second.tags.size(), 2u);
  EXPECT_EQ(it->second.tags[1].type, T::BodyfallHuman);
  // A second clip of that name reads nothing.
  engine::AnimationClip again;
  again.set_name("DefendDieMid");
  // The different wrap mode is the probe: had the second clip been read, the entry's loop flag
  // would have turned true.
  again.wrap_mode = engine::AnimationWrap::loop;
  BattleSound::OnSoldierAnimationLoaded(&again);
  EXPECT_FALSE(table.find("DefendDieMid")->second.loop);
  engine::AnimationClip untagged;
  untagged.set_name("LocomoWalk");
  BattleSound::OnSoldierAnimationLoaded(&untagged);
  // No empty entry is stored for a clip without tags, which is why the next load of it looks
  // again.
  EXPECT_EQ(table.count("LocomoWalk"), 0u);
}

}  // namespace
