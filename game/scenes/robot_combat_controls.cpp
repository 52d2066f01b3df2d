#include "game/scenes/robot_combat_controls.hpp"

#include <cmath>

#include "engine/addons/mouse_look.hpp"
#include "engine/addons/weapon_controller.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/key_shortcuts.hpp"
#include "engine/ui/persistent_call.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/touch_button.hpp"
#include "game/content/robot_combat_rig.hpp"
#include "game/player/first_person_view.hpp"
#include "game/player/player_controller.hpp"
#include "game/scenes/gameplay_world.hpp"
#include "game/scenes/ui_build.hpp"

using eng::GameObject;
using eng::Vector2;

namespace {

// A ring with a gap-cross inside, white on clear, to be tinted.
eng::SpritePtr crosshair_sprite() {
    static const eng::SpritePtr sprite = [] {
        constexpr int n = 64;
        auto tex = std::make_shared<eng::Texture>("Crosshair", n, n, eng::Color(1, 1, 1, 0));
        const float c = (n - 1) / 2.0f;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const float dx = x - c, dy = y - c;
                const float r = std::sqrt(dx * dx + dy * dy);
                const bool ring = std::abs(r - 24.0f) < 1.6f;
                const bool bar =
                    (std::abs(dx) < 1.6f || std::abs(dy) < 1.6f) && r > 8.0f && r < 30.0f;
                const bool dot = r < 2.5f;
                if (ring || bar || dot)
                    tex->set_pixel(x, y, eng::colors::white);
            }
        return eng::Sprite::create("Crosshair", tex);
    }();
    return sprite;
}

eng::Button* round_button(const char* name, GameObject* parent, const char* label, Vector2 anchor,
                          Vector2 position, float size) {
    eng::Button* b = ui_build::button(name, parent, label, {anchor, position, {size, size}});
    b->game_object().get_component<eng::Image>()->color = {0.1f, 0.12f, 0.16f, 0.55f};
    if (auto* caption = b->game_object().get_component_in_children<eng::Text>())
        caption->font_size = 30;
    return b;
}

eng::TouchButton* hold_button(const char* name, GameObject* parent, const char* label,
                              Vector2 position, eng::Color color) {
    eng::Image* back =
        ui_build::image(name, parent, color, {{1.0f, 0.0f}, position, {220.0f, 220.0f}});
    eng::Text* caption = ui_build::text("Text", &back->game_object(), label, {}, 40);
    caption->raycast_target = false;
    auto* t = back->game_object().add_component<eng::TouchButton>();
    t->button_name = "FireBullets";
    return t;
}

}  // namespace

