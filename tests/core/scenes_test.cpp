/*
 * Checks how a world switches scenes and builds prefabs. The fixture registers two scenes whose
 * builder functions create objects carrying a counting behaviour, and the tests compare its counts
 * and the objects found by path before and after a load. load_scene_now switches at once, while
 * load_scene and load_scene_async need frames to run before the new scene is active.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/math/rotation.hpp"
#include "tests/support/frame_step.hpp"

using namespace eng;

namespace {

using test::frame_dt;

// The counters are static because the objects that carry the behaviour are destroyed by the loads
// under test, and the counts have to outlive them.
class Marker : public Behaviour {
    ENG_COMPONENT(Marker)
    static int awakes;
    static int destroys;
    void awake() override { ++awakes; }
    void on_destroy() override { ++destroys; }
};
int Marker::awakes = 0;
int Marker::destroys = 0;

class ScenesTest : public testing::Test {
  protected:
    void SetUp() override {
        // Static counts last from one test to the next, so they are reset before the scenes are
        // registered.
        Marker::awakes = Marker::destroys = 0;
        world.register_scene(
            "Menu", 1, [](Scene&) { GameObject::create("MenuRoot")->add_component<Marker>(); });
        // The name and the build index 5 both identify this scene; the tests load it by either.
        world.register_scene("Play", 5, [](Scene&) {
            auto* root = GameObject::create("PlayRoot");
            GameObject::create("Child", root)->add_component<Marker>();
        });
    }
    World world;
};

}  // namespace

TEST_F(ScenesTest, LoadHappensAtTheEndOfTheFrameAndReplacesTheScene) {
    ASSERT_TRUE(world.load_scene_now("Menu"));
    EXPECT_EQ(Marker::awakes, 1);
    ASSERT_TRUE(world.load_scene("Play"));
    // The request only queues the load, so the old scene stays active until the frame ends.
    EXPECT_EQ(world.active_scene().name(), "Menu");
    world.frame(frame_dt);
    EXPECT_EQ(world.active_scene().name(), "Play");
    EXPECT_EQ(world.active_scene().build_index(), 5);
    EXPECT_EQ(Marker::destroys, 1);
    EXPECT_EQ(GameObject::find("MenuRoot"), nullptr);
    EXPECT_NE(GameObject::find("PlayRoot/Child"), nullptr);
}

TEST_F(ScenesTest, UnknownSceneIsAnErrorAndTheCurrentSceneRuns) {
    world.load_scene_now("Menu");
    EXPECT_FALSE(world.load_scene("MainMenu"));
    EXPECT_FALSE(world.load_scene(42));
    world.frame(frame_dt);
    EXPECT_EQ(world.active_scene().name(), "Menu");
}

TEST_F(ScenesTest, ASecondSceneWithTheSameBuildIndexIsRefused) {
    // Index 5 already belongs to Play. The refusal covers the name too, and the first registration
    // stays as it was.
    world.register_scene("Clash", 5, [](Scene&) {});
    EXPECT_FALSE(world.has_scene("Clash"));
    EXPECT_EQ(world.scene_name_for_index(5), "Play");
}

TEST_F(ScenesTest, ReloadByBuildIndexRebuildsTheScene) {
    world.load_scene_now("Play");
    // The new name marks the old object: after the reload, PlayRoot can only come from the
    // builder.
    GameObject::find("PlayRoot")->set_name("Renamed");
    world.load_scene(world.active_scene().build_index());
    world.frame(frame_dt);
    EXPECT_NE(GameObject::find("PlayRoot"), nullptr);
    EXPECT_EQ(GameObject::find("Renamed"), nullptr);
}

TEST_F(ScenesTest, AsyncLoadReportsRisingProgressThenActivates) {
    world.load_scene_now("Menu");
    auto op = world.load_scene_async("Play");
    ASSERT_TRUE(op);
    std::vector<float> progress;
    // The limit of ten frames keeps a load that never finishes from hanging the test.
    for (int i = 0; i < 10 && !op->is_done; ++i) {
        world.frame(frame_dt);
        progress.push_back(op->progress);
    }
    ASSERT_TRUE(op->is_done);
    // At least three readings are needed to show a gradual rise rather than a jump to the end.
    EXPECT_GE(progress.size(), 3u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_GT(progress.front(), 0.0f);
    EXPECT_LT(progress.front(), 1.0f);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(world.active_scene().name(), "Play");
}

TEST_F(ScenesTest, AsyncLoadWaitsWhileActivationIsHeld) {
    world.load_scene_now("Menu");
    auto op = world.load_scene_async("Play");
    op->allow_scene_activation = false;
    for (int i = 0; i < 10; ++i)
        world.frame(frame_dt);
    // Progress stops at 0.9 while activation is held; the rest comes with the activation itself,
    // one frame after it is allowed.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_EQ(world.active_scene().name(), "Menu");
    op->allow_scene_activation = true;
    world.frame(frame_dt);
    EXPECT_TRUE(op->is_done);
    EXPECT_EQ(world.active_scene().name(), "Play");
}

TEST_F(ScenesTest, ObjectsKeptAcrossLoadsSurvive) {
    world.load_scene_now("Menu");
    auto* keeper = GameObject::create("AdsController");
    keeper->add_component<Marker>();
    // Must be called before the load, which would otherwise destroy the object with the scene it
    // was created in.
    dont_destroy_on_load(*keeper);
    Ref<GameObject> ref = keeper;
    world.load_scene("Play");
    world.frame(frame_dt);
    EXPECT_TRUE(ref);
    EXPECT_TRUE(ref->scene()->is_persistent());
    EXPECT_EQ(GameObject::find("AdsController"), keeper);
}

TEST_F(ScenesTest, PrefabsAreBuiltByRegisteredBuildersAndAwokenTogether) {
    world.register_prefab("Coin", [] {
        auto* coin = GameObject::create("Coin");
        coin->set_tag("coin");
        GameObject::create("Mesh", coin)->add_component<Marker>();
        // Runs inside the builder, when the marker is already attached: its awake has to wait
        // until the builder has returned.
        EXPECT_EQ(Marker::awakes, 0);  // not before the template is complete
        return coin;
    });
    GameObject* coin = instantiate("Coin", {1, 2, 3}, euler(0, 90, 0));
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(Marker::awakes, 1);
    EXPECT_EQ(coin->transform().position(), Vector3(1, 2, 3));
    // An unregistered name gives null rather than an empty object.
    EXPECT_EQ(instantiate("Missing", {}, quat_identity()), nullptr);
}
