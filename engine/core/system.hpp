#pragma once

namespace eng {

// A module that takes part in the frame at fixed stages (input, physics, navigation, animation,
// rendering). Systems are created on first use by World::system<T>() and live as long as the world.
class System {
  public:
    virtual ~System() = default;
    virtual void poll_input() {}
    // One physics step, then its contacts dispatched to hooks.
    virtual void fixed_step(double /*dt*/) {}
    virtual void navigation_step(double /*dt*/) {}
    virtual void animation_step(double /*dt*/) {}
    virtual void render() {}
    // Objects are about to be freed (end of frame or scene unload); drop raw pointers to them.
    virtual void before_free() {}
    // The active scene is about to be unloaded (its objects are still alive).
    virtual void scene_unloading() {}
};

}  // namespace eng
