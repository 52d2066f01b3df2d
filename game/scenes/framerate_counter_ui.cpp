/*
 * Builds the frame-rate read-out on its own canvas at sort order 100 and hands its text and
 * backdrop to an EasyFramerateCounter, which is given F3 as its key. The saved setting decides
 * whether it starts visible.
 */
#include "game/scenes/framerate_counter_ui.hpp"

#include "engine/core/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/camera/easy_framerate_counter.hpp"
#include "game/core/game_settings.hpp"

using eng::GameObject;

GameObject* build_framerate_counter(const ui_build::Place& place) {
    GameObject* canvas = eng::create_ui_object("FramerateCounter");
    canvas->add_component<eng::Canvas>()->sort_order = 100;
    canvas->get_component<eng::RectTransform>()->stretch_to_parent();
    eng::Image* backdrop = ui_build::image("Background", canvas, {0.0f, 0.0f, 0.0f, 0.55f}, place);
    backdrop->raycast_target = false;
    // The text box keeps the backdrop's centre but is 20 smaller each way: 500 x 250 becomes 480 x
    // 230, a margin of 10 on every side.
    const ui_build::Place inset{place.anchor, place.position, place.size - eng::Vector2(20.0f)};
    eng::Text* text = ui_build::text("FramerateCounterText", canvas, "", inset, 18);
    text->alignment = eng::TextAnchor::upper_left;
    text->raycast_target = false;

    auto* counter = canvas->add_component<EasyFramerateCounter>();
    counter->keyCode = "F3";
    counter->visible = GameSettings::Instance().on(GameSettings::ShowFramerate);
    counter->FramerateCounterText = text;
    counter->Background = &backdrop->game_object();
    return canvas;
}
