// Driver command lines against the game's scenes: every line gets exactly one JSON answer line,
// never a crash. Steps are capped so that one line cannot run for ever.
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/core/world.hpp"
#include "engine/driver/driver.hpp"
#include "engine/platform/application.hpp"
#include "game/core/driver_commands.hpp"
#include "game/scenes/game_scenes.hpp"
#include "game/services/ads_commands.hpp"
#include "tests/fuzz/fuzz_support.hpp"

namespace {

constexpr int max_frames_per_line = 600;
int frames_this_line = 0;

eng::World& world() {
    static eng::World* w = [] {
        auto* created = new eng::World;  // lives for the whole run
        created->set_headless(true);
        register_game_scenes(*created);
        register_game_commands();
        register_ads_commands();
        eng::Driver::set_frame_runner([created] {
            if (++frames_this_line > max_frames_per_line)
                throw eng::DriverError("frame budget of the fuzz run spent");
            created->frame(1.0 / 60.0);
        });
        return created;
    }();
    return *w;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::scratch();
    world();
    frames_this_line = 0;
    std::string_view line = fuzz::bytes(data, size);
    if (line.find('\n') != std::string_view::npos)
        return 0;  // the server splits lines before the driver sees them
    const std::string answer = eng::Driver::handle_line(line);
    nlohmann::json parsed = nlohmann::json::parse(answer, nullptr, false);
    if (!parsed.is_object() || !parsed.contains("ok") || answer.find('\n') != std::string::npos)
        std::abort();
    eng::Application::clear_quit_request();
    return 0;
}
