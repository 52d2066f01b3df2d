/*
 * Ties the robot, car and snake forms to the controls on the screen. The robot's own transform
 * buttons get listeners that call the form switcher, while the car and the snake each get a panel
 * on a separate canvas, shown and hidden by the enable and disable events of the form objects.
 * Nothing here polls which form is out: the event lists are filled once during the build and do
 * the rest. The world must already hold its switcher, manager, robot, cars and snake, because they
 * are used without a test.
 */
#include "game/scenes/form_controls.hpp"

#include "engine/core/game_object.hpp"
#include "engine/platform/log.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/key_shortcuts.hpp"
#include "engine/ui/persistent_call.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/core/game_names.hpp"
#include "game/player/game_play_manager.hpp"
#include "game/player/player_controller.hpp"
#include "game/player/snake_controller.hpp"
#include "game/player/transformation_handler.hpp"
#include "game/scenes/gameplay_world.hpp"
#include "game/scenes/ui_build.hpp"
#include "game/services/enable_disable_event_handler.hpp"

using eng::GameObject;
using eng::Vector2;

namespace {

// Anchors are fractions of the parent with y upwards, so `right` is the lower right corner: an
// offset of {-430, 190} from it lies 430 in from the right edge and 190 up from the bottom.
const Vector2 right{1.0f, 0.0f}, top_right{1.0f, 1.0f};

// A canvas beneath the HUD with one hidden panel of controls.
GameObject* controls_panel(const char* name) {
    GameObject* canvas = eng::create_ui_object(name);
    canvas->add_component<eng::Canvas>()->sort_order = -1;
    canvas->get_component<eng::RectTransform>()->stretch_to_parent();
    // The shortcuts sit on the canvas and not on the panel; control() finds them there through the
    // panel's parent.
    canvas->add_component<eng::KeyShortcuts>();
    return ui_build::panel("Buttons", canvas, false);
}

eng::Button* control(GameObject* panel, const char* name, const char* icon, const char* label,
                     Vector2 anchor, Vector2 position, float size, const char* key,
                     bool virtual_button, const std::function<void()>& action) {
    eng::Button* b =
        ui_build::icon_button(name, panel, icon, label, {anchor, position, {size, size}});
    b->on_click.add_listener(action);
    // Steps up one level only, so `panel` must be a direct child of the object that carries the
    // KeyShortcuts, as controls_panel() builds it.
    auto* keys = panel->transform().parent()->game_object().get_component<eng::KeyShortcuts>();
    // `key` names a virtual button such as "Fire1" when this is set, and a plain key such as "R"
    // otherwise.
    if (virtual_button)
        keys->add_button(key, *b);
    else
        keys->add_key(key, *b);
    return b;
}

// `panel` is shown while `form` is active.
void show_with(GameObject& form, GameObject* panel) {
    // Both this and label_jump_control() add a handler to the cars and the snake; neither looks
    // for one that is already there.
    auto* events = form.add_component<EnableDisableEventHandler>();
    events->onEnableEvent.push_back(eng::set_active_call(*panel, true));
    events->onDisableEvent.push_back(eng::set_active_call(*panel, false));
}

// The shared space control says what it does in each form: the robot jumps, the car's is the
// hand brake, and the snake has no use for it, so it goes while the snake is out.
void label_jump_control(const GameplayWorld& world) {
    // Looked up by path, so the touch controls must be built before the form controls. If the
    // button or its label is not found, the snake's hiding of the button is skipped along with the
    // captions.
    GameObject* jump = GameObject::find("TouchControls/JumpButton");
    eng::Transform* label = jump ? jump->transform().find("Label") : nullptr;
    eng::Text* text = label ? label->game_object().get_component<eng::Text>() : nullptr;
    if (!text) {
        eng::log::error("Form controls: no TouchControls/JumpButton/Label; its caption stays");
        return;
    }
    // The listeners outlive this call, so they hold a Ref and ask it again at each event; once the
    // text is gone they do nothing. `what` is kept as a bare pointer, which holds because the
    // callers pass string literals.
    const eng::Ref<eng::Text> caption(text);
    const auto say = [caption](const char* what) {
        return [caption, what] {
            if (eng::Text* t = caption.get())
                t->text = what;
        };
    };
    for (GameObject* c : world.forms.cars) {
        auto* events = c->add_component<EnableDisableEventHandler>();
        events->onEnableEvent.push_back(say("BRAKE"));
        events->onDisableEvent.push_back(say("JUMP"));
    }
    auto* events = world.forms.snake->add_component<EnableDisableEventHandler>();
    // The reverse of show_with(): enabling the form hides the button and disabling it brings the
    // button back.
    events->onEnableEvent.push_back(eng::set_active_call(*jump, false));
    events->onDisableEvent.push_back(eng::set_active_call(*jump, true));
}

}  // namespace

void build_form_controls(const GameplayWorld& world) {
    Transformation_Handler& forms = *world.forms.switcher;
    GamePlayManager& manager = *world.forms.manager;

    // The robot's two form controls, laid out with its combat controls.
    if (auto* pc = world.robot->get_component<PlayerController>()) {
        // A robot without this button, or with one that has no Button component, just goes without
        // the listener; the rest is still built.
        if (auto* car = pc->TransformBtn ? pc->TransformBtn->get_component<eng::Button>() : nullptr)
            car->on_click.add_listener(eng::persistent_call(forms, actions::Transform_to_car));
        if (auto* snake = pc->TransformBtn_snake
                              ? pc->TransformBtn_snake->get_component<eng::Button>()
                              : nullptr)
            snake->on_click.add_listener(eng::persistent_call(forms, actions::Transform_to_Snake));
        // The robot's controls leave with it; its controller shows them when it comes back.
        auto* events = world.robot->add_component<EnableDisableEventHandler>();
        for (const auto& panel : pc->disableControlles)
            if (panel)
                events->onDisableEvent.push_back(eng::set_active_call(*panel, false));
    }

    GameObject* car = controls_panel("CarControls");
    // The gun and the snake's rocket share "Fire1", each registered with the shortcuts of its own
    // canvas.
    control(car, "CarGunButton", "Fire", "GUN", right, {-430.0f, 190.0f}, 220.0f, "Fire1", true,
            eng::persistent_call(manager, actions::CarBullet));
    control(car, "CarMissileButton", "Rocket", "MISSILE", right, {-420.0f, 430.0f}, 140.0f, "R",
            false, eng::persistent_call(manager, actions::CarMissile));
    control(car, "RobotButton", "Back", "ROBOT", top_right, {-80.0f, -270.0f}, 110.0f, "V", false,
            eng::persistent_call(forms, actions::Transform_to_Robo));
    // One panel serves every car body, so each of them has to switch it.
    for (GameObject* c : world.forms.cars)
        show_with(*c, car);
    label_jump_control(world);

    GameObject* snake = controls_panel("SnakeControls");
    // Without a Snake_Controller there is nothing to fire the rocket, so the panel then holds only
    // the way back to the robot.
    if (auto* drive = world.forms.snake->get_component<Snake_Controller>())
        control(snake, "SnakeRocketButton", "Rocket", "ROCKET", right, {-430.0f, 190.0f}, 220.0f,
                "Fire1", true, eng::persistent_call(*drive, actions::ShootRocket));
    control(snake, "RobotButton", "Back", "ROBOT", top_right, {-200.0f, -270.0f}, 110.0f, "N",
            false, eng::persistent_call(forms, actions::Transform_to_Robot_From_Snake));
    show_with(*world.forms.snake, snake);
}
