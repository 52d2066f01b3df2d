/*
 * Decides once, in start, whether the session is a first-person level, and lets later frames act
 * on that stored answer. update keeps the controller aiming, and late_update then places the
 * camera rig and the crosshair, which it does only while shootingMode is on.
 */
#include "game/player/first_person_view.hpp"

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/game_manager.hpp"
#include "game/player/player_controller.hpp"

void FirstPersonView::describe(eng::ClassDescriber& d) {
    d.field("controller", &FirstPersonView::controller);
    d.field("head", &FirstPersonView::head);
    d.field("eyeOffset", &FirstPersonView::eyeOffset);
    d.readonly("engaged", &FirstPersonView::engaged);
}

bool FirstPersonView::first_person_level() {
    // Survival leaves the first-person flag as it was, so the flag alone does not decide.
    const GameManager& gm = GameManager::Instance();
    return gm.fpsMode && !gm.survivalMode && !gm.freeMode;
}

void FirstPersonView::start() {
    engaged_ = first_person_level();
}

void FirstPersonView::update() {
    PlayerController* pc = engaged_ ? controller.get() : nullptr;
    if (!pc)
        return;
    // Aim mode always on: back on at once should anything have turned it off.
    if (!pc->shootingMode)
        pc->GroundShootingMode();
    // Repeated every frame, so a button that something shows again disappears at the next update.
    if (eng::Button* aim = pc->fireModeBtn.get())
        aim->game_object().set_active(false);
}

void FirstPersonView::late_update() {
    PlayerController* pc = engaged_ ? controller.get() : nullptr;
    if (!pc || !pc->shootingMode)
        return;
    eng::Transform* rig = pc->mainCam.get();
    const eng::Transform* eye = head.get();
    // Only this object's rotation turns the offset, so a tilt of the head does not swing the eye.
    // With no rotation and the head at (0, 1.6, 0), the default offset puts the rig at (0, 1.79,
    // 0.24).
    if (rig && eye)
        rig->set_position(eye->position() + transform().rotation() * eyeOffset);
    if (eng::GameObject* cross = pc->crossHair.get())
        if (auto* rect = cross->get_component<eng::RectTransform>())
            rect->anchored_position = eng::Vector2(0.0f);
}
