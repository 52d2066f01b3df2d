/*
 * Hands the player's current form to the follow camera on the same object. The speed is refreshed
 * every frame, while the target, rigidbody and view are written only when the form changes.
 */
#include "game/camera/follow_current_form.hpp"

#include <cmath>

#include "engine/addons/vehicle_controller.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/camera/follow_camera.hpp"
#include "game/player/transformation_handler.hpp"

void FollowCurrentForm::describe(eng::ClassDescriber& d) {
    d.field("forms", &FollowCurrentForm::forms);
}

void FollowCurrentForm::late_update() {
    Transformation_Handler* h = forms.get();
    FollowCamera* camera = game_object().get_component<FollowCamera>();
    eng::GameObject* form = h ? h->CurrentPlayer.get() : nullptr;
    if (!camera || !form)
        return;
    // A car widens the view with its speed.
    const auto* car = form->get_component<eng::VehicleController>();
    // Reversing widens the view too: -40 km/h counts as 40. Any form without a vehicle controller
    // resets the speed to 0.
    camera->Speed = car ? std::abs(car->speed_kmh()) : 0.0f;
    if (camera->Target == form)
        return;
    // `target` and `rb` must change along with `Target`, because the camera derives them from it
    // only in its own awake.
    camera->Target = form;
    camera->target = &form->transform();
    camera->rb = form->get_component<eng::Rigidbody>();
    const PlayerForm kind = h->form();
    const FormView& view = kind == PlayerForm::snake ? snakeView
                           : kind == PlayerForm::car ? carView
                                                     : robotView;
    camera->distance = view.distance;
    camera->height = view.height;
    camera->Angle = view.Angle;
}
