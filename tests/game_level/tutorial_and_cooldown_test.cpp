// The tutorial's message sequence and the special control's cooldown.
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/game_manager.hpp"
#include "game/level/count_down.hpp"
#include "game/level/game_tutorial.hpp"
#include "game/level/zorva_game_controller.hpp"
#include "tests/support/fresh_game.hpp"
#include "tests/support/log_watch.hpp"

using eng::GameObject;
using eng::log::Level;

namespace {

// A career level of four objectives whose first is a tutorial of three messages.
class Tutorial : public ::testing::Test {
  protected:
    test::FreshGame game;
    GameTutorial* tutorial = nullptr;
    std::vector<GameObject*> messages;
    GameObject* panel = nullptr;

    // The order matters: the mode and level are set before gameplay starts, and the tutorial gets
    // its panel and messages before the frame in which it starts.
    void SetUp() override {
        GameManager& gm = GameManager::Instance();
        gm.freeMode = gm.survivalMode = gm.fpsMode = false;
        gm.CurrentLevel = 1;
        game.start_gameplay({test::test_level(4)});
        panel = GameObject::create("MsgPanel");
        // Panel and messages begin hidden, so a first message on screen after SetUp was put there
        // by the tutorial itself.
        panel->set_active(false);
        for (int i = 0; i < 3; ++i) {
            messages.push_back(GameObject::create("Message", panel));
            messages.back()->set_active(false);
        }
        tutorial = GameObject::create("Tutorial")->add_component<GameTutorial>();
        tutorial->MsgPanel = panel;
        for (GameObject* m : messages)
            tutorial->Instruction.emplace_back(m);
        game.frames(1);  // it starts
    }
    int objectives() const { return GameManager::Instance().Objectives; }
    // Gives the index of the active message, the highest if several are active, or -1 when none
    // is. A hidden panel also gives -1, even if a message under it is still active.
    int shown() const {
        int n = -1;
        for (std::size_t i = 0; i < messages.size(); ++i)
            if (messages[i]->active_self())
                n = static_cast<int>(i);
        return panel->active_self() ? n : -1;
    }
};

}  // namespace

// The field x holds the number of the step that is awaited, and a call with another number is
// ignored. It is 1 at the start and 2 once the second message is up.
TEST_F(Tutorial, StepsComeInOrderOnceEachAndTheLastReportsOneTask) {
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(tutorial->x, 1);
    tutorial->ShowInstruction(2);  // out of order
    EXPECT_EQ(shown(), 0);
    tutorial->ShowInstruction(1);
    tutorial->ShowInstruction(1);  // repeated while the panel is away
    EXPECT_EQ(shown(), -1);
    // The two waits bracket the pause of 3 s between messages: 2.9 s is too early, 3.1 s in total
    // is enough.
    game.seconds(2.9f);
    EXPECT_EQ(shown(), -1);
    game.seconds(0.2f);
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(tutorial->x, 2);
    // With x at 2, both 1 and 3 must leave the second message standing.
    tutorial->ShowInstruction(1);  // a step already taken
    tutorial->ShowInstruction(3);  // one ahead
    EXPECT_EQ(shown(), 1);
    tutorial->ShowInstruction(2);
    game.seconds(3.1f);
    EXPECT_EQ(shown(), 2);
    EXPECT_EQ(objectives(), 4);

    // No message follows the third step; the same 3 s pause ends in the task report, taking the
    // objectives from 4 to 3.
    tutorial->ShowInstruction(3);
    game.seconds(2.9f);
    EXPECT_EQ(objectives(), 4);
    game.seconds(0.2f);
    EXPECT_EQ(objectives(), 3) << "one task, 3 s after the last step";
    EXPECT_EQ(shown(), -1);
    for (int step = 1; step <= 4; ++step)
        tutorial->ShowInstruction(step);
    // Longer than the 3 s pause, so a second report set off by these calls would have shown by
    // now.
    game.seconds(4.0f);
    EXPECT_EQ(objectives(), 3) << "silent once done";
}

// The pause between messages runs on scaled time: 5 s at scale 0 exceed its 3 s, yet no message
// comes until the scale is back at 1.
TEST_F(Tutorial, PausedGameTimeHoldsTheNextMessageBack) {
    tutorial->ShowInstruction(1);
    eng::Time::set_time_scale(0.0f);
    game.seconds(5.0f);
    EXPECT_EQ(shown(), -1);
    eng::Time::set_time_scale(1.0f);
    game.seconds(3.1f);
    EXPECT_EQ(shown(), 1);
}

