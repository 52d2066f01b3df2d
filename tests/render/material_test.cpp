/*
 * Pins down when a mesh renderer shares a material and when it gets its own. Reading through
 * shared_material leaves the shared object in place, while material and materials put a private
 * copy in the slot, so later edits stay with that renderer. Assigning a shared material again
 * discards the copy.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/mesh_renderer.hpp"

using namespace eng;

namespace {

MeshRenderer* make_renderer(const char* name, const MaterialPtr& shared) {
    auto* r = GameObject::create(name)->add_component<MeshRenderer>();
    r->set_shared_material(shared);
    return r;
}

TEST(Material, ChangingOneRenderersMaterialLeavesAnothersAlone) {
    World world;
    auto body = std::make_shared<Material>("RobotBody");
    body->set_color(colors::blue);
    MeshRenderer* a = make_renderer("A", body);
    MeshRenderer* b = make_renderer("B", body);

    // The first call to material() swaps a's slot to a copy before the colour is set, so the blue
    // body that b still holds is not touched.
    a->material()->set_color(colors::red);

    EXPECT_EQ(a->material()->color(), colors::red);
    EXPECT_EQ(b->shared_material()->color(), colors::blue);
    EXPECT_EQ(body->color(), colors::blue);
    EXPECT_EQ(b->shared_material(), body);
    EXPECT_NE(a->shared_material(), body);
    // Read through shared_material on purpose: after the copy, both accessors give the instance,
    // which the name suffix tells apart.
    EXPECT_EQ(a->shared_material()->name(), "RobotBody (Instance)");
}

TEST(Material, OwnCopyIsMadeOnceAndSharedAccessNeverCopies) {
    World world;
    auto mat = std::make_shared<Material>("Sky", "Skybox/Procedural");
    MeshRenderer* r = make_renderer("R", mat);
    EXPECT_EQ(r->shared_material(), mat);
    EXPECT_FALSE(r->has_own_material(0));
    MaterialPtr first = r->material();
    // The same pointer must come back. A fresh copy on a second call would lose edits made through
    // the first.
    EXPECT_EQ(r->material(), first);
    EXPECT_EQ(first->shader(), "Skybox/Procedural");
    // Setting a shared material again drops the own copy.
    r->set_shared_material(mat);
    EXPECT_FALSE(r->has_own_material(0));
    EXPECT_EQ(r->shared_material(), mat);
}

TEST(Material, MaterialsCopiesEverySlot) {
    World world;
    auto m0 = std::make_shared<Material>("Paint");
    auto m1 = std::make_shared<Material>("Glass");
    auto* r = GameObject::create("Car")->add_component<MeshRenderer>();
    r->set_shared_materials({m0, m1});
    const auto& own = r->materials();
    // An assertion rather than an expectation, since own[1] is indexed next.
    ASSERT_EQ(own.size(), 2u);
    own[1]->set_main_texture_offset({0.25f, 0.0f});
    // The original keeps its zero offset, while the shared view of slot 1 now shows the edited
    // copy.
    EXPECT_EQ(m1->main_texture_offset(), Vector2(0.0f));
    EXPECT_EQ(r->shared_materials()[1]->main_texture_offset(), Vector2(0.25f, 0.0f));
}

TEST(Material, RendererWithoutMaterialGetsADefaultOne) {
    World world;
    auto* r = GameObject::create("Bare")->add_component<MeshRenderer>();
    EXPECT_EQ(r->shared_material(), nullptr);
    // The default is made on request: shared_material() above still reports null for the empty
    // slot. Stops here on null because the next line dereferences it.
    ASSERT_NE(r->material(), nullptr);
    EXPECT_EQ(r->material()->color(), colors::white);
}

}  // namespace
