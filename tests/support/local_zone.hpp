#pragma once
// The process's local time zone set to a POSIX zone rule for the life of the object, then put
// back, so tests of local times see a known daylight-saving change.
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace test {

// Central European time: summer time from the last Sunday of March 02:00 to the last Sunday of
// October 03:00.
inline constexpr const char* central_european_zone = "CET-1CEST,M3.5.0,M10.5.0/3";

class LocalZone {
  public:
    explicit LocalZone(const char* rule) {
        if (const char* old = std::getenv("TZ"))
            previous_ = old;
        setenv("TZ", rule, 1);
        tzset();
    }
    ~LocalZone() {
        if (previous_)
            setenv("TZ", previous_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    LocalZone(const LocalZone&) = delete;
    LocalZone& operator=(const LocalZone&) = delete;

  private:
    std::optional<std::string> previous_;
};

}  // namespace test
