/*
 * Checks how animation clips are sampled, how their events reach components, and how controllers
 * choose and mix clips. Most tests pose a small rig: a controller is given to the rig's animator,
 * frames are run, and the shoulder angle, bone scales or counted events are read back. A clip
 * change in an override table or a new parameter value shows only after another frame, so each
 * check follows a run. The JSON tests build the same clips and controllers from documents, one
 * playing the result and one checking that broken input is refused with a reason. Problems found
 * while playing are logged and do not stop the animation.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/animation/animator_override_controller.hpp"
#include "engine/core/world.hpp"
#include "engine/math/rotation.hpp"
#include "tests/animation/rig.hpp"
#include "tests/support/log_watch.hpp"

using namespace eng;
using test::run_frames;

namespace {

// Counts the animation events it receives.
class Feet : public Behaviour {
    ENG_COMPONENT(Feet)
    static void describe(ClassDescriber& d) {
        // Events carry a method's name as text, and these entries link the names to the methods. A
        // name with no entry on the object is reported as having no receiver.
        d.op("LeftFoot", &Feet::LeftFoot);
        d.op("RightFoot", &Feet::RightFoot);
        d.op("ShowTrail", &Feet::ShowTrail);
        d.op("Hit", &Feet::Hit);
    }
    // Reading a name that was never called creates it with 0, so the tests can compare such counts
    // without looking for the key first.
    std::map<std::string, int> calls;
    float trail = 0.0f;
    void LeftFoot() { ++calls["LeftFoot"]; }
    void RightFoot() { ++calls["RightFoot"]; }
    // Receives the number stored with the event, which shows that the argument arrives along with
    // the call.
    void ShowTrail(float time_scale) {
        ++calls["ShowTrail"];
        trail = time_scale;
    }
    void Hit() { ++calls["Hit"]; }
};

class ClipTest : public testing::Test {
  protected:
    void SetUp() override {
        // The rig is built here and not in a member initialiser; by now the world that its objects
        // belong to exists.
        rig = test::make_rig();
        feet = rig.body->add_component<Feet>();
    }
    // Sets up a controller with a single state, which starts playing without any parameter or
    // transition.
    std::shared_ptr<AnimatorController> single_state(std::shared_ptr<AnimationClip> clip) {
        auto c = std::make_shared<AnimatorController>("Single");
        c->add_state("Play", std::move(clip));
        rig.animator->set_controller(c);
        return c;
    }
    World world;
    test::Rig rig;
    Feet* feet = nullptr;
};

TEST(AnimationClipSampling, KeysInterpolateAndHoldAtTheEnds) {
    AnimationClip clip("c");
    clip.add_position_key("A", 1.0f, {2.0f, 0.0f, 0.0f});
    clip.add_position_key("A", 0.0f, {0.0f, 0.0f, 0.0f});  // out of order: kept sorted
    clip.add_rotation_key("A", 0.0f, euler(0.0f, 0.0f, 0.0f));
    clip.add_rotation_key("A", 1.0f, euler(0.0f, 90.0f, 0.0f));
    const BoneTrack& t = clip.tracks().front();
    // No length was given, so the clip takes it from its latest key, at 1 s.
    EXPECT_FLOAT_EQ(clip.length(), 1.0f);
    struct Case {
        float time, x, yaw;
    };
    // Times outside the keys hold the nearest one: -1 gives the first key and 2 the last. In
    // between the values are mixed, so 0.25 gives a quarter of 2, which is 0.5, and a quarter of
    // 90 degrees, which is 22.5.
    for (const Case& k : {Case{-1.0f, 0.0f, 0.0f}, Case{0.25f, 0.5f, 22.5f},
                          Case{0.5f, 1.0f, 45.0f}, Case{2.0f, 2.0f, 90.0f}}) {
        EXPECT_NEAR(AnimationClip::sample(t.position, k.time).x, k.x, 1e-5f) << k.time;
        EXPECT_NEAR(to_euler(AnimationClip::sample(t.rotation, k.time)).y, k.yaw, 0.01f) << k.time;
    }
}

TEST_F(ClipTest, EventsFireOncePerPassAndAgainOnEachLoop) {
    auto walk = std::make_shared<AnimationClip>("walk", 1.0f, true);
    walk->add_event(0.0f, "Hit");
    walk->add_event(0.25f, "LeftFoot");
    walk->add_event(0.45f, "ShowTrail", 0.3f);
    walk->add_event(0.75f, "RightFoot");
    single_state(walk);
    // By about 0.5 s the events at 0, 0.25 and 0.45 have been passed and the one at 0.75 has not.
    // The event at 0 counts on the very first pass too.
    run_frames(world, 30);  // 0.5 s
    EXPECT_EQ(feet->calls["Hit"], 1);
    EXPECT_EQ(feet->calls["LeftFoot"], 1);
    EXPECT_EQ(feet->calls["ShowTrail"], 1);
    EXPECT_EQ(feet->calls["RightFoot"], 0);
    EXPECT_FLOAT_EQ(feet->trail, 0.3f);
    // Four passes have begun by 3.33 s, at 0, 1, 2 and 3. The step at 0.25 has therefore come four
    // times, and the one at 0.75 only three, the last at 2.75.
    run_frames(world, 170);  // to 3.33 s
    EXPECT_EQ(feet->calls["LeftFoot"], 4);
    EXPECT_EQ(feet->calls["RightFoot"], 3);
    EXPECT_EQ(feet->calls["Hit"], 4);
    // A long frame that spans whole loops still calls each pass's events.
    world.frame(2.0);
    // The clock went from 3.33 to 5.33 in one frame. That passes 4.25 and 5.25 for the foot and
    // the loop starts at 4 and 5, so each count rises by two.
    EXPECT_EQ(feet->calls["LeftFoot"], 6);
    EXPECT_EQ(feet->calls["Hit"], 6);
}

TEST_F(ClipTest, EventsOfAOneShotClipFireOnceAndAMissingReceiverIsReported) {
    auto attack = std::make_shared<AnimationClip>("attack", 0.5f, false);
    attack->add_event(0.25f, "Hit");
    // No component on the body offers this name. The failed call is logged and must not disturb
    // the event before it.
    attack->add_event(0.3f, "Nobody");
    single_state(attack);
    test::LogWatch log;
    // Two seconds are four times the clip's length; a clip that does not loop must stay silent
    // after its first pass.
    run_frames(world, 120);
    EXPECT_EQ(feet->calls["Hit"], 1);
    EXPECT_TRUE(log.has(log::Level::error, {"Nobody", "no receiver"}));
}

TEST_F(ClipTest, OverrideTableReplacesTheClipAStatePlays) {
    auto c = std::make_shared<AnimatorController>("Robot");
    c->add_state("Melee1", test::pose_clip("Melee1", 10.0f));
    auto table = std::make_shared<AnimatorOverrideController>(c);
    // The table wraps the controller and is given to the animator while still empty, so the
    // original clip plays first.
    rig.animator->set_override_controller(table);
    run_frames(world, 1);
    EXPECT_NEAR(test::shoulder_angle(rig), 10.0f, 1e-3);
    // Changing the table is enough: the animator plays the new clip from the next frame without
    // being given the table again.
    table->set("Melee1", test::pose_clip("RobotPunch", 50.0f));
    table->set("Melee1", test::pose_clip("RobotPunch2", 60.0f));  // a later entry wins
    run_frames(world, 1);
    EXPECT_NEAR(test::shoulder_angle(rig), 60.0f, 1e-3);
    // Only the clip is replaced. The state keeps its name, so code that asks for the state by name
    // is not affected.
    EXPECT_EQ(rig.animator->current_state_name(), "Melee1");
    EXPECT_EQ(table->get("Melee1")->name(), "RobotPunch2");

    test::LogWatch log;
    table->set("Special9", test::pose_clip("x", 1.0f));
    EXPECT_TRUE(log.has(log::Level::error, {"Robot", "Special9"}));
    // The two entries for the same clip count as one, and the unknown name was refused, so the
    // table holds a single override.
    EXPECT_EQ(table->override_count(), 1u);
    table->set("Melee1", nullptr);  // back to the original
    run_frames(world, 1);
    EXPECT_NEAR(test::shoulder_angle(rig), 10.0f, 1e-3);
}

TEST_F(ClipTest, BlendStateMixesTheClipsAroundItsParameter) {
    auto c = std::make_shared<AnimatorController>("Locomotion");
    c->add_parameter("Forward", AnimatorParameterType::Float);
    // The motions are listed out of order on purpose; they have to be arranged by threshold for
    // the neighbours of a value to be found.
    c->add_blend_state("Grounded", "Forward",
                       {{test::pose_clip("run", 40.0f, 0.5f), 1.0f},
                        {test::pose_clip("idle", 0.0f, 2.0f), 0.0f},
                        {test::pose_clip("walk", 20.0f, 1.0f), 0.5f}});
    rig.animator->set_controller(c);
    struct Case {
        float forward, angle, length;
    };
    // At 0.25 the value lies half way between idle at 0 and walk at 0.5, so the angle is 10 and
    // the length, mixed as well, is 1.5. At 0.75 walk and run give 30 and 0.75. Values beyond the
    // thresholds use the end clip alone.
    for (const Case& k : {Case{-1.0f, 0.0f, 2.0f}, Case{0.25f, 10.0f, 1.5f},
                          Case{0.75f, 30.0f, 0.75f}, Case{1.5f, 40.0f, 0.5f}}) {
        rig.animator->set_float("Forward", k.forward);
        run_frames(world, 1);
        EXPECT_NEAR(test::shoulder_angle(rig), k.angle, 0.05f) << k.forward;
        EXPECT_NEAR(rig.animator->current_state_info().length, k.length, 1e-4f) << k.forward;
    }
}

TEST_F(ClipTest, MissingBoneIsReportedOnceAndFoundAgainWhenItReturns) {
    auto clip = test::pose_clip("wave", 30.0f);
    clip->add_rotation_key("Shoulder/Elbow", 0.0f, euler(0.0f, 45.0f, 0.0f));
    single_state(clip);
    test::LogWatch log;
    destroy(&rig.elbow->game_object());
    run_frames(world, 3);  // the elbow is freed at the end of the first
    // The clip's other track still plays while the elbow is missing.
    EXPECT_NEAR(test::shoulder_angle(rig), 30.0f, 1e-3);
    // Several frames have looked for the bone in vain, yet there is one message, so a missing bone
    // does not fill the log.
    EXPECT_EQ(log.count(log::Level::error), 1u);
    EXPECT_TRUE(log.has(log::Level::error, {"Animator on Robot", "Shoulder/Elbow"}));
    // Bones are found by their path of names, so a new object with the same name under the same
    // parent takes over the track.
    auto* again = GameObject::create("Elbow", &rig.shoulder->game_object());
    run_frames(world, 1);
    EXPECT_NEAR(again->transform().local_euler_angles().y, 45.0f, 1e-3);
}

TEST(AnimationJson, ControllerAndClipsReadFromTheirDocuments) {
    World world;
    // The hook is registered before the controller is read, so of the two names in the document
    // only the other one is unknown.
    register_state_hook<AnimatorStateHook>("Quiet");
    std::string error;
    auto idle = AnimationClip::from_json(nlohmann::json::parse(R"({
        "name": "idle", "loop": true, "length": 2,
        "bones": [{"path": "Shoulder", "rotation": [[0, 5, 0, 0], [2, 5, 0, 0]]}],
        "events": [{"time": 0.5, "function": "ShowTrail", "float": 0.25}]})"),
                                         error);
    ASSERT_TRUE(idle) << error;
    // The stated length of 2 is kept, and each row of keys starts with its time followed by the
    // three values.
    EXPECT_FLOAT_EQ(idle->length(), 2.0f);
    ASSERT_EQ(idle->events().size(), 1u);
    EXPECT_EQ(std::get<float>(idle->events()[0].argument), 0.25f);
    auto walk = AnimationClip::from_json(nlohmann::json::parse(R"({
        "name": "walk", "loop": true,
        "root": {"position": [[0, 0, 0, 0], [1, 0, 0, 1.2]]}})"),
                                         error);
    ASSERT_TRUE(walk) << error;
    EXPECT_TRUE(walk->has_root_motion());

    // The clip "die", which one state asks for, is left out of the library so that the missing
    // clip can be reported.
    ClipLibrary clips{{"idle", idle}, {"walk", walk}};
    test::LogWatch log;
    auto c = AnimatorController::from_json(nlohmann::json::parse(R"({
        "name": "Robot", "default": "Idle",
        "parameters": [{"name": "Forward", "type": "float"}, {"name": "Dead", "type": "trigger"}],
        "states": [
            {"name": "Dying", "clip": "die"},
            {"name": "Idle", "clip": "idle", "hooks": ["Quiet", "Unheard"]},
            {"name": "Grounded", "blend": {"parameter": "Forward",
                "motions": [{"clip": "idle", "threshold": 0}, {"clip": "walk", "threshold": 1}]}}],
        "transitions": [
            {"from": "Idle", "to": "Grounded", "duration": 0.1,
             "conditions": [{"parameter": "Forward", "mode": "greater", "threshold": 0.1}]},
            {"from": "*", "to": "Dying", "conditions": [{"parameter": "Dead"}]},
            {"from": "Idle", "to": "Nowhere"}]})"),
                                           clips, error);
    ASSERT_TRUE(c) << error;
    // A missing clip, an unknown hook and a transition to no known state are logged and skipped,
    // but the document is still accepted. All three states remain, even the one without a clip.
    EXPECT_EQ(c->states().size(), 3u);
    // The default is found by name: Idle is second in the list, so its index is 1 and not 0.
    EXPECT_EQ(c->default_state(), 1);
    EXPECT_EQ(c->states()[1].hooks.size(), 1u);
    EXPECT_EQ(c->any_state_transitions().size(), 1u);
    EXPECT_TRUE(log.has(log::Level::error, {"Robot", "die"}));
    EXPECT_TRUE(log.has(log::Level::error, {"Robot", "Unheard"}));
    EXPECT_TRUE(log.has(log::Level::error, {"Robot", "Nowhere"}));

    // It plays: the float takes Idle into the blend, the trigger into the clip-less state.
    test::Rig rig = test::make_rig();
    rig.animator->set_controller(c);
    run_frames(world, 1);
    EXPECT_NEAR(test::shoulder_angle(rig), 5.0f, 1e-3);
    rig.animator->set_float("Forward", 0.5f);
    run_frames(world, 1);
    // The transition lasts 0.1 s and only one frame has run, so the target already counts as the
    // current state while the mix is still going on.
    EXPECT_EQ(rig.animator->current_state_name(), "Grounded");
    // The transition from "*" applies in any state, so the trigger works although Grounded has no
    // transition of its own to Dying.
    rig.animator->set_trigger("Dead");
    run_frames(world, 1);
    EXPECT_EQ(rig.animator->current_state_name(), "Dying");
}

TEST(AnimationJson, MalformedDocumentsAreRefusedWithAReason) {
    World world;
    // Each text is valid JSON that breaks a single rule: a list in place of an object, an unknown
    // parameter type, a state without a name, a speed given as text, and an unknown condition
    // mode.
    const char* controllers[] = {
        R"([1, 2])",
        R"({"name": "R", "parameters": [{"name": "x", "type": "colour"}]})",
        R"({"name": "R", "states": [{"clip": "idle"}]})",
        R"({"name": "R", "states": [{"name": "A", "speed": "fast"}]})",
        R"({"name": "R", "states": [{"name": "A"}],
            "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "p", "mode": "maybe"}]}]})",
    };
    for (const char* text : controllers) {
        // A new string for every document, so a reason left from the one before cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(AnimatorController::from_json(nlohmann::json::parse(text), {}, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    // In turn: no name, a position key with three numbers where time and three axes are needed, a
    // time given as text, and a negative length.
    const char* clips[] = {
        R"({"loop": true})",
        R"({"name": "c", "bones": [{"path": "A", "position": [[0, 1, 2]]}]})",
        R"({"name": "c", "events": [{"time": "soon", "function": "Hit"}]})",
        R"({"name": "c", "length": -1})",
    };
    for (const char* text : clips) {
        std::string error;
        EXPECT_FALSE(AnimationClip::from_json(nlohmann::json::parse(text), error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

}  // namespace

TEST_F(ClipTest, ScaleKeysSizeTheBoneAndLeaveTheOthersAsTheyAre) {
    auto clip = std::make_shared<AnimationClip>("Grow", 1.0f, false);
    clip->add_scale_key("Shoulder", 0.0f, {1.0f, 1.0f, 1.0f});
    clip->add_scale_key("Shoulder", 1.0f, {3.0f, 2.0f, 1.0f});
    single_state(clip);
    // The clip has no scale track for the elbow, so the scale set here by hand must still be there
    // after all the frames.
    rig.elbow->set_local_scale({0.5f, 0.5f, 0.5f});
    // At half of the clip x is midway from 1 to 3, y from 1 to 2, and z does not change. One frame
    // moves x by about 0.033, so the tolerance of 0.05 allows for a frame either way.
    run_frames(world, 31);  // half way
    EXPECT_NEAR(rig.shoulder->local_scale().x, 2.0f, 0.05f);
    EXPECT_NEAR(rig.shoulder->local_scale().y, 1.5f, 0.05f);
    EXPECT_NEAR(rig.shoulder->local_scale().z, 1.0f, 1e-5f);
    // About 1.5 s have now passed on a clip of 1 s that does not loop, so the last key is held.
    run_frames(world, 60);
    EXPECT_NEAR(rig.shoulder->local_scale().x, 3.0f, 1e-4f);
    EXPECT_FLOAT_EQ(rig.elbow->local_scale().x, 0.5f);
}
