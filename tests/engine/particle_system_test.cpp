/*
 * Checks a particle system's births, deaths, motion and playback controls against values worked
 * out by hand. The fixture builds seeded systems that do not start by themselves, and each test
 * then moves them on in one of two ways: a direct jump with advance, or play followed by world
 * frames. Both ways must lead to the same particles, since the simulation depends on total time
 * and seed and not on the length of the steps. The last test loads the same settings from a prefab
 * document.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/render/particles.h"
#include "engine/testing/world.h"

namespace {

using namespace engine;

class ParticleSim : public ::testing::Test {
 protected:
  // Set up while its object is inactive, as a prefab's copy would be, so
  // nothing plays before the fields are in place.
  ParticleSystem& make(const char* name = "Smoke", Transform* parent = nullptr) {
    auto& o = SceneObject::create(name, parent);
    o.set_active(false);
    auto& p = o.add_component<ParticleSystem>();
    // Without this, activating the object below would start playback, and each test wants to
    // choose between play and advance.
    p.auto_play = false;
    // Systems made here share one seed, so two with equal settings hold equal particles; a test
    // that wants others must change it before time moves.
    p.seed = 42;
    p.duration = 2;
    p.looping = true;
    p.lifetime = {0.5f, 1.5f};
    p.start_speed = {1, 3};
    p.start_size = {0.2f, 0.6f};
    p.emission.rate = 10;
    p.emission.bursts = {{0.5f, 7}};
    p.shape.shape = ParticleShape::sphere;
    p.gravity = 0.5f;
    o.set_active(true);
    return p;
  }
  // Keeps the order of particle_states, which lets two systems be compared index by index.
  static std::vector<Vector3> positions(const ParticleSystem& p) {
    std::vector<Vector3> out;
    for (const auto& s : p.particle_states()) out.push_back(s.position);
    return out;
  }
  engine::testing::World world;
};

TEST_F(ParticleSim, SeededSystemGivesTheSameParticlesTwiceAndAdvanceEqualsStepping) {
  ParticleSystem& a = make("A");
  ParticleSystem& b = make("B");
  // B's frames are of uneven length; the total time is what counts.
  a.advance(3.1f);
  b.play();
  // (Each under the longest frame the clock allows, 1/3 s.)
  const double steps[] = {0.05, 0.2, 0.01, 0.33, 0.1, 0.25, 0.16, 0.3, 0.2, 0.3, 0.25, 0.1, 0.2, 0.3, 0.25, 0.1};
  double total = 0;
  for (double dt : steps) {
    world.frame(dt);
    total += dt;
  }
  // Guards the table of steps: if it is edited and no longer adds up to 3.1, the comparison with A
  // means nothing.
  ASSERT_NEAR(total, 3.1, 1e-9);
  EXPECT_EQ(a.count(), b.count());
  EXPECT_GT(a.count(), 10);
  auto pa = positions(a), pb = positions(b);
  // Must stop the test on failure, since the loop indexes both lists with one counter.
  ASSERT_EQ(pa.size(), pb.size());
  for (size_t i = 0; i < pa.size(); ++i) {
    EXPECT_NEAR(pa[i].x, pb[i].x, 1e-4f);
    EXPECT_NEAR(pa[i].y, pb[i].y, 1e-4f);
    EXPECT_NEAR(pa[i].z, pb[i].z, 1e-4f);
  }
  // 3.1 s in cycles of 2 s is one full cycle plus 1.1 s.
  EXPECT_NEAR(a.time(), 1.1f, 1e-4f) << "seconds into the second cycle";

  // The same seed again gives the same particles; another seed others.
  ParticleSystem& c = make("C");
  c.advance(3.1f);
  EXPECT_EQ(positions(c).size(), pa.size());
  EXPECT_NEAR(positions(c)[3].x, pa[3].x, 1e-6f);
  ParticleSystem& d = make("D");
  // Set before advance, as the seed must be in place when the particles are born. Index 3 exists
  // whatever the seed: 10 births a second with at least 0.5 s of life leave four or more alive.
  d.seed = 43;
  d.advance(3.1f);
  EXPECT_NE(positions(d)[3].x, pa[3].x);
}

TEST_F(ParticleSim, BirthsFollowRateBurstsDelayCapAndCycles) {
  ParticleSystem& p = make();
  // No particle dies within the tested times, so the count equals the number of births.
  p.lifetime = {100, 100};
  p.duration = 1;
  p.emission.rate = 10;
  p.emission.bursts = {{0, 5}};
  // Expected counts are written as burst plus rate births. In the third case, 1.55 s gives 5 + 10
  // for the first cycle, then a burst of 5 and births at 1.0 to 1.5, which are 6. With a delay of
  // 0.5, a time of 0.75 leaves 0.25 s of emission: births at 0, 0.1 and 0.2.
  struct Case {
    const char* what;
    bool looping;
    float delay;
    int cap;
    float t;
    int expected;
  } cases[] = {
      {"burst at 0 plus births at 0, 0.1 .. 0.4", true, 0, 1000, 0.45f, 5 + 5},
      {"a birth exactly at the end waits for the next step", true, 0, 1000, 0.5f, 5 + 5},
      {"two cycles, two bursts", true, 0, 1000, 1.55f, 5 + 10 + 5 + 6},
      {"one cycle only", false, 0, 1000, 3, 5 + 10},
      {"after the start delay", true, 0.5f, 1000, 0.75f, 5 + 3},
      {"the cap", true, 0, 12, 3, 12},
  };
  for (const auto& c : cases) {
    p.looping = c.looping;
    p.start_delay = c.delay;
    p.max_count = c.cap;
    // One system serves all cases, so clear has to come before advance; the expected counts hold
    // only if emission starts again from time zero.
    p.clear();
    p.advance(c.t);
    EXPECT_EQ(p.count(), c.expected) << c.what;
  }
}

TEST_F(ParticleSim, ParticlesDieAtTheEndOfTheirLivesAndStopLetsThemFinish) {
  ParticleSystem& p = make();
  p.lifetime = {1, 1};
  p.emission.rate = 4;
  p.emission.bursts.clear();
  p.duration = 10;
  p.play();
  world.frames(30, 0.1);  // 3 s: the ones born at 2.25, 2.5 and 2.75 are alive; 2.0's life ended at 3.0
  EXPECT_EQ(p.count(), 3);
  EXPECT_TRUE(p.is_playing());
  p.stop();
  EXPECT_FALSE(p.is_playing());
  EXPECT_TRUE(p.has_live_particles());
  // The time is now 3.3 s, and the particle born at 2.25 ended at 3.25. Stopping ends births but
  // leaves the living ones to age.
  world.frames(3, 0.1);
  EXPECT_EQ(p.count(), 2) << "the ones born at 2.5 and 2.75 are still there";
  // At 4.1 s even the last one, born at 2.75, is past its end at 3.75.
  world.frames(8, 0.1);
  EXPECT_EQ(p.count(), 0);
  EXPECT_FALSE(p.has_live_particles());

  // A single cycle stops playing once its last particle is gone.
  p.looping = false;
  p.duration = 1;
  // Births come at 0, 0.25, 0.5 and 0.75 and each lives 1 s. At 1.0 s the cycle is over but
  // particles remain, so it still counts as playing; at 2.1 s the last one, gone at 1.75, has
  // ended it.
  p.play();
  world.frames(10, 0.1);
  EXPECT_TRUE(p.is_playing());
  world.frames(11, 0.1);
  EXPECT_FALSE(p.is_playing());
  EXPECT_EQ(p.count(), 0);
}

TEST_F(ParticleSim, PauseHoldsTimeScaleFreezesAndUnscaledTimeRunsOn) {
  ParticleSystem& p = make();
  p.emission.bursts.clear();
  p.lifetime = {10, 10};
  p.play();
  world.frames(3, 0.1);
  // Taken as a baseline, so the later checks count only the births after the pause.
  const int n = p.count();
  p.pause();
  world.frames(5, 0.1);
  EXPECT_EQ(p.count(), n);
  EXPECT_TRUE(p.is_paused());
  EXPECT_FALSE(p.is_playing());
  EXPECT_TRUE(p.has_live_particles());
  p.play();
  EXPECT_FALSE(p.is_paused());
  world.frames(2, 0.1);
  // Two frames of 0.1 s at rate 10 give two births; the half second spent paused is not made up
  // for.
  EXPECT_EQ(p.count(), n + 2);

  // Frames still run but game time stands still, so p gains nothing, while a system on unscaled
  // time goes on and gets its five births.
  Time::set_time_scale(0);
  world.frames(5, 0.1);
  EXPECT_EQ(p.count(), n + 2);
  ParticleSystem& u = make("Unscaled");
  u.emission.bursts.clear();
  u.lifetime = {10, 10};
  u.unscaled_time = true;
  u.play();
  world.frames(5, 0.1);
  EXPECT_EQ(u.count(), 5);
  // The scale is set through a static call and applies to all systems, so it is put back.
  Time::set_time_scale(1);
}

TEST_F(ParticleSim, PlayStopClearAndAdvanceReachTheChildren) {
  ParticleSystem& parent = make("Parent");
  ParticleSystem& child = make("Child", parent.transform());
  ParticleSystem& grandchild = make("Grandchild", child.transform());
  parent.advance(1);
  EXPECT_GT(grandchild.count(), 0);
  EXPECT_EQ(child.count(), parent.count()) << "same settings, same seed";
  EXPECT_TRUE(grandchild.is_paused()) << "advance holds the systems where it ended";
  parent.play();
  EXPECT_FALSE(grandchild.is_paused());
  parent.stop();
  EXPECT_FALSE(child.is_playing());
  // Empties this system alone; the default call further down reaches the whole subtree.
  parent.clear(/*with_children=*/false);
  EXPECT_EQ(parent.count(), 0);
  EXPECT_GT(child.count(), 0);
  parent.clear();
  EXPECT_EQ(grandchild.count(), 0);
  child.play(/*with_children=*/false);
  EXPECT_TRUE(child.is_playing());
  EXPECT_FALSE(grandchild.is_playing());
  // The child's particles were cleared and no frame has run since, so a system that is still
  // emitting is enough for a true result.
  EXPECT_TRUE(parent.has_live_particles()) << "a child still emits";
  EXPECT_FALSE(parent.has_live_particles(/*with_children=*/false));
}

