/*
 * Checks when a world calls the lifecycle hooks of its behaviours and in what order. Recording
 * behaviours append an entry to one shared journal from every hook, and the tests run frames and
 * compare the journal with the expected sequence. The fixture clears the journal and owns a new
 * world for each test, so entries never carry over. Fields that must be set before awake are set
 * inside a Construction scope, since a component added to an active object outside one wakes at
 * once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "tests/support/frame_step.hpp"

using namespace eng;

namespace {

std::vector<std::string> journal;

// Entries read label.hook, so several recorders can share the journal. The label is read when the
// hook runs: one set after add_component misses awake and on_enable unless a Construction scope
// holds them back.
class Recorder : public Behaviour {
    ENG_COMPONENT(Recorder)
    std::string label = "r";
    void awake() override { journal.push_back(label + ".awake"); }
    void on_enable() override { journal.push_back(label + ".on_enable"); }
    void start() override { journal.push_back(label + ".start"); }
    void update() override { journal.push_back(label + ".update"); }
    void late_update() override { journal.push_back(label + ".late_update"); }
    void on_disable() override { journal.push_back(label + ".on_disable"); }
    void on_destroy() override { journal.push_back(label + ".on_destroy"); }
};

// Lower numbers run first: -100 here, then the plain Recorder, then Late at 100.
class Early : public Recorder {
    ENG_COMPONENT(Early)
    static constexpr int execution_order = -100;
};

class Late : public Recorder {
    ENG_COMPONENT(Late)
    static constexpr int execution_order = 100;
};

// Overrides no hook, so it shows whether the world skips behaviours with nothing to call.
class Quiet : public Behaviour {
    ENG_COMPONENT(Quiet)
};

using test::frame_dt;

class LifecycleTest : public testing::Test {
  protected:
    void SetUp() override { journal.clear(); }
    World world;
};

}  // namespace

TEST_F(LifecycleTest, HooksRunInOrderAndStartOnlyBeforeTheFirstUpdate) {
    auto* obj = GameObject::create("A");
    obj->add_component<Recorder>();
    EXPECT_EQ(journal, (std::vector<std::string>{"r.awake", "r.on_enable"}));
    world.frame(frame_dt);
    world.frame(frame_dt);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.awake", "r.on_enable", "r.start", "r.update",
                                                 "r.late_update", "r.update", "r.late_update"}));
}

TEST_F(LifecycleTest, InactiveObjectIsNotAwokenUntilActivatedAndAwakeRunsOnce) {
    auto* parent = GameObject::create("P");
    // The child is active itself, but an inactive parent is enough to hold back its awake.
    parent->set_active(false);
    auto* child = GameObject::create("C", parent);
    child->add_component<Recorder>();
    world.frame(frame_dt);
    EXPECT_TRUE(journal.empty());
    parent->set_active(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.awake", "r.on_enable"}));
    // Toggling the parent before a frame has run repeats on_enable but not awake, and start still
    // waits for the frame.
    parent->set_active(false);
    parent->set_active(true);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"r.awake", "r.on_enable", "r.on_disable", "r.on_enable"}));
    world.frame(frame_dt);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.start"), 1);
}

TEST_F(LifecycleTest, BehaviourDisabledBeforeItsFirstFrameStartsWhenEnabled) {
    Recorder* r;
    {
        Construction batch;  // as a scene sets fields before awake
        r = GameObject::create("A")->add_component<Recorder>();
        // Disabled before the scope ends, the recorder still gets awake, but on_enable and start
        // wait until it is enabled.
        r->set_enabled(false);
    }
    world.frame(frame_dt);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.awake"}));
    r->set_enabled(true);
    world.frame(frame_dt);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.awake", "r.on_enable", "r.start", "r.update",
                                                 "r.late_update"}));
}

TEST_F(LifecycleTest, ExecutionOrderOrdersEveryPhaseWhateverTheAttachOrder) {
    {
        // Without the scope each component would wake as it is attached, in the order late, mid,
        // early and under its default label.
        Construction batch;
        auto* obj = GameObject::create("A");
        obj->add_component<Late>()->label = "late";
        obj->add_component<Recorder>()->label = "mid";
        obj->add_component<Early>()->label = "early";
    }
    world.frame(frame_dt);
    // awake and on_enable run as a pair per component, while start, update and late_update each
    // pass over all components before the next phase begins.
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "early.awake", "early.on_enable", "mid.awake", "mid.on_enable",
                           "late.awake", "late.on_enable", "early.start", "mid.start", "late.start",
                           "early.update", "mid.update", "late.update", "early.late_update",
                           "mid.late_update", "late.late_update"}));
}

TEST_F(LifecycleTest, DeferredDestroyRunsHooksAtFrameEndAndEmptiesRefs) {
    auto* obj = GameObject::create("A");
    auto* child = GameObject::create("B", obj);
    auto* r = child->add_component<Recorder>();
    Ref<GameObject> obj_ref = obj;
    Ref<Recorder> comp_ref = r;
    world.frame(frame_dt);
    // Drops the entries from waking and the first frame, leaving only those of the destruction.
    journal.clear();
    destroy(obj);
    EXPECT_TRUE(obj_ref);                       // still there until the end of the frame
    EXPECT_EQ(GameObject::find("A"), nullptr);  // but no longer found
    world.frame(frame_dt);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.on_disable", "r.on_destroy"}));
    EXPECT_FALSE(obj_ref);
    EXPECT_FALSE(comp_ref);
    EXPECT_EQ(world.active_scene().object_count(), 0u);
}

TEST_F(LifecycleTest, DestroyWithDelayWaitsGameTime) {
    auto* obj = GameObject::create("A");
    Ref<GameObject> ref = obj;
    destroy(obj, 0.5f);
    // Half a second is thirty frames of a sixtieth: after 29 the object must still exist, and the
    // thirtieth removes it.
    for (int i = 0; i < 29; ++i)
        world.frame(frame_dt);
    EXPECT_TRUE(ref);
    world.frame(frame_dt);
    EXPECT_FALSE(ref);
}

namespace {
struct Spawner : Behaviour {
    ENG_COMPONENT(Spawner)
    Ref<GameObject> victim;
    int updates = 0;
    void update() override {
        ++updates;
        // On the second update the victim is already gone and the reference yields null, which
        // destroy has to accept.
        destroy(victim.get());
        GameObject::create("spawned")->add_component<Recorder>();
    }
};
}  // namespace

TEST_F(LifecycleTest, HookThatDestroysAndCreatesDuringUpdateDoesNotBreakTheLoop) {
    auto* a = GameObject::create("A");
    auto* s = a->add_component<Spawner>();
    auto* b = GameObject::create("B");
    b->add_component<Recorder>()->label = "victim";
    s->victim = b;
    world.frame(frame_dt);
    world.frame(frame_dt);
    EXPECT_EQ(s->updates, 2);
    // A updates first and marks B, so B's own update must be skipped in that same frame although
    // it is destroyed only at the end.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "victim.update"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "victim.on_destroy"), 1);
}

TEST_F(LifecycleTest, BehaviourWithoutFrameHooksIsNotVisited) {
    GameObject::create("A")->add_component<Quiet>();
    GameObject::create("B")->add_component<Recorder>();
    // Two behaviours exist, but only the recorder overrides update and is counted.
    EXPECT_EQ(world.behaviour_count(hook_update), 1u);
}

namespace {
// Destroys another object when it goes itself.
class TakesAlong : public Behaviour {
    ENG_COMPONENT(TakesAlong)
    Ref<GameObject> other;
    void on_destroy() override { destroy(other.get()); }
};
}  // namespace

TEST_F(LifecycleTest, ComponentWhoseObjectGoesInTheSameFrameIsDestroyedOnce) {
    auto* a = GameObject::create("A");
    auto* b = GameObject::create("B");
    a->add_component<TakesAlong>()->other = b;
    auto* r = b->add_component<Recorder>();
    world.frame(frame_dt);
    journal.clear();
    // The recorder is marked on its own first, then reached a second time through B; its hooks
    // must still run once.
    destroy(r);
    destroy(a);  // its on_destroy destroys B, the owner of the recorder already marked
    world.frame(frame_dt);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.on_disable", "r.on_destroy"}));
    // B was marked only during the end-of-frame destruction, yet it has to be gone in the same
    // frame as A.
    EXPECT_EQ(world.active_scene().object_count(), 0u);
}
