/*
 * Drives scene loading through whole frames and checks what exists, which scene is active and in
 * what order hooks run. Scenes::load and unload only record a request; it is carried out at the
 * end of world.frame(), so a test first asks, then runs a frame, then looks. HookRecorder
 * components write "label.hook" entries into one shared log, which take() drains between steps.
 * Two small scenes are written before each test, and others are added as files, links or
 * registered builders.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/frame.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/testing/hook_recorder.h"
#include "engine/testing/world.h"

namespace scene_test {
// Holds a reference to another object, to show that a "ref" in a scene file becomes a live handle.
struct Pointer : engine::Component {
  engine::Handle<engine::SceneObject> Target;
  template <class V>
  void visit(V& v) {
    v("Target", Target);
  }
};
ENGINE_COMPONENT(Pointer, "scene_test::Pointer", engine::Component);
}  // namespace scene_test

namespace {

using engine::LoadMode;
using engine::SceneObject;
using engine::Scenes;
using engine::testing::hook_log;
using engine::testing::HookRecorder;
using Strings = std::vector<std::string>;

// The camera refers to id 3 before that object appears, nested under the second root, so
// references can only be resolved once the objects exist. ModalPanels is inactive and has no id,
// for the lookups that tell active from inactive objects.
constexpr const char* kRealm = R"({ "format": "engine.scene/1",
  "render_settings": { "fog": false, "fog_density": 0.01 },
  "objects": [
    { "id": 1, "name": "Main Camera", "tag": "MainCamera",
      "components": [ { "type": "engine::testing::HookRecorder", "fields": { "label": "camera" } },
                      { "type": "scene_test::Pointer", "fields": { "Target": { "ref": 3 } } } ] },
    { "id": 2, "name": "UIRoot",
      "components": [ { "type": "engine::testing::HookRecorder", "fields": { "label": "ui" } } ],
      "children": [ { "id": 3, "name": "UICamera", "children": [ { "name": "ModalPanels", "active": false } ] } ] } ] })";

constexpr const char* kLoading = R"({ "format": "engine.scene/1", "objects": [
    { "name": "LoadingCamera", "components": [ { "type": "engine::testing::HookRecorder", "fields": { "label": "loading" } } ] } ] })";

class SceneLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    world.write_content("scenes/Realm.scene.json", kRealm);
    world.write_content("scenes/Loading.scene.json", kLoading);
  }
  // Empties the log as it reads, so each comparison sees only the hooks run since the previous
  // call.
  Strings take() {
    Strings out = hook_log().entries();
    hook_log().clear();
    return out;
  }
  engine::testing::World world;
};

TEST_F(SceneLoad, SingleLoadIsDeferredToTheEndOfTheFrame) {
  SceneObject& old = SceneObject::create("Old");
  old.add_component<HookRecorder>().label = "old";
  // Lets the create, enable and start hooks of "old" run now, so that take() can discard them and
  // the next frame logs just its update and teardown.
  world.frame();
  take();
  int loaded_events = 0;
  Scenes::on_loaded().add([&](engine::Scene& s, LoadMode mode) {
    ++loaded_events;
    EXPECT_EQ(s.name(), "Realm");
    EXPECT_EQ(mode, LoadMode::single);
  });
  Scenes::load("Realm");
  // The request has changed nothing yet: the old object is still there, and the unnamed initial
  // scene is still active.
  EXPECT_NE(engine::find("Old"), nullptr);
  EXPECT_EQ(Scenes::active().name(), "");
  world.frame();
  // The old scene goes first, then the new one is built and its hooks run in pre-order.
  EXPECT_EQ(take(), (Strings{"old.update", "old.after_update", "old.disable", "old.destroy", "camera.create",
                             "camera.enable", "ui.create", "ui.enable"}));
  EXPECT_EQ(loaded_events, 1);
  EXPECT_EQ(Scenes::active().name(), "Realm");
  EXPECT_TRUE(Scenes::active().is_loaded());
  EXPECT_EQ(Scenes::loaded().size(), 1u);
  EXPECT_EQ(engine::find("Old"), nullptr);
  // Exactly zero, because the load finished after this frame's updates and no time has passed
  // since.
  EXPECT_EQ(engine::Time::time_since_scene_load(), 0.0);
  auto roots = Scenes::active().roots();
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(roots[0]->name(), "Main Camera");
  EXPECT_EQ(engine::find_by_tag("MainCamera"), roots[0]);
  // The handle leads to the same object that the path lookup finds, so id 3 was resolved within
  // this scene.
  EXPECT_EQ(roots[0]->get_component<scene_test::Pointer>()->Target.get(), engine::find("UIRoot/UICamera"));
  EXPECT_EQ(engine::find("UIRoot/UICamera/ModalPanels"), nullptr);
  EXPECT_NE(engine::find_including_inactive("UIRoot/UICamera/ModalPanels"), nullptr);
  EXPECT_EQ(Scenes::active().render_settings()["fog_density"], 0.01);
  // The scene was built after the previous frame's hooks, so start and the first update wait until
  // this one. Each hook runs for all recorders before the next hook begins.
  world.frame();
  EXPECT_EQ(take(), (Strings{"camera.start", "ui.start", "camera.update", "ui.update", "camera.after_update",
                             "ui.after_update"}));
}

TEST_F(SceneLoad, PersistentObjectsSurviveAndAdditiveLoadsKeepBothScenes) {
  Scenes::load("Realm");
  world.frame();
  SceneObject& keeper = SceneObject::create("Client");
  engine::keep_across_loads(keeper);
  SceneObject& child = SceneObject::create("Child", &keeper.transform());
  engine::keep_across_loads(child);  // not a root: warned and ignored
  EXPECT_EQ(world.count_logs(engine::log::Level::Warning, "root"), 1u);
  SceneObject& hidden = SceneObject::create("HiddenHelper");
  hidden.flags = engine::ObjectFlags::hidden_transient;
  // Handles can be tested after a load without touching an object that may be gone, which a plain
  // reference could not.
  engine::Handle<SceneObject> hk(&keeper), hh(&hidden);

  Scenes::load("Loading", LoadMode::additive);
  world.frame();
  ASSERT_EQ(Scenes::loaded().size(), 2u);
  // An additive load adds its scene but leaves the active one as it was.
  EXPECT_EQ(Scenes::active().name(), "Realm");
  EXPECT_NE(engine::find("LoadingCamera"), nullptr);
  EXPECT_NE(engine::find("UIRoot"), nullptr);

  // A single load of a scene that is already loaded still replaces everything: both earlier scenes
  // go and a fresh Realm is built. The persistent scene is not counted in loaded().
  Scenes::load("Realm");
  world.frame();
  EXPECT_EQ(Scenes::loaded().size(), 1u);
  EXPECT_EQ(engine::find("LoadingCamera"), nullptr);
  EXPECT_TRUE(hk);
  EXPECT_EQ(engine::find("Client"), &keeper);
  EXPECT_EQ(keeper.scene(), &Scenes::persistent());
  EXPECT_TRUE(hh);  // unloads leave hidden objects to their owner
  // The hidden object is alive, as its handle shows, but lookups by name pass over it.
  EXPECT_EQ(engine::find("HiddenHelper"), nullptr);

  Scenes::unload("Realm");
  world.frame();
  // Unloading the last scene does not leave the list empty: an unnamed scene takes its place, so
  // there is still an active one.
  EXPECT_TRUE(Scenes::loaded().size() == 1u && Scenes::active().name().empty());
  EXPECT_EQ(engine::find("UIRoot"), nullptr);
  EXPECT_TRUE(hk);
}

TEST_F(SceneLoad, UnknownOrBrokenScenesChangeNothing) {
  SceneObject& o = SceneObject::create("Stay");
  world.write_content("scenes/Broken.scene.json", R"({"format":"engine.scene/1","objects":[{"components":[{"type":"Nope"}]}]})");
  // The second name would reach an existing file if it were simply joined to the scenes folder,
  // yet it counts as unknown. The third file is found but fails on its component type, and the
  // message gives the JSON path to it.
  struct Case {
    const char* name;
    const char* message;
  } cases[] = {
      {"Nowhere", "Scene \"Nowhere\" is unknown"},
      {"../scenes/Realm", "is unknown"},
      {"Broken", "Broken.scene.json: /objects/0/components/0/type: unknown component type"},
  };
  for (auto& c : cases) {
    world.clear_logs();
    Scenes::load(c.name);
    world.frame();
    EXPECT_EQ(world.count_logs(engine::log::Level::Error, c.message), 1u) << c.name;
    // The request fails before the current scene is torn down, so the same object is still there.
    EXPECT_EQ(engine::find("Stay"), &o) << c.name;
    EXPECT_EQ(Scenes::active().name(), "") << c.name;
  }
  EXPECT_FALSE(Scenes::exists("Nowhere"));
  EXPECT_TRUE(Scenes::exists("Realm"));
}

TEST_F(SceneLoad, SceneFilesAreConfinedToTheScenesFolder) {
  SceneObject& o = SceneObject::create("Stay");
  // Lies next to the content root, so links from the scenes folder to it really leave the confined
  // area.
  const std::filesystem::path outside = world.content_root().parent_path() / "outside_scenes";
  std::filesystem::create_directories(outside);
  std::ofstream(outside / "Escape.scene.json") << kLoading;
  const std::filesystem::path scenes = world.content_root() / "scenes";
  std::filesystem::create_symlink(outside / "Escape.scene.json", scenes / "Escape.scene.json");
  std::filesystem::create_directory_symlink(outside, scenes / "Out");
  std::filesystem::create_symlink("Loading.scene.json", scenes / "Alias.scene.json");

  EXPECT_FALSE(Scenes::exists("Escape"));
  const Strings available = Scenes::available();
  EXPECT_EQ(std::count(available.begin(), available.end(), "Escape"), 0);
  EXPECT_EQ(std::count(available.begin(), available.end(), "Alias"), 1);
  world.clear_logs();
  Scenes::load("Escape");
  world.frame();
  // The wording differs from the "is unknown" of a name with no file, so the refused link is
  // reported as a failure of its own.
  EXPECT_EQ(world.count_logs(engine::log::Level::Error, "Scene \"Escape\" cannot be loaded"), 1u);
  EXPECT_EQ(engine::find("LoadingCamera"), nullptr);
  EXPECT_EQ(engine::find("Stay"), &o);
  // A link that stays inside the folder is an ordinary scene file.
  EXPECT_TRUE(Scenes::exists("Alias"));
  Scenes::load("Alias", LoadMode::additive);
  world.frame();
  EXPECT_NE(engine::find("LoadingCamera"), nullptr);
  // This folder is outside the content root, so the test removes it itself.
  std::filesystem::remove_all(outside);
}

TEST_F(SceneLoad, DeepSceneTreesAreRefusedWithAClearError) {
  SceneObject& o = SceneObject::create("Stay");
  std::string deep = R"({"format":"engine.scene/1","objects":[)";
  // Each pass opens one object inside the children of the last, and the second loop closes them
  // again. That makes 300 levels, past the limit of 256, while the JSON itself stays valid.
  for (int i = 0; i < 300; ++i) deep += R"({"children":[)";
  for (int i = 0; i < 300; ++i) deep += "]}";
  deep += "]}";
  world.write_content("scenes/Deep.scene.json", deep);
  world.clear_logs();
  Scenes::load("Deep");
  world.frame();
  EXPECT_EQ(world.count_logs(engine::log::Level::Error, "objects nest deeper than 256 levels"), 1u);
  EXPECT_EQ(engine::find("Stay"), &o);
  EXPECT_EQ(Scenes::active().name(), "");
}

TEST_F(SceneLoad, RegisteredBuildersAndRequestsMadeDuringTheLoad) {
  Scenes::register_scene("Boot", [](engine::Scene& s) {
    // Objects created inside the builder belong to the scene being built: this one disappears
    // below when Realm replaces Boot.
    SceneObject::create("BootController").add_component<HookRecorder>();
    Scenes::load("Realm");  // asked while building: carried out next frame
  });
  EXPECT_TRUE(Scenes::exists("Boot"));
  // Registered scenes and scene files appear together in one sorted list.
  EXPECT_EQ(Scenes::available(), (Strings{"Boot", "Loading", "Realm"}));
  Scenes::load("Boot");
  world.frame();
  EXPECT_EQ(Scenes::active().name(), "Boot");
  EXPECT_NE(engine::find("BootController"), nullptr);
  // The nested request was kept and not carried out within the same frame, so Boot is complete and
  // active for a while before Realm takes over.
  EXPECT_TRUE(Scenes::has_pending_requests());
  world.frame();
  EXPECT_EQ(Scenes::active().name(), "Realm");
  EXPECT_EQ(engine::find("BootController"), nullptr);
  Scenes::unregister_scene("Boot");
  EXPECT_FALSE(Scenes::exists("Boot"));
}

TEST_F(SceneLoad, LoadRequestedMidFrameRunsAfterTheFrameHooks) {
  Scenes::load("Loading");
  // The scene is built at the end of the first frame and gets its start and first update in the
  // second; take() then discards them all.
  world.frames(2);
  take();
  auto* rec = engine::find("LoadingCamera")->get_component<HookRecorder>();
  rec->action = [](HookRecorder&, std::string_view hook) {
    // The action is told which hook is running, so the request comes from update alone.
    if (hook == "update") Scenes::load("Realm");
  };
  world.frame();
  // Asking from within update does not cut the frame short: after_update still runs before the
  // scene is taken down.
  EXPECT_EQ(take(), (Strings{"loading.update", "loading.after_update", "loading.disable", "loading.destroy",
                             "camera.create", "camera.enable", "ui.create", "ui.enable"}));
}

TEST_F(SceneLoad, QuitDestroysEveryScene) {
  Scenes::load("Realm");
  world.frame();
  SceneObject& keeper = SceneObject::create("Keeper");
  // No label is set, so the entries carry the object's name.
  keeper.add_component<HookRecorder>();
  engine::keep_across_loads(keeper);
  world.frame();
  take();
  engine::FrameLoop::quit();
  world.frame();
  Strings log = take();
  // Three recorders with update and after_update each make 6 entries, so the first six belong to
  // the running frame and the rest to the shutdown.
  Strings updates(log.begin(), log.begin() + 6);
  EXPECT_EQ(updates.back(), "Keeper.after_update");  // the current frame runs to its end
  Strings rest(log.begin() + 6, log.end());
  // on_quit to everyone first, then every scene (the persistent one too) goes.
  EXPECT_EQ(rest, (Strings{"camera.quit", "ui.quit", "Keeper.quit", "camera.disable", "camera.destroy", "ui.disable",
                           "ui.destroy", "Keeper.disable", "Keeper.destroy"}));
  EXPECT_EQ(engine::find_including_inactive("Keeper"), nullptr);
  EXPECT_EQ(engine::find_including_inactive("UIRoot"), nullptr);
  EXPECT_FALSE(engine::FrameLoop::is_running());
}

}  // namespace
