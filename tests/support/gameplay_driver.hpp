#pragma once
// The real binary driven over standard input with a data folder of its own, and shortcuts for
// the gameplay scene's objects and texts.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_dir.hpp"
#include "tests/support/zorva_process.hpp"

namespace test {

// A fresh session's robot, and the career HUD's objectives panel (a path prefix).
inline constexpr const char* robot_path = "Player_robot_components/Robot2";
inline const std::string objectives = "Canvas/HUD/careerMode_objectives_panel/";

class GameplayDriverTest : public ::testing::Test {
  protected:
    using json = nlohmann::json;

    TempDir data;
    ZorvaProcess zorva{{"--headless", "--drive", "--data-dir", data.path().string()}};

    // The answer, which must be ok.
    json ok(const json& cmd) {
        json a = zorva.command(cmd);
        EXPECT_TRUE(a.is_object() && a.value("ok", false)) << cmd.dump() << " -> " << a.dump();
        return a;
    }
    json fields(const std::string& path, const std::string& component) {
        return ok(
            {{"cmd", "get"}, {"path", path}, {"component", component}})["components"][0]["fields"];
    }
    std::string text(const std::string& path) { return fields(path, "Text")["text"]; }
    bool active(const std::string& path) {
        return ok({{"cmd", "get"}, {"path", path}})["object"]["active"];
    }
    void step(double seconds) { ok({{"cmd", "step"}, {"seconds", seconds}}); }
    // Steps of a tenth of a second until `done`, at most `seconds`; whether it came true.
    template <class F>
    bool within(double seconds, F done) {
        for (double t = 0.0; t < seconds; t += 0.1) {
            if (done())
                return true;
            step(0.1);
        }
        return done();
    }
    // The session chooses this career level.
    void choose_career(int level) {
        ok({{"cmd", "session_set"},
            {"fields",
             {{"CurrentLevel", level},
              {"freeMode", false},
              {"survivalMode", false},
              {"fpsMode", false}}}});
    }
};

}  // namespace test
