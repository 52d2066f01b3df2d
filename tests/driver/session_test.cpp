// The driver spoken to the real binary: a scripted session on the test scenes, bad input, and
// determinism of whole runs.
#include <gtest/gtest.h>

#include "tests/support/temp_dir.hpp"
#include "tests/support/zorva_process.hpp"

using nlohmann::json;

namespace {

// Drives the real binary as a child process, writing one JSON command per line and reading one
// JSON answer back for each. The fixture starts a process with a fixed seed and its own data
// directory for each session test, and its helpers send commands that must succeed and pick values
// out of the answers. The tests of bad input and determinism start their own processes with other
// arguments. Scene, input, clock and logs live in the process, so within a test every command
// builds on those before it and the order of the steps matters.
class DriverSession : public ::testing::Test {
  protected:
    // Must stay declared above the process: members are built in this order, and the process takes
    // its directory from here. They are destroyed in reverse, so the directory also outlives the
    // process object.
    test::TempDir data;
    test::ZorvaProcess zorva{
        {"--headless", "--drive", "--seed", "7", "--data-dir", data.path().string()}};

    // The answer of a command that must succeed.
    json ok(const json& cmd) {
        // The is_object() test has to come first, since value() throws on anything but an object.
        // A failure is recorded with EXPECT because ASSERT returns without a value and can't be
        // used here; the caller therefore still gets the answer and goes on with it.
        json a = zorva.command(cmd);
        EXPECT_TRUE(a.is_object() && a.value("ok", false)) << cmd.dump() << " -> " << a.dump();
        return a;
    }
    // Naming the component narrows the answer, so that element 0 is the one asked for. If the
    // command fails, the non-const operator[] fills in the absent keys and the result is null,
    // which then fails the caller's comparison.
    json fields(const std::string& path, const std::string& component) {
        json a = ok({{"cmd", "get"}, {"path", path}, {"component", component}});
        return a["components"][0]["fields"];
    }
};

// Keeps the order and the duplicates of the answer, so a comparison with a list checks count and
// order too. The answer is const, so operator[] can't insert a missing key: "objects" must be
// present.
std::vector<std::string> paths(const json& find_answer) {
    std::vector<std::string> out;
    for (const json& o : find_answer["objects"])
        out.push_back(o["path"]);
    return out;
}

// One long script on a single process. Later sections rely on what earlier ones left behind, such
// as the player's coins, the log lines and the loaded scene, so a step can't be moved or dropped
// alone.
TEST_F(DriverSession, PlaysThroughTheTestScenes) {
    // Stops the test here, as without a running process no later command could be answered.
    ASSERT_TRUE(zorva.started());
    // Without --scene the game opens where a player starts.
    EXPECT_EQ(ok({{"cmd", "scene"}})["scene"], "Consent");
    json loaded = ok({{"cmd", "load"}, {"scene", "DriverTest"}});
    EXPECT_EQ(loaded["scene"], "DriverTest");
    EXPECT_EQ(loaded["build_index"], 100);
    EXPECT_EQ(ok({{"cmd", "time"}})["frame"], 1);  // a load runs one frame

    // Lookups.
    json enemies = ok({{"cmd", "find"}, {"tag", "Enemy"}});
    // Two objects share one path, so a path need not name a single object, and find lists both.
    EXPECT_EQ(paths(enemies), (std::vector<std::string>{"Enemy", "Enemy"}));
    EXPECT_EQ(paths(ok({{"cmd", "find"}, {"component", "DriverTestButton"}})),
              (std::vector<std::string>{"Panel/PlayBtn", "Panel/LockedBtn", "Panel/HiddenBtn"}));
    // The search by component above also listed this button, which shows that find covers inactive
    // objects.
    json hidden = ok({{"cmd", "find"}, {"path", "Panel/HiddenBtn"}})["objects"][0];
    EXPECT_EQ(hidden["active"], false);
    // Finding nothing is a success with an empty list, whereas get on an unknown path is an error.
    EXPECT_EQ(ok({{"cmd", "find"}, {"name", "Nobody"}})["objects"], json::array());

    json player = ok({{"cmd", "get"}, {"path", "Player"}});
    EXPECT_EQ(player["object"]["tag"], "Player");
    EXPECT_EQ(player["object"]["layer"], 8);
    EXPECT_EQ(player["object"]["position"], json({1.0, 0.0, 0.5}));
    // ASSERT, because the element at index 1 is read just below.
    ASSERT_EQ(player["components"].size(), 2u);
    EXPECT_EQ(player["components"][0]["type"], "Transform");
    json mover = player["components"][1];
    EXPECT_EQ(mover["type"], "DriverTestMover");
    EXPECT_EQ(mover["fields"]["target"], "Enemy");  // references read as paths
    EXPECT_EQ(mover["fields"]["speed"], 2.0);

    // Virtual input moves the player: 30 frames of axis 1 at speed 2 is one metre.
    ok({{"cmd", "input"}, {"axis", "Horizontal"}, {"value", 1}});
    // At 60 frames a second this is half a second, which takes x from 1.0 to 2.0. The frame run by
    // the load counts as well, hence frame 31 and a time of 31/60.
    json stepped = ok({{"cmd", "step"}, {"frames", 30}});
    EXPECT_EQ(stepped["frame"], 31);
    EXPECT_NEAR(stepped["time"].get<double>(), 31.0 / 60.0, 1e-6);
    // An axis keeps its value until it is set again; left at 1 it would go on moving the player in
    // the steps below.
    ok({{"cmd", "input"}, {"axis", "Horizontal"}, {"value", 0}});
    json pos = ok({{"cmd", "get"}, {"path", "Player"}})["object"]["position"];
    EXPECT_NEAR(pos[0].get<double>(), 2.0, 1e-4);

    // A button press is seen once, held or not.
    ok({{"cmd", "input"}, {"button", "Jump"}, {"down", true}});
    // The button stays down for the whole half second, yet only the frame of the press may count.
    // The release and the extra frame after it must not add a second jump.
    ok({{"cmd", "step"}, {"seconds", 0.5}});
    ok({{"cmd", "input"}, {"button", "Jump"}, {"down", false}});
    ok({{"cmd", "step"}});
    EXPECT_EQ(fields("Player", "DriverTestMover")["jumps"], 1);

    // Clicks reach only active, interactable elements.
    EXPECT_EQ(ok({{"cmd", "click"}, {"path", "Panel/PlayBtn"}})["clicked"], true);
    EXPECT_EQ(ok({{"cmd", "click"}, {"path", "Panel/LockedBtn"}})["clicked"], false);
    EXPECT_EQ(ok({{"cmd", "click"}, {"path", "Panel/HiddenBtn"}})["clicked"], false);
    // The counters confirm the answers: the accepted click reached its button once and the refused
    // one left no trace.
    EXPECT_EQ(fields("Panel/PlayBtn", "DriverTestButton")["clicks"], 1);
    EXPECT_EQ(fields("Panel/LockedBtn", "DriverTestButton")["clicks"], 0);
    // Changes only the flag that made the click above fail, so the next click shows that this flag
    // was the reason.
    ok({{"cmd", "set"}, {"path", "Panel/LockedBtn"}, {"field", "interactable"}, {"value", true}});
    EXPECT_EQ(ok({{"cmd", "click"}, {"path", "Panel/LockedBtn"}})["clicked"], true);

    // Fields and operations, by path or by the first live component of a type.
    EXPECT_EQ(
        ok({{"cmd", "set"}, {"path", "Player"}, {"field", "speed"}, {"value", 0.25}})["value"],
        0.25);
    // No path is given, so the driver picks the target by component type. The 5 coins must land on
    // the same player that the send below reaches.
    EXPECT_EQ(ok({{"cmd", "call"},
                  {"component", "DriverTestMover"},
                  {"op", "AddCoins"},
                  {"arg", 5}})["called"],
              true);
    ok({{"cmd", "call"}, {"path", "Player"}, {"op", "SetLabel"}, {"arg", "hero"}});
    ok({{"cmd", "call"}, {"path", "Player"}, {"op", "ApplyDamage"}, {"arg", {{"amount", 2.5}}}});
    EXPECT_EQ(
        ok({{"cmd", "send"}, {"path", "Player"}, {"message", "AddCoins"}, {"arg", 3}})["receivers"],
        1);
    // A message that nobody handles is not an error; it is answered with a receiver count of zero.
    EXPECT_EQ(ok({{"cmd", "send"}, {"path", "Panel"}, {"message", "AddCoins"}})["receivers"], 0);
    json f = fields("Player", "DriverTestMover");
    // 5 coins from the call and 3 from the message. Likewise the health of 97.5 is 100 less the
    // 2.5 passed to ApplyDamage; both figures are exact in binary, so plain equality works.
    EXPECT_EQ(f["Coins"], 8);
    EXPECT_EQ(f["label"], "hero");
    EXPECT_EQ(f["health"], 97.5);
    EXPECT_EQ(f["speed"], 0.25);

    // The player is kept across a load the scene itself asks for.
    ok({{"cmd", "call"}, {"path", "Player"}, {"op", "KeepAcrossLoads"}});
    ok({{"cmd", "call"}, {"path", "DontDestroyOnLoad/Player"}, {"op", "LoadOther"}});
    // Gives the load requested by the call a frame to take effect before the scene is asked for.
    ok({{"cmd", "step"}});
    json scene = ok({{"cmd", "scene"}});
    EXPECT_EQ(scene["scene"], "DriverTestOther");
    EXPECT_EQ(scene["build_index"], 101);
    EXPECT_EQ(paths(ok({{"cmd", "find"}, {"tag", "Player"}})),
              std::vector<std::string>{"DontDestroyOnLoad/Player"});
    // The target was an enemy of the scene that is gone, so the reference now reads as null
    // instead of a stale path.
    EXPECT_EQ(fields("DontDestroyOnLoad/Player", "DriverTestMover")["target"], nullptr);
    EXPECT_EQ(ok({{"cmd", "find"}, {"tag", "Enemy"}})["objects"], json::array());

    // Logs and the clock.
    bool logged = false;
    // Held in a named value because, before C++23, a range-for over ok(...)["lines"] would walk
    // into a temporary that is already destroyed.
    json logs = ok({{"cmd", "logs"}});
    for (const json& l : logs["lines"])
        logged |= l["text"] == "PlayBtn clicked" && l["level"] == "info";
    EXPECT_TRUE(logged);
    json last = ok({{"cmd", "logs"}})["lines"].back();
    // "since" excludes the number given, so asking from the last line on returns nothing. It also
    // shows that asking for the logs adds no line of its own.
    EXPECT_EQ(ok({{"cmd", "logs"}, {"since", last["seq"]}})["lines"].size(), 0u);
    EXPECT_EQ(ok({{"cmd", "clock"}, {"now", "2026-03-04T05:06:07"}})["now"], "2026-03-04T05:06:07");
    // Game time drives the clock: 120 frames are 2 seconds, and with the 60 advanced below
    // 05:06:07 becomes 05:07:09.
    ok({{"cmd", "step"}, {"frames", 120}});
    EXPECT_EQ(ok({{"cmd", "clock"}, {"advance_seconds", 60}})["now"], "2026-03-04T05:07:09");
    EXPECT_EQ(ok({{"cmd", "prefs"}})["prefs"], json::object());

    // The quit command is still answered. Only then is the exit code awaited and the remaining
    // output read, which must be empty.
    EXPECT_EQ(zorva.command({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(zorva.wait(), 0);
    EXPECT_EQ(zorva.output().read_to_end(), "");  // nothing after the quit answer
}

// The start time is fixed, so runs don't depend on the machine's clock. After 60 frames the
// unscaled time is exactly 1.0, which means that no frame had run before the step.
TEST_F(DriverSession, StartsOnAVirtualClockAndEchoesIds) {
    EXPECT_EQ(ok({{"cmd", "clock"}})["now"], "2026-01-01T12:00:00");
    EXPECT_EQ(ok({{"cmd", "time"}, {"id", "abc"}})["id"], "abc");
    EXPECT_EQ(ok({{"cmd", "step"}, {"frames", 60}})["unscaled_time"], 1.0);
    EXPECT_EQ(ok({{"cmd", "clock"}})["now"], "2026-01-01T12:00:01");
}

// Each bad line gets one error answer that says what is wrong, and the driver goes on.
TEST(DriverInput, AnswersBadLinesAndGoesOn) {
    // The second member is only a part of the expected message, so the wording around it may
    // change without breaking the row.
    struct Case {
        std::string line;
        std::string error_part;
    };
    // All rows go to one process in this order, and none may succeed or change the scene. The
    // sizes are picked by the layer that must refuse them: 1e400 is too big for a double and fails
    // in the parser, 1e39 fits a double but not a float and fails at the field, and 4294967296 is
    // 2 to the 32nd, past a 32-bit integer. An empty line counts as a bad command too and gets its
    // own answer.
    const Case cases[] = {
        {"garbage", "malformed JSON"},
        {"", "malformed JSON"},
        {"{\"cmd\":\"step\"", "malformed JSON"},
        {"[1,2]", "must be a JSON object"},
        {"{}", "missing command name"},
        {"{\"cmd\":5}", "missing command name"},
        {"{\"cmd\":\"dance\"}", "unknown command 'dance'"},
        {"{\"cmd\":\"step\",\"frames\":-1}", "'frames'"},
        {"{\"cmd\":\"step\",\"frames\":\"ten\"}", "'frames' must be an integer"},
        {"{\"cmd\":\"step\",\"frames\":1,\"seconds\":1}", "not both"},
        {"{\"cmd\":\"load\",\"scene\":\"Atlantis\"}", "unknown scene 'Atlantis'"},
        {"{\"cmd\":\"load\",\"scene\":55}", "build index 55"},
        {"{\"cmd\":\"load\"}", "missing argument 'scene'"},
        {"{\"cmd\":\"get\",\"path\":\"Nowhere/Man\"}", "no object at 'Nowhere/Man'"},
        {"{\"cmd\":\"get\",\"path\":\"Player\",\"component\":\"Rocket\"}", "no Rocket on Player"},
        {"{\"cmd\":\"find\"}", "give one of"},
        {"{\"cmd\":\"find\",\"component\":\"Rocket\"}", "unknown component type 'Rocket'"},
        {"{\"cmd\":\"set\",\"path\":\"Player\",\"field\":\"speed\",\"value\":\"fast\"}",
         "DriverTestMover.speed: expected a number"},
        {"{\"cmd\":\"set\",\"path\":\"Player\",\"field\":\"Coins\",\"value\":1e30}",
         "DriverTestMover.Coins: out of range"},
        {"{\"cmd\":\"set\",\"path\":\"Player\",\"field\":\"Coins\",\"value\":4294967296}",
         "DriverTestMover.Coins: out of range"},
        {"{\"cmd\":\"set\",\"path\":\"Player\",\"field\":\"wings\",\"value\":1}",
         "has field 'wings'"},
        {"{\"cmd\":\"set\",\"path\":\"Player\",\"field\":\"speed\"}", "missing argument 'value'"},
        {"{\"cmd\":\"call\",\"path\":\"Player\",\"op\":\"AddCoins\",\"arg\":\"five\"}",
         "does not fit DriverTestMover.AddCoins"},
        {"{\"cmd\":\"call\",\"path\":\"Player\",\"op\":\"Fly\"}", "has operation 'Fly'"},
        {"{\"cmd\":\"call\",\"op\":\"AddCoins\"}", "give 'path' or 'component'"},
        {"{\"cmd\":\"call\",\"path\":\"Player\",\"op\":\"AddCoins\",\"arg\":[1]}",
         "argument 'arg' must be"},
        {"{\"cmd\":\"click\",\"path\":\"Player\"}", "nothing clickable at Player"},
        {"{\"cmd\":\"send\",\"path\":\"Player\"}", "missing argument 'message'"},
        {"{\"cmd\":\"clock\",\"now\":\"yesterday\"}", "local date-time"},
        {"{\"cmd\":\"input\",\"axis\":\"Horizontal\"}", "missing argument 'value'"},
        {"{\"cmd\":\"input\",\"button\":\"Jump\",\"down\":1}", "'down' must be true or false"},
        {"{\"cmd\":\"input\"}", "give 'axis'"},
        {"{\"cmd\":\"logs\",\"since\":-4}", "'since'"},
        {"{\"cmd\":\"session_set\"}", "missing argument 'fields'"},
        {"{\"cmd\":\"session_set\",\"fields\":{\"CurrentLevel\":\"3\"}}", "CurrentLevel"},
        {"{\"cmd\":\"session_set\",\"fields\":{\"Level\":3}}", "unknown session field"},
        {"{\"cmd\":\"save_set\",\"fields\":{}}", "no save record yet"},
        {"{\"cmd\":\"events\",\"since\":-1}", "'since'"},
        {"{\"cmd\":\"ui\",\"under\":\"NoSuchPanel\"}", "no object at 'NoSuchPanel'"},
        {"{\"cmd\":\"ui\",\"under\":7}", "under"},
        // Numbers beyond what their field holds, and nesting too deep to copy safely.
        {"{\"cmd\":\"step\",\"frames\":1e400}", "number overflow"},
        {"{\"cmd\":\"time\",\"id\":" + std::string(100000, '[') + std::string(100000, ']') + "}",
         "nested deeper than 64"},
        {"{\"cmd\":\"step\",\"seconds\":1e300}", "'seconds'"},
        {"{\"cmd\":\"clock\",\"advance_seconds\":1e300}", "within years 1 to 9999"},
        {"{\"cmd\":\"clock\",\"advance_seconds\":-1e12}", "within years 1 to 9999"},
        {"{\"cmd\":\"input\",\"axis\":\"Horizontal\",\"value\":1e39}", "range of a float"},
        {"{\"cmd\":\"set\",\"path\":\"Player\",\"field\":\"speed\",\"value\":1e39}",
         "DriverTestMover.speed: out of range"},
        {"{\"cmd\":\"set\",\"path\":\"Player\",\"field\":\"velocity\",\"value\":[0,1e39,0]}",
         "out of range"},
        {"{\"cmd\":\"set\",\"path\":\"Player\",\"component\":\"Transform\",\"field\":"
         "\"position\",\"value\":[1e39,0,0]}",
         "Transform.position: element 0 out of range"},
        {"{\"cmd\":\"session_set\",\"fields\":{\"SFX_bgVolume\":1e39}}", "SFX_bgVolume"},
        {"{\"cmd\":\"send\",\"path\":\"Player\",\"message\":\"Hit\",\"arg\":-1e39}",
         "range of a float"},
        {"{\"cmd\":\"send\",\"path\":\"Player\",\"message\":\"Hit\",\"arg\":{\"amount\":1,"
         "\"point\":[0,0,1e39]}}",
         "'point': element 2 out of range"},
        {"{\"cmd\":\"instantiate\",\"prefab\":\"Viewpoint\",\"position\":[1e308,0,0]}",
         "'position': element 0 out of range"},
        {"{\"cmd\":\"instantiate\",\"prefab\":\"Viewpoint\",\"rotation\":[0,-1e39,0]}",
         "'rotation': element 1 out of range"},
        {"{\"cmd\":\"instantiate\",\"prefab\":\"Viewpoint\",\"position\":[0,0]}",
         "'position': expected an array of 3"},
    };
    test::TempDir data;
    // The scene is given at the start because many rows need its player: a row about a wrong field
    // would otherwise fail earlier, for want of the object.
    test::ZorvaProcess zorva(
        {"--headless", "--drive", "--scene", "DriverTest", "--data-dir", data.path().string()});
    for (const Case& c : cases) {
        ASSERT_TRUE(zorva.input().write_line(c.line));
        auto line = zorva.output().read_line();
        ASSERT_TRUE(line) << c.line;
        // Checked on the raw text, since the order of the keys is lost once the line is parsed.
        EXPECT_TRUE(line->starts_with("{\"ok\":false,\"error\":")) << *line;
        // With exceptions turned off a broken answer becomes a discarded value, which is not an
        // object and so stops the test at the next line.
        json answer = json::parse(*line, nullptr, false);
        ASSERT_TRUE(answer.is_object()) << *line;
        EXPECT_NE(answer["error"].get<std::string>().find(c.error_part), std::string::npos)
            << c.line << " -> " << *line;
        // A good command after each bad one shows that the driver is still in step. Had the bad
        // line produced two answers, the second would be read here and the comparison would fail.
        EXPECT_EQ(zorva.command({{"cmd", "scene"}})["scene"], "DriverTest") << "after " << c.line;
    }
    // The last command may lack its newline; end of input then ends the run normally.
    std::string last = "{\"cmd\":\"time\"}";
    ASSERT_TRUE(zorva.input().write_line(last + "\n" + last));
    // The input must be closed before the rest is read, as read_to_end waits for the end of the
    // output and the driver runs until its input ends.
    zorva.close_input();
    std::string rest = zorva.output().read_to_end();
    EXPECT_EQ(std::count(rest.begin(), rest.end(), '\n'), 2) << rest;
    EXPECT_EQ(zorva.wait(), 0);
}

TEST(DriverInput, SkipsAnOverLongLine) {
    test::TempDir data;
    test::ZorvaProcess zorva({"--headless", "--drive", "--data-dir", data.path().string()});
    // 17 MiB without a line break, which is more than the driver accepts as one line.
    std::string huge(17u << 20, 'x');
    ASSERT_TRUE(zorva.input().write_line(huge));
    json a = json::parse(zorva.output().read_line().value_or(""), nullptr, false);
    EXPECT_EQ(a["ok"], false);
    EXPECT_NE(a["error"].get<std::string>().find("longer than"), std::string::npos);
    EXPECT_EQ(zorva.command({{"cmd", "time"}})["ok"], true);  // exactly one answer for it
}

// Returns the same text on every call, so the test below can build it again just to count its
// commands. It has no quit: the end of the input ends the run.
std::string replay_script() {
    std::string s = "{\"cmd\":\"load\",\"scene\":\"DriverTest\"}\n";
    for (int i = 0; i < 6; ++i) {
        // i % 3 - 1 runs through -1, 0, 1 twice, so the player moves both ways and also stands
        // still.
        s += "{\"cmd\":\"input\",\"axis\":\"Horizontal\",\"value\":" + std::to_string(i % 3 - 1) +
             "}\n";
        // Even rounds release the button and odd ones press it, which gives three separate presses
        // in six rounds.
        s += "{\"cmd\":\"input\",\"button\":\"Jump\",\"down\":" +
             std::string(i % 2 ? "true" : "false") + "}\n";
        // A hash after every 7 frames exposes a difference in the round where it arises, even if
        // the final states happen to agree.
        s += "{\"cmd\":\"step\",\"frames\":7}\n{\"cmd\":\"hash\"}\n";
    }
    s += "{\"cmd\":\"click\",\"path\":\"Panel/PlayBtn\"}\n{\"cmd\":\"get\",\"path\":\"Player\"}\n";
    s += "{\"cmd\":\"find\",\"tag\":\"Enemy\"}\n{\"cmd\":\"logs\"}\n{\"cmd\":\"clock\"}\n";
    s += "{\"cmd\":\"hash\"}\n";
    return s;
}

// Each run gets an empty data directory, so nothing saved by one can influence the next. The
// directory lives until the finished run's result has been returned.
test::RunResult replay(const std::string& seed) {
    test::TempDir data;
    return test::ZorvaProcess::run(
        {"--headless", "--drive", "--seed", seed, "--data-dir", data.path().string()},
        replay_script());
}

TEST(DriverDeterminism, SameSeedAndCommandsGiveIdenticalAnswers) {
    auto a = replay("42"), b = replay("42"), other = replay("43");
    ASSERT_EQ(a.exit_code, 0) << a.err;
    std::string script = replay_script();
    // One answer per command: 1 load, 6 rounds of 4, and 6 closing commands make 31 lines.
    EXPECT_EQ(std::count(a.out.begin(), a.out.end(), '\n'),
              std::count(script.begin(), script.end(), '\n'));
    // Needed beside the comparison below, because two runs that fail in the same way would also be
    // equal.
    EXPECT_EQ(a.out.find("\"ok\":false"), std::string::npos) << a.out;
    EXPECT_EQ(a.out, b.out);
    // The seed reaches the game (a behaviour draws from it) and the hash sees the difference.
    EXPECT_NE(a.out, other.out);
}

}  // namespace
