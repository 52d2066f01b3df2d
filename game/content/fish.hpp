#pragma once
// A fish for the open world's water, assembled from primitive meshes, swimming a closed loop
// round its object's place:
//   "<name>"            path animator (controller "FishPath", bool "Reversed") and the `Fish`
//   "<name>/Body"       moved round the loop by the path clips; swim animator ("FishSwim")
//   "<name>/Body/Tail"  wagged by the swim clip
// The `Fish` component varies both animators' speeds, so no two fish keep step.
#include <string>

namespace eng {
class GameObject;
class World;
}  // namespace eng

struct FishLoop {
    float radius = 4.0f;    // metres from the object's place
    float seconds = 16.0f;  // one loop at normal speed (the fish swims it at 0.25 to 0.5)
    bool reverse = false;   // round the other way
};

eng::GameObject* build_fish(const std::string& name, eng::GameObject* parent = nullptr,
                            const FishLoop& loop = {});

// "Fish": the default loop.
void register_fish_prefab(eng::World& world);
