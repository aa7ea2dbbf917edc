#pragma once
// Frame tasks: C++20 coroutines owned by a behaviour.
//
//   engine::Task Blink::run() {
//     while (true) {
//       co_await engine::seconds(0.5);   // game time: stands still at time scale 0
//       flip();
//     }
//   }
//   start_task(run());
//
// start_task runs the body at once up to its first suspension. Afterwards
// tasks resume in the frame's task phase, in the order they were started.
// They stop when their object is deactivated or destroyed (disabling the
// behaviour does not stop them). A task must re-check its handles after
// every suspension.
#include <chrono>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <future>

namespace engine {

class Task {
 public:
  struct promise_type {
    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }

    std::exception_ptr exception;
    // What the task waits for; resumes once it gives true.
    std::function<bool()> ready;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task(Task&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Task& operator=(Task&& other) noexcept;
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task();

  Handle release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  explicit Task(Handle h) : handle_(h) {}
  Handle handle_;
};

class TaskHandle {
 public:
  TaskHandle() = default;
  explicit TaskHandle(uint64_t id) : id_(id) {}
  uint64_t id() const { return id_; }
  // True while the task has neither finished nor been stopped.
  bool running() const;
  explicit operator bool() const { return running(); }
  friend bool operator==(const TaskHandle&, const TaskHandle&) = default;

 private:
  uint64_t id_ = 0;
};

namespace detail {
struct WaitAwaitable {
  std::function<bool()> ready;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) { h.promise().ready = std::move(ready); }
  void await_resume() const noexcept {}
};

// Frame phase "tasks".
void run_tasks_phase();
void stop_every_task();
size_t running_task_count();
}  // namespace detail

// Resumes in the next frame.
detail::WaitAwaitable next_frame();
// Resumes once `t` seconds of game time have passed.
detail::WaitAwaitable seconds(double t);
// Resumes once `t` seconds of real time have passed.
detail::WaitAwaitable real_seconds(double t);
// Resumes in the first task phase in which pred() is true.
detail::WaitAwaitable until(std::function<bool()> pred);

// Resumes once a worker's result (or an HTTP reply) is available. A plain
// future is referenced, so keep it alive across the wait (a local of the
// task does); a shared future is copied.
template <class T>
detail::WaitAwaitable ready(std::future<T>& future) {
  return {[&future] { return !future.valid() || future.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }};
}
template <class T>
detail::WaitAwaitable ready(std::shared_future<T> future) {
  return {[future] { return !future.valid() || future.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }};
}

}  // namespace engine
