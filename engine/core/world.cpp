/*
 * Takes a tree of objects and components through its lifetime: activation hooks, per-frame hooks,
 * deferred destruction and scene switches. A component enters through activate, which calls awake
 * and on_enable and files behaviours into the phase lists that frame walks in a fixed order.
 * Destruction has two halves: mark only flags and queues, while free_marked runs the closing
 * hooks, clears the lists that hold raw pointers, and then frees. An open construction holds
 * activation back until the whole subtree is built. Since hooks can change the tree, activate and
 * run_starts hold handles across them and resolve each one just before use.
 */
#include "engine/core/world.hpp"

#include <algorithm>
#include <exception>
#include <unordered_map>

#include "engine/core/behaviour.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scheduler.hpp"
#include "engine/platform/log.hpp"

namespace eng {

// Private state of components the world manipulates.
struct WorldAccess {
    // An entry counts only while the number it was filed with is still the behaviour's current
    // one, so disabling and re-enabling cannot make an old entry run beside the new one.
    static bool live(const Behaviour& b, std::uint32_t registration) {
        return b.runnable_ && b.registration_ == registration;
    }
    // Lower execution order goes first; ties fall back to the number on_component_added handed
    // out, so equal orders run in the order the components were added.
    static bool order_less(const Component* a, const Component* b) {
        int oa = a->info_->execution_order, ob = b->info_->execution_order;
        return oa != ob ? oa < ob : a->seq_ < b->seq_;
    }
};

namespace {

// Target of World::current() and the free functions at the end; the constructor sets it and the
// destructor hands it back.
World* g_current = nullptr;

// Behaviours that override one per-frame hook, in execution order. Entries go stale when a
// behaviour is disabled (its registration number moves on) and are dropped at the end of the frame.
class PhaseList {
  public:
    // Additions wait in a separate vector, so a hook that enables a behaviour during run() cannot
    // reallocate or reorder the list being walked.
    void add(Behaviour* b, std::uint32_t registration, int order, std::uint64_t seq) {
        adds_.push_back(Entry{b, registration, order, seq});
    }

    template <class Fn>
    void run(Fn&& fn) {
        // Behaviours enabled since the last pass join here. One enabled while this pass is running
        // stays in adds_ until the next run() or compact().
        merge();
        for (std::size_t i = 0; i < list_.size(); ++i) {
            const Entry e = list_[i];
            // Checked right before the call, so a behaviour disabled or destroyed by an earlier
            // one in the same pass is skipped.
            if (WorldAccess::live(*e.behaviour, e.registration))
                fn(*e.behaviour);
        }
    }

    // Must run before marked behaviours are freed, because the liveness test reads through the raw
    // pointer. Marking clears runnable_, which is what makes their entries drop out here.
    void compact() {
        merge();
        std::erase_if(
            list_, [](const Entry& e) { return !WorldAccess::live(*e.behaviour, e.registration); });
    }

    // Counts filed entries, including new ones not yet merged and stale ones not yet compacted.
    std::size_t size() const { return list_.size() + adds_.size(); }

  private:
    struct Entry {
        Behaviour* behaviour;
        std::uint32_t registration;
        int order;
        std::uint64_t seq;
        bool operator<(const Entry& o) const {
            return order != o.order ? order < o.order : seq < o.seq;
        }
    };
    void merge() {
        if (adds_.empty())
            return;
        // Only the additions need sorting, as list_ is already in order. With orders 0, 0, 10 in
        // the list and 5, -1 added, the additions become -1, 5 and the merge gives -1, 0, 0, 5,
        // 10.
        std::stable_sort(adds_.begin(), adds_.end());
        // Taken before the insert: it marks where the old sorted run ends and the new one begins,
        // as inplace_merge requires.
        std::size_t mid = list_.size();
        list_.insert(list_.end(), adds_.begin(), adds_.end());
        adds_.clear();
        std::inplace_merge(list_.begin(), list_.begin() + static_cast<std::ptrdiff_t>(mid),
                           list_.end());
    }
    std::vector<Entry> list_;
    std::vector<Entry> adds_;
};

// Keeps one failing hook from stopping the rest of the pass: a std::exception is logged with the
// class, hook and object name, then dropped. Other thrown types still propagate.
template <class Fn>
void guarded(Component& c, const char* hook, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& ex) {
        log::errorf("{}.{} on {} failed: {}", c.class_info().name, hook, c.game_object().name(),
                    ex.what());
    }
}

bool order_less(const Component* a, const Component* b) {
    return WorldAccess::order_less(a, b);
}

}  // namespace

