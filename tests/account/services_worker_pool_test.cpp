// The worker pool: jobs run in order on the workers, a failing job does not
// stop a worker, and jobs not started when the pool goes are dropped.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/services/worker_pool.h"

namespace {

TEST(ServicesWorkerPool, OneWorkerRunsTheJobsInOrderAndSurvivesAFailingJob) {
  std::vector<int> order;
  std::mutex lock;
  std::promise<void> done;
  {
    engine::WorkerPool pool(1);
    for (int i = 0; i < 5; ++i)
      pool.submit([&, i] {
        if (i == 2) throw std::runtime_error("job failed");
        std::lock_guard guard(lock);
        order.push_back(i);
      });
    pool.submit([&] { done.set_value(); });
    ASSERT_EQ(done.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
  }
  EXPECT_EQ(order, (std::vector<int>{0, 1, 3, 4}));
}

TEST(ServicesWorkerPool, JobsNotStartedWhenThePoolGoesAreDropped) {
  // Set once the last copy of the waiting jobs' capture is gone.
  struct Notifier {
    std::promise<void> gone;
    ~Notifier() { gone.set_value(); }
  };
  std::atomic<int> ran{0};
  std::promise<void> started, release;
  auto notifier = std::make_shared<Notifier>();
  std::future<void> dropped = notifier->gone.get_future();
  auto pool = std::make_unique<engine::WorkerPool>(1);
  pool->submit([&] {
    started.set_value();
    release.get_future().wait();
    ++ran;
  });
  for (int i = 0; i < 10; ++i) pool->submit([&ran, notifier] { ++ran; });
  notifier.reset();
  started.get_future().wait();
  EXPECT_EQ(pool->pending(), 10u);
  std::thread ender([&] { pool.reset(); });
  // The waiting jobs are dropped while the running one still runs.
  ASSERT_EQ(dropped.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  release.set_value();
  ender.join();
  EXPECT_EQ(ran.load(), 1);
}

}  // namespace
