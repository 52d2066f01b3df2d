/*
 * Holds an agent's steering settings and its destination, and passes changes on to the navigation
 * system through two flags. Setters store a value and raise params_dirty_ or target_dirty_, which
 * the navigation system, a friend class, can read. Enabling registers the agent with that system
 * and disabling removes it. Set_destination also queries the mesh at once, so that its caller gets
 * an answer without waiting for the navigation stage.
 */
#include "engine/navigation/navmesh_agent.hpp"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/navigation/navigation_system.hpp"
#include "engine/platform/log.hpp"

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
    d.property("obstacleAvoidanceType", &NavMeshAgent::avoidance_type,
               &NavMeshAgent::set_avoidance_type);
    d.readonly("remainingDistance", &NavMeshAgent::remaining_distance);
    d.readonly("velocity", &NavMeshAgent::velocity);
    d.readonly("isOnNavMesh", &NavMeshAgent::is_on_navmesh);
    d.op("ResetPath", &NavMeshAgent::reset_path);
}

// Distance is measured from requested_, not from the previous call's target, so slow drift adds
// up. A target moving 0.2 m per call is 0.2, then 0.4, then 0.6 m away, and the third call asks
// again. Calls in between still update destination_ but return the cached reachable_.
bool NavMeshAgent::set_destination(const Vector3& target) {
    // A chaser sets its moving target every frame; the path is asked for again once the target
    // has moved off far enough to matter.
    const bool moved = !has_destination_ || glm::distance(target, requested_) >= retarget_distance;
    destination_ = target;
    has_destination_ = true;
    if (!moved)
        return reachable_;
    requested_ = target;
    target_dirty_ = true;
    // This tells only that a mesh point on the agent's areas lies within 5 m of the target, not
    // that a path leads there.
    reachable_ = World::current()
                     .system<NavigationSystem>()
                     .sample_position(target, 5.0f, area_mask_)
                     .has_value();
    return reachable_;
}

void NavMeshAgent::set_destination_field(const Vector3& target) {
    set_destination(target);
}

// Clearing has_destination_ also makes the next set_destination ask afresh, even for the same
// target. The distance is zeroed here so that readers see 0 at once.
void NavMeshAgent::reset_path() {
    has_destination_ = false;
    target_dirty_ = true;
    remaining_ = 0.0f;
}

void NavMeshAgent::set_speed(float v) {
    set_param(speed_, std::max(v, 0.0f));
}

// Unlike the speed and acceleration setters, this leaves params_dirty_ alone.
void NavMeshAgent::set_angular_speed(float v) {
    angular_speed_ = std::max(v, 0.0f);
}

void NavMeshAgent::set_acceleration(float a) {
    set_param(acceleration_, std::max(a, 0.0f));
}

void NavMeshAgent::set_radius(float r) {
    set_param(radius_, std::max(r, 0.01f));
}

void NavMeshAgent::set_height(float h) {
    set_param(height_, std::max(h, 0.01f));
}

void NavMeshAgent::set_area_mask(int mask) {
    if (area_mask_ == mask)
        return;
    area_mask_ = mask;
    params_dirty_ = true;
    target_dirty_ = true;
}

void NavMeshAgent::set_is_stopped(bool stopped) {
    // Releasing a walking agent again keeps its path: asking for the same target anew would
    // plan it again.
    if (stopped_ == stopped)
        return;
    stopped_ = stopped;
    target_dirty_ = true;
    params_dirty_ = true;  // a standing agent does not avoid
}

void NavMeshAgent::set_obstacle_avoidance(ObstacleAvoidance quality) {
    set_param(avoidance_, quality);
}

int NavMeshAgent::avoidance_type() const {
    return static_cast<int>(avoidance_);
}

// The range check comes before the cast, so a value such as 5 never becomes an ObstacleAvoidance
// and the old setting stays.
void NavMeshAgent::set_avoidance_type(int type) {
    if (type < static_cast<int>(ObstacleAvoidance::none) ||
        type > static_cast<int>(ObstacleAvoidance::high)) {
        log::errorf("NavMeshAgent.obstacleAvoidanceType on {}: {} is not 0..4; it stays {}",
                    game_object().name(), type, avoidance_type());
        return;
    }
    set_obstacle_avoidance(static_cast<ObstacleAvoidance>(type));
}

// An inactive agent has only its object moved, to the exact position without a mesh lookup, hence
// the false.
bool NavMeshAgent::warp(const Vector3& position) {
    if (!is_active_and_enabled()) {
        transform().set_position(position);
        return false;
    }
    return World::current().system<NavigationSystem>().warp(*this, position);
}

void NavMeshAgent::on_enable() {
    World::current().system<NavigationSystem>().add_agent(*this);
}

// The system is looked up by pointer and tested, since it may be absent when the agent is
// disabled.
void NavMeshAgent::on_disable() {
    if (auto* nav = World::current().find_system<NavigationSystem>())
        nav->remove_agent(*this);
}

}  // namespace eng
