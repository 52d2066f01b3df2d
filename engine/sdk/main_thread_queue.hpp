#pragma once
// Work that an SDK finishes on a thread of its own and hands back to the game thread: posted from
// any thread, run by the frame (input stage), so game code never sees another thread or a lock.
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/system.hpp"

namespace eng {

class MainThreadQueue {
  public:
    static MainThreadQueue& global();

    // Any thread.
    void post(std::function<void()> fn);
    // The game thread: runs what was posted so far, in order; returns how many ran. Work posted
    // while draining waits for the next drain.
    std::size_t drain();
    std::size_t pending() const;

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> items_;
};

// Drains the global queue at the start of every frame of the world it belongs to. Created by
// the SDK calls that post (World::system<MainThreadDispatch>()).
class MainThreadDispatch : public System {
  public:
    void poll_input() override { MainThreadQueue::global().drain(); }
};

}  // namespace eng
