/*
 * Checks raycasts, overlaps and sphere casts against colliders placed at known spots, so that the
 * expected distances follow from plain arithmetic. Most tests query straight after placing or
 * moving objects, without stepping the world, which means a query itself has to take in pending
 * changes. Layer masks and trigger handling are passed with a call, and a miss comes back as an
 * empty result.
 */
#include <gtest/gtest.h>

#include "engine/physics/capsule_collider.hpp"
#include "engine/physics/mesh_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "physics_fixture.hpp"

using namespace eng;

namespace {

class QueryTest : public test::PhysicsTest {};

TEST_F(QueryTest, RaycastFindsTheNearestBoxSkippingMaskedLayersAndTriggersWhenAsked) {
    box("Trigger", {0, 0, 2}, {1, 1, 1}, 0, true);
    box("Masked", {0, 0, 4}, {1, 1, 1}, 8);
    box("Near", {0, 0, 6}, {1, 1, 1});
    box("Far", {0, 0, 9}, {1, 1, 1});
    // One bit stands for one layer, so clearing bit 8 hides Masked and leaves the layer 0 boxes in
    // view.
    const LayerMask no_8 = all_layers & ~(1u << 8);

    // Trigger and Masked both stand in front of Near, so it is found only if both filters work.
    // Its near face is at 6 - 0.5 = 5.5, and the normal points back along the ray.
    auto hit =
        Physics::raycast({0, 0, 0}, vec_forward, 100.0f, no_8, QueryTriggerInteraction::ignore);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->game_object().name(), "Near");
    EXPECT_NEAR(hit->distance, 5.5f, 1e-3f);
    EXPECT_NEAR(hit->point.z, 5.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);

    // Without the last argument triggers count as hits, so the box at z 2 comes first.
    EXPECT_EQ(
        Physics::raycast({0, 0, 0}, vec_forward, 100.0f, no_8)->collider->game_object().name(),
        "Trigger");
    EXPECT_EQ(Physics::raycast({0, 0, 0}, vec_forward, 100.0f, all_layers,
                               QueryTriggerInteraction::ignore)
                  ->collider->game_object()
                  .name(),
              "Masked");
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, vec_forward, 5.0f, no_8,
                                  QueryTriggerInteraction::ignore));  // too short to reach
    // A direction of zero length gives no hit rather than an error.
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, Vector3(0.0f)));
}

TEST_F(QueryTest, RaycastStartingWithinAShapesMarginStillHitsIt) {
    // Centred half a unit down and one unit high, the ground has its top at y 0, so the distance
    // to it equals the starting height.
    box("Ground", {0, -0.5f, 0}, {200, 1, 200});
    // The heights go down to 2 mm, where a shape's collision margin could already swallow the
    // ray's start and lose the ground.
    for (float above : {0.002f, 0.01f, 0.03f, 0.1f}) {
        auto hit = Physics::raycast({0, above, 0}, -vec_up, 0.3f);
        ASSERT_TRUE(hit) << above;
        EXPECT_NEAR(hit->distance, above, 2e-3f) << above;
    }
}

TEST_F(QueryTest, RaycastAllReturnsEveryColliderNearestFirst) {
    // A is created before B but lies farther away, so creation order cannot pass for order by
    // distance.
    box("A", {0, 0, 6}, {1, 1, 1});
    box("B", {0, 0, 3}, {1, 1, 1});
    box("C", {0, 0, 9}, {1, 1, 1}, 4);
    auto hits = Physics::raycast_all({0, 0, 0}, vec_forward, 100.0f, all_layers & ~(1u << 4));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->game_object().name(), "B");
    EXPECT_EQ(hits[1].collider->game_object().name(), "A");
}

TEST_F(QueryTest, OverlapSphereFindsWhatReachesIntoItAndNotWhatIsWhollyOutside) {
    // The centre at x 21 is outside the radius of 20, so the test must be made against the shape
    // and not the position. The other box comes no nearer than 22.5.
    GameObject* reaching = box("Reaching", {21, 0, 0}, {4, 1, 1});  // spans x 19..23
    box("Outside", {0, 0, 23}, {4, 1, 1});                          // z 22.5..23.5
    auto found = Physics::overlap_sphere({0, 0, 0}, 20.0f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(&found[0]->game_object(), reaching);
    // Both boxes are on layer 0, which this mask leaves out.
    EXPECT_TRUE(Physics::overlap_sphere({0, 0, 0}, 20.0f, ~(1u << 0)).empty());
}

TEST_F(QueryTest, SphereCastStopsAtTheFirstColliderTheSphereTouches) {
    box("Wall", {0, 0, 10}, {4, 4, 1});
    auto hit = Physics::sphere_cast({0, 0, 0}, 1.0f, vec_forward, 50.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->game_object().name(), "Wall");
    // The distance is how far the sphere's centre travels, not where it touches: 9.5 less the
    // radius of 1 gives 8.5.
    EXPECT_NEAR(hit->distance, 8.5f, 0.05f);  // the sphere's front reaches the face at 9.5
    // Starting at x 3.5 the sphere reaches in to 2.5, while the wall ends at 2, so it passes by.
    EXPECT_FALSE(Physics::sphere_cast({3.5f, 0, 0}, 1.0f, vec_forward, 50.0f));
}

TEST_F(QueryTest, SphereCastStartingInsideAColliderSkipsItAndFindsTheNextOne) {
    // A capsule standing on its body around the start, as a character's own shape is.
    GameObject* self = box("Self", {0, 1, 0}, {1, 2, 1});
    self->add_component<Rigidbody>()->set_use_gravity(false);
    box("Ceiling", {0, 4, 0}, {4, 0.5f, 4});  // underside at 3.75
    // The sphere starts inside Self, which spans y 0 to 2. Its top is at 0.4, leaving 3.75 - 0.4 =
    // 3.35 to the ceiling.
    auto hit = Physics::sphere_cast({0, 0.2f, 0}, 0.2f, vec_up, 5.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->game_object().name(), "Ceiling");
    EXPECT_NEAR(hit->distance, 3.35f, 0.05f);
    // A cast of 3 ends short of the ceiling, and Self must not turn up as a hit in its stead.
    EXPECT_FALSE(Physics::sphere_cast({0, 0.2f, 0}, 0.2f, vec_up, 3.0f));
}

TEST_F(QueryTest, DeactivationRemovesAColliderFromQueriesAndReactivationRestoresIt) {
    GameObject* b = box("Box", {0, 0, 5}, {1, 1, 1});
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, vec_forward));
    b->set_active(false);
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, vec_forward));
    EXPECT_TRUE(Physics::overlap_sphere({0, 0, 5}, 1.0f).empty());
    // Moved while inactive: on return the collider must answer from its new place, with the near
    // face at 7.5, and not from where it was switched off.
    b->transform().set_position({0, 0, 8});
    b->set_active(true);
    EXPECT_NEAR(Physics::raycast({0, 0, 0}, vec_forward)->distance, 7.5f, 1e-3f);
    // Disabling the component alone is enough to hide it, though its object stays active.
    b->get_component<BoxCollider>()->set_enabled(false);
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, vec_forward));
}