GameObject* build_robot_combat_controls(const RobotCombatControlRefs& refs) {
    PlayerController& pc = *refs.controller;
    GameObject* canvas = eng::create_ui_object("RobotControls");
    canvas->add_component<eng::Canvas>()->sort_order = -1;
    canvas->get_component<eng::RectTransform>()->stretch_to_parent();

    eng::Image* cross =
        ui_build::image("CrossHair", canvas, pc.Green, {{0.5f, 0.5f}, {}, {72.0f, 72.0f}});
    cross->sprite = crosshair_sprite();
    cross->raycast_target = false;
    cross->game_object().set_active(false);

    GameObject* panel = ui_build::panel("CombatButtons", canvas, true);
    const Vector2 right{1.0f, 0.0f};
    // The main attack: held for punches and swings, pressed for each shot in aim mode.
    eng::TouchButton* punch =
        hold_button("PunchButton", panel, "PUNCH", {-170.0f, 360.0f}, {0.9f, 0.35f, 0.2f, 0.6f});
    eng::TouchButton* fire = hold_button("FireBulletButton", panel, "FIRE", {-170.0f, 360.0f},
                                         {0.95f, 0.75f, 0.2f, 0.6f});
    fire->on_press.add_listener(eng::persistent_call(pc, "ShootBullet"));
    fire->game_object().set_active(false);

    eng::Button* aim = round_button("AimButton", panel, "AIM", right, {-400.0f, 200.0f}, 150.0f);
    aim->on_click.add_listener(eng::persistent_call(pc, "GroundShootingMode"));
    eng::Button* special =
        round_button("SpecialButton", panel, "SPECIAL", right, {-400.0f, 380.0f}, 150.0f);
    special->on_click.add_listener(eng::persistent_call(pc, "SpecialAttack"));
    eng::Button* ball =
        round_button("EnergyBallButton", panel, "BALL", right, {-380.0f, 560.0f}, 150.0f);
    ball->on_click.add_listener(eng::persistent_call(pc, "Hadookin_attack"));
    eng::Button* missile =
        round_button("MissileButton", panel, "MISSILE", right, {-560.0f, 200.0f}, 150.0f);
    if (refs.weapons)
        missile->on_click.add_listener(eng::persistent_call(*refs.weapons, "FireMissileLaunchers"));
    missile->game_object().set_active(false);
    // The form changes and the stomp belong to the form switcher and the landing shock, which
    // bind these controls.
    eng::Button* car =
        round_button("TransformBtn", panel, "CAR", {1.0f, 1.0f}, {-120.0f, -260.0f}, 130.0f);
    eng::Button* snake = round_button("TransformBtn_snake", panel, "SNAKE", {1.0f, 1.0f},
                                      {-120.0f, -410.0f}, 130.0f);
    eng::Button* stomp =
        round_button("StompButton", panel, "STOMP", right, {-170.0f, 560.0f}, 150.0f);

    eng::Image* kind_back = ui_build::image("AttackKind", panel, {0.1f, 0.12f, 0.16f, 0.7f},
                                            {{1.0f, 1.0f}, {-180.0f, -120.0f}, {260.0f, 70.0f}});
    GameObject* kinds = &kind_back->game_object();
    auto* dropdown = kinds->add_component<eng::Dropdown>();
    dropdown->target_graphic = kind_back;
    eng::Text* caption = ui_build::text("Label", kinds, "Melee", {}, 34);
    caption->raycast_target = false;
    dropdown->caption_text = caption;
    dropdown->add_options({"Melee", "Shoot", "Sword"});
    dropdown->on_value_changed.add_listener(
        eng::ignoring_value<int>(eng::persistent_call(pc, "UpdateEnum", kinds)));

    GameObject* jump = refs.jump_button;
    pc.crossHair = &cross->game_object();
    pc.PunchButton = &punch->game_object();
    pc.FireBulletButton = &fire->game_object();
    pc.fireModeBtn = aim;
    pc.missileButton = &missile->game_object();
    pc.TransformBtn = &car->game_object();
    pc.TransformBtn_snake = &snake->game_object();
    pc.disableControlles = {panel};
    pc.jumpBtn = jump;
    pc.stompButton = &stomp->game_object();

    // The camera rig follows the robot; in aim mode it hangs on the shoulder mount and the mouse
    // look turns it. Leaving aim mode hands it back to the follow camera from the home mount.
    if (GameObject* rig = refs.camera_rig) {
        auto* look = rig->add_component<eng::MouseLook>();
        look->set_enabled(false);
        pc.mainCam = &rig->transform();
    }
    GameObject* home = GameObject::create("CameraRigHome");
    pc.camTargetObject = {nullptr, refs.aim_mount, &home->transform()};

    // The actions' virtual buttons (bound to keys and controller inputs, remappable) for each
    // control.
    auto* keys = canvas->add_component<eng::KeyShortcuts>();
    keys->add_button("Fire1", *fire);
    keys->add_button("Aim", *aim);
    keys->add_button("Special", *special);
    keys->add_button("EnergyBall", *ball);
    keys->add_button("Missile", *missile);
    keys->add_button("AttackKind", *dropdown);
    keys->add_button("Car", *car);
    keys->add_button("Snake", *snake);
    keys->add_button("Stomp", *stomp);
    return panel;
}

void build_gameplay_robot_combat(const GameplayWorld& world) {
    const RobotCombatRig rig =
        add_robot_combat_rig(*world.robot, first_model_combat_bones(*world.robot));
    build_robot_combat_controls({rig.controller, rig.weapons, rig.aim_mount, world.camera_rig,
                                 GameObject::find("TouchControls/JumpButton")});
    auto* first_person = world.robot->add_component<FirstPersonView>();
    first_person->controller = rig.controller;
    first_person->head = world.robot->transform().find("Hips/Spine/Chest/Head");
}
