#pragma once
// Slides the main texture of its object's renderer steadily along the texture's horizontal axis
// (a river, a conveyor belt). The offset is kept within 0..1, where the texture repeats, so it
// loses no precision however long the scene runs.
#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/renderer.hpp"
#include "game/core/inspector_checks.hpp"

class ScrollTexture : public eng::Behaviour {
    ENG_COMPONENT(ScrollTexture)
    static void describe(eng::ClassDescriber& d);

    float scrollSpeed = 0.5f;  // texture widths per second
    eng::Ref<eng::Renderer> rend;

    void awake() override;
    void update() override;

    // The offset after `seconds` of game time at `speed`: -(seconds x speed) wrapped to 0..1.
    static float offset_at(double seconds, float speed);

  private:
    InspectorChecks checks_;
};