TEST_F(QueryTest, ShapesAnswerWithTheirOwnGeometryAndScale) {
    GameObject* cap = GameObject::create("Capsule");
    cap->transform().set_position({0, 0, 10});
    auto* c = cap->add_component<CapsuleCollider>();
    c->set_direction(0);  // lying along x: 2 long, radius 0.5
    // The capsule reaches from x -1 to 1, so a ray from -5 travels 4. Doubling the scale moves the
    // near end to -2 and shortens that to 3.
    EXPECT_NEAR(Physics::raycast({-5, 0, 10}, vec_right)->distance, 4.0f, 1e-3f);
    cap->transform().set_local_scale({2, 2, 2});
    EXPECT_NEAR(Physics::raycast({-5, 0, 10}, vec_right)->distance, 3.0f, 1e-3f);

    GameObject* floor = GameObject::create("Floor");
    auto* mesh = floor->add_component<MeshCollider>();
    // Two triangles share the diagonal from the first corner to the third, and their winding makes
    // them face up. The ray at x 0.5, z 0.5 comes down exactly on that shared edge, where a gap
    // would let it through.
    mesh->set_mesh({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}}, {0, 2, 1, 0, 3, 2});
    floor->transform().set_position({0, -3, 0});
    EXPECT_NEAR(Physics::raycast({0.5f, 0, 0.5f}, -vec_up)->distance, 3.0f, 1e-3f);
    // With one vertex, indices 1 and 2 point at nothing. The earlier mesh is not kept either, as
    // the next ray shows.
    mesh->set_mesh({{0, 0, 0}}, {0, 1, 2});  // out of range: refused, nothing to hit
    EXPECT_FALSE(Physics::raycast({0.5f, 0, 0.5f}, -vec_up));
}

}  // namespace

// Queries between moves: each sees the world as it stands, whether the collider, a parent of
// it or its layer changed, and however many queries came before with nothing changed.
TEST_F(QueryTest, QueriesSeeWhatMovedOrChangedLayerSinceTheLastQuery) {
    eng::GameObject* holder = eng::GameObject::create("Holder");
    eng::GameObject* target = box("Target", {0, 0, 5}, {1, 1, 1}, 3);
    target->transform().set_parent(&holder->transform());
    // A miss is given as -1, in front of every place the target takes, so it cannot be mistaken
    // for a hit. The mask lets through layer 3 alone.
    const auto hit_z = [] {
        auto hit = eng::Physics::raycast({0, 0, 0}, {0, 0, 1}, 100.0f, 1u << 3);
        return hit ? hit->point.z : -1.0f;
    };
    EXPECT_NEAR(hit_z(), 4.5f, 1e-3f);
    EXPECT_NEAR(hit_z(), 4.5f, 1e-3f) << "asked again with nothing moved";
    target->transform().set_position({0, 0, 8});
    EXPECT_NEAR(hit_z(), 7.5f, 1e-3f) << "moved itself";
    // The target stood at 8 under a holder at the origin, so moving the holder by 2 puts it at 10
    // and its near face at 9.5.
    holder->transform().set_position({0, 0, 2});
    EXPECT_NEAR(hit_z(), 9.5f, 1e-3f) << "moved with its parent";
    holder->transform().set_position({0, 0, 3});
    holder->transform().set_position({0, 0, 4});
    // Positions are set, not added up: the holder ends at 4, the target at 12 and its face at
    // 11.5.
    EXPECT_NEAR(hit_z(), 11.5f, 1e-3f) << "moved twice between queries";
    target->set_layer(4);
    EXPECT_LT(hit_z(), 0.0f) << "on a layer the query leaves out";
    target->set_layer(3);
    EXPECT_NEAR(hit_z(), 11.5f, 1e-3f);
    // A world frame in between must not leave later moves unnoticed. With the holder back at the
    // origin the face is at 7.5 again.
    run(1);
    holder->transform().set_position({0, 0, 0});
    EXPECT_NEAR(hit_z(), 7.5f, 1e-3f) << "moved after a step";
}
