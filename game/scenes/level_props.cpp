/*
 * Turns authored shapes and colours into scene objects. A district is a root at the district's
 * centre with one child per part, made by make_shape with a material from the palette; solid parts
 * also get a layer and a collider. Meshes are shared by the whole program, materials by the users
 * of one palette.
 */
#include "game/scenes/level_props.hpp"

#include "engine/core/game_object.hpp"
#include "engine/math/rotation.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "game/content/districts.hpp"
#include "game/content/surface_library.hpp"
#include "game/core/layers.hpp"

namespace {

// The meshes are built once, on the first call, and kept for the whole run, so the returned
// reference stays valid. An unknown shape name gives the box.
const eng::MeshPtr& mesh_of(const std::string& shape) {
    static const std::map<std::string, eng::MeshPtr> meshes = {
        {"box", eng::make_box()},           {"sphere", eng::make_sphere()},
        {"cylinder", eng::make_cylinder()}, {"capsule", eng::make_capsule()},
        {"plane", eng::make_plane()},
    };
    auto it = meshes.find(shape);
    return it != meshes.end() ? it->second : meshes.at("box");
}

}  // namespace

eng::MaterialPtr Palette::of(const eng::Color& c) {
    // operator[] adds an empty entry for a new colour, which the null test then fills; a later
    // call with the same hex text gets the same material.
    eng::MaterialPtr& m = materials_[c.to_hex()];
    if (!m)
        m = surface_material("Concrete", "Prop " + c.to_hex(), c);
    return m;
}

eng::GameObject* make_shape(const std::string& name, const std::string& shape,
                            eng::GameObject* parent, const eng::Vector3& position,
                            const eng::Vector3& scale, eng::MaterialPtr material) {
    eng::GameObject* obj = eng::GameObject::create(name, parent);
    obj->transform().set_local_position(position);
    obj->transform().set_local_scale(scale);
    obj->add_component<eng::MeshFilter>()->set_mesh(mesh_of(shape));
    obj->add_component<eng::MeshRenderer>()->set_shared_material(std::move(material));
    return obj;
}

eng::GameObject* build_district(const AuthoredDistrict& district, Palette& palette) {
    eng::GameObject* root = eng::GameObject::create("District " + district.name);
    // The centre is a point on the ground plan: its y becomes world Z, so {120, 40} puts the root
    // at (120, 0, 40). Parts are placed relative to it.
    root->transform().set_position({district.centre.x, 0.0f, district.centre.y});
    for (const DistrictPart& part : district.parts) {
        const AuthoredProp& p = part.prop;
        eng::GameObject* obj =
            make_shape(p.name, p.shape, root, p.place.position, p.scale, palette.of(p.color));
        obj->transform().set_local_rotation(eng::euler(p.place.rotation));
        // A part that is not solid is still drawn, but gets no collider here and keeps its layer.
        if (!part.solid)
            continue;
        // A box round the unit shape, scaled with it: cover for a cylinder or a sphere too.
        obj->set_layer(Layers::Environment);
        obj->add_component<eng::BoxCollider>();
    }
    return root;
}
