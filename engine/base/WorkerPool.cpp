/*
 * Queues jobs under one mutex for threads that are started by the first job; with a thread count
 * of zero, enqueue runs the job on the caller instead. The destructor sets stopping_, wakes all
 * workers and joins them.
 */
#include "engine/base/WorkerPool.h"

#include <algorithm>

namespace kelp {

unsigned WorkerPool::defaultThreadCount() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  return 0;
#else
  // The main thread uploads and builds the scene meanwhile; more than four workers would only wait
  // for the largest image.
  return std::clamp(std::thread::hardware_concurrency(), 2u, 4u);
#endif
}

WorkerPool::WorkerPool(unsigned threads) : threadCount_(threads) {}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void WorkerPool::enqueue(std::function<void()> job) {
  if (threadCount_ == 0) {
    job();
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(std::move(job));
    if (threads_.empty()) {
      for (unsigned i = 0; i < threadCount_; ++i) threads_.emplace_back([this] { work(); });
    }
  }
  wake_.notify_one();
}

void WorkerPool::work() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      // Stopping alone does not end a worker: if two jobs are still queued, they are taken and run
      // first.
      if (jobs_.empty()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // Runs without the lock, so other workers and enqueue can go on meanwhile.
    job();
  }
}

}  // namespace kelp
