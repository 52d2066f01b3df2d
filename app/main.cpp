// The zorva executable: reads the command line and hands over to the App. The command line
// library stays in this one source (it is slow to compile).
#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdint>
#ifdef __ANDROID__
#include <SDL_main.h>  // renames main to the SDL_main that SDL's Java shell calls
#endif

#include "app/app.hpp"

// Fills AppOptions in three stages: the options are declared with their checks, the line is
// parsed, then the values that depend on whether an option was given are settled. Returns 0 after
// help or version, 2 for a bad command line, otherwise what App::run returns.
int main(int argc, char** argv) {
    AppOptions o;
    CLI::App cli{"zorva: fighting robots in an open world", "zorva"};
    cli.set_version_flag("--version", std::string("zorva ") + ZORVA_VERSION);
    cli.add_flag("--headless", o.headless, "Run without a window or audio device");
    // Options whose handle is kept in a variable are linked to others or asked for their count
    // further down.
    auto* drive = cli.add_flag(
        "--drive", o.drive,
        "Read JSON driver commands from standard input, one per line, and answer each on "
        "standard output");
    auto* port = cli.add_option("--drive-port", o.drive_port,
                                "Also serve driver commands on this TCP port of 127.0.0.1 "
                                "(loopback only; 0 picks a free port, reported in the log)")
                     ->check(CLI::Range(0, 65535));
    cli.add_option("--data-dir", o.data_dir,
                   "Folder for the save file, preferences and log (default: the user's XDG data "
                   "home folder for the game)");
    cli.add_flag("--offline", o.offline, "Behave as if there were no internet connection");
    auto* seed = cli.add_option("--seed", o.seed, "Seed of the game's random numbers");
    cli.add_option("--scene", o.scene, "Scene to start in (default: the first scene of the game)");
    auto* frames =
        cli.add_option("--frames", o.frames, "Run this many frames, then exit (or a bench's count)")
            ->check(CLI::Validator(
                [](std::string& v) {
                    std::int64_t n = 0;
                    // from_chars stops at the first character that is no digit and still reports
                    // success, so the end must be compared too: "12x" reads 12 but leaves end at
                    // the x and is refused. A number too large for 64 bits fails through ec, and
                    // "-5" through n >= 0. An empty string returned means the value is accepted.
                    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
                    return ec == std::errc() && end == v.data() + v.size() && n >= 0
                               ? std::string()
                               : "must be a whole number from 0 to 9223372036854775807";
                },
                "N>=0"));
    auto* fullscreen = cli.add_flag("--fullscreen", o.fullscreen, "Full-screen window");
    // Never read after parsing; the flag exists to be accepted and to clash with --fullscreen.
    bool windowed = false;
    auto* windowed_flag = cli.add_flag("--windowed", windowed, "Ordinary window (the default)");
    fullscreen->excludes(windowed_flag);
    auto* width =
        cli.add_option("--width", o.width, "Window width in pixels")->check(CLI::Range(64, 16384));
    auto* height = cli.add_option("--height", o.height, "Window height in pixels")
                       ->check(CLI::Range(64, 16384));
    // needs works one way only, so it takes both calls to refuse a width without a height and a
    // height without a width.
    width->needs(height);
    height->needs(width);
    cli.add_option("--bench", o.bench,
                   "Run a built-in scenario headless as fast as possible and print one JSON line "
                   "of figures; 'list' names the scenarios");
    auto* screenshot = cli.add_option("--screenshot", o.screenshot,
                                      "Write a PNG picture of the last frame (needs --frames)");
    screenshot->needs(frames);
    cli.add_option("--screenshot-dir", o.screenshot_dir,
                   "Folder the driver's screenshot command writes in (default: the data folder)");
    cli.add_flag("--gles", o.gles, "Draw with OpenGL ES 3.0 instead of desktop OpenGL 3.3");
    cli.add_option("--quality", o.quality,
                   "Draw at this quality for this run, leaving the stored choice alone")
        ->check(CLI::IsMember({"low", "medium", "high"}));
    bool no_vsync = false;
    std::string cutout;
    cli.add_flag("--no-vsync", no_vsync, "Do not wait for the display's refresh");
    cli.add_option("--frame-cap", o.frame_cap, "Frames per second at most (0: no cap)")
        ->check(CLI::Range(0, 1000));
    cli.add_option("--cutout", cutout,
                   "Simulate a screen cut-out the safe area leaves out, e.g. left:80 (pixels)")
        ->check(
            [](const std::string& v) {
                // The parsed cut-out is only tested here and dropped; the text is parsed again
                // once the whole line is accepted.
                return eng::ScreenCutout::parse(v) ? std::string()
                                                   : "must be EDGE:PIXELS, EDGE one of left, "
                                                     "right, top, bottom";
            },
            "EDGE:PX");
    // As --screenshot needs --frames, this also keeps --screenshot from being combined with
    // --drive or --drive-port.
    frames->excludes(drive)->excludes(port);

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // The library throws for --help and --version as well; exit prints the text and gives 0
        // for those, and its various error codes all become 2.
        return cli.exit(e) == 0 ? 0 : 2;
    }
    // Asks the count because no seed value could mark "not given": a user may pass any number, the
    // default included.
    o.has_seed = seed->count() > 0;
    o.vsync = !no_vsync;
    // The dereference relies on the option's check having already parsed this same text.
    if (!cutout.empty())
        o.cutout = *eng::ScreenCutout::parse(cutout);
    // Port 0 is a real request for a free port, so a missing option needs a value outside the
    // checked range 0 to 65535.
    if (port->count() == 0)
        o.drive_port = -1;
    App app(o);
    return app.run();
}
