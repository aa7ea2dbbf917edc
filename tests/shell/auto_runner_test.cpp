/*
 * Checks how AutoRunner and AutoRunnerTestMem turn a text script into button clicks. make_button
 * creates named objects whose clicks are counted, make_runner starts a runner on a script, and
 * World::frames then advances time in steps of 0.05 s so that the counts can be compared at known
 * moments. The last test instead loads marker components from prefab JSON and checks that their
 * fields arrive.
 */
#include "shell/AutoRunner.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/prefab.h"
#include "engine/core/registry.h"
#include "engine/testing/world.h"
#include "shell/ShellMarkers.h"
#include "shell/UIButtonClick.h"

namespace {

using engine::SceneObject;
using ZarizadirEzoder::AutoRunner;
using ZarizadirEzoder::AutoRunnerTestMem;
using ZarizadirEzoder::UIButtonClick;

// A button that counts its clicks.
int& clicks_of(SceneObject& o) {
  // Keyed by instance id, and an id not seen before starts at zero. The returned reference stays
  // valid when other buttons are added, because std::map does not move its entries.
  static std::map<int, int> counts;
  return counts[o.instance_id()];
}

SceneObject& make_button(const std::string& name) {
  auto& o = SceneObject::create(name);
  auto& b = o.add_component<UIButtonClick>();
  b.OnClicked = [](SceneObject& s) { ++clicks_of(s); };
  // The map outlives the test, so an id that had been used before would otherwise bring its old
  // clicks along.
  clicks_of(o) = 0;
  return o;
}

template <class Runner>
Runner& make_runner(const std::string& script) {
  auto& o = SceneObject::create("Runner");
  o.set_active(false);  // fields first, then creation reads the script
  auto& r = o.add_component<Runner>();
  r.CommandsScript = std::make_shared<engine::TextData>(script);
  o.set_active(true);
  return r;
}

TEST(AutoRunner, ReadsTrimmedNonEmptyLinesAndClicksInTurnEveryDelay) {
  engine::testing::World world;
  auto& a = make_button("PlayButton");
  auto& b = make_button("OkButton");
  auto& runner = make_runner<AutoRunner>("  PlayButton \r\n\n\tOkButton\n");
  EXPECT_EQ(runner.Commands(), (std::vector<std::string>{"PlayButton", "OkButton"}));
  // 9 frames of 0.05 s make 0.45 s, just short of the delay; the three after them reach 0.60 s.
  world.frames(9, 0.05);  // 0.5 s of delay before the first click
  EXPECT_EQ(clicks_of(a), 0);
  world.frames(3, 0.05);
  EXPECT_EQ(clicks_of(a), 1);
  EXPECT_EQ(clicks_of(b), 0);
  world.frames(12, 0.05);
  EXPECT_EQ(clicks_of(b), 1);
  world.frames(40, 0.05);  // past the last command: nothing more happens
  EXPECT_EQ(clicks_of(a), 1);
  EXPECT_EQ(clicks_of(b), 1);
}

TEST(AutoRunner, WaitsForAMissingObjectWhileTheTestMemRunnerSkipsIt) {
  engine::testing::World world;
  auto& ok = make_button("OkButton");
  auto& waiting = make_runner<AutoRunner>("Later\nOkButton\n");
  world.frames(30, 0.05);
  EXPECT_EQ(waiting.CommandIndex(), 0) << "AutoRunner stalls until the object exists";
  EXPECT_EQ(clicks_of(ok), 0);
  make_button("Later");
  world.frames(30, 0.05);
  EXPECT_EQ(waiting.CommandIndex(), 2);
  EXPECT_EQ(clicks_of(ok), 1);
}

TEST(AutoRunner, TestMemRunnerRepeatsItsScriptAndSkipsMissingObjects) {
  engine::testing::World world;
  auto& ok = make_button("OkButton");
  make_runner<AutoRunnerTestMem>("Missing\nOkButton\nRepeat\n");
  world.frames(200, 0.05);  // 10 s: about one command every 0.5 s, Repeat costs a frame
  // 20 commands fit in 10 s and half of them name the missing object, which leaves about 10
  // clicks. The range allows for rounding to whole frames and for the Repeat frames.
  EXPECT_GE(clicks_of(ok), 8);
  EXPECT_LE(clicks_of(ok), 11);
}

TEST(ShellMarkers, LoadFromContentWithTheirFields) {
  auto prefab = engine::Prefab::from_json(engine::Json::parse(R"({"format":"engine.prefab/1",
      "root":{"name":"Item","components":[
        {"type":"ClientDebugResourceSet","fields":{"ResourceType":"Wood"}},
        {"type":"ButtonSeason","fields":{"Season":"Winter"}},
        {"type":"AutoRunner","fields":{"CommandExecuteDelay":0.25}}]}})"),
                                          "item.prefab.json");
  ASSERT_TRUE(prefab);
  EXPECT_EQ(prefab->get_component<ZarizadirEzoder::ClientDebugResourceSet>()->ResourceType, ResourceType::Wood);
  EXPECT_EQ(prefab->get_component<ZarizadirEzoder::ButtonSeason>()->Season, SeasonType::Winter);
  // 0.25 differs from the 0.5 s the timing tests count on, so a field that was not read would
  // show.
  EXPECT_FLOAT_EQ(prefab->get_component<AutoRunner>()->CommandExecuteDelay, 0.25f);
}

}  // namespace
