/*
 * Pins the random generator's output for fixed seeds, checks its ranges and its saved state, and
 * then checks how systems registered with FrameLoop run. The generator tests stand alone. The
 * frame test leaves its systems registered for the rest of the process, so it keeps their records
 * in statics and switches them off at the end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/frame.h"
#include "engine/core/random.h"
#include "engine/testing/world.h"

namespace {

using engine::RandomGenerator;

// Pinned: a change to the generator or its seeding would change every look
// that is drawn from a seed.
TEST(Random, FirstTenWordsOfPinnedSeeds) {
  const struct {
    uint32_t seed;
    std::vector<uint32_t> words;
  } cases[] = {
      {0, {1900725608u, 1900725064u, 559296695u, 107079455u, 556204862u, 105960657u, 2517864228u, 2672024550u,
           2254702019u, 101891970u}},
      {1, {3109168290u, 3914253911u, 2801160359u, 2387671499u, 2786044823u, 971816319u, 764125581u, 605854550u,
           4287946577u, 2748285593u}},
      {12345, {1940211899u, 2149415622u, 733474652u, 1882257883u, 696879094u, 1109984075u, 3597715805u, 561581161u,
               1152027015u, 1318316290u}},
  };
  for (const auto& c : cases) {
    RandomGenerator r(c.seed);
    std::vector<uint32_t> got;
    for (int i = 0; i < 10; ++i) got.push_back(r.next_u32());
    EXPECT_EQ(got, c.words) << "seed " << c.seed;
  }
}

TEST(Random, RangesAndStateRoundTrip) {
  RandomGenerator r(7);
  bool saw_low = false, saw_high = false;
  // Only 3, 4 and 5 can come up, each about 667 times in 2000 draws, so never seeing 3 or 5 would
  // mean a wrong bound.
  for (int i = 0; i < 2000; ++i) {
    int v = r.range(3, 6);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 6);
    saw_low = saw_low || v == 3;
    saw_high = saw_high || v == 5;
    // The float range may return its upper bound, unlike the int range above.
    float f = r.range(-2.0f, 2.0f);
    ASSERT_GE(f, -2.0f);
    ASSERT_LE(f, 2.0f);
  }
  EXPECT_TRUE(saw_low && saw_high);
  EXPECT_EQ(r.range(5, 5), 5);
  EXPECT_EQ(r.range(5, 2), 5) << "a when b <= a";
  // The whole int range does not overflow.
  (void)r.range(INT32_MIN, INT32_MAX);

  // Saved before the draw, so that setting it back must replay the same word.
  const auto saved = r.state();
  const uint32_t next = r.next_u32();
  r.set_state(saved);
  EXPECT_EQ(r.next_u32(), next);
  r.set_state({0, 0, 0, 0});
  EXPECT_NE(r.next_u32(), 0u) << "an all-zero state would stay zero forever";
}

TEST(FrameSystems, RunInTheAnimationPhaseInOrderOnceEachAndOutliveReset) {
  engine::testing::World world;
  // Registrations last for the whole process; these only listen during the test.
  static std::vector<std::string> calls;
  static bool listening = false;
  calls.clear();
  listening = true;
  // The returned system keeps only the pointer, so the text must last as long as the process;
  // string literals do. Nothing local is captured, as calls and listening are static.
  auto add = [](const char* what) {
    return [what] {
      if (listening) calls.push_back(what);
    };
  };
  engine::FrameLoop::add_system(engine::FramePhase::animation, 7, "test.late", add("late"));
  engine::FrameLoop::add_system(engine::FramePhase::animation, -7, "test.early", add("early"));
  // The name is already taken, so this registration is ignored even though its order and function
  // differ: "twice" must not appear below.
  engine::FrameLoop::add_system(engine::FramePhase::animation, -9, "test.early", add("twice"));
  world.frame();
  // Other systems (animation, particles) run too; only ours are looked at.
  EXPECT_EQ(calls, (std::vector<std::string>{"early", "late"}));
  engine::FrameLoop::reset();
  world.frame();
  // Two calls from each of the two frames: reset() does not drop registered systems.
  EXPECT_EQ(calls.size(), 4u);
  // The systems stay registered after this test and would go on adding to calls.
  listening = false;
}

}  // namespace
