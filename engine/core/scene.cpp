/*
 * Moves ownership of objects between scenes and keeps the ordered list of roots.
 */
#include "engine/core/scene.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"

namespace eng {

Scene::~Scene() = default;

void Scene::adopt(std::unique_ptr<GameObject> obj) {
    obj->scene_ = this;
    obj->scene_slot_ = owned_.size();
    owned_.push_back(std::move(obj));
}

std::unique_ptr<GameObject> Scene::release(GameObject* obj) {
    std::size_t slot = obj->scene_slot_;
    std::unique_ptr<GameObject> out = std::move(owned_[slot]);
    // The last entry fills the gap, so removal needs no shifting but owned_ keeps no order.
    // Releasing slot 1 of 4 moves entry 3 there and rewrites its scene_slot_.
    if (slot + 1 != owned_.size()) {
        owned_[slot] = std::move(owned_.back());
        owned_[slot]->scene_slot_ = slot;
    }
    owned_.pop_back();
    return out;
}

void Scene::adopt_subtree(GameObject& root) {
    std::vector<Transform*> stack{&root.transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        GameObject& o = t->game_object();
        // The release must come first, since adopt overwrites the scene_ and scene_slot_ it
        // depends on.
        adopt(o.scene()->release(&o));
        for (Transform* c : t->children())
            stack.push_back(c);
    }
}

void Scene::add_root(GameObject* obj, int index) {
    // A negative index, or one at or past the end, appends.
    if (index < 0 || static_cast<std::size_t>(index) >= roots_.size()) {
        roots_.push_back(obj);
    } else {
        roots_.insert(roots_.begin() + index, obj);
    }
}

void Scene::remove_root(GameObject* obj) {
    std::erase(roots_, obj);
}

}  // namespace eng
