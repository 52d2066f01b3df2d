/*
 * Searches an object tree by name and runs a countdown as a coroutine on the caller's behaviour.
 * StartRealtimeCountdown turns the minutes into whole seconds and hands them to `countdown`, which
 * recomputes the time left from the start date at each tick, writes it into the text and finally
 * calls the end callback. No count is kept between ticks, so a late tick corrects itself.
 */
#include "game/core/helper.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/behaviour.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/platform/log.hpp"
#include "engine/ui/text.hpp"

namespace {

// Seconds left of the countdown by the local clock now.
std::int64_t seconds_left(eng::DateTime start, std::int64_t duration_seconds) {
    // A start 60 seconds ago with a duration of 300 gives 240; a start in the future gives more
    // than the duration, and a finished countdown gives zero or less.
    return duration_seconds - (eng::Clock::now().seconds() - start.seconds());
}

// The fraction is dropped, so 2.9 minutes give 120 seconds. NaN counts as zero.
std::int64_t whole_minutes_in_seconds(float minutes) {
    if (std::isnan(minutes))
        return 0;
    // Beyond the clock's range of ten thousand years every countdown outlives the game alike.
    constexpr double limit = 1e10;
    // The clamp comes before the cast because converting a double outside the integer's range is
    // undefined; at the limit, the product of 6e11 still fits in 64 bits.
    const double whole = std::trunc(static_cast<double>(minutes));
    return static_cast<std::int64_t>(std::clamp(whole, -limit, limit)) * 60;
}

// "h:m:s" of a span that is not negative: the hours part without days, no leading zeros.
std::string format_span(std::int64_t seconds) {
    // 90061 seconds, a day and 1:1:1, come out as "1:1:1".
    return std::to_string(seconds / 3600 % 24) + ":" + std::to_string(seconds / 60 % 60) + ":" +
           std::to_string(seconds % 60);
}

// The search resumes after the inserted value, so a value that itself held "{0}" would not be
// expanded again.
std::string replace_placeholder(std::string text, std::string_view value) {
    const std::string placeholder = "{0}";
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
    return text;
}

// The arguments are taken by value because the coroutine goes on after the call that started it
// has returned. With one second left the text reads "0:0:0", and the following tick calls
// `on_end`; a countdown already over calls it without writing the text.
eng::Routine countdown(eng::DateTime start, std::int64_t duration_seconds, std::string format,
                       eng::Ref<eng::Text> ui, std::function<void()> on_end) {
    for (;;) {
        const std::int64_t left = seconds_left(start, duration_seconds);
        if (left <= 0) {
            if (on_end)
                on_end();
            co_return;
        }
        // The text shows what will be left when the next tick comes, a second from now.
        if (eng::Text* text = ui.get())
            text->text = replace_placeholder(format, format_span(left - 1));
        co_await eng::wait_realtime(1.0f);
    }
}

}  // namespace

eng::GameObject* Helper::FindChild(eng::GameObject* parent, std::string_view name) {
    if (parent == nullptr)
        return nullptr;
    if (parent->name() == name)
        return parent;
    for (eng::Transform* child : parent->transform().children())
        if (eng::GameObject* found = FindChild(&child->game_object(), name))
            return found;
    return nullptr;
}

void Helper::StartRealtimeCountdown(eng::Behaviour& instance, eng::DateTime countdownStartTime,
                                    float totalCountdownDurationInMinutes,
                                    std::string stringToConcat, eng::Text* countdownUi,
                                    std::function<void()> onCountdownEnd) {
    const std::int64_t duration = whole_minutes_in_seconds(totalCountdownDurationInMinutes);
    eng::log::info(std::to_string(seconds_left(countdownStartTime, duration)) +
                   " total seconds...");
    instance.start_coroutine(countdown(countdownStartTime, duration, std::move(stringToConcat),
                                       eng::Ref<eng::Text>(countdownUi),
                                       std::move(onCountdownEnd)));
}
