#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/message_arg.hpp"
#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/transform.hpp"

namespace eng {

class Scene;

// An object of a scene: name, tag, layer, active flag, a transform and components.
class GameObject final : public Object {
  public:
    explicit GameObject(std::string name);
    ~GameObject() override;

    // Creates an object in the active scene (under `parent` when given).
    static GameObject* create(std::string name, GameObject* parent = nullptr);

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    bool compare_tag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void set_layer(int layer);  // 0..31; others are refused with an error
    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }
    // "Root/Child/Name" within its scene.
    std::string path() const;

    bool active_self() const { return active_self_; }
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    void set_active(bool active);

    template <class T>
    T* add_component();
    template <class T>
    T* get_component() const;
    template <class T>
    std::vector<T*> get_components() const;
    // This object and its descendants, parent first, depth first.
    template <class T>
    T* get_component_in_children(bool include_inactive = false) const;
    template <class T>
    std::vector<T*> get_components_in_children(bool include_inactive = false) const;
    template <class T>
    T* get_component_in_parent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Whether a component ever added here overrides the hook (one of HookBits): when not, no
    // component needs asking.
    bool may_have_hook(std::uint8_t bit) const { return (hooks_seen_ & bit) != 0; }
    Component* component_named(std::string_view type_name) const;

    // Delivers a named message to every component of this object that has the operation.
    // Returns the number of receivers; with `require_receiver`, none is an error.
    int send_message(std::string_view message, const MessageArg& arg = {},
                     bool require_receiver = false);
    // The same, to this object and all its active descendants.
    int broadcast_message(std::string_view message, const MessageArg& arg = {},
                          bool require_receiver = false);

    // First active object with this name, or with this "A/B/C" path from a scene root.
    static GameObject* find(std::string_view name_or_path);
    static GameObject* find_with_tag(std::string_view tag);
    // The first active object, in hierarchy order, that `match` accepts.
    static GameObject* find_first(const std::function<bool(const GameObject&)>& match);
    // The component of type T on the first active object that has one.
    template <class T>
    static T* find_first_component() {
        // The T* that the lambda returns becomes a bool in std::function, so an object without the
        // component is rejected. The lookup runs again on the match because find_first returns the
        // object, not the component.
        GameObject* o = find_first([](const GameObject& g) { return g.get_component<T>(); });
        return o ? o->get_component<T>() : nullptr;
    }
    static std::vector<GameObject*> find_objects_with_tag(std::string_view tag);

  private:
    friend class World;
    friend class Scene;
    friend class Transform;
    void attach(std::unique_ptr<Component> c, const ClassInfo& info, std::uint8_t hooks);
    template <class T>
    void collect_in_children(std::vector<T*>& out, bool include_inactive, bool first_only) const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_self_ = true;
    bool active_in_hierarchy_ = true;
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::size_t scene_slot_ = 0;  // index in the scene's owning list
    std::uint8_t hooks_seen_ = 0;
};

// While T merely inherits update, &T::update has the type void (Behaviour::*)(); once T or a class
// between them overrides it, the type names that class and the bit is set. A class that overrides
// update and late_update gets hook_update | hook_late_update, and a component that is no Behaviour
// gets 0. Each hook must be accessible and not overloaded in T, or the decltype does not compile.
template <class T>
constexpr std::uint8_t hook_bits_of() {
    std::uint8_t bits = 0;
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        if constexpr (!std::is_same_v<decltype(&T::update), void (Behaviour::*)()>)
            bits |= hook_update;
        if constexpr (!std::is_same_v<decltype(&T::fixed_update), void (Behaviour::*)()>)
            bits |= hook_fixed_update;
        if constexpr (!std::is_same_v<decltype(&T::late_update), void (Behaviour::*)()>)
            bits |= hook_late_update;
        if constexpr (!std::is_same_v<decltype(&T::on_animator_move), void (Behaviour::*)()>)
            bits |= hook_animator_move;
        // Takes an int, so it is compared with its own pointer type; against void (Behaviour::*)()
        // the test would succeed for every class.
        if constexpr (!std::is_same_v<decltype(&T::on_animator_ik), void (Behaviour::*)(int)>)
            bits |= hook_animator_ik;
    }
    return bits;
}

template <class T>
T* GameObject::add_component() {
    static_assert(std::is_base_of_v<Component, T>, "components derive from eng::Component");
    // eng_declared_type is inherited like any member, so a class that leaves out the macro finds
    // its base's type here and fails the comparison.
    static_assert(std::is_same_v<typename T::eng_declared_type, T>,
                  "each component class declares ENG_COMPONENT(itself)");
    auto owned = std::make_unique<T>();
    T* raw = owned.get();
    attach(std::move(owned), class_info_of<T>(), hook_bits_of<T>());
    return raw;
}

// Lets data files add T by its class name (a prefab's components).
template <class T>
void register_component_type() {
    ClassInfo::make_creatable(class_info_of<T>(),
                              [](GameObject& obj) -> Component* { return obj.add_component<T>(); });
}

template <class T>
T* GameObject::get_component() const {
    for (const auto& c : components_) {
        // Marked components stay in the list until they are freed, so the scan has to skip them.
        if (c->is_destroy_marked())
            continue;
        if (T* t = dynamic_cast<T*>(c.get()))
            return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::get_components() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (c->is_destroy_marked())
            continue;
        if (T* t = dynamic_cast<T*>(c.get()))
            out.push_back(t);
    }
    return out;
}

template <class T>
void GameObject::collect_in_children(std::vector<T*>& out, bool include_inactive,
                                     bool first_only) const {
    // An inactive object ends the walk for its whole branch. Called on one without
    // include_inactive, the search finds nothing at all.
    if (!include_inactive && !active_in_hierarchy_)
        return;
    for (const auto& c : components_) {
        if (c->is_destroy_marked())
            continue;
        if (T* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (first_only)
                return;
        }
    }
    for (Transform* child : transform_->children()) {
        child->game_object().collect_in_children(out, include_inactive, first_only);
        // The return above only leaves the child's own call, so the result is checked here to stop
        // the siblings too. This relies on out being empty at the start, as both callers pass it.
        if (first_only && !out.empty())
            return;
    }
}

template <class T>
T* GameObject::get_component_in_children(bool include_inactive) const {
    std::vector<T*> out;
    collect_in_children(out, include_inactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::get_components_in_children(bool include_inactive) const {
    std::vector<T*> out;
    collect_in_children(out, include_inactive, false);
    return out;
}

template <class T>
T* GameObject::get_component_in_parent() const {
    // Starts at this object, so its own component wins over an ancestor's. Active flags are not
    // looked at, and the loop ends after the root, whose parent is null.
    for (const Transform* t = transform_; t; t = t->parent()) {
        if (T* c = t->game_object().get_component<T>())
            return c;
    }
    return nullptr;
}

}  // namespace eng
