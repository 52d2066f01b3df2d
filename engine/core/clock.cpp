/*
 * Represents a local date and time as a count of seconds from the start of year 1, and provides a
 * clock that reads either the system time or a virtual one. Calendar parts are worked out from the
 * count on each call through civil_of, and from_parts is the range-checked way back, used by both
 * parsers and by the system branch of Clock::now. The clock mode and the virtual time sit in one
 * shared state; use_virtual or set must come before advance, which otherwise does nothing.
 */
#include "engine/core/clock.hpp"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <ctime>

#include <fmt/format.h>

namespace eng {
namespace {

// Days since 1970-01-01 in the proleptic Gregorian calendar.
std::int64_t days_from_civil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March here, so January and February belong to the year before and a
    // leap day is the last day of its year.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. The shift by 399 makes the division round down for
    // negative years.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day within the March-based year: 1 March gives 2 / 5 = 0, and 1 January, as month 10, gives
    // 1532 / 5 = 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the number of days from 0000-03-01 to 1970-01-01.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    std::int64_t y;
    unsigned m, d;
};

// Inverse of days_from_civil, going through the same March-based eras.
Civil civil_from_days(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The corrections take out the leap days before dividing. The last day of the first four-year
    // cycle, 1460, gives 1459 / 365 = 3, where a plain division would already give 4.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts months from March, so 10 and 11 are January and February, which belong to the next
    // civil year; the return line adds that year.
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {y + (m <= 2), m, d};
}

// This is -719162; adding it turns a day count from year 1 into one from 1970.
const std::int64_t epoch_year_1 = days_from_civil(1, 1, 1);

// The month must be 1 to 12, because it indexes the table; from_parts checks it first.
unsigned days_in_month(int year, int month) {
    static const unsigned table[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : table[month - 1];
}

Civil civil_of(std::int64_t seconds) {
    return civil_from_days(seconds / 86400 + epoch_year_1);
}

// Reads exactly `digits` decimal digits at `pos`.
bool read_number(std::string_view text, std::size_t pos, std::size_t digits, int& out) {
    if (pos + digits > text.size())
        return false;
    // from_chars alone would accept a minus sign and stop quietly at the first non-digit, so each
    // character is checked beforehand.
    for (std::size_t i = pos; i < pos + digits; ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    auto r = std::from_chars(text.data() + pos, text.data() + pos + digits, out);
    return r.ec == std::errc();
}

struct ClockState {
    bool is_virtual = false;
    // Kept as a double so that frame steps of less than a second add up.
    double virtual_seconds = 0.0;
};

ClockState& clock_state() {
    static ClockState s;
    return s;
}

// The local zone's offset from UTC, in seconds, at this local time (east positive).
std::int64_t utc_offset_at(const DateTime& local) {
    std::tm tm{};
    tm.tm_year = local.year() - 1900;
    tm.tm_mon = local.month() - 1;
    tm.tm_mday = local.day();
    tm.tm_hour = local.hour();
    tm.tm_min = local.minute();
    tm.tm_sec = local.second();
    tm.tm_isdst = -1;  // the zone decides whether summer time applies
    // mktime returns -1 both on failure and for the last second before 1970 UTC; errno, cleared
    // first, tells the two apart.
    errno = 0;
    if (std::mktime(&tm) == static_cast<std::time_t>(-1) && errno != 0)
        return 0;
    // mktime has filled in the offset that applies at this local time.
    return tm.tm_gmtoff;
}

}  // namespace

std::int64_t elapsed_seconds(DateTime from, DateTime to) {
    // From 01:30 at offset 3600 to 03:30 at offset 7200, the clock face moves 7200 seconds, but
    // the result is 3600.
    return (to.seconds() - utc_offset_at(to)) - (from.seconds() - utc_offset_at(from));
}

std::optional<DateTime> DateTime::from_parts(int year, int month, int day, int hour, int minute,
                                             int second) {
    // The month is tested before days_in_month uses it as an index. A second of 60 is refused.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > static_cast<int>(days_in_month(year, month)) || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    std::int64_t days =
        days_from_civil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
        epoch_year_1;
    return DateTime(days * 86400 + hour * 3600 + minute * 60 + second);
}

DateTime DateTime::latest() {
    // The parts are in range, so the optional holds a value.
    return *from_parts(9999, 12, 31, 23, 59, 59);
}

int DateTime::year() const {
    return static_cast<int>(civil_of(seconds_).y);
}
int DateTime::month() const {
    return static_cast<int>(civil_of(seconds_).m);
}
int DateTime::day() const {
    return static_cast<int>(civil_of(seconds_).d);
}
int DateTime::hour() const {
    return static_cast<int>(seconds_ % 86400 / 3600);
}
int DateTime::minute() const {
    return static_cast<int>(seconds_ % 3600 / 60);
}
int DateTime::second() const {
    return static_cast<int>(seconds_ % 60);
}
// Day 0 gives 1, Monday, and day 6 gives 7 % 7 = 0, Sunday.
int DateTime::day_of_week() const {
    // 0001-01-01 was a Monday.
    return static_cast<int>((seconds_ / 86400 + 1) % 7);
}

std::string DateTime::to_invariant() const {
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", month(), day(), year(), hour(),
                       minute(), second());
}

std::optional<DateTime> DateTime::parse_invariant(std::string_view t) {
    int mo, d, y, h, mi, s;
    // The length is tested first, so the fixed positions can be indexed.
    if (t.size() != 19 || t[2] != '/' || t[5] != '/' || t[10] != ' ' || t[13] != ':' ||
        t[16] != ':')
        return std::nullopt;
    if (!read_number(t, 0, 2, mo) || !read_number(t, 3, 2, d) || !read_number(t, 6, 4, y) ||
        !read_number(t, 11, 2, h) || !read_number(t, 14, 2, mi) || !read_number(t, 17, 2, s))
        return std::nullopt;
    return from_parts(y, mo, d, h, mi, s);
}

std::string DateTime::to_iso() const {
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", year(), month(), day(), hour(),
                       minute(), second());
}

