#include "game/scenes/robot_combat_controls.hpp"

#include <cmath>

#include "engine/addons/mouse_look.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/key_shortcuts.hpp"
#include "engine/ui/persistent_call.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/touch_button.hpp"
#include "game/content/robot_combat_rig.hpp"
#include "game/core/game_names.hpp"
#include "game/player/first_person_view.hpp"
#include "game/player/game_play_manager.hpp"
#include "game/player/player_controller.hpp"
#include "game/scenes/gameplay_world.hpp"
#include "game/scenes/ui_build.hpp"

using eng::GameObject;
using eng::Vector2;

namespace {

// A crosshair drawn white on clear, to be tinted: a ring with what `inside` marks.
template <class Inside>
eng::SpritePtr crosshair_shape(const char* name, Inside inside) {
    constexpr int n = 64;
    auto tex = std::make_shared<eng::Texture>(name, n, n, eng::Color(1, 1, 1, 0));
    const float c = (n - 1) / 2.0f;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float dx = x - c, dy = y - c;
            const float r = std::sqrt(dx * dx + dy * dy);
            if (std::abs(r - 24.0f) < 1.6f || inside(dx, dy, r))
                tex->set_pixel(x, y, eng::colors::white);
        }
    return eng::Sprite::create(name, tex);
}

// A gap-cross and a dot inside the ring.
eng::SpritePtr crosshair_sprite() {
    static const eng::SpritePtr sprite =
        crosshair_shape("Crosshair", [](float dx, float dy, float r) {
            const bool bar = (std::abs(dx) < 1.6f || std::abs(dy) < 1.6f) && r > 8.0f && r < 30.0f;
            return bar || r < 2.5f;
        });
    return sprite;
}

// On an enemy with the colour-blind-safe palette: a filled diamond and a diagonal cross, so the
// shape says "enemy" as well as the colour.
eng::SpritePtr crosshair_on_enemy_sprite() {
    static const eng::SpritePtr sprite =
        crosshair_shape("CrosshairOnEnemy", [](float dx, float dy, float r) {
            const bool diamond = std::abs(dx) + std::abs(dy) < 11.0f;
            const bool diagonal =
                std::abs(std::abs(dx) - std::abs(dy)) < 2.2f && r > 14.0f && r < 30.0f;
            return diamond || diagonal;
        });
    return sprite;
}

eng::Button* round_button(const char* name, GameObject* parent, const char* icon, const char* label,
                          Vector2 anchor, Vector2 position, float size) {
    return ui_build::icon_button(name, parent, icon, label, {anchor, position, {size, size}});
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
    // The main attack: held for punches and swings, pressed for each shot in aim mode. The
    // missile and the stomp share a place: one shows only in aim mode, the other never does.
    const Vector2 right{1.0f, 0.0f}, top_right{1.0f, 1.0f};
    eng::TouchButton* punch =
        ui_build::touch_icon_button("PunchButton", panel, "Fist", "PUNCH",
                                    {right, {-430.0f, 190.0f}, {220.0f, 220.0f}}, "FireBullets");
    eng::TouchButton* fire =
        ui_build::touch_icon_button("FireBulletButton", panel, "Fire", "FIRE",
                                    {right, {-430.0f, 190.0f}, {220.0f, 220.0f}}, "FireBullets");
    fire->on_press.add_listener(eng::persistent_call(pc, actions::ShootBullet));
    fire->game_object().set_active(false);

    eng::Button* aim =
        round_button("AimButton", panel, "Scope", "AIM", right, {-420.0f, 430.0f}, 140.0f);
    aim->on_click.add_listener(eng::persistent_call(pc, actions::GroundShootingMode));
    eng::Button* special =
        round_button("SpecialButton", panel, "Star", "SPECIAL", right, {-650.0f, 160.0f}, 140.0f);
    special->on_click.add_listener(eng::persistent_call(pc, actions::SpecialAttack));
    eng::Button* ball =
        round_button("EnergyBallButton", panel, "Orb", "BALL", right, {-620.0f, 350.0f}, 140.0f);
    ball->on_click.add_listener(eng::persistent_call(pc, actions::Hadookin_attack));
    eng::Button* missile =
        round_button("MissileButton", panel, "Rocket", "MISSILE", right, {-200.0f, 420.0f}, 140.0f);
    if (refs.weapons)
        missile->on_click.add_listener(eng::persistent_call(*refs.weapons, actions::PlayerMissile));
    missile->game_object().set_active(false);
    // The form changes and the stomp belong to the form switcher and the landing shock, which
    // bind these controls.
    eng::Button* stomp =
        round_button("StompButton", panel, "Stomp", "STOMP", right, {-200.0f, 420.0f}, 140.0f);
    eng::Button* car =
        round_button("TransformBtn", panel, "Car", "CAR", top_right, {-80.0f, -270.0f}, 110.0f);
    eng::Button* snake = round_button("TransformBtn_snake", panel, "Snake", "SNAKE", top_right,
                                      {-200.0f, -270.0f}, 110.0f);

    eng::Image* kind_back = ui_build::image("AttackKind", panel, {0.1f, 0.12f, 0.16f, 0.7f},
                                            {top_right, {-160.0f, -390.0f}, {250.0f, 64.0f}});
    GameObject* kinds = &kind_back->game_object();
    auto* dropdown = kinds->add_component<eng::Dropdown>();
    dropdown->target_graphic = kind_back;
    eng::Text* caption = ui_build::text("Label", kinds, "Melee", {}, 32);
    caption->raycast_target = false;
    dropdown->caption_text = caption;
    dropdown->add_options({"Melee", "Shoot", "Sword"});
    dropdown->on_value_changed.add_listener(
        eng::ignoring_value<int>(eng::persistent_call(pc, actions::UpdateEnum, kinds)));

    GameObject* jump = refs.jump_button;
    pc.crossHair = &cross->game_object();
    pc.crossHairFree = crosshair_sprite();
    pc.crossHairOnEnemy = crosshair_on_enemy_sprite();
    pc.PunchButton = &punch->game_object();
    pc.FireBulletButton = &fire->game_object();
    pc.fireModeBtn = aim;
    pc.missileButton = &missile->game_object();
    pc.TransformBtn = &car->game_object();
    pc.TransformBtn_snake = &snake->game_object();
    pc.disableControlles = {panel};
    pc.jumpBtn = jump;
    pc.stompButton = &stomp->game_object();
    pc.attackKindList = dropdown;
    pc.specialControl = special->game_object().add_component<eng::CanvasGroup>();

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
    // Every model fights (they share the skeleton); the heavy swings wider and slower. The
    // controls drive the session's robot.
    const float weights[] = {1.0f, 1.35f, 1.0f};
    RobotCombatRig session{};
    for (std::size_t m = 0; m < world.robots.size(); ++m) {
        GameObject& robot = *world.robots[m];
        const RobotCombatRig rig =
            add_robot_combat_rig(robot, robot_combat_bones(robot), weights[m]);
        if (&robot == world.robot)
            session = rig;
    }
    build_robot_combat_controls({session.controller, world.forms.manager, session.aim_mount,
                                 world.camera_rig, GameObject::find("TouchControls/JumpButton")});
    auto* first_person = world.robot->add_component<FirstPersonView>();
    first_person->controller = session.controller;
    first_person->head = world.robot->transform().find("Hips/Spine/Chest/Head");
}
