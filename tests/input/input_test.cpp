/*
 * Exercises the input store directly, without bindings. Setters record changes between frames, and
 * world.frame() turns them into held states, one-frame edges and drag rates that the getters then
 * report. Building a world makes its store the current one, so each test creates the world before
 * asking for the store.
 */
#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "engine/input/input.hpp"

namespace {

struct Seen {
    bool held, down, up;
    bool operator==(const Seen&) const = default;
};

// Gathers the three readings so that a single comparison also catches an edge that should not be
// there.
Seen button(const eng::Input& in, const char* name) {
    return {in.get_button(name), in.get_button_down(name), in.get_button_up(name)};
}

TEST(Input, ButtonEdgesLastOneFrame) {
    eng::World world;
    eng::Input& in = eng::Input::current();
    EXPECT_EQ(button(in, "Jump"), (Seen{false, false, false}));  // unknown: released
    in.set_button("Jump", true);
    world.frame(1.0 / 60.0);
    EXPECT_EQ(button(in, "Jump"), (Seen{true, true, false}));
    in.set_button("Jump", true);  // setting again is no new press
    world.frame(1.0 / 60.0);
    EXPECT_EQ(button(in, "Jump"), (Seen{true, false, false}));
    in.set_button("Jump", false);
    world.frame(1.0 / 60.0);
    EXPECT_EQ(button(in, "Jump"), (Seen{false, false, true}));
    world.frame(1.0 / 60.0);
    EXPECT_EQ(button(in, "Jump"), (Seen{false, false, false}));
}

TEST(Input, ATapBetweenFramesIsStillSeen) {
    eng::World world;
    eng::Input& in = eng::Input::current();
    in.set_key("Escape", true);
    in.set_key("Escape", false);
    world.frame(1.0 / 60.0);
    // The key ended up released, so it is not held, yet both edges of the tap are reported in the
    // same frame.
    EXPECT_FALSE(in.get_key("Escape"));
    EXPECT_TRUE(in.get_key_down("Escape"));
    EXPECT_TRUE(in.get_key_up("Escape"));
    EXPECT_FALSE(in.get_button_down("Escape"));  // keys and buttons are apart
}

TEST(Input, AxesHoldTheirValueUntilReset) {
    eng::World world;
    eng::Input& in = eng::Input::current();
    EXPECT_EQ(in.get_axis("Horizontal"), 0.0f);
    in.set_axis("Horizontal", -0.75f);
    in.set_axis("Mouse X", 3.5f);
    world.frame(1.0 / 60.0);
    EXPECT_EQ(in.get_axis("Horizontal"), -0.75f);
    EXPECT_EQ(in.get_axis_raw("Mouse X"), 3.5f);
    in.set_button("Fire", true);
    world.frame(1.0 / 60.0);
    // The button was held for a whole frame before the reset, so clearing it counts as a release
    // and gives an up edge.
    in.reset();
    world.frame(1.0 / 60.0);
    EXPECT_EQ(in.get_axis("Horizontal"), 0.0f);
    EXPECT_FALSE(in.get_button("Fire"));
    EXPECT_TRUE(in.get_button_up("Fire"));
}

TEST(Input, DragsReadAsARateForOneFrameOnTopOfTheHeldValue) {
    eng::World world;
    eng::Input& in = eng::Input::current();
    in.set_drag_scale(3.0f);
    in.set_axis("Mouse X", 0.5f);
    in.add_drag("Mouse X", 0.1f);
    in.add_drag("Mouse X", 0.1f);
    world.frame(0.05);
    // The two drags add up to 0.2, and over 0.05 s at scale 3 that is a rate of 12; with the held
    // 0.5 the axis reads 12.5.
    EXPECT_FLOAT_EQ(in.get_axis("Mouse X"), 0.5f + 0.2f / 0.05f * 3.0f);
    world.frame(0.05);
    EXPECT_FLOAT_EQ(in.get_axis("Mouse X"), 0.5f);
    // A frame of no time keeps the drag for the next one; a blocked store reads nothing.
    in.add_drag("Mouse X", 0.1f);
    // A rate over zero seconds would divide by zero. The drag waits and is spread over the next
    // 0.1 s: 0.1 / 0.1 * 3 = 3.
    world.frame(0.0);
    world.frame(0.1);
    EXPECT_FLOAT_EQ(in.get_axis("Mouse X"), 0.5f + 3.0f);
    in.set_blocked(true);
    EXPECT_EQ(in.get_axis("Mouse X"), 0.0f);
    in.set_blocked(false);
    in.reset();
    EXPECT_EQ(in.get_axis("Mouse X"), 0.0f);
}

TEST(Input, EachWorldHasItsOwnStore) {
    eng::World outer;
    eng::Input::current().set_axis("Vertical", 1.0f);
    {
        // The inner world's store takes over as the current one and starts empty; when that world
        // ends, the outer store is current again with its value intact.
        eng::World inner;
        EXPECT_EQ(eng::Input::current().get_axis("Vertical"), 0.0f);
    }
    EXPECT_EQ(eng::Input::current().get_axis("Vertical"), 1.0f);
}

}  // namespace