struct World::Impl {
    struct SceneEntry {
        int build_index;
        SceneBuilder builder;
    };
    struct PendingLoad {
        std::string name;
        std::shared_ptr<AsyncOperation> operation;  // null for an immediate load
    };
    struct DelayedDestroy {
        // A handle, since the target may be destroyed by other means before the time comes; it
        // then resolves to nothing and the entry has no effect.
        Handle target;
        double due;
    };

    Scheduler scheduler;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    std::unordered_map<std::string, SceneEntry> scenes;
    std::vector<PendingLoad> loads;
    PhaseList update, fixed, late;
    // May name a behaviour twice, when it is enabled, disabled and enabled again before its start;
    // run_starts tells by started_ and calls start once.
    std::vector<Behaviour*> pending_start;
    std::vector<DelayedDestroy> delayed_destroys;
    // Raw pointers are enough in both marked lists, because free_marked empties them before it
    // frees anything.
    std::vector<GameObject*> marked_objects;
    std::vector<Component*> marked_components;
    // Number of nested constructions now open; while it is above zero, activate only records
    // handles in `constructed`.
    int construction_depth = 0;
    std::vector<Handle> constructed;
    std::unordered_map<std::string, PrefabBuilder> prefabs;
    // Kept in order of addition, which is also the order each_system calls them in; the world's
    // destructor removes them in reverse.
    std::vector<std::pair<std::type_index, std::unique_ptr<System>>> systems;
    std::uint64_t next_seq = 1;

    World* world = nullptr;

    void activate(std::vector<Component*> comps);
    void propagate_active(GameObject& obj, bool now);
    void enable(Component& c);
    void disable(Component& c);
    // Disables the component and ends its invokes and routines.
    void halt(Component& c);
    // halt, then on_destroy for one that was awoken.
    void retire(Component& c);
    void run_starts();
    void mark(GameObject& obj);
    void flush_destroyed();
    void perform_loads();
    void switch_scene(const std::string& name);
    void free_marked();
    template <class Fn>
    void each_system(Fn&& fn) {
        // By index: a system made on first use inside a pass (a sound started by an animation
        // event makes the audio system) grows the list while it is walked.
        for (std::size_t i = 0; i < systems.size(); ++i)
            fn(*systems[i].second);
    }
};

// ---------------------------------------------------------------------------------------------
// Activation

void World::Impl::activate(std::vector<Component*> comps) {
    // During construction nothing is awoken yet: the handles wait for the outermost
    // end_construction, so awake can rely on siblings and children that are built later in the
    // same scope.
    if (construction_depth > 0) {
        for (Component* c : comps)
            constructed.push_back(c->handle());
        return;
    }
    // Each component gets awake and on_enable together before the next one gets its awake, so
    // execution order decides which components find others already enabled.
    std::stable_sort(comps.begin(), comps.end(), order_less);
    std::vector<Handle> handles;
    handles.reserve(comps.size());
    for (Component* c : comps)
        handles.push_back(c->handle());
    for (Handle h : handles) {
        // A hook may have destroyed or deactivated what comes next.
        auto* c = static_cast<Component*>(Object::resolve(h));
        if (!c || c->is_destroy_marked() || !c->owner_->active_in_hierarchy())
            continue;
        // Set before the call, so a hook that leads back into activate for this component does not
        // awake it a second time. Later activations skip this step and go straight to on_enable.
        if (!c->awoken_) {
            c->awoken_ = true;
            guarded(*c, "awake", [&] { c->awake(); });
        }
        // Asked again because awake may have destroyed, deactivated or disabled the component, or
        // already enabled it through a nested activate.
        if (!c->is_destroy_marked() && c->owner_->active_in_hierarchy() && c->enabled() &&
            !c->enable_called_)
            enable(*c);
    }
}

