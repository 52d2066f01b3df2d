/*
 * Turns objects into path strings and back, so that reference fields can be stored as text.
 * Writing asks the object for its path; reading splits the text into a root name and a remainder,
 * then tries the innermost LookupRoots before the loaded scenes of the World. Both directions use
 * the same prefix to mark objects of the persistent scene.
 */
#include "engine/core/field_codec.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/world.hpp"

namespace eng {
namespace {

// One thread of game logic: the innermost live LookupRoots.
const LookupRoots* lookup_roots = nullptr;

GameObject* find_under(GameObject& root, std::string_view rest) {
    Transform* t = rest.empty() ? &root.transform() : root.transform().find(rest);
    return t ? &t->game_object() : nullptr;
}

// The object at `rest` under the first of `roots` named `root_name` that holds one.
GameObject* find_among(const std::vector<GameObject*>& roots, std::string_view root_name,
                       std::string_view rest) {
    for (GameObject* root : roots) {
        if (root->name() != root_name || root->is_destroy_marked())
            continue;
        // A root of the right name that lacks the rest does not end the search: with two roots
        // named A, "A/B" is still found if only the second has a B.
        if (GameObject* found = find_under(*root, rest))
            return found;
    }
    return nullptr;
}

}  // namespace

LookupRoots::LookupRoots(std::vector<GameObject*> roots)
    : roots_(std::move(roots)), outer_(lookup_roots) {
    // Scopes form a stack, so they must end in reverse order of creation. Lookups read only the
    // innermost one, not those it covers.
    lookup_roots = this;
}

LookupRoots::~LookupRoots() {
    lookup_roots = outer_;
}

std::string inspector_path(const GameObject* obj) {
    if (!obj)
        return {};
    std::string p = obj->path();
    return obj->scene() && obj->scene()->is_persistent() ? "DontDestroyOnLoad/" + p : p;
}

GameObject* inspector_lookup(const std::string& path) {
    std::string_view p = path;
    bool persistent = p.starts_with("DontDestroyOnLoad/");
    // 18 is the length of the prefix with its slash: "DontDestroyOnLoad/A/B/C" leaves root name
    // "A" and rest "B/C".
    if (persistent)
        p.remove_prefix(18);
    std::size_t slash = p.find('/');
    std::string_view root_name = p.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? "" : p.substr(slash + 1);
    if (lookup_roots && !persistent)
        if (GameObject* found = find_among(lookup_roots->roots_, root_name, rest))
            return found;
    World& w = World::current();
    for (Scene* s : w.loaded_scenes()) {
        if (s->is_persistent() == persistent)
            if (GameObject* found = find_among(s->roots(), root_name, rest))
                return found;
    }
    return nullptr;
}

GameObject* owner_of(const Component* c) {
    return c ? &c->game_object() : nullptr;
}

Component* first_component_named(GameObject* obj, std::string_view type_name) {
    return obj ? obj->component_named(type_name) : nullptr;
}

}  // namespace eng
