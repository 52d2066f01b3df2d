#pragma once
#include <memory>
#include <optional>

#include "engine/core/system.hpp"
#include "engine/math/vector.hpp"

namespace eng {

class NavMeshAgent;
struct NavMeshData;

// The world's navigation: the loaded mesh, its queries and the crowd that moves the agents in the
// navigation stage of the frame. Game code uses NavMesh and NavMeshAgent.
class NavigationSystem final : public System {
  public:
    NavigationSystem();
    ~NavigationSystem() override;

    void navigation_step(double dt) override;

    // Replaces the mesh; agents are placed on the new one. False (after an error) when the data
    // is not a usable mesh, and then the old mesh stays.
    bool set_data(const NavMeshData& data);
    void clear();
    bool has_mesh() const;
    std::optional<Vector3> sample_position(const Vector3& point, float max_distance,
                                           int area_mask) const;

    void add_agent(NavMeshAgent& a);
    void remove_agent(NavMeshAgent& a);
    bool warp(NavMeshAgent& a, const Vector3& position);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
