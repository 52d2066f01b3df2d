/*
 * Gives objects ownership of their components, delivers named messages to them, and finds objects
 * by name, path, tag or predicate. An object starts with a Transform; later components enter
 * through attach, which links them to the object before the World hears of them. A message is
 * resolved through each component's ClassInfo, and a broadcast repeats that step down the
 * hierarchy. Creation, activation, attaching and searching all go through World::current().
 */
#include "engine/core/game_object.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/log.hpp"

namespace eng {

GameObject::GameObject(std::string name) : name_(std::move(name)) {
    // The transform is wired by hand instead of through attach, so the World gets no
    // on_component_added call for it here. transform_ stays valid as components_ grows, because
    // the vector moves owning pointers, not the components.
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->owner_ = this;
    t->info_ = &class_info_of<Transform>();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::create(std::string name, GameObject* parent) {
    return World::current().create_object(std::move(name), parent);
}

void GameObject::set_layer(int layer) {
    if (layer < 0 || layer > 31) {
        log::errorf(
            "A game object can only be in one layer. The layer needs to be in the range "
            "[0...31] (object {}, layer {})",
            name_, layer);
        return;
    }
    // Counts only real changes, and only while something watches this transform; setting the same
    // layer again leaves the counter alone.
    if (layer_ != layer && transform_->watchers_ > 0)
        ++Transform::watched_changes_;
    layer_ = layer;
}

std::string GameObject::path() const {
    std::string out = name_;
    // Builds from the leaf upwards by prepending: "C", then "B/C", then "A/B/C".
    for (const Transform* t = transform_->parent(); t; t = t->parent())
        out = t->game_object().name_ + "/" + out;
    return out;
}

void GameObject::set_active(bool active) {
    World::current().set_object_active(*this, active);
}

void GameObject::attach(std::unique_ptr<Component> c, const ClassInfo& info, std::uint8_t hooks) {
    Component* raw = c.get();
    raw->owner_ = this;
    raw->info_ = &info;
    if (auto* b = dynamic_cast<Behaviour*>(raw))
        b->hooks_ = hooks;
    // Bits are only ever added, so may_have_hook can answer yes for a hook whose component is
    // gone, but not no for one that is present.
    hooks_seen_ |= hooks;
    components_.push_back(std::move(c));
    // Comes last because the World receives a component that already has its owner, class info and
    // hooks and is in the list.
    World::current().on_component_added(*raw);
}

Component* GameObject::component_named(std::string_view type_name) const {
    for (const auto& c : components_)
        if (!c->is_destroy_marked() && c->class_info().name == type_name)
            return c.get();
    return nullptr;
}

int GameObject::send_message(std::string_view message, const MessageArg& arg,
                             bool require_receiver) {
    int receivers = 0;
    if (active_in_hierarchy_ && !is_destroy_marked()) {
        // Hashed once and reused for the lookup in each component's class.
        const std::uint64_t hash = name_hash(message);
        // By index: a handler may add components, which join the end of the list.
        for (std::size_t i = 0; i < components_.size(); ++i) {
            // Refers to the component itself, not to the vector slot, so it survives a
            // reallocation when a handler adds components. The size is read again on each pass, so
            // those additions receive this message too.
            Component& c = *components_[i];
            if (c.is_destroy_marked())
                continue;
            if (const OperationInfo* op = c.class_info().find_operation(message, hash)) {
                // Counted before the call: a receiver that rejects the argument or throws still
                // counts as one.
                ++receivers;
                try {
                    op->call(c, arg);
                } catch (const std::exception& ex) {
                    // Logging here lets the remaining components get the message after one handler
                    // throws a standard exception.
                    log::errorf("{}.{} on {} failed: {}", c.class_info().name, op->name, name_,
                                ex.what());
                }
            }
        }
    }
    if (receivers == 0 && require_receiver)
        log::errorf("SendMessage {} has no receiver! (object {})", message, path());
    return receivers;
}

int GameObject::broadcast_message(std::string_view message, const MessageArg& arg,
                                  bool require_receiver) {
    int receivers = 0;
    std::function<void(GameObject&)> visit = [&](GameObject& o) {
        // An inactive object cuts off its whole subtree.
        if (!o.active_in_hierarchy_)
            return;
        // Passes false so that objects without the operation log nothing; the missing-receiver
        // error is raised once, for the total.
        receivers += o.send_message(message, arg, false);
        for (std::size_t i = 0; i < o.transform_->children().size(); ++i)
            visit(o.transform_->children()[i]->game_object());
    };
    visit(*this);
    if (receivers == 0 && require_receiver)
        log::errorf("BroadcastMessage {} has no receiver! (object {})", message, path());
    return receivers;
}

GameObject* GameObject::find(std::string_view name_or_path) {
    GameObject* found = nullptr;
    World& w = World::current();
    if (name_or_path.find('/') != std::string_view::npos) {
        std::string_view p = name_or_path;
        if (p.front() == '/')
            p.remove_prefix(1);
        std::size_t slash = p.find('/');
        std::string_view root_name = p.substr(0, slash);
        std::string_view rest = slash == std::string_view::npos ? "" : p.substr(slash + 1);
        for (Scene* s : w.loaded_scenes()) {
            for (GameObject* root : s->roots()) {
                if (root->name_ != root_name || root->is_destroy_marked())
                    continue;
                // An inactive or absent target does not end the search; later roots of the same
                // name are still tried. "/A" has an empty rest and means the root A itself,
                // whereas "A" without a slash matches objects at any depth.
                Transform* t = rest.empty() ? root->transform_ : root->transform_->find(rest);
                if (t && t->game_object().active_in_hierarchy())
                    return &t->game_object();
            }
        }
        return nullptr;
    }
    w.for_each_object(
        [&](GameObject& o) {
            // The callback cannot stop the walk, so the `found` test is what keeps the first match
            // from being overwritten by later ones.
            if (!found && o.name_ == name_or_path)
                found = &o;
        },
        false);
    return found;
}

GameObject* GameObject::find_with_tag(std::string_view tag) {
    return find_first([tag](const GameObject& o) { return o.tag_ == tag; });
}

GameObject* GameObject::find_first(const std::function<bool(const GameObject&)>& match) {
    GameObject* found = nullptr;
    World::current().for_each_object(
        [&](GameObject& o) {
            // Once something is found, `match` is no longer called for the remaining objects.
            if (!found && match(o))
                found = &o;
        },
        false);
    return found;
}

std::vector<GameObject*> GameObject::find_objects_with_tag(std::string_view tag) {
    std::vector<GameObject*> out;
    World::current().for_each_object(
        [&](GameObject& o) {
            if (o.tag_ == tag)
                out.push_back(&o);
        },
        false);
    return out;
}

}  // namespace eng
