/*
 * Checks how a transform's world placement, version and active state follow from its own values
 * and its ancestors, and how objects are looked up. Each test builds a World first and then
 * creates its objects in small hierarchies. Expected positions are worked out by hand or, in the
 * exhaustive test, recomputed from local values kept beside the transforms.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/math/rotation.hpp"

using namespace eng;

namespace {
// Compares with a tolerance, since rotations leave small rounding errors.
void expect_vec(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST(TransformTest, WorldPlacementFollowsTheParentChain) {
    World world;
    auto* parent = GameObject::create("P");
    auto* child = GameObject::create("C", parent);
    parent->transform().set_position({10, 0, 0});
    parent->transform().set_rotation(euler(0, 90, 0));
    child->transform().set_local_position({0, 0, 1});
    // The quarter turn about y carries +z to +x, so the local (0, 0, 1) becomes (1, 0, 0), added
    // to the parent's (10, 0, 0).
    expect_vec(child->transform().position(), {11, 0, 0});
    expect_vec(child->transform().forward(), vec_right);
    child->transform().set_position({10, 0, 5});
    // The world offset from the parent is (0, 0, 5); undoing the quarter turn carries +z to -x,
    // giving (-5, 0, 0).
    expect_vec(child->transform().local_position(), {-5, 0, 0});
}

TEST(TransformTest, ReparentingKeepsOrResetsTheWorldPlacement) {
    World world;
    auto* a = GameObject::create("A");
    auto* b = GameObject::create("B");
    auto* c = GameObject::create("C");
    a->transform().set_position({5, 0, 0});
    b->transform().set_position({1, 1, 1});
    c->transform().set_position({1, 1, 1});
    // With true the world position is kept and the local one is recomputed: 1 - 5 = -4 in x.
    b->transform().set_parent(&a->transform(), true);
    expect_vec(b->transform().position(), {1, 1, 1});
    expect_vec(b->transform().local_position(), {-4, 1, 1});
    // With false the local position is kept, so the object moves in the world: 5 + 1 = 6 in x.
    c->transform().set_parent(&a->transform(), false);
    expect_vec(c->transform().local_position(), {1, 1, 1});
    expect_vec(c->transform().position(), {6, 1, 1});
    // A cycle is refused.
    a->transform().set_parent(&b->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
}

TEST(TransformTest, VersionRisesWhenAnAncestorMoves) {
    World world;
    auto* a = GameObject::create("A");
    auto* b = GameObject::create("B", a);
    auto before = b->transform().version();
    a->transform().set_position({0, 1, 0});
    // Nothing was set on b itself; its version must still rise, because its world position changed
    // with its parent.
    EXPECT_GT(b->transform().version(), before);
}

// Moves of a grandparent, parent and child and reads of their placement, in every order of five
// steps: every read gives the placement made from the local values, and a placement read at a
// version is still the placement whenever the version has not risen since (what bodies and
// renderers rely on to skip work).
TEST(TransformTest, PlacementsAndVersionsStayRightThroughMovesAndReadsInEveryOrder) {
    constexpr int chain = 3;
    constexpr int kinds = 2 * chain;  // move node i, or read node i
    constexpr int steps = 5;
    int orders = 1;
    // Ends at 6^5 = 7776, one number for each sequence of five steps.
    for (int i = 0; i < steps; ++i)
        orders *= kinds;
    World world;
    for (int order = 0; order < orders; ++order) {
        GameObject* nodes[chain];
        Vector3 local[chain];
        for (int i = 0; i < chain; ++i) {
            nodes[i] = GameObject::create("N" + std::to_string(i), i ? nodes[i - 1] : nullptr);
            local[i] = {1.0f, 0.0f, 0.0f};
            nodes[i]->transform().set_local_position(local[i]);
            nodes[i]->transform().set_local_rotation(euler(0, 90, 0));
        }
        // Each node turns a quarter about y: the world position from the local values.
        auto expected = [&](int i) {
            Vector3 p{0.0f};
            Quaternion turned = quat_identity();
            for (int k = 0; k <= i; ++k) {
                // The offset is added before the node's own turn, since a rotation moves only the
                // nodes below it. With the starting values the positions are (1, 0, 0), (1, 0, -1)
                // and (0, 0, -1).
                p += turned * local[k];
                turned = turned * euler(0, 90, 0);
            }
            return p;
        };
        // Zero stands for a node not read yet; the check after the steps skips it.
        std::uint64_t seen_version[chain] = {};
        Vector3 seen_position[chain];
        std::string steps_taken;
        // Reads the order as five base-6 digits, lowest first: 0 to 2 move that node, 3 to 5 read
        // node digit - 3. Order 9 has the digits 3, 1, 0, 0, 0: read node 0, move node 1, then
        // move node 0 three times.
        for (int step = 0, code = order; step < steps; ++step, code /= kinds) {
            const int i = code % kinds % chain;
            if (code % kinds < chain) {
                // y grows with each move, so a node never returns to an earlier local position and
                // a stale result cannot pass as current.
                local[i] += Vector3(0.0f, static_cast<float>(step + 1), 0.5f);
                nodes[i]->transform().set_local_position(local[i]);
                steps_taken += " move" + std::to_string(i);
                continue;
            }
            steps_taken += " read" + std::to_string(i);
            seen_version[i] = nodes[i]->transform().version();
            seen_position[i] = nodes[i]->transform().position();
            SCOPED_TRACE(steps_taken);
            expect_vec(seen_position[i], expected(i));
        }
        SCOPED_TRACE(steps_taken);
        for (int i = 0; i < chain; ++i) {
            // Only an unchanged version promises an unchanged position. If it rose, the earlier
            // reading is ignored and just the expected position is checked.
            if (seen_version[i] && nodes[i]->transform().version() == seen_version[i])
                expect_vec(nodes[i]->transform().position(), seen_position[i]);
            expect_vec(nodes[i]->transform().position(), expected(i));
        }
        // Stops at the first failing order, whose trace names the steps taken, rather than
        // reporting thousands more.
        if (::testing::Test::HasFailure())
            return;
        // Clears this order's chain through its root; otherwise the shared World would gather
        // three more objects per order.
        destroy(nodes[0]);
        world.frame(1.0 / 60.0);
    }
}

TEST(TransformTest, ReparentingUnderAnInactiveParentDeactivates) {
    World world;
    auto* off = GameObject::create("Off");
    off->set_active(false);
    auto* obj = GameObject::create("Obj");
    obj->transform().set_parent(&off->transform());
    // The object's own flag is untouched; only the state that includes its ancestors turns off, so
    // detaching it restores activity.
    EXPECT_TRUE(obj->active_self());
    EXPECT_FALSE(obj->active_in_hierarchy());
    obj->transform().set_parent(nullptr);
    EXPECT_TRUE(obj->active_in_hierarchy());
}

TEST(TransformTest, LookupsByNamePathAndTag) {
    World world;
    auto* level = GameObject::create("Level");
    auto* spawn = GameObject::create("Spawn", level);
    spawn->set_tag("Respawn");
    auto* hidden = GameObject::create("Hidden", level);
    hidden->set_active(false);
    EXPECT_EQ(GameObject::find("Spawn"), spawn);
    EXPECT_EQ(GameObject::find("Level/Spawn"), spawn);
    // The global search skips inactive objects, unlike the search through a transform below.
    EXPECT_EQ(GameObject::find("Hidden"), nullptr);
    EXPECT_EQ(level->transform().find("Hidden"), &hidden->transform());  // inactive included
    EXPECT_EQ(GameObject::find_with_tag("Respawn"), spawn);
    EXPECT_EQ(GameObject::find_objects_with_tag("Respawn").size(), 1u);
    level->set_layer(40);
    // Layer 40 is not accepted, and the object reports layer 0.
    EXPECT_EQ(level->layer(), 0);
}
