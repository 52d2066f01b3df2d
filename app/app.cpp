/*
 * Takes the process from parsed options to an exit code. App::run sets up the platform, fills the
 * world and the driver with scenes and commands, then hands over to a bench, the drive server or a
 * plain frame loop. The last two share App::frame, which pumps the window, steps the world and
 * presents. A null window_ marks a run without a picture; the frame code tests that rather than
 * options_.headless, because a window that fails to open can also leave the run headless.
 */
#include "app/app.hpp"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include "app/bench.hpp"
#include "app/device_commands.hpp"
#include "app/driver_ads_scene.hpp"
#include "app/driver_test_scenes.hpp"
#include "app/look_test_scene.hpp"
#include "app/skin_showcase_scene.hpp"
#include "app/window_test_scenes.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/openal/openal_mixer.hpp"
#include "engine/audio/pending_device_mixer.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/game_object.hpp"
#include "engine/driver/drive_server.hpp"
#include "engine/driver/driver.hpp"
#include "engine/math/random.hpp"
#include "engine/platform/application.hpp"
#include "engine/platform/assets_folder.hpp"
#include "engine/platform/confined_path.hpp"
#include "engine/platform/data_folder.hpp"
#include "engine/platform/log.hpp"
#include "engine/platform/resources.hpp"
#include "engine/render/quality_settings.hpp"
#include "game/core/driver_commands.hpp"
#include "game/scenes/game_scenes.hpp"
#include "game/services/ads_commands.hpp"

namespace {

// The handler can interrupt the program at any point, so it touches nothing but this flag, whose
// type the language allows a signal handler to write.
volatile std::sig_atomic_t g_stop_signal = 0;

void on_stop_signal(int) {
    g_stop_signal = 1;
}

// Moves the signal out of the handler into an ordinary quit request. Quits asked for elsewhere,
// such as by frame() when the window's events end, are reported by the same call.
bool stop_requested() {
    if (g_stop_signal)
        eng::Application::quit();
    return eng::Application::quit_requested();
}

// The previous run's log is kept beside the current one. When that cannot be done this run's
// lines follow the old ones; the log file refuses a link in its place either way.
void open_log_file() {
    std::filesystem::path folder = eng::data_folder();
    std::error_code ec;
    // The rename must come before set_file, or it would move the log this run is writing. This
    // overload puts a failure in ec instead of throwing. A first run has no old log, and that case
    // is left out of the warning below.
    std::filesystem::rename(folder / "zorva.log", folder / "zorva-prev.log", ec);
    eng::log::set_file((folder / "zorva.log").string());
    if (ec && ec != std::errc::no_such_file_or_directory)
        eng::log::warningf("The previous log could not be kept as {}: {}",
                           (folder / "zorva-prev.log").string(), ec.message());
}

}  // namespace

App::App(AppOptions options) : options_(std::move(options)) {}

bool App::configure_platform() {
    // Comes first because the check below and open_log_file both work on the folder chosen here.
    if (!options_.data_dir.empty())
        eng::set_data_folder(options_.data_dir);
    // Nothing would be saved: better to say so and stop than to play on.
    if (std::string problem = eng::data_folder_problem(); !problem.empty()) {
        eng::log::error("Data folder unusable: " + problem);
        return false;
    }
    if (!options_.screenshot_dir.empty() &&
        !std::filesystem::is_directory(options_.screenshot_dir)) {
        eng::log::error("--screenshot-dir " + options_.screenshot_dir + " is not a folder");
        return false;
    }
    open_log_file();
    // Authored data: the installed copy beside the binary, else the build tree's. Never the
    // working folder's: an installed game started from any folder must read its own data.
    eng::Resources::set_root(eng::locate_assets(eng::running_executable(),
                                                ZORVA_INSTALLED_ASSETS_DIR, ZORVA_ASSETS_DIR));
    eng::log::info("Assets: " + eng::Resources::root().string());
    eng::Application::set_offline(options_.offline);
    if (options_.has_seed)
        eng::Random::global().seed(options_.seed);
    if (!options_.quality.empty())
        eng::QualitySettings::override_level(eng::QualitySettings::parse(options_.quality));
    // Has to precede the clock choice below, which looks at headless.
    if (!options_.bench.empty())
        options_.headless = true;
    // Headless runs are deterministic: fixed frame time and a virtual local clock.
    if (options_.headless)
        eng::Clock::use_virtual(*eng::DateTime::parse_iso(virtual_clock_start));
    // Stays headless until open_window has a real window. A bench returns from run() before that
    // step, so it keeps this setting.
    world_.set_headless(true);
    std::signal(SIGINT, on_stop_signal);
    std::signal(SIGTERM, on_stop_signal);
    return true;
}

