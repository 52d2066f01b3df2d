#pragma once
// A corner map: a camera looking straight down on the area around the followed target, drawn
// into a square in a corner of the screen, with the markers (MinimapMarker) that objects carry
// drawn over it. North (+z) is up unless the map turns with the target. Markers live on their
// own layer, which the map's camera sees and the main camera is kept from seeing.
//
// Placement: the square's corner nearest `screen_anchor` (0..1 across the screen) sits `offset`
// from it, and its side is `size`, both in fractions of the screen's height, so the map keeps
// its place and shape on any screen.
#include "engine/core/behaviour.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/color.hpp"
#include "engine/math/rect.hpp"
#include "engine/math/vector.hpp"
#include "engine/render/sprite.hpp"

namespace eng {

class Camera;

class Minimap : public Behaviour {
    ENG_COMPONENT(Minimap)
    static void describe(ClassDescriber& d);
    // After the cameras and whatever moved the target.
    static constexpr int execution_order = 300;

    Ref<Transform> target;    // the map's centre; the player's marker follows it
    float view_size = 80.0f;  // metres across the map
    bool rotate_with_target = false;
    Vector2 screen_anchor{1.0f, 1.0f};
    Vector2 offset{0.02f, 0.02f};
    float size = 0.26f;
    Color background{0.16f, 0.2f, 0.16f, 1.0f};
    Color border{0.05f, 0.06f, 0.08f, 0.85f};  // a frame round the square
    float border_width = 0.006f;               // fraction of the screen's height; 0: none
    int marker_layer = 31;
    float height = 200.0f;  // of the map's camera above the target

    // The first enabled map of the current world, or null.
    static Minimap* current();

    void SetTarget(GameObject* obj);

    void awake() override;
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;
    void late_update() override;

    Camera* map_camera() const;
    // The map's square on the screen, in normalised screen coordinates.
    Rect screen_rect() const;
    // Where a world point shows on the map: 0..1 across its square (outside: off the map).
    Vector2 map_point(const Vector3& world) const;
    // Altitude at which markers are drawn: just below the map's camera.
    float marker_altitude() const;

    // Plain icons for markers that bring none: a disc and an arrow pointing up the map.
    static const SpritePtr& disc_icon();
    static const SpritePtr& arrow_icon();

  private:
    void place_camera();
    Ref<Camera> camera_;
    Ref<Camera> frame_;  // clears the frame's square just under the map and draws nothing
};

}  // namespace eng