void World::Impl::enable(Component& c) {
    // The flags and list entries are in place before on_enable runs, so a component that disables
    // itself inside the hook goes through disable() as usual.
    c.enable_called_ = true;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        b->runnable_ = true;
        // Gives this enabling its own number. If it rises from 4 to 5, entries carry 5; disabling
        // makes it 6 and enabling again 7, so the entries with 5 stay dead although the behaviour
        // is runnable once more.
        ++b->registration_;
        int order = c.info_->execution_order;
        // A behaviour is filed only for the hooks it has flagged, so the per-frame passes never
        // visit the others.
        if (b->hooks_ & hook_update)
            update.add(b, b->registration_, order, c.seq_);
        if (b->hooks_ & hook_fixed_update)
            fixed.add(b, b->registration_, order, c.seq_);
        if (b->hooks_ & hook_late_update)
            late.add(b, b->registration_, order, c.seq_);
        if (!b->started_)
            pending_start.push_back(b);
    }
    guarded(c, "on_enable", [&] { c.on_enable(); });
}

void World::Impl::disable(Component& c) {
    // on_disable is paired with an earlier on_enable; a component that was never enabled, or is
    // already disabled, gets no call.
    if (!c.enable_called_)
        return;
    c.enable_called_ = false;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        b->runnable_ = false;
        ++b->registration_;
    }
    guarded(c, "on_disable", [&] { c.on_disable(); });
}

// Used when the object goes inactive or is destroyed. Switching off just the component goes
// through disable() alone, which leaves its invokes and routines in the scheduler.
void World::Impl::halt(Component& c) {
    disable(c);
    scheduler.cancel_invokes(c.handle());
    scheduler.stop_all(c.handle());
}

void World::Impl::retire(Component& c) {
    halt(c);
    // A component whose object was never active has had no awake, so it gets no on_destroy either.
    if (c.awoken_)
        guarded(c, "on_destroy", [&] { c.on_destroy(); });
}

void World::Impl::run_starts() {
    if (pending_start.empty())
        return;
    std::vector<Behaviour*> batch;
    // Swapped out because start() may enable further behaviours; those land in the emptied list
    // and get their start in the next frame.
    batch.swap(pending_start);
    std::stable_sort(batch.begin(), batch.end(), order_less);
    std::vector<Handle> handles;
    for (Behaviour* b : batch)
        handles.push_back(b->handle());
    for (Handle h : handles) {
        auto* b = static_cast<Behaviour*>(Object::resolve(h));
        // Skips a behaviour that is gone, or one listed twice whose first entry has already
        // started it.
        if (!b || b->started_)
            continue;
        if (!b->runnable_)
            continue;  // disabled before its start: it starts when enabled again
        b->started_ = true;
        guarded(*b, "start", [&] { b->start(); });
    }
}

// ---------------------------------------------------------------------------------------------
// Destruction

void World::Impl::mark(GameObject& obj) {
    // A second destroy of the same object in a frame is harmless: it is queued once, and its hooks
    // are not repeated on that account.
    if (obj.is_destroy_marked())
        return;
    obj.destroy_marked_ = true;
    marked_objects.push_back(&obj);
    for (auto& c : obj.components_) {
        c->destroy_marked_ = true;
        // Stops per-frame hooks at once, even later in the current pass. on_disable and on_destroy
        // wait for free_marked, and the memory stays valid until then.
        if (auto* b = dynamic_cast<Behaviour*>(c.get()))
            b->runnable_ = false;
    }
    for (Transform* child : obj.transform_->children_)
        mark(child->game_object());
}

