/*
 * Runs coroutines for behaviours from one global list of records, while each behaviour keeps just
 * the ids of its own tasks. start_task() adds a record and runs the body to its first suspension;
 * after that run_tasks_phase() polls each task's wait and resumes those that are ready. A record
 * holds the coroutine handle, so whoever removes it must also destroy the frame, exactly once.
 * Task bodies can start and stop tasks while they run, so code here looks records up by id again
 * instead of holding pointers across a resume.
 */
#include "engine/core/task.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"

namespace engine {

struct TaskList {
  std::vector<uint64_t> ids;
};

namespace {
struct TaskRecord {
  uint64_t id;
  Handle<Behaviour> owner;
  Task::Handle handle;
  // Between its resume and its next suspension; tasks started inside it
  // run nested on the same stack, so several may be running at once.
  bool running = false;
  bool stop_requested = false;
};

struct TaskState {
  std::vector<TaskRecord> records;  // in start order
  uint64_t next_id = 0;
};

TaskState& state() {
  static TaskState* s = new TaskState;  // frames may be freed during static destruction
  return *s;
}

// The pointer is good only until a record is added or removed, since either can move the others.
TaskRecord* find_record(uint64_t id) {
  for (auto& r : state().records)
    if (r.id == id) return &r;
  return nullptr;
}

void forget(uint64_t id) {
  auto& s = state();
  for (auto it = s.records.begin(); it != s.records.end(); ++it)
    if (it->id == id) {
      s.records.erase(it);
      return;
    }
}

void report(const Behaviour* owner, const std::exception_ptr& e) {
  std::string what = "unknown exception";
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    what = ex.what();
  } catch (...) {
  }
  if (owner)
    log::exception("Exception in a task of {} on \"{}\": {}", component_type_name(*owner),
                   owner->scene_object() ? owner->scene_object()->path() : std::string(), what);
  else
    log::exception("Exception in a task: {}", what);
}

// Resumes one task; true when it is finished (and its frame freed).
bool resume(TaskRecord& r) {
  // Copied to locals because the body may start tasks, which can reallocate the records and leave
  // `r` dangling.
  uint64_t id = r.id;
  Task::Handle h = r.handle;
  Handle<Behaviour> owner = r.owner;
  // The old wait is over; the next co_await on one of the waits below installs a new one.
  h.promise().ready = nullptr;
  r.running = true;
  h.resume();
  // Tasks started meanwhile may have moved the records.
  TaskRecord* rec = find_record(id);
  if (rec) rec->running = false;
  bool stop = !rec || rec->stop_requested;
  if (h.done() || stop) {
    if (h.done() && h.promise().exception) report(owner.get(), h.promise().exception);
    // Drop the record first, so the owner's stop_task only forgets the id.
    forget(id);
    if (Behaviour* b = owner.get()) b->stop_task(TaskHandle(id));
    h.destroy();
    return true;
  }
  return false;
}
}  // namespace

Task& Task::operator=(Task&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Task::~Task() {
  if (handle_) handle_.destroy();
}

bool TaskHandle::running() const { return id_ != 0 && find_record(id_) != nullptr; }

Behaviour::Behaviour() = default;
Behaviour::~Behaviour() { stop_all_tasks(); }

TaskHandle Behaviour::start_task(Task task) {
  Task::Handle h = task.release();
  if (!h) return {};
  auto& s = state();
  // Counting starts at 1, so 0 stays free for a handle that names no task.
  uint64_t id = ++s.next_id;
  if (!tasks_) tasks_ = std::make_unique<TaskList>();
  // Id and record are both in place before the first resume, so the body can already be stopped by
  // its own code.
  tasks_->ids.push_back(id);
  s.records.push_back({id, Handle<Behaviour>(this), h});
  resume(*find_record(id));
  return TaskHandle(id);
}

void Behaviour::stop_task(const TaskHandle& handle) {
  if (!tasks_) return;
  auto& ids = tasks_->ids;
  auto it = std::find(ids.begin(), ids.end(), handle.id());
  // An id this behaviour does not own is ignored, so one behaviour cannot stop another's task.
  if (it == ids.end()) return;
  ids.erase(it);
  TaskRecord* rec = find_record(handle.id());
  if (!rec) return;
  if (rec->running) {
    // It is running, perhaps further down the stack (a task it started may
    // be the caller): its frame is freed once it suspends.
    rec->stop_requested = true;
    return;
  }
  Task::Handle h = rec->handle;
  forget(handle.id());
  h.destroy();
}

void Behaviour::stop_all_tasks() {
  if (!tasks_ || tasks_->ids.empty()) return;
  // A copy, because stop_task() erases from the list being walked.
  auto ids = tasks_->ids;
  for (uint64_t id : ids) stop_task(TaskHandle(id));
}

namespace detail {

void run_tasks_phase() {
  auto& s = state();
  // A snapshot of the ids: if task 1 stops 2 and starts 4 while 1, 2 and 3 are listed, this phase
  // resumes 1 and 3, and 4 waits for the next phase.
  std::vector<uint64_t> ids;
  ids.reserve(s.records.size());
  for (auto& r : s.records) ids.push_back(r.id);
  for (uint64_t id : ids) {
    TaskRecord* r = find_record(id);
    if (!r) continue;
    Behaviour* owner = r->owner.get();
    if (!owner) {
      Task::Handle h = r->handle;
      forget(id);
      h.destroy();
      continue;
    }
    // Skipped tasks keep their record, and their wait is not polled.
    if (!owner->scene_object() || !owner->scene_object()->active_in_tree() || owner->is_pending_destroy()) continue;
    auto& ready = r->handle.promise().ready;
    if (ready && !ready()) continue;
    resume(*r);
  }
}

void stop_every_task() {
  auto& s = state();
  // With the records moved out, stop_task() finds none and only drops the id, which leaves the
  // frame to be destroyed here.
  auto records = std::move(s.records);
  s.records.clear();
  for (auto& r : records) {
    if (Behaviour* b = r.owner.get()) b->stop_task(TaskHandle(r.id));
    r.handle.destroy();
  }
}

size_t running_task_count() { return state().records.size(); }

}  // namespace detail

detail::WaitAwaitable next_frame() {
  int64_t frame = Time::frame_count();
  return {[frame] { return Time::frame_count() > frame; }};
}

detail::WaitAwaitable seconds(double t) {
  double due = Time::time() + t;
  int64_t frame = Time::frame_count();
  // The frame test makes even seconds(0) wait a frame. A 0.5 s wait begun at time 2.0, with frames
  // at 2.4 and 2.6, ends at 2.6.
  return {[due, frame] { return Time::frame_count() > frame && Time::time() >= due; }};
}

detail::WaitAwaitable real_seconds(double t) {
  // Real time is live, so the wait counts from this call and not from the frame start.
  double due = Time::real_time() + t;
  int64_t frame = Time::frame_count();
  return {[due, frame] { return Time::frame_count() > frame && Time::real_time() >= due; }};
}

detail::WaitAwaitable until(std::function<bool()> pred) {
  // No frame test here: a task started before the task phase can resume in that same frame.
  return {[p = std::move(pred)] { return p(); }};
}

}  // namespace engine
