#pragma once
// A few threads for work that needs nothing of the engine but its inputs: decoding images and sounds.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace kelp {

/// Runs jobs on a small set of threads, in the order they were handed in; the threads start with
/// the first job. A job may only touch what it was given: the engine itself stays on the main
/// thread, which takes the results from the futures. Where no thread can run (a browser build
/// without threads), a job runs at once on the caller.
class WorkerPool {
 public:
  /// At least two workers and at most four, fewer only when the platform has no threads.
  static unsigned defaultThreadCount();

  explicit WorkerPool(unsigned threads = defaultThreadCount());
  /// Finishes the jobs already handed in, then joins the threads.
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  template <class Job>
  std::future<std::invoke_result_t<Job>> submit(Job job) {
    auto task = std::make_shared<std::packaged_task<std::invoke_result_t<Job>()>>(std::move(job));
    std::future<std::invoke_result_t<Job>> result = task->get_future();
    enqueue([task] { (*task)(); });
    return result;
  }

  unsigned threadCount() const { return threadCount_; }

 private:
  void enqueue(std::function<void()> job);
  void work();

  unsigned threadCount_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  bool stopping_ = false;
};

}  // namespace kelp
