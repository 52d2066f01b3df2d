/*
 * Hands work from any thread to the game thread through one mutex-guarded list, which post fills
 * and drain empties and runs.
 */
#include "engine/sdk/main_thread_queue.hpp"

#include <exception>

#include "engine/platform/log.hpp"

namespace eng {

MainThreadQueue& MainThreadQueue::global() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::post(std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    items_.push_back(std::move(fn));
}

std::size_t MainThreadQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // Swapping the list out lets the callbacks run without the lock, so one of them can call
        // post without deadlocking.
        batch.swap(items_);
    }
    for (auto& fn : batch) {
        try {
            fn();
        } catch (const std::exception& e) {
            log::errorf("A callback handed back to the game thread failed: {}", e.what());
        }
    }
    return batch.size();
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return items_.size();
}

}  // namespace eng
