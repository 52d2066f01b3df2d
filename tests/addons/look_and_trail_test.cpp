// The camera add-ons: the mouse look's drag, clamp, easing and reset, and the melee trail's
// emission switch.
#include <gtest/gtest.h>

#include "engine/addons/melee_weapon_trail.hpp"
#include "engine/addons/mouse_look.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/math/math_util.hpp"
#include "engine/math/rotation.hpp"
#include "engine/render/trail_renderer.hpp"

using eng::GameObject;

namespace {

struct LookWorld {
    LookWorld() {
        rig = GameObject::create("Rig");
        // These angles are set before the look is added; the tests count from pitch 10 and yaw 30.
        rig->transform().set_rotation(eng::euler(10.0f, 30.0f, 0.0f));
        look = rig->add_component<eng::MouseLook>();
        // Degrees per second per unit: an axis of 5 turns 10 degrees a frame.
        look->sensitivity_x = 120.0f;
        look->sensitivity_y = 120.0f;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world.frame(1.0 / 60.0);
    }
    eng::Vector3 angles() const { return rig->transform().euler_angles(); }
    eng::World world;
    GameObject* rig = nullptr;
    eng::MouseLook* look = nullptr;
};

TEST(MouseLook, DraggingTurnsTheRigEasedTowardsTheDraggedAnglesWithThePitchClamped) {
    LookWorld w;
    eng::Input& in = eng::Input::current();
    in.set_axis("Mouse X", 5.0f);  // +10 degrees of yaw per frame
    // Three frames of 10 degrees take the target from 30 to 60 at once, while the eased yaw lags
    // behind.
    w.frames(3);
    in.set_axis("Mouse X", 0.0f);
    EXPECT_FLOAT_EQ(w.look->target_yaw(), 60.0f);
    EXPECT_LT(w.look->yaw(), 60.0f);  // not there yet: eased
    EXPECT_GT(w.look->yaw(), 30.0f);
    w.frames(60);
    EXPECT_NEAR(w.angles().y, 60.0f, 0.01f);
    EXPECT_NEAR(eng::delta_angle(0.0f, w.angles().x), 10.0f, 0.01f);

    // Each frame asks for 30 x 120 / 60 = 60 degrees, so two frames would carry the pitch from 10
    // to 130 and the clamp must stop it.
    in.set_axis("Mouse Y", -30.0f);  // dragging down looks down, up to the limit
    w.frames(2);
    in.set_axis("Mouse Y", 0.0f);
    w.frames(60);
    EXPECT_FLOAT_EQ(w.look->target_pitch(), w.look->max_pitch);
    EXPECT_NEAR(eng::delta_angle(0.0f, w.angles().x), w.look->max_pitch, 0.01f);
    // The other way is 80 degrees a frame, 160 in all, enough to reach the lower limit.
    in.set_axis("Mouse Y", 40.0f);
    w.frames(2);
    in.set_axis("Mouse Y", 0.0f);
    w.frames(60);
    EXPECT_NEAR(eng::delta_angle(0.0f, w.angles().x), w.look->min_pitch, 0.01f);
}

TEST(MouseLook, AResetStartsFromTheRotationTheRigHasNow) {
    LookWorld w;
    w.frames(2);
    w.look->set_enabled(false);
    w.rig->transform().set_rotation(eng::euler(-5.0f, 200.0f, 0.0f));
    // reset has to take the rig's rotation as both the current and the target angles; otherwise
    // the ten frames below would pull the rig back to yaw 30.
    w.look->reset();
    w.look->set_enabled(true);
    w.frames(10);
    EXPECT_NEAR(eng::delta_angle(w.angles().y, 200.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(eng::delta_angle(0.0f, w.angles().x), -5.0f, 1e-3f);
    // One unit is 120 / 60 = 2 degrees a frame: 200 becomes 202, so dragging counts from the reset
    // angle.
    eng::Input::current().set_axis("Mouse X", 1.0f);
    w.frames(1);
    EXPECT_FLOAT_EQ(w.look->target_yaw(), 202.0f);
}

TEST(MouseLook, ItsWorldRotationHoldsWhenTheParentTurnsLaterInTheFrame) {
    LookWorld w;
    GameObject* body = GameObject::create("Body");
    w.rig->transform().set_parent(&body->transform(), true);
    w.frames(1);
    // Turning the parent would carry the rig along to yaw 120; late_update must put the world yaw
    // back to 30.
    body->transform().set_rotation(eng::euler(0.0f, 90.0f, 0.0f));
    w.look->late_update();
    EXPECT_NEAR(w.angles().y, 30.0f, 1e-3f);
}

TEST(MeleeWeaponTrail, EmittingGrowsTheRibbonStoppingLetsItFadeAndANewSwingStartsAfresh) {
    eng::World world;
    GameObject* blade = GameObject::create("Blade");
    auto* trail = blade->add_component<eng::MeleeWeaponTrail>();
    trail->life_time = 0.2f;
    auto step = [&](int n, float dx) {
        for (int i = 0; i < n; ++i) {
            blade->transform().set_position(blade->transform().position() + eng::Vector3(dx, 0, 0));
            world.frame(1.0 / 60.0);
        }
    };
    ASSERT_NE(trail->trail(), nullptr);
    step(5, 0.1f);
    EXPECT_TRUE(trail->trail()->points().empty());  // off until switched on
    blade->send_message("SetEmit", true);
    step(6, 0.1f);
    EXPECT_GE(trail->trail()->points().size(), 5u);
    EXPECT_EQ(trail->trail()->end_color.a, 0.0f);  // fades to nothing
    trail->set_emit(false);
    // Three frames are 0.05 s, so points laid during the swing are still younger than the life
    // time of 0.2 s; the 15 after them bring it to 0.3 s and nothing may be left.
    step(3, 0.1f);
    EXPECT_FALSE(trail->trail()->points().empty());
    step(15, 0.1f);
    EXPECT_TRUE(trail->trail()->points().empty());

    trail->set_emit(true);
    step(2, 0.1f);
    trail->set_emit(false);
    // Both switches happen with no frame between, so the ribbon has had no time to fade and only
    // the restart can empty it.
    trail->set_emit(true);  // a new swing right after: the old ribbon is dropped
    EXPECT_TRUE(trail->trail()->points().empty());
}

}  // namespace
