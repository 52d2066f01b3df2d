/*
 * Turns an object into the path text used for inspector fields and finds the object again from
 * such a text. Persistent objects carry a DontDestroyOnLoad/ prefix, which the lookup uses to
 * choose which scenes to search, so both functions must agree on it.
 */
#include "engine/core/field_codec.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/world.hpp"

namespace eng {

std::string inspector_path(const GameObject* obj) {
    if (!obj)
        return {};
    std::string p = obj->path();
    return obj->scene() && obj->scene()->is_persistent() ? "DontDestroyOnLoad/" + p : p;
}

GameObject* inspector_lookup(const std::string& path) {
    std::string_view p = path;
    bool persistent = p.starts_with("DontDestroyOnLoad/");
    // 18 is the length of the prefix with its slash.
    if (persistent)
        p.remove_prefix(18);
    std::size_t slash = p.find('/');
    std::string_view root_name = p.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? "" : p.substr(slash + 1);
    World& w = World::current();
    for (Scene* s : w.loaded_scenes()) {
        if (s->is_persistent() != persistent)
            continue;
        for (GameObject* root : s->roots()) {
            if (root->name() != root_name || root->is_destroy_marked())
                continue;
            Transform* t = rest.empty() ? &root->transform() : root->transform().find(rest);
            // When the rest of the path is missing under this root, the search goes on, as several
            // roots can share a name.
            if (t)
                return &t->game_object();
        }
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
