/*
 * Hands out slot indices, reusing the last released first, so the table grows only when none is
 * free and live indices never shift.
 */
#include "engine/render/render_instance.hpp"

namespace eng {

std::uint32_t RenderInstances::claim() {
    if (!free_.empty()) {
        const std::uint32_t slot = free_.back();
        free_.pop_back();
        return slot;
    }
    slots_.emplace_back();
    return static_cast<std::uint32_t>(slots_.size() - 1);
}

void RenderInstances::release(std::uint32_t slot) {
    // Resetting also lets go of the slot's mesh.
    slots_[slot] = RenderInstance{};
    free_.push_back(slot);
}

}  // namespace eng