void World::Impl::flush_destroyed() {
    double now = world->time_.time;
    for (std::size_t i = 0; i < delayed_destroys.size();) {
        // The small slack lets rounding in time plus delay still count as due in the intended
        // frame.
        if (delayed_destroys[i].due <= now + 1e-9) {
            Handle h = delayed_destroys[i].target;
            // The index stays put after an erase, as the next entry has moved into this slot. With
            // due times 1, 5, 2 at time 2, slot 0 is erased, 5 is kept, then 2 is erased.
            delayed_destroys.erase(delayed_destroys.begin() + static_cast<std::ptrdiff_t>(i));
            Object* o = Object::resolve(h);
            if (auto* obj = dynamic_cast<GameObject*>(o))
                world->destroy(obj);
            if (auto* c = dynamic_cast<Component*>(o))
                world->destroy(c);
        } else {
            ++i;
        }
    }
    if (marked_objects.empty() && marked_components.empty())
        return;
    free_marked();
}

void World::Impl::free_marked() {
    // Hooks first (they may destroy more), then drop every pointer, then free.
    std::vector<GameObject*> objects;
    std::vector<Component*> components;
    // Repeats until a pass marks nothing new: an on_destroy that destroys another object puts it
    // in the emptied lists, and the next turn retires it along with this batch.
    while (!marked_objects.empty() || !marked_components.empty()) {
        std::vector<GameObject*> objs;
        objs.swap(marked_objects);
        std::vector<Component*> comps;
        comps.swap(marked_components);
        for (GameObject* obj : objs) {
            for (auto& c : obj->components_)
                retire(*c);
            objects.push_back(obj);
        }
        for (Component* comp : comps) {
            // A marked owner retires all its components, in this pass or a later one.
            if (comp->owner_->is_destroy_marked())
                continue;
            retire(*comp);
            components.push_back(comp);
        }
    }
    // The last moment at which systems can still reach the marked objects: their hooks are done,
    // but nothing has been detached or freed.
    each_system([](System& s) { s.before_free(); });
    // From here on the lists must let go of marked behaviours, since the loops below free them.
    update.compact();
    fixed.compact();
    late.compact();
    std::erase_if(pending_start, [](Behaviour* b) { return b->is_destroy_marked(); });
    // Goes before the objects are released, because an owner may itself have been marked in a
    // later pass and must still exist when its list is edited.
    for (Component* comp : components) {
        auto& list = comp->owner_->components_;
        std::erase_if(list, [comp](const auto& p) { return p.get() == comp; });
    }
    // Detach every marked object, then free: children are freed with the rest of the batch.
    for (GameObject* obj : objects) {
        Transform& t = *obj->transform_;
        // Only the top of a destroyed subtree needs unhooking from what survives. When B goes in A
        // > B > C, B leaves A's children, while C, whose parent is marked too, needs neither
        // branch.
        if (t.parent_ && !t.parent_->game_object().is_destroy_marked()) {
            t.detach_from_parent();
        } else if (!t.parent_) {
            obj->scene_->remove_root(obj);
        }
    }
    for (GameObject* obj : objects) {
        obj->transform_->children_.clear();
        obj->transform_->parent_ = nullptr;
        obj->scene_->release(obj);  // the returned owner frees it here
    }
}

// ---------------------------------------------------------------------------------------------
// Scenes

void World::Impl::perform_loads() {
    if (loads.empty())
        return;
    // Immediate loads happen now; asynchronous ones report progress over frames first.
    for (std::size_t i = 0; i < loads.size(); ++i) {
        PendingLoad& load = loads[i];
        if (load.operation) {
            AsyncOperation& op = *load.operation;
            // Progress is made up rather than measured. From 0 it reads 0.3, 0.6 and 0.9 after
            // three frames, and the switch comes on the fourth.
            if (op.progress < 0.9f) {
                op.progress = std::min(0.9f, op.progress + 0.3f);
                continue;
            }
            // A load held back by its caller stays at 0.9 and does not block those behind it in
            // the queue.
            if (!op.allow_scene_activation)
                continue;
        }
        // Taken out of the queue before the switch: hooks and the scene builder may request
        // further loads, which could reallocate the vector and leave `load` dangling.
        PendingLoad done = std::move(load);
        loads.erase(loads.begin() + static_cast<std::ptrdiff_t>(i));
        switch_scene(done.name);
        if (done.operation) {
            // Set only after switch_scene has returned, so whoever polls the operation sees it
            // done when the new scene is in place.
            done.operation->progress = 1.0f;
            done.operation->is_done = true;
        }
        // One scene switch per frame; later requests wait for the next frame.
        break;
    }
}

