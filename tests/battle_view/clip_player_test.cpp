// The soldier's two-layer clip player on plain clip states whose time the
// test moves, as the engine (or the sprite step) does between updates.
#include <gtest/gtest.h>

#include <vector>

#include "battle/view/SoldierAnimationPlayer.h"

namespace battle_view_test {
namespace {

using ZarizadirEzoder::SoldierAnimationPlayer;
using ZarizadirEzoder::SoldierAnimSpriteState;
using Category = VozazaradAderaz::BattleAnimCategoryType;

// Moves a state's time by dt at its speed and keeps its normalised time with it.
void Advance(SoldierAnimSpriteState& s, float dt) {
  // Time moves first because the phase is worked out from it: a 2 s clip at speed 1 moved by 0.5 s
  // stands at phase 0.25. Nothing wraps here, so a looping state's time simply runs on past its
  // length.
  s.SetTime(s.Time() + dt * s.Speed());
  s.SetNormalizedTime(s.Time() / s.Length());
}

TEST(ClipPlayer, OneShotClipReportsItsEndOneCrossfadeBeforeItFinishes) {
  SoldierAnimationPlayer player(0.2f);
  std::vector<Category> ended;
  float endedAt = -1;
  SoldierAnimSpriteState attack(1.0f, false);
  // The callback also notes the clip's time, which shows during which update the end was reported.
  // It holds the local variables by reference, so they must outlive every update of the player.
  player.OnFadeout = [&](Category c) {
    ended.push_back(c);
    endedAt = attack.Time();
  };
  player.Play(attack, Category::AttackHitMidCentre, 0, 1, false);
  // With a length of 1 s and a crossfade of 0.2 s the end is due at 0.8 s; at 0.79 s there is
  // still 0.21 s left, just too much.
  for (float t : {0.25f, 0.5f, 0.75f, 0.79f}) {
    attack.SetTime(t);
    player.Update(0.01f);
    ASSERT_TRUE(ended.empty()) << "still playing at " << t << " s";
  }
  attack.SetTime(0.8f);
  player.Update(0.01f);
  ASSERT_EQ(ended, std::vector<Category>{Category::AttackHitMidCentre});
  EXPECT_FLOAT_EQ(endedAt, 0.8f);
  EXPECT_EQ(player.Current(0), nullptr);
  EXPECT_EQ(player.CurrentCategory(0), Category::None);
  ASSERT_EQ(player.Fading(0).size(), 1u) << "the ended clip fades out";

  // A looping clip never reports an end.
  SoldierAnimationPlayer loopPlayer(0.2f);
  SoldierAnimSpriteState idle(1.0f, true);
  int loopEnds = 0;
  loopPlayer.OnFadeout = [&](Category) { ++loopEnds; };
  loopPlayer.Play(idle, Category::LocomoIdle, 0, 1, false);
  // Three seconds in all, so the time passes both the 0.8 s mark and the clip's full length, where
  // a one-shot clip would have reported.
  for (int i = 0; i < 300; ++i) {
    Advance(idle, 0.01f);
    loopPlayer.Update(0.01f);
  }
  EXPECT_EQ(loopEnds, 0);
  EXPECT_EQ(loopPlayer.Current(0), &idle);
}

TEST(ClipPlayer, NewClipFadesInWhileTheOldOneFadesOut) {
  SoldierAnimationPlayer player(0.2f);
  SoldierAnimSpriteState idle(2.0f, true), walk(1.0f, true);
  // Without this call the first clip would start at weight 0 and fade in like any other.
  player.DisableCrossfadeNext();
  player.Play(idle, Category::LocomoIdle, 0, 1, false);
  EXPECT_FLOAT_EQ(idle.Weight(), 1) << "with cross-fading off the first clip starts at full weight";
  Advance(idle, 0.5f);
  // The last argument asks for the synchronised start: idle stands at 0.5 s of 2 s, so walk begins
  // at phase 0.25 although its length differs.
  player.Play(walk, Category::LocomoWalk, 0, 1, true);
  EXPECT_FLOAT_EQ(walk.NormalizedTime(), 0.25f) << "a synchronised start takes the old clip's phase";
  EXPECT_FLOAT_EQ(walk.Weight(), 0);
  // A step of 0.05 s is a quarter of the 0.2 s crossfade, so the weights become 0.25 and 0.75.
  player.Update(0.05f);
  EXPECT_NEAR(walk.Weight(), 0.25f, 1e-5f);
  EXPECT_NEAR(idle.Weight(), 0.75f, 1e-5f);
  // The fade would reach 1.25 here, so this also checks that the weight stops at 1.
  player.Update(0.2f);
  EXPECT_FLOAT_EQ(walk.Weight(), 1);
  EXPECT_TRUE(player.Fading(0).empty()) << "a faded-out clip leaves the list";

  // The current looping clip requested again only takes the new speed.
  Advance(walk, 0.3f);
  const float time = walk.Time();
  player.Play(walk, Category::LocomoWalk, 0, 1.5f, false);
  EXPECT_FLOAT_EQ(walk.Time(), time);
  EXPECT_FLOAT_EQ(walk.Speed(), 1.5f);
  EXPECT_FLOAT_EQ(walk.Weight(), 1);
}

TEST(ClipPlayer, OneShotRequestedAgainRestartsAtItsPresentWeight) {
  SoldierAnimationPlayer player(0.2f);
  SoldierAnimSpriteState idle(2.0f, true), hit(1.0f, false);
  player.DisableCrossfadeNext();
  player.Play(idle, Category::LocomoIdle, 0, 1, false);
  player.Play(hit, Category::AttackHitMidCentre, 0, 1, false);
  // Half of the crossfade, to catch the clip at a weight that is neither 0 nor 1.
  player.Update(0.1f);
  ASSERT_NEAR(hit.Weight(), 0.5f, 1e-5f);
  // Moves the clip off its start, or the restart below could not be seen.
  Advance(hit, 0.3f);
  player.Play(hit, Category::AttackHitMidCentre, 0, 1, false);
  EXPECT_FLOAT_EQ(hit.NormalizedTime(), 0) << "restarted from the start time";
  EXPECT_NEAR(hit.Weight(), 0.5f, 1e-5f) << "and keeps its weight";
  EXPECT_EQ(player.Current(0), &hit);
}

TEST(ClipPlayer, CrossfadeOffShowsTheNewClipAloneAtOnce) {
  SoldierAnimationPlayer player(0.2f);
  SoldierAnimSpriteState idle(2.0f, true), walk(1.0f, true);
  player.Play(idle, Category::LocomoIdle, 0, 1, false);
  // Longer than the crossfade, so idle has full weight and its drop to 0 below means something.
  player.Update(0.3f);
  ASSERT_FLOAT_EQ(idle.Weight(), 1);
  player.DisableCrossfadeNext();
  player.Play(walk, Category::LocomoWalk, 0, 1, false);
  EXPECT_FLOAT_EQ(walk.Weight(), 1);
  EXPECT_FLOAT_EQ(idle.Weight(), 0);
  player.Update(0.01f);
  EXPECT_TRUE(player.Fading(0).empty()) << "the zero-weight clips go at the next update";
  // Cross-fading is back on for the clip after.
  SoldierAnimSpriteState run(0.6f, true);
  player.Play(run, Category::LocomoRun, 0, 1, false);
  EXPECT_FLOAT_EQ(run.Weight(), 0);
}

TEST(ClipPlayer, SprintBlendSharesTheRunsPhaseAndSpeed) {
  SoldierAnimationPlayer player(0.2f);
  SoldierAnimSpriteState run(0.6f, true), sprint(0.45f, true);
  player.DisableCrossfadeNext();
  player.Play(run, Category::LocomoRun, 0, 1.2f, false);
  // At speed 1.2 this adds 0.18 s, which is phase 0.3 of the 0.6 s run; the sprint has to take
  // over that phase, not the time in seconds.
  Advance(run, 0.15f);
  player.Blend(&sprint, 0);
  player.SetBlendWeight(0, 0.6f);
  player.Update(0.02f);
  EXPECT_NEAR(sprint.Weight(), 0.6f, 1e-5f);
  EXPECT_NEAR(run.Weight(), 0.4f, 1e-5f);
  EXPECT_FLOAT_EQ(sprint.NormalizedTime(), run.NormalizedTime());
  EXPECT_FLOAT_EQ(sprint.Speed(), run.Speed());
  // The weights stay split while the blend runs, and stopping it hands the
  // sprint to the fading list.
  player.Update(0.02f);
  EXPECT_NEAR(sprint.Weight() + run.Weight(), 1.0f, 1e-5f);
  player.Blend(nullptr, 0);
  EXPECT_EQ(player.BlendState(0), nullptr);
  ASSERT_EQ(player.Fading(0).size(), 1u);
  EXPECT_EQ(player.Fading(0)[0], &sprint);
}

TEST(ClipPlayer, LayersRunApart) {
  SoldierAnimationPlayer player(0.2f);
  SoldierAnimSpriteState idle(2.0f, true);
  // A sprite state is always on layer 0; the upper-body layer is addressed
  // through its own calls.
  player.Play(idle, Category::LocomoIdle, 0, 1, false);
  // Fading out the empty upper layer must leave the clip on layer 0 alone.
  player.FadeoutLayer(1);
  EXPECT_EQ(player.Current(0), &idle);
  player.SetSpeed(0, 2);
  EXPECT_FLOAT_EQ(idle.Speed(), 2);
  player.FadeoutLayer(0);
  EXPECT_EQ(player.Current(0), nullptr);
  EXPECT_EQ(player.Fading(0).size(), 1u);
}

}  // namespace
}  // namespace battle_view_test
