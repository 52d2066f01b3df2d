/*
 * Instantiates prefab files through the engine's loader and logs what a file lacks; the header's
 * prefab_component template calls the logging half.
 */
#include "game/scenes/scene_prefab.hpp"

#include <string>

#include "engine/core/field_codec.hpp"
#include "engine/core/prefab.hpp"
#include "engine/platform/log.hpp"
#include "game/scenes/game_classes.hpp"

eng::GameObject& place_prefab(std::string_view resource, std::string_view root,
                              eng::GameObject* parent) {
    register_game_classes();
    // The first match wins. The other objects made stay in the scene, even when no name matches
    // and the bare object is added beside them.
    for (eng::GameObject* made : eng::Prefab::load(resource).instantiate(parent))
        if (made->name() == root)
            return *made;
    eng::log::errorf("prefab {}: no root object {}; a bare one stands in", resource, root);
    return *eng::GameObject::create(std::string(root), parent);
}

void report_missing_prefab_component(std::string_view resource, const eng::GameObject& obj,
                                     std::string_view type) {
    eng::log::errorf("prefab {}: object {} has no {}; one with the class's defaults stands in",
                     resource, eng::inspector_path(&obj), type);
}