TEST_F(ParticleSim, ClosedFormMotionLifetimeModulesAndWorldSpace) {
  ParticleSystem& p = make();
  // With no rate and no bursts, emit(1) makes the only particle, and its path can be computed
  // exactly.
  p.emission.rate = 0;
  p.emission.bursts.clear();
  p.shape.enabled = false;  // born at the emitter, heading along +z
  p.start_speed = {2, 2};
  p.lifetime = {2, 2};
  p.start_size = {1, 1};
  p.gravity = 1;
  p.velocity_over_lifetime = {true, {1, 0, 0}, ParticleSpace::local};
  p.size_over_lifetime = {true, {{0, 1}, {1, 3}}};
  p.color_over_lifetime = {true, {{0, Color(1, 1, 1, 1)}, {1, Color(1, 0, 0, 0)}}};
  p.texture_sheet = {true, 2, 2, 1};
  p.transform()->set_position({10, 0, 0});
  p.space = ParticleSpace::world;
  p.emit(1);
  p.play();
  // 0.5 s pass, a quarter of the 2 s life. Size goes from 1 to 3, so 1 + 2 * 0.25 = 1.5; green and
  // alpha fall from 1 to 0.75; 2 x 2 tiles make four frames, and 0.25 * 4 picks frame 1.
  world.frames(2, 0.25);
  ASSERT_EQ(p.count(), 1);
  auto s = p.particle_states()[0];
  // x: emitter 10 + 1 unit/s; y: half g t^2; z: 2 units/s.
  EXPECT_NEAR(s.position.x, 10.5f, 1e-4f);
  EXPECT_NEAR(s.position.y, -0.5f * 9.81f * 0.25f, 1e-4f);
  EXPECT_NEAR(s.position.z, 1.0f, 1e-4f);
  EXPECT_NEAR(s.size, 1.5f, 1e-4f) << "a quarter of the way along the size curve";
  EXPECT_NEAR(s.color.g, 0.75f, 1e-4f);
  EXPECT_NEAR(s.color.a, 0.75f, 1e-4f);
  EXPECT_EQ(s.frame, 1) << "second of four frames";
  // World-space particles stay where they were born when the emitter moves.
  p.transform()->set_position({-10, 0, 0});
  EXPECT_NEAR(p.particle_states()[0].position.x, 10.5f, 1e-4f);
  Bounds b;
  ASSERT_TRUE(p.world_bounds(b));
  // The drop is 0.5 * 9.81 * 0.25, about 1.23, so the point tested is close to the particle's
  // centre and lies within its size of 1.5.
  EXPECT_TRUE(b.contains({10.5f, -1.2f, 1}));
}

