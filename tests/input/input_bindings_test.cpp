// Bindings of keys and controller inputs to actions: a rebound key drives its action and the
// old one does not, a taken key leaves the action that held it, defaults come back, and the
// stored text form refuses what it cannot read.
#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_bindings.hpp"

namespace {

using eng::BindingTarget;
using eng::InputAction;

// Each row gives the id, the label, the buttons or axis it drives, the kind of target, the default
// keys and the default controller input. Both moves share the Horizontal axis with opposite signs.
// A single default key leaves the second key slot empty.
const std::vector<InputAction> actions = {
    {"Jump", "Jump", {"Jump"}, BindingTarget::button, {"Space"}, "A"},
    {"Fire", "Fire", {"FireBullets", "Fire1"}, BindingTarget::button, {"J", "Mouse0"}, "X"},
    {"MoveRight",
     "Move right",
     {"Horizontal"},
     BindingTarget::axis_positive,
     {"D"},
     "LeftStickRight"},
    {"MoveLeft", "Move left", {"Horizontal"}, BindingTarget::axis_negative, {"A"}, "LeftStickLeft"},
};

// The world has to be declared before the reference: members are initialised in order, and
// Input::current() must find this world's store.
struct Fixture {
    eng::World world;
    eng::Input& in = eng::Input::current();
    Fixture() { in.bindings().define(actions); }
    void frame() { world.frame(1.0 / 60.0); }
    // The release is set after the frame, so on return the press edge can still be read. The
    // button goes up only with the next frame, which callers step themselves when they need it.
    void tap_key(const char* key) {
        in.set_key(key, true);
        frame();
        in.set_key(key, false);
    }
};

TEST(InputBindings, KeysAndControllerInputsDriveButtonsAndAxes) {
    Fixture f;
    f.in.set_key("Space", true);
    f.in.set_key("Mouse0", true);
    f.frame();
    EXPECT_TRUE(f.in.get_button_down("Jump"));
    EXPECT_TRUE(f.in.get_button("FireBullets"));
    EXPECT_TRUE(f.in.get_button("Fire1")) << "one action may hold several buttons";
    f.in.set_key("Space", false);
    f.in.set_key("Mouse0", false);
    f.in.set_key("D", true);
    // Two actions feed the same axis and their parts add up: D gives +1 and the stick 0.4 to the
    // left gives -0.4, so the axis reads 0.6. With D released, only -0.4 is left.
    f.in.set_pad_input("LeftStickLeft", 0.4f);
    f.frame();
    EXPECT_TRUE(f.in.get_button_up("Jump"));
    EXPECT_FLOAT_EQ(f.in.get_axis("Horizontal"), 0.6f) << "right key less the stick's left";
    f.in.set_key("D", false);
    f.frame();
    EXPECT_FLOAT_EQ(f.in.get_axis("Horizontal"), -0.4f);
    f.in.set_pad_input("LeftStickLeft", 0.0f);
    f.in.set_pad_input("A", 1.0f);
    f.frame();
    EXPECT_TRUE(f.in.get_button_down("Jump"));
    // Once the last control bound to the axis is idle, the axis goes back to exactly zero and does
    // not keep its last value.
    EXPECT_EQ(f.in.get_axis("Horizontal"), 0.0f);
}

TEST(InputBindings, OnScreenControlsAreNotOverwrittenByIdleBindings) {
    Fixture f;
    f.in.set_button("Jump", true);      // a touch button
    f.in.set_axis("Horizontal", 0.5f);  // a touch stick
    // An idle binding must not write its released state each frame, or the touch button and stick
    // would be cleared here. The second frame shows that the values also last.
    f.frame();
    f.frame();
    EXPECT_TRUE(f.in.get_button("Jump"));
    EXPECT_EQ(f.in.get_axis("Horizontal"), 0.5f);
}

TEST(InputBindings, ARemappedKeyDrivesItsActionAndTheOldKeyDoesNot) {
    Fixture f;
    // The result is the id of the action that lost the key; nobody held K, so it is empty.
    EXPECT_EQ(f.in.bindings().bind_key("Jump", 0, "K"), std::nullopt);
    f.tap_key("Space");
    EXPECT_FALSE(f.in.get_button_down("Jump"));
    // Lets the release of Space pass, so that the next tap starts from a clean state.
    f.frame();
    f.tap_key("K");
    EXPECT_TRUE(f.in.get_button_down("Jump"));
    // Pressed while rebound away: the old control lets go instead of sticking down.
    f.in.set_key("K", true);
    f.frame();
    ASSERT_TRUE(f.in.get_button("Jump"));
    // K is still physically down but no longer belongs to Jump, and L is not pressed, so nothing
    // is left to hold the button.
    f.in.bindings().bind_key("Jump", 0, "L");
    f.frame();
    EXPECT_FALSE(f.in.get_button("Jump"));
}

TEST(InputBindings, AConflictUnbindsTheEarlierAction) {
    Fixture f;
    eng::InputBindings& b = f.in.bindings();
    // J goes into Jump's second slot and leaves Fire's first one. That slot stays empty and Mouse0
    // is not moved up, so slot numbers keep their meaning.
    EXPECT_EQ(b.bind_key("Jump", 1, "J"), std::optional<std::string>("Fire"));
    EXPECT_EQ(b.keys("Fire")[0], "");
    EXPECT_EQ(b.keys("Fire")[1], "Mouse0");
    EXPECT_EQ(b.action_with_key("J")->id, "Jump");
    EXPECT_EQ(b.bind_pad("Fire", "A"), std::optional<std::string>("Jump"));
    EXPECT_EQ(b.pad("Jump"), "");
    f.tap_key("J");
    EXPECT_TRUE(f.in.get_button_down("Jump"));
    EXPECT_FALSE(f.in.get_button_down("FireBullets"));
    // Moving a key between an action's own slots takes it from nobody.
    EXPECT_EQ(b.bind_key("Jump", 0, "J"), std::nullopt);
    EXPECT_EQ(b.keys("Jump")[0], "J");
    EXPECT_EQ(b.keys("Jump")[1], "");
    // Unknown actions, slots and names change nothing.
    const auto version = b.version();
    // An empty result also means a bind that took the key from nobody, so it cannot show a refusal
    // by itself; the unchanged version does.
    EXPECT_EQ(b.bind_key("Nope", 0, "K"), std::nullopt);
    // The slots are 0 and 1, so 2 is out of range.
    EXPECT_EQ(b.bind_key("Jump", 2, "K"), std::nullopt);
    // A comma separates the keys in the text form, so a key name holding one could not be read
    // back.
    EXPECT_EQ(b.bind_key("Jump", 0, "a,b"), std::nullopt);
    EXPECT_EQ(b.bind_pad("Jump", "Trigger9"), std::nullopt);
    EXPECT_EQ(b.version(), version);
}

TEST(InputBindings, DefaultsComeBack) {
    Fixture f;
    eng::InputBindings& b = f.in.bindings();
    // D belongs to MoveRight, so this one call takes two actions away from their defaults: the one
    // that gains the key and the one that loses it.
    b.bind_key("Jump", 0, "D");
    b.bind_pad("MoveLeft", "B");
    EXPECT_FALSE(b.is_default("Jump"));
    EXPECT_FALSE(b.is_default("MoveRight"));
    b.reset_to_defaults();
    // Resetting all at once puts D back with MoveRight and off Jump, so no conflict is left over.
    for (const InputAction& a : actions)
        EXPECT_TRUE(b.is_default(a.id)) << a.id;
    EXPECT_EQ(b.keys("MoveRight")[0], "D");
    EXPECT_EQ(b.pad("MoveLeft"), "LeftStickLeft");
}

TEST(InputBindings, TextFormRoundTripsAndRefusesWhatItCannotRead) {
    Fixture f;
    eng::InputBindings& b = f.in.bindings();
    // The form is first key, second key after a comma, then the controller input after a bar. An
    // empty slot keeps its comma, so ",K" means the second slot only.
    EXPECT_EQ(b.encode("Fire"), "J,Mouse0|X");
    ASSERT_TRUE(b.decode("Fire", ",K|RightTrigger"));
    EXPECT_EQ(b.keys("Fire")[0], "");
    EXPECT_EQ(b.keys("Fire")[1], "K");
    EXPECT_EQ(b.encode("Fire"), ",K|RightTrigger");
    // Refused in turn are empty text, text without the separators, three keys, an unknown
    // controller input, a space in a key name and a second bar.
    for (const char* bad : {"", "K", "K|", "a,b,c|A", "K,L|Nope", "K L,|A", "K|A|B"})
        EXPECT_FALSE(b.decode("Fire", bad)) << bad;
    EXPECT_EQ(b.encode("Fire"), ",K|RightTrigger") << "a refused text leaves the binding";
    // The text has the right form, so it is the unknown action that gets it refused.
    EXPECT_FALSE(b.decode("Nope", "K,|A"));
}

TEST(InputBindings, ToggledButtonsFlipOnEachPressAndInvertedAxesReadReversed) {
    Fixture f;
    f.in.set_toggle("Jump", true);
    f.tap_key("Space");
    // This frame takes in the release; without toggling, Jump would go up here.
    f.frame();
    EXPECT_TRUE(f.in.get_button("Jump")) << "stays down after the release";
    f.tap_key("Space");
    f.frame();
    EXPECT_FALSE(f.in.get_button("Jump"));
    f.in.set_key("Space", true);
    f.frame();
    ASSERT_TRUE(f.in.get_button("Jump"));
    // Turned off while Space is down. The button must then follow the key itself, or a state left
    // by toggling could stay on after the release.
    f.in.set_toggle("Jump", false);
    f.frame();
    EXPECT_TRUE(f.in.get_button("Jump")) << "back to holding: follows the key still held";
    f.in.set_key("Space", false);
    f.frame();
    EXPECT_FALSE(f.in.get_button("Jump"));

    f.in.set_axis("Mouse Y", 0.5f);
    // No frame is stepped between these calls: inversion applies when the axis is read, so the
    // stored 0.5 is untouched and comes back when inversion is off.
    f.in.set_inverted("Mouse Y", true);
    EXPECT_EQ(f.in.get_axis("Mouse Y"), -0.5f);
    f.in.set_inverted("Mouse Y", false);
    EXPECT_EQ(f.in.get_axis("Mouse Y"), 0.5f);
}

TEST(InputBindings, PressedKeysAndControllerInputsAreListedForCapture) {
    Fixture f;
    f.in.set_key("K", true);
    f.in.set_pad_input("RightTrigger", 0.9f);
    f.frame();
    EXPECT_EQ(f.in.keys_pressed(), std::vector<std::string>{"K"});
    EXPECT_EQ(f.in.pad_inputs_pressed(), std::vector<std::string>{"RightTrigger"});
    // K and the trigger are still held, but the lists name only presses that began in the latest
    // frame, so one press is not captured twice.
    f.frame();
    EXPECT_TRUE(f.in.keys_pressed().empty());
}

}  // namespace

