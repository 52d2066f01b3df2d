#pragma once
#include <string_view>

#include "engine/core/class_info.hpp"
#include "engine/core/object.hpp"

namespace eng {

class GameObject;
class Transform;

// Something attached to one game object. Lifecycle hooks run for every component; per-frame hooks
// and the enabled switch belong to Behaviour.
class Component : public Object {
    ENG_COMPONENT(Component)
    static constexpr int execution_order = 0;

    ~Component() override;

    GameObject& game_object() const { return *owner_; }
    Transform& transform() const;
    const ClassInfo& class_info() const { return *info_; }
    std::string_view type_name_dynamic() const { return info_->name; }
    // Enabled and on an object active in the hierarchy (plain components are always enabled).
    bool is_active_and_enabled() const;
    bool is_awake() const { return awoken_; }

    virtual void awake() {}
    virtual void on_enable() {}
    virtual void on_disable() {}
    virtual void on_destroy() {}

    // Whether the enabled switch is on (always true for plain components).
    virtual bool enabled() const { return true; }

  protected:
    Component() = default;

  private:
    friend class GameObject;
    friend class World;
    friend struct WorldAccess;
    GameObject* owner_ = nullptr;
    const ClassInfo* info_ = nullptr;
    bool awoken_ = false;
    bool enable_called_ = false;  // on_enable ran and on_disable has not
    std::uint64_t seq_ = 0;       // creation order, ties in execution order
};

}  // namespace eng
