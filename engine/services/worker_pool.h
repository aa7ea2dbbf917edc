#pragma once
// A fixed set of worker threads that run submitted jobs in the order they
// were submitted. Jobs hand their results back themselves: through
// MainThread::post, a promise, or a slot of their own.
//
// Destroying the pool drops the jobs that have not started (their captured
// state is destroyed without being run), lets the running ones finish and
// joins the threads.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class WorkerPool {
 public:
  explicit WorkerPool(size_t threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Queues the job. An exception escaping a job is logged and the worker
  // goes on with the next one.
  void submit(std::function<void()> job);

  size_t thread_count() const { return threads_.size(); }
  // Jobs queued and not yet started.
  size_t pending() const;

 private:
  void run();

  mutable std::mutex lock_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace engine
