#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// A local date and time with second precision, from year 1 on.
class DateTime {
  public:
    DateTime() = default;      // 01/01/0001 00:00:00
    static DateTime latest();  // 12/31/9999 23:59:59
    static std::optional<DateTime> from_parts(int year, int month, int day, int hour = 0,
                                              int minute = 0, int second = 0);
    static DateTime from_seconds(std::int64_t seconds_since_year_1) {
        return DateTime(seconds_since_year_1);
    }

    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    int day_of_week() const;  // 0 = Sunday
    std::int64_t seconds() const { return seconds_; }
    DateTime add_seconds(std::int64_t s) const { return DateTime(seconds_ + s); }
    DateTime date() const { return DateTime(seconds_ - seconds_ % 86400); }

    // "MM/dd/yyyy HH:mm:ss", 24-hour, zero-padded.
    std::string to_invariant() const;
    static std::optional<DateTime> parse_invariant(std::string_view text);
    // "yyyy-MM-ddTHH:mm:ss".
    std::string to_iso() const;
    static std::optional<DateTime> parse_iso(std::string_view text);

    friend auto operator<=>(const DateTime&, const DateTime&) = default;

  private:
    explicit DateTime(std::int64_t s) : seconds_(s) {}
    std::int64_t seconds_ = 0;
};

// Real seconds from one local time to another. Each is turned into an instant with the local
// zone's offset from UTC at that time, so a daylight-saving change between them counts as the
// hour it is rather than none; a time the zone cannot place counts with no offset.
std::int64_t elapsed_seconds(DateTime from, DateTime to);

// The local clock: the machine's, or a virtual one that tests and the driver set and that moves
// with unscaled frame time.
class Clock {
  public:
    static DateTime now();
    static void use_system();
    static void use_virtual(DateTime start);
    static bool is_virtual();
    static void set(DateTime now);  // switches to the virtual clock
    static void advance(double seconds);
};

}  // namespace eng
