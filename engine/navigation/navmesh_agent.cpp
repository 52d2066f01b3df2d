/*
 * Holds what game code asks of an agent and leaves the movement to the navigation system. Setters
 * for values the crowd keeps a copy of raise a dirty flag; the system's next step passes them on,
 * so several changes between steps cost one update. Enabling registers the agent with the system
 * and disabling takes it out.
 */
#include "engine/navigation/navmesh_agent.hpp"

#include <algorithm>

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/navigation/navigation_system.hpp"

namespace eng {

void NavMeshAgent::describe(ClassDescriber& d) {
    d.property("enabled", &Behaviour::enabled, &Behaviour::set_enabled);
    d.property("destination", &NavMeshAgent::destination, &NavMeshAgent::set_destination_field);
    d.property("speed", &NavMeshAgent::speed, &NavMeshAgent::set_speed);
    d.property("angularSpeed", &NavMeshAgent::angular_speed, &NavMeshAgent::set_angular_speed);
    d.property("acceleration", &NavMeshAgent::acceleration, &NavMeshAgent::set_acceleration);
    d.property("radius", &NavMeshAgent::radius, &NavMeshAgent::set_radius);
    d.property("height", &NavMeshAgent::height, &NavMeshAgent::set_height);
    d.property("areaMask", &NavMeshAgent::area_mask, &NavMeshAgent::set_area_mask);
    d.property("isStopped", &NavMeshAgent::is_stopped, &NavMeshAgent::set_is_stopped);
    d.readonly("remainingDistance", &NavMeshAgent::remaining_distance);
    d.readonly("velocity", &NavMeshAgent::velocity);
    d.readonly("isOnNavMesh", &NavMeshAgent::is_on_navmesh);
    d.op("ResetPath", &NavMeshAgent::reset_path);
}

// The result only tells whether a mesh point lies within 5 units now; the destination is stored
// either way, and has_path() turns true.
bool NavMeshAgent::set_destination(const Vector3& target) {
    destination_ = target;
    has_destination_ = true;
    target_dirty_ = true;
    return World::current()
        .system<NavigationSystem>()
        .sample_position(target, 5.0f, area_mask_)
        .has_value();
}

void NavMeshAgent::set_destination_field(const Vector3& target) {
    set_destination(target);
}

void NavMeshAgent::reset_path() {
    has_destination_ = false;
    target_dirty_ = true;
    // Cleared here so that the distance reads 0 at once, not just after the next step.
    remaining_ = 0.0f;
}

void NavMeshAgent::set_speed(float v) {
    speed_ = std::max(v, 0.0f);
    params_dirty_ = true;
}

void NavMeshAgent::set_angular_speed(float v) {
    // Needs no dirty flag: the system reads this value directly whenever it turns the object.
    angular_speed_ = std::max(v, 0.0f);
}

void NavMeshAgent::set_acceleration(float a) {
    acceleration_ = std::max(a, 0.0f);
    params_dirty_ = true;
}

void NavMeshAgent::set_radius(float r) {
    // The floor keeps the ranges the system derives from the radius above zero.
    radius_ = std::max(r, 0.01f);
    params_dirty_ = true;
}

void NavMeshAgent::set_height(float h) {
    height_ = std::max(h, 0.01f);
    params_dirty_ = true;
}

void NavMeshAgent::set_area_mask(int mask) {
    area_mask_ = mask;
    params_dirty_ = true;
    // The nearest mesh point the new mask allows may be a different one, so the target is looked
    // up again too.
    target_dirty_ = true;
}

void NavMeshAgent::set_is_stopped(bool stopped) {
    stopped_ = stopped;
    target_dirty_ = true;
}

bool NavMeshAgent::warp(const Vector3& position) {
    // A disabled agent is not registered, and the system's warp() would put it into the crowd, so
    // only the object moves.
    if (!is_active_and_enabled()) {
        transform().set_position(position);
        return false;
    }
    return World::current().system<NavigationSystem>().warp(*this, position);
}

void NavMeshAgent::on_enable() {
    World::current().system<NavigationSystem>().add_agent(*this);
}

void NavMeshAgent::on_disable() {
    // Unlike the other calls, this one accepts a world without a navigation system; there is then
    // nothing to leave.
    if (auto* nav = World::current().find_system<NavigationSystem>())
        nav->remove_agent(*this);
}

}  // namespace eng
