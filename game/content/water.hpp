#pragma once
// A flowing water surface (a river, a pond's inflow): a plane with a tiling ripple texture that
// a `ScrollTexture` slides along the plane's x axis, drawn see-through over what lies beneath.
#include <string>

#include "engine/math/vector.hpp"

namespace eng {
class GameObject;
class World;
}  // namespace eng

struct WaterSurface {
    eng::Vector2 size{20.0f, 20.0f};  // metres along x (the flow) and z
    float flow_speed = 0.8f;          // metres per second towards +x
    float ripple_tile = 4.0f;         // metres of water one texture repeat covers
};

eng::GameObject* build_water(const std::string& name, eng::GameObject* parent = nullptr,
                             const WaterSurface& surface = {});

// "Water": the default surface.
void register_water_prefab(eng::World& world);
