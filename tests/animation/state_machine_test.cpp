/*
 * Tests the Animator's state machine: parameters, transitions, exit times, hooks, cross-fades,
 * error reports and inspector fields. The fixture builds one controller with four states and gives
 * it to a fresh rig; a test then sets parameters, runs frames and reads the state or the shoulder
 * angle. Parameter changes are stored at once, but the state changes only when a frame runs, so
 * most checks follow a run_frames call. Recorder hooks write to the shared `journal` and a static
 * counter, and SetUp resets both before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animation_system.hpp"
#include "engine/animation/animator.hpp"
#include "engine/animation/animator_controller.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/world.hpp"
#include "tests/animation/rig.hpp"
#include "tests/support/log_watch.hpp"

using namespace eng;
using test::run_frames;

namespace {

std::vector<std::string> journal;

// Writes what the state machine tells it, with the state it was told about.
class Recorder : public AnimatorStateHook {
  public:
    // Static because the hook instances are made from the controller and the tests hold no pointer
    // to them.
    static inline int created = 0;
    void on_created(Animator&) override { ++created; }
    void on_state_enter(Animator&, const AnimatorStateInfo& s, int layer) override {
        journal.push_back("enter " + s.name + " " + std::to_string(layer));
    }
    void on_state_exit(Animator&, const AnimatorStateInfo& s, int) override {
        journal.push_back("exit " + s.name);
    }
};

// Resets an integer parameter on entry, as the special attack states do.
class ResetSpecial : public AnimatorStateHook {
  public:
    // Runs within the update that enters the state, so the parameter is already 0 when that frame
    // ends. Left above 0, it would let the any-state transition fire again.
    void on_state_enter(Animator& a, const AnimatorStateInfo&, int) override {
        a.set_integer("SpecialBase", 0);
    }
};

class StateMachineTest : public testing::Test {
  protected:
    void SetUp() override {
        journal.clear();
        Recorder::created = 0;
        c = std::make_shared<AnimatorController>("Robot");
        c->add_parameter("Moving", AnimatorParameterType::Bool);
        c->add_parameter("Attack", AnimatorParameterType::Trigger);
        c->add_parameter("Stop", AnimatorParameterType::Bool);
        c->add_parameter("SpecialBase", AnimatorParameterType::Int);
        c->add_parameter("Forward", AnimatorParameterType::Float);
        // Each clip holds a different shoulder angle, so the pose alone shows which state is
        // playing.
        c->add_state("Idle", test::pose_clip("idle", 0.0f, 2.0f)).add_hook<Recorder>();
        c->add_state("Walk", test::pose_clip("walk", 10.0f, 1.0f)).add_hook<Recorder>();
        c->add_state("Attack", test::pose_clip("attack", 20.0f, 0.5f, false)).add_hook<Recorder>();
        // Special carries no Recorder, so it adds nothing to the journal or to the count of
        // created hooks.
        c->add_state("Special", test::pose_clip("special", 30.0f, 0.5f, false))
            .add_hook<ResetSpecial>();
        c->add_transition("Idle", "Walk").when("Moving", ConditionMode::If);
        // Without an exit time this transition is taken on the next update after Moving turns
        // false, wherever the walk is in its loop.
        c->add_transition("Walk", "Idle").when("Moving", ConditionMode::IfNot);
        // Needs both: Stop must be true and the walk must pass the middle of its loop.
        c->add_transition("Walk", "Idle").exit_at(0.5f).when("Stop", ConditionMode::If);
        c->add_transition("Idle", "Attack").when("Attack", ConditionMode::If);
        // No condition, so the end of the clip alone leads back to Idle.
        c->add_transition("Attack", "Idle").exit_at(1.0f);
        c->add_any_state_transition("Special").when("SpecialBase", ConditionMode::Greater, 0);
        c->add_transition("Special", "Idle").exit_at(1.0f);
        rig = test::make_rig();
        rig.animator->set_controller(c);
    }
    std::string state() const { return rig.animator->current_state_name(); }

    World world;
    std::shared_ptr<AnimatorController> c;
    test::Rig rig;
};

TEST_F(StateMachineTest, BoolParameterTakesTheMachineToAStateAndBack) {
    run_frames(world, 1);
    EXPECT_EQ(state(), "Idle");
    rig.animator->set_bool("Moving", true);
    run_frames(world, 1);
    EXPECT_EQ(state(), "Walk");
    run_frames(world, 5);
    EXPECT_EQ(state(), "Walk");
    // Read some frames after the change; the clip holds one angle, so the exact time within the
    // walk does not matter.
    EXPECT_NEAR(test::shoulder_angle(rig), 10.0f, 1e-3);  // the walk clip's pose
    rig.animator->set_bool("Moving", false);
    run_frames(world, 1);
    EXPECT_EQ(state(), "Idle");
    EXPECT_NEAR(test::shoulder_angle(rig), 0.0f, 1e-3);
}

TEST_F(StateMachineTest, TriggerFiresOneTransitionAndIsConsumed) {
    run_frames(world, 1);
    rig.animator->set_trigger("Attack");
    EXPECT_TRUE(rig.animator->get_bool("Attack"));
    run_frames(world, 1);
    EXPECT_EQ(state(), "Attack");
    // Taking the transition clears the trigger, while a bool such as Moving keeps its value until
    // it is set again.
    EXPECT_FALSE(rig.animator->get_bool("Attack"));
    // Set while no transition of the state tests it, it waits until one does.
    rig.animator->set_trigger("Attack");
    run_frames(world, 10);
    EXPECT_EQ(state(), "Attack");
    EXPECT_TRUE(rig.animator->get_bool("Attack"));
    // Ten of the attack's 30 frames have passed. The next 25 go beyond its end, into Idle and from
    // there into a second Attack, which uses up the trigger.
    run_frames(world, 25);  // the attack ends (0.5 s), Idle takes the waiting trigger
    EXPECT_EQ(state(), "Attack");
    EXPECT_FALSE(rig.animator->get_bool("Attack"));
    rig.animator->reset_trigger("Attack");
    // The second attack began only a few frames ago, so 40 frames cover its remaining time, and no
    // trigger is left to start a third.
    run_frames(world, 40);
    EXPECT_EQ(state(), "Idle");
}

TEST_F(StateMachineTest, ExitTimeOfAOneShotStateEndsItAfterOnePass) {
    run_frames(world, 1);
    rig.animator->set_trigger("Attack");
    run_frames(world, 1);
    ASSERT_EQ(state(), "Attack");
    // The frame that enters the state leaves its time at 0, so 28 more frames give exactly 28/30
    // of the clip.
    run_frames(world, 28);  // 28 of the 30 frames of 0.5 s
    EXPECT_EQ(state(), "Attack");
    EXPECT_NEAR(rig.animator->current_state_info().normalized_time, 28.0 / 30.0, 1e-4);
    // Three frames rather than two leave one spare for rounding at the exact end.
    run_frames(world, 3);
    EXPECT_EQ(state(), "Idle");
}

TEST_F(StateMachineTest, ExitTimeBelowOneOnALoopWaitsForTheNextPassOfThatTime) {
    run_frames(world, 1);
    rig.animator->set_bool("Moving", true);
    run_frames(world, 1);
    run_frames(world, 42);  // Walk at 0.7 of its 1 s loop
    ASSERT_EQ(state(), "Walk");
    rig.animator->set_bool("Stop", true);
    // Past 0.5 of the first pass already: it leaves on the update that passes 1.5.
    float last_walk_time = 0.0f;
    // Walk should leave after about 48 more frames, from 0.7 to 1.5 of a 1 s loop; the limit of
    // 120 ends the test if it never does.
    int frames = 0;
    for (; frames < 120 && state() == "Walk"; ++frames) {
        // Sampled before each frame, so after the loop it holds the last time seen in Walk, at
        // most one frame short of 1.5.
        last_walk_time = rig.animator->current_state_info().normalized_time;
        run_frames(world, 1);
    }
    // Checked right after the change, because Moving is still true and would lead Idle back to
    // Walk on a later update.
    EXPECT_EQ(state(), "Idle");
    EXPECT_GE(last_walk_time, 1.5f - 1.0f / 60.0f - 1e-4f);
    EXPECT_LT(last_walk_time, 1.5f);
}

TEST_F(StateMachineTest, PlayByNameOrFullPath) {
    run_frames(world, 1);
    rig.animator->play("Attack");
    EXPECT_EQ(state(), "Idle");  // at the next animation update
    run_frames(world, 1);
    EXPECT_EQ(state(), "Attack");
    run_frames(world, 5);
    float t = rig.animator->current_state_info().normalized_time;
    rig.animator->play("Base Layer.Attack");  // already playing: keeps running
    run_frames(world, 1);
    // One frame of 1/60 s is 1/30 of the 0.5 s clip. A restart would have put the time back near
    // 0.
    EXPECT_NEAR(rig.animator->current_state_info().normalized_time, t + 1.0f / 30.0f, 1e-4);
    rig.animator->play("Attack", 0, 0.25f);  // an explicit time restarts it there
    run_frames(world, 1);
    // The jump to 0.25 and the frame's own advance both happen in this update, hence the extra
    // 1/30.
    EXPECT_NEAR(rig.animator->current_state_info().normalized_time, 0.25f + 1.0f / 30.0f, 1e-4);

    test::LogWatch log;
    rig.animator->play("Jump");
    // The controller has only layer 0, so this call is refused for its layer although the state
    // exists.
    rig.animator->play("Idle", 1);
    run_frames(world, 1);
    EXPECT_EQ(state(), "Attack");
    EXPECT_TRUE(log.has(log::Level::error, {"Animator on Robot", "Jump"}));
    EXPECT_TRUE(log.has(log::Level::error, {"Animator on Robot", "layer"}));
}

TEST_F(StateMachineTest, StateInformationAnswersNameTestsTimeAndLength) {
    // The default state advances from its first frame: 30 frames are 0.5 s, a quarter of the 2 s
    // clip.
    run_frames(world, 30);
    AnimatorStateInfo i = rig.animator->current_state_info();
    EXPECT_TRUE(i.is_name("Idle"));
    EXPECT_TRUE(i.is_name("Base Layer.Idle"));
    EXPECT_FALSE(i.is_name("Walk"));
    EXPECT_FALSE(i.is_name("Other Layer.Idle"));
    EXPECT_FLOAT_EQ(i.length, 2.0f);
    EXPECT_NEAR(i.normalized_time, 0.25f, 1e-4);
    EXPECT_TRUE(i.loop);
    // Playback speed scales the state's time.
    rig.animator->set_speed(2.0f);
    // At double speed 30 frames count as 1 s, half the clip, which takes 0.25 to 0.75. The 60
    // frames after that add a whole pass.
    run_frames(world, 30);
    EXPECT_NEAR(rig.animator->current_state_info().normalized_time, 0.75f, 1e-4);
    // The normalised time of a loop keeps counting passes.
    run_frames(world, 60);
    EXPECT_NEAR(rig.animator->current_state_info().normalized_time, 1.75f, 1e-3);
}

TEST_F(StateMachineTest, EntryAndExitHooksAreCalledOnceEachInOrderWithTheirState) {
    run_frames(world, 1);
    rig.animator->set_bool("Moving", true);
    run_frames(world, 3);
    rig.animator->set_bool("Moving", false);
    run_frames(world, 3);
    // Several frames run in each state, so a hook called on every update would show up as repeated
    // entries.
    std::vector<std::string> expected = {"enter Idle 0", "exit Idle", "enter Walk 0", "exit Walk",
                                         "enter Idle 0"};
    EXPECT_EQ(journal, expected);
    // Idle, Walk and Attack carry a Recorder. Attack counts although it was never entered, so
    // creation does not wait for entry.
    EXPECT_EQ(Recorder::created, 3);  // one per state that carries it, once
    // A second animator of the same controller has hook instances of its own.
    test::Rig other = test::make_rig("Other");
    other.animator->set_controller(c);
    // This also writes the second rig's entry into the journal, so the journal has to be compared
    // before this point.
    run_frames(world, 1);
    EXPECT_EQ(Recorder::created, 6);
}

TEST_F(StateMachineTest, AnyStateTransitionAndHookThatResetsItsParameter) {
    run_frames(world, 1);
    rig.animator->set_integer("SpecialBase", 2);
    run_frames(world, 1);
    EXPECT_EQ(state(), "Special");
    EXPECT_EQ(rig.animator->get_integer("SpecialBase"), 0);
    // Special lasts 30 frames, which leaves about ten in Idle for an unwanted second entry to
    // show.
    run_frames(world, 40);  // plays once, then back to idle; no re-entry
    EXPECT_EQ(state(), "Idle");
}

TEST_F(StateMachineTest, DampedFloatApproachesItsTargetAtTheRateOfItsDampingTime) {
    struct Case {
        float damp_time;
        float seconds;
        float expected;  // critically damped: 1 - (1 + wt) e^(-wt), w = 2 / damp_time
    };
    // For the first case w = 2 / 0.1 = 20 and wt = 2, so the value is 1 - 3 * e^-2 = 0.594.
    // Tripling the damping time gives wt = 0.667 and only 0.144 after the same 0.1 s.
    const Case cases[] = {{0.1f, 0.1f, 0.594f}, {0.3f, 0.1f, 0.144f}, {0.1f, 0.5f, 0.9995f}};
    for (const Case& k : cases) {
        // Without a damping time the value is set directly, which puts each case back at 0.
        rig.animator->set_float("Forward", 0.0f);
        // Rounded, not cut off, so that a product just under a whole number does not lose a frame.
        // No world frame runs here: each damped call takes its own time step.
        int frames = static_cast<int>(std::lround(k.seconds * 60.0f));
        for (int i = 0; i < frames; ++i)
            rig.animator->set_float("Forward", 1.0f, k.damp_time, 1.0f / 60.0f);
        EXPECT_NEAR(rig.animator->get_float("Forward"), k.expected, 0.02f)
            << "damp " << k.damp_time << " after " << k.seconds;
    }
}

TEST_F(StateMachineTest, UnknownOrMistypedParametersAreReportedOnceAndChangeNothing) {
    // Made ahead of the bad calls so that it is there to catch their messages.
    test::LogWatch log;
    for (int i = 0; i < 3; ++i) {
        rig.animator->set_float("Speed", 1.0f);
        rig.animator->set_float("Moving", 1.0f);
    }
    rig.animator->set_bool("Attack", true);  // a trigger is set with set_trigger
    EXPECT_FALSE(rig.animator->get_bool("Attack"));
    EXPECT_EQ(rig.animator->get_float("Speed"), 0.0f);
    EXPECT_FALSE(rig.animator->get_bool("Moving"));
    // One message each for Speed, Moving and Attack: the repeats in the loop add none, and neither
    // do the reads above.
    EXPECT_EQ(log.count(log::Level::error), 3u);
    EXPECT_TRUE(log.has(log::Level::error, {"Animator on Robot", "Speed"}));
    EXPECT_TRUE(log.has(log::Level::error, {"Animator on Robot", "Moving"}));
}

TEST_F(StateMachineTest, DisablingResetsToTheDefaultStateAndValues) {
    auto& system = world.system<AnimationSystem>();
    rig.animator->set_bool("Moving", true);
    run_frames(world, 3);
    ASSERT_EQ(state(), "Walk");
    rig.body->set_active(false);
    // The animator leaves the system as soon as its object is deactivated, before another frame
    // runs.
    EXPECT_EQ(system.animator_count(), 0u);
    run_frames(world, 2);
    rig.body->set_active(true);
    EXPECT_EQ(system.animator_count(), 1u);
    // The reset covers parameters as well. Had Moving stayed true, the next update could take Idle
    // straight to Walk.
    EXPECT_FALSE(rig.animator->get_bool("Moving"));
    run_frames(world, 1);
    EXPECT_EQ(state(), "Idle");
}

TEST_F(StateMachineTest, CrossFadeBlendsThePoseOverItsDuration) {
    auto fade = std::make_shared<AnimatorController>("Fade");
    fade->add_parameter("Go", AnimatorParameterType::Bool);
    fade->add_state("A", test::pose_clip("a", 0.0f));
    fade->add_state("B", test::pose_clip("b", 40.0f));
    fade->add_transition("A", "B").blend(0.2f).when("Go", ConditionMode::If);
    rig.animator->set_controller(fade);
    run_frames(world, 1);
    EXPECT_NEAR(test::shoulder_angle(rig), 0.0f, 1e-3);
    rig.animator->set_bool("Go", true);
    run_frames(world, 1);  // the fade starts
    // The frame before this one starts the fade at 0. Six more give 0.1 s, half of the 0.2 s
    // blend, so the shoulder is half way from 0 to 40 degrees.
    run_frames(world, 6);  // 0.1 s into 0.2 s
    // During a fade the current state is already the one being entered.
    EXPECT_EQ(state(), "B");
    EXPECT_TRUE(rig.animator->is_in_transition());
    EXPECT_NEAR(test::shoulder_angle(rig), 20.0f, 0.2f);
    // Thirteen frames in all, one more than the 12 that make up 0.2 s.
    run_frames(world, 7);
    EXPECT_FALSE(rig.animator->is_in_transition());
    EXPECT_NEAR(test::shoulder_angle(rig), 40.0f, 1e-3);
}

TEST_F(StateMachineTest, HookThatDeactivatesItsObjectEndsTheUpdateSafely) {
    class Hide : public AnimatorStateHook {
      public:
        void on_state_enter(Animator& a, const AnimatorStateInfo&, int) override {
            // Takes the animator out of the system in the middle of its own update, while the
            // state machine is still calling the hook.
            a.game_object().set_active(false);
        }
    };
    auto other = std::make_shared<AnimatorController>("Hider");
    // The state has no clip, so entering it must work without a pose to play.
    other->add_state("Gone").add_hook<Hide>();
    rig.animator->set_controller(other);
    // The first frame enters the state and hides the object; the second runs with the animator
    // gone.
    run_frames(world, 2);
    EXPECT_FALSE(rig.body->active_self());
    EXPECT_EQ(world.system<AnimationSystem>().animator_count(), 0u);
}

TEST_F(StateMachineTest, InspectorFieldsShowAndSetStateAndParameters) {
    const ClassInfo& info = rig.animator->class_info();
    run_frames(world, 1);
    EXPECT_EQ(info.find_field("state")->get(*rig.animator), "Idle");
    nlohmann::json params = info.find_field("parameters")->get(*rig.animator);
    EXPECT_EQ(params["Moving"], false);
    EXPECT_EQ(params["SpecialBase"], 0);
    EXPECT_EQ(params["Forward"], 0.0f);

    // Returns the setter's message: an empty string means the value was accepted, other text says
    // why it was refused.
    auto set = [&](const char* field, const nlohmann::json& value) {
        return info.find_field(field)->set(*rig.animator, value);
    };
    EXPECT_EQ(set("parameters", {{"Moving", true}, {"Forward", 0.5}}), "");
    EXPECT_TRUE(rig.animator->get_bool("Moving"));
    EXPECT_FLOAT_EQ(rig.animator->get_float("Forward"), 0.5f);
    // A string is not accepted for a bool parameter.
    EXPECT_NE(set("parameters", {{"Moving", "yes"}}), "");
    EXPECT_EQ(set("state", "Attack"), "");
    EXPECT_EQ(set("speed", 0.5), "");
    run_frames(world, 1);
    EXPECT_EQ(rig.animator->current_state_name(), "Attack");
    // The state and speed set above both act in this frame: 1/60 s at half speed is 1/120 s, which
    // is 1/60 of the 0.5 s clip.
    EXPECT_NEAR(info.find_field("normalizedTime")->get(*rig.animator).get<float>(), 1.0f / 60.0f,
                1e-5f);
    EXPECT_NE(set("normalizedTime", 0.5), "");  // read-only
}

}  // namespace
