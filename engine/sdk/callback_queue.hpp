#pragma once
// Callbacks an SDK raises from its own context, queued and run later on the game thread, so
// handlers in the game never need a lock. Posting is safe from any thread; draining is the
// game thread's.
#include <functional>
#include <mutex>
#include <vector>

namespace eng {

class CallbackQueue {
  public:
    void post(std::function<void()> callback);
    // Runs everything posted before the call, in posting order; callbacks posted while draining
    // wait for the next drain. Returns how many ran.
    std::size_t drain();
    std::size_t pending() const;

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace eng
