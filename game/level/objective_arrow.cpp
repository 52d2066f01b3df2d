/*
 * Once a frame late_update() picks the objective through find_target(), switches the panel, and
 * then sets the pin, the distance and the arrow's sprite from that one position. Distances are
 * measured on the ground, with height ignored, while the arrow works in screen pixels. The target
 * and the nearest enemy are held as references across frames, and the last heading is kept when
 * the direction is too short to tell. With nothing to point at, the frame ends once the panel is
 * hidden.
 */
#include "game/level/objective_arrow.hpp"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/addons/minimap.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/content/direction_arrows.hpp"
#include "game/core/game_manager.hpp"
#include "game/level/zorva_game_controller.hpp"
#include "game/player/transformation_handler.hpp"

using eng::GameObject;
using eng::Vector2;
using eng::Vector3;

void ObjectiveArrow::describe(eng::ClassDescriber& d) {
    d.field("Level", &ObjectiveArrow::Level);
    d.field("Panel", &ObjectiveArrow::Panel);
    d.field("Arrow", &ObjectiveArrow::Arrow);
    d.field("Distance", &ObjectiveArrow::Distance);
    d.field("Pin", &ObjectiveArrow::Pin);
    d.field("Map", &ObjectiveArrow::Map);
    d.field("AimHeight", &ObjectiveArrow::AimHeight);
    d.readonly("target", &ObjectiveArrow::target_path);
    d.readonly("heading", &ObjectiveArrow::heading);
}

std::string ObjectiveArrow::target_path() const {
    return target_ ? eng::inspector_path(target_.get()) : std::string();
}

namespace {

// The player's current form, or null.
GameObject* player_form(const Zorva_GameController& level) {
    if (const Transformation_Handler* forms = level.tranformhandlerscript.get())
        return forms->CurrentPlayer.get();
    return nullptr;
}

// The active object of `candidates` nearest to `from` on the ground.
template <class Range>
GameObject* nearest(const Range& candidates, const Vector3& from) {
    // Squared distances order the same as real ones, so no root is taken. Null comes back when no
    // candidate is active, and the earlier of two equals wins.
    GameObject* best = nullptr;
    float best_distance = std::numeric_limits<float>::max();
    for (GameObject* obj : candidates) {
        if (!obj || !obj->active_in_hierarchy())
            continue;
        const Vector3 d = obj->transform().position() - from;
        const float ground = d.x * d.x + d.z * d.z;
        if (ground < best_distance) {
            best_distance = ground;
            best = obj;
        }
    }
    return best;
}

}  // namespace

GameObject* ObjectiveArrow::find_target(const GameObject& player) {
    const Zorva_GameController* level = Level.get();
    if (!level || level->levelDecided)
        return nullptr;
    const Vector3 at = player.transform().position();
    // Level 0 in free mode is the open world between missions; the markers are the direct children
    // of its object.
    if (GameManager::Instance().freeMode && level->currentLevel == 0) {
        std::vector<GameObject*> markers;
        if (const GameObject* world = level->openWorldObj.get())
            for (eng::Transform* t : world->transform().children())
                markers.push_back(&t->game_object());
        return nearest(markers, at);
    }
    // currentLevel counts from 1, so 0 outside free mode gives -1 and no target.
    const int entry = level->currentLevel - 1;
    if (entry < 0 || entry >= static_cast<int>(level->Levels.size()))
        return nullptr;
    // The first active finish point in list order wins, however far away it is.
    for (const Objectives_Info& o : level->Levels[static_cast<std::size_t>(entry)].Objectives)
        if (GameObject* finish = o.FinishPoint.get(); finish && finish->active_in_hierarchy())
            return finish;
    since_enemy_search_ += eng::Time::delta_time();
    const GameObject* kept = nearest_enemy_.get();
    // An enemy that is gone or switched off is replaced at once; otherwise the kept one stands
    // until 0.25 s have passed, even if another comes nearer.
    if (!kept || !kept->active_in_hierarchy() || since_enemy_search_ >= enemy_search_every) {
        since_enemy_search_ = 0.0f;
        nearest_enemy_ = nearest(GameObject::find_objects_with_tag("Enemy"), at);
    }
    return nearest_enemy_.get();
}

void ObjectiveArrow::show(bool on) {
    // shown_ starts true, so a first call with false does hide the panel.
    if (on == shown_)
        return;
    shown_ = on;
    if (GameObject* panel = Panel.get())
        panel->set_active(on);
    // The pin is only switched off here; place_pin() decides when it appears.
    if (GameObject* pin = Pin.get(); pin && !on)
        pin->set_active(false);
}

void ObjectiveArrow::place_pin(const Vector3& objective) {
    GameObject* pin = Pin.get();
    const eng::Minimap* map = Map.get();
    const eng::Transform* centre = map ? map->target.get() : nullptr;
    if (!pin || !centre)
        return;
    // Inside the circle the map's square holds, whichever way the map is turned.
    const float rim = 0.45f * map->view_size;
    Vector3 d = objective - centre->position();
    d.y = 0.0f;
    const float off = glm::length(d);
    const bool beyond = off > rim;
    if (pin->active_self() != beyond)
        pin->set_active(beyond);
    // For a view_size of 40 the rim is 18: an objective 30 away is scaled by 18 / 30, so its pin
    // lands 18 from the centre, at the centre's height.
    if (beyond)
        pin->transform().set_position(centre->position() + d * (rim / off));
}

void ObjectiveArrow::late_update() {
    GameObject* player = Level ? player_form(*Level) : nullptr;
    GameObject* goal = player ? find_target(*player) : nullptr;
    target_ = goal;
    const eng::Camera* camera = eng::Camera::main();
    show(goal && camera && player);
    if (!shown_)
        return;
    // From here on goal, player and camera are non-null, since show() was given all three as its
    // condition.
    const Vector3 foot = goal->transform().position();
    place_pin(foot);
    const Vector3 d = foot - player->transform().position();
    if (eng::Text* distance = Distance.get())
        distance->text = fmt::format("{} m", std::lround(std::hypot(d.x, d.z)));

    eng::Image* arrow = Arrow.get();
    if (!arrow)
        return;
    const Vector3 seen = camera->world_to_screen_point(foot + Vector3(0.0f, AimHeight, 0.0f));
    const Vector2 from =
        arrow->game_object().get_component<eng::RectTransform>()->screen_rect().center();
    Vector2 toward = Vector2(seen.x, seen.y) - from;
    if (seen.z <= 0.0f) {
        // Behind the camera the projection comes out mirrored through the screen's centre.
        const Vector2 centre{eng::Screen::width() / 2.0f, eng::Screen::height() / 2.0f};
        // On a 1920 by 1080 screen, a point behind the camera projected to (1200, 540) gives
        // (-240, 0), so the arrow turns left, to 180 degrees.
        toward = centre - Vector2(seen.x, seen.y);
    }
    // Within a pixel of the arrow's centre the angle would jump about, so the last one stays.
    if (glm::length(toward) > 1.0f)
        heading_ = glm::degrees(std::atan2(toward.y, toward.x));
    arrow->sprite = direction_arrows::towards(heading_);
}
