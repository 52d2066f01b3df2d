#pragma once
// On the camera rig: whatever stands between the camera and the player's form (an enemy, a
// parked car) fades to `fadedAlpha` while it does and back to solid once it is out of the way, so
// the fight is never hidden. Walls and crates never get between: the follow camera's spring arm
// stops in front of them. A faded body's materials are its own copies, made once.
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/color.hpp"
#include "engine/physics/physics.hpp"

namespace eng {
class Material;
}

class OccluderFade : public eng::Behaviour {
    ENG_COMPONENT(OccluderFade)
    static void describe(eng::ClassDescriber& d);
    // After the follow camera and the shake have placed the rig.
    static constexpr int execution_order = 20;

    eng::LayerMask fadingLayers = 0;
    float fadedAlpha = 0.3f;
    float fadeSpeed = 6.0f;     // alpha per second, either way
    float targetHeight = 1.2f;  // the point of the form kept in view, above its feet

    void late_update() override;
    void on_disable() override;

    // How many bodies are faded or coming back.
    int fading() const { return static_cast<int>(bodies_.size()); }

  private:
    struct Look {
        std::shared_ptr<eng::Material> material;
        float alpha;
        bool transparent;
    };
    struct Body {
        eng::Ref<eng::GameObject> object;
        std::vector<Look> looks;
        float alpha = 1.0f;
        bool in_the_way = false;
    };
    Body* body_for(eng::GameObject& obj);
    static void show(Body& b);

    std::vector<Body> bodies_;
};
