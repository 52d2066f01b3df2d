/*
 * Bakes navigation meshes from boxes flagged as static and checks the point queries and the agents
 * that walk on them. A test places its boxes, builds the mesh or loads it from a file, then steps
 * the world frame by frame and reads back where the agents went. The mesh is reached through
 * static NavMesh calls, so the boxes have to stand before the build and the build has to come
 * before sampling. A refused load is expected to leave the earlier mesh in use, and the file tests
 * sample it again to prove that.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/navigation/navigation_static.hpp"
#include "engine/navigation/navigation_system.hpp"
#include "engine/navigation/navmesh.hpp"
#include "engine/navigation/navmesh_agent.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/platform/file_io.hpp"
#include "engine/platform/log.hpp"

#include <nlohmann/json.hpp>
#include "tests/support/frame_step.hpp"
#include "tests/support/log_watch.hpp"
#include "tests/support/temp_dir.hpp"

using namespace eng;

namespace {

using test::frame_dt;

class NavigationTest : public testing::Test {
  protected:
    // GoogleTest makes a new fixture object per test, so each test starts with its own world.
    // GameObject::create is handed no world; what it makes ends up in this one.
    World world;

    // A flagged static box; its top face is walkable unless the area says otherwise.
    GameObject* block(const std::string& name, const Vector3& center, const Vector3& size,
                      int area = area_walkable) {
        GameObject* obj = GameObject::create(name);
        obj->transform().set_position(center);
        obj->add_component<BoxCollider>()->set_size(size);
        obj->add_component<NavigationStatic>()->set_area(area);
        return obj;
    }

    // Centre -0.5 and height 1 put the top face at y = 0, which is why the tests place agents and
    // destinations at y 0. The default size spans -15 to 15 in x and z.
    void ground(float size = 30.0f) { block("Ground", {0, -0.5f, 0}, {size, 1, size}); }

    NavMeshAgent* agent(const Vector3& at) {
        GameObject* obj = GameObject::create("Agent");
        obj->transform().set_position(at);
        return obj->add_component<NavMeshAgent>();
    }

    void run_seconds(double s) {
        // The cast drops a partial frame, so the simulated time can fall slightly short of s but
        // does not exceed it.
        for (int i = 0; i < static_cast<int>(s / frame_dt); ++i)
            world.frame(frame_dt);
    }
};

TEST_F(NavigationTest, SamplingFindsTheNearbyMeshPointAndNothingBeyondTheRadius) {
    ground();
    // Covers 7 to 13 in x and z with its top level with the ground, so area 3 has to replace the
    // walkable area there.
    block("Mud", {10, -0.5f, 10}, {6, 1.0f, 6}, 3);  // same height, area 3
    ASSERT_TRUE(NavMesh::build());
    auto p = NavMesh::sample_position({2, 1.5f, -3}, 2.0f);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, 2.0f, 0.05f);
    EXPECT_NEAR(p->z, -3.0f, 0.05f);
    EXPECT_NEAR(p->y, 0.0f, 0.2f);
    EXPECT_FALSE(NavMesh::sample_position({2, 3.0f, -3}, 2.0f));  // 3 m above: out of reach
    EXPECT_FALSE(NavMesh::sample_position({40, 0, 0}, 5.0f));     // off the mesh
    // The last argument is a bit mask over area numbers: 1 << 3 admits area 3 alone.
    EXPECT_TRUE(NavMesh::sample_position({10, 0, 10}, 0.5f, 1 << 3));
    auto walkable_only = NavMesh::sample_position({10, 0, 10}, 5.0f, 1 << area_walkable);
    ASSERT_TRUE(walkable_only);
    // The mud's edge lies 3 m from its centre along x or z, so the nearest walkable point is about
    // that far off on one axis. The larger axis offset is taken because the patch is square; 2.9
    // leaves a little room for the bake's precision.
    EXPECT_GT(std::max(std::abs(walkable_only->x - 10), std::abs(walkable_only->z - 10)), 2.9f);
}

TEST_F(NavigationTest, AgentWalksRoundAnObstacleToItsDestination) {
    ground();
    block("Wall", {0, 1, 0}, {1, 2, 12});  // x -0.5..0.5, z -6..6
    ASSERT_TRUE(NavMesh::build());
    NavMeshAgent* a = agent({-5, 0, 0});
    EXPECT_TRUE(a->set_destination({5, 0, 0}));
    // Largest sideways offset on the way. The straight line keeps z at 0 and the wall ends at 6,
    // so more than 6 proves the detour.
    float widest = 0.0f;
    // Ends early on arrival and gives up after 900 frames, so a stuck agent fails the distance
    // check below instead of looping forever.
    for (int i = 0; i < 60 * 15 && glm::distance(a->transform().position(), {5, 0, 0}) > 0.2f;
         ++i) {
        world.frame(frame_dt);
        widest = std::max(widest, std::abs(a->transform().position().z));
    }
    EXPECT_LT(glm::distance(a->transform().position(), Vector3(5, 0, 0)), 0.2f);
    EXPECT_GT(widest, 6.0f);  // it went round the end of the wall
    EXPECT_LT(a->remaining_distance(), 0.3f);
}

TEST_F(NavigationTest, StoppedAgentStaysAndWalksOnWhenReleased) {
    ground();
    ASSERT_TRUE(NavMesh::build());
    NavMeshAgent* a = agent({-10, 0, 0});
    a->set_destination({10, 0, 0});
    run_seconds(1.0);
    a->set_is_stopped(true);
    // One frame passes after the stop before the position is noted, so the stop has taken effect
    // by then.
    world.frame(frame_dt);
    Vector3 held = a->transform().position();
    run_seconds(1.0);
    EXPECT_LT(glm::distance(a->transform().position(), held), 1e-3f);
    // Stopping must keep the destination: the remaining distance is still known, and the release
    // below walks on without a new set_destination.
    EXPECT_GT(a->remaining_distance(), 10.0f);
    a->set_is_stopped(false);
    run_seconds(1.0);
    EXPECT_GT(a->transform().position().x, held.x + 1.0f);
}

TEST_F(NavigationTest, SpeedIsRespected) {
    ground();
    ASSERT_TRUE(NavMesh::build());
    struct Case {
        float speed;
    };
    for (Case c : {Case{1.5f}, Case{4.0f}}) {
        NavMeshAgent* a = agent({-12, 0, c.speed});
        a->set_speed(c.speed);
        // At 100 m/s² even the faster agent is at full speed after 0.04 s, so the start hardly
        // shortens the distance covered.
        a->set_acceleration(100.0f);
        // The goal is 24 m away and the faster agent covers 8 m in two seconds, so slowing down on
        // arrival cannot spoil the measurement.
        a->set_destination({12, 0, c.speed});
        run_seconds(2.0);
        float moved = a->transform().position().x + 12.0f;
        // At speed 4 the agent must have moved between 7.2 and 8.05 m, at 1.5 between 2.7 and 3.05
        // m.
        EXPECT_LE(moved, c.speed * 2.0f + 0.05f) << c.speed;
        EXPECT_GE(moved, c.speed * 2.0f * 0.9f) << c.speed;
        EXPECT_LE(glm::length(a->velocity()), c.speed + 1e-3f);
        destroy(&a->game_object());
    }
}

TEST_F(NavigationTest, BakedFileLoadsAndADamagedOneIsRefusedKeepingTheMesh) {
    ground();
    auto data = bake_navmesh(collect_navmesh_sources(world));
    ASSERT_TRUE(data);
    test::TempDir dir;
    ASSERT_TRUE(data->save(dir / "level.nav"));
    ASSERT_TRUE(NavMesh::load(dir / "level.nav"));
    EXPECT_TRUE(NavMesh::sample_position({1, 0, 1}, 1.0f));

    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // load. They are 12 in number, fewer than the 40 of a file header.
    std::ofstream(dir / "bad.nav", std::ios::binary) << "ZNAV\x01garbage";
    test::LogWatch watch;
    EXPECT_FALSE(NavMesh::load(dir / "bad.nav"));
    EXPECT_TRUE(watch.has(log::Level::error, {"bad.nav", "damaged"}));
    EXPECT_FALSE(NavMesh::load(dir / "missing.nav"));
    EXPECT_TRUE(NavMesh::sample_position({1, 0, 1}, 1.0f));  // the loaded mesh stays
}

// One changed count in a baked tile, or a grid too large to allocate, is refused before Detour
// sees it, with an error naming the file; the mesh already loaded stays.
TEST_F(NavigationTest, TilesAndGridsThatDoNotAgreeWithTheirDataAreRefused) {
    ground();
    auto data = bake_navmesh(collect_navmesh_sources(world));
    ASSERT_TRUE(data);
    test::TempDir dir;
    ASSERT_TRUE(data->save(dir / "level.nav"));
    ASSERT_TRUE(NavMesh::load(dir / "level.nav"));
    const std::string good = *read_text(dir / "level.nav");

    // File header: magic, version, origin, tile width and height, budgets, tile count (40
    // bytes); then each tile's length and its Detour data.
    constexpr std::size_t tile_at = 44;
    // Offsets count from the start of the first tile's Detour data, which begins at 44: the 40
    // bytes of file header and the 4 bytes of that tile's length.
    struct Field {
        const char* name;
        std::size_t offset;  // within the tile header
    };
    // Detour's tile header opens with six 4-byte fields (magic, version, x, y, layer, user id), so
    // polyCount sits at 24 and the counts after it follow 4 bytes apart.
    const Field fields[] = {{"polyCount", 24},       {"vertCount", 28},
                            {"maxLinkCount", 32},    {"detailMeshCount", 36},
                            {"detailVertCount", 40}, {"detailTriCount", 44},
                            {"bvNodeCount", 48},     {"offMeshConCount", 52}};
    for (const Field& f : fields) {
        // Off by one either way, too large by 1048576, and far below zero, so a check that only
        // looks for counts that are too big is not enough.
        for (std::int32_t delta : {-1, 1, 1 << 20, -(1 << 30)}) {
            // Starts from the good bytes again each time, so exactly one count is wrong per load.
            std::string bad = good;
            std::int32_t v = 0;
            std::memcpy(&v, bad.data() + tile_at + f.offset, 4);
            v += delta;
            std::memcpy(bad.data() + tile_at + f.offset, &v, 4);
            ASSERT_TRUE(write_text_atomic(dir / "bad.nav", bad));
            test::LogWatch watch;
            EXPECT_FALSE(NavMesh::load(dir / "bad.nav")) << f.name << " " << delta;
            EXPECT_TRUE(watch.has(log::Level::error, {"bad.nav", "damaged"})) << f.name;
        }
    }

    // The header alone, without tiles. The budgets for tiles and for polygons per tile sit at 28
    // and 32, the tile count at 36.
    std::string huge_grid = good.substr(0, 40);
    // Room for 134217728 tiles of one polygon, with a tile count of 0 that matches the absence of
    // tile data. That leaves the budget as the reason for refusal, and the error has to say so.
    const std::int32_t tiles = 1 << 27, polys = 1, none = 0;
    std::memcpy(huge_grid.data() + 28, &tiles, 4);
    std::memcpy(huge_grid.data() + 32, &polys, 4);
    std::memcpy(huge_grid.data() + 36, &none, 4);
    ASSERT_TRUE(write_text_atomic(dir / "huge.nav", huge_grid));
    test::LogWatch watch;
    EXPECT_FALSE(NavMesh::load(dir / "huge.nav"));
    EXPECT_TRUE(watch.has(log::Level::error, {"huge.nav", "budget"}));
    EXPECT_TRUE(NavMesh::sample_position({1, 0, 1}, 1.0f));
}

TEST_F(NavigationTest, AgentWaitsOffTheMeshUntilThereIsOne) {
    NavMeshAgent* a = agent({0, 0, 0});
    // Set while no mesh exists and not repeated later, so the agent must remember it until the
    // build.
    a->set_destination({5, 0, 0});
    world.frame(frame_dt);
    EXPECT_FALSE(a->is_on_navmesh());
    ground();
    ASSERT_TRUE(NavMesh::build());
    run_seconds(3.0);
    EXPECT_TRUE(a->is_on_navmesh());
    EXPECT_NEAR(a->transform().position().x, 5.0f, 0.2f);
}

}  // namespace

TEST_F(NavigationTest, AWideFlatGroundBakesAsItsTopFaceWithinTheBounds) {
    ground(2400.0f);
    NavMeshBuildSettings settings;
    // The two components bound x and z: the baked part is 60 m by 80 m of a ground 2400 m wide.
    settings.bounds_min = {-30.0f, -40.0f};
    settings.bounds_max = {30.0f, 40.0f};
    ASSERT_TRUE(NavMesh::build(settings));
    // Both halves of the top face, at its height (a hull of so flat a box slants across it).
    for (const Vector3& at : {Vector3(20, 0, -25), Vector3(-20, 0, 25), Vector3(-25, 0, -35)}) {
        auto p = NavMesh::sample_position(at, 1.0f);
        ASSERT_TRUE(p) << at.x << "," << at.z;
        EXPECT_NEAR(p->y, 0.0f, 0.2f);
    }
    // A 2 m search from x = 40 reaches 38, still 8 m short of the edge at 30. The next point
    // misses the edge at z = 40 by the same margin.
    EXPECT_FALSE(NavMesh::sample_position({40, 0, 0}, 2.0f));  // beyond the bounds
    EXPECT_FALSE(NavMesh::sample_position({0, 0, 50}, 2.0f));
}

// Two agents walking head-on along one line, at each quality of avoidance.
TEST_F(NavigationTest, AgentsPassEachOtherAtEveryAvoidanceQuality) {
    ground();
    ASSERT_TRUE(NavMesh::build());
    for (ObstacleAvoidance q : {ObstacleAvoidance::low, ObstacleAvoidance::medium,
                                ObstacleAvoidance::good, ObstacleAvoidance::high}) {
        // The two start lines are 0.1 m apart, so agents that ignored each other would nearly
        // touch; the 0.8 m asked for below needs a real sidestep.
        NavMeshAgent* a = agent({-8, 0, 0.05f});
        NavMeshAgent* b = agent({8, 0, -0.05f});
        for (NavMeshAgent* x : {a, b})
            x->set_obstacle_avoidance(q);
        a->set_destination({8, 0, 0});
        b->set_destination({-8, 0, 0});
        float closest = 100.0f;
        for (int i = 0; i < 60 * 8; ++i) {
            world.frame(frame_dt);
            closest = std::min(closest,
                               glm::distance(a->transform().position(), b->transform().position()));
        }
        const int type = static_cast<int>(q);
        EXPECT_LT(glm::distance(a->transform().position(), Vector3(8, 0, 0)), 0.3f) << type;
        EXPECT_LT(glm::distance(b->transform().position(), Vector3(-8, 0, 0)), 0.3f) << type;
        EXPECT_GT(closest, 0.8f) << "they kept apart at type " << type;
        destroy(&a->game_object());
        destroy(&b->game_object());
        // Lets the destroyed pair go before the next one starts from the same places.
        world.frame(frame_dt);
    }
    test::LogWatch log;
    NavMeshAgent* a = agent({0, 0, 0});
    // Sets the quality by field name as a plain number: 1 means low, while 7 names no quality and
    // must leave the earlier value.
    const FieldInfo* field = a->class_info().find_field("obstacleAvoidanceType");
    ASSERT_TRUE(field);
    field->set(*a, 1);
    EXPECT_EQ(a->obstacle_avoidance(), ObstacleAvoidance::low);
    field->set(*a, 7);
    EXPECT_EQ(a->obstacle_avoidance(), ObstacleAvoidance::low) << "a type out of range is refused";
    EXPECT_TRUE(log.has(log::Level::error, {"obstacleAvoidanceType", "7"}));
}

// A destination moved a little every frame (a chased target) is reached where it comes to rest.
TEST_F(NavigationTest, ADestinationMovedInSmallStepsIsReachedWhereItStops) {
    ground();
    ASSERT_TRUE(NavMesh::build());
    NavMeshAgent* a = agent({-10, 0, 0});
    a->set_speed(6.0f);
    Vector3 target{-4, 0, 0};
    // Sixty steps carry the target from (-4, 0) to about (2, 1.8) in x and z. An agent that began
    // its path anew on every call might never get going.
    for (int i = 0; i < 60; ++i) {
        target.x += 0.1f;  // two metres a second
        target.z += 0.03f;
        a->set_destination(target);
        world.frame(frame_dt);
    }
    run_seconds(4.0);
    EXPECT_LT(glm::distance(a->transform().position(), target), 0.2f);
    // Compared exactly: the getter returns the last point given, not one shifted onto the mesh.
    EXPECT_EQ(a->destination(), target);
}