void World::Impl::switch_scene(const std::string& name) {
    auto it = scenes.find(name);
    if (it == scenes.end())
        return;
    // Systems are told while the old scene is still whole, ahead of any closing hook.
    each_system([](System& s) { s.scene_unloading(); });
    // Only the active scene's roots are marked; objects moved to the persistent scene live on.
    for (GameObject* root : std::vector<GameObject*>(active->roots()))
        mark(*root);
    free_marked();
    // Pending loads to other scenes survive; async operations to this scene are not affected.
    active = std::make_unique<Scene>(name, it->second.build_index);
    world->active_ = active.get();
    // Works on a copy, as a builder that registers this scene name again would otherwise replace
    // the function while it is running.
    SceneBuilder builder = it->second.builder;
    Construction scope;
    try {
        builder(*active);
    } catch (const std::exception& ex) {
        log::errorf("Building scene {} failed: {}", name, ex.what());
    }
}

World::World() : impl_(std::make_unique<Impl>()) {
    impl_->world = this;
    impl_->active = std::make_unique<Scene>("Untitled", -1);
    impl_->persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1, true);
    active_ = impl_->active.get();
    persistent_ = impl_->persistent.get();
    // Worlds can nest: making B while A is current remembers A, and destroying B makes A current
    // again.
    previous_ = g_current;
    g_current = this;
}

World::~World() {
    World* saved = g_current;
    // Closing hooks and systems may call World::current(), so it must mean this world during
    // teardown, even if another one was current.
    g_current = this;
    for (Scene* s : {persistent_, active_})
        for (GameObject* root : std::vector<GameObject*>(s->roots()))
            impl_->mark(*root);
    impl_->free_marked();
    // Systems go in reverse order of addition, after all objects, so a later system can still use
    // an earlier one while it shuts down.
    for (auto it = impl_->systems.rbegin(); it != impl_->systems.rend(); ++it)
        it->second.reset();
    impl_.reset();
    g_current = saved == this ? previous_ : saved;
}

World& World::current() {
    // Needs a world to exist, as there is no null check; code that may run without one uses
    // current_or_null().
    return *g_current;
}
World* World::current_or_null() {
    return g_current;
}
Scheduler& World::scheduler() {
    return impl_->scheduler;
}

void World::register_scene(std::string name, int build_index, SceneBuilder builder) {
    // Loads by index must name one scene: a second scene with the same index is refused.
    std::string holder = scene_name_for_index(build_index);
    if (!holder.empty() && holder != name) {
        log::errorf("Scene '{}' not registered: build index {} already belongs to '{}'", name,
                    build_index, holder);
        return;
    }
    // Registering the same name again replaces its index and builder.
    impl_->scenes[std::move(name)] = Impl::SceneEntry{build_index, std::move(builder)};
}

bool World::has_scene(std::string_view name) const {
    return impl_->scenes.count(std::string(name)) > 0;
}

std::string World::scene_name_for_index(int build_index) const {
    for (const auto& [name, entry] : impl_->scenes)
        if (entry.build_index == build_index)
            return name;
    return {};
}

bool World::load_scene(std::string_view name) {
    if (!has_scene(name)) {
        log::errorf("Scene '{}' couldn't be loaded because it has not been added to the build",
                    name);
        return false;
    }
    // Only queued: the switch comes at the end of a frame, one per frame. Two requests in the same
    // frame therefore land in two successive frames, and true means accepted, not loaded.
    impl_->loads.push_back(Impl::PendingLoad{std::string(name), nullptr});
    return true;
}

