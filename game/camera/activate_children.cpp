#include "game/camera/activate_children.hpp"

#include <vector>

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"

void Activate_children::describe(eng::ClassDescriber& d) {
    d.field("child_count", &Activate_children::child_count);
}

void Activate_children::awake() {
    // A child's own creation step may add or move children: walk the list as it was.
    const std::vector<eng::Transform*> children = transform().children();
    child_count = static_cast<int>(children.size());
    for (eng::Transform* child : children)
        child->game_object().set_active(true);
}
