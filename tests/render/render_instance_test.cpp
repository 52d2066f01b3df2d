// Renderers keep their render-instance slots current, and a view's collect reads only the
// slots: what it draws must follow every change a game makes to a renderer, its object, its
// mesh and its materials.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/mesh_builder.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/render_system.hpp"

using namespace eng;

namespace {

MeshRenderer* place(const char* name, const Vector3& at, MeshPtr mesh = make_box()) {
    GameObject* obj = GameObject::create(name);
    obj->transform().set_position(at);
    obj->add_component<MeshFilter>()->set_mesh(std::move(mesh));
    return obj->add_component<MeshRenderer>();
}

// The live slots in table order.
std::vector<const RenderInstance*> live_slots() {
    std::vector<const RenderInstance*> out;
    for (const RenderInstance& in : RenderSystem::current().update_instances().slots())
        if (in.mesh)
            out.push_back(&in);
    return out;
}

// Looking along +Z from the origin.
ViewCull view_ahead(std::uint32_t mask = 0xffffffffu) {
    ViewCull v;
    v.view_proj = glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 100.0f);
    v.culling_mask = mask;
    return v;
}

MeshPtr two_part_mesh() {
    MeshBuilder b;
    b.append(*make_box(), Matrix4{1.0f});
    b.next_submesh();
    b.append(*make_box(), glm::translate(Matrix4{1.0f}, Vector3{0.0f, 2.0f, 0.0f}));
    return b.build("TwoParts");
}

TEST(RenderInstances, ARendererWritesOneSlotPerDrawnMaterialAndFollowsItsObject) {
    World world;
    auto red = std::make_shared<Material>("Red");
    auto blue = std::make_shared<Material>("Blue");
    MeshRenderer* r = place("Robot", {1.0f, 0.0f, 5.0f}, two_part_mesh());
    r->set_shared_materials({red, blue, red});  // one more material than sub-meshes

    auto slots = live_slots();
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_TRUE(slots[0]->first);
    EXPECT_FALSE(slots[1]->first);
    EXPECT_EQ(slots[0]->material, &red->block());
    EXPECT_EQ(slots[1]->material, &blue->block());
    EXPECT_EQ(slots[1]->submesh.index_start, slots[0]->submesh.index_count);
    EXPECT_EQ(Vector3(slots[0]->matrix[3]), Vector3(1.0f, 0.0f, 5.0f));
    EXPECT_EQ(slots[0]->bounds.center, r->bounds().center);

    // A parent's move reaches the child's slots through the transform's version.
    GameObject* carrier = GameObject::create("Carrier");
    r->transform().set_parent(&carrier->transform());
    carrier->transform().set_position({0.0f, 3.0f, 0.0f});
    slots = live_slots();
    EXPECT_EQ(Vector3(slots[1]->matrix[3]), Vector3(1.0f, 3.0f, 5.0f));
    EXPECT_EQ(slots[1]->bounds.center, r->bounds().center);

    // The layer and the shadow switch are plain fields: read at the next update.
    r->game_object().set_layer(5);
    r->cast_shadows = false;
    slots = live_slots();
    EXPECT_EQ(slots[0]->layer_bit, 1u << 5);
    EXPECT_FALSE(slots[1]->cast_shadows);

    // A renderer's own copy replaces the shared block; a property change shows through it.
    r->material()->set_color(colors::green);
    slots = live_slots();
    EXPECT_NE(slots[0]->material, &red->block());
    EXPECT_EQ(slots[0]->material->color, colors::green);
    EXPECT_EQ(slots[1]->material, &blue->block());

    r->set_shared_materials({});  // none: the whole mesh with the default material
    slots = live_slots();
    ASSERT_EQ(slots.size(), 1u);
    EXPECT_EQ(slots[0]->material, &MaterialBlock::fallback());
}

