/*
 * Reads and writes the ScreenInfo of the current world's render system, so switching worlds
 * switches the screen. Setters replace unusable sizes, densities and rates as they store them,
 * whereas the safe area is stored as given and fitted to the surface on each read.
 */
#include "engine/render/screen.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "engine/render/render_system.hpp"

namespace eng {

int Screen::width() {
    return RenderSystem::current().screen.width;
}
int Screen::height() {
    return RenderSystem::current().screen.height;
}
float Screen::dpi() {
    return RenderSystem::current().screen.dpi;
}

Rect Screen::safe_area() {
    const ScreenInfo& s = RenderSystem::current().screen;
    const Rect full(0.0f, 0.0f, static_cast<float>(s.width), static_cast<float>(s.height));
    if (s.safe_area.width <= 0.0f || s.safe_area.height <= 0.0f)
        return full;
    // Clamping here rather than in the setter keeps the result right when the size changes later.
    // On a 1920-wide screen, an area from x 100 to 2020 comes back as 100 to 1920.
    const Vector2 lo = glm::clamp(s.safe_area.min(), full.min(), full.max());
    const Vector2 hi = glm::clamp(s.safe_area.max(), full.min(), full.max());
    return Rect::from_min_max(lo, hi);
}

Resolution Screen::current_resolution() {
    const ScreenInfo& s = RenderSystem::current().screen;
    return {s.width, s.height, s.refresh_rate};
}

std::string Resolution::to_string() const {
    return fmt::format("{} x {} @ {}Hz", width, height, refresh_rate);
}

void Screen::set_size(int width, int height) {
    ScreenInfo& s = RenderSystem::current().screen;
    s.width = std::max(width, 1);
    s.height = std::max(height, 1);
}

void Screen::set_dpi(float dpi) {
    RenderSystem::current().screen.dpi = dpi > 0.0f ? dpi : 96.0f;
}

void Screen::set_refresh_rate(int hz) {
    RenderSystem::current().screen.refresh_rate = hz > 0 ? hz : 60;
}

void Screen::set_safe_area(const Rect& area) {
    RenderSystem::current().screen.safe_area = area;
}

}  // namespace eng
