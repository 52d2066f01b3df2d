#pragma once
// The HUD's pointer to the current objective: an arrow turned toward where the objective shows on
// the screen (when it is behind the camera, toward the screen's edge nearest to it), the distance
// to it in metres, and a pin on the corner map where it stands. The objective is the finish point
// the level shows, else the level's nearest enemy still standing; in free roam between missions,
// the nearest mission marker. With none (a decided level, nothing left) the pointer hides. The pin
// stands on the map's rim toward an objective too far off for the map to show it (one on the map
// has its own mark there).
#include <string>

#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/vector.hpp"

namespace eng {
class Image;
class Minimap;
class Text;
}  // namespace eng
class Zorva_GameController;

class ObjectiveArrow final : public eng::Behaviour {
    ENG_COMPONENT(ObjectiveArrow)
    static void describe(eng::ClassDescriber& d);
    // After the cameras and the corner map have moved.
    static constexpr int execution_order = 320;

    eng::Ref<Zorva_GameController> Level;
    eng::Ref<eng::GameObject> Panel;  // shown while there is an objective
    eng::Ref<eng::Image> Arrow;       // its sprite is the arrow for the heading
    eng::Ref<eng::Text> Distance;
    eng::Ref<eng::GameObject> Pin;  // carries the map marker; shown on the rim of `Map`
    eng::Ref<eng::Minimap> Map;
    // Aimed at this far above the objective's foot: a finish point's light, an enemy's chest.
    float AimHeight = 1.2f;

    void late_update() override;

    // The objective pointed at (null: none).
    eng::GameObject* target() const { return target_.get(); }
    std::string target_path() const;
    // Degrees counter-clockwise from the screen's right, toward the objective; the arrow drawn
    // is the nearest of its headings.
    float heading() const { return heading_; }

  private:
    eng::GameObject* find_target(const eng::GameObject& player);
    void show(bool on);
    void place_pin(const eng::Vector3& objective);
    eng::Ref<eng::GameObject> target_;
    // The nearest enemy is looked for a few times a second, not over every object each frame.
    static constexpr float enemy_search_every = 0.25f;
    eng::Ref<eng::GameObject> nearest_enemy_;
    float since_enemy_search_ = enemy_search_every;
    float heading_ = 90.0f;
    bool shown_ = true;
};
