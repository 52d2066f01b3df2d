#pragma once
// Prefab files of assets/prefabs/ placed by the scene builders.
#include <string_view>

#include "engine/core/game_object.hpp"

// Makes the file's objects under `parent` (scene roots when null) and returns its root named
// `root`. When the file is missing or makes no such root (the error logged), a bare object of
// that name stands in, so the scene still builds.
eng::GameObject& place_prefab(std::string_view resource, std::string_view root,
                              eng::GameObject* parent = nullptr);

// The component T of an object a file made, added with the class's own defaults (and an error
// naming the file) when the file left it out.
template <class T>
T& prefab_component(eng::GameObject& obj, std::string_view resource);

void report_missing_prefab_component(std::string_view resource, const eng::GameObject& obj,
                                     std::string_view type);

template <class T>
T& prefab_component(eng::GameObject& obj, std::string_view resource) {
    if (T* c = obj.get_component<T>())
        return *c;
    report_missing_prefab_component(resource, obj, T::type_name);
    return *obj.add_component<T>();
}
