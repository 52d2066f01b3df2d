// Control bindings stored by name: fixed, absent and event-carried arguments; a gone target or an
// unknown operation is reported and skipped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/behaviour.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/persistent_call.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/toggle.hpp"
#include "tests/support/log_watch.hpp"

namespace {

// Records each operation it receives as a string, so a test can compare the order and the
// arguments of calls in one go. The names given to describe are the ones bindings look up.
class BindingTarget : public eng::Behaviour {
    ENG_COMPONENT(BindingTarget)
    static void describe(eng::ClassDescriber& d) {
        d.op("Plain", &BindingTarget::Plain);
        d.op("Flag", &BindingTarget::Flag);
        d.op("Amount", &BindingTarget::Amount);
    }
    std::vector<std::string> calls;
    void Plain() { calls.push_back("Plain"); }
    void Flag(bool on) { calls.push_back(on ? "Flag on" : "Flag off"); }
    // Scaling by ten and truncating gives a short, stable text: 0.5 is recorded as "Amount 5".
    void Amount(float v) { calls.push_back("Amount " + std::to_string(static_cast<int>(v * 10))); }
};

}  // namespace

TEST(PersistentCall, CallsOperationsByNameWithTheirArguments) {
    eng::World world;
    auto* target = eng::GameObject::create("Target")->add_component<BindingTarget>();
    auto* button = eng::create_ui_object("Button")->add_component<eng::Button>();
    button->on_click.add_listener(eng::persistent_call(*target, "Plain"));
    button->on_click.add_listener(eng::persistent_call(*target, "Flag", false));
    auto* toggle = eng::create_ui_object("Toggle")->add_component<eng::Toggle>();
    // The argument comes from the event here, unlike the fixed false bound to the button above.
    toggle->on_value_changed.add_listener(eng::dynamic_bool_call(*target, "Flag"));
    auto* slider = eng::create_ui_object("Slider")->add_component<eng::Slider>();
    slider->on_value_changed.add_listener(eng::dynamic_float_call(*target, "Amount"));
    // The slider's event carries a float that Plain does not take, so the adapter drops it before
    // the call.
    slider->on_value_changed.add_listener(
        eng::ignoring_value<float>(eng::persistent_call(*target, "Plain")));
    eng::GameObject* panel = eng::GameObject::create("Panel");
    button->on_click.add_listener(eng::set_active_call(*panel, false));

    button->press();
    toggle->set_is_on(false);
    slider->set_value(0.5f);
    // Listeners run in the order they were added: two entries from the button, one from the
    // toggle, then two from the slider. The button's third listener shows up only in the panel's
    // state.
    EXPECT_EQ(target->calls,
              (std::vector<std::string>{"Plain", "Flag off", "Flag off", "Amount 5", "Plain"}));
    EXPECT_FALSE(panel->active_self());
}

TEST(PersistentCall, UnknownOperationOrGoneTargetIsReportedAndSkipped) {
    eng::World world;
    auto* target = eng::GameObject::create("Target")->add_component<BindingTarget>();
    eng::GameObject* panel = eng::GameObject::create("Panel");
    // Binding a name that does not exist still yields a callable; the error is expected once it is
    // called.
    auto unknown = eng::persistent_call(*target, "Missing");
    auto plain = eng::persistent_call(*target, "Plain");
    auto hide = eng::set_active_call(*panel, false);
    test::LogWatch watch;
    unknown();
    EXPECT_TRUE(watch.has(eng::log::Level::error, {"BindingTarget.Missing", "'Target'"}));
    eng::destroy(&target->game_object());
    eng::destroy(panel);
    // A frame runs after the destroy calls, so both objects are gone before their bindings are
    // used.
    world.frame(1.0 / 60.0);
    plain();
    hide();
    EXPECT_TRUE(watch.has(eng::log::Level::error, {"BindingTarget.Plain", "gone"}));
    // The report still names the panel after its destruction, so the binding cannot rely on
    // reading the name from the object at that point.
    EXPECT_TRUE(watch.has(eng::log::Level::error, {"SetActive", "'Panel'", "gone"}));
}
