// The command registry and the answer form, in process.
#include <gtest/gtest.h>

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/driver/driver.hpp"
#include "engine/driver/state_hash.hpp"

using nlohmann::json;

namespace {

// Answers are compared as whole strings, so the order of keys counts: `ok` first, then the echoed
// `id`, then the handler's own fields.
TEST(DriverRegistry, ModulesAddAndReplaceCommands) {
    eng::World world;
    // The handler returns its own `ok` on purpose. The expected answer still reads true, so a
    // handler cannot overwrite the driver's verdict.
    eng::Driver::register_command("echo", [](const json& args) -> json {
        return {{"said", eng::string_arg(args, "text")}, {"ok", "ignored"}};
    });
    EXPECT_EQ(eng::Driver::handle_line(R"({"cmd":"echo","text":"hi","id":3})"),
              R"({"ok":true,"id":3,"said":"hi"})");
    // string_arg reports the missing argument, and the driver turns that into an error answer. The
    // request had no id, so the answer has none.
    EXPECT_EQ(eng::Driver::handle_line(R"({"cmd":"echo"})"),
              R"({"ok":false,"error":"missing argument 'text'"})");

    // An unavailable command counts as registered but answers with an error. Registering a handler
    // under the same name then replaces it.
    eng::Driver::register_unavailable("radar", "the radar is not available in this build yet");
    EXPECT_TRUE(eng::Driver::has_command("radar"));
    EXPECT_EQ(eng::Driver::handle_line(R"({"cmd":"radar"})").find("{\"ok\":false"), 0u);
    eng::Driver::register_command("radar", [](const json&) -> json {
        return {{"elements", json::array()}};
    });
    EXPECT_EQ(eng::Driver::handle_line(R"({"cmd":"radar"})"), R"({"ok":true,"elements":[]})");

    // An ordinary exception must not end the process: it becomes an error answer, with the
    // command's name put before the exception's text.
    eng::Driver::register_command("explode",
                                  [](const json&) -> json { throw std::runtime_error("boom"); });
    EXPECT_EQ(eng::Driver::handle_line(R"({"cmd":"explode"})"),
              R"({"ok":false,"error":"explode failed: boom"})");
}

TEST(DriverRegistry, StepUsesTheFrameRunner) {
    eng::World world;
    int frames = 0;
    // The runner holds references to `frames` and `world`, so it is taken out again at the end of
    // the test, before those locals go away.
    eng::Driver::set_frame_runner([&] {
        ++frames;
        world.frame(1.0 / 60.0);
    });
    // Three frames asked of a new world mean three calls of the runner, and the answer's frame
    // number goes from 0 to 3.
    json answer = json::parse(eng::Driver::handle_line(R"({"cmd":"step","frames":3})"));
    EXPECT_EQ(answer["frame"], 3);
    EXPECT_EQ(frames, 3);
    eng::Driver::set_frame_runner({});
}

TEST(DriverAnswers, FloatsAreWrittenShortAndExact) {
    // 0.1f widened to double would print as 0.10000000149011612. The tidied form is 0.1, while a
    // true double keeps its digits, minus zero loses its sign and the integer stays an integer.
    json j = {{"a", 0.1f}, {"b", 1.0 / 3.0}, {"c", {-0.0f, 2.5f}}, {"d", 7}};
    eng::tidy_floats(j);
    EXPECT_EQ(j.dump(), R"({"a":0.1,"b":0.3333333333333333,"c":[0.0,2.5],"d":7})");
}

// A component whose state is one described field, so the hash can be checked against a change that
// no transform or object setting shows.
class Gauge : public eng::Component {
    ENG_COMPONENT(Gauge)
    static void describe(eng::ClassDescriber& d) { d.field("level", &Gauge::level); }
    float level = 0.0f;
};

TEST(StateHash, FollowsEveryChangeOfState) {
    eng::World world;
    eng::GameObject* obj = world.create_object("Thing");
    Gauge* gauge = obj->add_component<Gauge>();
    eng::GameObject* child = world.create_object("Child", obj);
    // The changes pile up: each runs on the state left by the ones before it, and its hash is
    // compared with the hash just before it.
    std::vector<std::function<void()>> changes = {
        [&] {
            obj->transform().set_local_position({0.0f, 0.0f, 1e-7f});
        },
        [&] {
            // 1.0000001f is the next float after 1, so the smallest possible step must already
            // change the hash.
            child->transform().set_local_scale({1.0f, 1.0f, 1.0000001f});
        },
        [&] { child->transform().set_local_rotation(eng::Quaternion(1.0f, 0.0f, 1e-4f, 0.0f)); },
        [&] { obj->set_tag("Player"); },
        [&] { obj->set_layer(3); },
        [&] { child->set_active(false); },
        [&] { child->set_name("Kid"); },
        [&] { gauge->level = 0.5f; },
        [&] { world.frame(1.0 / 60.0); },
    };
    std::string last = eng::state_hash(world);
    EXPECT_EQ(last.size(), 64u);
    for (std::size_t i = 0; i < changes.size(); ++i) {
        changes[i]();
        std::string now = eng::state_hash(world);
        EXPECT_NE(now, last) << "change " << i;
        EXPECT_EQ(now, eng::state_hash(world));  // reading changes nothing
        last = now;
    }
}

}  // namespace
