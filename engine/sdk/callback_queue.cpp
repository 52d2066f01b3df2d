/*
 * Collects callbacks from any thread and runs them in batches on the thread that drains, logging
 * those that fail with a standard exception.
 */
#include "engine/sdk/callback_queue.hpp"

#include <exception>

#include "engine/platform/log.hpp"

namespace eng {

void CallbackQueue::post(std::function<void()> callback) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(callback));
}

std::size_t CallbackQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // The batch runs outside the lock, so a callback can post again without deadlock.
        batch.swap(queue_);
    }
    for (auto& callback : batch) {
        // One failing handler must not swallow the callbacks queued behind it.
        try {
            callback();
        } catch (const std::exception& ex) {
            log::errorf("SDK callback failed: {}", ex.what());
        }
    }
    return batch.size();
}

std::size_t CallbackQueue::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

}  // namespace eng