int App::run() {
    if (!configure_platform())
        return 2;
    // Scenes must be registered before one is looked up: bench setups load "GamePlay" by name, and
    // load_first_scene refuses a name the world does not have.
    register_game_scenes(world_);
    register_game_commands();
    register_driver_test_scenes(world_);
    register_window_test_scenes(world_);
    register_skin_showcase_scene(world_);
    register_look_test_scene(world_);
    register_driver_ads_scene(world_);
    register_ads_commands();
    // A negative frame count is passed on as it is and makes run_bench use the scenario's own
    // count.
    if (!options_.bench.empty())
        return run_bench(world_, options_.bench, options_.frames);
    if (!open_window())
        return 2;
    if (!load_first_scene())
        return 2;
    if (options_.drive || options_.drive_port >= 0)
        return run_driven();
    return run_frames();
}

bool App::open_window() {
    if (options_.headless) {
        // Refused up front, since the picture is requested from the window and a headless run has
        // none.
        if (options_.screenshot.empty())
            return true;
        eng::log::error("--screenshot needs a window (not --headless)");
        return false;
    }
    eng::WindowOptions w;
    w.width = options_.width;
    w.height = options_.height;
    w.fullscreen = options_.fullscreen;
    w.gles = options_.gles;
    w.vsync = options_.vsync;
    w.frame_cap = options_.frame_cap;
    w.cutout = options_.cutout;
    w.screenshot_folder = eng::data_folder() / "screenshots";
    std::string error;
    window_ = eng::Window::open(w, error);
    if (!window_) {
        eng::log::error("Window: " + error);
        // A requested screenshot makes the window essential, so the run ends here; without one it
        // carries on headless.
        if (!options_.screenshot.empty())
            return false;
        eng::log::warning("Running headless");
        // configure_platform left the real clock in place because headless was not asked for, so
        // the switch is made here. The world is still headless from that step.
        eng::Clock::use_virtual(*eng::DateTime::parse_iso(virtual_clock_start));
        return true;
    }
    world_.set_headless(false);
    eng::AudioSystem::current().set_mixer(
        std::make_unique<eng::PendingDeviceMixer>(eng::OpenAlMixer::opener(32)));
    return true;
}

bool App::load_first_scene() {
    const std::string name = options_.scene.empty() ? first_game_scene() : options_.scene;
    if (!world_.has_scene(name)) {
        eng::log::errorf("Unknown scene '{}' (--scene)", name);
        return false;
    }
    world_.load_scene_now(name);
    return true;
}

void App::register_screenshot_command() {
    if (!window_) {
        eng::Driver::register_unavailable("screenshot", "the game runs without a window");
        return;
    }
    // The picture of the next frame, written as PNG to `path`: inside the screenshot folder
    // (--screenshot-dir, else the data folder), since a driver client may be any local user.
    eng::Driver::register_command("screenshot", [this](const nlohmann::json& args) {
        const std::filesystem::path root = options_.screenshot_dir.empty()
                                               ? eng::data_folder()
                                               : std::filesystem::path(options_.screenshot_dir);
        std::string error;
        auto path = eng::confined_path(root, eng::string_arg(args, "path"), error);
        if (!path)
            throw eng::DriverError("argument 'path': " + error + " (see --screenshot-dir)");
        // The order matters: the request is placed first, then a frame runs and presents, and only
        // after that can the window say whether the file was written.
        window_->request_screenshot(*path);
        eng::Driver::run_frame();
        if (!window_->screenshot_written())
            throw eng::DriverError("the screenshot could not be written to " + path->string());
        return nlohmann::json{{"path", path->string()}};
    });
}

