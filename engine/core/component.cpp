/*
 * Holds the Component code that calls into the owning GameObject, which component.hpp only
 * forward-declares.
 */
#include "engine/core/component.hpp"

#include "engine/core/game_object.hpp"

namespace eng {

Component::~Component() = default;

// owner_ is null until a GameObject takes the component, so this cannot be used in a constructor.
Transform& Component::transform() const {
    return owner_->transform();
}

bool Component::is_active_and_enabled() const {
    return enable_called_ && !is_destroy_marked() && owner_->active_in_hierarchy();
}

}  // namespace eng