TEST(RenderInstances, SlotsComeAndGoWithTheRendererAndItsMesh) {
    World world;
    MeshRenderer* r = place("Box", {0.0f, 0.0f, 5.0f});
    EXPECT_EQ(live_slots().size(), 1u);

    r->set_enabled(false);
    EXPECT_TRUE(live_slots().empty());
    r->set_enabled(true);
    EXPECT_EQ(live_slots().size(), 1u);
    r->game_object().set_active(false);
    EXPECT_TRUE(live_slots().empty());
    r->game_object().set_active(true);

    const MeshPtr tall = make_box({1.0f, 4.0f, 1.0f});
    r->game_object().get_component<MeshFilter>()->set_mesh(tall);
    ASSERT_EQ(live_slots().size(), 1u);
    EXPECT_EQ(live_slots()[0]->mesh, tall);
    EXPECT_FLOAT_EQ(live_slots()[0]->bounds.extents.y, 2.0f);

    // An index past the vertices leaves the mesh undrawable until it is mended.
    tall->indices.back() = static_cast<std::uint32_t>(tall->positions.size() + 7);
    tall->mark_changed();
    EXPECT_FALSE(live_slots()[0]->drawable);
    tall->indices.back() = 0;
    tall->mark_changed();
    EXPECT_TRUE(live_slots()[0]->drawable);

    r->game_object().get_component<MeshFilter>()->set_mesh(nullptr);
    EXPECT_TRUE(live_slots().empty());

    r->game_object().get_component<MeshFilter>()->set_mesh(make_box());
    EXPECT_EQ(live_slots().size(), 1u);
    destroy(&r->game_object());
    world.frame(1.0 / 60.0);
    EXPECT_TRUE(live_slots().empty());
}

TEST(RenderInstances, AViewCollectsWhatItSeesInDrawingOrder) {
    World world;
    auto glass = std::make_shared<Material>("Glass");
    glass->set_transparent(true);
    auto stone = std::make_shared<Material>("Stone");
    auto glow = std::make_shared<Material>("Glow", "Unlit/Color");
    MeshRenderer* near_glass = place("NearGlass", {0.0f, 0.0f, 4.0f});
    MeshRenderer* far_glass = place("FarGlass", {1.0f, 0.0f, 9.0f});
    MeshRenderer* twin_glass = place("TwinGlass", {-1.0f, 0.0f, 9.0f});  // as far as FarGlass
    for (MeshRenderer* r : {near_glass, far_glass, twin_glass})
        r->set_shared_material(glass);
    const MeshPtr block = make_box();
    MeshRenderer* near_stone = place("NearStone", {1.0f, 0.0f, 3.0f}, block);
    MeshRenderer* far_stone = place("FarStone", {-1.0f, 0.0f, 20.0f}, block);
    for (MeshRenderer* r : {near_stone, far_stone})
        r->set_shared_material(stone);
    place("Lamp", {2.0f, 0.0f, 6.0f})->set_shared_material(glow);
    place("Behind", {0.0f, 0.0f, -5.0f})->set_shared_material(stone);
    MeshRenderer* hidden = place("OtherLayer", {0.0f, 1.0f, 6.0f});
    hidden->set_shared_material(stone);
    hidden->game_object().set_layer(3);
    MeshPtr broken = make_box();
    broken->indices.front() = 999;
    broken->mark_changed();
    place("Broken", {0.0f, -1.0f, 6.0f}, broken)->set_shared_material(stone);

    ViewDraws view;
    collect_view(RenderSystem::current().update_instances(), view_ahead(~(1u << 3)), view);
    EXPECT_EQ(view.visible_renderers, 6);  // not the broken mesh, the other layer or Behind
    EXPECT_EQ(view.culled_renderers, 1);   // Behind
    ASSERT_EQ(view.transparent.size(), 3u);
    // Back to front; equally far ones in the order they were enabled.
    auto place_of = [](const MeshDraw& d) { return Vector3((*d.model)[3]); };
    EXPECT_EQ(place_of(view.transparent[0]), far_glass->transform().position());
    EXPECT_EQ(place_of(view.transparent[1]), twin_glass->transform().position());
    EXPECT_EQ(place_of(view.transparent[2]), near_glass->transform().position());
    ASSERT_EQ(view.opaque.size(), 3u);
    // The stone batch (both stones together) goes by its nearest member, before the lamp.
    EXPECT_EQ(view.opaque[0].material, &stone->block());
    EXPECT_TRUE(same_batch(view.opaque[0], view.opaque[1]));
    EXPECT_EQ(view.opaque[2].material, &glow->block());

    // Casters: lit, opaque and casting; the lamp is unlit and glass lets light through.
    far_stone->cast_shadows = false;
    std::vector<MeshDraw> casters;
    const ViewCull v = view_ahead();
    collect_casters(RenderSystem::current().update_instances(), v.culling_mask,
                    Frustum(v.view_proj), casters);
    ASSERT_EQ(casters.size(), 2u);  // the near stone and the other layer's
    EXPECT_EQ(casters[0].material, nullptr);
}

}  // namespace
