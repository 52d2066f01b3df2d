// A material's block is what draws read: every kind of change must reach it at once, and the
// properties it was not given read as the drawing defaults.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/material.hpp"

using namespace eng;

namespace {

// Checks that a Material keeps a MaterialBlock in step with its properties. The tests set
// properties through the material's setters and read the result straight from block(), with no
// update call in between. They also rely on the block staying at one address while its material
// changes, and on an instance having a block apart from its source.
TEST(MaterialBlock, AFreshMaterialDrawsWithTheDefaults) {
    const Material m("Plain");
    const MaterialBlock& b = m.block();
    EXPECT_EQ(b.color, colors::white);
    EXPECT_EQ(b.emission, colors::black);
    EXPECT_FLOAT_EQ(b.gloss, 0.1f);
    EXPECT_EQ(b.main_texture, nullptr);
    // The first two numbers are the texture scale and the last two its offset, so this is a scale
    // of one with no shift.
    EXPECT_EQ(b.uv_transform, Vector4(1.0f, 1.0f, 0.0f, 0.0f));
    EXPECT_EQ(b.render_queue, Material::queue_geometry);
    EXPECT_FALSE(b.transparent);
    EXPECT_TRUE(b.lit);
    EXPECT_FALSE(b.additive);
    EXPECT_FALSE(b.sky);
}

// Each case pairs one change with a test of the fields it must reach. Adding a property to the
// block calls for a case here.
TEST(MaterialBlock, EveryChangeIsCompiledIntoTheBlock) {
    const TexturePtr texture = Texture::solid("Red", 2, 2, colors::red);
    struct Case {
        const char* what;
        std::function<void(Material&)> change;
        std::function<bool(const MaterialBlock&)> holds;
    };
    const Case cases[] = {
        {"colour", [](Material& m) { m.set_color(colors::green); },
         [](const MaterialBlock& b) { return b.color == colors::green; }},
        {"emission", [](Material& m) { m.set_color("_EmissionColor", colors::blue); },
         [](const MaterialBlock& b) { return b.emission == colors::blue; }},
        {"gloss", [](Material& m) { m.set_float("_Glossiness", 0.7f); },
         [](const MaterialBlock& b) { return b.gloss == 0.7f; }},
        {"texture", [&](Material& m) { m.set_main_texture(texture); },
         [&](const MaterialBlock& b) { return b.main_texture == texture; }},
        {"offset",
         [](Material& m) {
             // The scale must stay at one when the offset alone is set, so the whole vector is
             // compared. The scale case does the same for an offset of zero.
             m.set_main_texture_offset({0.25f, 0.5f});
         },
         [](const MaterialBlock& b) { return b.uv_transform == Vector4(1.0f, 1.0f, 0.25f, 0.5f); }},
        {"scale",
         [](Material& m) {
             m.set_main_texture_scale({2.0f, 3.0f});
         },
         [](const MaterialBlock& b) { return b.uv_transform == Vector4(2.0f, 3.0f, 0.0f, 0.0f); }},
        {"transparent queue", [](Material& m) { m.set_transparent(true); },
         [](const MaterialBlock& b) {
             // The one setter has to move two fields together, the flag and the queue.
             return b.transparent && b.render_queue == Material::queue_transparent;
         }},
        {"unlit shader", [](Material& m) { m.set_shader("Unlit/Color"); },
         [](const MaterialBlock& b) { return !b.lit && !b.additive && !b.sky; }},
        {"additive shader", [](Material& m) { m.set_shader("Particles/Additive"); },
         [](const MaterialBlock& b) { return !b.lit && b.additive; }},
        {"sky shader", [](Material& m) { m.set_shader("Skybox/Procedural"); },
         [](const MaterialBlock& b) { return b.sky && !b.lit; }},
        {"sky colours",
         [](Material& m) {
             m.set_color("_SkyColor", colors::blue);
             m.set_color("_HorizonColor", colors::white);
             m.set_color("_GroundColor", colors::black);
             m.set_color("_SunColor", colors::red);
         },
         [](const MaterialBlock& b) {
             return b.sky_top == colors::blue && b.sky_horizon == colors::white &&
                    b.sky_ground == colors::black && b.sun_color == colors::red;
         }},
        {"sun size and exposure",
         [](Material& m) {
             m.set_float("_SunSize", 4.0f);
             m.set_float("_Exposure", 1.5f);
         },
         [](const MaterialBlock& b) { return b.sun_size == 4.0f && b.exposure == 1.5f; }},
    };
    for (const Case& c : cases) {
        // A new material for each case, so no change can lean on an earlier one.
        Material m("M");
        // The address is taken before the change because draws may hold a pointer to the block. If
        // a setter replaced the block, such a pointer would go on reading the old one.
        const MaterialBlock* before = &m.block();
        c.change(m);
        EXPECT_EQ(&m.block(), before) << c.what << ": the block moved";
        EXPECT_TRUE(c.holds(m.block())) << c.what;
    }
}

// The copy starts with the colour and gloss set on the source. Turning it red must leave the
// source blue, which would fail if the two shared a block.
TEST(MaterialBlock, AnInstanceCarriesTheBlockAndChangesApart) {
    Material m("Body");
    m.set_color(colors::blue);
    m.set_float("_Glossiness", 0.4f);
    const MaterialPtr copy = m.instantiate();
    EXPECT_EQ(copy->block().color, colors::blue);
    EXPECT_FLOAT_EQ(copy->block().gloss, 0.4f);
    copy->set_color(colors::red);
    EXPECT_EQ(copy->block().color, colors::red);
    EXPECT_EQ(m.block().color, colors::blue);
}

}  // namespace
