/*
 * Finds the current world's render model, hands it to the backend each frame and orders its
 * cameras; without a backend, render() does nothing.
 */
#include "engine/render/render_system.hpp"

#include <algorithm>

#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"

namespace eng {

RenderSystem& RenderSystem::current() {
    return World::current().system<RenderSystem>();
}

RenderSystem* RenderSystem::find() {
    World* w = World::current_or_null();
    return w ? w->find_system<RenderSystem>() : nullptr;
}

void RenderSystem::render() {
    if (backend_)
        backend_->render_frame(*this);
}

std::vector<Camera*> RenderSystem::cameras_by_depth() const {
    // Sorting a copy keeps cameras_ in enabling order, which the stable sort needs for ties.
    std::vector<Camera*> out = cameras_;
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

}  // namespace eng
