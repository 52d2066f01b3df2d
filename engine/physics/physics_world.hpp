#pragma once
#include <cstddef>
#include <memory>

#include "engine/core/system.hpp"

namespace eng {

// The world's physics: one simulation stepped at the fixed step, whose contacts are dispatched
// to the behaviours of both objects after the step. Reached through World::system<PhysicsWorld>();
// game code uses Physics, Rigidbody and the colliders.
class PhysicsWorld final : public System {
  public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    void fixed_step(double dt) override;
    // The pairs of colliders whose bounds overlap and that may touch: the narrow phase's work
    // (benches and tests).
    std::size_t pair_count();

    struct Impl;
    Impl& impl() { return *impl_; }

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