std::optional<DateTime> DateTime::parse_iso(std::string_view t) {
    int y, mo, d, h = 0, mi = 0, s = 0;
    if (t.size() < 10 || t[4] != '-' || t[7] != '-')
        return std::nullopt;
    if (!read_number(t, 0, 4, y) || !read_number(t, 5, 2, mo) || !read_number(t, 8, 2, d))
        return std::nullopt;
    // Only 10, 16 or 19 characters pass: a date, a date with minutes, or one with seconds. Missing
    // time parts stay 0, so a bare date means midnight; fractions and zone suffixes are refused.
    if (t.size() > 10) {
        if ((t[10] != 'T' && t[10] != ' ') || t.size() < 16 || t[13] != ':')
            return std::nullopt;
        if (!read_number(t, 11, 2, h) || !read_number(t, 14, 2, mi))
            return std::nullopt;
        if (t.size() > 16) {
            if (t.size() != 19 || t[16] != ':' || !read_number(t, 17, 2, s))
                return std::nullopt;
        }
    }
    return from_parts(y, mo, d, h, mi, s);
}

DateTime Clock::now() {
    ClockState& s = clock_state();
    if (s.is_virtual)
        return DateTime::from_seconds(static_cast<std::int64_t>(std::floor(s.virtual_seconds)));
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // A leap second reported as 60 is held at 59, since from_parts would refuse it and the result
    // would fall back to year 1.
    return DateTime::from_parts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                local.tm_hour, local.tm_min, std::min(local.tm_sec, 59))
        .value_or(DateTime{});
}

void Clock::use_system() {
    clock_state().is_virtual = false;
}

void Clock::use_virtual(DateTime start) {
    ClockState& s = clock_state();
    s.is_virtual = true;
    s.virtual_seconds = static_cast<double>(start.seconds());
}

bool Clock::is_virtual() {
    return clock_state().is_virtual;
}

void Clock::set(DateTime now) {
    use_virtual(now);
}

void Clock::advance(double seconds) {
    ClockState& s = clock_state();
    if (s.is_virtual)
        s.virtual_seconds += seconds;
}

}  // namespace eng