namespace {

TEST(InputBindings, ATapBetweenFramesStillDrivesItsAction) {
    Fixture f;
    f.in.set_key("Space", true);
    f.in.set_key("Space", false);
    f.in.set_pad_input("X", 1.0f);
    f.in.set_pad_input("X", 0.0f);
    // Both controls are already up when the frame samples them, so the presses must have been
    // remembered. They count as down for this frame and are gone after the next.
    f.frame();
    EXPECT_TRUE(f.in.get_button_down("Jump"));
    EXPECT_TRUE(f.in.get_button_down("FireBullets"));
    f.frame();
    EXPECT_FALSE(f.in.get_button("Jump"));
    EXPECT_FALSE(f.in.get_button("FireBullets"));
}

}  // namespace

namespace {

TEST(InputDrags, AFingersDragCountsByTheTouchFactor) {
    eng::World world;
    eng::Input& in = eng::Input::current();
    in.set_touch_drag_factor(2.0f);
    in.add_drag("Mouse X", 0.1f);
    world.frame(0.5);
    // Read before the touch drag is added, because a drag counts for one frame only. The same
    // amount over the same 0.5 s then differs by the factor alone.
    const float mouse = in.get_axis("Mouse X");
    in.add_touch_drag("Mouse X", 0.1f);
    world.frame(0.5);
    EXPECT_FLOAT_EQ(in.get_axis("Mouse X"), 2.0f * mouse);
    // Rules out an empty pass, since 0 would also equal twice 0.
    EXPECT_GT(mouse, 0.0f);
}

}  // namespace
