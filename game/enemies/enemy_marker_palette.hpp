#pragma once
// An enemy's minimap marker in the player's palette: a red disc, or with the colour-blind-safe
// palette an orange diamond (the crosshair's enemy colour and a shape of its own, so colour is
// never the only sign). Follows the setting every frame, so a change shows at once on every
// enemy, those spawned later included.
#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/color.hpp"
#include "engine/render/sprite.hpp"

namespace eng {
class MinimapMarker;
}  // namespace eng

class Enemy_MarkerPalette : public eng::Behaviour {
    ENG_COMPONENT(Enemy_MarkerPalette)
    static void describe(eng::ClassDescriber& d);

    eng::Color Plain{0.95f, 0.15f, 0.1f, 1.0f};
    eng::Color Safe{0.9f, 0.62f, 0.0f, 1.0f};
    eng::SpritePtr SafeIcon;  // null: the map's disc
    // Fractions of the map's width; the diamond is larger, as it covers only half its square.
    float PlainSize = 0.06f;
    float SafeSize = 0.085f;

    void update() override;

  private:
    eng::Ref<eng::MinimapMarker> marker_;
};

// The marker and its palette on `enemy`.
void add_enemy_marker(eng::GameObject& enemy);