bool World::load_scene(int build_index) {
    std::string name = scene_name_for_index(build_index);
    if (name.empty()) {
        log::errorf(
            "Scene with build index {} couldn't be loaded because it has not been added "
            "to the build",
            build_index);
        return false;
    }
    return load_scene(name);
}

std::shared_ptr<AsyncOperation> World::load_scene_async(std::string_view name) {
    if (!has_scene(name)) {
        log::errorf("Scene '{}' couldn't be loaded because it has not been added to the build",
                    name);
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    impl_->loads.push_back(Impl::PendingLoad{std::string(name), op});
    return op;
}

bool World::load_scene_now(std::string_view name) {
    if (!has_scene(name)) {
        log::errorf("Scene '{}' couldn't be loaded because it has not been added to the build",
                    name);
        return false;
    }
    // Switches inside the call, without waiting for the end of the frame. The old scene's objects
    // are freed on return, so the caller must hold no pointers to them.
    impl_->switch_scene(std::string(name));
    return true;
}

std::vector<Scene*> World::loaded_scenes() const {
    return {active_, persistent_};
}

void World::dont_destroy_on_load(GameObject& obj) {
    // The whole tree moves, even if obj is a deep child, because a scene keeps its objects by
    // root.
    GameObject& root = obj.transform().root()->game_object();
    if (root.scene_ == persistent_)
        return;
    root.scene_->remove_root(&root);
    persistent_->adopt_subtree(root);
    persistent_->add_root(&root);
}

// ---------------------------------------------------------------------------------------------
// Objects

GameObject* World::create_object(std::string name, GameObject* parent) {
    auto owned = std::make_unique<GameObject>(std::move(name));
    GameObject* obj = owned.get();
    Scene* scene = parent ? parent->scene_ : active_;
    scene->adopt(std::move(owned));
    if (parent) {
        obj->transform_->attach_to(parent->transform_, -1);
        // Copied directly instead of going through propagate_active: a new object under an
        // inactive parent simply starts out inactive.
        obj->active_in_hierarchy_ = parent->active_in_hierarchy_;
    } else {
        scene->add_root(obj);
    }
    // The transform is the first component.
    if (impl_->construction_depth > 0)
        impl_->constructed.push_back(obj->transform_->handle());
    return obj;
}

void World::destroy(GameObject* obj, float delay) {
    if (!obj)
        return;
    // Without a delay the object is marked now and freed at the end of the frame. With one, time
    // 10 and delay 2.5 give a due time of 12.5, and marking waits for the first frame end that
    // reaches it.
    if (delay > 0.0f) {
        impl_->delayed_destroys.push_back({obj->handle(), time_.time + delay});
        return;
    }
    impl_->mark(*obj);
}

void World::destroy(Component* c, float delay) {
    if (!c)
        return;
    if (dynamic_cast<Transform*>(c)) {
        log::errorf("Destroying the Transform of {} is not permitted; destroy the object instead",
                    c->game_object().name());
        return;
    }
    if (delay > 0.0f) {
        impl_->delayed_destroys.push_back({c->handle(), time_.time + delay});
        return;
    }
    if (c->is_destroy_marked())
        return;
    c->destroy_marked_ = true;
    if (auto* b = dynamic_cast<Behaviour*>(c))
        b->runnable_ = false;
    impl_->marked_components.push_back(c);
}

void World::for_each_object(const std::function<void(GameObject&)>& fn,
                            bool include_inactive) const {
    // Parent first, depth first, without a call per object; children are read when their
    // parent is visited, so `fn` may add some.
    std::vector<const Transform*> pending;
    for (Scene* s : loaded_scenes())
        for (std::size_t i = 0; i < s->roots().size(); ++i) {
            // Roots are read by index and the size is asked again each turn, so `fn` may also add
            // roots.
            pending.push_back(&s->roots()[i]->transform());
            while (!pending.empty()) {
                GameObject& o = pending.back()->game_object();
                pending.pop_back();
                // Skipping an object skips its whole subtree, since children are pushed only after
                // their parent has been visited.
                if (o.is_destroy_marked() || (!include_inactive && !o.active_in_hierarchy()))
                    continue;
                fn(o);
                const auto& children = o.transform().children();
                // Pushed in reverse so that they come off the stack in sibling order: for A, B, C
                // the pushes are C, B, A, and A with its subtree is visited first.
                for (auto c = children.rbegin(); c != children.rend(); ++c)
                    pending.push_back(*c);
            }
        }
}

void World::register_prefab(std::string name, PrefabBuilder builder) {
    impl_->prefabs[std::move(name)] = std::move(builder);
}

bool World::has_prefab(std::string_view name) const {
    return impl_->prefabs.count(std::string(name)) > 0;
}

GameObject* World::instantiate(std::string_view prefab, const Vector3& position,
                               const Quaternion& rotation, Transform* parent) {
    auto it = impl_->prefabs.find(std::string(prefab));
    if (it == impl_->prefabs.end()) {
        log::errorf("The prefab '{}' you want to instantiate is not registered", prefab);
        return nullptr;
    }
    // Stays open until the return, so the parent and placement set below are final when the new
    // components get their awake.
    Construction scope;
    GameObject* root = nullptr;
    try {
        root = it->second();
    } catch (const std::exception& ex) {
        log::errorf("Building prefab {} failed: {}", prefab, ex.what());
    }
    if (!root)
        return nullptr;
    // Local values may be kept here because the next call overwrites the world placement; position
    // and rotation are world values even under a parent.
    if (parent)
        root->transform().set_parent(parent, false);
    root->transform().set_position_and_rotation(position, rotation);
    return root;
}

void World::on_component_added(Component& c) {
    c.seq_ = impl_->next_seq++;
    // On an inactive object the component just waits; propagate_active picks it up when the object
    // is turned on.
    if (c.owner_->active_in_hierarchy())
        impl_->activate({&c});
}

void World::set_component_enabled(Component& c, bool on) {
    // Nothing to do on an inactive object: activate reads enabled() when the object comes on.
    if (c.is_destroy_marked() || !c.owner_->active_in_hierarchy())
        return;
    if (on) {
        // Through activate rather than enable, so a component that was disabled from the beginning
        // gets its awake first.
        impl_->activate({&c});
    } else {
        impl_->disable(c);
    }
}

void World::Impl::propagate_active(GameObject& obj, bool now) {
    std::vector<Component*> comps;
    std::function<void(GameObject&)> visit = [&](GameObject& o) {
        // Turning on stops at children switched off themselves; turning off stops at those already
        // inactive. With P > A > B and A switched off, activating P leaves A and B alone.
        if (now ? !o.active_self_ : !o.active_in_hierarchy_)
            return;
        o.active_in_hierarchy_ = now;
        for (auto& c : o.components_)
            comps.push_back(c.get());
        for (Transform* child : o.transform_->children_)
            visit(child->game_object());
    };
    // The flags of the whole subtree are set before the first hook runs, so hooks see one
    // consistent state and cannot disturb the walk.
    visit(obj);
    if (now) {
        activate(std::move(comps));
        return;
    }
    for (Component* c : comps)
        halt(*c);
}

void World::set_object_active(GameObject& obj, bool active) {
    if (obj.active_self_ == active)
        return;
    obj.active_self_ = active;
    Transform* parent = obj.transform_->parent_;
    // Under an inactive parent only the object's own flag changes; it takes effect when the parent
    // is turned on.
    bool now = active && (!parent || parent->game_object().active_in_hierarchy_);
    if (now != obj.active_in_hierarchy_)
        impl_->propagate_active(obj, now);
}

void World::on_parent_changed(GameObject& obj) {
    Transform* parent = obj.transform_->parent_;
    // Moving can change the effective state without touching active_self_: a switched-on object
    // taken from an inactive parent to an active one becomes active here.
    bool now = obj.active_self_ && (!parent || parent->game_object().active_in_hierarchy_);
    if (now == obj.active_in_hierarchy_)
        return;
    if (now) {
        // propagate from a state that says "inactive" so the visit turns the subtree on
        impl_->propagate_active(obj, true);
    } else {
        obj.active_in_hierarchy_ = true;
        impl_->propagate_active(obj, false);
    }
}

void World::begin_construction() {
    ++impl_->construction_depth;
}

void World::end_construction() {
    if (impl_->construction_depth == 0)
        return;
    // Only the outermost scope activates. A prefab built inside a scene builder takes the depth
    // from 1 to 2 and back to 1, and its components wait for the scene.
    if (--impl_->construction_depth > 0)
        return;
    std::vector<Handle> handles;
    // Emptied before activating, because hooks may open constructions of their own and need a
    // fresh list.
    handles.swap(impl_->constructed);
    std::vector<Component*> comps;
    for (Handle h : handles)
        if (auto* c = dynamic_cast<Component*>(Object::resolve(h)))
            comps.push_back(c);
    impl_->activate(std::move(comps));
}

void World::add_system(std::type_index type, std::unique_ptr<System> system) {
    impl_->systems.emplace_back(type, std::move(system));
}

System* World::get_system(std::type_index type) const {
    for (auto& [t, s] : impl_->systems)
        if (t == type)
            return s.get();
    return nullptr;
}

std::size_t World::behaviour_count(std::uint8_t hook) const {
    if (hook == hook_update)
        return impl_->update.size();
    if (hook == hook_fixed_update)
        return impl_->fixed.size();
    if (hook == hook_late_update)
        return impl_->late.size();
    return 0;
}

// ---------------------------------------------------------------------------------------------
// The frame, in the engine's fixed order.

void World::frame(double unscaled_dt) {
    Impl& m = *impl_;
    time_.begin_frame(unscaled_dt);
    if (Clock::is_virtual())
        Clock::advance(unscaled_dt);

    // 1. Input.
    m.each_system([](System& s) { s.poll_input(); });

    // 2. Fixed steps: behaviours, one physics step, contacts.
    for (int steps = time_.take_fixed_steps(); steps > 0; --steps) {
        // Raised just for the step, so code called from it can tell fixed time from frame time. A
        // frame may take no step or several, and behaviours enabled in one step join the next.
        time_.in_fixed_step = true;
        m.fixed.run([](Behaviour& b) { guarded(b, "fixed_update", [&] { b.fixed_update(); }); });
        m.each_system([](System& s) { s.fixed_step(TimeState::fixed_delta); });
        time_.in_fixed_step = false;
    }

    // 3. Start for new behaviours, then update.
    m.run_starts();
    m.update.run([](Behaviour& b) { guarded(b, "update", [&] { b.update(); }); });

    // 4. Due invokes, then due routines.
    m.scheduler.run_invokes(time_.time);
    m.scheduler.run_routines(time_);

    // 5. Navigation agents. 6. Animation.
    m.each_system([&](System& s) { s.navigation_step(time_.delta); });
    m.each_system([&](System& s) { s.animation_step(time_.delta); });

    // 7. Late update.
    m.late.run([](Behaviour& b) { guarded(b, "late_update", [&] { b.late_update(); }); });

    // 8. Render (3D, UI, overlays).
    if (!headless_)
        m.each_system([](System& s) { s.render(); });

    // 9. End of frame: deferred destroys, then scene loads.
    m.flush_destroyed();
    // Comes after the destroys, so objects destroyed this frame have had their closing hooks
    // before systems hear that the scene is unloading.
    m.perform_loads();
}

// ---------------------------------------------------------------------------------------------
// Static shortcuts

void destroy(GameObject* obj, float delay) {
    // Acts on the current world: usually the one constructed last, or the one being torn down
    // while its destructor runs.
    World::current().destroy(obj, delay);
}
void destroy(Component* c, float delay) {
    World::current().destroy(c, delay);
}
GameObject* instantiate(std::string_view prefab, const Vector3& position,
                        const Quaternion& rotation, Transform* parent) {
    return World::current().instantiate(prefab, position, rotation, parent);
}
void dont_destroy_on_load(GameObject& obj) {
    World::current().dont_destroy_on_load(obj);
}

}  // namespace eng
