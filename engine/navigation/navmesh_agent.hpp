#pragma once
#include <cstdint>

#include "engine/core/behaviour.hpp"
#include "engine/math/vector.hpp"

namespace eng {

// How carefully an agent steers round the others: each step up samples more velocities. Without
// avoidance an agent only keeps its distance (separation) and is pushed out of overlaps.
enum class ObstacleAvoidance { none, low, medium, good, high };

// Moves its object over the navigation mesh towards a destination, steering round other agents
// (DetourCrowd). The object's position is the agent's feet; moving the object by hand places the
// agent there. It starts on the nearest mesh point when its object becomes active.
class NavMeshAgent final : public Behaviour {
    ENG_COMPONENT(NavMeshAgent)
    static void describe(ClassDescriber& d);

    Vector3 destination() const { return destination_; }
    // Heads for the mesh point nearest `target`; false when there is none close to it.
    bool set_destination(const Vector3& target);
    void reset_path();
    bool has_path() const { return has_destination_; }

    float speed() const { return speed_; }
    void set_speed(float metres_per_second);
    float angular_speed() const { return angular_speed_; }
    void set_angular_speed(float degrees_per_second);
    float acceleration() const { return acceleration_; }
    void set_acceleration(float a);
    float radius() const { return radius_; }
    void set_radius(float r);
    float height() const { return height_; }
    void set_height(float h);
    int area_mask() const { return area_mask_; }
    void set_area_mask(int mask);
    // A stopped agent stands still, keeping its destination for when it is released. It spends
    // nothing on avoidance while it stands.
    bool is_stopped() const { return stopped_; }
    void set_is_stopped(bool stopped);
    ObstacleAvoidance obstacle_avoidance() const { return avoidance_; }
    void set_obstacle_avoidance(ObstacleAvoidance quality);

    // Along the path to the destination (0 without one).
    float remaining_distance() const { return remaining_; }
    Vector3 velocity() const { return velocity_; }
    bool is_on_navmesh() const { return crowd_index_ >= 0; }
    // Puts the agent on the mesh point nearest `position`.
    bool warp(const Vector3& position);

    void on_enable() override;
    void on_disable() override;

  private:
    friend class NavigationSystem;
    void set_destination_field(const Vector3& target);
    // The crowd's copy of the parameters is refreshed only when one of them changes: callers set
    // them every frame.
    template <class T>
    void set_param(T& param, T value) {
        if (param == value)
            return;
        param = value;
        params_dirty_ = true;
    }
    int avoidance_type() const;
    void set_avoidance_type(int type);
    static constexpr float retarget_distance = 0.5f;  // metres
    Vector3 destination_{0.0f};
    Vector3 requested_{0.0f};  // the destination the path was last asked for
    bool reachable_ = false;   // whether the mesh has a point near it
    bool has_destination_ = false;
    float speed_ = 3.5f;
    float angular_speed_ = 120.0f;
    float acceleration_ = 8.0f;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int area_mask_ = -1;
    bool stopped_ = false;
    ObstacleAvoidance avoidance_ = ObstacleAvoidance::high;

    // Kept by the navigation system.
    int crowd_index_ = -1;
    std::uint64_t seen_version_ = 0;
    bool params_dirty_ = true;
    bool target_dirty_ = false;
    float remaining_ = 0.0f;
    Vector3 velocity_{0.0f};
};

}  // namespace eng