TEST_F(ParticleSim, FieldsLoadFromAPrefab) {
  world.write_content("resources/Fx/Sparks.prefab.json", R"({
    "format": "engine.prefab/1",
    "root": { "name": "Sparks", "components": [
      { "type": "ParticleSystem", "fields": {
          "duration": 1, "looping": false, "lifetime": {"min": 0.5, "max": 1}, "start_color": "#FF8000FF",
          "space": "world", "max_count": 50, "seed": 9, "auto_play": true,
          "emission": { "rate": 0, "bursts": [ {"time": 0, "count": 20} ] },
          "shape": { "shape": "hemisphere", "radius": 0.5 },
          "size_over_lifetime": { "enabled": true, "curve": [ {"time": 0, "value": 1}, {"time": 1, "value": 0} ] },
          "texture_sheet": { "enabled": true, "tiles_x": 4, "tiles_y": 2 } } },
      { "type": "ParticleRenderer", "fields": { "render_mode": "stretched", "length_scale": 3 } } ] } })");
  auto prefab = Resources::load<Prefab>("Fx/Sparks");
  ASSERT_TRUE(prefab);
  auto* proto = prefab->get_component<ParticleSystem>();
  ASSERT_NE(proto, nullptr);
  EXPECT_EQ(proto->shape.shape, ParticleShape::hemisphere);
  EXPECT_EQ(proto->texture_sheet.tiles_x, 4);
  // Holds although the document sets auto_play; playback starts only in the instance made below.
  EXPECT_FALSE(proto->is_playing()) << "a prototype never plays";
  SceneObject* fx = instantiate(*prefab);
  auto* p = fx->get_component<ParticleSystem>();
  EXPECT_TRUE(p->is_playing()) << "auto_play";
  EXPECT_EQ(fx->get_component<ParticleRenderer>()->render_mode, ParticleRenderMode::stretched);
  world.frame(0.1);
  // The burst at time 0 gives all 20 on the first frame, and the shortest life of 0.5 s outlasts
  // the 0.1 s step.
  EXPECT_EQ(p->count(), 20);
  for (const auto& s : p->particle_states()) EXPECT_GE(s.position.z, -1e-4f) << "the +z half";
}

}  // namespace
