#include "game/content/robot_display.hpp"

#include "engine/core/game_object.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "game/content/robot_model.hpp"
#include "game/content/robot_skins.hpp"
#include "game/content/skin_textures.hpp"

eng::GameObject* build_robot_display(int robot, const std::string& name, eng::GameObject* parent) {
    eng::GameObject* model = build_robot_model(robot % robot_models, name, parent);
    // The helmet's material is not one of the body's, so it is put in this robot's skin here.
    const eng::TexturePtr head = skin_textures(robot).head;
    for (eng::Renderer* r : model->get_components_in_children<eng::Renderer>(true))
        for (const eng::MaterialPtr& m : r->shared_materials())
            if (m && m->name() == "Head")
                m->set_main_texture(head);
    return model;
}
