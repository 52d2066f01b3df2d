/*
 * Shows a smoothed frame rate, with optional device and quality details, in a text element. Each
 * visible frame update() blends the frame time into deltaTime, derives the rate, passes it to
 * record() for the running statistics and rewrites the text. The device details are strings cached
 * by read_device(), refreshed when the component is enabled or the counter is shown. While hidden,
 * nothing is measured or recorded.
 */
#include "game/camera/easy_framerate_counter.hpp"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/application.hpp"
#include "engine/render/quality_settings.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/screen.hpp"

namespace {
// Far above any real rate; keeps the first frames' readings (the smoothed time still rising from
// 0) inside an int.
constexpr float highest_fps = 1.0e6f;
}  // namespace

void EasyFramerateCounter::describe(eng::ClassDescriber& d) {
    d.field("PcSpecs", &EasyFramerateCounter::PcSpecs);
    d.field("QualitySpecs", &EasyFramerateCounter::QualitySpecs);
    d.field("visible", &EasyFramerateCounter::visible);
    d.field("keyCode", &EasyFramerateCounter::keyCode);
    d.field("FramerateCounterText", &EasyFramerateCounter::FramerateCounterText);
    d.field("Background", &EasyFramerateCounter::Background);
    d.field("deltaTime", &EasyFramerateCounter::deltaTime);
    d.field("averageCounter", &EasyFramerateCounter::averageCounter);
    d.field("averageFps", &EasyFramerateCounter::averageFps);
    d.field("maxFps", &EasyFramerateCounter::maxFps);
    d.field("minFps", &EasyFramerateCounter::minFps);
    d.field("count", &EasyFramerateCounter::count);
    d.field("pcSpecs", &EasyFramerateCounter::pcSpecs);
    d.field("qualitySettings", &EasyFramerateCounter::qualitySettings);
    d.field("qualityLevels", &EasyFramerateCounter::qualityLevels);
}

std::string_view EasyFramerateCounter::colour_tag(int fps) {
    // 24 is red, 25 to 44 yellow, 45 and up green. The tag is left open here; update() closes it
    // after the number.
    if (fps < 25)
        return "<color=#e80101>";
    if (fps < 45)
        return "<color=#e8da01>";
    return "<color=#37e801>";
}

void EasyFramerateCounter::on_enable() {
    read_device();
    if (eng::GameObject* bg = Background.get())
        bg->set_active(visible);
}

void EasyFramerateCounter::read_device() {
    const eng::SystemInfo& info = eng::Application::system_info();
    const std::string vram =
        info.graphics_memory_mb > 0 ? std::to_string(info.graphics_memory_mb) : "unknown";
    pcSpecs =
        fmt::format("CPU: {} {} cores \nRAM: {} MB\nGPU: {} VRAM :{}", info.processor_type,
                    info.processor_count, info.system_memory_mb, info.graphics_device_name, vram);
    qualityLevels = eng::QualitySettings::names();
    qualitySettings = "Quality Settings: " + eng::QualitySettings::current_name() +
                      "\nDisplay: " + eng::Screen::current_resolution().to_string();
}

void EasyFramerateCounter::show(bool on) {
    visible = on;
    if (eng::GameObject* bg = Background.get())
        bg->set_active(on);
    // Reading again on showing picks up a quality level or resolution changed since. On hiding,
    // the text must be cleared here, since update() stops early and would leave the last figures
    // on screen.
    if (on)
        read_device();
    else if (eng::Text* text = FramerateCounterText.get())
        text->text.clear();
}

void EasyFramerateCounter::record(int fps) {
    // Counted first, so the division below never sees zero. Rates of 60 and then 30 sum to 90 and
    // average 45.
    ++count;
    averageCounter += static_cast<float>(fps);
    averageFps = static_cast<int>(averageCounter / static_cast<float>(count));
    // The first reading replaces whatever the extremes held, so a starting 0 cannot remain as the
    // minimum.
    maxFps = count == 1 ? fps : std::max(maxFps, fps);
    minFps = count == 1 ? fps : std::min(minFps, fps);
}

std::string EasyFramerateCounter::engine_figures() const {
    const eng::FrameFigures& f = eng::RenderSystem::current().last_frame;
    // Without a measured frame the figures are left out of the text altogether.
    if (!f.measured)
        return {};
    return fmt::format("\nDraw calls: {}\nWork: {:.1f} ms of {:.1f} ms", f.draw_calls, f.work_ms,
                       f.interval_ms);
}

void EasyFramerateCounter::update() {
    // Tested before the visibility check, or a hidden counter could never be brought back by its
    // key.
    if (!keyCode.empty() && eng::Input::current().get_key_up(keyCode))
        show(!visible);
    if (!visible)
        return;
    // Real time, so a paused game (time scale 0) still reads its true rate; a frame that took no
    // time says nothing about the rate and is left out.
    const float frame = eng::Time::unscaled_delta_time();
    // Written as a negation so that NaN is rejected too; one bad value would stay in the smoothed
    // time for good.
    if (!(frame > 0.0f) || !std::isfinite(frame))
        return;
    // Moves a tenth of the way to the new frame time. From 0, steady frames of 0.02 s give 0.002
    // and then 0.0038, so the reading falls from about 500 through 263 towards 50.
    deltaTime += (frame - deltaTime) * 0.1f;
    // Capped before the cast, because converting a float too large for an int is undefined.
    const int fps = static_cast<int>(std::min(1.0f / deltaTime, highest_fps));
    // Recorded before the text is looked up, so the statistics go on even without a text element.
    record(fps);
    eng::Text* text = FramerateCounterText.get();
    if (!checks_.require(text != nullptr, "EasyFramerateCounter", "FramerateCounterText"))
        return;
    std::string settings = PcSpecs ? pcSpecs : std::string();
    if (QualitySpecs)
        settings += "\n\n" + qualitySettings + "\n\n";
    text->text =
        fmt::format("{}FPS: {}{}</color>{}", settings, colour_tag(fps), fps, engine_figures());
}
