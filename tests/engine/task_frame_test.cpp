/*
 * Runs coroutine tasks owned by a component through whole frames of a test world and checks when
 * they resume and what ends them. Tasks and component hooks write to one shared hook_log, so the
 * order of its entries shows how the two interleave. A task runs at once up to its first co_await,
 * and later parts run as world.frame() advances. The log must be emptied between phases, or
 * entries of earlier frames would mix into the comparison.
 */
#include <gtest/gtest.h>

#include <future>
#include <stdexcept>
#include <thread>

#include "engine/core/object.h"
#include "engine/core/task.h"
#include "engine/core/time.h"
#include "engine/testing/hook_recorder.h"
#include "engine/testing/world.h"

namespace {

using engine::SceneObject;
using engine::Task;
using engine::TaskHandle;
using engine::testing::hook_log;
using engine::testing::HookRecorder;
using Strings = std::vector<std::string>;

// The name is taken by value, so the coroutine keeps its own copy across suspensions. With n = 2
// it logs tick0 when started, tick1 one frame later and done on the frame after that.
Task ticker(std::string name, int n) {
  for (int i = 0; i < n; ++i) {
    hook_log().add(name + ".tick" + std::to_string(i));
    co_await engine::next_frame();
  }
  hook_log().add(name + ".done");
}

class TaskFrame : public ::testing::Test {
 protected:
  // Spends one frame so that the hooks of a new component have run, then drops their entries.
  // Tests thus start from an empty log.
  HookRecorder& make(const std::string& name) {
    auto& r = SceneObject::create(name).add_component<HookRecorder>();
    world.frame();
    hook_log().clear();
    return r;
  }
  Strings take() {
    Strings out = hook_log().entries();
    hook_log().clear();
    return out;
  }
  engine::testing::World world;
};

TEST_F(TaskFrame, TasksRunAtOnceThenResumeInTheTaskPhaseInStartOrder) {
  HookRecorder& a = make("A");
  TaskHandle t1 = a.start_task(ticker("t1", 2));
  TaskHandle t2 = a.start_task(ticker("t2", 1));
  EXPECT_EQ(take(), (Strings{"t1.tick0", "t2.tick0"}));
  EXPECT_TRUE(t1.running());
  world.frame();
  EXPECT_EQ(take(), (Strings{"A.update", "t1.tick1", "t2.done", "A.after_update"}));
  EXPECT_FALSE(t2.running());
  world.frame();
  EXPECT_EQ(take(), (Strings{"A.update", "t1.done", "A.after_update"}));
  // The handle itself turns false once its task has finished.
  EXPECT_FALSE(t1);
  EXPECT_EQ(engine::detail::running_task_count(), 0u);
}

TEST_F(TaskFrame, SecondsFollowGameTimeAndRealSecondsDoNot) {
  HookRecorder& a = make("A");
  auto wait = [](double t, bool real, std::string name) -> Task {
    if (real) co_await engine::real_seconds(t);
    else co_await engine::seconds(t);
    hook_log().add(name);
  };
  a.start_task(wait(0.5, false, "game"));
  a.start_task(wait(0.5, true, "real"));
  engine::Time::set_time_scale(0);
  // Ten frames of 0.1 make one real second, enough for the real wait of 0.5. At scale zero the
  // game wait makes no progress.
  world.frames(10, 0.1);
  // Hooks keep running while game time stands still. The count covers update alone, not the
  // after_update entries.
  EXPECT_EQ(hook_log().only("update").size(), 10u);
  Strings done;
  for (auto& e : hook_log().entries())
    if (e == "game" || e == "real") done.push_back(e);
  EXPECT_EQ(done, (Strings{"real"}));
  hook_log().clear();
  engine::Time::set_time_scale(1);
  // Seven frames give about 0.7 game seconds, which leaves room for rounding beyond the 0.5 that
  // is needed.
  world.frames(7, 0.1);
  EXPECT_EQ(std::count(hook_log().entries().begin(), hook_log().entries().end(), "game"), 1);
}

TEST_F(TaskFrame, UntilWaitsForThePredicate) {
  HookRecorder& a = make("A");
  bool flag = false;
  // The flag comes in as a parameter, not a capture. The lambda object is a temporary that dies at
  // the end of this statement, while parameters live in the coroutine until it ends.
  a.start_task([](bool* f) -> Task {
    co_await engine::until([f] { return *f; });
    hook_log().add("released");
  }(&flag));
  world.frames(3);
  EXPECT_EQ(std::count(hook_log().entries().begin(), hook_log().entries().end(), "released"), 0);
  flag = true;
  world.frame();
  EXPECT_EQ(std::count(hook_log().entries().begin(), hook_log().entries().end(), "released"), 1);
}

TEST_F(TaskFrame, ReadyWaitsForAWorkerResult) {
  HookRecorder& a = make("A");
  std::promise<int> promise;
  // Taking the future by value moves it into the coroutine, where it stays valid across the
  // suspension.
  a.start_task([](std::future<int> f) -> Task {
    co_await engine::ready(f);
    hook_log().add("result." + std::to_string(f.get()));
  }(promise.get_future()));
  world.frames(2);
  EXPECT_TRUE(hook_log().only("42").empty());
  std::thread worker([&] { promise.set_value(42); });
  // Joining first guarantees that the value is set before the next frame looks at the future, so
  // one frame is enough.
  worker.join();
  world.frame();
  EXPECT_EQ(hook_log().only("42"), (Strings{"result.42"}));
}

TEST_F(TaskFrame, DeactivationAndDestructionStopTasksButDisablingDoesNot) {
  HookRecorder& a = make("A");
  HookRecorder& b = make("B");
  TaskHandle ta = a.start_task(ticker("ta", 100));
  TaskHandle tb = b.start_task(ticker("tb", 100));
  take();
  a.set_enabled(false);
  world.frame();
  // A gets no update while disabled, yet ta still ticks.
  EXPECT_EQ(take(), (Strings{"A.disable", "B.update", "ta.tick1", "tb.tick1", "B.after_update"}));
  // Deactivating stops the task at once, without a frame. Activating the object again doesn't
  // bring it back, as the missing tick2 shows.
  a.scene_object()->set_active(false);
  EXPECT_FALSE(ta.running());
  a.scene_object()->set_active(true);
  engine::destroy(b.scene_object());
  world.frame();
  EXPECT_FALSE(tb.running());
  EXPECT_EQ(hook_log().only("tick2").size(), 0u);
  EXPECT_EQ(engine::detail::running_task_count(), 0u);
}

TEST_F(TaskFrame, ATaskMayStopItselfAndExceptionsAreLogged) {
  HookRecorder& a = make("A");
  TaskHandle self;
  // The task gets the address of self because the handle is assigned only after start_task
  // returns. The first co_await ensures that this has happened before *me is read.
  self = a.start_task([](HookRecorder* owner, TaskHandle* me) -> Task {
    co_await engine::next_frame();
    owner->stop_task(*me);
    hook_log().add("after-stop");  // runs on until the next suspension
    co_await engine::next_frame();
    hook_log().add("never");
  }(&a, &self));
  a.start_task([]() -> Task {
    co_await engine::next_frame();
    // The exception must end only this task. It is logged once, with the owner's name, and the
    // survivor still reaches ok.done on the third frame.
    throw std::runtime_error("task failure");
  }());
  TaskHandle survivor = a.start_task(ticker("ok", 3));
  world.frames(3);
  EXPECT_EQ(std::count(hook_log().entries().begin(), hook_log().entries().end(), "after-stop"), 1);
  EXPECT_EQ(std::count(hook_log().entries().begin(), hook_log().entries().end(), "never"), 0);
  EXPECT_EQ(world.count_logs(engine::log::Level::Exception, "task failure"), 1u);
  EXPECT_EQ(world.count_logs(engine::log::Level::Exception, "\"A\""), 1u);
  EXPECT_EQ(std::count(hook_log().entries().begin(), hook_log().entries().end(), "ok.done"), 1);
  EXPECT_FALSE(self.running());
  EXPECT_FALSE(survivor.running());
}

// A task that starts another may be stopped by it, as when a reply's
// handler finishes a whole check: the outer task is still on the stack and
// must run on, its locals intact, until it suspends.
TEST_F(TaskFrame, ATaskStartedInsideAnotherMayStopEveryTaskOfTheOwner) {
  HookRecorder& a = make("A");
  TaskHandle outer = a.start_task([](HookRecorder* owner) -> Task {
    co_await engine::next_frame();
    std::string name(64, 'o');  // on the heap: a freed frame would show here
    owner->start_task([](HookRecorder* o) -> Task {
      // The inner task runs at once inside start_task, so this stops the outer task while that one
      // is still executing.
      o->stop_all_tasks();
      hook_log().add("inner.stopped");
      co_return;
    }(owner));
    hook_log().add(name.substr(0, 5) + ".after");
    co_await engine::next_frame();
    hook_log().add("outer.never");
  }(&a));
  TaskHandle other = a.start_task(ticker("t", 100));
  world.frames(3);
  const Strings entries = hook_log().entries();
  EXPECT_EQ(std::count(entries.begin(), entries.end(), "inner.stopped"), 1);
  EXPECT_EQ(std::count(entries.begin(), entries.end(), "ooooo.after"), 1);
  EXPECT_EQ(std::count(entries.begin(), entries.end(), "outer.never"), 0);
  // The outer task was started first and resumes first, so the ticker is stopped before it gets
  // its second tick in that frame.
  EXPECT_EQ(std::count(entries.begin(), entries.end(), "t.tick1"), 0);
  EXPECT_FALSE(outer.running());
  EXPECT_FALSE(other.running());
  EXPECT_EQ(engine::detail::running_task_count(), 0u);
}

}  // namespace
