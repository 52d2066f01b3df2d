#pragma once
// The real game binary in a window of the virtual X server, driven one command at a time as
// fast as it can draw (no frame cap, no vsync), its data and screenshots in the artefacts
// folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/sdl/image_file.hpp"

#include "tests/support/zorva_process.hpp"
#include "tests/window/xvfb.hpp"

namespace window_test_support {

// The data folder `name` under the artefacts, emptied: a run that starts from nothing.
inline std::string fresh_data(const std::string& name) {
    std::filesystem::remove_all(artifacts_dir() / name);
    return name;
}

class DrivenWindow {
  public:
    // `extra`: further command-line arguments.
    DrivenWindow(const std::string& data_name, int width, int height,
                 const std::vector<std::string>& extra = {})
        : zorva_(arguments(data_name, width, height, extra)) {}

    bool started() const { return zorva_.started(); }
    // The answer, expected to be a success.
    nlohmann::json ok(const nlohmann::json& cmd) {
        nlohmann::json a = zorva_.command(cmd);
        EXPECT_TRUE(a.is_object() && a.value("ok", false)) << cmd.dump() << " -> " << a.dump();
        return a;
    }
    // A left click of the pointer in the middle of the control at `path`, where the screen
    // shows it, as a player's click.
    void click_control(const std::string& path) {
        const nlohmann::json elements = ok({{"cmd", "ui"}, {"under", path}})["elements"];
        ASSERT_FALSE(elements.empty()) << path;
        const nlohmann::json r = elements[0]["rect"];  // x, y, width, height from the bottom left
        ok({{"cmd", "pointer"},
            {"x", r[0].get<float>() + r[2].get<float>() / 2.0f},
            {"y", r[1].get<float>() + r[3].get<float>() / 2.0f},
            {"action", "click"}});
    }
    // The follow camera held at a viewpoint placed at `position` turned by `rotation` (Euler
    // degrees), for a picture from the side.
    void hold_camera_at(const nlohmann::json& position, const nlohmann::json& rotation) {
        const std::string view = ok({{"cmd", "instantiate"},
                                     {"prefab", "Viewpoint"},
                                     {"position", position},
                                     {"rotation", rotation}})["object"]["path"];
        for (const auto& [field, value] :
             {std::pair<const char*, nlohmann::json>{"cameraSwitchView", {view}}, {"Switch", 1}})
            ok({{"cmd", "set"},
                {"path", "CameraRig"},
                {"component", "FollowCamera"},
                {"field", field},
                {"value", value}});
    }
    // The answer, whatever it is.
    nlohmann::json ask(const nlohmann::json& cmd) { return zorva_.command(cmd); }
    // Ends the run; the exit code.
    int finish() {
        zorva_.close_input();
        return zorva_.wait();
    }
    std::string error_output() { return zorva_.error_output(); }
    // A screenshot of the next frame as `file_name` under the artefacts, read back (empty image,
    // and a failure, when none was written).
    eng::RgbaImage picture(const std::string& file_name) {
        const auto path = artifacts_dir() / file_name;
        std::filesystem::remove(path);
        ok({{"cmd", "screenshot"}, {"path", path.string()}});
        eng::RgbaImage img = eng::load_png(path);
        EXPECT_GT(img.width, 0) << "no picture at " << path;
        return img;
    }

  private:
    static std::vector<std::string> arguments(const std::string& data_name, int width, int height,
                                              const std::vector<std::string>& extra) {
        std::vector<std::string> args = {"--drive",
                                         "--data-dir",
                                         (artifacts_dir() / data_name).string(),
                                         "--screenshot-dir",
                                         artifacts_dir().string(),
                                         "--width",
                                         std::to_string(width),
                                         "--height",
                                         std::to_string(height),
                                         "--frame-cap",
                                         "0",
                                         "--no-vsync"};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }

    test::ZorvaProcess zorva_;
};

// Pixels whose colours differ by more than 60 (summed over red, green and blue) between two
// pictures of one size.
inline int differing_pixels(const eng::RgbaImage& a, const eng::RgbaImage& b) {
    int n = 0;
    for (std::size_t i = 0; i + 3 < a.pixels.size() && i + 3 < b.pixels.size(); i += 4) {
        int d = 0;
        for (std::size_t k = 0; k < 3; ++k)
            d += std::abs(static_cast<int>(a.pixels[i + k]) - static_cast<int>(b.pixels[i + k]));
        n += d > 60 ? 1 : 0;
    }
    return n;
}

}  // namespace window_test_support
