#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/async_operation.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/system.hpp"
#include "engine/core/time.hpp"
#include "engine/math/vector.hpp"

namespace eng {

class Behaviour;
class Component;
class GameObject;
class Scene;
class Transform;

using SceneBuilder = std::function<void(Scene&)>;
// Builds a template's objects in the active scene and returns its root.
using PrefabBuilder = std::function<GameObject*()>;

// The running game: loaded scenes, their objects, time, scheduling and the frame loop. One world
// is current at a time (the one most recently constructed); static lookups go to it.
class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& current();
    static World* current_or_null();

    // One frame in the fixed order of the engine; `unscaled_dt` is the real (or virtual) frame
    // time.
    void frame(double unscaled_dt);
    void set_headless(bool headless) { headless_ = headless; }
    bool headless() const { return headless_; }
    TimeState& time() { return time_; }

    // Scenes.
    void register_scene(std::string name, int build_index, SceneBuilder builder);
    bool has_scene(std::string_view name) const;
    std::string scene_name_for_index(int build_index) const;
    // Loads at the end of this frame; an unknown scene is an error log and nothing changes.
    bool load_scene(std::string_view name);
    bool load_scene(int build_index);
    std::shared_ptr<AsyncOperation> load_scene_async(std::string_view name);
    // Loads right away; for start-up and tools, never from inside a frame.
    bool load_scene_now(std::string_view name);
    Scene& active_scene() { return *active_; }
    Scene& persistent_scene() { return *persistent_; }
    // Active scene first, then the scene of objects kept across loads.
    std::vector<Scene*> loaded_scenes() const;
    void dont_destroy_on_load(GameObject& obj);

    // Objects.
    GameObject* create_object(std::string name, GameObject* parent = nullptr);
    void destroy(GameObject* obj, float delay = 0.0f);
    void destroy(Component* c, float delay = 0.0f);
    // Every object in hierarchy order (scene roots, then depth first).
    void for_each_object(const std::function<void(GameObject&)>& fn, bool include_inactive) const;

    // Templates.
    void register_prefab(std::string name, PrefabBuilder builder);
    bool has_prefab(std::string_view name) const;
    GameObject* instantiate(std::string_view prefab, const Vector3& position,
                            const Quaternion& rotation, Transform* parent = nullptr);

    // Objects and components created inside a construction are awoken together when the
    // outermost construction ends, in execution order, as a loaded scene or template would be.
    void begin_construction();
    void end_construction();

    // Systems, created on first use.
    template <class S>
    S& system();
    template <class S>
    S* find_system() const;

    std::size_t behaviour_count(std::uint8_t hook) const;

    // Engine-internal notifications from objects and components.
    void on_component_added(Component& c);
    void set_component_enabled(Component& c, bool on);
    void set_object_active(GameObject& obj, bool active);
    void on_parent_changed(GameObject& obj);
    class Scheduler& scheduler();

  private:
    friend class Behaviour;
    friend class GameObject;
    friend class Transform;
    friend struct WorldAccess;
    struct Impl;
    void add_system(std::type_index type, std::unique_ptr<System> system);
    System* get_system(std::type_index type) const;

    std::unique_ptr<Impl> impl_;
    Scene* active_ = nullptr;
    Scene* persistent_ = nullptr;
    TimeState time_;
    bool headless_ = true;
    World* previous_ = nullptr;
};

template <class S>
S& World::system() {
    if (System* s = get_system(typeid(S)))
        return static_cast<S&>(*s);
    auto owned = std::make_unique<S>();
    S& ref = *owned;
    add_system(typeid(S), std::move(owned));
    return ref;
}

template <class S>
S* World::find_system() const {
    return static_cast<S*>(get_system(typeid(S)));
}

// Static shortcuts to the current world.
void destroy(GameObject* obj, float delay = 0.0f);
void destroy(Component* c, float delay = 0.0f);
GameObject* instantiate(std::string_view prefab, const Vector3& position,
                        const Quaternion& rotation, Transform* parent = nullptr);
void dont_destroy_on_load(GameObject& obj);

// RAII form of begin_construction / end_construction.
class Construction {
  public:
    Construction() { World::current().begin_construction(); }
    ~Construction() { World::current().end_construction(); }
    Construction(const Construction&) = delete;
    Construction& operator=(const Construction&) = delete;
};

}  // namespace eng
