/*
 * Drives scene objects through whole frames and checks which lifecycle hooks run, in what order
 * and in which frame. Recorder components write "label.hook" entries into one shared log, which
 * the fixture reads and empties between steps, so an expected list covers only what happened since
 * the last read. Recorders can also carry an action that runs inside a hook, which lets a test
 * create, enable, destroy, throw or quit in the middle of a frame. The later tests cover the
 * loop's focus and quit events, the queue of work posted to the main thread, and handles that turn
 * null when their object dies.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <unordered_set>

#include "engine/core/frame.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/testing/hook_recorder.h"
#include "engine/testing/world.h"

namespace {

using engine::Behaviour;
using engine::FrameLoop;
using engine::Handle;
using engine::SceneObject;
using engine::Transform;
using engine::testing::hook_log;
using engine::testing::HookRecorder;
using Strings = std::vector<std::string>;

class ObjectLifecycle : public ::testing::Test {
 protected:
  // An object carrying one recorder per label; the labels are set before any
  // hook runs (the object is activated last).
  SceneObject& make(const std::string& name, std::initializer_list<std::string> labels, Transform* parent = nullptr,
                    bool active = true) {
    SceneObject& o = SceneObject::create(name, parent);
    // Deactivating first holds back create and enable while components are added. On an active
    // object they would run inside add_component, before the label is assigned.
    o.set_active(false);
    for (auto& l : labels) o.add_component<HookRecorder>().label = l;
    if (active) o.set_active(true);
    return o;
  }
  // The index follows the order in which the recorders were added and is not range-checked. It
  // shifts down when an earlier recorder is destroyed, so look a recorder up before removing its
  // neighbours.
  HookRecorder& rec(SceneObject& o, int i = 0) { return *o.get_components<HookRecorder>()[static_cast<size_t>(i)]; }
  // Copies the log before clearing it. Anything left untaken shows up in the next expected list,
  // so tests call this even when they ignore the result.
  Strings take() {
    Strings out = hook_log().entries();
    hook_log().clear();
    return out;
  }

  // googletest builds a new fixture for each test, so each one starts with its own world.
  engine::testing::World world;
};

TEST_F(ObjectLifecycle, TwoComponentsOnOneObjectFollowTheFrameOrder) {
  make("A", {"a1", "a2"});
  // Creation pairs the hooks per component (a1 gets create and enable before a2 gets create),
  // while the frame below runs phase by phase across all components.
  EXPECT_EQ(take(), (Strings{"a1.create", "a1.enable", "a2.create", "a2.enable"}));
  world.frame();
  EXPECT_EQ(take(), (Strings{"a1.start", "a2.start", "a1.update", "a2.update", "a1.after_update", "a2.after_update"}));
  world.frame();
  EXPECT_EQ(take(), (Strings{"a1.update", "a2.update", "a1.after_update", "a2.after_update"}));
}

TEST_F(ObjectLifecycle, ObjectCreatedDuringUpdateIsDrivenFromTheNextFrame) {
  SceneObject& a = make("A", {"a"});
  world.frame();
  take();
  // The action runs on every update, so without this flag the second frame would spawn another B.
  bool spawned = false;
  rec(a).action = [&](HookRecorder&, std::string_view hook) {
    if (hook == "update" && !spawned) {
      spawned = true;
      SceneObject::create("B").add_component<HookRecorder>().label = "b";
    }
  };
  world.frame();
  // Added while the object is active: labelled by its object at create/enable.
  EXPECT_EQ(take(), (Strings{"a.update", "B.create", "B.enable", "a.after_update"}));
  world.frame();
  // b.start comes before a.update: the start phase finishes for all behaviours before the first
  // update of the frame.
  EXPECT_EQ(take(), (Strings{"b.start", "a.update", "b.update", "a.after_update", "b.after_update"}));
}

TEST_F(ObjectLifecycle, InactiveObjectDefersCreationUntilFirstActivation) {
  SceneObject& o = make("A", {"a"}, nullptr, false);
  world.frame();
  EXPECT_TRUE(take().empty());
  o.set_active(true);
  EXPECT_EQ(take(), (Strings{"a.create", "a.enable"}));
  world.frame();
  EXPECT_EQ(take(), (Strings{"a.start", "a.update", "a.after_update"}));
  o.set_active(false);
  o.set_active(true);
  // Toggling outside a frame calls the hooks at once, and create is not repeated because it ran on
  // the first activation.
  EXPECT_EQ(take(), (Strings{"a.disable", "a.enable"}));
  world.frame();
  EXPECT_EQ(take(), (Strings{"a.update", "a.after_update"}));  // no second start
}

TEST_F(ObjectLifecycle, ActivatingAParentReachesInactiveChildrenOnlyWhenTheyAreActive) {
  SceneObject& p = make("P", {"p"}, nullptr, false);
  SceneObject& c = make("C", {"c"}, &p.transform());
  SceneObject& off = make("Off", {"off"}, &p.transform(), false);
  // C's own flag is on, yet it gets no create because its parent is inactive; both the object and
  // its ancestors must be active.
  EXPECT_TRUE(take().empty());
  p.set_active(true);
  EXPECT_EQ(take(), (Strings{"p.create", "p.enable", "c.create", "c.enable"}));
  EXPECT_TRUE(c.active_in_tree());
  EXPECT_FALSE(off.active_in_tree());
  EXPECT_FALSE(off.self_active());
  // The parent is active by now, so this runs create and enable immediately. Off then takes part
  // when P is switched off, and the disables go down the tree as p, c, off.
  off.set_active(true);
  p.set_active(false);
  EXPECT_EQ(take(), (Strings{"off.create", "off.enable", "p.disable", "c.disable", "off.disable"}));
}

TEST_F(ObjectLifecycle, DisabledBehaviourIsCreatedButNeverStartedUntilEnabled) {
  SceneObject& o = SceneObject::create("A");
  o.set_active(false);
  auto& r = o.add_component<HookRecorder>();
  r.label = "a";
  // Disabled before the object is activated, so activation gives create alone; enable and start
  // wait for set_enabled(true).
  r.set_enabled(false);
  o.set_active(true);
  EXPECT_EQ(take(), (Strings{"a.create"}));
  EXPECT_FALSE(r.is_active_and_enabled());
  world.frames(2);
  EXPECT_TRUE(take().empty());
  r.set_enabled(true);
  EXPECT_EQ(take(), (Strings{"a.enable"}));
  world.frame();
  EXPECT_EQ(take(), (Strings{"a.start", "a.update", "a.after_update"}));
}

TEST_F(ObjectLifecycle, DisablingBeforeTheStartPhaseSkipsStartUntilReenabled) {
  SceneObject& o = make("A", {"a"});
  rec(o).set_enabled(false);
  // Drops the create, enable and disable entries, leaving only what the frame itself does.
  take();
  world.frame();
  EXPECT_TRUE(take().empty());
  rec(o).set_enabled(true);
  world.frame();
  EXPECT_EQ(take(), (Strings{"a.enable", "a.start", "a.update", "a.after_update"}));
}

TEST_F(ObjectLifecycle, UpdateOrderIsTheOrderOfLastEnabling) {
  make("A", {"a"});
  SceneObject& b = make("B", {"b"});
  make("C", {"c"});
  world.frame();
  take();
  // Turning b off and on again moves it behind c, so the order a, b, c becomes a, c, b.
  rec(b).set_enabled(false);
  rec(b).set_enabled(true);
  world.frame();
  EXPECT_EQ(hook_log().only("update"), (Strings{"a.update", "c.update", "b.update"}));
}

TEST_F(ObjectLifecycle, BehaviourEnabledDuringUpdateWaitsForTheNextFrame) {
  SceneObject& a = make("A", {"a"});
  SceneObject& b = make("B", {"b"});
  world.frame();
  rec(b).set_enabled(false);
  take();
  rec(a).action = [&](HookRecorder&, std::string_view hook) {
    // b's enable hook runs right inside a's update, but b gets neither update nor after_update in
    // this frame.
    if (hook == "update") rec(b).set_enabled(true);
  };
  world.frame();
  // Re-enabled after its start ran: driven next frame, without a second start.
  EXPECT_EQ(take(), (Strings{"a.update", "b.enable", "a.after_update"}));
}

TEST_F(ObjectLifecycle, DestroyDuringUpdateTakesEffectAtTheEndOfTheFrame) {
  SceneObject& a = make("A", {"a"});
  SceneObject& b = make("B", {"b"});
  world.frame();
  take();
  // Handles are used because b is gone after the frame; a plain reference could not be tested for
  // that.
  Handle<SceneObject> hb(&b);
  Handle<HookRecorder> hr(&rec(b));
  // Both flags start at the opposite of the expected value, so the checks fail if the action never
  // runs.
  bool valid_after_destroy = false, found_after_destroy = true;
  rec(a).action = [&](HookRecorder&, std::string_view hook) {
    if (hook != "update") return;
    // a updates before b, so b's own update is still to come in this frame and must be skipped.
    // The object stays reachable through its handles until the frame ends, but lookup by name no
    // longer returns it.
    engine::destroy(hb.get());
    valid_after_destroy = hb.get() != nullptr && hr.get() != nullptr;
    found_after_destroy = engine::find("B") != nullptr;
  };
  world.frame();
  EXPECT_TRUE(valid_after_destroy);
  EXPECT_FALSE(found_after_destroy);
  // b gets no further hooks, then disable and destroy at the end of the frame.
  EXPECT_EQ(take(), (Strings{"a.update", "a.after_update", "b.disable", "b.destroy"}));
  EXPECT_FALSE(hb);
  EXPECT_FALSE(hr);
  EXPECT_EQ(engine::Scenes::active().root_count(), 1);
}

TEST_F(ObjectLifecycle, DestroyingASubtreeDisablesThenDestroysInPreOrder) {
  SceneObject& p = make("P", {"p"});
  SceneObject& c = make("C", {"c"}, &p.transform());
  make("G", {"g"}, &c.transform());
  take();
  engine::destroy(p);
  engine::destroy(p);  // twice does nothing
  world.frame();
  // Two passes over the subtree: every object is disabled before the first destroy hook, so
  // p.destroy runs when c and g are already disabled but not yet destroyed.
  EXPECT_EQ(take(), (Strings{"p.disable", "c.disable", "g.disable", "p.destroy", "c.destroy", "g.destroy"}));
  EXPECT_EQ(engine::find_including_inactive("G"), nullptr);
}

TEST_F(ObjectLifecycle, DestroyWithDelayWaitsForGameTime) {
  SceneObject& o = make("A", {"a"});
  Handle<SceneObject> h(&o);
  world.frame(0.25);
  double asked_at = engine::Time::time();
  engine::destroy(o, 1.0);
  int frames = 0;
  // The frame limit ends the loop if the object never dies. With steps of 0.25 the elapsed time
  // reads 0.25, 0.5, 0.75 and then 1.0, so the handle empties on the fourth frame.
  while (h && frames < 20) {
    world.frame(0.25);
    ++frames;
    if (h) {
      EXPECT_LT(engine::Time::time() - asked_at, 1.0);
      EXPECT_EQ(engine::find("A"), nullptr);
    } else {
      EXPECT_GE(engine::Time::time() - asked_at, 1.0);
    }
  }
  EXPECT_EQ(frames, 4);
}

TEST_F(ObjectLifecycle, DestroyNowAndComponentDestroy) {
  SceneObject& o = make("A", {"a1", "a2"});
  take();
  // Taken before the first recorder is destroyed, because index 1 no longer exists afterwards.
  Handle<HookRecorder> second(&rec(o, 1));
  engine::destroy_now(rec(o, 0));
  EXPECT_EQ(take(), (Strings{"a1.disable", "a1.destroy"}));
  EXPECT_EQ(o.get_components<HookRecorder>().size(), 1u);
  EXPECT_EQ(o.get_component<HookRecorder>(), second.get());
  engine::destroy(second.get());
  world.frame();
  EXPECT_EQ(take(), (Strings{"a2.disable", "a2.destroy"}));
  EXPECT_FALSE(second);
  EXPECT_EQ(o.component_count(), 1);  // the transform
}

TEST_F(ObjectLifecycle, DestroyingATransformIsRefusedWithAWarning) {
  SceneObject& o = make("A", {"a"});
  engine::destroy(&o.transform());
  engine::destroy_now(&o.transform());
  world.frame();
  EXPECT_EQ(world.count_logs(engine::log::Level::Warning, "Transform"), 2u);
  EXPECT_NE(engine::find("A"), nullptr);
}

TEST_F(ObjectLifecycle, NeverCreatedBehaviourGetsNoDestroy) {
  // Never activated, so create never ran; the destroy hook, like disable, is given only to a
  // behaviour that had its counterpart.
  make("A", {"a"}, nullptr, false);
  engine::destroy(engine::find_including_inactive("A"));
  world.frame();
  EXPECT_TRUE(take().empty());
}

TEST_F(ObjectLifecycle, ExceptionInOneHookDoesNotStopTheOthers) {
  // Carries no recorder; it only gives A a parent, so that the logged path reads "Root/A".
  SceneObject& root = make("Root", {});
  SceneObject& a = make("A", {"a"}, &root.transform());
  make("B", {"b"});
  world.frame();
  take();
  rec(a).action = [](HookRecorder&, std::string_view hook) {
    if (hook == "update") throw std::runtime_error("boom");
  };
  world.frames(2);
  // a is updated before b, so seeing b.update after each throw shows that the loop went on. a also
  // keeps its after_update, which makes 2 recorders times 2 frames = 4 entries.
  EXPECT_EQ(hook_log().only("update"), (Strings{"a.update", "b.update", "a.update", "b.update"}));
  EXPECT_EQ(hook_log().only("after_update").size(), 4u);
  ASSERT_EQ(world.count_logs(engine::log::Level::Exception, "boom"), 2u);
  EXPECT_EQ(world.count_logs(engine::log::Level::Exception, "engine::testing::HookRecorder"), 2u);
  EXPECT_EQ(world.count_logs(engine::log::Level::Exception, "\"Root/A\""), 2u);
}

TEST_F(ObjectLifecycle, ExceptionInCreateStillEnablesAndStarts) {
  SceneObject& o = SceneObject::create("A");
  o.set_active(false);
  auto& r = o.add_component<HookRecorder>();
  r.label = "a";
  // Must be set before the object is activated, since create runs inside set_active(true).
  r.action = [](HookRecorder&, std::string_view hook) {
    if (hook == "create") throw std::logic_error("bad create");
  };
  o.set_active(true);
  world.frame();
  EXPECT_EQ(take(), (Strings{"a.create", "a.enable", "a.start", "a.update", "a.after_update"}));
  EXPECT_EQ(world.count_logs(engine::log::Level::Exception, "on_create"), 1u);
}

TEST_F(ObjectLifecycle, FocusIsDeliveredAtFrameStartAndQuitAfterTheFrame) {
  make("A", {"a"});
  world.frame();
  take();
  // Only queues the event; the hook runs at the start of the next frame, ahead of update.
  FrameLoop::post_focus(false);
  world.frame();
  EXPECT_EQ(take(), (Strings{"a.focus_off", "a.update", "a.after_update"}));
  EXPECT_TRUE(FrameLoop::is_running());
  rec(*engine::find("A")).action = [](HookRecorder&, std::string_view hook) {
    if (hook == "update") FrameLoop::quit();
  };
  // Called directly because the return value matters: false means the loop has ended. A quit asked
  // for during update still lets the frame reach after_update, and only then do quit, disable and
  // destroy run.
  EXPECT_FALSE(FrameLoop::run_frame());
  EXPECT_EQ(take(), (Strings{"a.update", "a.after_update", "a.quit", "a.disable", "a.destroy"}));
  EXPECT_FALSE(FrameLoop::is_running());
  EXPECT_EQ(engine::find_including_inactive("A"), nullptr);
  EXPECT_FALSE(FrameLoop::run_frame());
}

TEST_F(ObjectLifecycle, MainThreadQueueDrainsAtFrameStartInOrder) {
  make("A", {"a"});
  take();
  std::thread worker([] {
    engine::MainThread::post([] { hook_log().add("posted.1"); });
    engine::MainThread::post([] { hook_log().add("posted.2"); });
  });
  // Joining first fixes the order of the posts and proves that the empty log below is not a matter
  // of timing: posting queues the work and does not run it.
  worker.join();
  EXPECT_TRUE(hook_log().entries().empty());
  // Work posted while the queue is being drained waits for the next frame, so "posted.later" is
  // missing from the first list. A callback that reposts itself therefore cannot hold up a frame.
  engine::MainThread::post([] {
    engine::MainThread::post([] { hook_log().add("posted.later"); });
  });
  world.frame();
  EXPECT_EQ(take(), (Strings{"posted.1", "posted.2", "a.start", "a.update", "a.after_update"}));
  world.frame();
  EXPECT_EQ(take().front(), "posted.later");
}

TEST_F(ObjectLifecycle, HandlesCompareByIdentityAndNeverRevive) {
  SceneObject& a = SceneObject::create("A");
  EXPECT_NE(a.instance_id(), SceneObject::create("other").instance_id());
  Handle<SceneObject> h1(&a), h1_copy(&a);
  Handle<engine::Object> as_object = h1;
  EXPECT_EQ(h1, h1_copy);
  EXPECT_EQ(as_object.get(), &a);
  // Equal handles must also hash alike, or the set would keep both copies.
  std::unordered_set<Handle<SceneObject>> set{h1, h1_copy};
  EXPECT_EQ(set.size(), 1u);
  engine::destroy_now(a);
  EXPECT_FALSE(h1);
  EXPECT_TRUE(h1 == nullptr);
  // The freed slot is reused by the next object; the old handle stays null.
  SceneObject& b = SceneObject::create("B");
  Handle<SceneObject> h2(&b);
  EXPECT_FALSE(h1);
  EXPECT_NE(h1, h2);
  EXPECT_EQ(h2.get(), &b);
  EXPECT_FALSE(Handle<SceneObject>());
  // A cast to a type the object does not have gives an empty handle.
  EXPECT_FALSE((engine::handle_cast<HookRecorder>(Handle<engine::Object>(&b))));
}

}  // namespace
