#pragma once
// The authored props of the gameplay scene's levels and districts: primitive shapes in shared
// materials by colour, and a district built from them as solid scenery (the environment layer,
// box colliders), so it stands in the way, blocks shots and shapes the navigation mesh.
#include <map>
#include <string>

#include "engine/math/vector.hpp"
#include "engine/render/material.hpp"

namespace eng {
class GameObject;
}
struct AuthoredDistrict;

// Materials by colour, shared by the props of one scene.
class Palette {
  public:
    eng::MaterialPtr of(const eng::Color& c);

  private:
    std::map<std::string, eng::MaterialPtr> materials_;
};

// A primitive `shape` ("box", "sphere", "cylinder", "capsule", "plane") under `parent`.
eng::GameObject* make_shape(const std::string& name, const std::string& shape,
                            eng::GameObject* parent, const eng::Vector3& position,
                            const eng::Vector3& scale, eng::MaterialPtr material);

// "District <name>" with its parts round its centre.
eng::GameObject* build_district(const AuthoredDistrict& district, Palette& palette);
