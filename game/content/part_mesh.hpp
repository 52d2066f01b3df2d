#pragma once
// Dressing an object with primitive parts, as the robot, car and snake models are built: the
// parts become one mesh with a sub-mesh (material slot) per finish used, each finish mapping
// its parts' UVs into its zone of the skin atlas.
#include <string>
#include <vector>

#include "engine/math/vector.hpp"
#include "engine/render/material.hpp"
#include "game/content/skin_textures.hpp"

namespace eng {
class GameObject;
}

struct ShapePart {
    enum Shape { box, sphere, cylinder } shape = box;
    int finish = 0;  // index into the finishes given to dress_parts
    eng::Vector3 center{0.0f};
    eng::Vector3 size{1.0f};
    eng::Vector3 angles{0.0f};  // pitch, yaw, roll in degrees
};

struct Finish {
    eng::MaterialPtr material;
    SkinZone zone = SkinZone::armour;
};

// A MeshFilter and MeshRenderer on `obj` drawing `parts`, finishes in index order.
void dress_parts(eng::GameObject& obj, const std::vector<ShapePart>& parts,
                 const std::vector<Finish>& finishes, const std::string& mesh_name);

// A painted-metal material named `name` with `texture` in "_MainTex" (none: the plain colour)
// and `color` in "_Color".
eng::MaterialPtr skin_material(const std::string& name, eng::TexturePtr texture,
                               const eng::Color& color = eng::colors::white);