int App::run_driven() {
    register_screenshot_command();
    register_device_commands(window_.get());
    eng::DriveServer server;
    std::string error;
    if (!server.open({options_.drive, options_.drive_port}, error)) {
        eng::log::error("Driver: " + error);
        return 2;
    }
    // The loop below does not call frame() itself; the driver is given it as its runner, for
    // instance for the frame the screenshot command asks for. The lambda holds this, so the App
    // must outlive its use.
    eng::Driver::set_frame_runner([this] { frame(); });
    while (server.serve(-1) && !stop_requested()) {
    }
    return 0;
}

int App::run_frames() {
    // A counted run goes as fast as it can; an open-ended one keeps to real time.
    using clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration_cast<clock::duration>(
        std::chrono::duration<double>(eng::TimeState::fixed_delta));
    auto next = clock::now();
    // A count of 0 runs no frame at all, and a negative one loops until a stop is requested.
    for (std::int64_t n = 0; options_.frames < 0 || n < options_.frames; ++n) {
        if (stop_requested())
            break;
        frame();
        if (options_.frames < 0) {
            // The deadline advances from the previous deadline, not from the present time, so one
            // slow frame does not shift the schedule. With a 16 ms period, a first frame of 20 ms
            // misses its deadline at 16, the sleep returns at once, and the next frame has 12 ms
            // left until 32.
            next += period;
            std::this_thread::sleep_until(next);
        }
    }
    report_frames();
    return 0;
}

void App::frame() {
    stop_requested();  // turns a stop signal into a quit request, which ends a long step too
    if (window_ && !window_->pump_events())
        eng::Application::quit();
    // A counted or driven run keeps the fixed step; free play follows the real clock.
    double dt = eng::TimeState::fixed_delta;
    // The first frame has no earlier present to measure from, so it takes the fixed step. The
    // clamp keeps a stall from becoming one huge step: an interval of 250 ms advances the world by
    // 0.1 s.
    if (window_ && options_.frames < 0 && !options_.drive && options_.drive_port < 0 &&
        frames_run_ > 0)
        dt = std::clamp(window_->frame_interval_ms() / 1000.0, 0.0, 0.1);
    world_.frame(dt);
    // Counted before the tests below, so they see 1 on the first frame and exactly options_.frames
    // on the last one of a counted run.
    ++frames_run_;
    if (!window_)
        return;
    // Must be requested before present(), which finishes the frame the picture is meant to show.
    if (!options_.screenshot.empty() && frames_run_ == options_.frames)
        window_->request_screenshot(options_.screenshot);
    window_->present();
    if (frames_run_ == 1)
        eng::log::infof(
            "First frame on screen {:.0f} ms after start",
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started_)
                .count());
    // Skips the same first frame the report leaves out; a run of 300 windowed frames therefore
    // sums 299.
    if (frames_run_ > 1) {
        frame_stats_.interval_ms += window_->frame_interval_ms();
        frame_stats_.work_ms += window_->frame_work_ms();
        frame_stats_.draw_calls += window_->draw_calls();
        ++frame_stats_.frames;
    }
}

void App::report_frames() const {
    // Headless runs and runs of a single frame have no sums, and the means below would divide by
    // zero.
    if (frame_stats_.frames == 0)
        return;
    const double n = static_cast<double>(frame_stats_.frames);
    eng::log::infof(
        "Frames: {} timed, mean {:.2f} ms between presents, {:.2f} ms of work, {:.1f} "
        "draw calls",
        frame_stats_.frames, frame_stats_.interval_ms / n, frame_stats_.work_ms / n,
        static_cast<double>(frame_stats_.draw_calls) / n);
}
