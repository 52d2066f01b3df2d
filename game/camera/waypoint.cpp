/*
 * Disables the object's renderer on waking, if it has one.
 */
#include "game/camera/waypoint.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/renderer.hpp"

void Waypoint::awake() {
    if (eng::Renderer* r = game_object().get_component<eng::Renderer>())
        r->set_enabled(false);
}
