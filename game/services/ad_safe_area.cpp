/*
 * Fits a UI panel into the part of the screen left free by the device's cut-outs and, in
 * landscape, by a strip reserved for ads. A refresh works out the free area in pixels, stops if
 * neither it nor the screen size has changed, and otherwise turns it into anchor fractions for the
 * panel. Backdrops inside the panel are then stretched back out so that they still cover the whole
 * screen.
 */
#include "game/services/ad_safe_area.hpp"

#include <algorithm>

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/platform/log.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/rect_transform.hpp"

namespace {

// The part of `a` inside `b`; `b` when they do not overlap, so a panel never collapses.
eng::Rect intersection(const eng::Rect& a, const eng::Rect& b) {
    const eng::Vector2 lo = glm::max(a.min(), b.min());
    const eng::Vector2 hi = glm::min(a.max(), b.max());
    // Rectangles that merely share an edge count as not overlapping, since their common part has
    // no width or height.
    if (hi.x <= lo.x || hi.y <= lo.y)
        return b;
    return eng::Rect::from_min_max(lo, hi);
}

}  // namespace

void AdSafeArea::describe(eng::ClassDescriber& d) {
    d.op("Refresh", &AdSafeArea::Refresh);
    d.field("ConformX", &AdSafeArea::ConformX);
    d.field("ConformY", &AdSafeArea::ConformY);
    d.field("Logging", &AdSafeArea::Logging);
}

void AdSafeArea::awake() {
    // Looked up before the first refresh from `on_enable`, which needs it; without a RectTransform
    // the panel stays null and ApplySafeArea leaves the layout alone.
    Panel = game_object().get_component<eng::RectTransform>();
}

void AdSafeArea::on_enable() {
    Refresh();
}

void AdSafeArea::start() {
    // Catches a change of area or screen size since `on_enable`; with none, Refresh returns early.
    Refresh();
}

void AdSafeArea::Refresh() {
    const eng::Rect area = GetSafeArea();
    const std::pair<int, int> screen{eng::Screen::width(), eng::Screen::height()};
    // Only the area and the screen size are compared, so changing ConformX or ConformY alone does
    // not lay the panel out again.
    if (area == LastSafeArea && screen == LastScreenSize)
        return;
    LastScreenSize = screen;
    ApplySafeArea(area);
}

eng::Rect AdSafeArea::GetSafeArea() {
    const float w = static_cast<float>(eng::Screen::width());
    const float h = static_cast<float>(eng::Screen::height());
    const eng::Rect device = eng::Screen::safe_area();
    safeArea = device;
    // In portrait the strip is not reserved: the device's own area holds.
    if (Sim == SimDevice::None || h > w)
        return safeArea;
    const std::vector<eng::Rect>& choice =
        Sim == SimDevice::AdSpace_Top ? NSA_AdSpace_Top : NSA_AdSpace_Bottom;
    if (choice.empty())
        return safeArea;
    // The first entry is used, given in fractions of the screen. On 1920 x 1080 an entry with y
    // 0.1 and height 0.9 becomes y 108 and height 972, in the same pixels as the device's area, so
    // the two can be intersected.
    const eng::Rect& f = choice.front();
    const eng::Rect strip_free{f.x * w, f.y * h, f.width * w, f.height * h};
    // Clear of the strip and of the device's cut-outs alike.
    safeArea = intersection(strip_free, device);
    return safeArea;
}

void AdSafeArea::cover_screen(eng::Vector2 lo, eng::Vector2 hi) {
    // The lower bound keeps the divisions below from dividing by zero when the panel has no
    // extent.
    const eng::Vector2 span = glm::max(hi - lo, eng::Vector2{1e-6f});
    for (const eng::Ref<eng::RectTransform>& ref : Backdrops)
        if (eng::RectTransform* b = ref.get()) {
            // The screen's corners in the fitted panel's fractions.
            b->anchor_min = -lo / span;
            b->anchor_max = (eng::Vector2{1.0f} - lo) / span;
            b->anchored_position = eng::Vector2{0.0f};
            b->size_delta = eng::Vector2{0.0f};
        }
}

void AdSafeArea::ApplySafeArea(eng::Rect r) {
    // Stored before the axes are adjusted below, because Refresh compares it with the unadjusted
    // area; storing the adjusted one would make every refresh look like a change.
    LastSafeArea = r;
    const int w = eng::Screen::width(), h = eng::Screen::height();
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // An axis that does not conform takes the full screen, so the panel ignores cut-outs and strip
    // in that direction.
    if (!ConformX) {
        r.x = 0.0f;
        r.width = fw;
    }
    if (!ConformY) {
        r.y = 0.0f;
        r.height = fh;
    }
    eng::RectTransform* panel = Panel.get();
    // The size test also keeps the divisions by width and height away from zero.
    if (panel != nullptr && w >= 1 && h >= 1) {
        const eng::Vector2 lo{r.x / fw, r.y / fh};
        const eng::Vector2 hi{(r.x + r.width) / fw, (r.y + r.height) / fh};
        // A corner off the screen's lower or left side leaves panel and backdrops as they were;
        // they are always set together, since the backdrops' anchors depend on the panel's.
        if (lo.x >= 0.0f && lo.y >= 0.0f && hi.x >= 0.0f && hi.y >= 0.0f) {
            panel->anchor_min = lo;
            panel->anchor_max = hi;
            cover_screen(lo, hi);
        }
    }
    if (Logging)
        eng::log::infof(
            "New safe area applied to {}: x={}, y={}, w={}, h={} on full extents w={}, h={}",
            game_object().name(), r.x, r.y, r.width, r.height, w, h);
}