namespace {

struct Cooldown : ::testing::Test {
    eng::World world;
    CountDown* cooldown = nullptr;
    eng::Button* button = nullptr;
    eng::Image* fill = nullptr;

    Cooldown() {
        GameObject* control = eng::create_ui_object("SpecialButton");
        button = control->add_component<eng::Button>();
        fill = eng::create_ui_object("Fill", control)->add_component<eng::Image>();
        fill->game_object().set_active(false);
        cooldown = control->add_component<CountDown>();
        cooldown->FillImage = fill;
        cooldown->SpecialButton = button;
        // The fields are set before this first frame, so the component starts with its image and
        // button in place.
        world.frame(1.0 / 60.0);
    }
    // Turns seconds into whole frames of 1/60 s, rounded to the nearest: 0.51 s is 30.6, so 31
    // frames, one past the half second.
    void seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i)
            world.frame(1.0 / 60.0);
    }
    // The rest state that a finished, refused or restarted cooldown must come back to; all four
    // signs have to agree.
    bool idle() const {
        return button->interactable() && !fill->game_object().active_self() &&
               fill->fill_amount() == 0.0f && cooldown->CurrentTime == 0.0f;
    }
};

}  // namespace

TEST_F(Cooldown, TenSecondsInHalfSecondStepsThenTheButtonIsBack) {
    cooldown->StartTimer(10.0f);
    EXPECT_FALSE(button->interactable());
    EXPECT_TRUE(fill->game_object().active_self());
    seconds(0.51f);
    // One step of 0.5 s out of 10 s fills 0.05.
    EXPECT_FLOAT_EQ(fill->fill_amount(), 0.05f);
    seconds(5.0f);
    // 5.51 s hold eleven full steps, 5.5 / 10 = 0.55; the fill moves only when a step ends.
    EXPECT_NEAR(fill->fill_amount(), 0.55f, 1e-4f);
    EXPECT_FALSE(button->interactable());
    // Brings the total to 601 frames, one past the full 10 s.
    seconds(4.5f);
    EXPECT_TRUE(idle());
}

TEST_F(Cooldown, NoLengthOrNoStepReleasesTheButtonWithinTheCall) {
    struct Case {
        float time, delay;
        bool error;
    };
    for (const Case k :
         {Case{0.0f, 0.5f, false}, Case{10.0f, 0.0f, true}, Case{10.0f, -1.0f, true}}) {
        SCOPED_TRACE(k.delay);
        cooldown->delay = k.delay;
        // A new watch for each case, so an error from the case before cannot count for this one.
        test::LogWatch watch;
        cooldown->StartTimer(k.time);
        // Checked before another frame runs, so the release has to happen inside StartTimer. A
        // length of 0 does so quietly, a delay of 0 or less with an error.
        EXPECT_TRUE(idle());
        EXPECT_EQ(watch.has(Level::error, {"CountDown", "delay"}), k.error);
        seconds(0.1f);
        EXPECT_TRUE(idle());
    }
}

TEST_F(Cooldown, StartingAgainRestartsTheOneCooldown) {
    cooldown->StartTimer(4.0f);
    seconds(2.01f);
    cooldown->StartTimer(4.0f);
    EXPECT_EQ(cooldown->CurrentTime, 0.0f);
    // Six steps since the second start give 3 / 4 = 0.75; the 2 s counted before it add nothing.
    seconds(3.0f);
    EXPECT_FALSE(button->interactable()) << "not sooner for two routines adding up";
    EXPECT_NEAR(fill->fill_amount(), 0.75f, 1e-4f);
    seconds(1.1f);
    EXPECT_TRUE(idle());
}

TEST_F(Cooldown, SwitchedOffMidCountTheButtonIsUnlocked) {
    cooldown->StartTimer(10.0f);
    seconds(1.0f);
    // Switching the object off ends the count, so the button must be released at that moment or it
    // would stay locked. No frame runs before the checks.
    cooldown->game_object().set_active(false);
    EXPECT_TRUE(button->interactable());
    EXPECT_EQ(cooldown->CurrentTime, 0.0f);
    cooldown->game_object().set_active(true);
    // The component stays usable: once switched on again it counts a full cooldown to its end.
    cooldown->StartTimer(1.0f);
    seconds(1.1f);
    EXPECT_TRUE(idle());
}
