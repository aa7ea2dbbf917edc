/*
 * One mutex guards a shared deque: submit() appends a job and wakes a thread, and run() takes the
 * front one and calls it with the mutex released. Jobs therefore start in order but may finish in
 * any order. The destructor raises the stop flag, which ends each thread's loop, and joins.
 */
#include "engine/services/worker_pool.h"

#include <exception>

#include "engine/core/log.h"

namespace engine {

WorkerPool::WorkerPool(size_t threads) {
  if (threads == 0) threads = 1;
  threads_.reserve(threads);
  for (size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { run(); });
}

WorkerPool::~WorkerPool() {
  // Swapped out under the lock but destroyed after it is released, so the destructor of a captured
  // object may call submit() or pending() without deadlocking.
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard guard(lock_);
    stopping_ = true;
    dropped.swap(jobs_);
  }
  wake_.notify_all();
  // The dropped jobs go before the running ones are waited for.
  dropped.clear();
  for (auto& thread : threads_) thread.join();
}

void WorkerPool::submit(std::function<void()> job) {
  if (!job) return;
  {
    std::lock_guard guard(lock_);
    if (stopping_) return;
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

size_t WorkerPool::pending() const {
  std::lock_guard guard(lock_);
  return jobs_.size();
}

void WorkerPool::run() {
  for (;;) {
    // Local to one pass, so a job's captured state is gone before the thread waits again.
    std::function<void()> job;
    {
      std::unique_lock guard(lock_);
      wake_.wait(guard, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    try {
      job();
    } catch (const std::exception& e) {
      log::error("A worker job failed: {}", e.what());
    } catch (...) {
      log::error("A worker job failed with an unknown exception");
    }
  }
}

}  // namespace engine
